#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "CallerState.h"
#include "GoldenRenderHashes.h"
#include "GoldenRenders.h"
#include "dsp/SignalEngine.h"

namespace {

void process(SignalEngine& engine, const double* const* inputs, double* const* outputs,
             int32_t count) {
  engine.processDoubleBlock(inputs, outputs, count);
}

void process(SignalEngine& engine, const float* const* inputs, float* const* outputs,
             int32_t count) {
  engine.processFloatBlock(inputs, outputs, count);
}

void apply(SignalEngine& engine, const golden::Settings& settings) {
  engine.driveStage.driveOn = settings.driveOn;
  engine.driveStage.overdriveOn = settings.overdriveOn;
  engine.lowBoostOn = settings.lowBoostOn;
  engine.highBoostOn = settings.highBoostOn;
  engine.bypassOn = settings.bypassOn;
  engine.inputMode = settings.inputMode;
  engine.inputGain = settings.inputGain;
  engine.outputGain = settings.outputGain;
}

// Renders the golden scenario of one rate and path. Construction, a change
// of rate (away and back, redesigning every filter) and every block run as
// calls from a caller with the given state, each checked to leave that state
// as it found it.
template <typename Sample>
std::vector<uint64_t> render(double rate, const callerstate::State& state) {
  const auto call = [&](auto work) {
    const callerstate::After after = callerstate::callWith(state, work);
    EXPECT_EQ(after.mxcsr, state.mxcsr) << state.name;
    EXPECT_EQ(after.x87, state.x87) << state.name;
  };
  std::unique_ptr<SignalEngine> engine;
  call([&] { engine = std::make_unique<SignalEngine>(rate); });
  call([&] { engine->setSampleRate(rate * 2.0); });
  call([&] { engine->setSampleRate(rate); });
  std::vector<uint64_t> hashes;
  std::vector<Sample> left(golden::kBlockLength), right(golden::kBlockLength);
  std::vector<Sample> outLeft(golden::kBlockLength), outRight(golden::kBlockLength);
  const Sample* inputs[] = {left.data(), right.data()};
  Sample* outputs[] = {outLeft.data(), outRight.data()};
  uint64_t index = 0;
  for (int combination = 0; combination < golden::kCombinations; ++combination) {
    apply(*engine, golden::settingsFor(combination));
    golden::Hash hash;
    for (int done = 0; done < golden::kSamplesPerCombination; done += golden::kBlockLength) {
      for (int i = 0; i < golden::kBlockLength; ++i, ++index) {
        left[static_cast<std::size_t>(i)] = static_cast<Sample>(golden::inputSample(index, 0));
        right[static_cast<std::size_t>(i)] = static_cast<Sample>(golden::inputSample(index, 1));
      }
      call([&] { process(*engine, inputs, outputs, golden::kBlockLength); });
      for (int i = 0; i < golden::kBlockLength; ++i) {
        hash.add(outLeft[static_cast<std::size_t>(i)]);
        hash.add(outRight[static_cast<std::size_t>(i)]);
      }
    }
    hashes.push_back(hash.value());
  }
  return hashes;
}

void expectGoldenHashes(const callerstate::State& state) {
  for (int rate = 0; rate < golden::kRateCount; ++rate) {
    const std::vector<uint64_t> doubles = render<double>(golden::kRates[rate], state);
    const std::vector<uint64_t> floats = render<float>(golden::kRates[rate], state);
    for (int combination = 0; combination < golden::kCombinations; ++combination) {
      EXPECT_EQ(doubles[static_cast<std::size_t>(combination)],
                golden::kHashes[rate][0][combination])
          << state.name << ", double path, " << golden::kRates[rate] << " Hz, switches "
          << combination;
      EXPECT_EQ(floats[static_cast<std::size_t>(combination)],
                golden::kHashes[rate][1][combination])
          << state.name << ", float path, " << golden::kRates[rate] << " Hz, switches "
          << combination;
    }
  }
}

class CallerStates : public testing::TestWithParam<callerstate::State> {};

// Every switch combination, both paths, four rates: the same bits as the
// scalar model with correctly rounded powers, on every build and whatever
// rounding, flushing, precision or traps the caller left set, which each
// call gives back unchanged.
TEST_P(CallerStates, RenderTheGoldenHashesAndLeaveTheStateAlone) {
  expectGoldenHashes(GetParam());
}

INSTANTIATE_TEST_SUITE_P(GoldenRender, CallerStates, testing::ValuesIn(callerstate::kStates));

}  // namespace
