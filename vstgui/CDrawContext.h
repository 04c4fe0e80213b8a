// A drawing pass's context: the graphics target of a window's surface (or of
// an off-screen bitmap, COffscreenContext) with the toolkit's drawing state:
// origin offset, clip, colours, pen, line style and width, draw mode, font.
// Without a target every operation draws nothing but still keeps the state.
//
// The colour, line width, line style, draw mode and clip setters compare with
// the stored value first and reach the target only on a change, so that
// setting the same state for every view costs nothing.
//
// Threads: user interface only.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "vstgui/CBaseObject.h"
#include "vstgui/CColor.h"
#include "vstgui/CPoint.h"
#include "vstgui/CRect.h"
#include "vstgui/platform/Graphics.h"
#include "vstgui/platform/GraphicsFactory.h"

namespace VSTGUI {

class CFontDesc;
class CFrame;

// Line style 0 is solid; any other is drawn dashed.
constexpr int32_t kLineSolid = 0;
// Draw mode 0 copies without smoothing; any other is smoothed.
constexpr int32_t kCopyMode = 0;

class CDrawContext : public CBaseObject {
 public:
  // A context on the window's surface given by the device context; without
  // one it has no target. The device context stays the caller's.
  CDrawContext(CFrame* frame, platform::NativeDeviceContext deviceContext,
               platform::NativeWindow window,
               platform::GraphicsFactory& factory = platform::nativeGraphicsFactory());
  ~CDrawContext() override;

  // The clip is kept in device coordinates: the rectangle moved by the offset.
  void setClipRect(const CRect& clip);
  CRect& getClipRect(CRect& clip) const;

  void setFrameColor(const CColor& color);
  const CColor& getFrameColor() const { return frameColor; }
  void setFillColor(const CColor& color);
  const CColor& getFillColor() const { return fillColor; }
  // Always reaches the font brush.
  void setFontColor(const CColor& color);
  const CColor& getFontColor() const { return fontColor; }
  void setLineStyle(int32_t style);
  int32_t getLineStyle() const { return lineStyle; }
  void setLineWidth(int32_t width);
  int32_t getLineWidth() const { return lineWidth; }
  void setDrawMode(int32_t mode);
  int32_t getDrawMode() const { return drawMode; }

  // Shares the font when size is 0 or less or equal to its own and style is
  // -1 or equal to its own; otherwise uses a new description with its name
  // and the given size and style in place of its own. Null changes nothing.
  void setFont(CFontDesc* font, int32_t size = 0, int32_t style = -1);
  CFontDesc* getFont() const { return font; }

  void moveTo(const CPoint& point);
  // Draws with the pen from the pen position to the point; the pen position
  // becomes the point in every case.
  void lineTo(const CPoint& point);
  // The pen position in device coordinates.
  const CPoint& getPenPosition() const { return penPosition; }
  // Fills the rectangle with the fill colour, then outlines its edge pixels
  // with the frame colour. Corners given in either order draw the same.
  void drawRect(const CRect& rect);

  CFrame* getFrame() const { return frame; }
  platform::NativeWindow getWindow() const { return window; }
  // The target, or null when the context has none.
  platform::Graphics* getGraphics() const { return graphics.get(); }

  // Top-left corner of the window on the screen, (0, 0) without a window.
  CPoint screenOffset;
  // The drawing origin: every coordinate given to the context is moved by it.
  CPoint offset;

 protected:
  // Gives the context its target after construction (an off-screen bitmap's).
  void setGraphics(std::unique_ptr<platform::Graphics> target) { graphics = std::move(target); }
  platform::GraphicsFactory& getFactory() const { return factory; }

 private:
  void setDefaults();

  platform::GraphicsFactory& factory;
  platform::NativeWindow window;
  CFrame* frame;
  CFontDesc* font = nullptr;
  CColor fontColor;
  CPoint penPosition;
  int32_t lineWidth = 0;
  CColor frameColor;
  CColor fillColor;
  // Differ from the defaults, so that setting the defaults reaches the target.
  int32_t lineStyle = 1;
  int32_t drawMode = 3;
  CRect clipRect{0, 0, 1000, 1000};
  std::unique_ptr<platform::Graphics> graphics;
  std::unique_ptr<platform::Pen> pen;
  std::unique_ptr<platform::SolidBrush> fillBrush;
  std::unique_ptr<platform::SolidBrush> fontBrush;
};

}  // namespace VSTGUI
