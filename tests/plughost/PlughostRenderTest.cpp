// plughost render through the test plug-ins: parameters, channel routing,
// precision, the host's conversation with the plug-in and the file format.
#include <sndfile.h>

#include <fstream>
#include <iterator>

#include "PlughostFixture.h"
#include "TestAudio.h"

namespace {

// Multiples of 1/64: every gain used below scales them exactly.
std::vector<double> ramp(size_t frames) {
  std::vector<double> samples(frames);
  for (size_t i = 0; i < frames; ++i) {
    // Period of 96 frames: i % 96 - 48 runs from -48 to 47, so samples go from -0.75 at i = 0 up
    // to 0.734375 at i = 95; i = 50 gives 2/64 = 0.03125. Values like these are exact in both
    // float and double.
    samples[i] = static_cast<double>(static_cast<int>(i % 96) - 48) / 64.0;
  }
  return samples;
}

// Takes the samples by value and returns a scaled copy, so the caller's input stays unchanged for
// the comparison.
std::vector<double> scaled(std::vector<double> samples, double factor) {
  for (double& sample : samples) {
    sample *= factor;
  }
  return samples;
}

// A 48 kHz WAV of 32-bit floats stores the ramp's multiples of 1/64 without rounding, so exact
// EXPECT_EQ comparisons can hold.
TestAudio floatAudio(std::vector<std::vector<double>> channels) {
  return TestAudio{48000, SF_FORMAT_WAV | SF_FORMAT_FLOAT, std::move(channels)};
}

class PlughostRender : public PlughostFixture {
 protected:
  // Writes `input`, renders it with `options` and reads the output back.
  TestAudio render(const std::string& plugin, const TestAudio& input,
                   const std::vector<std::string>& options,
                   const std::vector<std::string>& environment = {}) {
    writeTestAudio(path("in.wav"), input);
    std::vector<std::string> arguments{"render", plugin, path("in.wav"), path("out.wav")};
    arguments.insert(arguments.end(), options.begin(), options.end());
    // Kept in last_ so tests can also check the standard output.
    last_ = plughost(arguments, environment);
    // EXPECT rather than ASSERT, because ASSERT can only return from void functions. On failure an
    // empty TestAudio comes back, and the caller's channel-count ASSERT fails instead of reading
    // an out.wav that may not exist.
    EXPECT_EQ(last_.exitCode, 0) << last_.err;
    return last_.exitCode == 0 ? readStoredSamples(path("out.wav")) : TestAudio{};
  }

  ProcessResult last_;
};

// Expected multiplier for each output channel. The cases imply twice the parameter value: Left
// Gain=0.25 gives 0.5, and the default 0.5 gives 1.
struct GainCase {
  const char* label;
  std::vector<std::string> options;
  double leftFactor;
  double rightFactor;
};

void PrintTo(const GainCase& testCase, std::ostream* out) {
  *out << testCase.label;
}

class PlughostParameters : public PlughostRender, public ::testing::WithParamInterface<GainCase> {};

TEST_P(PlughostParameters, SetsParametersByNameOrIndexBeforeProcessing) {
  const std::vector<double> input = ramp(1000);
  const TestAudio output = render(kFakeGain, floatAudio({input}), GetParam().options);
  ASSERT_EQ(output.channels.size(), 2u);
  EXPECT_EQ(output.channels[0], scaled(input, GetParam().leftFactor));
  EXPECT_EQ(output.channels[1], scaled(input, GetParam().rightFactor));
}

// LastOfTheSameWins sets parameter 0 first by index, then by name. The later value 0.125 wins and
// gives factor 0.25, so the index and the name reach the same parameter.
INSTANTIATE_TEST_SUITE_P(
    FakeGain, PlughostParameters,
    ::testing::Values(
        GainCase{"Defaults", {}, 1.0, 1.0},
        GainCase{"ByName", {"--set", "Left Gain=0.25"}, 0.5, 1.0},
        GainCase{"ByIndex", {"--set", "1=0"}, 1.0, 0.0},
        GainCase{"Repeated", {"--set", "Left Gain=1", "--set", "Right Gain=0.75"}, 2.0, 1.5},
        GainCase{"LastOfTheSameWins", {"--set", "0=0.25", "--set", "Left Gain=0.125"}, 0.25, 1.0}),
    [](const ::testing::TestParamInfo<GainCase>& testCase) { return testCase.param.label; });

// The switch plug-in has two inputs, so one mono channel must reach both. Drive=1 doubles only the
// first output, and the second passes through unchanged.
TEST_F(PlughostRender, MonoInputFeedsBothInputs) {
  const std::vector<double> input = ramp(700);
  const TestAudio output = render(kFakeSwitches, floatAudio({input}), {"--set", "Drive=1"});
  ASSERT_EQ(output.channels.size(), 2u);
  EXPECT_EQ(output.channels[0], scaled(input, 2.0));
  EXPECT_EQ(output.channels[1], input);
}

// The gain plug-in has one input, so the two channels are averaged. At frame 0, left -0.75 and
// right 0.375 give -0.1875 at the default factor 1. ASSERT in the loop stops at the first bad
// frame rather than printing hundreds.
TEST_F(PlughostRender, StereoIntoOneInputIsMixedDown) {
  const std::vector<double> left = ramp(500);
  const std::vector<double> right = scaled(ramp(500), -0.5);
  const TestAudio output = render(kFakeGain, floatAudio({left, right}), {});
  ASSERT_EQ(output.channels.size(), 2u);
  for (size_t i = 0; i < left.size(); ++i) {
    ASSERT_EQ(output.channels[0][i], (left[i] + right[i]) / 2.0) << "frame " << i;
  }
}

struct PassThroughCase {
  const char* label;
  int encoding;
  std::vector<std::string> options;
};

void PrintTo(const PassThroughCase& testCase, std::ostream* out) {
  *out << testCase.label;
}

class PlughostPassThrough : public PlughostRender,
                            public ::testing::WithParamInterface<PassThroughCase> {};

// The switch plug-in at its defaults multiplies by exactly 1, so any change
// in the samples comes from the host's reading, scaling or writing.
TEST_P(PlughostPassThrough, KeepsEverySampleBitForBit) {
  // Seeds 1 and 2 give two different channels, and amplitude 1.0 on the second reaches full scale.
  const TestAudio input{
      44100, SF_FORMAT_WAV | GetParam().encoding, {noise(1, 0.999, 3000), noise(2, 1.0, 3000)}};
  const TestAudio output = render(kFakeSwitches, input, GetParam().options);
  // Compared with in.wav read back, not with the noise vectors, because writing quantises PCM.
  // readStoredSamples yields integer codes, so a change of even one step shows.
  EXPECT_EQ(output.channels, readStoredSamples(path("in.wav")).channels);
}

// --double is paired with every encoding. Without it the cases use only 24-bit PCM and float,
// whose samples a float's 24-bit significand holds exactly.
INSTANTIATE_TEST_SUITE_P(
    FakeSwitches, PlughostPassThrough,
    ::testing::Values(PassThroughCase{"Pcm16Double", SF_FORMAT_PCM_16, {"--double"}},
                      PassThroughCase{"Pcm24Double", SF_FORMAT_PCM_24, {"--double"}},
                      PassThroughCase{"Pcm32Double", SF_FORMAT_PCM_32, {"--double"}},
                      PassThroughCase{"DoubleDouble", SF_FORMAT_DOUBLE, {"--double"}},
                      PassThroughCase{"Pcm24Single", SF_FORMAT_PCM_24, {}},
                      PassThroughCase{"FloatSingle", SF_FORMAT_FLOAT, {}}),
    [](const ::testing::TestParamInfo<PassThroughCase>& testCase) { return testCase.param.label; });

struct FormatCase {
  const char* label;
  int format;
  int sampleRate;
};

void PrintTo(const FormatCase& testCase, std::ostream* out) {
  *out << testCase.label;
}

class PlughostFormats : public PlughostRender, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(PlughostFormats, OutputKeepsRateAndFormatOfInput) {
  // The sine is built for 48 kHz whatever the file's rate. Only the header rate, the format, two
  // output channels and 800 frames are checked.
  const TestAudio input{GetParam().sampleRate, GetParam().format, {sine(1000, 0.5, 48000, 800)}};
  const TestAudio output = render(kFakeGain, input, {});
  EXPECT_EQ(output.sampleRate, GetParam().sampleRate);
  EXPECT_EQ(output.format, GetParam().format);
  EXPECT_EQ(output.channels.size(), 2u);
  EXPECT_EQ(output.frameCount(), 800u);
}

INSTANTIATE_TEST_SUITE_P(
    FakeGain, PlughostFormats,
    ::testing::Values(FormatCase{"Wav16", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050},
                      FormatCase{"Wav24", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 48000},
                      FormatCase{"WavFloat", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 44100},
                      FormatCase{"Aiff16", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 32000},
                      FormatCase{"Flac24", SF_FORMAT_FLAC | SF_FORMAT_PCM_24, 96000}),
    [](const ::testing::TestParamInfo<FormatCase>& testCase) { return testCase.param.label; });

// A missing file yields an empty list, so the comparison below fails and shows the whole expected
// list.
std::vector<std::string> linesOf(const std::string& path) {
  std::ifstream file(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) {
    lines.push_back(line);
  }
  return lines;
}

TEST_F(PlughostRender, TalksToThePluginInTheOrderOfASimpleHost) {
  const TestAudio input{32000, SF_FORMAT_WAV | SF_FORMAT_PCM_16, {sine(440, 0.5, 32000, 250)}};
  // 250 frames in blocks of 100 give process calls of 100, 100 and a short final 50. The
  // environment entry names the file the fake plug-in logs its calls to, one per line.
  render(kFakeGain, input, {"--block", "100"}, {"FAKE_PLUGIN_LOG=" + path("calls.log")});
  const std::vector<std::string> expected{"version 2400",   "open 1",      "sample-rate 32000",
                                          "block-size 100", "mains 1",     "host-rate 32000",
                                          "host-block 100", "process 100", "process 100",
                                          "process 50",     "mains 0",     "close 1"};
  EXPECT_EQ(linesOf(path("calls.log")), expected);
}

TEST_F(PlughostRender, ReportsAutomationThatThePluginSends) {
  const std::vector<double> input = ramp(100);
  const TestAudio output = render(kFakeGain, floatAudio({input}), {"--set", "Left Gain=3"});
  // The plug-in answers Left Gain=3 by reporting parameter 0 as 1, and the output follows that
  // value: factor 2, not 6.
  EXPECT_NE(last_.out.find("reported parameter 0 = 1"), std::string::npos) << last_.out;
  ASSERT_EQ(output.channels.size(), 2u);
  EXPECT_EQ(output.channels[0], scaled(input, 2.0));
}

}  // namespace
