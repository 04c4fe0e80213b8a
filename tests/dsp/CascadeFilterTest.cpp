#include "dsp/CascadeFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "TestSignals.h"

namespace {

// 1e-7 in single precision: what each chain adds at its input and removes at its output.
const double kOffset = 1.0000000116860974e-07;

struct ConstantCase {
  int32_t type;
  double passedShare;
};

class ConstantInput : public testing::TestWithParam<ConstantCase> {};

TEST_P(ConstantInput, SettlesAtTheShareThatTheTypePasses) {
  const ConstantCase& c = GetParam();
  CascadeFilter filter(c.type, 4, 0.3, 0.5, 0.1);
  const StereoPair input = makePair(0.3, -0.7);
  StereoPair out{};
  for (int i = 0; i < 5000; ++i) {
    out = filter.process(input);
  }
  EXPECT_NEAR(out[0], 0.3 * c.passedShare, 1e-12);
  EXPECT_NEAR(out[1], -0.7 * c.passedShare, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(CascadeFilter, ConstantInput,
                         testing::Values(ConstantCase{CascadeFilter::kLowpass, 1.0},
                                         ConstantCase{CascadeFilter::kHighpass, 0.0},
                                         ConstantCase{CascadeFilter::kBandPass, 0.0},
                                         ConstantCase{CascadeFilter::kBandStop, 1.0},
                                         ConstantCase{-4, 1.0}, ConstantCase{9, 1.0}));

struct OrderCase {
  int32_t order;
  int usedStages;
};

class SilentInput : public testing::TestWithParam<OrderCase> {};

// After silence each used stage rests on the offset instead of decaying into
// denormals, the output is zero up to rounding, and no stage beyond the
// eighth (or beyond the order) is touched.
TEST_P(SilentInput, LeavesEveryUsedStageAtTheOffset) {
  const OrderCase& c = GetParam();
  CascadeFilter filter(CascadeFilter::kLowpass, c.order, 0.3, 0.5, 0.0);
  for (int i = 0; i < 100; ++i) {
    filter.process(makePair(0.8, -0.4));
  }
  StereoPair out{};
  for (int i = 0; i < 20000; ++i) {
    out = filter.process(makePair(0.0, 0.0));
    for (int lane = 0; lane < 2; ++lane) {
      ASSERT_NE(std::fpclassify(out[lane]), FP_SUBNORMAL) << "sample " << i;
    }
  }
  EXPECT_LE(std::fabs(out[0]), 1e-20);
  EXPECT_LE(std::fabs(out[1]), 1e-20);
  const CascadeFilter::Chain& lower = filter.lowerChain();
  for (int stage = 0; stage < CascadeFilter::kMaxStages; ++stage) {
    const double expected = stage < c.usedStages ? kOffset : 0.0;
    for (int lane = 0; lane < 2; ++lane) {
      EXPECT_NEAR(lower.state[stage][0][lane], expected, 1e-20) << "stage " << stage;
      EXPECT_EQ(filter.upperChain().state[stage][0][lane], 0.0)
          << "lowpass touched the upper chain";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(CascadeFilter, SilentInput,
                         testing::Values(OrderCase{0, 1}, OrderCase{4, 5}, OrderCase{7, 8},
                                         OrderCase{12, 8}, OrderCase{-2, 0}));

TEST(CascadeFilter, ZeroResonanceMakesEachStageAPlainOnePole) {
  const double e = 0.3;
  CascadeFilter filter(CascadeFilter::kLowpass, 2, e, 0.0, 0.0);
  const std::vector<double> input = testsignals::noisePlusSines(200, 7, 48000.0);
  double stageMemory[3] = {0.0, 0.0, 0.0};
  for (double x : input) {
    double a = x + kOffset;
    for (double& s0 : stageMemory) {
      s0 = e * a + (1.0 - e) * s0;
      a = s0;
    }
    const double expected = a + -kOffset;
    const StereoPair out = filter.process(makePair(x, x));
    ASSERT_EQ(out[0], expected);
    ASSERT_EQ(out[1], expected);
  }
}

// At frequency 0 the resonance has faded out completely: each stage only
// repeats its last output.
TEST(CascadeFilter, FrequencyZeroDesignsAStageThatHoldsItsLastOutput) {
  CascadeFilter filter(CascadeFilter::kLowpass, 4, 0.0, 0.5, 0.5);
  const double expected[CascadeFilter::kCoefficients] = {0.0, 1.0, 0.0, 0.0, 0.0};
  for (int tap = 0; tap < CascadeFilter::kCoefficients; ++tap) {
    EXPECT_EQ(filter.lowerChain().coefficients[tap][0], expected[tap]) << "c" << tap;
    EXPECT_EQ(filter.lowerChain().coefficients[tap][1], expected[tap]) << "c" << tap;
  }
}

struct EdgeCase {
  int32_t type;
  double frequency;
  double width;
  double lowerEdge;
  double upperEdge;
};

class BandEdges : public testing::TestWithParam<EdgeCase> {};

TEST_P(BandEdges, AreClampedEachOnItsOwn) {
  const EdgeCase& c = GetParam();
  const CascadeFilter filter(c.type, 4, c.frequency, 0.5, c.width);
  for (int lane = 0; lane < 2; ++lane) {
    EXPECT_EQ(filter.lowerChain().coefficients[0][lane], c.lowerEdge);
    EXPECT_EQ(filter.upperChain().coefficients[0][lane], c.upperEdge);
  }
}

INSTANTIATE_TEST_SUITE_P(
    CascadeFilter, BandEdges,
    testing::Values(
        EdgeCase{CascadeFilter::kBandPass, 0.5, 0.6, 9.999999974752427e-07, 0.9900000095367432},
        EdgeCase{CascadeFilter::kBandStop, 0.5, 0.6, 9.999999974752427e-07, 0.9900000095367432},
        EdgeCase{CascadeFilter::kBandPass, 0.5, 0.1, 0.5 - 0.1, 0.1 + 0.5},
        // Lowpass and highpass use the frequency for both chains, unclamped.
        EdgeCase{CascadeFilter::kHighpass, 1.1, 0.6, 1.1, 1.1},
        EdgeCase{CascadeFilter::kLowpass, 0.15, 0.5, 0.15, 0.15}));

struct ToneCase {
  const char* name;
  int32_t order;
  double frequency;
  double resonance;
  double toneHz;
  double lowestDb;
  double highestDb;
};

class ResonantLowpass : public testing::TestWithParam<ToneCase> {};

TEST_P(ResonantLowpass, HasItsDesignedGainAtTheTone) {
  const ToneCase& c = GetParam();
  const double rate = 48000.0;
  CascadeFilter filter(CascadeFilter::kLowpass, c.order, c.frequency, c.resonance, 0.0);
  const std::vector<double> input = testsignals::sine(96000, c.toneHz, rate, 0.25);
  std::vector<double> output(input.size());
  for (std::size_t i = 0; i < input.size(); ++i) {
    output[i] = filter.process(makePair(input[i], input[i]))[0];
  }
  const double gain = testsignals::gainDb(input, output, c.toneHz, rate, 48000);
  EXPECT_GE(gain, c.lowestDb);
  EXPECT_LE(gain, c.highestDb);
}

INSTANTIATE_TEST_SUITE_P(
    CascadeFilter, ResonantLowpass,
    testing::Values(ToneCase{"HighBoostLowpassPeak", 4, static_cast<double>(0.7f), 0.5, 3300.0,
                             0.22, 0.32},
                    ToneCase{"SecondSmoothingPeak", 7, static_cast<double>(0.3f),
                             static_cast<double>(0.7f), 2700.0, 6.1, 6.3},
                    ToneCase{"SecondSmoothingStop", 7, static_cast<double>(0.3f),
                             static_cast<double>(0.7f), 8000.0, -200.0, -35.0}),
    [](const testing::TestParamInfo<ToneCase>& testCase) { return testCase.param.name; });

struct BoundCase {
  int32_t type;
  double resonance;
  // Where a root of z^4 - c1 z^3 - c2 z^2 - c3 z - c4 reaches the unit
  // circle, from a bisection on roots found by Durand-Kerner iteration.
  double bound;
};

class StabilityBound : public testing::TestWithParam<BoundCase> {};

// Just below the bound the frequency is designed as given, however peaky;
// just above it the stages run at the edge 1 and follow their input.
TEST_P(StabilityBound, KeepsStableFrequenciesAndReplacesUnstableOnes) {
  const BoundCase& c = GetParam();
  const double below = c.bound - 0.002;
  CascadeFilter stable(c.type, 4, below, c.resonance, 0.5);
  CascadeFilter unstable(c.type, 4, c.bound + 0.002, c.resonance, 0.5);
  EXPECT_EQ(stable.lowerChain().coefficients[0][0], below);
  EXPECT_EQ(stable.upperChain().coefficients[0][1], below);
  EXPECT_EQ(unstable.lowerChain().coefficients[0][0], 1.0);
  EXPECT_EQ(unstable.upperChain().coefficients[0][1], 1.0);
  EXPECT_EQ(unstable.frequency, c.bound + 0.002) << "the setting itself is kept";

  // At the edge 1 each stage passes its input, so the lowpass passes the
  // signal and the highpass removes it, up to the rounding of the offsets.
  const std::vector<double> input = testsignals::noisePlusSines(2000, 9, 48000.0);
  for (double x : input) {
    const StereoPair out = unstable.process(makePair(x, -x));
    const double passed = c.type == CascadeFilter::kLowpass ? x : 0.0;
    ASSERT_NEAR(out[0], passed, 1e-15);
    ASSERT_NEAR(out[1], -passed, 1e-15);
  }
}

INSTANTIATE_TEST_SUITE_P(
    CascadeFilter, StabilityBound,
    testing::Values(BoundCase{CascadeFilter::kHighpass, 0.5, 1.269924036},
                    BoundCase{CascadeFilter::kLowpass, 0.5, 1.269924036},
                    BoundCase{CascadeFilter::kLowpass, static_cast<double>(0.2f), 1.562097373},
                    BoundCase{CascadeFilter::kLowpass, static_cast<double>(0.7f), 1.176293981},
                    BoundCase{CascadeFilter::kLowpass, 0.0, 2.0 - 1e-9}));

// A channel whose state has become NaN is put back to zero; the other channel
// keeps its memory, and the repaired one sounds like a filter that never saw
// the NaN once it has settled.
TEST(CascadeFilter, ResetsOnlyTheChannelWhoseStateIsNotFinite) {
  CascadeFilter poisoned(CascadeFilter::kLowpass, 4, 0.3, 0.5, 0.0);
  CascadeFilter clean(CascadeFilter::kLowpass, 4, 0.3, 0.5, 0.0);
  const std::vector<double> input = testsignals::noisePlusSines(600, 13, 48000.0);
  for (std::size_t i = 0; i < 300; ++i) {
    const double left = i == 100 ? std::numeric_limits<double>::quiet_NaN() : input[i];
    poisoned.process(makePair(left, input[i]));
    clean.process(makePair(input[i], input[i]));
  }
  poisoned.resetNonFiniteState();
  const CascadeFilter::Chain& chain = poisoned.lowerChain();
  for (int stage = 0; stage < CascadeFilter::kMaxStages; ++stage) {
    for (int tap = 0; tap < CascadeFilter::kTaps; ++tap) {
      EXPECT_EQ(chain.state[stage][tap][0], 0.0);
      EXPECT_EQ(chain.state[stage][tap][1], clean.lowerChain().state[stage][tap][1]);
    }
  }
  StereoPair out{};
  StereoPair expected{};
  for (std::size_t i = 300; i < input.size(); ++i) {
    out = poisoned.process(splatPair(input[i]));
    expected = clean.process(splatPair(input[i]));
    ASSERT_TRUE(std::isfinite(out[0])) << i;
    ASSERT_EQ(out[1], expected[1]) << i;
  }
  EXPECT_NEAR(out[0], expected[0], 1e-9);
}

}  // namespace
