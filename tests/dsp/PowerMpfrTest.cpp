// The engine's power functions against MPFR: correct rounding over the audio
// range on a dense grid, random exponents across the whole range of
// doubles, the neighbourhoods of overflow and underflow, subnormal results
// and every filter design value the engine can reach; the fast path's error;
// the tables' constants. Every exponent goes through each kernel this
// processor has and through the accurate path alone. The counts of the
// slower paths are printed.
//
// GRUMBOX_POWER_RANDOM_COUNT sets the number of random exponents for the
// drive's base, and ten gets a tenth of it (default 10^7; a tenth of that
// under the sanitizers).
#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "MpfrPower.h"
#include "dsp/Power.h"
#include "dsp/PowerTables.h"

#ifndef GRUMBOX_POWER_TEST_SHARE
#define GRUMBOX_POWER_TEST_SHARE 1
#endif

namespace {

using power::Base;
using power::Kernel;

constexpr uint64_t kShare = GRUMBOX_POWER_TEST_SHARE;

double valueOf(Base base) {
  return base == Base::kTen ? 10.0 : power::kTanhBase;
}

const char* nameOf(Base base) {
  return base == Base::kTen ? "ten" : "tanh base";
}

uint64_t bitsOf(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

bool sameBits(double a, double b) {
  return bitsOf(a) == bitsOf(b) || (std::isnan(a) && std::isnan(b));
}

std::vector<Kernel> kernels() {
  std::vector<Kernel> available = {Kernel::kSse2};
  if (power::hasKernel(Kernel::kFma)) {
    available.push_back(Kernel::kFma);
  }
  return available;
}

struct Tally {
  uint64_t checked = 0;
  uint64_t mismatches = 0;
  power::Stats stats[2];
  uint64_t accurateUnresolved = 0;
  std::vector<std::string> examples;

  void merge(const Tally& other) {
    checked += other.checked;
    mismatches += other.mismatches;
    for (int k = 0; k < 2; ++k) {
      stats[k].outsideFastRange += other.stats[k].outsideFastRange;
      stats[k].undecided += other.stats[k].undecided;
      stats[k].unresolved += other.stats[k].unresolved;
    }
    accurateUnresolved += other.accurateUnresolved;
    for (const std::string& example : other.examples) {
      if (examples.size() < 10) {
        examples.push_back(example);
      }
    }
  }
};

void checkSlice(Base base, const double* exponents, std::size_t count, Tally& tally) {
  const std::vector<Kernel> available = kernels();
  for (std::size_t i = 0; i + 1 < count + 1; i += 2) {
    const double left = exponents[i];
    const double right = i + 1 < count ? exponents[i + 1] : exponents[i];
    const StereoPair pair = makePair(left, right);
    const double expected[2] = {reference::mpfrPower(valueOf(base), left),
                                i + 1 < count ? reference::mpfrPower(valueOf(base), right)
                                              : reference::mpfrPower(valueOf(base), left)};
    for (std::size_t k = 0; k < available.size(); ++k) {
      StereoPair result;
      power::powers(base, available[k], &pair, &result, 1, &tally.stats[k]);
      for (int lane = 0; lane < 2; ++lane) {
        if (!sameBits(result[lane], expected[lane])) {
          ++tally.mismatches;
          if (tally.examples.size() < 10) {
            char text[200];
            std::snprintf(text, sizeof text, "%s kernel %d: y = %a gives %a, MPFR %a", nameOf(base),
                          static_cast<int>(k), pair[lane], result[lane], expected[lane]);
            tally.examples.push_back(text);
          }
        }
      }
    }
    for (int lane = 0; lane < 2; ++lane) {
      const double accurate = power::accuratePower(base, pair[lane], &tally.accurateUnresolved);
      if (!sameBits(accurate, expected[lane])) {
        ++tally.mismatches;
        if (tally.examples.size() < 10) {
          char text[200];
          std::snprintf(text, sizeof text, "%s accurate path: y = %a gives %a, MPFR %a",
                        nameOf(base), pair[lane], accurate, expected[lane]);
          tally.examples.push_back(text);
        }
      }
    }
    tally.checked += i + 1 < count ? 2 : 1;
  }
}

// Checks every exponent on two threads, prints the counts and expects no
// difference from MPFR.
void expectCorrectlyRounded(Base base, const std::vector<double>& exponents, const char* what) {
  Tally tallies[2];
  const std::size_t half = (exponents.size() / 4) * 2;
  std::thread second(
      [&] { checkSlice(base, exponents.data() + half, exponents.size() - half, tallies[1]); });
  checkSlice(base, exponents.data(), half, tallies[0]);
  second.join();
  Tally tally;
  tally.merge(tallies[0]);
  tally.merge(tallies[1]);
  std::printf("[ counts ] %s, %s: %" PRIu64 " exponents; outside the fast range %" PRIu64
              "; fast path undecided %" PRIu64 " (SSE2) %" PRIu64
              " (FMA); unresolved by the accurate path %" PRIu64 "\n",
              nameOf(base), what, tally.checked, tally.stats[0].outsideFastRange,
              tally.stats[0].undecided, tally.stats[1].undecided,
              tally.accurateUnresolved + tally.stats[0].unresolved + tally.stats[1].unresolved);
  std::fflush(stdout);
  for (const std::string& example : tally.examples) {
    ADD_FAILURE() << example;
  }
  EXPECT_EQ(tally.mismatches, 0u) << what;
  EXPECT_EQ(tally.accurateUnresolved + tally.stats[0].unresolved + tally.stats[1].unresolved, 0u)
      << what;
}

// For the drive's base; ten gets a tenth.
uint64_t randomCount(Base base) {
  uint64_t count = 10000000u / kShare;
  if (const char* text = std::getenv("GRUMBOX_POWER_RANDOM_COUNT")) {
    count = std::strtoull(text, nullptr, 10);
  }
  return base == Base::kTen ? count / 10 : count;
}

// A mixture over the whole range of doubles: random bit patterns, uniform
// over the range where the power is neither 1 nor 0 nor infinite,
// log-uniform magnitudes from 2^-62 to 2^10, and the audio range.
std::vector<double> randomExponents(Base base, uint64_t count, uint64_t seed, uint64_t first) {
  std::mt19937_64 random(seed);
  random.discard(first);
  const double ln = std::log(valueOf(base));
  std::uniform_real_distribution<double> interesting(-750.0 / ln, 712.0 / ln);
  std::uniform_real_distribution<double> magnitude(-62.0, 10.0);
  std::uniform_real_distribution<double> audio(base == Base::kTen ? -25.0 : -16.0,
                                               base == Base::kTen ? 1.0 : 16.0);
  std::vector<double> exponents(count);
  for (uint64_t i = 0; i < count; ++i) {
    double y = 0.0;
    switch (i % 4) {
      case 0: {
        const uint64_t bits = random();
        std::memcpy(&y, &bits, sizeof y);
        break;
      }
      case 1:
        y = interesting(random);
        break;
      case 2:
        y = std::exp2(magnitude(random)) * ((random() & 1u) != 0 ? -1.0 : 1.0);
        break;
      default:
        y = audio(random);
        break;
    }
    exponents[i] = y;
  }
  return exponents;
}

TEST(PowerAgainstMpfr, RandomExponentsAcrossTheWholeRange) {
  for (Base base : {Base::kTanhBase, Base::kTen}) {
    const uint64_t count = randomCount(base);
    // In chunks, so that a long run needs little memory.
    const uint64_t chunk = 4000000;
    for (uint64_t first = 0; first < count; first += chunk) {
      const uint64_t n = std::min(chunk, count - first);
      expectCorrectlyRounded(base, randomExponents(base, n, 20261213 + first, 0),
                             "random exponents");
    }
  }
}

// The drive's exponents 2u = 3.52 x for inputs x of up to +-4.5 (inputs of
// +-2.25 and the input gain 2), every 2^-16.
TEST(PowerAgainstMpfr, DenseGridOfTheAudioRange) {
  const double step = std::ldexp(1.0, -16) * static_cast<double>(kShare);
  std::vector<double> exponents;
  for (double y = -16.0; y <= 16.0; y += step) {
    exponents.push_back(y);
  }
  expectCorrectlyRounded(Base::kTanhBase, exponents, "audio range grid");
}

// log_b(2^e) as a double, by MPFR.
double exponentForPowerOfTwo(Base base, long e) {
  mpfr_t x;
  mpfr_t lnBase;
  mpfr_init2(x, 200);
  mpfr_init2(lnBase, 200);
  mpfr_set_d(lnBase, valueOf(base), MPFR_RNDN);
  mpfr_log(lnBase, lnBase, MPFR_RNDN);
  mpfr_const_log2(x, MPFR_RNDN);
  mpfr_mul_si(x, x, e, MPFR_RNDN);
  mpfr_div(x, x, lnBase, MPFR_RNDN);
  const double y = mpfr_get_d(x, MPFR_RNDN);
  mpfr_clear(x);
  mpfr_clear(lnBase);
  return y;
}

void addNeighbourhood(std::vector<double>& exponents, double centre, int steps) {
  double below = centre;
  double above = centre;
  exponents.push_back(centre);
  for (int i = 0; i < steps; ++i) {
    below = std::nextafter(below, -std::numeric_limits<double>::infinity());
    above = std::nextafter(above, std::numeric_limits<double>::infinity());
    exponents.push_back(below);
    exponents.push_back(above);
  }
}

// Consecutive doubles around the exponents where the power leaves the
// double range (2^1024), turns subnormal (2^-1022), reaches the smallest
// subnormal (2^-1074) and half of it (2^-1075), where the fast path's range
// ends and where the shortcuts for tiny, huge and very negative exponents
// begin; and random exponents whose power is subnormal.
TEST(PowerAgainstMpfr, OverflowUnderflowAndSubnormalResults) {
  const int steps = static_cast<int>(20000 / kShare);
  for (Base base : {Base::kTanhBase, Base::kTen}) {
    std::vector<double> exponents;
    for (long e : {1024L, -1022L, -1074L, -1075L, -1076L}) {
      addNeighbourhood(exponents, exponentForPowerOfTwo(base, e), steps);
    }
    const double ln0 = std::log(valueOf(base));
    for (double edge : {power::fastRangeLimit(base), -power::fastRangeLimit(base), 0x1p-60,
                        -0x1p-60, 710.0 / ln0, -746.0 / ln0}) {
      addNeighbourhood(exponents, edge, steps / 10);
    }
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> subnormal(exponentForPowerOfTwo(base, -1076),
                                                     exponentForPowerOfTwo(base, -1022));
    for (int i = 0; i < 200000 / static_cast<int>(kShare); ++i) {
      exponents.push_back(subnormal(random));
    }
    for (double special :
         {0.0, -0.0, 1.0, -1.0, 0.5, 2.0, 23.0, 22.0, -23.0,
          std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
          std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::denorm_min(),
          -std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max(),
          -std::numeric_limits<double>::max()}) {
      exponents.push_back(special);
    }
    expectCorrectlyRounded(base, exponents, "range edges and subnormal results");
  }
}

// Every exponent that a filter design can meet: for sample rates from 1 Hz
// to 800 kHz (every whole rate to 200 kHz) and random rates from 10^-3 to
// 10^12 Hz, each of the four filters' factors, the frequency (48000 / rate)
// x factor, the clamped band edges, the edge 1 that replaces an unstable
// design; and for each edge e both powers: 10^(d 5 - 5) with d = 1 - e, and
// 10^(p 5 - 5) with p the first power, as the design computes them.
TEST(PowerAgainstMpfr, EveryFilterDesignExponent) {
  const double factors[] = {static_cast<double>(0.15f), static_cast<double>(0.7f),
                            static_cast<double>(0.45f), static_cast<double>(0.3f)};
  std::vector<double> edges = {1.0, static_cast<double>(1e-6f), static_cast<double>(0.99f), 0.0};
  const auto addRate = [&](double rate) {
    for (double factor : factors) {
      edges.push_back((48000.0 / rate) * factor);
    }
  };
  for (int rate = 1; rate <= 200000; rate += static_cast<int>(kShare)) {
    addRate(rate);
  }
  for (int rate = 200000; rate <= 800000; rate += 7 * static_cast<int>(kShare)) {
    addRate(rate);
  }
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> logRate(-3.0, 12.0);
  for (int i = 0; i < 100000 / static_cast<int>(kShare); ++i) {
    addRate(std::pow(10.0, logRate(random)));
  }
  std::vector<double> exponents;
  for (double edge : edges) {
    const double d = 1.0 - edge;
    const double first = d * 5.0 - 5.0;
    const double p = reference::mpfrPower(10.0, first);
    exponents.push_back(first);
    exponents.push_back(p * 5.0 - 5.0);
  }
  expectCorrectlyRounded(Base::kTen, exponents, "filter design exponents");
}

// The fast path's largest relative error, measured against 300-bit MPFR
// powers on random exponents of its range and on exponents where the
// reduced argument is near its largest: below the bound of 2^-72 that its
// rounding test assumes.
TEST(PowerAgainstMpfr, FastPathErrorStaysBelowItsBound) {
  for (Base base : {Base::kTanhBase, Base::kTen}) {
    for (Kernel kernel : kernels()) {
      mpfr_t exact;
      mpfr_t approximation;
      mpfr_t b;
      mpfr_t y;
      mpfr_inits2(300, exact, approximation, b, y, static_cast<mpfr_ptr>(nullptr));
      mpfr_set_d(b, valueOf(base), MPFR_RNDN);
      const double limit = power::fastRangeLimit(base);
      const double ln = std::log(valueOf(base));
      std::mt19937_64 random(3);
      std::uniform_real_distribution<double> uniform(-limit, limit);
      std::uniform_int_distribution<int> step(-176000, 176000);
      double largest = 0.0;
      const int count = 200000 / static_cast<int>(kShare);
      for (int i = 0; i < count; ++i) {
        // Odd i: about half a table step from a multiple of ln2/256.
        const double exponent = i % 2 == 0
                                    ? uniform(random)
                                    : (step(random) + 0.4999) * (0.6931471805599453 / 256.0) / ln;
        double high;
        double low;
        int32_t scale;
        power::fastPowerParts(base, kernel, exponent, high, low, scale);
        mpfr_set_d(y, exponent, MPFR_RNDN);
        mpfr_pow(exact, b, y, MPFR_RNDN);
        mpfr_set_d(approximation, high, MPFR_RNDN);
        mpfr_add_d(approximation, approximation, low, MPFR_RNDN);
        mpfr_mul_2si(approximation, approximation, scale, MPFR_RNDN);
        mpfr_sub(approximation, approximation, exact, MPFR_RNDN);
        mpfr_div(approximation, approximation, exact, MPFR_RNDN);
        largest = std::max(largest, std::fabs(mpfr_get_d(approximation, MPFR_RNDN)));
      }
      mpfr_clears(exact, approximation, b, y, static_cast<mpfr_ptr>(nullptr));
      std::printf("[ error  ] %s, %s kernel: largest relative error of the fast path 2^%.2f\n",
                  nameOf(base), kernel == Kernel::kFma ? "FMA" : "SSE2", std::log2(largest));
      EXPECT_LT(largest, 0x1p-72);
    }
  }
}

// The committed constants of dsp/PowerTables.h, against MPFR once more.
TEST(PowerAgainstMpfr, TableConstantsAreCorrectlyRounded) {
  mpfr_t x;
  mpfr_t rest;
  mpfr_inits2(800, x, rest, static_cast<mpfr_ptr>(nullptr));
  const auto fixedValue = [&](const uint32_t* limbs, int count, int fractionBits) {
    mpfr_set_ui(rest, 0, MPFR_RNDN);
    for (int i = count - 1; i >= 0; --i) {
      mpfr_mul_2si(rest, rest, 32, MPFR_RNDN);
      mpfr_add_ui(rest, rest, limbs[i], MPFR_RNDN);
    }
    mpfr_div_2si(rest, rest, fractionBits, MPFR_RNDN);
  };
  // |fixed - x| <= 2^-(fractionBits + 1).
  const auto expectFixed = [&](const uint32_t* limbs, int count, int fractionBits) {
    fixedValue(limbs, count, fractionBits);
    mpfr_sub(rest, rest, x, MPFR_RNDN);
    mpfr_abs(rest, rest, MPFR_RNDN);
    mpfr_mul_2si(rest, rest, fractionBits + 1, MPFR_RNDN);
    EXPECT_LE(mpfr_cmp_ui(rest, 1), 0);
  };
  // parts[0] + parts[1] + parts[2] is x, each part the nearest double to the rest.
  const auto expectDoubles = [&](const double* parts, int count) {
    mpfr_set(rest, x, MPFR_RNDN);
    for (int i = 0; i < count; ++i) {
      EXPECT_EQ(bitsOf(parts[i]), bitsOf(mpfr_get_d(rest, MPFR_RNDN))) << i;
      mpfr_sub_d(rest, rest, parts[i], MPFR_RNDN);
    }
  };
  for (Base base : {Base::kTanhBase, Base::kTen}) {
    mpfr_set_d(x, valueOf(base), MPFR_RNDN);
    mpfr_log(x, x, MPFR_RNDN);
    expectDoubles(base == Base::kTen ? powertables::kTenLn : powertables::kTanhBaseLn, 3);
    expectFixed(base == Base::kTen ? powertables::kTenLnFixed : powertables::kTanhBaseLnFixed, 10,
                288);
  }
  mpfr_const_log2(x, MPFR_RNDN);
  mpfr_div_ui(x, x, 256, MPFR_RNDN);
  expectFixed(powertables::kLn2ByNFixed, 6, 192);
  mpfr_set_d(rest, powertables::kLn2ByN[0], MPFR_RNDN);
  mpfr_add_d(rest, rest, powertables::kLn2ByN[1], MPFR_RNDN);
  mpfr_add_d(rest, rest, powertables::kLn2ByN[2], MPFR_RNDN);
  mpfr_sub(rest, rest, x, MPFR_RNDN);
  mpfr_div(rest, rest, x, MPFR_RNDN);
  EXPECT_LT(std::fabs(mpfr_get_d(rest, MPFR_RNDN)), 0x1p-120);
  for (int part = 0; part < 2; ++part) {
    // 35 significant bits: k c is exact for |k| < 2^18.
    const double c = powertables::kLn2ByN[part];
    int exponent;
    const double mantissa = std::frexp(c, &exponent);
    EXPECT_EQ(std::ldexp(mantissa, 35), std::trunc(std::ldexp(mantissa, 35))) << part;
  }
  mpfr_ui_div(rest, 1, x, MPFR_RNDN);
  EXPECT_EQ(bitsOf(powertables::kNByLn2), bitsOf(mpfr_get_d(rest, MPFR_RNDN)));
  for (int j = 0; j < powertables::kTableSize; ++j) {
    mpfr_set_si(x, j, MPFR_RNDN);
    mpfr_div_ui(x, x, 256, MPFR_RNDN);
    mpfr_exp2(x, x, MPFR_RNDN);
    const double parts[2] = {powertables::kTwoPowers[j].high, powertables::kTwoPowers[j].low};
    expectDoubles(parts, 2);
    expectFixed(powertables::kTwoPowersFixed[j], 6, 160);
  }
  mpfr_set_ui(x, 1, MPFR_RNDN);
  for (int i = 0; i < 14; ++i) {
    if (i > 0) {
      mpfr_div_ui(x, x, static_cast<unsigned long>(i), MPFR_RNDN);
    }
    expectFixed(powertables::kInverseFactorialFixed[i], 6, 160);
  }
  mpfr_clears(x, rest, static_cast<mpfr_ptr>(nullptr));
}

// Writes PowerReferenceValues.h, the MPFR results that the Windows builds
// (which have no MPFR) check the power functions against: run with
// --gtest_also_run_disabled_tests --gtest_filter=*PrintPowerReferenceValues.
TEST(PowerAgainstMpfr, DISABLED_PrintPowerReferenceValues) {
  std::printf(
      "// Exponents and their powers rounded once by MPFR, as bits, made on Linux by\n"
      "// PowerMpfrTest.cpp's DISABLED_PrintPowerReferenceValues: random exponents\n"
      "// across the range, the audio range or the design exponents, and the edges\n"
      "// of overflow, underflow and the subnormals.\n"
      "#pragma once\n\n#include <cstdint>\n\nnamespace powerreference {\n\n"
      "struct Value {\n  uint64_t exponent;\n  uint64_t power;\n};\n");
  for (Base base : {Base::kTanhBase, Base::kTen}) {
    std::vector<double> exponents = randomExponents(base, 1200, 99, 0);
    for (int i = 0; i <= 300; ++i) {
      exponents.push_back(base == Base::kTen ? -25.0 + i * (26.0 / 300.0)
                                             : -16.0 + i * (32.0 / 300.0));
    }
    for (long e : {1024L, -1022L, -1074L, -1075L}) {
      addNeighbourhood(exponents, exponentForPowerOfTwo(base, e), 12);
    }
    for (double special : {0.0, -0.0, 1.0, -1.0, 0.5, 23.0, -23.0}) {
      exponents.push_back(special);
    }
    std::printf("\nconstexpr Value k%s[] = {\n", base == Base::kTen ? "Ten" : "TanhBase");
    for (std::size_t i = 0; i < exponents.size(); ++i) {
      const double power = reference::mpfrPower(valueOf(base), exponents[i]);
      std::printf("%s{0x%016" PRIx64 "ull, 0x%016" PRIx64 "ull},%s", i % 2 == 0 ? "    " : " ",
                  bitsOf(exponents[i]), bitsOf(power), i % 2 == 1 ? "\n" : "");
    }
    std::printf("%s};\n", exponents.size() % 2 == 1 ? "\n" : "");
  }
  std::printf("\n}  // namespace powerreference\n");
}

}  // namespace
