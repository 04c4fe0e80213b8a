// Cost of the signal engine per stereo sample at 48 kHz, on full-scale noise
// plus sines, for each group of switches, both processing paths and host
// blocks of 32 and 512 samples. Counters: per_sample is the time per stereo
// sample; realtime is seconds of audio processed per second of one core.
//
// Two more measure a loud burst followed by 60 s of silence (the silence gate
// closes after 5 s) and the 5 s of silence before the gate closes, against
// steady noise: silence must not slow the chain down (no denormal numbers).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "dsp/SignalEngine.h"

namespace {

const double kSampleRate = 48000.0;
// Distinct blocks of material, cycled so that the input is not one repeated block.
const int32_t kMaterialBlocks = 64;
const int32_t kLongestBlock = 512;

struct Scenario {
  const char* name;
  bool driveOn;
  bool overdriveOn;
  bool lowBoostOn;
  bool highBoostOn;
  bool bypassOn;
  // Near-silent input that has already closed the silence gate.
  bool gateClosed;
};

const Scenario kScenarios[] = {
    {"allOff", false, false, false, false, false, false},
    {"bypass", true, true, true, true, true, false},
    {"gateClosed", true, true, true, true, false, true},
    {"lowHighBoost", false, false, true, true, false, false},
    {"drive", true, false, false, false, false, false},
    {"driveOverdrive", true, true, false, false, false, false},
    {"everythingOn", true, true, true, true, false, false},
};

template <typename Sample>
std::vector<Sample> programme(uint32_t seed, double toneHz, double level) {
  std::mt19937 generator(seed);
  std::uniform_real_distribution<double> noise(-0.4, 0.4);
  std::vector<Sample> samples(static_cast<std::size_t>(kLongestBlock) * kMaterialBlocks);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    samples[i] = static_cast<Sample>(
        level * (noise(generator) + 0.4 * std::sin(6.283185307179586 * toneHz * t) +
                 0.2 * std::sin(6.283185307179586 * 5.3 * toneHz * t)));
  }
  return samples;
}

void configure(SignalEngine& engine, const Scenario& scenario) {
  engine.driveStage.driveOn = scenario.driveOn;
  engine.driveStage.overdriveOn = scenario.overdriveOn;
  engine.lowBoostOn = scenario.lowBoostOn;
  engine.highBoostOn = scenario.highBoostOn;
  engine.bypassOn = scenario.bypassOn;
}

void process(SignalEngine& engine, const float* const* inputs, float* const* outputs,
             int32_t count) {
  engine.processFloatBlock(inputs, outputs, count);
}

void process(SignalEngine& engine, const double* const* inputs, double* const* outputs,
             int32_t count) {
  engine.processDoubleBlock(inputs, outputs, count);
}

void setCounters(benchmark::State& state, double samples) {
  state.SetItemsProcessed(static_cast<int64_t>(samples));
  state.counters["per_sample"] =
      benchmark::Counter(samples, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["realtime"] =
      benchmark::Counter(samples / kSampleRate, benchmark::Counter::kIsRate);
}

// Feeds blocks of one material through the engine; the material's blocks
// are cycled.
template <typename Sample>
void engineBlocks(benchmark::State& state, Scenario scenario, int32_t blockSize) {
  SignalEngine engine(kSampleRate);
  configure(engine, scenario);
  const double level = scenario.gateClosed ? 1e-6 : 1.0;
  const std::vector<Sample> left = programme<Sample>(1, 110.0, level);
  const std::vector<Sample> right = programme<Sample>(2, 165.0, level);
  std::vector<Sample> outLeft(kLongestBlock), outRight(kLongestBlock);
  Sample* outputs[] = {outLeft.data(), outRight.data()};
  std::size_t offset = 0;
  const auto next = [&]() {
    const Sample* inputs[] = {left.data() + offset, right.data() + offset};
    process(engine, inputs, outputs, blockSize);
    offset = (offset + static_cast<std::size_t>(blockSize)) % left.size();
  };
  if (scenario.gateClosed) {
    for (int32_t i = 0; i < static_cast<int32_t>(6.0 * kSampleRate) / blockSize; ++i) {
      next();
    }
  }
  for (auto _ : state) {
    next();
    benchmark::DoNotOptimize(outLeft.data());
    benchmark::DoNotOptimize(outRight.data());
    benchmark::ClobberMemory();
  }
  setCounters(state, static_cast<double>(state.iterations()) * blockSize);
}

// Everything on, blocks of 512: a one-second burst of full-scale material,
// then silence, cycled. Every iteration is one block of that timeline, so the
// figures are the average cost of a block over the whole of it.
void burstThenSilence(benchmark::State& state, double silentSeconds) {
  SignalEngine engine(kSampleRate);
  configure(engine, kScenarios[6]);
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
    for (int32_t blockSize : {32, 512}) {
      const std::string suffix = std::string(scenario.name) + "/" + std::to_string(blockSize);
      benchmark::RegisterBenchmark(("double/" + suffix).c_str(), engineBlocks<double>, scenario,
                                   blockSize);
      benchmark::RegisterBenchmark(("float/" + suffix).c_str(), engineBlocks<float>, scenario,
                                   blockSize);
    }
  }
  benchmark::RegisterBenchmark("double/burstThen60sSilence/512", burstThenSilence, 60.0);
  // The 5 s of silence before the gate closes: the whole chain runs on it.
  benchmark::RegisterBenchmark("double/burstThen4sSilence/512", burstThenSilence, 4.0);
  return true;
}

const bool kRegistered = registerAll();

}  // namespace
