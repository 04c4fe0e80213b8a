// Drawing bitmaps and rectangles into off-screen contexts, looking at the
// pixels that arrive. Runs on the platform's real graphics backend.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>

#include "TestPng.h"
#include "resources/ResourceIds.h"
#include "vstgui/CBitmap.h"
#include "vstgui/COffscreenContext.h"
#include "vstgui/platform/Graphics.h"

namespace VSTGUI {
namespace testing {
namespace {

constexpr CColor kRed{255, 0, 0, 255};
constexpr CColor kBlue{0, 0, 255, 255};
// These are how describe spells kRed and kBlue, blue first.
const char* const kRedPixel = "0,0,255,255";
const char* const kBluePixel = "255,0,0,255";
// A new context reads 0,0,0,0 wherever nothing has been drawn, despite the colour passed to it.
const char* const kClear = "0,0,0,0";

Pixel offscreenPixel(const COffscreenContext& context, int32_t x, int32_t y) {
  return pixelAt(*context.getBitmap(), x, y);
}

// Each channel within the tolerance. GDI+ rounds translucent pixels through
// unpremultiplied values, cairo does not; both round a scaled opacity their
// own way.
void expectNear(const Pixel& actual, const Pixel& expected, int tolerance, const char* where) {
  for (int channel = 0; channel < 4; ++channel) {
    EXPECT_LE(std::abs(actual[channel] - expected[channel]), tolerance)
        << where << ": " << describe(actual) << " against " << describe(expected);
  }
}

TEST(KnobStrip, FrameKDrawnAtFullOpacityIsThatFrame) {
  auto knob = own(new CBitmap(grumbox::kKnobImage));
  for (int32_t frame : {0, 51, 102}) {
    auto context = own(new COffscreenContext(nullptr, 44, 44, kBlackCColor));
    // The offset's y of 44 * frame selects that frame's rows of the strip.
    knob->draw(context.get(), CRect(0, 0, 44, 44), CPoint(0, 44 * frame));
    for (int32_t y = 0; y < 44; ++y) {
      for (int32_t x = 0; x < 44; ++x) {
        const Pixel source = pixelAt(*knob, x, 44 * frame + y);
        // Opaque and clear pixels arrive exactly; GDI+ takes translucent ones
        // through unpremultiplied values and back, a step of 1 at most.
        const bool translucent = source[3] != 0 && source[3] != 255;
        expectNear(offscreenPixel(*context, x, y), source, translucent ? 1 : 0, "frame");
      }
    }
  }
}

TEST(KnobStrip, FrameKDrawnAtAlpha128IsThatFrameAtHalfOpacity) {
  auto knob = own(new CBitmap(grumbox::kKnobImage));
  const int32_t frame = 70;
  auto context = own(new COffscreenContext(nullptr, 44, 44, kBlackCColor));
  knob->drawAlphaBlend(context.get(), CRect(0, 0, 44, 44), CPoint(0, 44 * frame), 128);
  int visible = 0;
  for (int32_t y = 0; y < 44; ++y) {
    for (int32_t x = 0; x < 44; ++x) {
      const Pixel source = pixelAt(*knob, x, 44 * frame + y);
      Pixel expected{};
      for (int channel = 0; channel < 4; ++channel) {
        // Each channel is scaled by 128/255: 255 gives (32640 + 127) / 255 = 128, and 200 gives
        // 100.
        expected[channel] = static_cast<uint8_t>((source[channel] * 128 + 127) / 255);
      }
      expectNear(offscreenPixel(*context, x, y), expected, 2, "knob");
      visible += source[3] == 255 ? 1 : 0;
    }
  }
  // Guards against a frame with no opaque pixels, which would pass trivially.
  EXPECT_GT(visible, 0);
}

// A strip of two 2 x 2 frames: red, then white above and clear below.
std::vector<uint8_t> twoFrameStrip() {
  PngPicture strip;
  strip.width = 2;
  strip.height = 4;
  strip.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
  // Each row holds 2 pixels of 4 bytes. The last row's colour 9 has alpha 0, so it must draw as
  // clear whatever its colour.
  strip.rows = {255, 0,   0,   255, 255, 0,   0,   255,  //
                255, 0,   0,   255, 255, 0,   0,   255,  //
                255, 255, 255, 255, 255, 255, 255, 255,  //
                9,   9,   9,   0,   9,   9,   9,   0};
  return encodePng(strip);
}

TEST(BitmapDrawing, CopiesThePartAtTheOffsetToTheRectangleMovedByTheOrigin) {
  auto strip = decoded(twoFrameStrip());
  auto context = own(new COffscreenContext(nullptr, 5, 5, kBlackCColor));
  // The offset moves the destination one pixel right, so CRect(1, 1, 3, 3) covers (2, 1) to (4,
  // 3); the source offset of row 2 selects frame 1.
  context->offset = CPoint(1, 0);
  strip->draw(context.get(), CRect(1, 1, 3, 3), CPoint(0, 2));
  // Frame 1 lands at (2, 1) to (3, 2): white 254 above, clear below.
  for (int32_t y = 0; y < 5; ++y) {
    for (int32_t x = 0; x < 5; ++x) {
      const bool white = y == 1 && (x == 2 || x == 3);
      EXPECT_EQ(describe(offscreenPixel(*context, x, y)), white ? "254,254,254,255" : kClear)
          << x << "," << y;
    }
  }
}

TEST(BitmapDrawing, HalfOpacityOverOpaqueBlack) {
  auto strip = decoded(twoFrameStrip());
  auto context = own(new COffscreenContext(nullptr, 2, 2, kBlackCColor));
  context->setFillColor(kBlackCColor);
  context->setFrameColor(kBlackCColor);
  // Paints the whole 2 by 2 target opaque black first, since a new context starts clear.
  context->drawRect(CRect(0, 0, 2, 2));
  strip->drawAlphaBlend(context.get(), CRect(0, 0, 2, 2), CPoint(0, 2), 128);
  // White 254 at 128/255 over black: 127.5; alpha stays 255. The clear row
  // leaves black.
  expectNear(offscreenPixel(*context, 0, 0), {127, 127, 127, 255}, 1, "white row");
  expectNear(offscreenPixel(*context, 1, 0), {127, 127, 127, 255}, 1, "white row");
  EXPECT_EQ(describe(offscreenPixel(*context, 0, 1)), "0,0,0,255");
}

// Which of fill, outline or nothing the pixel (x, y) of a rectangle drawing
// should show, for a rectangle from (left, top) to (right, bottom) exclusive.
const char* expectedRectPixel(const CRect& area, int32_t x, int32_t y) {
  const bool inside = x >= area.left && x < area.right && y >= area.top && y < area.bottom;
  if (!inside) {
    return kClear;
  }
  // The outline is the first and last row and column inside the area. CRect(2, 3, 7, 8) outlines
  // columns 2 and 6 and rows 3 and 7, and fills columns 3 to 5 of rows 4 to 6.
  const bool edge = x == area.left || x == area.right - 1 || y == area.top || y == area.bottom - 1;
  return edge ? kBluePixel : kRedPixel;
}

struct RectCase {
  const char* name;
  CRect drawn;
  CPoint origin;
  // This is where the pixels land after the origin has moved the drawn rectangle.
  CRect covered;  // in device pixels
};

TEST(DrawRect, FillsTheAreaAndOutlinesItsEdgePixels) {
  const RectCase cases[] = {
      {"plain", CRect(2, 3, 7, 8), CPoint(0, 0), CRect(2, 3, 7, 8)},
      {"corners swapped", CRect(7, 8, 2, 3), CPoint(0, 0), CRect(2, 3, 7, 8)},
      {"moved by the origin", CRect(2, 3, 7, 8), CPoint(1, 1), CRect(3, 4, 8, 9)},
      {"whole image", CRect(0, 0, 10, 10), CPoint(0, 0), CRect(0, 0, 10, 10)},
  };
  for (const RectCase& rectCase : cases) {
    auto context = own(new COffscreenContext(nullptr, 10, 10, kBlackCColor));
    context->offset = rectCase.origin;
    context->setFillColor(kRed);
    context->setFrameColor(kBlue);
    context->drawRect(rectCase.drawn);
    for (int32_t y = 0; y < 10; ++y) {
      for (int32_t x = 0; x < 10; ++x) {
        EXPECT_EQ(describe(offscreenPixel(*context, x, y)),
                  expectedRectPixel(rectCase.covered, x, y))
            << rectCase.name << " at " << x << "," << y;
      }
    }
  }
}

TEST(DrawRect, EditorSizeFills500By134AndOutlines499By133) {
  auto context = own(new COffscreenContext(nullptr, 500, 134, kBlackCColor));
  context->setFillColor(kRed);
  context->setFrameColor(kBlue);
  context->drawRect(CRect(0, 0, 500, 134));
  const struct {
    int32_t x, y;
    const char* expected;
  } probes[] = {{0, 0, kBluePixel},     {499, 0, kBluePixel},   {0, 133, kBluePixel},
                {499, 133, kBluePixel}, {250, 0, kBluePixel},   {0, 67, kBluePixel},
                {499, 67, kBluePixel},  {250, 133, kBluePixel}, {1, 1, kRedPixel},
                {498, 132, kRedPixel},  {250, 67, kRedPixel},   {498, 1, kRedPixel}};
  for (const auto& probe : probes) {
    EXPECT_EQ(describe(offscreenPixel(*context, probe.x, probe.y)), probe.expected)
        << probe.x << "," << probe.y;
  }
}

TEST(DrawRect, StaysInsideTheClip) {
  auto context = own(new COffscreenContext(nullptr, 10, 10, kBlackCColor));
  context->setFillColor(kRed);
  context->setFrameColor(kRed);
  context->setClipRect(CRect(0, 0, 5, 10));
  context->drawRect(CRect(2, 3, 7, 8));
  // The clip ends before column 5, so column 4 is drawn while columns 5 and 6 stay clear, although
  // both lie inside the rectangle.
  EXPECT_EQ(describe(offscreenPixel(*context, 4, 5)), kRedPixel);
  EXPECT_EQ(describe(offscreenPixel(*context, 5, 5)), kClear);
  EXPECT_EQ(describe(offscreenPixel(*context, 6, 5)), kClear);
}

TEST(OffscreenContext, ClipCoversTheBitmapWhateverTheSigns) {
  auto editorSized = own(new COffscreenContext(nullptr, 500, 134, kBlackCColor));
  auto negative = own(new COffscreenContext(nullptr, -5, 10, kBlackCColor));
  CRect clip;
  EXPECT_EQ(editorSized->getClipRect(clip), CRect(0, 0, 500, 134));
  // A width of -5 still gives a clip that spans the same columns, from -5 to 0.
  EXPECT_EQ(negative->getClipRect(clip), CRect(-5, 0, 0, 10));
  // Its bitmap cannot exist: drawing does nothing and the target keeps the
  // failure.
  negative->drawRect(CRect(-5, 0, 0, 10));
  ASSERT_NE(negative->getGraphics(), nullptr);
  // A last status of 0 means success, as for a fresh context; anything else marks a failure.
  EXPECT_NE(negative->getGraphics()->getLastStatus(), 0);
}

TEST(GraphicsStatus, AFailedDrawIsKeptAndDrawingGoesOn) {
  auto context = own(new COffscreenContext(nullptr, 4, 4, kBlackCColor));
  // A bitmap with width -1 cannot exist, so drawing it fails.
  auto broken = own(new CBitmap(-1, 4));
  EXPECT_EQ(context->getGraphics()->getLastStatus(), 0);
  broken->draw(context.get(), CRect(0, 0, 4, 4));
  const int32_t failure = context->getGraphics()->getLastStatus();
  EXPECT_NE(failure, 0);
  context->setFillColor(kRed);
  context->setFrameColor(kRed);
  context->drawRect(CRect(0, 0, 4, 4));
  EXPECT_EQ(describe(offscreenPixel(*context, 1, 1)), kRedPixel);
  // The later successful draw leaves the earlier failure in place instead of resetting it.
  EXPECT_EQ(context->getGraphics()->getLastStatus(), failure);
}

}  // namespace
}  // namespace testing
}  // namespace VSTGUI
