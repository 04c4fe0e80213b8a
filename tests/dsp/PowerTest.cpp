// The engine's power functions on every build: special values, powers that
// one correctly rounded operation gives too, the MPFR results made on Linux
// (PowerReferenceValues.h), and the kernels and the accurate path against
// each other. tests/dsp/PowerMpfrTest.cpp checks far more against MPFR on
// Linux.
#include "dsp/Power.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "PowerReferenceValues.h"

namespace {

using power::Base;
using power::Kernel;

const double kInfinity = std::numeric_limits<double>::infinity();

uint64_t bitsOf(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

double fromBits(uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

std::vector<Kernel> kernels() {
  std::vector<Kernel> available = {Kernel::kSse2};
  if (power::hasKernel(Kernel::kFma)) {
    available.push_back(Kernel::kFma);
  }
  return available;
}

// b^y by every kernel (in both lanes, beside another exponent) and by the
// accurate path alone; all must agree, bit for bit, and the bits are returned.
double powerOf(Base base, double exponent) {
  const double accurate = power::accuratePower(base, exponent, nullptr);
  for (Kernel kernel : kernels()) {
    for (int lane = 0; lane < 2; ++lane) {
      StereoPair pair = lane == 0 ? makePair(exponent, 0.75) : makePair(-3.5, exponent);
      StereoPair result;
      power::powers(base, kernel, &pair, &result, 1, nullptr);
      const double value = result[lane];
      EXPECT_TRUE(bitsOf(value) == bitsOf(accurate) || (std::isnan(value) && std::isnan(accurate)))
          << "y = " << exponent << ": kernel " << static_cast<int>(kernel) << " gives " << value
          << ", the accurate path " << accurate;
    }
  }
  return accurate;
}

TEST(Power, SpecialValuesAsIeeePowGivesThem) {
  for (Base base : {Base::kTanhBase, Base::kTen}) {
    EXPECT_EQ(bitsOf(powerOf(base, 0.0)), bitsOf(1.0));
    EXPECT_EQ(bitsOf(powerOf(base, -0.0)), bitsOf(1.0));
    EXPECT_TRUE(std::isnan(powerOf(base, std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(bitsOf(powerOf(base, -kInfinity)), bitsOf(0.0));
    EXPECT_EQ(powerOf(base, kInfinity), kInfinity);
    EXPECT_EQ(powerOf(base, 1e6), kInfinity);
    EXPECT_EQ(powerOf(base, std::numeric_limits<double>::max()), kInfinity);
    EXPECT_EQ(bitsOf(powerOf(base, -1e6)), bitsOf(0.0));
    EXPECT_EQ(bitsOf(powerOf(base, std::numeric_limits<double>::denorm_min())), bitsOf(1.0));
    EXPECT_EQ(bitsOf(powerOf(base, 1e-300)), bitsOf(1.0));
  }
  // The drive curve's overflow begins near 709.78 / ln(2.71828); subnormal
  // results below -708.4 / ln b.
  EXPECT_EQ(powerOf(Base::kTanhBase, 710.0), kInfinity);
  EXPECT_LT(powerOf(Base::kTanhBase, 709.0), kInfinity);
  const double subnormal = powerOf(Base::kTanhBase, -740.0);
  EXPECT_GT(subnormal, 0.0);
  EXPECT_LT(subnormal, std::numeric_limits<double>::min());
  EXPECT_EQ(powerOf(Base::kTen, -323.5), std::numeric_limits<double>::denorm_min());
  EXPECT_EQ(bitsOf(powerOf(Base::kTen, -324.0)), bitsOf(0.0));
}

// Where one IEEE operation is correctly rounded too, the powers equal it.
TEST(Power, EqualsSingleCorrectlyRoundedOperations) {
  const double b = power::kTanhBase;
  EXPECT_EQ(bitsOf(powerOf(Base::kTanhBase, 1.0)), bitsOf(b));
  EXPECT_EQ(bitsOf(powerOf(Base::kTanhBase, 2.0)), bitsOf(b * b));
  EXPECT_EQ(bitsOf(powerOf(Base::kTanhBase, -1.0)), bitsOf(1.0 / b));
  EXPECT_EQ(bitsOf(powerOf(Base::kTanhBase, 0.5)), bitsOf(std::sqrt(b)));
  EXPECT_EQ(bitsOf(powerOf(Base::kTen, 0.5)), bitsOf(std::sqrt(10.0)));
  double exact = 1.0;
  for (int k = 0; k <= 22; ++k) {
    EXPECT_EQ(bitsOf(powerOf(Base::kTen, k)), bitsOf(exact)) << k;
    EXPECT_EQ(bitsOf(powerOf(Base::kTen, -k)), bitsOf(1.0 / exact)) << k;
    exact *= 10.0;
  }
  // 10^23 lies halfway between two doubles; the tie goes to the even one.
  EXPECT_EQ(bitsOf(powerOf(Base::kTen, 23.0)), bitsOf(1e23));
  EXPECT_EQ(bitsOf(power::tenToThe(23.0)), bitsOf(1e23));
}

void expectReferenceValues(Base base, const powerreference::Value* values, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const double exponent = fromBits(values[i].exponent);
    const double expected = fromBits(values[i].power);
    const double actual = powerOf(base, exponent);
    EXPECT_TRUE(bitsOf(actual) == bitsOf(expected) || (std::isnan(actual) && std::isnan(expected)))
        << "y = " << exponent << " (0x" << std::hex << values[i].exponent << "): " << actual
        << ", MPFR " << expected;
  }
}

TEST(Power, MatchesTheMpfrReferenceValues) {
  expectReferenceValues(Base::kTanhBase, powerreference::kTanhBase,
                        sizeof powerreference::kTanhBase / sizeof powerreference::kTanhBase[0]);
  expectReferenceValues(Base::kTen, powerreference::kTen,
                        sizeof powerreference::kTen / sizeof powerreference::kTen[0]);
}

// Every kernel and the accurate path give the same bits on a million
// random exponents of each base; the slower paths' counts stay rare.
TEST(Power, KernelsAndTheAccuratePathAgree) {
  std::mt19937_64 random(5);
  for (Base base : {Base::kTanhBase, Base::kTen}) {
    const double limit = power::fastRangeLimit(base);
    std::uniform_real_distribution<double> wide(-1.1 * limit, 1.1 * limit);
    std::uniform_real_distribution<double> audio(-16.0, 16.0);
    const int32_t pairs = 250000;
    std::vector<StereoPair> exponents(static_cast<std::size_t>(pairs));
    for (StereoPair& pair : exponents) {
      pair = makePair(wide(random), audio(random));
    }
    std::vector<std::vector<StereoPair>> results;
    for (Kernel kernel : kernels()) {
      power::Stats stats;
      results.emplace_back(exponents.size());
      power::powers(base, kernel, exponents.data(), results.back().data(), pairs, &stats);
      EXPECT_LT(stats.undecided, 20u);
      EXPECT_EQ(stats.unresolved, 0u);
    }
    for (std::size_t i = 0; i < exponents.size(); ++i) {
      for (int lane = 0; lane < 2; ++lane) {
        const double accurate = power::accuratePower(base, exponents[i][lane], nullptr);
        for (const std::vector<StereoPair>& result : results) {
          ASSERT_EQ(bitsOf(result[i][lane]), bitsOf(accurate)) << exponents[i][lane];
        }
      }
    }
  }
}

// The drive's entry: every count of pairs, in place, as pair by pair.
TEST(Power, TanhBasePowersInPlaceForEveryCount) {
  std::mt19937_64 random(9);
  std::uniform_real_distribution<double> audio(-16.0, 16.0);
  for (int32_t count = 0; count <= 33; ++count) {
    std::vector<StereoPair> values(static_cast<std::size_t>(count) + 1);
    for (StereoPair& pair : values) {
      pair = makePair(audio(random), audio(random));
    }
    const std::vector<StereoPair> exponents = values;
    power::tanhBasePowers(values.data(), count);
    for (int32_t i = 0; i <= count; ++i) {
      for (int lane = 0; lane < 2; ++lane) {
        const double exponent = exponents[static_cast<std::size_t>(i)][lane];
        const double expected =
            i < count ? power::accuratePower(Base::kTanhBase, exponent, nullptr) : exponent;
        EXPECT_EQ(bitsOf(values[static_cast<std::size_t>(i)][lane]), bitsOf(expected))
            << count << " " << i;
      }
    }
  }
}

}  // namespace
