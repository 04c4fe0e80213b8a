/*
 * Moves the point in place by a delta and returns it for chaining.
 */
#include "vstgui/CPoint.h"

namespace VSTGUI {

CPoint& CPoint::offset(int32_t dx, int32_t dy) {
  x += dx;
  y += dy;
  return *this;
}

}  // namespace VSTGUI
