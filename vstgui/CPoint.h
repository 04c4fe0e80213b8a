// A point of the toolkit's pixel grid: signed 32-bit x and y.
//
// Threads: user interface only.
#pragma once

#include <cstdint>

namespace VSTGUI {

class CPoint {
 public:
  constexpr CPoint() = default;
  constexpr CPoint(int32_t pointX, int32_t pointY) : x(pointX), y(pointY) {}

  CPoint& offset(int32_t dx, int32_t dy);

  bool operator==(const CPoint& other) const { return x == other.x && y == other.y; }
  bool operator!=(const CPoint& other) const { return !(*this == other); }

  int32_t x = 0;
  int32_t y = 0;
};

}  // namespace VSTGUI
