/*
 * Makes the Linux drawing objects. Each graphics target it returns wraps a cairo surface; a target
 * made from an image whose surface could not be made draws nothing and reports a null pointer.
 */
#include "vstgui/platform/x11/CairoGraphicsFactory.h"

#include "vstgui/platform/x11/CairoGraphics.h"
#include "vstgui/platform/x11/CairoImage.h"
#include "vstgui/platform/x11/CairoPen.h"
#include "vstgui/platform/x11/CairoSolidBrush.h"

namespace VSTGUI {
namespace platform {

std::unique_ptr<Graphics> CairoGraphicsFactory::createGraphics(NativeDeviceContext deviceContext) {
  return std::make_unique<CairoGraphics>(static_cast<cairo_surface_t*>(deviceContext));
}

std::unique_ptr<Graphics> CairoGraphicsFactory::createGraphics(Image& image) {
  // The image must be a CairoImage, the kind that wrapPixels makes.
  return std::make_unique<CairoGraphics>(static_cast<CairoImage&>(image).getSurface());
}

std::unique_ptr<Pen> CairoGraphicsFactory::createPen(uint32_t argb, float width) {
  return std::make_unique<CairoPen>(argb, width);
}

std::unique_ptr<SolidBrush> CairoGraphicsFactory::createSolidBrush(uint32_t argb) {
  return std::make_unique<CairoSolidBrush>(argb);
}

GraphicsFactory& nativeGraphicsFactory() {
  // Never destroyed: a host may still draw while the library unloads.
  static auto* const factory = new CairoGraphicsFactory();
  return *factory;
}

}  // namespace platform
}  // namespace VSTGUI
