// The drive's power per stereo pair: the engine's correctly rounded function
// with each kernel against two calls of the C library's pow, on the
// exponents that the drive meets (2u for full-scale inputs and more),
// independent of each other. Counter per_pair is the time per pair.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "dsp/FloatingPointState.h"
#include "dsp/Power.h"

namespace {

const int32_t kPairs = 4096;
// The drive stage computes the powers of a piece of 8 samples at once.
const int32_t kPiece = 8;

std::vector<StereoPair> exponents() {
  std::mt19937 generator(7);
  std::uniform_real_distribution<double> exponent(-7.0, 7.0);
  std::vector<StereoPair> values(kPairs);
  for (StereoPair& value : values) {
    value = makePair(exponent(generator), exponent(generator));
  }
  return values;
}

void setPerPair(benchmark::State& state) {
  state.counters["per_pair"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kPairs,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void libraryPow(benchmark::State& state) {
  const std::vector<StereoPair> input = exponents();
  std::vector<StereoPair> output(kPairs);
  for (auto _ : state) {
    for (int32_t i = 0; i < kPairs; ++i) {
      output[static_cast<std::size_t>(i)] =
          makePair(std::pow(power::kTanhBase, input[static_cast<std::size_t>(i)][0]),
                   std::pow(power::kTanhBase, input[static_cast<std::size_t>(i)][1]));
    }
    benchmark::DoNotOptimize(output.data());
    benchmark::ClobberMemory();
  }
  setPerPair(state);
}

void enginePower(benchmark::State& state, power::Kernel kernel) {
  if (!power::hasKernel(kernel)) {
    state.SkipWithError("this processor lacks the kernel's instructions");
    return;
  }
  const EngineFloatingPoint engineState;
  const std::vector<StereoPair> input = exponents();
  std::vector<StereoPair> output(kPairs);
  for (auto _ : state) {
    for (int32_t i = 0; i < kPairs; i += kPiece) {
      power::powers(power::Base::kTanhBase, kernel, input.data() + i, output.data() + i, kPiece,
                    nullptr);
    }
    benchmark::DoNotOptimize(output.data());
    benchmark::ClobberMemory();
  }
  setPerPair(state);
}

BENCHMARK(libraryPow)->Name("power/pair/libmPow");
BENCHMARK_CAPTURE(enginePower, sse2, power::Kernel::kSse2)->Name("power/pair/sse2");
BENCHMARK_CAPTURE(enginePower, fma, power::Kernel::kFma)->Name("power/pair/fma");

}  // namespace
