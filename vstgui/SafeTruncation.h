// Conversions of floating-point values to integers that hold for any value a
// host may send: NaN, infinities and numbers far outside the integer range.
//
// Threads: any.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace VSTGUI {

// Truncates toward zero like a cast; NaN gives 0 and a value beyond the 32-bit
// range gives the nearest limit.
inline int32_t truncateToInt32(double value) {
  constexpr double kLowest = static_cast<double>(std::numeric_limits<int32_t>::min());
  constexpr double kHighest = static_cast<double>(std::numeric_limits<int32_t>::max());
  if (std::isnan(value)) {
    return 0;
  }
  if (value <= kLowest) {
    return std::numeric_limits<int32_t>::min();
  }
  if (value >= kHighest) {
    return std::numeric_limits<int32_t>::max();
  }
  return static_cast<int32_t>(value);
}

}  // namespace VSTGUI
