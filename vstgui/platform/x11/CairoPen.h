// The Linux pen: cairo has no pen object, so it is the colour, width and dash
// style that the graphics target strokes with.
//
// Threads: user interface only.
#pragma once

#include <cairo.h>

#include <cstdint>

#include "vstgui/platform/Graphics.h"

namespace VSTGUI {
namespace platform {

class CairoPen : public Pen {
 public:
  CairoPen(uint32_t argb, float penWidth) : color(argb), width(penWidth) {}

  void setColor(uint32_t argb) override { color = argb; }
  void setWidth(float newWidth) override { width = newWidth; }
  void setDashStyle(DashStyle style) override { dashStyle = style; }
  // Nothing here can fail.
  int32_t getLastStatus() const override { return CAIRO_STATUS_SUCCESS; }

  // Makes the pen the context's source and stroke style.
  void applyTo(cairo_t* context) const;

 private:
  uint32_t color;
  float width;
  DashStyle dashStyle = DashStyle::solid;
};

// Sets the 32-bit alpha, red, green, blue colour as the context's source.
void setSourceColor(cairo_t* context, uint32_t argb);

}  // namespace platform
}  // namespace VSTGUI
