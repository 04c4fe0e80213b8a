// A rectangle of the toolkit's pixel grid: signed 32-bit left, top, right and
// bottom; its width is right - left and its height bottom - top.
//
// Threads: user interface only.
#pragma once

#include <cstdint>

namespace VSTGUI {

class CRect {
 public:
  constexpr CRect() = default;
  constexpr CRect(int32_t leftEdge, int32_t topEdge, int32_t rightEdge, int32_t bottomEdge)
      : left(leftEdge), top(topEdge), right(rightEdge), bottom(bottomEdge) {}

  int32_t getWidth() const { return right - left; }
  int32_t getHeight() const { return bottom - top; }

  CRect& offset(int32_t dx, int32_t dy);
  // Swaps left and right when right is less than left, top and bottom likewise.
  CRect& normalize();

  bool operator==(const CRect& other) const;
  bool operator!=(const CRect& other) const { return !(*this == other); }

  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

}  // namespace VSTGUI
