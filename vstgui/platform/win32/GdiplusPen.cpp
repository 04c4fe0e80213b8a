/*
 * Wraps one GDI+ pen, made in world units and deleted with the object. A failure of creation or of
 * any setter is kept in the status.
 */
#include "vstgui/platform/win32/GdiplusPen.h"

namespace VSTGUI {
namespace platform {

using namespace gdiplus;

GdiplusPen::GdiplusPen(uint32_t argb, float width) {
  status.keep(GdipCreatePen1(argb, width, UnitWorld, &native));
}

GdiplusPen::~GdiplusPen() {
  if (native != nullptr) {
    GdipDeletePen(native);
  }
}

void GdiplusPen::setColor(uint32_t argb) {
  status.keep(GdipSetPenColor(native, argb));
}

void GdiplusPen::setWidth(float width) {
  status.keep(GdipSetPenWidth(native, width));
}

// Every style other than solid becomes GDI+'s plain dash.
void GdiplusPen::setDashStyle(DashStyle style) {
  status.keep(
      GdipSetPenDashStyle(native, style == DashStyle::solid ? DashStyleSolid : DashStyleDash));
}

}  // namespace platform
}  // namespace VSTGUI
