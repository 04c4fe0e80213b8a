// Starting and stopping GDI+: version 1, no debug callback, its background
// thread and external codecs allowed.
#include "vstgui/platform/GraphicsStartup.h"

#include "vstgui/platform/win32/GdiplusFlat.h"

namespace VSTGUI {
namespace platform {

uintptr_t startGraphics() {
  ULONG_PTR token = 0;
  const gdiplus::GdiplusStartupInput input(nullptr, FALSE, FALSE);
  gdiplus::GdiplusStartup(&token, &input, nullptr);
  return token;
}

void stopGraphics(uintptr_t token) {
  gdiplus::GdiplusShutdown(token);
}

}  // namespace platform
}  // namespace VSTGUI
