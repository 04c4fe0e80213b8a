// Starting graphics on Linux: cairo keeps no process-wide state that needs
// starting or stopping, and the process may use cairo elsewhere too, so the
// start and stop points leave cairo as it is.
#include "vstgui/platform/GraphicsStartup.h"

namespace VSTGUI {
namespace platform {

uintptr_t startGraphics() {
  return 0;
}

void stopGraphics(uintptr_t) {}

}  // namespace platform
}  // namespace VSTGUI
