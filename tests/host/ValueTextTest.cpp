// Value-to-text: the texts, the limit and the bytes around them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "TestEffects.h"

namespace {

// Chooses which of the effect's five formatting methods format calls for a case.
enum class Formatter { dB, Hz, ms, Float, Int };

// One parameterised case: the whole text expected in the buffer after formatting, and the limit
// handed to the formatter.
struct TextCase {
  Formatter formatter;
  double value;
  int32_t maxLen;
  std::string expected;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print a failing case. The
// formatter shows as its underlying number, so dB prints as 0 and Int as 4.
void PrintTo(const TextCase& c, std::ostream* os) {
  *os << static_cast<int>(c.formatter) << " " << c.value << " maxLen " << c.maxLen << " -> \""
      << c.expected << '"';
}

// Every value but Int's is narrowed to float before the call. So 0.7 arrives as the float nearest
// 0.7, which lies just below it, and the case expects "0.699999".
void format(AudioEffect& effect, const TextCase& c, char* text) {
  const float value = static_cast<float>(c.value);
  switch (c.formatter) {
    case Formatter::dB:
      effect.dB2string(value, text, c.maxLen);
      break;
    case Formatter::Hz:
      effect.Hz2string(value, text, c.maxLen);
      break;
    case Formatter::ms:
      effect.ms2string(value, text, c.maxLen);
      break;
    case Formatter::Float:
      effect.float2string(value, text, c.maxLen);
      break;
    case Formatter::Int:
      // Int cases are written as doubles and truncated back to int32_t. Each Int value, int32_t's
      // minimum included, is a whole number in range, so it comes back exactly.
      effect.int2string(static_cast<int32_t>(c.value), text, c.maxLen);
      break;
  }
}

// Holds no state. Each INSTANTIATE_TEST_SUITE_P below adds its list of cases to this one test.
class ValueText : public ::testing::TestWithParam<TextCase> {};

// The text, zero bytes up to and including position maxLen, and the guard
// byte after it untouched.
TEST_P(ValueText, WritesTheTextWithinItsLimit) {
  const TextCase& c = GetParam();
  MinimalEffect effect(nullptr);
  // Large enough for the biggest limit used, 12, plus its terminating zero and the guard byte.
  char buffer[40];
  // Filling with 'X' makes any byte the formatter writes, or fails to clear, show up in the
  // checks.
  std::memset(buffer, 'X', sizeof buffer);
  format(effect, c, buffer);
  // std::strlen needs a zero inside the buffer, so a formatter that writes no terminator shows up
  // here.
  EXPECT_EQ(std::string(buffer, std::strlen(buffer)), c.expected);
  // Runs from the end of the text through position maxLen. For "-42" with limit 8, bytes 3 to 8
  // must be zero and byte 9 must still be 'X'. Every case's text is no longer than its limit.
  for (int32_t i = static_cast<int32_t>(c.expected.size()); i <= c.maxLen; ++i) {
    EXPECT_EQ(buffer[i], '\0') << "byte " << i;
  }
  // Only limits of zero or more reach this index. Negative limits are tested separately below.
  EXPECT_EQ(buffer[c.maxLen + 1], 'X') << "guard byte";
}

// Narrowing to float in format keeps NaN a NaN and the infinity infinite.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// With limit 8, the text is cut to eight characters, so 1234567.5 keeps its point but no fraction
// digit. A negative zero shows no sign. Magnitudes that need more than eight characters show
// "Huge!": -12345678 needs nine with its sign, and 100000000 needs nine digits.
INSTANTIATE_TEST_SUITE_P(FloatTexts, ValueText,
                         ::testing::Values(TextCase{Formatter::Float, 0.5, 8, "0.500000"},
                                           TextCase{Formatter::Float, 0.0, 8, "0.000000"},
                                           TextCase{Formatter::Float, -0.0, 8, "0.000000"},
                                           TextCase{Formatter::Float, 1.0, 8, "1.000000"},
                                           TextCase{Formatter::Float, 0.7, 8, "0.699999"},
                                           TextCase{Formatter::Float, 12.5, 8, "12.50000"},
                                           TextCase{Formatter::Float, 100.0, 8, "100.0000"},
                                           TextCase{Formatter::Float, -0.25, 8, "-0.25000"},
                                           TextCase{Formatter::Float, 1234567.5, 8, "1234567."},
                                           TextCase{Formatter::Float, -123456.5, 8, "-123456."},
                                           TextCase{Formatter::Float, 10000000.0, 8, "10000000"},
                                           TextCase{Formatter::Float, 12345678.0, 8, "12345678"},
                                           TextCase{Formatter::Float, 99999992.0, 8, "99999992"},
                                           TextCase{Formatter::Float, -1000000.0, 8, "-1000000"},
                                           TextCase{Formatter::Float, -1234567.0, 8, "-1234567"},
                                           TextCase{Formatter::Float, -9999999.0, 8, "-9999999"},
                                           TextCase{Formatter::Float, -12345678.0, 8, "Huge!"},
                                           TextCase{Formatter::Float, 100000000.0, 8, "Huge!"},
                                           TextCase{Formatter::Float, 3.4e38, 8, "Huge!"},
                                           TextCase{Formatter::Float, -3.4e38, 8, "Huge!"}));

// NaN has no digits and gets a text of its own, never digit arithmetic; the
// infinities lie beyond both limits and show "Huge!". The units pass through
// float2string, so they show the same texts.
INSTANTIATE_TEST_SUITE_P(NonFiniteTexts, ValueText,
                         ::testing::Values(TextCase{Formatter::Float, kNaN, 8, "NaN"},
                                           TextCase{Formatter::Float, -kNaN, 8, "NaN"},
                                           TextCase{Formatter::Float, kInfinity, 8, "Huge!"},
                                           TextCase{Formatter::Float, -kInfinity, 8, "Huge!"},
                                           TextCase{Formatter::Float, kInfinity, 2, "Hu"},
                                           TextCase{Formatter::Float, kNaN, 0, ""},
                                           TextCase{Formatter::dB, kNaN, 8, "NaN"},
                                           TextCase{Formatter::dB, kInfinity, 8, "Huge!"},
                                           TextCase{Formatter::dB, -kInfinity, 8, "-oo"},
                                           TextCase{Formatter::Hz, kNaN, 8, "NaN"},
                                           TextCase{Formatter::Hz, kInfinity, 8, "0.000000"},
                                           TextCase{Formatter::ms, kNaN, 8, "NaN"},
                                           TextCase{Formatter::ms, -kInfinity, 8, "Huge!"}));

// Whole numbers are tested against the limit. 99999999 fits in 8, and -99999999 needs 9 because of
// its sign. -100000000 would take ten characters, so it shows "Huge!" even with a limit of 9.
INSTANTIATE_TEST_SUITE_P(
    IntTexts, ValueText,
    ::testing::Values(TextCase{Formatter::Int, -42, 8, "-42"}, TextCase{Formatter::Int, 0, 8, "0"},
                      TextCase{Formatter::Int, 7, 8, "7"},
                      TextCase{Formatter::Int, 1000, 8, "1000"},
                      TextCase{Formatter::Int, 99999999, 8, "99999999"},
                      TextCase{Formatter::Int, -99999999, 9, "-99999999"},
                      TextCase{Formatter::Int, 100000000, 8, "Huge!"},
                      TextCase{Formatter::Int, -100000000, 9, "Huge!"},
                      TextCase{Formatter::Int, std::numeric_limits<int32_t>::min(), 9, "Huge!"}));

// dB, Hz and ms at the default rate of 44100 Hz.
INSTANTIATE_TEST_SUITE_P(UnitTexts, ValueText,
                         ::testing::Values(TextCase{Formatter::dB, 0.0, 8, "-oo"},
                                           TextCase{Formatter::dB, -1.0, 8, "-oo"},
                                           TextCase{Formatter::dB, 1.0, 8, "0.000000"},
                                           TextCase{Formatter::dB, 10.0, 8, "20.00000"},
                                           TextCase{Formatter::dB, 0.01, 8, "-40.0000"},
                                           TextCase{Formatter::Hz, 0.0, 8, "0.000000"},
                                           TextCase{Formatter::Hz, 100.0, 8, "441.0000"},
                                           TextCase{Formatter::Hz, 44100.0, 8, "1.000000"},
                                           TextCase{Formatter::ms, 441.0, 8, "10.00000"},
                                           TextCase{Formatter::ms, 44100.0, 8, "1000.000"}));

// Limits smaller than the text, zero and negative.
INSTANTIATE_TEST_SUITE_P(SmallLimits, ValueText,
                         ::testing::Values(TextCase{Formatter::Float, 0.5, 4, "0.50"},
                                           TextCase{Formatter::Float, 12345678.0, 3, "123"},
                                           TextCase{Formatter::Float, -0.25, 1, "-"},
                                           TextCase{Formatter::Float, 0.5, 0, ""},
                                           TextCase{Formatter::Float, 1e9, 3, "Hug"},
                                           TextCase{Formatter::Float, 0.5, 12, "0.500000"},
                                           TextCase{Formatter::Int, -42, 2, "-4"},
                                           TextCase{Formatter::Int, 7, 0, ""},
                                           TextCase{Formatter::Int, 123456, 3, "123"},
                                           TextCase{Formatter::dB, 0.0, 2, "-o"},
                                           TextCase{Formatter::Hz, 100.0, 5, "441.0"},
                                           TextCase{Formatter::ms, 441.0, 1, "1"}));

// A negative limit must leave every byte alone on each path tried: the digits of a float, an
// integer, dB's "-oo" and the "Huge!" of 1e9.
TEST(ValueText, NegativeLimitWritesNothing) {
  MinimalEffect effect(nullptr);
  char buffer[8];
  std::memset(buffer, 'X', sizeof buffer);
  effect.float2string(0.5f, buffer, -1);
  effect.int2string(42, buffer, -3);
  effect.dB2string(0.0f, buffer, -1);
  effect.float2string(1e9f, buffer, -1);
  // Compared by size rather than up to a zero, since no call here writes a terminator.
  EXPECT_EQ(std::string(buffer, sizeof buffer), "XXXXXXXX");
}

// dB, Hz and ms hand their number to float2string through the effect, and
// Hz and ms read the rate through getSampleRate.
TEST(ValueText, UnitTextsGoThroughFloat2string) {
  // Overriding float2string and getSampleRate is enough to observe the unit methods. That shows
  // they reach both through the effect's virtual calls rather than by computing text themselves.
  class CapturingEffect : public MinimalEffect {
   public:
    using MinimalEffect::MinimalEffect;
    // 48000 rather than the default 44100, so the rate in the Hz and ms results can only have come
    // from this override.
    float getSampleRate() override { return 48000.0f; }
    void float2string(float value, char* text, int32_t) override {
      received.push_back(value);
      // Leaves a valid empty string in place of real formatting.
      text[0] = '\0';
    }
    // Collects every number float2string receives, in call order.
    std::vector<float> received;
  };
  CapturingEffect effect(nullptr);
  char text[16];
  // 100 as a gain is 20 x log10(100) = 40 dB.
  effect.dB2string(100.0f, text, 8);
  // 100 is converted with the rate as 48000 / 100 = 480, the number passed on.
  effect.Hz2string(100.0f, text, 8);
  // 480 is converted as 480 x 1000 / 48000 = 10, the number passed on.
  effect.ms2string(480.0f, text, 8);
  // The expected order is the order of the three calls above.
  EXPECT_EQ(effect.received, (std::vector<float>{40.0f, 480.0f, 10.0f}));
}

}  // namespace
