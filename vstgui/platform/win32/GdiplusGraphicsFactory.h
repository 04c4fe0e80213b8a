// The Windows factory of graphics targets, pens and brushes: GDI+ on device
// contexts and on images.
//
// Threads: user interface only.
#pragma once

#include <memory>

#include "vstgui/platform/GraphicsFactory.h"

namespace VSTGUI {
namespace platform {

class GdiplusGraphicsFactory : public GraphicsFactory {
 public:
  // The device context is an HDC.
  std::unique_ptr<Graphics> createGraphics(NativeDeviceContext deviceContext) override;
  std::unique_ptr<Graphics> createGraphics(Image& image) override;
  std::unique_ptr<Pen> createPen(uint32_t argb, float width) override;
  std::unique_ptr<SolidBrush> createSolidBrush(uint32_t argb) override;
};

}  // namespace platform
}  // namespace VSTGUI
