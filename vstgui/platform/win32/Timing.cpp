// Ticks and sleep on Windows.
#include "vstgui/platform/Timing.h"

#include <windows.h>

namespace VSTGUI {
namespace platform {

uint32_t tickCount() {
  return GetTickCount();
}

void sleepMilliseconds(uint32_t milliseconds) {
  Sleep(milliseconds);
}

}  // namespace platform
}  // namespace VSTGUI
