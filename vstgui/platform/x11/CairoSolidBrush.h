// The Linux solid brush: the colour the graphics target fills with.
//
// Threads: user interface only.
#pragma once

#include <cairo.h>

#include <cstdint>

#include "vstgui/platform/Graphics.h"

namespace VSTGUI {
namespace platform {

class CairoSolidBrush : public SolidBrush {
 public:
  explicit CairoSolidBrush(uint32_t argb) : color(argb) {}

  void setColor(uint32_t argb) override { color = argb; }
  // Nothing here can fail.
  int32_t getLastStatus() const override { return CAIRO_STATUS_SUCCESS; }

  uint32_t getColor() const { return color; }

 private:
  uint32_t color;
};

}  // namespace platform
}  // namespace VSTGUI
