/*
 * In-place moves and edge reordering, each returning the rectangle, and edge-by-edge equality.
 */
#include "vstgui/CRect.h"

#include <utility>

namespace VSTGUI {

CRect& CRect::offset(int32_t dx, int32_t dy) {
  left += dx;
  right += dx;
  top += dy;
  bottom += dy;
  return *this;
}

// Each axis is ordered on its own: (10, 5, 2, 8) becomes (2, 5, 10, 8).
CRect& CRect::normalize() {
  if (right < left) {
    std::swap(left, right);
  }
  if (bottom < top) {
    std::swap(top, bottom);
  }
  return *this;
}

bool CRect::operator==(const CRect& other) const {
  return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
}

}  // namespace VSTGUI
