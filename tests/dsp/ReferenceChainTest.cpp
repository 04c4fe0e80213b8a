#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "ReferenceChain.h"
#include "TestSignals.h"
#include "dsp/SignalEngine.h"

namespace {

using testsignals::bitsOf;

// Runs the engine's double path and the scalar model side by side and requires
// every output sample to match bit for bit.
class SideBySide {
 public:
  explicit SideBySide(double sampleRate) : engine_(sampleRate), model_(sampleRate) {}

  void setSampleRate(double sampleRate) {
    engine_.setSampleRate(sampleRate);
    model_.setSampleRate(sampleRate);
  }

  void run(const reference::Settings& settings, std::vector<double> left, std::vector<double> right,
           bool inPlace) {
    apply(settings);
    const std::vector<double> inLeft = left;
    const std::vector<double> inRight = right;
    std::vector<double> outLeft(left.size());
    std::vector<double> outRight(right.size());
    const double* inputs[] = {left.data(), right.data()};
    double* outputs[] = {outLeft.data(), outRight.data()};
    if (inPlace) {
      outputs[0] = left.data();
      outputs[1] = right.data();
    }
    engine_.processDoubleBlock(inputs, outputs, static_cast<int32_t>(left.size()));
    for (std::size_t i = 0; i < inLeft.size(); ++i) {
      const std::pair<double, double> expected = model_.process(inLeft[i], inRight[i], settings);
      ASSERT_EQ(bitsOf(outputs[0][i]), bitsOf(expected.first))
          << "left, sample " << i << ": " << outputs[0][i] << " vs " << expected.first;
      ASSERT_EQ(bitsOf(outputs[1][i]), bitsOf(expected.second))
          << "right, sample " << i << ": " << outputs[1][i] << " vs " << expected.second;
    }
  }

 private:
  void apply(const reference::Settings& settings) {
    engine_.inputGain = settings.inputGain;
    engine_.inputMode = settings.inputMode;
    engine_.driveStage.driveOn = settings.driveOn;
    engine_.driveStage.overdriveOn = settings.overdriveOn;
    engine_.lowBoostOn = settings.lowBoostOn;
    engine_.highBoostOn = settings.highBoostOn;
    engine_.bypassOn = settings.bypassOn;
    engine_.outputGain = settings.outputGain;
  }

  SignalEngine engine_;
  reference::Chain model_;
};

reference::Settings switches(unsigned combination, int32_t mode) {
  reference::Settings settings;
  settings.driveOn = (combination & 1u) != 0;
  settings.overdriveOn = (combination & 2u) != 0;
  settings.lowBoostOn = (combination & 4u) != 0;
  settings.highBoostOn = (combination & 8u) != 0;
  settings.bypassOn = (combination & 16u) != 0;
  settings.inputMode = mode;
  return settings;
}

std::vector<double> scaled(std::vector<double> samples, double factor) {
  for (double& sample : samples) {
    sample *= factor;
  }
  return samples;
}

class EveryCombination : public testing::TestWithParam<double> {};

TEST_P(EveryCombination, MatchesTheScalarModelBitForBit) {
  const double rate = GetParam();
  SideBySide chains(rate);
  uint32_t seed = 1;
  for (unsigned combination = 0; combination < 32; ++combination) {
    for (int32_t mode = -1; mode <= 5; ++mode) {
      reference::Settings settings = switches(combination, mode);
      settings.inputGain = 0.4 + 0.1 * mode;
      settings.outputGain = 1.6 - 0.05 * combination;
      ++seed;
      ASSERT_NO_FATAL_FAILURE(chains.run(settings, testsignals::noisePlusSines(48, seed, rate),
                                         testsignals::noisePlusSines(48, seed * 7, rate),
                                         seed % 2 == 0));
    }
  }
}

// 32 kHz is the lowest rate at which every filter is stable.
INSTANTIATE_TEST_SUITE_P(ReferenceChain, EveryCombination,
                         testing::Values(32000.0, 44100.0, 48000.0, 88200.0, 96000.0, 192000.0));

// Random settings and block lengths, rate changes between blocks (the filters
// keep their memories), and a stretch of silence long enough to close the gate.
TEST(ReferenceChain, RandomScenarioMatchesTheScalarModelBitForBit) {
  const double rates[] = {32000.0, 44100.0, 48000.0, 96000.0, 176400.0};
  std::mt19937 random(2024);
  std::uniform_int_distribution<unsigned> combination(0, 31);
  std::uniform_int_distribution<int32_t> mode(-1, 5);
  std::uniform_int_distribution<int> length(1, 700);
  std::uniform_int_distribution<int> rateIndex(0, 4);
  std::uniform_real_distribution<double> unit(0.0, 1.0);

  SideBySide chains(44100.0);
  for (int block = 0; block < 400; ++block) {
    if (unit(random) < 0.05) {
      chains.setSampleRate(rates[rateIndex(random)]);
    }
    reference::Settings settings = switches(combination(random), mode(random));
    if (unit(random) < 0.5) {
      settings.bypassOn = false;
    }
    settings.inputGain = unit(random) * 2.4;
    settings.outputGain = unit(random) * 2.4;
    const std::size_t count = static_cast<std::size_t>(length(random));
    const uint32_t seed = static_cast<uint32_t>(random());
    const double level = unit(random) < 0.1 ? 1e-6 : unit(random) * 1.5;
    ASSERT_NO_FATAL_FAILURE(chains.run(
        settings, scaled(testsignals::noisePlusSines(count, seed, 48000.0), level),
        scaled(testsignals::noisePlusSines(count, seed + 1, 48000.0), level), unit(random) < 0.5));

    if (block == 200) {
      chains.setSampleRate(44100.0);
      reference::Settings everything = switches(15, 0);
      const std::vector<double> left = testsignals::noisePlusSines(230000, 99, 44100.0);
      ASSERT_NO_FATAL_FAILURE(chains.run(everything, left, scaled(left, -1.0), false));
    }
  }
}

}  // namespace
