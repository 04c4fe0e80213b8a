// The two costs that bound the engine with everything on, measured alone:
//
// - limits/pow: one call of the C library's pow with the drive curve's base,
//   on independent exponents in the range the drive stage sees.
// - limits/stage/N: the filter stage recursion, in cascades of N identical
//   stages run over pieces of 8 samples as the engine runs them. A single
//   stage shows the latency of its recursion; more stages show how much of it
//   the processor hides by overlapping neighbouring stages.
//
// Counter per_call is the time per pow call; per_stage_sample the time per
// stereo sample and stage.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "dsp/CascadeFilter.h"

namespace {

const int32_t kPieceLength = 8;
const int32_t kSamples = 4096;

void powCalls(benchmark::State& state) {
  std::mt19937 generator(7);
  std::uniform_real_distribution<double> exponent(-3.5, 3.5);
  std::vector<double> exponents(kSamples);
  for (double& value : exponents) {
    value = exponent(generator);
  }
  for (auto _ : state) {
    for (double value : exponents) {
      benchmark::DoNotOptimize(std::pow(2.71828, value));
    }
  }
  state.counters["per_call"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kSamples,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void stageRecursion(benchmark::State& state) {
  const int32_t stages = static_cast<int32_t>(state.range(0));
  CascadeFilter filter(CascadeFilter::kLowpass, stages - 1, 0.1, 0.5, 0.0);
  std::mt19937 generator(11);
  std::uniform_real_distribution<double> noise(-1.0, 1.0);
  std::vector<StereoPair> samples(kSamples);
  for (StereoPair& sample : samples) {
    sample = makePair(noise(generator), noise(generator));
  }
  for (auto _ : state) {
    for (int32_t start = 0; start < kSamples; start += kPieceLength) {
      filter.processRun(samples.data() + start, samples.data() + start, kPieceLength);
    }
    benchmark::DoNotOptimize(samples.data());
    benchmark::ClobberMemory();
  }
  state.counters["per_stage_sample"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kSamples * stages,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(powCalls)->Name("limits/pow");
BENCHMARK(stageRecursion)->Name("limits/stage")->Arg(1)->Arg(2)->Arg(4)->Arg(8);

}  // namespace
