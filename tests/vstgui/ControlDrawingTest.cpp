// What the controls draw: the editor's buttons, gain knobs and mode selector
// drawn from the product's own artwork into an off-screen image and compared
// pixel by pixel with the composition of their strips, and the knob's handle
// as it reaches a recording graphics target.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "RecordingGraphics.h"
#include "TestPng.h"
#include "resources/ResourceIds.h"
#include "vstgui/CAnimKnob.h"
#include "vstgui/CBitmap.h"
#include "vstgui/CDrawContext.h"
#include "vstgui/CKnob.h"
#include "vstgui/COffscreenContext.h"
#include "vstgui/COnOffButton.h"

namespace VSTGUI {
namespace testing {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The editor's controls: five buttons, two gain knobs and the selector.
const CRect kButtonRects[] = {CRect(154, 94, 194, 115), CRect(197, 94, 237, 115),
                              CRect(263, 94, 303, 115), CRect(306, 94, 346, 115),
                              CRect(394, 94, 434, 115)};
const CRect kGainRects[] = {CRect(64, 34, 108, 78), CRect(392, 34, 436, 78)};
const CRect kSelectorRect(222, 28, 278, 84);

// A part of a bitmap shown at a rectangle of the image.
struct Placed {
  CRect rect;
  const CBitmap* bitmap;
  CPoint source;
};

// The whole off-screen image against the composition: inside a placed
// rectangle the bitmap's pixel at the matching place, elsewhere nothing.
// Opaque and clear pixels must arrive exactly; GDI+ takes translucent ones
// through unpremultiplied values and back, a step of 1 at most.
void expectComposition(const COffscreenContext& context, const std::vector<Placed>& parts,
                       const std::string& what) {
  int mismatches = 0;
  std::string first;
  for (int32_t y = 0; y < context.getHeight(); ++y) {
    for (int32_t x = 0; x < context.getWidth(); ++x) {
      Pixel expected{0, 0, 0, 0};
      for (const Placed& part : parts) {
        if (x >= part.rect.left && x < part.rect.right && y >= part.rect.top &&
            y < part.rect.bottom) {
          expected = pixelAt(*part.bitmap, part.source.x + x - part.rect.left,
                             part.source.y + y - part.rect.top);
        }
      }
      const Pixel actual = pixelAt(*context.getBitmap(), x, y);
      const int tolerance = expected[3] != 0 && expected[3] != 255 ? 1 : 0;
      bool same = true;
      for (int channel = 0; channel < 4; ++channel) {
        same = same && std::abs(actual[channel] - expected[channel]) <= tolerance;
      }
      if (!same && mismatches++ == 0) {
        first = std::to_string(x) + "," + std::to_string(y) + ": " + describe(actual) +
                " instead of " + describe(expected);
      }
    }
  }
  EXPECT_EQ(mismatches, 0) << what << ", first at " << first;
}

Owned<COffscreenContext> editorSizedImage() {
  return own(new COffscreenContext(nullptr, 500, 134, kBlackCColor));
}

TEST(ControlDrawing, AButtonShowsTheTop21RowsOfTheHalfOfItsState) {
  auto image = own(new CBitmap(grumbox::kButtonImage));
  ASSERT_EQ(image->getHeight(), 50);
  struct Case {
    float value;
    int32_t sourceRow;
  };
  const Case cases[] = {{0.0f, 0}, {-0.0f, 0}, {1.0f, 25}, {0.7f, 25}, {1e-7f, 25}, {kNaN, 25}};
  for (const Case& c : cases) {
    auto context = editorSizedImage();
    std::vector<Placed> expected;
    for (const CRect& rect : kButtonRects) {
      auto button = own(new COnOffButton(rect, nullptr, 2, image.get(), 0));
      button->setValue(c.value);
      button->draw(context.get());
      expected.push_back({rect, image.get(), CPoint(0, c.sourceRow)});
    }
    expectComposition(*context, expected, "buttons at " + std::to_string(c.value));
  }
}

// The frame that the strip of a knob of that many frames shows for a value.
int32_t expectedFrame(float value, int32_t frames) {
  if (std::isnan(value) || value < 0.0f) {
    return 0;
  }
  const double position = std::floor((frames - 1) * static_cast<double>(value) + 0.5);
  return position > frames - 1 ? frames - 1 : static_cast<int32_t>(position);
}

TEST(ControlDrawing, AGainKnobShowsTheFrameOfItsValue) {
  auto strip = own(new CBitmap(grumbox::kKnobImage));
  ASSERT_EQ(strip->getHeight(), 4532);
  for (float value : {0.0f, 0.1f, 0.25f, 0.5f, 0.73f, 0.999f, 1.0f, kNaN, -1.0f, 7.0f}) {
    auto context = editorSizedImage();
    std::vector<Placed> expected;
    for (const CRect& rect : kGainRects) {
      auto knob = own(new CAnimKnob(rect, nullptr, 0, 103, 44, strip.get(), CPoint()));
      knob->setInset(0);
      knob->setValue(value);
      knob->draw(context.get());
      expected.push_back({rect, strip.get(), CPoint(0, 44 * expectedFrame(value, 103))});
    }
    expectComposition(*context, expected, "gain knobs at " + std::to_string(value));
  }
}

TEST(ControlDrawing, TheSelectorShowsFrameKAtKQuarters) {
  auto strip = own(new CBitmap(grumbox::kSelectorImage));
  ASSERT_EQ(strip->getHeight(), 280);
  struct Case {
    float value;
    int32_t frame;
  };
  const Case cases[] = {{0.0f, 0},   {0.25f, 1}, {0.5f, 2},  {0.75f, 3}, {1.0f, 4},
                        {0.375f, 2}, {kNaN, 0},  {-1.0f, 0}, {7.0f, 4}};
  for (const Case& c : cases) {
    auto context = editorSizedImage();
    auto selector = own(new CAnimKnob(kSelectorRect, nullptr, 1, 5, 56, strip.get(), CPoint()));
    selector->setInset(0);
    selector->setValue(c.value);
    selector->draw(context.get());
    expectComposition(*context, {{kSelectorRect, strip.get(), CPoint(0, 56 * c.frame)}},
                      "selector at " + std::to_string(c.value));
  }
}

// Stands in for a window's device context; the fake never looks at it.
int fakeDeviceContext;

class KnobDrawingTest : public ::testing::Test {
 protected:
  // The calls that drawing the knob makes, without the context's own set-up.
  CallLog drawingCalls(CKnob& knob, const char* onlyStartingWith = "") {
    auto context = own(new CDrawContext(nullptr, &fakeDeviceContext, nullptr, factory));
    factory.calls.clear();
    knob.draw(context.get());
    CallLog calls;
    for (const std::string& call : factory.calls) {
      if (call.rfind(onlyStartingWith, 0) == 0) {
        calls.push_back(call);
      }
    }
    return calls;
  }

  RecordingGraphicsFactory factory;
};

TEST_F(KnobDrawingTest, TheHandleIsAShadowLineAndALineTowardsTheCentre) {
  struct Case {
    float value;
    CallLog calls;
  };
  const Case cases[] = {
      // Handle point (22, 3) at the top; the centre is (32, 42).
      {0.5f, {"pen color ff7f7f7f", "line 31 23 31 42", "pen color ffffffff", "line 32 22 32 41"}},
      // Handle point (9, 35) at the lower left.
      {0.0f, {"pen color ff7f7f7f", "line 18 55 31 42", "pen color ffffffff", "line 19 54 32 41"}},
  };
  for (const Case& c : cases) {
    auto knob = own(new CKnob(CRect(10, 20, 54, 64), nullptr, 0, nullptr, CPoint()));
    knob->setValue(c.value);
    EXPECT_EQ(drawingCalls(*knob), c.calls) << c.value;
    EXPECT_FALSE(knob->isDirty());
  }
}

TEST_F(KnobDrawingTest, TheHandleColoursAreTheKnobs) {
  auto knob = own(new CKnob(CRect(10, 20, 54, 64), nullptr, 0, nullptr, CPoint()));
  knob->setValue(0.5f);
  knob->setShadowColor(CColor{1, 2, 3, 255});
  knob->setHandleColor(CColor{4, 5, 6, 128});
  EXPECT_TRUE(knob->isDirty());
  const CallLog expected = {"pen color ff010203", "pen color 80040506"};
  EXPECT_EQ(drawingCalls(*knob, "pen color"), expected);
}

TEST_F(KnobDrawingTest, TheBackgroundComesFromTheOffsetPoint) {
  auto strip = own(new CBitmap(grumbox::kKnobImage));
  auto knob = own(new CKnob(CRect(10, 20, 54, 64), nullptr, 0, strip.get(), CPoint(0, 132)));
  const CallLog expected = {"image 0 132 10 20 44 44 255"};
  EXPECT_EQ(drawingCalls(*knob, "image"), expected);
}

TEST_F(KnobDrawingTest, AHandleBitmapIsDrawnCentredOnTheHandlePointInsteadOfLines) {
  PngPicture picture;
  picture.width = 6;
  picture.height = 4;
  picture.colorType = 0;
  picture.rows.assign(24, 200);
  auto handle = decoded(encodePng(picture));
  auto knob = own(new CKnob(CRect(10, 20, 54, 64), nullptr, 0, nullptr, CPoint()));
  knob->setHandleBitmap(handle.get());
  knob->setHandleBitmap(handle.get());
  EXPECT_EQ(handle->getNbReference(), 2);
  // Half the width plus 2.5, truncated.
  EXPECT_EQ(knob->getInset(), 5);
  knob->setValue(0.5f);
  // Handle point (22, 5): the bitmap's corner is 3 left and 2 above it.
  const CallLog expected = {"image 0 0 29 23 6 4 255"};
  EXPECT_EQ(drawingCalls(*knob, "image"), expected);
  EXPECT_TRUE(drawingCalls(*knob, "line").empty());

  auto copy = own(static_cast<CKnob*>(knob->newCopy()));
  EXPECT_EQ(handle->getNbReference(), 3);
  EXPECT_EQ(copy->getHandleBitmap(), handle.get());
  copy.reset();
  knob->setHandleBitmap(nullptr);
  EXPECT_EQ(handle->getNbReference(), 1);
  EXPECT_EQ(knob->getInset(), 5);
}

}  // namespace
}  // namespace testing
}  // namespace VSTGUI
