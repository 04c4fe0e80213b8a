// The toolkit's image: a reference-counted pixel buffer with a width and a
// height, made from an image embedded in the library or empty of a given size
// for off-screen drawing, and drawn whole or in part into a drawing context.
//
// Pixels are premultiplied 32-bit blue, green, red, alpha in rows top to
// bottom with a stride of width x 4 bytes. A bitmap whose image is missing has
// size 0 by 0 and draws nothing. Every bitmap holds the graphics library
// started (GDIPlusGlobals) for as long as it lives.
//
// Threads: user interface only.
#pragma once

#include <cstdint>
#include <memory>

#include "vstgui/CBaseObject.h"
#include "vstgui/CPoint.h"
#include "vstgui/CRect.h"
#include "vstgui/PixelMemory.h"
#include "vstgui/ResourceId.h"
#include "vstgui/platform/Image.h"

namespace VSTGUI {

class CDrawContext;

class CBitmap : public CBaseObject {
 public:
  // Loads the embedded image; a missing or broken one leaves what loading
  // got to (0 by 0 when nothing was found).
  explicit CBitmap(const ResourceId& resourceDescription);
  // An empty, fully transparent bitmap for off-screen drawing.
  CBitmap(int32_t width, int32_t height);

  // Virtual operations in the order of their slots, after those of CBaseObject.
  ~CBitmap() override;
  // Both are drawAlphaBlend at full opacity.
  virtual void draw(CDrawContext* context, const CRect& rect, const CPoint& offset = CPoint());
  virtual void drawTransparent(CDrawContext* context, const CRect& rect,
                               const CPoint& offset = CPoint());
  // Copies the part of the bitmap that starts at offset and has the rect's
  // size to rect, in the context's coordinates, its opacity scaled by
  // alpha / 255.
  virtual void drawAlphaBlend(CDrawContext* context, const CRect& rect, const CPoint& offset,
                              uint8_t alpha);
  // Lets go of the pixels and the drawing image; the size becomes 0 by 0.
  virtual void dispose();
  // Answers false only when the platform could not allocate an image object
  // for an image stored otherwise than as PNG; a PNG that is found always
  // answers true, even when it could not be decoded.
  virtual bool loadFromResource(const ResourceId& resourceDescription);
  // There is no file loading: disposes and answers false.
  virtual bool loadFromPath(const void* platformPath);

  int32_t getWidth() const { return width; }
  int32_t getHeight() const { return height; }
  const ResourceId& getResourceDescription() const { return resourceDescription; }
  // The pixel memory, or null when there is none.
  uint8_t* getPixels() const { return pixels.get(); }
  // The image that graphics targets draw from or into, made on first use from
  // the pixel memory; null when there is nothing to draw.
  platform::Image* getPlatformImage();

 protected:
  // The PNG path of loading, for PNG bytes found in the module.
  void loadPng(const uint8_t* data, uint32_t size);

 private:
  ResourceId resourceDescription;
  int32_t width = 0;
  int32_t height = 0;
  PixelMemory pixels;
  std::unique_ptr<platform::Image> image;
};

}  // namespace VSTGUI
