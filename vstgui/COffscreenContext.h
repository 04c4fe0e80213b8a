// A drawing context whose target is a bitmap of its own: views draw into it
// off-screen, and its bitmap is then drawn into another context.
//
// Threads: user interface only.
#pragma once

#include <cstdint>

#include "vstgui/CDrawContext.h"

namespace VSTGUI {

class CBitmap;

class COffscreenContext : public CDrawContext {
 public:
  // A fully transparent bitmap of the given size; the background colour is
  // stored, not painted. The clip covers the bitmap, whatever the signs of
  // width and height.
  COffscreenContext(CFrame* frame, int32_t width, int32_t height, const CColor& backgroundColor,
                    platform::GraphicsFactory& factory = platform::nativeGraphicsFactory());
  ~COffscreenContext() override;

  CBitmap* getBitmap() const { return bitmap; }
  int32_t getWidth() const { return width; }
  int32_t getHeight() const { return height; }
  const CColor& getBackgroundColor() const { return backgroundColor; }

 private:
  CBitmap* bitmap = nullptr;
  int32_t height;
  int32_t width;
  CColor backgroundColor;
};

}  // namespace VSTGUI
