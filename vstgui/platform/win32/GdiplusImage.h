// The Windows image: a GDI+ image, either wrapped around premultiplied pixel
// memory (PixelFormat32bppPARGB) or decoded by GDI+ from a resource.
//
// Threads: user interface only.
#pragma once

#include <cstdint>

#include "vstgui/platform/Image.h"
#include "vstgui/platform/win32/GdiplusFlat.h"

namespace VSTGUI {
namespace platform {

class GdiplusImage : public Image {
 public:
  // Takes the image that a GDI+ call made and that call's status; the image
  // may be null when the call failed.
  GdiplusImage(gdiplus::GpImage* image, gdiplus::GpStatus creation);
  ~GdiplusImage() override;

  int32_t getWidth() override;
  int32_t getHeight() override;
  int32_t getLastStatus() const override { return status.get(); }

  gdiplus::GpImage* getNative() const { return native; }

 private:
  gdiplus::GpImage* native;
  gdiplus::LastStatus status;
};

}  // namespace platform
}  // namespace VSTGUI
