// The Linux image: a cairo image surface in premultiplied ARGB32 over the
// caller's pixel memory; on little-endian machines its bytes are blue, green,
// red, alpha.
//
// Threads: user interface only.
#pragma once

#include <cairo.h>

#include <cstdint>

#include "vstgui/platform/Image.h"

namespace VSTGUI {
namespace platform {

class CairoImage : public Image {
 public:
  CairoImage(uint8_t* pixels, int32_t width, int32_t height);
  ~CairoImage() override;

  int32_t getWidth() override;
  int32_t getHeight() override;
  int32_t getLastStatus() const override { return lastStatus; }

  // Null when the image could not be made.
  cairo_surface_t* getSurface() const { return surface; }

 private:
  cairo_surface_t* surface = nullptr;
  int32_t lastStatus = CAIRO_STATUS_SUCCESS;
};

}  // namespace platform
}  // namespace VSTGUI
