/*
 * Checks the engine's double path against the scalar model in ReferenceChain.h sample by sample
 * and bit for bit, and checks the model itself against the stored golden render hashes. SideBySide
 * gives both the same settings and input. It calls the model's resetNonFiniteStates only where the
 * engine checks its filters, so the model's process-then-reset order must mirror the engine's. The
 * parameterised test sweeps every switch combination and input mode at each rate. The random test
 * adds rate changes, hostile samples and gains, and a long stretch of silence. referenceRender
 * hashes the model's output on the golden inputs, and a disabled test prints those hashes as a
 * header.
 */
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <vector>

#include "GoldenRenderHashes.h"
#include "GoldenRenders.h"
#include "ReferenceChain.h"
#include "TestSignals.h"
#include "dsp/SignalEngine.h"

namespace {

using testsignals::bitsOf;

// Runs the engine's double path and the scalar model side by side and requires
// every output sample to match bit for bit.
class SideBySide {
 public:
  // Both start at the same rate, so their filter designs and silence limits agree from the first
  // sample.
  explicit SideBySide(double sampleRate) : engine_(sampleRate), model_(sampleRate) {}

  // Only the designs change; both sides keep their filter memories and silence counts.
  void setSampleRate(double sampleRate) {
    engine_.setSampleRate(sampleRate);
    model_.setSampleRate(sampleRate);
  }

  // The channels are taken by value: in place, the engine overwrites them, while inLeft and
  // inRight keep the original samples for the model.
  void run(const reference::Settings& settings, std::vector<double> left, std::vector<double> right,
           bool inPlace) {
    apply(settings);
    const std::vector<double> inLeft = left;
    const std::vector<double> inRight = right;
    std::vector<double> outLeft(left.size());
    std::vector<double> outRight(right.size());
    // In place, the output pointers alias the input buffers, so the engine reads and writes the
    // same memory.
    const double* inputs[] = {left.data(), right.data()};
    double* outputs[] = {outLeft.data(), outRight.data()};
    if (inPlace) {
      outputs[0] = left.data();
      outputs[1] = right.data();
    }
    // The engine renders the whole block first, then the model is stepped sample by sample. The
    // model's 32-sample check grid restarts at index 0 of every run, matching a grid that restarts
    // at each engine block.
    engine_.processDoubleBlock(inputs, outputs, static_cast<int32_t>(left.size()));
    for (std::size_t i = 0; i < inLeft.size(); ++i) {
      // ASSERT_EQ on bitsOf ends the run at the first sample whose bits differ.
      const std::pair<double, double> expected = model_.process(inLeft[i], inRight[i], settings);
      ASSERT_EQ(bitsOf(outputs[0][i]), bitsOf(expected.first))
          << "left, sample " << i << ": " << outputs[0][i] << " vs " << expected.first;
      ASSERT_EQ(bitsOf(outputs[1][i]), bitsOf(expected.second))
          << "right, sample " << i << ": " << outputs[1][i] << " vs " << expected.second;
      // The engine looks at its filters after every 32 samples of a block and
      // at the block's end.
      if ((i + 1) % 32 == 0 || i + 1 == inLeft.size()) {
        // The reset comes after the sample is compared, as the engine checks after processing. A
        // block of 48 resets after samples 32 and 48.
        model_.resetNonFiniteStates();
      }
    }
  }

 private:
  // Copies every Settings field onto the engine's public members so both sides read the same
  // switches and gains.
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

// Bit 0 is drive, 1 overdrive, 2 low boost, 3 high boost, 4 bypass. For example, 13 (binary 01101)
// turns on drive and both boosts. The gains keep Settings' default of 1.0.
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

// Works on its own copy of the samples and returns it.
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
    // Modes -1 and 5 lie outside 0 to 4. The model's comparisons make -1 behave as stereo (no test
    // is above 0) and 5 as side (above 3).
    for (int32_t mode = -1; mode <= 5; ++mode) {
      reference::Settings settings = switches(combination, mode);
      // inputGain runs from 0.3 (mode -1) to 0.9 (mode 5); outputGain runs from 1.6 down to 0.05
      // (combination 31).
      settings.inputGain = 0.4 + 0.1 * mode;
      settings.outputGain = 1.6 - 0.05 * combination;
      // Each of the 224 runs gets fresh signals from a new seed. Even seeds run in place. One
      // SideBySide carries its state across all of them.
      ++seed;
      ASSERT_NO_FATAL_FAILURE(chains.run(settings, testsignals::noisePlusSines(48, seed, rate),
                                         testsignals::noisePlusSines(48, seed * 7, rate),
                                         seed % 2 == 0));
    }
  }
}

// Below 32 kHz some filters run at the edge 1 in place of an unstable frequency.
INSTANTIATE_TEST_SUITE_P(ReferenceChain, EveryCombination,
                         testing::Values(8000.0, 11025.0, 16000.0, 22050.0, 32000.0, 44100.0,
                                         48000.0, 88200.0, 96000.0, 192000.0, 768000.0));

// Full-scale material with, now and then, a NaN or an infinity in a channel.
std::vector<double> hostile(std::size_t count, uint32_t seed, double level, std::mt19937& random) {
  // count must be at least 1, or count - 1 wraps in the index distribution; the callers draw
  // counts from 1 to 700.
  std::vector<double> samples = scaled(testsignals::noisePlusSines(count, seed, 48000.0), level);
  const double specials[] = {std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(), 1e300, -5000.0};
  std::uniform_int_distribution<std::size_t> where(0, count - 1);
  std::uniform_int_distribution<int> which(0, 4);
  // About one block in eight gets exactly one special value, at a random index.
  if (random() % 8 == 0) {
    samples[where(random)] = specials[which(random)];
  }
  return samples;
}

// Gains as a host could send them: mostly sane, sometimes absurd.
double hostileGain(std::mt19937& random, std::uniform_real_distribution<double>& unit) {
  const double absurd[] = {std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(),
                           -1.5,
                           1e300,
                           -1e308};
  // About one call in sixteen returns one of the six absurd values; otherwise the gain is uniform
  // in [0, 2.4).
  if (random() % 16 == 0) {
    return absurd[random() % 6];
  }
  return unit(random) * 2.4;
}

// Random settings and block lengths, rate changes between blocks (the filters
// keep their memories), a stretch of silence long enough to close the gate,
// and now and then a NaN, an infinity or a huge sample in the input or an
// absurd gain: the guards must act exactly where the model's do.
TEST(ReferenceChain, RandomScenarioMatchesTheScalarModelBitForBit) {
  // The test is seeded, so the whole scenario repeats exactly on every run.
  const double rates[] = {8000.0, 11025.0, 22050.0, 32000.0, 44100.0, 48000.0, 96000.0, 176400.0};
  std::mt19937 random(2024);
  std::uniform_int_distribution<unsigned> combination(0, 31);
  std::uniform_int_distribution<int32_t> mode(-1, 5);
  std::uniform_int_distribution<int> length(1, 700);
  std::uniform_int_distribution<int> rateIndex(0, 7);
  std::uniform_real_distribution<double> unit(0.0, 1.0);

  SideBySide chains(44100.0);
  for (int block = 0; block < 600; ++block) {
    if (unit(random) < 0.05) {
      chains.setSampleRate(rates[rateIndex(random)]);
    }
    reference::Settings settings = switches(combination(random), mode(random));
    // Bit 4 turns bypass on in half the combinations. Forcing it off half the time sends more
    // blocks through the chain.
    if (unit(random) < 0.5) {
      settings.bypassOn = false;
    }
    settings.inputGain = hostileGain(random, unit);
    settings.outputGain = hostileGain(random, unit);
    const std::size_t count = static_cast<std::size_t>(length(random));
    const uint32_t seed = static_cast<uint32_t>(random());
    // About a tenth of blocks are tiny, at level 1e-6; the rest draw a second uniform value for a
    // level below 1.5.
    const double level = unit(random) < 0.1 ? 1e-6 : unit(random) * 1.5;
    std::vector<double> left = hostile(count, seed, level, random);
    std::vector<double> right = hostile(count, seed + 1, level, random);
    ASSERT_NO_FATAL_FAILURE(chains.run(settings, left, right, unit(random) < 0.5));

    // Right is the exact negation of left, so every sum R + L is 0 and the silence count rises
    // without a break. At 44100 Hz the limit is 220500, so the gate closes inside these 230000
    // samples. switches(15, 0) is every stage on, in stereo mode.
    if (block == 200) {
      chains.setSampleRate(44100.0);
      reference::Settings everything = switches(15, 0);
      const std::vector<double> loud = testsignals::noisePlusSines(230000, 99, 44100.0);
      ASSERT_NO_FATAL_FAILURE(chains.run(everything, loud, scaled(loud, -1.0), false));
    }
  }
}

// The golden renders (GoldenRenders.h) by the scalar model: what every build
// of the engine must reproduce.
template <typename Sample>
std::vector<uint64_t> referenceRender(double rate) {
  // Runs the model alone. The Sample type rounds each input before widening and each output before
  // hashing, as the float path does. index runs on across combinations, so each combination gets
  // new input, while the model keeps its filter state and silence count from one combination to
  // the next.
  reference::Chain model(rate);
  std::vector<uint64_t> hashes;
  uint64_t index = 0;
  for (int combination = 0; combination < golden::kCombinations; ++combination) {
    const golden::Settings chosen = golden::settingsFor(combination);
    reference::Settings settings;
    settings.driveOn = chosen.driveOn;
    settings.overdriveOn = chosen.overdriveOn;
    settings.lowBoostOn = chosen.lowBoostOn;
    settings.highBoostOn = chosen.highBoostOn;
    settings.bypassOn = chosen.bypassOn;
    settings.inputMode = chosen.inputMode;
    settings.inputGain = chosen.inputGain;
    settings.outputGain = chosen.outputGain;
    golden::Hash hash;
    for (int i = 0; i < golden::kSamplesPerCombination; ++i, ++index) {
      const double left = static_cast<Sample>(golden::inputSample(index, 0));
      const double right = static_cast<Sample>(golden::inputSample(index, 1));
      const std::pair<double, double> out = model.process(left, right, settings);
      hash.add(static_cast<Sample>(out.first));
      hash.add(static_cast<Sample>(out.second));
      // Checks happen every 32 samples counted within each combination. There is no extra check at
      // a combination's end.
      if ((i + 1) % 32 == 0) {
        model.resetNonFiniteStates();
      }
    }
    hashes.push_back(hash.value());
  }
  return hashes;
}

// Index 0 of the path dimension holds the double render and index 1 the float render, for each
// rate and combination.
TEST(ReferenceChain, GivesTheGoldenRenderHashes) {
  for (int rate = 0; rate < golden::kRateCount; ++rate) {
    const std::vector<uint64_t> doubles = referenceRender<double>(golden::kRates[rate]);
    const std::vector<uint64_t> floats = referenceRender<float>(golden::kRates[rate]);
    for (int combination = 0; combination < golden::kCombinations; ++combination) {
      EXPECT_EQ(doubles[static_cast<std::size_t>(combination)],
                golden::kHashes[rate][0][combination])
          << golden::kRates[rate] << " Hz, switches " << combination;
      EXPECT_EQ(floats[static_cast<std::size_t>(combination)],
                golden::kHashes[rate][1][combination])
          << golden::kRates[rate] << " Hz, switches " << combination;
    }
  }
}

// Writes GoldenRenderHashes.h: run with --gtest_also_run_disabled_tests
// --gtest_filter=*PrintGoldenRenderHashes after a deliberate change of the
// chain.
TEST(ReferenceChain, DISABLED_PrintGoldenRenderHashes) {
  std::printf(
      "// Hashes of the golden renders (GoldenRenders.h) by the scalar model with\n"
      "// MPFR's powers, made on Linux by ReferenceChainTest.cpp's\n"
      "// DISABLED_PrintGoldenRenderHashes: [rate][path: double, float][switches].\n"
      "#pragma once\n\n#include <cstdint>\n\n#include \"GoldenRenders.h\"\n\nnamespace golden {\n\n"
      "constexpr uint64_t kHashes[kRateCount][kPaths][kCombinations] = {\n");
  for (int rate = 0; rate < golden::kRateCount; ++rate) {
    std::printf("    {\n");
    for (int path = 0; path < golden::kPaths; ++path) {
      // Path 0 is double and path 1 is float, the order GivesTheGoldenRenderHashes reads.
      const std::vector<uint64_t> hashes = path == 0 ? referenceRender<double>(golden::kRates[rate])
                                                     : referenceRender<float>(golden::kRates[rate]);
      std::printf("        {");
      for (std::size_t i = 0; i < hashes.size(); ++i) {
        // Three hashes per line: the first has no separator, and each multiple of 3 opens a new
        // indented line (i = 3 prints ",\n" plus spaces before it).
        std::printf("%s0x%016" PRIx64 "ull", i == 0 ? "" : (i % 3 == 0 ? ",\n         " : ", "),
                    hashes[i]);
      }
      std::printf("},\n");
    }
    std::printf("    },\n");
  }
  std::printf("};\n\n}  // namespace golden\n");
}

}  // namespace
