/*
 * Splits a packed colour into cairo's 0-to-1 channels and applies a pen's state to a context.
 */
#include "vstgui/platform/x11/CairoPen.h"

namespace VSTGUI {
namespace platform {

namespace {

double channel(uint32_t argb, int shift) {
  // For 0x80FF0000 this gives alpha 128 / 255 (about 0.502), red 1, and green and blue 0.
  return ((argb >> shift) & 0xFF) / 255.0;
}

}  // namespace

void setSourceColor(cairo_t* context, uint32_t argb) {
  cairo_set_source_rgba(context, channel(argb, 16), channel(argb, 8), channel(argb, 0),
                        channel(argb, 24));
}

void CairoPen::applyTo(cairo_t* context) const {
  setSourceColor(context, color);
  cairo_set_line_width(context, width);
  if (dashStyle == DashStyle::dash) {
    // Dashes three widths long with gaps one width long.
    const double pattern[] = {3.0 * width, 1.0 * width};
    cairo_set_dash(context, pattern, 2, 0.0);
  } else {
    // Clears any dash that an earlier dashed pen left on the context.
    cairo_set_dash(context, nullptr, 0, 0.0);
  }
}

}  // namespace platform
}  // namespace VSTGUI
