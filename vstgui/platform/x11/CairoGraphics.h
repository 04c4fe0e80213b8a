// The Linux graphics target: a cairo context on an image surface or on a
// window's surface. Lines and outlines run through pixel centres, so that a
// 1-pixel outline at x colours column x; nothing is smoothed until asked.
//
// Pens and brushes given to it must come from the Linux factory.
//
// Threads: user interface only.
#pragma once

#include <cairo.h>

#include <cstdint>

#include "vstgui/platform/Graphics.h"

namespace VSTGUI {
namespace platform {

class CairoGraphics : public Graphics {
 public:
  // A target that draws nothing when the surface is null.
  explicit CairoGraphics(cairo_surface_t* surface);
  ~CairoGraphics() override;

  void setClip(int32_t left, int32_t top, int32_t width, int32_t height) override;
  void setSmoothing(Smoothing smoothing) override;
  void drawLine(Pen& pen, int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
  void fillRectangle(SolidBrush& brush, float x, float y, float width, float height) override;
  void drawRectangle(Pen& pen, float x, float y, float width, float height) override;
  void drawImage(Image& image, int32_t sourceX, int32_t sourceY, int32_t destX, int32_t destY,
                 int32_t width, int32_t height, uint8_t alpha) override;
  int32_t getLastStatus() const override { return lastStatus; }

 private:
  // Keeps a failure of the last operation and hands the pixels to whoever
  // reads the surface's memory.
  void finish();

  cairo_t* context = nullptr;
  int32_t lastStatus = CAIRO_STATUS_SUCCESS;
};

}  // namespace platform
}  // namespace VSTGUI
