#include "dsp/DriveStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "TestSignals.h"

namespace {

StereoPair settle(DriveStage& stage, StereoPair input) {
  StereoPair out{};
  for (int i = 0; i < 20000; ++i) {
    out = stage.process(input);
  }
  return out;
}

class DriveOff : public testing::TestWithParam<bool> {};

TEST_P(DriveOff, PassesTheInputBitForBit) {
  DriveStage stage(48000.0);
  stage.overdriveOn = GetParam();
  const double inputs[] = {0.0,
                           -0.0,
                           0.3,
                           -1.7,
                           1e-310,
                           250.0,
                           -1e9,
                           std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()};
  for (double x : inputs) {
    const StereoPair out = stage.process(makePair(x, -x));
    EXPECT_EQ(testsignals::bitsOf(out[0]), testsignals::bitsOf(x)) << x;
    EXPECT_EQ(testsignals::bitsOf(out[1]), testsignals::bitsOf(-x)) << x;
  }
}

INSTANTIATE_TEST_SUITE_P(DriveStage, DriveOff, testing::Bool());

struct Point {
  double input;
  double output;
};

// The drive curve's power is correctly rounded on every build, so every
// build gives these values to the bit.
void expectSameAsPowGives(double actual, double expected) {
  EXPECT_EQ(actual, expected);
}

class DriveOnly : public testing::TestWithParam<Point> {};

// Half dry, half 1.75 * tanh(1.76 x) built from the base 2.71828.
TEST_P(DriveOnly, ShapesEachSampleExactly) {
  DriveStage stage(48000.0);
  stage.driveOn = true;
  const StereoPair out = stage.process(splatPair(GetParam().input));
  expectSameAsPowGives(out[0], GetParam().output);
  expectSameAsPowGives(out[1], GetParam().output);
}

INSTANTIATE_TEST_SUITE_P(DriveStage, DriveOnly,
                         testing::Values(Point{0.0, 0.0}, Point{0.5, 0.8681166573690636},
                                         Point{-0.5, -0.8681166573690636},
                                         Point{1.0, 1.3246900215583954}));

class Overdriven : public testing::TestWithParam<Point> {};

TEST_P(Overdriven, SettlesForAConstantInput) {
  DriveStage stage(48000.0);
  stage.driveOn = true;
  stage.overdriveOn = true;
  const StereoPair out = settle(stage, splatPair(GetParam().input));
  EXPECT_NEAR(out[0], GetParam().output, 5e-6);
  EXPECT_NEAR(out[1], GetParam().output, 5e-6);
}

INSTANTIATE_TEST_SUITE_P(DriveStage, Overdriven,
                         testing::Values(Point{0.5, 0.62457}, Point{-0.5, -0.56451},
                                         Point{0.01, 0.08583}, Point{0.1, 0.40546}));

// The left lane's cubic clipper at a clamp bound, from its polynomial with the
// constants rounded to single precision. The right lane, with the constants in
// double precision, reaches 1.0010472383517506 and -0.5205146747733812.
double leftCubicAt(double z) {
  const double squareTerm = static_cast<double>(-0.21108556f);
  const double linearTerm = static_cast<double>(-0.79618573f);
  return -(((z * 0.3894403278827667 + squareTerm) * z + linearTerm) * z) * 1.618565559387207;
}

// Settled output for a constant x whose cubic clip sits at an extreme r:
// half dry plus half of (soft clip / 2 + r / 4), both filters passing constants.
double clampedOutput(double x, double r) {
  const double u = 1.7600000524520878 * x;
  const double p = 13.310000396668913 * 1.75 * std::tanh(u * std::log(2.71828));
  const double a = std::fabs(p);
  const double t = (a + 3.0) * a + 6.0;
  const double softClip = p * t / (a * t + 12.0);
  return 0.5 * x + 0.5 * (0.5 * softClip + 0.25 * r);
}

struct ClampCase {
  double input;
  double cubicLeft;
  double cubicRight;
};

class OverdriveAtClamp : public testing::TestWithParam<ClampCase> {};

// Beyond about +0.0733 and -0.0409 the cubic runs at its extremes; the left
// lane's single-precision constants move its extremes by a few 1e-10, which
// leaves the channels about 5e-11 apart.
TEST_P(OverdriveAtClamp, ReachesTheCubicExtremeInEachLane) {
  const ClampCase& c = GetParam();
  DriveStage stage(48000.0);
  stage.driveOn = true;
  stage.overdriveOn = true;
  const StereoPair out = settle(stage, splatPair(c.input));
  EXPECT_NEAR(out[0], clampedOutput(c.input, c.cubicLeft), 1e-9);
  EXPECT_NEAR(out[1], clampedOutput(c.input, c.cubicRight), 1e-9);
  const double expectedDifference = 0.125 * (c.cubicRight - c.cubicLeft);
  EXPECT_NE(out[1] - out[0], 0.0);
  EXPECT_NEAR(out[1] - out[0], expectedDifference, 1e-13);
}

const ClampCase kUpperClamp{0.0, leftCubicAt(1.0257315635681152), 1.0010472383517506};
const ClampCase kLowerClamp{0.0, leftCubicAt(-0.6643829941749573), -0.5205146747733812};

ClampCase at(double input, ClampCase bound) {
  bound.input = input;
  return bound;
}

INSTANTIATE_TEST_SUITE_P(DriveStage, OverdriveAtClamp,
                         testing::Values(at(0.08, kUpperClamp), at(0.5, kUpperClamp),
                                         at(3.0, kUpperClamp), at(-0.05, kLowerClamp),
                                         at(-0.5, kLowerClamp), at(-3.0, kLowerClamp)));

// The smoothing filters advance only on samples where both switches are on;
// otherwise they keep their memory and resume from it.
TEST(DriveStage, SmoothingMemoryFreezesWhileEitherSwitchIsOff) {
  const std::vector<double> signal = testsignals::noisePlusSines(3000, 3, 48000.0);
  DriveStage toggled(48000.0);
  DriveStage alwaysOn(48000.0);
  alwaysOn.driveOn = true;
  alwaysOn.overdriveOn = true;
  for (std::size_t i = 0; i < signal.size(); ++i) {
    const int phase = static_cast<int>(i / 250 % 3);
    toggled.driveOn = phase != 1;
    toggled.overdriveOn = phase != 2;
    const StereoPair input = makePair(signal[i], signal[i] * 0.5);
    const StereoPair out = toggled.process(input);
    if (phase == 0) {
      const StereoPair expected = alwaysOn.process(input);
      ASSERT_EQ(out[0], expected[0]) << i;
      ASSERT_EQ(out[1], expected[1]) << i;
    }
  }
}

// Above an input of about 201 the power 2.71828^(2u) overflows and the
// literal quotient is infinity over infinity; the curve gives its limit 1.75
// there, so the output is half the input plus 0.875. Below the overflow the
// quotient itself rounds to 1 and gives the same; at the negative end the
// power underflows to 0 and the literal formula gives -1.75.
class DriveLimit : public testing::TestWithParam<Point> {};

TEST_P(DriveLimit, GivesTheCurvesLimitForAnySize) {
  DriveStage stage(48000.0);
  stage.driveOn = true;
  const StereoPair out = stage.process(makePair(GetParam().input, GetParam().input));
  EXPECT_EQ(out[0], GetParam().output);
  EXPECT_EQ(out[1], GetParam().output);
}

const double kInfinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(DriveStage, DriveLimit,
                         testing::Values(Point{200.0, 100.875}, Point{250.0, 125.875},
                                         Point{1e6, 500000.875}, Point{-1e6, -500000.875},
                                         Point{1e300, 5e299}, Point{kInfinity, kInfinity},
                                         Point{-kInfinity, -kInfinity}));

// With the overdrive on, a huge input used to leave NaN in the first
// smoothing filter for good; now the stage settles as if it had never seen it.
TEST(DriveStage, HugeInputLeavesTheSmoothingFiltersFinite) {
  DriveStage stage(48000.0);
  stage.driveOn = true;
  stage.overdriveOn = true;
  for (int i = 0; i < 50; ++i) {
    stage.process(makePair(1e6, -kInfinity));
  }
  const StereoPair out = settle(stage, splatPair(0.5));
  EXPECT_NEAR(out[0], 0.62457, 5e-6);
  EXPECT_NEAR(out[1], 0.62457, 5e-6);
}

}  // namespace
