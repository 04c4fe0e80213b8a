/*
 * Owns one GDI+ solid fill, deleted with the object. Failures of its creation and of its colour
 * setter go to the status.
 */
#include "vstgui/platform/win32/GdiplusSolidBrush.h"

namespace VSTGUI {
namespace platform {

using namespace gdiplus;

GdiplusSolidBrush::GdiplusSolidBrush(uint32_t argb) {
  status.keep(GdipCreateSolidFill(argb, &native));
}

GdiplusSolidBrush::~GdiplusSolidBrush() {
  if (native != nullptr) {
    GdipDeleteBrush(native);
  }
}

void GdiplusSolidBrush::setColor(uint32_t argb) {
  status.keep(GdipSetSolidFillColor(native, argb));
}

}  // namespace platform
}  // namespace VSTGUI
