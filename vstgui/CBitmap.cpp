/*
 * Loads, holds and draws bitmaps. Pixels come from a PNG resource decoded into an owned buffer,
 * from a platform fallback image, or from a blank buffer of a given size. getPlatformImage creates
 * the platform image over the pixels on demand, and dispose drops it; each load calls dispose
 * first. Every bitmap enters GDIPlusGlobals in its constructor and leaves it in its destructor.
 */
#include "vstgui/CBitmap.h"

#include "vstgui/CDrawContext.h"
#include "vstgui/GDIPlusGlobals.h"
#include "vstgui/PngDecoding.h"
#include "vstgui/platform/Graphics.h"
#include "vstgui/platform/Resources.h"

#include <utility>

namespace VSTGUI {

namespace {

platform::ResourceName resourceNameOf(const ResourceId& description) {
  platform::ResourceName name;
  if (description.kind != ResourceId::kInteger) {
    name.name = description.name;
  } else {
    // Integer ids keep only their low 16 bits: 0x12345 becomes 0x2345.
    name.id = static_cast<uint16_t>(description.id & 0xFFFF);
  }
  return name;
}

}  // namespace

CBitmap::CBitmap(const ResourceId& description) : resourceDescription(description) {
  GDIPlusGlobals::enter();
  loadFromResource(resourceDescription);
}

CBitmap::CBitmap(int32_t bitmapWidth, int32_t bitmapHeight)
    : width(bitmapWidth), height(bitmapHeight), pixels(allocatePixels(bitmapWidth, bitmapHeight)) {
  resourceDescription.kind = ResourceId::kMadeBySize;
  GDIPlusGlobals::enter();
  image = platform::wrapPixels(pixels.get(), width, height);
}

CBitmap::~CBitmap() {
  dispose();
  GDIPlusGlobals::leave();
}

void CBitmap::draw(CDrawContext* context, const CRect& rect, const CPoint& offset) {
  drawAlphaBlend(context, rect, offset, 255);
}

void CBitmap::drawTransparent(CDrawContext* context, const CRect& rect, const CPoint& offset) {
  // This draws exactly as draw does, at full alpha.
  drawAlphaBlend(context, rect, offset, 255);
}

void CBitmap::drawAlphaBlend(CDrawContext* context, const CRect& rect, const CPoint& offset,
                             uint8_t alpha) {
  platform::Image* source = getPlatformImage();
  if (source == nullptr || context == nullptr || context->getGraphics() == nullptr) {
    return;
  }
  // The source starts at offset inside the bitmap. The destination is rect shifted by the
  // context's offset and keeps rect's size, so a knob's frame offset selects one strip of the
  // image.
  context->getGraphics()->drawImage(*source, offset.x, offset.y, rect.left + context->offset.x,
                                    rect.top + context->offset.y, rect.getWidth(), rect.getHeight(),
                                    alpha);
}

void CBitmap::dispose() {
  image.reset();
  pixels.reset();
  width = 0;
  height = 0;
}

bool CBitmap::loadFromResource(const ResourceId& description) {
  dispose();
  const platform::ResourceName name = resourceNameOf(description);
  platform::ResourceBytes png;
  if (platform::findResource(name, "PNG", png)) {
    // Width, height and pixels come from the decoder; the platform image is made later by
    // getPlatformImage.
    loadPng(png.data, png.size);
    return true;
  }
  if (!platform::loadFallbackImage(name, image)) {
    return false;
  }
  // The fallback may report success without an image, and width and height then stay 0 from
  // dispose.
  if (image) {
    width = image->getWidth();
    height = image->getHeight();
  }
  return true;
}

bool CBitmap::loadFromPath(const void*) {
  dispose();
  // Loading from a path always leaves the bitmap empty and reports failure.
  return false;
}

platform::Image* CBitmap::getPlatformImage() {
  // The pixels are wrapped on first use, after a PNG load or after dispose drops the image.
  if (!image && pixels) {
    image = platform::wrapPixels(pixels.get(), width, height);
  }
  return image.get();
}

void CBitmap::loadPng(const uint8_t* data, uint32_t size) {
  DecodedPng decoded;
  decodePng(data, size, decoded);
  width = decoded.width;
  height = decoded.height;
  pixels = std::move(decoded.pixels);
}

}  // namespace VSTGUI
