// The platform seam: a graphics target on an image or on a window's surface,
// and the pen and brushes it draws with. Coordinates are device pixels with
// pixel (x, y) covering x to x + 1 and y to y + 1: a 1-pixel outline at x
// colours column x. Every object keeps the status of its last failed call;
// nothing else happens on a failure.
//
// Threads: user interface only.
#pragma once

#include <cstdint>

namespace VSTGUI {
namespace platform {

class Image;

enum class DashStyle { solid, dash };
enum class Smoothing { none, antiAlias };

class Pen {
 public:
  Pen() = default;
  Pen(const Pen&) = delete;
  Pen& operator=(const Pen&) = delete;
  virtual ~Pen() = default;

  virtual void setColor(uint32_t argb) = 0;
  virtual void setWidth(float width) = 0;
  virtual void setDashStyle(DashStyle style) = 0;
  virtual int32_t getLastStatus() const = 0;
};

class SolidBrush {
 public:
  SolidBrush() = default;
  SolidBrush(const SolidBrush&) = delete;
  SolidBrush& operator=(const SolidBrush&) = delete;
  virtual ~SolidBrush() = default;

  virtual void setColor(uint32_t argb) = 0;
  virtual int32_t getLastStatus() const = 0;
};

class Graphics {
 public:
  Graphics() = default;
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;
  virtual ~Graphics() = default;

  // Replaces the clip.
  virtual void setClip(int32_t left, int32_t top, int32_t width, int32_t height) = 0;
  virtual void setSmoothing(Smoothing smoothing) = 0;
  // A line from the first point to the second, both end pixels included.
  virtual void drawLine(Pen& pen, int32_t x1, int32_t y1, int32_t x2, int32_t y2) = 0;
  virtual void fillRectangle(SolidBrush& brush, float x, float y, float width, float height) = 0;
  // Outlines the rectangle whose corner pixels are (x, y) and
  // (x + width, y + height).
  virtual void drawRectangle(Pen& pen, float x, float y, float width, float height) = 0;
  // Composes the part of the image that starts at the source point and has the
  // given size onto the destination, its opacity scaled by alpha / 255.
  virtual void drawImage(Image& image, int32_t sourceX, int32_t sourceY, int32_t destX,
                         int32_t destY, int32_t width, int32_t height, uint8_t alpha) = 0;
  virtual int32_t getLastStatus() const = 0;
};

}  // namespace platform
}  // namespace VSTGUI
