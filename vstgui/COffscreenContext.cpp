/*
 * Builds a drawing context over a new bitmap of its own, draws through graphics made for that
 * bitmap's image, and releases its reference to the bitmap when the context is destroyed.
 */
#include "vstgui/COffscreenContext.h"

#include <algorithm>

#include "vstgui/CBitmap.h"

namespace VSTGUI {

COffscreenContext::COffscreenContext(CFrame* contextFrame, int32_t contextWidth,
                                     int32_t contextHeight, const CColor& background,
                                     platform::GraphicsFactory& graphicsFactory)
    : CDrawContext(contextFrame, nullptr, nullptr, graphicsFactory),
      height(contextHeight),
      width(contextWidth),
      backgroundColor(background) {
  // std::min and std::max order each axis, so a width of -10 and a height of 20 give a clip of
  // (-10, 0, 0, 20).
  setClipRect(
      CRect(std::min(width, 0), std::min(height, 0), std::max(width, 0), std::max(height, 0)));
  bitmap = new CBitmap(width, height);
  setGraphics(getFactory().createGraphics(*bitmap->getPlatformImage()));
}

COffscreenContext::~COffscreenContext() {
  bitmap->release();
}

}  // namespace VSTGUI
