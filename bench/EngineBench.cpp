// Cost of the signal engine per stereo sample at 48 kHz, on full-scale noise
// plus sines, for each group of switches, both processing paths and host
// blocks of 32 and 512 samples. Counters: per_sample is the time per stereo
// sample; realtime is seconds of audio processed per second of one core.
//
// Two more measure a loud burst followed by 60 s of silence (the silence gate
// closes after 5 s) and the 5 s of silence before the gate closes, against
// steady noise: silence must not slow the chain down (no denormal numbers).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "EngineBlocks.h"
#include "dsp/SignalEngine.h"

namespace {

using namespace enginebench;

// Everything on, blocks of 512: a one-second burst of full-scale material,
// then silence, cycled. Every iteration is one block of that timeline, so the
// figures are the average cost of a block over the whole of it.
void burstThenSilence(benchmark::State& state, double silentSeconds) {
  SignalEngine engine(kSampleRate);
  configure(engine, kEverythingOn);
  const std::vector<double> left = programme<double>(1, 110.0, 1.0);
  const std::vector<double> right = programme<double>(2, 165.0, 1.0);
  const std::vector<double> silence(kLongestBlock, 0.0);
  std::vector<double> outLeft(kLongestBlock), outRight(kLongestBlock);
  double* outputs[] = {outLeft.data(), outRight.data()};
  const int64_t burstBlocks = static_cast<int64_t>(kSampleRate) / kLongestBlock;
  const int64_t timelineBlocks =
      burstBlocks + static_cast<int64_t>(silentSeconds * kSampleRate) / kLongestBlock;
  int64_t block = 0;
  for (auto _ : state) {
    const std::size_t offset =
        static_cast<std::size_t>(block % kMaterialBlocks) * static_cast<std::size_t>(kLongestBlock);
    const bool loud = block < burstBlocks;
    const double* inputs[] = {loud ? left.data() + offset : silence.data(),
                              loud ? right.data() + offset : silence.data()};
    engine.processDoubleBlock(inputs, outputs, kLongestBlock);
    benchmark::DoNotOptimize(outLeft.data());
    benchmark::ClobberMemory();
    block = (block + 1) % timelineBlocks;
  }
  setCounters(state, static_cast<double>(state.iterations()) * kLongestBlock);
}

bool registerAll() {
  for (const Scenario& scenario : kScenarios) {
    registerScenario<SignalEngine>("", scenario);
  }
  benchmark::RegisterBenchmark("double/burstThen60sSilence/512", burstThenSilence, 60.0);
  // The 5 s of silence before the gate closes: the whole chain runs on it.
  benchmark::RegisterBenchmark("double/burstThen4sSilence/512", burstThenSilence, 4.0);
  return true;
}

const bool kRegistered = registerAll();

}  // namespace
