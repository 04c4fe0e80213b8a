#include "host/ValueText.h"

#include <cmath>

#include "host/TextCopy.h"

namespace {

constexpr int32_t kDigitBudget = 8;
constexpr double kPositiveFloatLimit = 99999999.0;
constexpr double kNegativeFloatLimit = 9999999.0;
constexpr int64_t kIntLimit = 100000000;
constexpr int kScratchSize = 32;
constexpr char kHuge[] = "Huge!";
constexpr char kNotANumber[] = "NaN";

// The character of a digit value in [0, 10), truncated toward zero.
char digitCharacter(double digit) {
  return static_cast<char>('0' + static_cast<int>(digit));
}

// Writes the digits of a non-negative whole number right to left, ending just
// before `end`, and returns the position of the first digit. The number is
// divided by ten without flooring, so the loop ends once it drops below one.
char* writeIntegerDigits(double whole, char* end) {
  double rest = whole;
  char* first = end;
  do {
    *--first = digitCharacter(std::fmod(rest, 10.0));
    rest /= 10.0;
  } while (rest >= 1.0);
  return first;
}

// Writes `count` fraction digits of `fraction` (in [0, 1)), cut rather than rounded.
void writeFractionDigits(double fraction, int32_t count, char* out) {
  double scaled = fraction * std::pow(10.0, count);
  for (int32_t position = count - 1; position >= 0; --position) {
    if (scaled <= 0.0) {
      out[position] = '0';
    } else {
      out[position] = digitCharacter(std::fmod(scaled, 10.0));
      scaled /= 10.0;
    }
  }
}

}  // namespace

void formatFloat(float value, char* text, int32_t maxLen) {
  // NaN fails every comparison with the limits below and would reach the
  // digit arithmetic, so it gets a text of its own. The infinities exceed the
  // limits and show "Huge!".
  if (std::isnan(value)) {
    copyText(text, kNotANumber, maxLen);
    return;
  }
  double magnitude = value;
  const bool negative = magnitude < 0.0;
  if (negative) {
    magnitude = -magnitude;
  }
  const double limit = negative ? kNegativeFloatLimit : kPositiveFloatLimit;
  if (magnitude > limit) {
    copyText(text, kHuge, maxLen);
    return;
  }
  char scratch[kScratchSize];
  char* const pointPosition = scratch + kScratchSize / 2;
  char* first = writeIntegerDigits(std::floor(magnitude), pointPosition);
  if (negative) {
    *--first = '-';
  }
  int32_t used = static_cast<int32_t>(pointPosition - first);
  char* next = pointPosition;
  if (used < kDigitBudget) {
    *next++ = '.';
    ++used;
    const int32_t fractionDigits = kDigitBudget - used;
    writeFractionDigits(std::fmod(magnitude, 1.0), fractionDigits, next);
    next += fractionDigits;
  }
  *next = '\0';
  copyText(text, first, maxLen);
}

void formatInt(int32_t value, char* text, int32_t maxLen) {
  int64_t magnitude = value;
  const bool negative = magnitude < 0;
  if (negative) {
    magnitude = -magnitude;
  }
  if (magnitude >= kIntLimit) {
    copyText(text, kHuge, maxLen);
    return;
  }
  char scratch[kScratchSize];
  char* next = scratch;
  if (negative) {
    *next++ = '-';
  }
  bool leadingZeros = true;
  for (int64_t divisor = kIntLimit / 10; divisor >= 1; divisor /= 10) {
    const int64_t digit = magnitude / divisor;
    magnitude -= digit * divisor;
    leadingZeros = leadingZeros && digit == 0 && divisor > 1;
    if (!leadingZeros) {
      *next++ = static_cast<char>('0' + digit);
    }
  }
  *next = '\0';
  copyText(text, scratch, maxLen);
}
