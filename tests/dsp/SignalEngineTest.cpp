/*
 * Tests SignalEngine through its block calls and public fields. The checks cover: bypass and unity
 * gains pass input unchanged, input modes pick and mix channels, the silence gate counts
 * near-silent sums and closes after five seconds' worth of samples, and the float path equals the
 * double path rounded. They also check that unusable blocks and sample rates are ignored, that
 * boost frequencies and gains are as designed, that the engine recovers from non-finite input and
 * absurd gains, and that output stays bounded at every rate. Overloaded processBlock helpers let
 * the templates drive either path, in one block or in host-sized blocks. Tests that compare build
 * two engines with the same settings and feed them the same material.
 */
#include "dsp/SignalEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <vector>

#include "TestSignals.h"

namespace {

// Holds one buffer per channel; the helpers below keep left and right the same length.
template <typename Sample>
struct Channels {
  std::vector<Sample> left;
  std::vector<Sample> right;
};
using Stereo = Channels<double>;
using StereoFloat = Channels<float>;

// The two overloads let the templates pick the double or float path from the Sample type alone.
void processBlock(SignalEngine& engine, const double* const* inputs, double* const* outputs,
                  int32_t count) {
  engine.processDoubleBlock(inputs, outputs, count);
}

void processBlock(SignalEngine& engine, const float* const* inputs, float* const* outputs,
                  int32_t count) {
  engine.processFloatBlock(inputs, outputs, count);
}

// Writes into fresh output buffers, never in place; the sample count is taken from the left
// channel.
template <typename Sample>
Channels<Sample> process(SignalEngine& engine, const Channels<Sample>& input) {
  Channels<Sample> output{std::vector<Sample>(input.left.size()),
                          std::vector<Sample>(input.right.size())};
  const Sample* inputs[] = {input.left.data(), input.right.data()};
  Sample* outputs[] = {output.left.data(), output.right.data()};
  processBlock(engine, inputs, outputs, static_cast<int32_t>(input.left.size()));
  return output;
}

// Each double is rounded to the nearest float by the vector's range constructor.
StereoFloat narrowed(const Stereo& input) {
  return StereoFloat{std::vector<float>(input.left.begin(), input.left.end()),
                     std::vector<float>(input.right.begin(), input.right.end())};
}

Stereo constant(std::size_t count, double left, double right) {
  return Stereo{std::vector<double>(count, left), std::vector<double>(count, right)};
}

// Seeds seed and seed + 1 give the two channels different material at 48 kHz.
Stereo programme(std::size_t count, uint32_t seed) {
  return Stereo{testsignals::noisePlusSines(count, seed, 48000.0),
                testsignals::noisePlusSines(count, seed + 1, 48000.0)};
}

// Turns every stage on, with non-unity gains and side mode, and leaves bypassOn as the engine has
// it.
void switchEverythingOn(SignalEngine& engine) {
  engine.driveStage.driveOn = true;
  engine.driveStage.overdriveOn = true;
  engine.lowBoostOn = true;
  engine.highBoostOn = true;
  engine.inputGain = 0.7;
  engine.outputGain = 1.3;
  engine.inputMode = kSide;
}

// Bypass must return every input sample exactly, even with every stage switched on. The float
// check runs on the same engine after the double block.
TEST(SignalEngine, BypassPassesEverySampleInBothPaths) {
  SignalEngine engine(48000.0);
  switchEverythingOn(engine);
  engine.bypassOn = true;
  const Stereo input = programme(4096, 11);
  const Stereo output = process(engine, input);
  EXPECT_EQ(output.left, input.left);
  EXPECT_EQ(output.right, input.right);

  const StereoFloat floatInput = narrowed(input);
  const StereoFloat floatOutput = process(engine, floatInput);
  EXPECT_EQ(floatOutput.left, floatInput.left);
  EXPECT_EQ(floatOutput.right, floatInput.right);
}

struct GainCase {
  double inputGain;
  double outputGain;
};

class UnityGains : public testing::TestWithParam<GainCase> {};

// With every stage off, the output is input times inputGain times outputGain. Both cases use
// factors that are powers of two (1 and 1, or 0.5 and 2), so each product is exact and the output
// equals the input.
TEST_P(UnityGains, WithEverythingOffPassTheInput) {
  SignalEngine engine(48000.0);
  engine.inputGain = GetParam().inputGain;
  engine.outputGain = GetParam().outputGain;
  const Stereo input = programme(2048, 5);
  const Stereo output = process(engine, input);
  EXPECT_EQ(output.left, input.left);
  EXPECT_EQ(output.right, input.right);
}

// Gains are twice the raw parameter: defaults 0.5 / 0.5, and 0.25 in / 1.0 out.
INSTANTIATE_TEST_SUITE_P(SignalEngine, UnityGains,
                         testing::Values(GainCase{0.5 * 2.0, 0.5 * 2.0},
                                         GainCase{0.25 * 2.0, 1.0 * 2.0}));

struct ModeCase {
  int32_t mode;
  double left, right;
  double outLeft, outRight;
};

class InputModes : public testing::TestWithParam<ModeCase> {};

// A single sample at the default gains. The expected values assume those gains pass samples
// unchanged, as UnityGains checks.
TEST_P(InputModes, FeedTheChainFromTheSelectedChannels) {
  const ModeCase& c = GetParam();
  SignalEngine engine(48000.0);
  engine.inputMode = c.mode;
  const Stereo output = process(engine, constant(1, c.left, c.right));
  EXPECT_EQ(output.left[0], c.outLeft);
  EXPECT_EQ(output.right[0], c.outRight);
}

// Mid sums the channels (0.25 + 0.25 = 0.5 on both outputs). Side gives L - R on the left and its
// negation on the right (0.25 and -0.25). Mode -3 behaves as stereo and mode 9 as side.
INSTANTIATE_TEST_SUITE_P(
    SignalEngine, InputModes,
    testing::Values(ModeCase{kStereo, 0.3, 0.7, 0.3, 0.7}, ModeCase{kLeft, 0.3, 0.7, 0.3, 0.3},
                    ModeCase{kRight, 0.3, 0.7, 0.7, 0.7}, ModeCase{kMid, 0.25, 0.25, 0.5, 0.5},
                    ModeCase{kSide, 0.5, 0.25, 0.25, -0.25}, ModeCase{-3, 0.3, 0.7, 0.3, 0.7},
                    ModeCase{9, 0.5, 0.25, 0.25, -0.25}));

struct SilenceCase {
  const char* name;
  double sampleRate;
  int32_t limit;
  double left, right;
};

class SilenceGate : public testing::TestWithParam<SilenceCase> {};

// The output gain of 2 makes every processed sample visible; the gate passes
// samples unprocessed once more than five seconds of near-silence have passed,
// and the first loud sample opens it again and is processed.
TEST_P(SilenceGate, ClosesAfterTheLimitAndOpensOnTheFirstLoudSample) {
  // limit is five seconds of samples, for example 44100 * 5 = 220500. Indices 0 to limit-1 are
  // processed, so the count reaches exactly limit and the gate is still open. At index limit the
  // count exceeds the limit, so that sample passes raw. Index limit+1 sums to 1.0, restarts the
  // count and is processed to 0.5 * 2 = 1.0. Index limit+2 is processed again.
  const SilenceCase& c = GetParam();
  SignalEngine engine(c.sampleRate);
  engine.outputGain = 2.0;
  const std::size_t limit = static_cast<std::size_t>(c.limit);
  Stereo input = constant(limit + 3, c.left, c.right);
  input.left[limit + 1] = 0.5;
  input.right[limit + 1] = 0.5;
  const Stereo output = process(engine, input);
  for (std::size_t i = 0; i < limit; ++i) {
    // ASSERT_EQ stops at the first wrong sample instead of reporting thousands.
    ASSERT_EQ(output.right[i], 2.0 * c.right) << i;
  }
  EXPECT_EQ(output.right[limit], c.right) << "closed on sample " << limit + 1;
  EXPECT_EQ(output.left[limit], c.left);
  EXPECT_EQ(output.left[limit + 1], 1.0) << "the opening sample is processed";
  EXPECT_EQ(output.left[limit + 2], 2.0 * c.left);
}

// The float path counts the same widened sums and passes the same samples.
TEST_P(SilenceGate, GatesTheFloatPathAsTheDoublePath) {
  // The sums are taken on samples widened from float, so the float rounding of values such as 3e-6
  // must fall on the same side of the window in both engines. Only the left channel gets the loud
  // 0.5f sample.
  const SilenceCase& c = GetParam();
  SignalEngine floatEngine(c.sampleRate);
  SignalEngine doubleEngine(c.sampleRate);
  floatEngine.outputGain = 2.0;
  doubleEngine.outputGain = 2.0;
  const std::size_t limit = static_cast<std::size_t>(c.limit);
  StereoFloat input = narrowed(constant(limit + 3, c.left, c.right));
  input.left[limit + 1] = 0.5f;
  const StereoFloat output = process(floatEngine, input);
  // The expectation is the double engine run on exactly the widened float input, rounded back to
  // float for the comparison.
  const Stereo expected =
      process(doubleEngine, Stereo{std::vector<double>(input.left.begin(), input.left.end()),
                                   std::vector<double>(input.right.begin(), input.right.end())});
  for (std::size_t i = 0; i < input.left.size(); ++i) {
    ASSERT_EQ(output.left[i], static_cast<float>(expected.left[i])) << i;
    ASSERT_EQ(output.right[i], static_cast<float>(expected.right[i])) << i;
  }
  // On the closing sample the float path returns its own input sample unchanged.
  EXPECT_EQ(output.right[limit], input.right[limit]) << "closed on sample " << limit + 1;
}

// OppositeChannels sums to exactly 0. JustInsideTheWindow sums to -9.99e-6, just inside the strict
// window of ±0.00001. At 2 Hz the limit of 10 samples is shorter than the first 32-sample check.
INSTANTIATE_TEST_SUITE_P(
    SignalEngine, SilenceGate,
    testing::Values(SilenceCase{"NearSilenceAt44100", 44100.0, 220500, 3e-6, 2e-6},
                    SilenceCase{"OppositeChannels", 44100.0, 220500, 0.5, -0.5},
                    SilenceCase{"JustInsideTheWindow", 32000.0, 160000, -9.99e-6, 0.0},
                    SilenceCase{"LimitShorterThanAStateCheck", 2.0, 10, 3e-6, 2e-6}),
    [](const testing::TestParamInfo<SilenceCase>& testCase) { return testCase.param.name; });

// The window is strict, so the sum 0.00001 + 0.0 at index 220000 counts as loud and restarts the
// count. The count reaches only 220000 before it, and only 1499 samples follow, both within the
// 220500 limit. The gate therefore never closes, and every sample is doubled.
TEST(SignalEngine, ASumOnTheSilenceWindowEdgeRestartsTheCount) {
  SignalEngine engine(44100.0);
  engine.outputGain = 2.0;
  Stereo input = constant(220500 + 1000, 1e-6, 0.0);
  input.left[220000] = 0.00001;
  const Stereo output = process(engine, input);
  for (std::size_t i = 0; i < input.left.size(); ++i) {
    ASSERT_EQ(output.left[i], 2.0 * input.left[i]) << i;
  }
}

// At 2 Hz the limit is 10 samples: the gate opens on the loud sample and
// closes again eleven samples later, within one block of 32.
TEST(SignalEngine, AtAVeryLowRateTheGateClosesAgainSoonAfterALoudSample) {
  // static_cast<int32_t>(2.0 * 5.0) is 10. The loud sample at index 3 resets the count. Indices 4
  // to 13 raise it to 10, not above the limit, so they are processed. Index 14 brings the count to
  // 11 and passes raw.
  SignalEngine engine(2.0);
  engine.outputGain = 2.0;
  Stereo input = constant(32, 1e-6, 0.0);
  input.left[3] = 0.5;
  const Stereo output = process(engine, input);
  for (std::size_t i = 0; i < input.left.size(); ++i) {
    const double gain = i <= 3 + 10 ? 2.0 : 1.0;
    ASSERT_EQ(output.left[i], gain * input.left[i]) << i;
  }
}

TEST(SignalEngine, TheSilenceLimitFollowsTheSampleRate) {
  SignalEngine engine(44100.0);
  // After the rate change the limit is 8000 * 5 = 40000. Index 39999 is the 40000th silent sample
  // and is still doubled; index 40000 passes raw.
  engine.setSampleRate(8000.0);
  engine.outputGain = 2.0;
  const Stereo output = process(engine, constant(40002, 1e-6, 0.0));
  EXPECT_EQ(output.left[39999], 2e-6);
  EXPECT_EQ(output.left[40000], 1e-6);
}

// Passing the same pointer array as input and output must give what separate buffers give: no
// input sample may be read after the engine has overwritten it.
TEST(SignalEngine, InPlaceBuffersGiveTheSameOutput) {
  SignalEngine separate(48000.0);
  SignalEngine inPlace(48000.0);
  switchEverythingOn(separate);
  switchEverythingOn(inPlace);
  const Stereo input = programme(4096, 21);
  const Stereo expected = process(separate, input);
  Stereo buffer = input;
  double* channels[] = {buffer.left.data(), buffer.right.data()};
  inPlace.processDoubleBlock(channels, channels, static_cast<int32_t>(buffer.left.size()));
  EXPECT_EQ(buffer.left, expected.left);
  EXPECT_EQ(buffer.right, expected.right);
}

// The float path runs the same chain on widened samples and rounds the result.
TEST(SignalEngine, FloatPathEqualsTheDoublePathNarrowed) {
  SignalEngine floatEngine(48000.0);
  SignalEngine doubleEngine(48000.0);
  switchEverythingOn(floatEngine);
  switchEverythingOn(doubleEngine);
  const StereoFloat input = narrowed(programme(8192, 31));
  const StereoFloat output = process(floatEngine, input);
  const Stereo widened{std::vector<double>(input.left.begin(), input.left.end()),
                       std::vector<double>(input.right.begin(), input.right.end())};
  const Stereo expected = process(doubleEngine, widened);
  for (std::size_t i = 0; i < input.left.size(); ++i) {
    ASSERT_EQ(output.left[i], static_cast<float>(expected.left[i])) << i;
    ASSERT_EQ(output.right[i], static_cast<float>(expected.right[i])) << i;
  }
}

// Blocks that cannot be processed leave the outputs and every memory as they
// were: afterwards the engine sounds exactly like one that never saw them.
TEST(SignalEngine, UnusableBlocksWriteNothingAndChangeNothing) {
  // Both engines get the same history first, so any later difference can come only from the calls
  // made on probed alone.
  SignalEngine probed(48000.0);
  SignalEngine untouched(48000.0);
  switchEverythingOn(probed);
  switchEverythingOn(untouched);
  process(probed, programme(1000, 41));
  process(untouched, programme(1000, 41));

  // The outputs start at 7.0 so that any write by a rejected call shows.
  double left[4] = {0.5, 0.5, 0.5, 0.5};
  double right[4] = {-0.5, -0.5, -0.5, -0.5};
  double outLeft[4] = {7.0, 7.0, 7.0, 7.0};
  double outRight[4] = {7.0, 7.0, 7.0, 7.0};
  const double* inputs[] = {left, right};
  double* outputs[] = {outLeft, outRight};
  const double* missingInput[] = {left, nullptr};
  double* missingOutput[] = {nullptr, outRight};
  // A zero or negative count, a null pointer array, or one null channel pointer must each be
  // rejected as a whole block.
  probed.processDoubleBlock(inputs, outputs, 0);
  probed.processDoubleBlock(inputs, outputs, -4);
  probed.processDoubleBlock(nullptr, outputs, 4);
  probed.processDoubleBlock(inputs, nullptr, 4);
  probed.processDoubleBlock(missingInput, outputs, 4);
  probed.processDoubleBlock(inputs, missingOutput, 4);
  float floatLeft[4] = {0.5f, 0.5f, 0.5f, 0.5f};
  float floatOut[4] = {7.0f, 7.0f, 7.0f, 7.0f};
  // The float calls use one buffer for both channels; they should be rejected before any sample is
  // touched.
  const float* floatInputs[] = {floatLeft, floatLeft};
  float* floatOutputs[] = {floatOut, floatOut};
  probed.processFloatBlock(floatInputs, floatOutputs, 0);
  probed.processFloatBlock(nullptr, floatOutputs, 4);
  probed.processFloatBlock(floatInputs, nullptr, 4);

  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(outLeft[i], 7.0);
    EXPECT_EQ(outRight[i], 7.0);
    EXPECT_EQ(floatOut[i], 7.0f);
  }
  // Identical output on fresh material shows that neither the filter memories nor the silence
  // count changed.
  const Stereo next = programme(2000, 43);
  const Stereo fromProbed = process(probed, next);
  const Stereo fromUntouched = process(untouched, next);
  EXPECT_EQ(fromProbed.left, fromUntouched.left);
  EXPECT_EQ(fromProbed.right, fromUntouched.right);
}

class UnusableRate : public testing::TestWithParam<double> {};

// An unusable rate is rejected by isUsableSampleRate and ignored by setSampleRate: the rate, the
// low boost frequency and the output stay as in an engine that never got it.
TEST_P(UnusableRate, IsIgnored) {
  const double rate = GetParam();
  EXPECT_FALSE(SignalEngine::isUsableSampleRate(rate));
  SignalEngine ignoring(96000.0);
  SignalEngine reference(96000.0);
  switchEverythingOn(ignoring);
  switchEverythingOn(reference);
  process(ignoring, programme(500, 51));
  process(reference, programme(500, 51));
  ignoring.setSampleRate(rate);
  EXPECT_EQ(ignoring.getSampleRate(), 96000.0);
  EXPECT_EQ(ignoring.lowBoostFilter.frequency, reference.lowBoostFilter.frequency);
  const Stereo next = programme(2000, 53);
  EXPECT_EQ(process(ignoring, next).left, process(reference, next).left);

  // Construction with such a rate still ends on some usable rate; which one is not asserted.
  SignalEngine constructed(rate);
  EXPECT_TRUE(SignalEngine::isUsableSampleRate(constructed.getSampleRate()));
}

INSTANTIATE_TEST_SUITE_P(SignalEngine, UnusableRate,
                         testing::Values(0.0, -0.0, -44100.0,
                                         std::numeric_limits<double>::quiet_NaN(),
                                         std::numeric_limits<double>::infinity(),
                                         -std::numeric_limits<double>::infinity()));

struct RateCase {
  double sampleRate;
  double lowBoost;
  double highBoost;
};

class BoostFrequencies : public testing::TestWithParam<RateCase> {};

// Setting the rate at construction and changing it later must give the same filter frequencies,
// compared exactly.
TEST_P(BoostFrequencies, ScaleWithTheRate) {
  const RateCase& c = GetParam();
  SignalEngine constructed(c.sampleRate);
  SignalEngine changed(44100.0);
  changed.setSampleRate(c.sampleRate);
  for (const SignalEngine* engine : {&constructed, &changed}) {
    EXPECT_EQ(engine->getSampleRate(), c.sampleRate);
    EXPECT_EQ(engine->lowBoostFilter.frequency, c.lowBoost);
    EXPECT_EQ(engine->highBoostFilter.frequency, c.highBoost);
  }
}

// At 96000 Hz the factor 48000 / 96000 is exactly 0.5, so the frequencies are exact halves of the
// 48 kHz ones.
INSTANTIATE_TEST_SUITE_P(SignalEngine, BoostFrequencies,
                         testing::Values(RateCase{48000.0, 0.15000000596046448, 0.699999988079071},
                                         RateCase{96000.0, 0.15000000596046448 / 2,
                                                  0.699999988079071 / 2}));

struct ToneCase {
  const char* name;
  bool lowBoost;
  double toneHz;
  double expectedDb;
};

class BoostResponse : public testing::TestWithParam<ToneCase> {};

// Each boost adds its filter's output to the signal that fed it.
TEST_P(BoostResponse, HasTheDesignedGainAtTheTone) {
  // A two-second tone at amplitude 0.25 with one boost on, measured against testsignals::gainDb
  // within 0.1 dB. The same input on both channels must give identical channels.
  const ToneCase& c = GetParam();
  SignalEngine engine(48000.0);
  engine.lowBoostOn = c.lowBoost;
  engine.highBoostOn = !c.lowBoost;
  const std::vector<double> tone = testsignals::sine(96000, c.toneHz, 48000.0, 0.25);
  const Stereo output = process(engine, Stereo{tone, tone});
  EXPECT_NEAR(testsignals::gainDb(tone, output.left, c.toneHz, 48000.0, 48000), c.expectedDb, 0.1);
  EXPECT_EQ(output.left, output.right);
}

// The low boost gives about +6 dB at 20 Hz, dips to -4.8 dB at 2 kHz and is flat above 3 kHz. The
// high boost is flat at low frequencies and rises to 7.2 dB at 10 kHz.
INSTANTIATE_TEST_SUITE_P(
    SignalEngine, BoostResponse,
    testing::Values(
        ToneCase{"Low20Hz", true, 20.0, 6.0}, ToneCase{"Low500Hz", true, 500.0, 5.0},
        ToneCase{"Low1kHz", true, 1000.0, 1.6}, ToneCase{"Low2kHz", true, 2000.0, -4.8},
        ToneCase{"Low3kHz", true, 3000.0, 0.0}, ToneCase{"Low10kHz", true, 10000.0, 0.0},
        ToneCase{"High100Hz", false, 100.0, 0.0}, ToneCase{"High1kHz", false, 1000.0, 0.0},
        ToneCase{"High5kHz", false, 5000.0, 3.5}, ToneCase{"High8kHz", false, 8000.0, 6.0},
        ToneCase{"High10kHz", false, 10000.0, 7.2}),
    [](const testing::TestParamInfo<ToneCase>& testCase) { return testCase.param.name; });

// Processes in host blocks of the given size.
template <typename Sample>
Channels<Sample> processInBlocks(SignalEngine& engine, const Channels<Sample>& input,
                                 std::size_t blockSize) {
  // Only the last block may be short: 6000 samples in blocks of 512 give eleven full blocks and
  // one of 368.
  Channels<Sample> output{std::vector<Sample>(input.left.size()),
                          std::vector<Sample>(input.right.size())};
  for (std::size_t start = 0; start < input.left.size(); start += blockSize) {
    const std::size_t count = std::min(blockSize, input.left.size() - start);
    const Sample* inputs[] = {input.left.data() + start, input.right.data() + start};
    Sample* outputs[] = {output.left.data() + start, output.right.data() + start};
    processBlock(engine, inputs, outputs, static_cast<int32_t>(count));
  }
  return output;
}

// Writing the test as !(fabs < bound) makes NaN fail as well. With an infinite bound it checks
// finiteness only.
template <typename Sample>
bool allFiniteFrom(const Channels<Sample>& output, std::size_t from, double bound) {
  for (std::size_t i = from; i < output.left.size(); ++i) {
    if (!(std::fabs(output.left[i]) < bound) || !(std::fabs(output.right[i]) < bound)) {
      return false;
    }
  }
  return true;
}

struct PoisonCase {
  double value;
  std::size_t blockSize;
};

class NonFiniteInput : public testing::TestWithParam<PoisonCase> {};

// A NaN or an infinity reaches every filter's memory. The output may carry it
// for a while, but at most 64 samples after finite input returns it is finite
// again, in both paths and whatever the host's block size. (A huge finite
// sample is not reset: it decays as the filters do.)
TEST_P(NonFiniteInput, LeavesTheOutputFiniteWithinSixtyFourSamples) {
  // Left gets the bad value at indices 1000 to 1002 and right at 1001. Block sizes 512, 64, 7 and
  // 1 move the ends of the engine's blocks relative to the bad samples.
  const PoisonCase& c = GetParam();
  Stereo input = programme(6000, 61);
  for (std::size_t i = 1000; i < 1003; ++i) {
    input.left[i] = c.value;
  }
  input.right[1001] = c.value;
  SignalEngine doubleEngine(48000.0);
  SignalEngine floatEngine(48000.0);
  switchEverythingOn(doubleEngine);
  switchEverythingOn(floatEngine);
  const Stereo output = processInBlocks(doubleEngine, input, c.blockSize);
  const StereoFloat floatOutput = processInBlocks(floatEngine, narrowed(input), c.blockSize);
  // The engine must not mask the bad samples: some output from index 1000 on is non-finite or at
  // least 8.
  EXPECT_FALSE(allFiniteFrom(output, 1000, 8.0)) << "the bad samples reach the output";
  EXPECT_TRUE(allFiniteFrom(output, 1003 + 64, 8.0));
  EXPECT_TRUE(allFiniteFrom(floatOutput, 1003 + 64, 8.0));
}

INSTANTIATE_TEST_SUITE_P(SignalEngine, NonFiniteInput,
                         testing::Values(PoisonCase{std::numeric_limits<double>::quiet_NaN(), 512},
                                         PoisonCase{std::numeric_limits<double>::infinity(), 64},
                                         PoisonCase{-std::numeric_limits<double>::infinity(), 7},
                                         PoisonCase{std::numeric_limits<double>::quiet_NaN(), 1}));

struct GainCaseBad {
  double inputGain;
  double outputGain;
};

class AbsurdGains : public testing::TestWithParam<GainCaseBad> {};

// Gains that are NaN, infinite, negative or huge do what arithmetic makes of
// them while they last; once they are sane again the output is finite within
// 64 samples and back to its usual level within a second.
TEST_P(AbsurdGains, AreSurvivedAndForgotten) {
  // Absurd gains are applied for 3000 samples, then sane ones. The output must be finite from
  // sample 64 and below 8 from sample 24000 (half a second at 48 kHz).
  SignalEngine engine(48000.0);
  switchEverythingOn(engine);
  const Stereo before = programme(3000, 71);
  engine.inputGain = GetParam().inputGain;
  engine.outputGain = GetParam().outputGain;
  process(engine, before);
  engine.inputGain = 0.7;
  engine.outputGain = 1.3;
  const Stereo after = processInBlocks(engine, programme(48000, 73), 256);
  EXPECT_TRUE(allFiniteFrom(after, 64, std::numeric_limits<double>::infinity()));
  EXPECT_TRUE(allFiniteFrom(after, 24000, 8.0));
}

INSTANTIATE_TEST_SUITE_P(
    SignalEngine, AbsurdGains,
    testing::Values(GainCaseBad{std::numeric_limits<double>::quiet_NaN(), 1.0},
                    GainCaseBad{std::numeric_limits<double>::infinity(), 1.0},
                    GainCaseBad{-std::numeric_limits<double>::infinity(), 1.0},
                    GainCaseBad{1e300, 1e300}, GainCaseBad{-1e308, -2.0},
                    GainCaseBad{-3.0, std::numeric_limits<double>::quiet_NaN()},
                    GainCaseBad{0.7, -std::numeric_limits<double>::infinity()}));

struct RateRun {
  double sampleRate;
  double seconds;
};

class EveryRate : public testing::TestWithParam<RateRun> {};

// Full-scale noise with every switch on stays finite and bounded at every
// rate from 8 kHz to 768 kHz. Below about 26.5 kHz the high boost's literal
// frequency, and below about 13.8 and 12.2 kHz the drive's smoothing
// frequencies, would make their recursions grow without limit. The bound
// leaves room for 16 kHz, where the first smoothing filter's frequency (1.35)
// is stable and kept, but peaks near half the sample rate (output up to about 8).
TEST_P(EveryRate, KeepsFullScaleNoiseBounded) {
  // Stereo mode and unity gains feed the full-scale noise straight into the chain. The sample
  // count is rate times seconds, for example 8000 * 10 = 80000, or 768000 * 0.5 = 384000.
  const RateRun& c = GetParam();
  SignalEngine engine(c.sampleRate);
  switchEverythingOn(engine);
  engine.inputMode = kStereo;
  engine.inputGain = 1.0;
  engine.outputGain = 1.0;
  const std::size_t count = static_cast<std::size_t>(c.sampleRate * c.seconds);
  const Stereo input{testsignals::noisePlusSines(count, 81, c.sampleRate),
                     testsignals::noisePlusSines(count, 82, c.sampleRate)};
  const Stereo output = processInBlocks(engine, input, 512);
  EXPECT_TRUE(allFiniteFrom(output, 0, 16.0));
}

// The 26000 Hz case sits just below the 26.5 kHz edge where the high boost's literal frequency
// stops being used.
INSTANTIATE_TEST_SUITE_P(SignalEngine, EveryRate,
                         testing::Values(RateRun{8000.0, 10.0}, RateRun{11025.0, 10.0},
                                         RateRun{16000.0, 10.0}, RateRun{22050.0, 10.0},
                                         RateRun{26000.0, 2.0}, RateRun{32000.0, 1.0},
                                         RateRun{44100.0, 1.0}, RateRun{96000.0, 1.0},
                                         RateRun{192000.0, 0.5}, RateRun{384000.0, 0.5},
                                         RateRun{768000.0, 0.5}));

}  // namespace
