// The platform seam: the process-wide start and stop of the graphics library.
// The toolkit calls them in pairs, the start when the first bitmap or frame
// is made and the stop when the last one is gone.
//
// Threads: user interface only.
#pragma once

#include <cstdint>

namespace VSTGUI {
namespace platform {

// Starts the graphics library and answers the token its stop needs.
uintptr_t startGraphics();
void stopGraphics(uintptr_t token);

}  // namespace platform
}  // namespace VSTGUI
