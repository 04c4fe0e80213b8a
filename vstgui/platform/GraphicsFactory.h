// The platform seam: makes the graphics targets, pens and brushes of drawing
// contexts. Contexts take the native factory unless a test hands them a
// recording one.
//
// Threads: user interface only.
#pragma once

#include <cstdint>
#include <memory>

#include "vstgui/platform/Graphics.h"

namespace VSTGUI {
namespace platform {

// What the window system draws on: a device context handle on Windows, a
// cairo surface on Linux. The caller keeps it open and closes it.
using NativeDeviceContext = void*;
// The window's handle: an HWND on Windows, an X11 window id on Linux.
using NativeWindow = void*;

class GraphicsFactory {
 public:
  GraphicsFactory() = default;
  GraphicsFactory(const GraphicsFactory&) = delete;
  GraphicsFactory& operator=(const GraphicsFactory&) = delete;
  virtual ~GraphicsFactory() = default;

  // A target on a window's surface: low-quality interpolation, pixel units,
  // no pixel offset. The device context must outlive the target.
  virtual std::unique_ptr<Graphics> createGraphics(NativeDeviceContext deviceContext) = 0;
  // A target on an image: low-quality interpolation, pixel units, no
  // smoothing. The image must outlive the target.
  virtual std::unique_ptr<Graphics> createGraphics(Image& image) = 0;
  virtual std::unique_ptr<Pen> createPen(uint32_t argb, float width) = 0;
  virtual std::unique_ptr<SolidBrush> createSolidBrush(uint32_t argb) = 0;
};

GraphicsFactory& nativeGraphicsFactory();

}  // namespace platform
}  // namespace VSTGUI
