/*
 * Creates each GDI+ object inside a unique_ptr that the caller owns. The image overload draws onto
 * the image's own GDI+ image, so that image must be a GdiplusImage.
 */
#include "vstgui/platform/win32/GdiplusGraphicsFactory.h"

#include "vstgui/platform/win32/GdiplusGraphics.h"
#include "vstgui/platform/win32/GdiplusImage.h"
#include "vstgui/platform/win32/GdiplusPen.h"
#include "vstgui/platform/win32/GdiplusSolidBrush.h"

namespace VSTGUI {
namespace platform {

std::unique_ptr<Graphics> GdiplusGraphicsFactory::createGraphics(
    NativeDeviceContext deviceContext) {
  return std::make_unique<GdiplusGraphics>(static_cast<HDC>(deviceContext));
}

std::unique_ptr<Graphics> GdiplusGraphicsFactory::createGraphics(Image& image) {
  return std::make_unique<GdiplusGraphics>(static_cast<GdiplusImage&>(image).getNative());
}

std::unique_ptr<Pen> GdiplusGraphicsFactory::createPen(uint32_t argb, float width) {
  return std::make_unique<GdiplusPen>(argb, width);
}

std::unique_ptr<SolidBrush> GdiplusGraphicsFactory::createSolidBrush(uint32_t argb) {
  return std::make_unique<GdiplusSolidBrush>(argb);
}

// The function-local static is initialised once, even when two threads make the first call at the
// same time. The heap object it points to is never freed.
GraphicsFactory& nativeGraphicsFactory() {
  // Never destroyed: a host may still draw while the library unloads.
  static auto* const factory = new GdiplusGraphicsFactory();
  return *factory;
}

}  // namespace platform
}  // namespace VSTGUI
