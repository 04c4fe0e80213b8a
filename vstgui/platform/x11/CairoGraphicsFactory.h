// The Linux factory of graphics targets, pens and brushes: cairo on image
// surfaces, and on the cairo surface a window gives for its device context.
//
// Threads: user interface only.
#pragma once

#include <memory>

#include "vstgui/platform/GraphicsFactory.h"

namespace VSTGUI {
namespace platform {

class CairoGraphicsFactory : public GraphicsFactory {
 public:
  // The device context is a cairo_surface_t*.
  std::unique_ptr<Graphics> createGraphics(NativeDeviceContext deviceContext) override;
  std::unique_ptr<Graphics> createGraphics(Image& image) override;
  std::unique_ptr<Pen> createPen(uint32_t argb, float width) override;
  std::unique_ptr<SolidBrush> createSolidBrush(uint32_t argb) override;
};

}  // namespace platform
}  // namespace VSTGUI
