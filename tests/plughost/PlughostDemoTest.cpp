// plughost demo through the switch plug-in, whose gains show which
// parameters each setting turned on.
#include <sndfile.h>

#include <algorithm>
#include <cmath>

#include "PlughostFixture.h"
#include "TestAudio.h"

namespace {

// Largest absolute sample over all channels; empty audio gives 0, whose log is minus infinity.
double peakOf(const TestAudio& audio) {
  double peak = 0.0;
  for (const auto& channel : audio.channels) {
    for (double sample : channel) {
      peak = std::max(peak, std::fabs(sample));
    }
  }
  return peak;
}

std::vector<double> scaled(std::vector<double> samples, double factor) {
  for (double& sample : samples) {
    // Rounding through float matches the fake's single-precision multiply, so exact equality can
    // hold; a factor of 3 can round in float where the double product would not.
    sample = static_cast<double>(static_cast<float>(sample * factor));
  }
  return samples;
}

class PlughostDemo : public PlughostFixture {};

TEST_F(PlughostDemo, WritesInputAndFourSettingsWithTheirParameters) {
  const ProcessResult result = plughost({"demo", kFakeSwitches, path("demo")});
  ASSERT_EQ(result.exitCode, 0) << result.err;

  const TestAudio input = readTestAudio(path("demo/input.wav"));
  EXPECT_EQ(input.sampleRate, 48000);
  EXPECT_EQ(input.channels.size(), 2u);
  EXPECT_GE(input.frameCount(), 2u * 48000u);
  // ±0.1 dB around −6 dBFS allows a linear peak from about 0.496 to 0.507.
  EXPECT_NEAR(20.0 * std::log10(peakOf(input)), -6.0, 0.1);
  EXPECT_NE(input.channels[0], input.channels[1]) << "the signal should be panned";

  struct Expected {
    const char* name;
    double leftFactor;
    double rightFactor;
  };
  // The factors follow the fake's gains with each named parameter at 1: drive-overdrive is 1 + 1 +
  // 1 = 3 on the left, and low-high-boost the same on the right.
  for (const Expected& setting :
       {Expected{"clean", 1, 1}, Expected{"drive", 2, 1}, Expected{"drive-overdrive", 3, 1},
        Expected{"low-high-boost", 1, 3}}) {
    SCOPED_TRACE(setting.name);
    const std::string file = path("demo/" + std::string(setting.name) + ".wav");
    const TestAudio output = readTestAudio(file);
    EXPECT_EQ(output.format, input.format);
    ASSERT_EQ(output.channels.size(), 2u);
    EXPECT_EQ(output.channels[0], scaled(input.channels[0], setting.leftFactor));
    EXPECT_EQ(output.channels[1], scaled(input.channels[1], setting.rightFactor));
    // The path of each written file must appear in stdout.
    EXPECT_NE(result.out.find(file), std::string::npos) << result.out;
  }
  EXPECT_NE(result.out.find("peak -6.0 dBFS"), std::string::npos) << result.out;
}

}  // namespace
