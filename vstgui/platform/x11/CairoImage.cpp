/*
 * Wraps the caller's pixel memory in a cairo image surface without copying it, so that memory must
 * stay alive and in place while the image exists. An image that fails keeps cairo's status and a
 * null surface.
 */
#include "vstgui/platform/x11/CairoImage.h"

namespace VSTGUI {
namespace platform {

CairoImage::CairoImage(uint8_t* pixels, int32_t width, int32_t height) {
  if (pixels == nullptr || width <= 0 || height <= 0) {
    lastStatus = CAIRO_STATUS_INVALID_SIZE;
    return;
  }
  // Rows are packed with no padding: width 100 gives a stride of 400 bytes.
  surface =
      cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width, height, width * 4);
  lastStatus = cairo_surface_status(surface);
  if (lastStatus != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    surface = nullptr;
  }
}

CairoImage::~CairoImage() {
  if (surface != nullptr) {
    cairo_surface_destroy(surface);
  }
}

int32_t CairoImage::getWidth() {
  return surface != nullptr ? cairo_image_surface_get_width(surface) : 0;
}

int32_t CairoImage::getHeight() {
  return surface != nullptr ? cairo_image_surface_get_height(surface) : 0;
}

std::unique_ptr<Image> wrapPixels(uint8_t* pixels, int32_t width, int32_t height) {
  return std::make_unique<CairoImage>(pixels, width, height);
}

}  // namespace platform
}  // namespace VSTGUI
