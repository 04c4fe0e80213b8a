// Cost of the signal engine per stereo sample, blocks of 512 at 48 kHz on
// full-scale noise plus sines, with every switch off and with everything on.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "dsp/SignalEngine.h"

namespace {

const double kSampleRate = 48000.0;
const int32_t kBlockSize = 512;
// Several blocks of distinct material, cycled so that the input is not one repeated block.
const int kBlocks = 64;

template <typename Sample>
std::vector<Sample> programme(uint32_t seed, double toneHz) {
  std::mt19937 generator(seed);
  std::uniform_real_distribution<double> noise(-0.4, 0.4);
  std::vector<Sample> samples(static_cast<std::size_t>(kBlockSize) * kBlocks);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    samples[i] =
        static_cast<Sample>(noise(generator) + 0.4 * std::sin(6.283185307179586 * toneHz * t) +
                            0.2 * std::sin(6.283185307179586 * 5.3 * toneHz * t));
  }
  return samples;
}

void configure(SignalEngine& engine, bool everythingOn) {
  engine.driveStage.driveOn = everythingOn;
  engine.driveStage.overdriveOn = everythingOn;
  engine.lowBoostOn = everythingOn;
  engine.highBoostOn = everythingOn;
}

void process(SignalEngine& engine, const float* const* inputs, float* const* outputs) {
  engine.processFloatBlock(inputs, outputs, kBlockSize);
}

void process(SignalEngine& engine, const double* const* inputs, double* const* outputs) {
  engine.processDoubleBlock(inputs, outputs, kBlockSize);
}

template <typename Sample>
void engineBlocks(benchmark::State& state, bool everythingOn) {
  SignalEngine engine(kSampleRate);
  configure(engine, everythingOn);
  const std::vector<Sample> left = programme<Sample>(1, 110.0);
  const std::vector<Sample> right = programme<Sample>(2, 165.0);
  std::vector<Sample> outLeft(kBlockSize), outRight(kBlockSize);
  Sample* outputs[] = {outLeft.data(), outRight.data()};
  std::size_t offset = 0;
  for (auto _ : state) {
    const Sample* inputs[] = {left.data() + offset, right.data() + offset};
    process(engine, inputs, outputs);
    benchmark::DoNotOptimize(outLeft.data());
    benchmark::DoNotOptimize(outRight.data());
    benchmark::ClobberMemory();
    offset = (offset + kBlockSize) % left.size();
  }
  const double samples = static_cast<double>(state.iterations()) * kBlockSize;
  state.SetItemsProcessed(static_cast<int64_t>(samples));
  // Seconds per stereo sample, shown with an SI prefix (ns).
  state.counters["per_sample"] =
      benchmark::Counter(samples, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void allOffFloat(benchmark::State& state) {
  engineBlocks<float>(state, false);
}
void allOffDouble(benchmark::State& state) {
  engineBlocks<double>(state, false);
}
void everythingOnFloat(benchmark::State& state) {
  engineBlocks<float>(state, true);
}
void everythingOnDouble(benchmark::State& state) {
  engineBlocks<double>(state, true);
}

BENCHMARK(allOffFloat);
BENCHMARK(allOffDouble);
BENCHMARK(everythingOnFloat);
BENCHMARK(everythingOnDouble);

}  // namespace
