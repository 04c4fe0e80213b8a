// The Windows graphics target: a GDI+ graphics object on a device context or
// on an image. Pixel offset mode none puts pixel centres on whole
// coordinates, so that a 1-pixel outline at x colours column x.
//
// Pens and brushes given to it must come from the Windows factory.
//
// Threads: user interface only.
#pragma once

#include <cstdint>

#include "vstgui/platform/Graphics.h"
#include "vstgui/platform/win32/GdiplusFlat.h"

namespace VSTGUI {
namespace platform {

class GdiplusGraphics : public Graphics {
 public:
  // Low-quality interpolation and pixel units, plus no pixel offset on a
  // device context.
  explicit GdiplusGraphics(HDC deviceContext);
  explicit GdiplusGraphics(gdiplus::GpImage* image);
  ~GdiplusGraphics() override;

  void setClip(int32_t left, int32_t top, int32_t width, int32_t height) override;
  void setSmoothing(Smoothing smoothing) override;
  void drawLine(Pen& pen, int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
  void fillRectangle(SolidBrush& brush, float x, float y, float width, float height) override;
  void drawRectangle(Pen& pen, float x, float y, float width, float height) override;
  void drawImage(Image& image, int32_t sourceX, int32_t sourceY, int32_t destX, int32_t destY,
                 int32_t width, int32_t height, uint8_t alpha) override;
  int32_t getLastStatus() const override { return status.get(); }

 private:
  void setQuality();
  // Draws through a temporary bitmap and a colour matrix that scales alpha.
  void drawImageFaded(gdiplus::GpImage* image, int32_t sourceX, int32_t sourceY, int32_t destX,
                      int32_t destY, int32_t width, int32_t height, uint8_t alpha,
                      gdiplus::GpImageAttributes* attributes);

  gdiplus::GpGraphics* native = nullptr;
  gdiplus::LastStatus status;
};

}  // namespace platform
}  // namespace VSTGUI
