// plughost against the real plug-in: what a host sees of it, that drive
// changes the sound, that the defaults in double precision leave it alone,
// and that the demo runs through it.
#include <sndfile.h>

#include <cmath>
#include <filesystem>

#include "PlughostFixture.h"
#include "TestAudio.h"

namespace {

// Path of the real plug-in, which the build must supply as GRUMBOX_PLUGIN.
const std::string kGrumbox = GRUMBOX_PLUGIN;

// Magnitude of one frequency in a signal (Goertzel's recurrence).
double magnitudeAt(const std::vector<double>& samples, double frequency, int sampleRate) {
  // The coefficient is 2cos(2πf/fs); at 440 Hz and 48000 Hz it is 2cos(0.0576), about 1.9967.
  const double coefficient = 2.0 * std::cos(2.0 * M_PI * frequency / sampleRate);
  double previous = 0.0;
  double beforePrevious = 0.0;
  for (double sample : samples) {
    // Each step computes s[n] = x[n] + c·s[n−1] − s[n−2]; only the last two states survive the
    // loop.
    const double current = sample + coefficient * previous - beforePrevious;
    beforePrevious = previous;
    previous = current;
  }
  // The magnitude is not divided by the sample count, so only ratios between calls on the same
  // signal mean anything.
  return std::sqrt(previous * previous + beforePrevious * beforePrevious -
                   coefficient * previous * beforePrevious);
}

double harmonicsBelowFundamentalDb(const std::vector<double>& samples, int sampleRate) {
  const double fundamental = magnitudeAt(samples, 440.0, sampleRate);
  const double harmonics =
      magnitudeAt(samples, 880.0, sampleRate) + magnitudeAt(samples, 1320.0, sampleRate);
  // Harmonics a tenth of the fundamental give −20 dB; a nearly pure sine gives a large negative
  // value.
  return 20.0 * std::log10(harmonics / fundamental);
}

double rms(const std::vector<double>& samples) {
  double sum = 0.0;
  for (double sample : samples) {
    sum += sample * sample;
  }
  // An empty vector gives 0/0, which is NaN.
  return std::sqrt(sum / static_cast<double>(samples.size()));
}

class GrumboxHost : public PlughostFixture {};

TEST_F(GrumboxHost, InfoShowsTheRecordAndAllEightParameters) {
  const ProcessResult result = plughost({"info", kGrumbox});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // The editor bit follows whether the plug-in carries its editor.
  for (const char* expected :
       {R"( +magic +0x56737450 'VstP')", R"( +numParams +8)", R"( +numInputs +2)",
        R"( +numOutputs +2)",
        R"( +flags +0x0000101[01] \((HasEditor, )?CanReplacing, CanDoubleReplacing\))",
        R"( +uniqueID +'KVQT' 0x4B565154)", R"( +effect name +Grumbox)", R"( +vendor +Tavrino)",
        R"( +product +Tavrino Grumbox V1 Free)", R"( +vendor version +1000)"}) {
    EXPECT_TRUE(hasLine(result.out, expected)) << expected << "\n" << result.out;
  }
  const std::vector<std::string> names{"Input Gain", "Input Mode", "Drive",  "Overdrive",
                                       "Low Boost",  "High Boost", "Bypass", "Output Gain"};
  for (size_t index = 0; index < names.size(); ++index) {
    // Each of the eight rows must show its index and name in order, then a value of 0.000000 or
    // 0.500000 and a last column of 0 or 0.5; which parameter has which default is not pinned.
    EXPECT_TRUE(hasLine(result.out, " +" + std::to_string(index) + " +" + names[index] +
                                        R"( +f +0\.[05]00000 +0(\.5)?)"))
        << names[index] << "\n"
        << result.out;
  }
}

TEST_F(GrumboxHost, DriveAddsHarmonicsAndChangesLevel) {
  // One second of a pure 440 Hz sine: whole cycles at 44 per 48000 / 440 frames.
  const TestAudio input{48000, SF_FORMAT_WAV | SF_FORMAT_PCM_24, {sine(440, 0.5, 48000, 48000)}};
  writeTestAudio(path("sine.wav"), input);
  const ProcessResult result =
      plughost({"render", kGrumbox, path("sine.wav"), path("drive.wav"), "--set", "Drive=1"});
  ASSERT_EQ(result.exitCode, 0) << result.err;

  // Reading the input back, rather than using input, gives the reference the same 24-bit rounding
  // as the rendered file.
  const TestAudio clean = readTestAudio(path("sine.wav"));
  const TestAudio driven = readTestAudio(path("drive.wav"));
  // The mono input feeds both plug-in inputs, so two channels must come out.
  ASSERT_EQ(driven.channels.size(), 2u);
  const double cleanHarmonics = harmonicsBelowFundamentalDb(clean.channels[0], 48000);
  for (const auto& channel : driven.channels) {
    // Being 20 dB higher means the harmonics-to-fundamental ratio grew at least tenfold.
    EXPECT_GT(harmonicsBelowFundamentalDb(channel, 48000), cleanHarmonics + 20.0);
    // The level may rise or fall; only a change under 0.1 dB fails, that is an RMS ratio between
    // about 0.9886 and 1.0116.
    EXPECT_GT(std::fabs(20.0 * std::log10(rms(channel) / rms(clean.channels[0]))), 0.1);
  }
}

TEST_F(GrumboxHost, DefaultsInDoublePrecisionLeaveSamplesUntouched) {
  const TestAudio input{
      44100, SF_FORMAT_WAV | SF_FORMAT_PCM_24, {noise(3, 0.9, 20000), noise(4, 0.9, 20000)}};
  writeTestAudio(path("noise.wav"), input);
  const ProcessResult result =
      plughost({"render", kGrumbox, path("noise.wav"), path("out.wav"), "--double"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // The stored samples are compared exactly, so the double path at default settings must return
  // every 24-bit sample unchanged.
  EXPECT_EQ(readStoredSamples(path("out.wav")).channels,
            readStoredSamples(path("noise.wav")).channels);
}

TEST_F(GrumboxHost, DemoWritesFiveFiles) {
  const ProcessResult result = plughost({"demo", kGrumbox, path("demo")});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // Against the real plug-in the demo is checked only for the shape of each file, not for its
  // sound.
  for (const char* name : {"input", "clean", "drive", "drive-overdrive", "low-high-boost"}) {
    const TestAudio audio = readTestAudio(path("demo/") + name + ".wav");
    EXPECT_EQ(audio.sampleRate, 48000) << name;
    EXPECT_EQ(audio.channels.size(), 2u) << name;
    EXPECT_GT(audio.frameCount(), 0u) << name;
  }
}

}  // namespace
