// Tells a double click from two single ones: the same button pressed again
// within 400 ms and 4 pixels (in both directions) of its first press. A press
// that completes a double click starts no new one, so a third quick press is
// a single click again.
//
// Threads: user interface only.
#pragma once

#include <cstdint>

namespace VSTGUI {
namespace platform {
namespace x11 {

class DoubleClickDetector {
 public:
  static constexpr uint32_t kMaximumInterval = 400;  // milliseconds
  static constexpr int32_t kMaximumDistance = 4;     // pixels, each axis

  // A press of the button at the X server's time (milliseconds, wrapping at
  // 2^32) and position; answers whether it completes a double click.
  bool press(unsigned int button, uint32_t time, int32_t x, int32_t y);

 private:
  bool hasFirstPress = false;
  unsigned int firstButton = 0;
  uint32_t firstTime = 0;
  int32_t firstX = 0;
  int32_t firstY = 0;
};

}  // namespace x11
}  // namespace platform
}  // namespace VSTGUI
