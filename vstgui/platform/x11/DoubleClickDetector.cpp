#include "vstgui/platform/x11/DoubleClickDetector.h"

namespace VSTGUI {
namespace platform {
namespace x11 {

namespace {

bool within(int32_t a, int32_t b, int32_t distance) {
  const int64_t difference = static_cast<int64_t>(a) - static_cast<int64_t>(b);
  return difference >= -distance && difference <= distance;
}

}  // namespace

bool DoubleClickDetector::press(unsigned int button, uint32_t time, int32_t x, int32_t y) {
  // Unsigned difference: right across the wrap of the server's clock.
  const bool isDouble = hasFirstPress && button == firstButton &&
                        time - firstTime <= kMaximumInterval &&
                        within(x, firstX, kMaximumDistance) && within(y, firstY, kMaximumDistance);
  hasFirstPress = !isDouble;
  firstButton = button;
  firstTime = time;
  firstX = x;
  firstY = y;
  return isDouble;
}

}  // namespace x11
}  // namespace platform
}  // namespace VSTGUI
