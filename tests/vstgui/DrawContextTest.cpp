// The drawing context's state and what of it reaches the graphics target,
// counted with a recording fake.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RecordingGraphics.h"
#include "TestPng.h"
#include "vstgui/CBitmap.h"
#include "vstgui/CDrawContext.h"
#include "vstgui/CFontDesc.h"
#include "vstgui/COffscreenContext.h"

namespace VSTGUI {
namespace testing {
namespace {

// Stands in for a window's device context; the fake never looks at it.
int fakeDeviceContext;

// Every test shares one recording factory whose call log holds what reached the graphics target.
class DrawContextTest : public ::testing::Test {
 protected:
  // Clears the log after construction so that a test sees only the calls its own steps cause, not
  // the defaults a new context sets.
  Owned<CDrawContext> makeContext() {
    auto context = own(new CDrawContext(nullptr, &fakeDeviceContext, nullptr, factory));
    factory.calls.clear();
    return context;
  }

  RecordingGraphicsFactory factory;
};

TEST_F(DrawContextTest, ANewContextSetsItsDefaultsOnTheTarget) {
  auto context = own(new CDrawContext(nullptr, &fakeDeviceContext, nullptr, factory));
  // The pen and the font brush are created black and then set white; the pairing with the getters
  // below shows that the pen carries the frame colour, brush1 the fill colour and brush2 the font
  // colour.
  const CallLog expected = {
      "create graphics on device context",
      "create pen ff000000 1.000000",
      "create brush1 ff000000",
      "create brush2 ff000000",
      "pen color ffffffff",
      "pen dash solid",
      "pen width 1.000000",
      "brush1 color ff000000",
      "brush2 color ffffffff",
      "smoothing none",
  };
  EXPECT_EQ(factory.calls, expected);
  EXPECT_EQ(context->getFrameColor(), kWhiteCColor);
  EXPECT_EQ(context->getFillColor(), kBlackCColor);
  EXPECT_EQ(context->getFontColor(), kWhiteCColor);
  EXPECT_EQ(context->getLineWidth(), 1);
  EXPECT_EQ(context->getLineStyle(), kLineSolid);
  EXPECT_EQ(context->getDrawMode(), kCopyMode);
  EXPECT_EQ(context->getFont(), kSystemFont);
  EXPECT_STREQ(kSystemFont->getName(), "Arial");
  EXPECT_EQ(kSystemFont->getSize(), 12);
  CRect clip;
  // With no frame, the clip defaults to 0,0,1000,1000.
  EXPECT_EQ(context->getClipRect(clip), CRect(0, 0, 1000, 1000));
}

struct SetterCase {
  const char* name;
  std::function<void(CDrawContext&)> set;
  const char* call;
  // The number of log entries expected after two identical sets: 1 where the context compares with
  // its current state, 2 where it does not.
  size_t callsForTwoSets;
};

TEST_F(DrawContextTest, SettingTheSameStateTwiceReachesTheTargetOnce) {
  const CColor grey{128, 128, 128, 255};
  const SetterCase cases[] = {
      {"clip", [](CDrawContext& c) { c.setClipRect(CRect(1, 2, 30, 40)); }, "clip", 1},
      {"frame colour", [&](CDrawContext& c) { c.setFrameColor(grey); }, "pen color", 1},
      {"fill colour", [&](CDrawContext& c) { c.setFillColor(grey); }, "brush1 color", 1},
      {"line width", [](CDrawContext& c) { c.setLineWidth(3); }, "pen width", 1},
      {"line style", [](CDrawContext& c) { c.setLineStyle(1); }, "pen dash", 1},
      {"draw mode", [](CDrawContext& c) { c.setDrawMode(1); }, "smoothing", 1},
      // The font colour is not compared.
      {"font colour", [&](CDrawContext& c) { c.setFontColor(grey); }, "brush2 color", 2},
  };
  for (const SetterCase& setter : cases) {
    auto context = makeContext();
    setter.set(*context);
    setter.set(*context);
    EXPECT_EQ(factory.count(setter.call), setter.callsForTwoSets) << setter.name;
    // The whole log must match the count, so a setter causes no target calls besides its own.
    EXPECT_EQ(factory.calls.size(), setter.callsForTwoSets) << setter.name;
  }
}

// Each setter is given the value that a new context already has, so none of them reaches the
// target except the uncompared font colour.
TEST_F(DrawContextTest, SettingTheDefaultsAgainReachesOnlyTheFontBrush) {
  auto context = makeContext();
  context->setFrameColor(kWhiteCColor);
  context->setFillColor(kBlackCColor);
  context->setLineWidth(1);
  context->setLineStyle(kLineSolid);
  context->setDrawMode(kCopyMode);
  context->setClipRect(CRect(0, 0, 1000, 1000));
  context->setFontColor(kWhiteCColor);
  EXPECT_EQ(factory.calls, CallLog{"brush2 color ffffffff"});
}

// The offset is added before anything reaches the target but is not part of stored state:
// moveTo(0,0) and lineTo(5,5) become 10,20 to 15,25; CRect(7,8,2,3) becomes 17,28,12,23 and is
// sent from its smaller corner as x 12, y 23, 5 by 5 (the outline one smaller); the clip 1,2,31,42
// becomes 11,22 sized 30 by 40, while getClipRect answers the unmoved rectangle.
TEST_F(DrawContextTest, CoordinatesAreMovedByTheOffset) {
  auto context = makeContext();
  context->offset = CPoint(10, 20);
  context->moveTo(CPoint(0, 0));
  context->lineTo(CPoint(5, 5));
  EXPECT_EQ(context->getPenPosition(), CPoint(15, 25));
  context->drawRect(CRect(7, 8, 2, 3));
  context->setClipRect(CRect(1, 2, 31, 42));
  CRect clip;
  EXPECT_EQ(context->getClipRect(clip), CRect(1, 2, 31, 42));
  const CallLog expected = {
      "line 10 20 15 25",
      "fill 12 23 5 5",
      "outline 12 23 4 4",
      "clip 11 22 30 40",
  };
  EXPECT_EQ(factory.calls, expected);
}

// Without a device context no graphics exist, but the pen position still moves by the offset (2,2
// plus 3,4 gives 5,6), and the clip and draw mode are still stored.
TEST_F(DrawContextTest, WithoutATargetStateIsKeptAndNothingIsDrawn) {
  auto context = own(new CDrawContext(nullptr, nullptr, nullptr, factory));
  factory.calls.clear();
  context->offset = CPoint(3, 4);
  context->moveTo(CPoint(1, 1));
  context->lineTo(CPoint(2, 2));
  context->drawRect(CRect(0, 0, 5, 5));
  context->setClipRect(CRect(0, 0, 8, 8));
  context->setDrawMode(1);
  context->setFrameColor(kBlackCColor);
  EXPECT_EQ(context->getGraphics(), nullptr);
  EXPECT_EQ(context->getPenPosition(), CPoint(5, 6));
  CRect clip;
  EXPECT_EQ(context->getClipRect(clip), CRect(0, 0, 8, 8));
  EXPECT_EQ(context->getDrawMode(), 1);
  // The pen exists without a target and still takes its colour.
  EXPECT_EQ(factory.calls, CallLog{"pen color ff000000"});
}

TEST_F(DrawContextTest, BitmapsDrawAtTheRectangleMovedByTheOrigin) {
  auto bitmap = own(new CBitmap(44, 88));
  auto context = makeContext();
  context->offset = CPoint(3, 4);
  // The destination 5,10 moved by the offset 3,4 gives 8,14; the source point 0,44 and the alpha
  // 128 pass through unchanged, while draw and drawTransparent send alpha 255.
  bitmap->drawAlphaBlend(context.get(), CRect(5, 10, 49, 54), CPoint(0, 44), 128);
  bitmap->draw(context.get(), CRect(0, 0, 44, 44));
  bitmap->drawTransparent(context.get(), CRect(0, 0, 44, 44), CPoint(0, 44));
  const CallLog expected = {
      "image 0 44 8 14 44 44 128",
      "image 0 0 3 4 44 44 255",
      "image 0 44 3 4 44 44 255",
  };
  EXPECT_EQ(factory.calls, expected);
}

TEST_F(DrawContextTest, AnOffscreenContextDrawsIntoItsOwnBitmap) {
  // Asks for a 500 by 134 bitmap with a black background; the checks below read it back.
  auto context = own(new COffscreenContext(nullptr, 500, 134, kBlackCColor, factory));
  ASSERT_NE(context->getBitmap(), nullptr);
  EXPECT_EQ(context->getBitmap()->getWidth(), 500);
  EXPECT_EQ(context->getBitmap()->getHeight(), 134);
  EXPECT_EQ(context->getBackgroundColor(), kBlackCColor);
  // The target comes after the defaults: nothing but the graphics reaches it
  // until something is drawn.
  EXPECT_EQ(factory.calls.back(), "create graphics on image");
  EXPECT_EQ(factory.count("smoothing"), 0u);
  EXPECT_EQ(factory.count("clip"), 0u);
}

TEST(DrawContextFont, SameSizeAndStyleShareTheDescriptionOtherwiseANewOne) {
  RecordingGraphicsFactory factory;
  auto context = own(new CDrawContext(nullptr, nullptr, nullptr, factory));
  // The reference count of the shared system font before this context takes its own reference.
  const int32_t shared = kSystemFont->getNbReference();

  // Asking for the font's own size and style keeps that description: the system font loses the
  // context's reference and the big font gains one, which makes 2.
  context->setFont(kBigFont, 14, 0);
  EXPECT_EQ(context->getFont(), kBigFont);
  EXPECT_EQ(kSystemFont->getNbReference(), shared - 1);
  EXPECT_EQ(kBigFont->getNbReference(), 2);

  // A size that differs from the system font's gives a fresh description held only by the context,
  // and the big font drops back to 1; the style -1 ends as 0 here.
  context->setFont(kSystemFont, 14, -1);
  EXPECT_EQ(kBigFont->getNbReference(), 1);
  ASSERT_NE(context->getFont(), kSystemFont);
  EXPECT_STREQ(context->getFont()->getName(), "Arial");
  EXPECT_EQ(context->getFont()->getSize(), 14);
  EXPECT_EQ(context->getFont()->getStyle(), 0);
  EXPECT_EQ(context->getFont()->getNbReference(), 1);

  // A size of 0 and a style of 2 end as size 13 and style 2 on a description named after the
  // symbol font.
  context->setFont(kSymbolFont, 0, 2);
  EXPECT_STREQ(context->getFont()->getName(), "Symbol");
  EXPECT_EQ(context->getFont()->getSize(), 13);
  EXPECT_EQ(context->getFont()->getStyle(), 2);

  // A null font leaves the current one in place.
  context->setFont(nullptr);
  EXPECT_STREQ(context->getFont()->getName(), "Symbol");

  context->setFont(kSystemFont);
  EXPECT_EQ(context->getFont(), kSystemFont);
  EXPECT_EQ(kSystemFont->getNbReference(), shared);
  // Destroying the context gives back the reference it held on the system font.
  context.reset();
  EXPECT_EQ(kSystemFont->getNbReference(), shared - 1);
}

// After the release the context holds the only reference, so setting that same font again must not
// free it before it is read; with size 21 a new description is made that copies the name and
// style.
TEST(DrawContextFont, SettingTheFontItAloneHoldsKeepsIt) {
  RecordingGraphicsFactory factory;
  auto context = own(new CDrawContext(nullptr, nullptr, nullptr, factory));
  auto* font = new CFontDesc("Courier", 20, 1);
  context->setFont(font);
  font->release();
  ASSERT_EQ(font->getNbReference(), 1);
  context->setFont(context->getFont());
  context->setFont(context->getFont(), 21);
  EXPECT_STREQ(context->getFont()->getName(), "Courier");
  EXPECT_EQ(context->getFont()->getSize(), 21);
  EXPECT_EQ(context->getFont()->getStyle(), 1);
}

TEST(FontDesc, SetNameKeepsAnEqualNameAndCopiesAnother) {
  auto* font = new CFontDesc("Arial", 12);
  const char* stored = font->getName();
  // An equal name keeps the stored pointer, while a different name is copied, so changing the
  // caller's buffer afterwards does not change the font.
  font->setName("Arial");
  EXPECT_EQ(font->getName(), stored);
  char changing[] = "Verdana";
  font->setName(changing);
  changing[0] = 'X';
  EXPECT_STREQ(font->getName(), "Verdana");
  font->setName(nullptr);
  EXPECT_EQ(font->getName(), nullptr);
  font->release();
}

}  // namespace
}  // namespace testing
}  // namespace VSTGUI
