// The view tree drawing into off-screen images, checked pixel by pixel: order,
// clipping, the update rectangle, origins of nested and off-screen
// containers, background colours and bitmaps. Runs on the platform's real
// graphics backend.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "TestPng.h"
#include "ViewProbes.h"
#include "resources/ResourceIds.h"
#include "vstgui/CBitmap.h"
#include "vstgui/COffscreenContext.h"

namespace VSTGUI {
namespace testing {
namespace {

// Pixels are blue, green, red, alpha, premultiplied.
constexpr CColor kRed{255, 0, 0, 255};
constexpr CColor kGreen{0, 255, 0, 255};
constexpr CColor kBlue{0, 0, 255, 255};
constexpr CColor kYellow{255, 255, 0, 255};
constexpr CColor kWhite{255, 255, 255, 255};
// The same colours as they sit in the bitmap's bytes. kClearPixel is what the tests expect
// wherever drawing never reached, such as outside the update rectangle.
const Pixel kRedPixel{0, 0, 255, 255};
const Pixel kGreenPixel{0, 255, 0, 255};
const Pixel kBluePixel{255, 0, 0, 255};
const Pixel kYellowPixel{0, 255, 255, 255};
const Pixel kClearPixel{0, 0, 0, 0};

// Reads the pixel through the bitmap behind the context. Pixel coordinates equal frame coordinates
// because each image is the frame's size.
Pixel pixel(const COffscreenContext& context, int32_t x, int32_t y) {
  return pixelAt(*context.getBitmap(), x, y);
}

struct Expectation {
  CPoint point;
  Pixel pixel;
};

// Compares the described strings rather than the arrays, so a failure prints both pixels as text.
// Because EXPECT is used, every point is checked even after one fails.
void expectPixels(const COffscreenContext& context, std::initializer_list<Expectation> expected) {
  for (const Expectation& e : expected) {
    EXPECT_EQ(describe(pixel(context, e.point.x, e.point.y)), describe(e.pixel))
        << "at " << describePoint(e.point);
  }
}

// Each channel within the tolerance.
bool near(const Pixel& actual, const Pixel& expected, int tolerance) {
  // The channels are promoted to int before subtracting, so 100 against 101 gives -1 rather than
  // wrapping. With a tolerance of 1 that pair passes; with 0 it fails.
  for (int channel = 0; channel < 4; ++channel) {
    if (std::abs(actual[channel] - expected[channel]) > tolerance) {
      return false;
    }
  }
  return true;
}

// A 100 x 60 frame with a green background whose probes share one log. The frame is released at
// the end of each test, and its children go with it.
class ViewDrawing : public ::testing::Test {
 protected:
  ViewDrawing() : frame(own(new ProbeFrame(CRect(0, 0, 100, 60), log))) {
    frame->setBackgroundColor(kGreen);
  }

  // The container takes the new view for good; the returned pointer stays valid only while the
  // tree holds the view.
  ProbeView* add(CViewContainer* container, const CRect& size, const std::string& name,
                 const CColor& paint) {
    auto* view = new ProbeView(size, name, log);
    view->paint = paint;
    container->addView(view);
    return view;
  }
  // Each call gives a fresh image of the frame's full size.
  Owned<COffscreenContext> image() {
    return own(new COffscreenContext(frame.get(), 100, 60, kBlackCColor));
  }

  EventLog log;
  Owned<ProbeFrame> frame;
};

// The update rectangle ends at x 75. Red and blue cross it. White lies at 80..95 wholly outside
// it, and the hidden view is skipped, so only two draw entries appear.
TEST_F(ViewDrawing, TheFrameDrawsItsChildrenInOrderInsideItsClipAndSkipsTheOthers) {
  add(frame.get(), CRect(10, 10, 50, 50), "red", kRed);
  add(frame.get(), CRect(30, 20, 70, 40), "blue", kBlue);
  add(frame.get(), CRect(80, 10, 95, 50), "white", kWhite);
  ProbeView* hidden = add(frame.get(), CRect(0, 0, 100, 60), "hidden", kYellow);
  hidden->setVisible(false);
  auto context = image();
  // Only the drawing below should be in the log.
  log.clear();

  frame->drawRect(context.get(), CRect(0, 0, 75, 60));
  // Each drawn child gets the whole update rectangle, not that rectangle cut to its own size.
  const EventLog expected = {"red draw 0,0,75,60", "blue draw 0,0,75,60"};
  EXPECT_EQ(log, expected);
  // Column 74 is still the frame's green and column 75 is untouched. At 85,20 the pixel is clear
  // although white covers it, because it lies outside the update rectangle.
  expectPixels(*context, {
                             {{5, 5}, kGreenPixel},
                             {{20, 15}, kRedPixel},
                             {{40, 30}, kBluePixel},
                             {{60, 25}, kBluePixel},
                             {{74, 30}, kGreenPixel},
                             {{75, 30}, kClearPixel},
                             {{85, 20}, kClearPixel},
                         });
  CRect clip;
  // The clear pixels past 75 show the drawing was clipped. This check catches a clip left narrowed
  // after drawRect returns.
  EXPECT_EQ(context->getClipRect(clip), CRect(0, 0, 100, 60)) << "the clip is given back";
  // ProbeView::drawRect clears the dirty flag, so a view still dirty was never drawn.
  EXPECT_TRUE(hidden->isDirty()) << "never drawn";
}

TEST_F(ViewDrawing, AChildCrossingTheUpdateRectangleIsDrawnOnlyInsideIt) {
  add(frame.get(), CRect(30, 20, 70, 40), "blue", kBlue);
  auto context = image();
  // Blue spans 30..70, but the update rectangle ends at 40. Column 39 is blue, column 40 is
  // untouched, and 20,30 shows the frame background.
  frame->drawRect(context.get(), CRect(0, 0, 40, 60));
  expectPixels(*context, {
                             {{39, 30}, kBluePixel},
                             {{40, 30}, kClearPixel},
                             {{20, 30}, kGreenPixel},
                         });
  auto empty = image();
  log.clear();
  // A zero-width rectangle at x 40 reaches no child and leaves the image untouched.
  frame->drawRect(empty.get(), CRect(40, 10, 40, 50));
  EXPECT_TRUE(log.empty()) << "an empty update rectangle draws nothing";
  EXPECT_EQ(describe(pixel(*empty, 40, 30)), describe(kClearPixel));
}

TEST_F(ViewDrawing, NestedContainersDrawTheirChildrenAtTheirOwnOrigin) {
  // The container sits at 20,10, and its children's rectangles are relative to that point. Red at
  // 5,5..15,15 lands at 25,15..35,25 in the image, so 34,24 is red and 35,25 is the container's
  // yellow.
  auto* container = new CViewContainer(CRect(20, 10, 80, 50), nullptr);
  container->setBackgroundColor(kYellow);
  frame->addView(container);
  add(container, CRect(5, 5, 15, 15), "red", kRed);
  // Blue at 50,30..90,70 maps to 70,40..110,80 but is cut by the container's edge at 80,50. That
  // is why 79,49 is blue while 80,45 and 75,50 show the frame's green.
  add(container, CRect(50, 30, 90, 70), "blue", kBlue);

  auto direct = image();
  frame->draw(direct.get());
  expectPixels(*direct, {
                            {{5, 5}, kGreenPixel},
                            {{22, 12}, kYellowPixel},
                            {{25, 15}, kRedPixel},
                            {{34, 24}, kRedPixel},
                            {{35, 25}, kYellowPixel},
                            {{75, 45}, kBluePixel},
                            {{79, 49}, kBluePixel},
                            {{80, 45}, kGreenPixel},
                            {{75, 50}, kGreenPixel},
                        });

  // The same picture through an off-screen image of the container, in full
  // and for an update rectangle that cuts through it.
  container->setOffscreenDrawing(true);
  // Both update rectangles start at 0,0 and cover all 60 rows, so the right edge alone decides
  // which pixels must match the direct drawing.
  for (const CRect& update : {CRect(0, 0, 100, 60), CRect(0, 0, 30, 60)}) {
    SCOPED_TRACE(describeRect(update));
    auto offscreen = image();
    frame->drawRect(offscreen.get(), update);
    int differences = 0;
    for (int32_t y = 0; y < 60; ++y) {
      for (int32_t x = 0; x < 100; ++x) {
        const bool inside = x < update.right;
        const Pixel expected = inside ? pixel(*direct, x, y) : kClearPixel;
        // Counting mismatches keeps the 6000 comparisons to one failure line per update rectangle.
        differences += pixel(*offscreen, x, y) == expected ? 0 : 1;
      }
    }
    EXPECT_EQ(differences, 0);
  }
}

// The filled field says whether the colour must appear inside the container or the pixels stay
// clear.
struct BackgroundCase {
  const char* name;
  bool transparent;
  uint8_t alpha;
  bool filled;
};

TEST(ContainerBackground, ATransparentContainerSkipsOnlyAnOpaqueColour) {
  const BackgroundCase cases[] = {
      {"opaque container, opaque colour", false, 255, true},
      {"opaque container, translucent colour", false, 128, true},
      {"transparent container, opaque colour", true, 255, false},
      {"transparent container, translucent colour", true, 128, true},
  };
  for (const BackgroundCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto container = own(new CViewContainer(CRect(0, 0, 10, 10), nullptr));
    container->setTransparency(c.transparent);
    container->setBackgroundColor(CColor{200, 0, 0, c.alpha});
    // No frame is given; the container draws into the context alone.
    auto context = own(new COffscreenContext(nullptr, 10, 10, kBlackCColor));
    container->draw(context.get());
    // Red 200 at the colour's opacity, premultiplied, inside the outline (a
    // translucent outline covers the edge pixels twice).
    const Pixel filled{0, 0, static_cast<uint8_t>((200 * c.alpha + 127) / 255), c.alpha};
    // Points 1, 5 and 8 stay off the edge rows and columns 0 and 9. A tolerance of 1 absorbs the
    // blending's rounding.
    for (const CPoint& point : {CPoint(1, 1), CPoint(5, 5), CPoint(8, 8)}) {
      const Pixel actual = pixelAt(*context->getBitmap(), point.x, point.y);
      EXPECT_TRUE(near(actual, c.filled ? filled : kClearPixel, 1))
          << describe(actual) << " at " << describePoint(point);
    }
  }
}

// Each pixel of the context against the background image at the same place,
// inside the rectangle; clear outside it.
int countDifferences(const COffscreenContext& context, const CBitmap& background,
                     const CRect& drawn) {
  // The rectangle is half open: left and top are inside, right and bottom are outside.
  int differences = 0;
  for (int32_t y = 0; y < context.getHeight(); ++y) {
    for (int32_t x = 0; x < context.getWidth(); ++x) {
      const bool inside = x >= drawn.left && x < drawn.right && y >= drawn.top && y < drawn.bottom;
      const Pixel expected = inside ? pixelAt(background, x, y) : kClearPixel;
      // Only translucent pixels go through premultiplied rounding, so they get a tolerance of 1.
      // Opaque and clear pixels must match exactly.
      const bool translucent = expected[3] != 0 && expected[3] != 255;
      differences += near(pixel(context, x, y), expected, translucent ? 1 : 0) ? 0 : 1;
    }
  }
  return differences;
}

TEST(BackgroundImage, TheFrameShowsItsBackgroundInsideTheUpdateRectangleOnly) {
  // The asserted size lets the frame and image match the bitmap pixel for pixel, so
  // countDifferences can compare the same coordinates.
  auto background = own(new CBitmap(grumbox::kBackgroundImage));
  ASSERT_EQ(background->getWidth(), 500);
  ASSERT_EQ(background->getHeight(), 134);
  auto frame = own(new CFrame(CRect(0, 0, 500, 134), nullptr, nullptr));
  frame->setBackground(background.get());
  // The test's reference plus the one the frame takes in setBackground.
  EXPECT_EQ(background->getNbReference(), 2);
  auto context = own(new COffscreenContext(frame.get(), 500, 134, kBlackCColor));
  const CRect update(100, 20, 300, 100);
  frame->drawRect(context.get(), update);
  EXPECT_EQ(countDifferences(*context, *background, update), 0);
  // Destroying the frame gives its reference back, leaving only the test's.
  frame.reset();
  EXPECT_EQ(background->getNbReference(), 1);
}

TEST(BackgroundImage, AContainerTakesItsPartOfTheImageFromItsBackgroundOffset) {
  auto background = own(new CBitmap(grumbox::kBackgroundImage));
  auto frame = own(new CFrame(CRect(0, 0, 500, 134), nullptr, nullptr));
  // Only the container should mark the image; everything outside its area must stay clear.
  frame->setTransparency(true);
  const CRect area(100, 20, 300, 100);
  auto* container = new CViewContainer(area, nullptr);
  container->setBackground(background.get());
  // An offset equal to the container's position makes its top-left pixel show the image's pixel
  // 100,20. The result therefore matches the bitmap at the same frame coordinates.
  container->setBackgroundOffset(CPoint(area.left, area.top));
  frame->addView(container);
  auto context = own(new COffscreenContext(frame.get(), 500, 134, kBlackCColor));
  frame->draw(context.get());
  EXPECT_EQ(countDifferences(*context, *background, area), 0);
}

}  // namespace
}  // namespace testing
}  // namespace VSTGUI
