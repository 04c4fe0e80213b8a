/*
 * Turns the toolkit's drawing calls into calls on a platform graphics target. Every coordinate is
 * moved by offset before it reaches the target, and the clip and pen position are kept in those
 * moved device coordinates. A pen and two brushes made by the factory carry the colours and line
 * settings. The constructor must create them before setDefaults, which reaches them through the
 * setters.
 */
#include "vstgui/CDrawContext.h"

#include <new>

#include "vstgui/CFontDesc.h"
#include "vstgui/CFrame.h"

namespace VSTGUI {

CDrawContext::CDrawContext(CFrame* contextFrame, platform::NativeDeviceContext deviceContext,
                           platform::NativeWindow contextWindow,
                           platform::GraphicsFactory& graphicsFactory)
    : factory(graphicsFactory), window(contextWindow), frame(contextFrame) {
  // With a frame the clip starts as the frame's size; otherwise it keeps its 0, 0, 1000, 1000
  // start.
  if (frame != nullptr) {
    clipRect = frame->getViewSize();
  }
  if (deviceContext != nullptr) {
    graphics = factory.createGraphics(deviceContext);
  }
  pen = factory.createPen(kBlackCColor.toArgb(), 1.0f);
  fillBrush = factory.createSolidBrush(kBlackCColor.toArgb());
  fontBrush = factory.createSolidBrush(kBlackCColor.toArgb());
  // The stored fields start unlike the defaults (frame colour with alpha 0, line width 0, line
  // style 1, draw mode 3), so each setter passes its comparison and reaches the pen or the target.
  setDefaults();
}

CDrawContext::~CDrawContext() {
  if (font != nullptr) {
    font->release();
  }
}

void CDrawContext::setDefaults() {
  setFrameColor(kWhiteCColor);
  setLineStyle(kLineSolid);
  setLineWidth(1);
  setFillColor(kBlackCColor);
  setFontColor(kWhiteCColor);
  setFont(kSystemFont, 0, -1);
  setDrawMode(kCopyMode);
}

void CDrawContext::setClipRect(const CRect& clip) {
  CRect deviceClip = clip;
  // Example: with offset (20, 10), clip (0, 0, 50, 50) is stored as (20, 10, 70, 60); getClipRect
  // moves it back.
  deviceClip.offset(offset.x, offset.y);
  if (deviceClip == clipRect) {
    return;
  }
  clipRect = deviceClip;
  if (graphics) {
    graphics->setClip(clipRect.left, clipRect.top, clipRect.getWidth(), clipRect.getHeight());
  }
}

CRect& CDrawContext::getClipRect(CRect& clip) const {
  clip = clipRect;
  clip.offset(-offset.x, -offset.y);
  return clip;
}

void CDrawContext::setFrameColor(const CColor& color) {
  if (color == frameColor) {
    return;
  }
  frameColor = color;
  pen->setColor(color.toArgb());
}

void CDrawContext::setFillColor(const CColor& color) {
  if (color == fillColor) {
    return;
  }
  fillColor = color;
  fillBrush->setColor(color.toArgb());
}

void CDrawContext::setFontColor(const CColor& color) {
  fontColor = color;
  fontBrush->setColor(color.toArgb());
}

void CDrawContext::setLineStyle(int32_t style) {
  if (style == lineStyle) {
    return;
  }
  lineStyle = style;
  pen->setDashStyle(style == kLineSolid ? platform::DashStyle::solid : platform::DashStyle::dash);
}

void CDrawContext::setLineWidth(int32_t width) {
  if (width == lineWidth) {
    return;
  }
  lineWidth = width;
  pen->setWidth(static_cast<float>(width));
}

void CDrawContext::setDrawMode(int32_t mode) {
  if (mode == drawMode) {
    return;
  }
  drawMode = mode;
  if (graphics) {
    graphics->setSmoothing(mode == kCopyMode ? platform::Smoothing::none
                                             : platform::Smoothing::antiAlias);
  }
}

void CDrawContext::setFont(CFontDesc* newFont, int32_t size, int32_t style) {
  if (newFont == nullptr) {
    return;
  }
  CFontDesc* previous = font;
  // Example: for the system font (size 12), sizes 0 and 12 with style -1 share it, while size 14
  // builds a new Arial 14 with the font's own style.
  const bool sameSize = size <= 0 || size == newFont->getSize();
  const bool sameStyle = style == -1 || style == newFont->getStyle();
  if (sameSize && sameStyle) {
    newFont->retain();
    font = newFont;
  } else {
    font = new (std::nothrow) CFontDesc(newFont->getName(), size > 0 ? size : newFont->getSize(),
                                        style != -1 ? style : newFont->getStyle());
  }
  // Released last: the new font may be the current one, or made from it.
  if (previous != nullptr) {
    previous->release();
  }
}

void CDrawContext::moveTo(const CPoint& point) {
  penPosition = point;
  penPosition.offset(offset.x, offset.y);
}

void CDrawContext::lineTo(const CPoint& point) {
  CPoint end = point;
  end.offset(offset.x, offset.y);
  if (graphics) {
    graphics->drawLine(*pen, penPosition.x, penPosition.y, end.x, end.y);
  }
  penPosition = end;
}

void CDrawContext::drawRect(const CRect& rect) {
  CRect deviceRect = rect;
  deviceRect.offset(offset.x, offset.y).normalize();
  if (!graphics) {
    return;
  }
  const auto left = static_cast<float>(deviceRect.left);
  const auto top = static_cast<float>(deviceRect.top);
  const auto width = static_cast<float>(deviceRect.getWidth());
  const auto height = static_cast<float>(deviceRect.getHeight());
  graphics->fillRectangle(*fillBrush, left, top, width, height);
  // The outline is one pixel narrower and shorter than the fill, so for a 10 by 10 rectangle at
  // (0, 0) it runs from 0 to 9 and stays on the rectangle's own edge pixels.
  graphics->drawRectangle(*pen, left, top, width - 1, height - 1);
}

}  // namespace VSTGUI
