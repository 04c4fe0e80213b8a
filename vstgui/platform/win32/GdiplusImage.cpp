/*
 * Owns one GDI+ image, disposes it on destruction and records the creating call's status and later
 * failures in a LastStatus. wrapPixels builds the bitmap over caller memory, which GDI+ reads in
 * place, so that memory must outlive the image.
 */
#include "vstgui/platform/win32/GdiplusImage.h"

namespace VSTGUI {
namespace platform {

using namespace gdiplus;

GdiplusImage::GdiplusImage(GpImage* image, GpStatus creation) : native(image) {
  status.keep(creation);
}

GdiplusImage::~GdiplusImage() {
  if (native != nullptr) {
    GdipDisposeImage(native);
  }
}

int32_t GdiplusImage::getWidth() {
  UINT width = 0;
  status.keep(GdipGetImageWidth(native, &width));
  return static_cast<int32_t>(width);
}

int32_t GdiplusImage::getHeight() {
  UINT height = 0;
  status.keep(GdipGetImageHeight(native, &height));
  return static_cast<int32_t>(height);
}

// The stride is width * 4 bytes, four bytes per pixel; a width of 100 gives rows of 400 bytes.
std::unique_ptr<Image> wrapPixels(uint8_t* pixels, int32_t width, int32_t height) {
  // Without memory GDI+ would allocate its own, which nothing could read.
  if (pixels == nullptr) {
    // A null image carrying InvalidParameter, so getLastStatus reports the failure.
    return std::make_unique<GdiplusImage>(nullptr, InvalidParameter);
  }
  GpBitmap* bitmap = nullptr;
  const GpStatus creation =
      GdipCreateBitmapFromScan0(width, height, width * 4, PixelFormat32bppPARGB, pixels, &bitmap);
  return std::make_unique<GdiplusImage>(bitmap, creation);
}

}  // namespace platform
}  // namespace VSTGUI
