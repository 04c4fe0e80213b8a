// The platform seam: millisecond ticks and sleep, for the editor's idle
// throttling.
//
// Threads: any.
#pragma once

#include <cstdint>

namespace VSTGUI {
namespace platform {

// Milliseconds since an arbitrary start, wrapping around at 2^32.
uint32_t tickCount();
void sleepMilliseconds(uint32_t milliseconds);

}  // namespace platform
}  // namespace VSTGUI
