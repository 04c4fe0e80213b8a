// The engine measurements of EngineBench.cpp, as templates over the engine
// class, so that ConstantPowerBench.cpp can run the same measurements on a
// copy of the engine whose drive power is a constant.
#pragma once

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace enginebench {

// The engine is constructed at this rate, and the realtime counter divides by it: 48000 processed
// samples count as one second of audio.
const double kSampleRate = 48000.0;
// Distinct blocks of material, cycled so that the input is not one repeated block.
const int32_t kMaterialBlocks = 64;
// The output buffers hold this many samples, so no registered block size may exceed 512.
const int32_t kLongestBlock = 512;

// Each flag but gateClosed is copied onto an engine switch by configure(); gateClosed changes only
// the input level and adds a warm-up.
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

// Refers to kScenarios by position, so reordering that array changes what this names.
inline const Scenario& kEverythingOn = kScenarios[6];

template <typename Sample>
std::vector<Sample> programme(uint32_t seed, double toneHz, double level) {
  std::mt19937 generator(seed);
  std::uniform_real_distribution<double> noise(-0.4, 0.4);
  // 512 × 64 = 32768 samples, a whole multiple of both block sizes 32 and 512.
  std::vector<Sample> samples(static_cast<std::size_t>(kLongestBlock) * kMaterialBlocks);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    samples[i] = static_cast<Sample>(
        level * (noise(generator) + 0.4 * std::sin(6.283185307179586 * toneHz * t) +
                 0.2 * std::sin(6.283185307179586 * 5.3 * toneHz * t)));
  }
  return samples;
}

template <typename Engine>
void configure(Engine& engine, const Scenario& scenario) {
  engine.driveStage.driveOn = scenario.driveOn;
  engine.driveStage.overdriveOn = scenario.overdriveOn;
  engine.lowBoostOn = scenario.lowBoostOn;
  engine.highBoostOn = scenario.highBoostOn;
  engine.bypassOn = scenario.bypassOn;
}

template <typename Engine>
void process(Engine& engine, const float* const* inputs, float* const* outputs, int32_t count) {
  engine.processFloatBlock(inputs, outputs, count);
}

template <typename Engine>
void process(Engine& engine, const double* const* inputs, double* const* outputs, int32_t count) {
  engine.processDoubleBlock(inputs, outputs, count);
}

// Inverting the rate turns samples per second into seconds per sample. The realtime count is the
// seconds of audio processed per second of measured time.
inline void setCounters(benchmark::State& state, double samples) {
  state.SetItemsProcessed(static_cast<int64_t>(samples));
  state.counters["per_sample"] =
      benchmark::Counter(samples, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["realtime"] =
      benchmark::Counter(samples / kSampleRate, benchmark::Counter::kIsRate);
}

// Feeds blocks of one material through the engine; the material's blocks
// are cycled.
template <typename Engine, typename Sample>
void engineBlocks(benchmark::State& state, Scenario scenario, int32_t blockSize) {
  Engine engine(kSampleRate);
  configure(engine, scenario);
  // At 1e-6 the input stays near silent.
  const double level = scenario.gateClosed ? 1e-6 : 1.0;
  const std::vector<Sample> left = programme<Sample>(1, 110.0, level);
  const std::vector<Sample> right = programme<Sample>(2, 165.0, level);
  std::vector<Sample> outLeft(kLongestBlock), outRight(kLongestBlock);
  Sample* outputs[] = {outLeft.data(), outRight.data()};
  std::size_t offset = 0;
  const auto next = [&]() {
    const Sample* inputs[] = {left.data() + offset, right.data() + offset};
    process(engine, inputs, outputs, blockSize);
    // Because the material length is a multiple of blockSize, a block never reads past the end.
    // With 512, offset returns to 0 after 64 blocks.
    offset = (offset + static_cast<std::size_t>(blockSize)) % left.size();
  };
  if (scenario.gateClosed) {
    // Warm-up outside the timed loop: 288000 / 512 = 562 blocks (287744 samples) or 288000 / 32 =
    // 9000 blocks.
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
  // Only timed blocks count; the warm-up blocks are left out.
  setCounters(state, static_cast<double>(state.iterations()) * blockSize);
}

// Registers name/double|float/blockSize for blocks of 32 and 512.
template <typename Engine>
void registerScenario(const std::string& prefix, const Scenario& scenario) {
  // Registers four benchmarks per scenario, for example "double/drive/32" and "float/drive/512".
  for (int32_t blockSize : {32, 512}) {
    const std::string suffix = std::string(scenario.name) + "/" + std::to_string(blockSize);
    benchmark::RegisterBenchmark((prefix + "double/" + suffix).c_str(),
                                 engineBlocks<Engine, double>, scenario, blockSize);
    benchmark::RegisterBenchmark((prefix + "float/" + suffix).c_str(), engineBlocks<Engine, float>,
                                 scenario, blockSize);
  }
}

}  // namespace enginebench
