#include "dsp/CascadeFilter.h"

#include <gtest/gtest.h>

#include <cmath>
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

}  // namespace
