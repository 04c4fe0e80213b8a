// Strip knobs: which frame of the strip a value selects, how the sub-image
// count follows the bitmap, and when the knob counts as needing a redraw.
// Drawing calls are read from a recording graphics target.
#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>

#include "RecordingGraphics.h"
#include "TestPng.h"
#include "resources/ResourceIds.h"
#include "vstgui/CAnimKnob.h"
#include "vstgui/CBitmap.h"
#include "vstgui/CDrawContext.h"

namespace VSTGUI {
namespace testing {
namespace {

// NaN and the infinities check that values outside the normal range still select a frame inside
// the strip.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Stands in for a window's device context; the fake never looks at it.
int fakeDeviceContext;

struct Strip {
  int resource;
  int32_t count;
  int32_t height;
};
// 103 frames of 44 rows make the 4532-row knob strip; 5 frames of 56 rows make the selector.
const Strip kGainStrip{grumbox::kKnobImage, 103, 44};
const Strip kSelectorStrip{grumbox::kSelectorImage, 5, 56};

class AnimKnobTest : public ::testing::Test {
 protected:
  Owned<CAnimKnob> makeKnob(const Strip& strip, CBitmap* bitmap) {
    // The view is exactly one frame square, placed at (10, 20).
    auto knob = own(new CAnimKnob(CRect(10, 20, 10 + strip.height, 20 + strip.height), nullptr, 0,
                                  strip.count, strip.height, bitmap, CPoint()));
    knob->setInset(0);
    return knob;
  }

  // The source row at which the knob's drawing reads its bitmap.
  int32_t drawnSourceRow(CAnimKnob& knob) {
    // Each call uses a fresh context that draws through the recording factory. The call list is
    // cleared first, so only this draw's records are searched.
    auto context = own(new CDrawContext(nullptr, &fakeDeviceContext, nullptr, factory));
    factory.calls.clear();
    knob.draw(context.get());
    for (const std::string& call : factory.calls) {
      int sourceX = 0;
      int sourceY = 0;
      // Takes the second number of the first image record; -1 means the draw recorded no image at
      // all.
      if (std::sscanf(call.c_str(), "image %d %d", &sourceX, &sourceY) == 2) {
        return sourceY;
      }
    }
    return -1;
  }

  RecordingGraphicsFactory factory;
};

TEST_F(AnimKnobTest, TheValueSelectsAFrameOfTheStripAndNeverOneOutsideIt) {
  struct Case {
    const Strip* strip;
    float value;
    int32_t frame;
  };
  // Results match rounding value * (count - 1) to the nearest frame. On 103 frames, 0.25 * 102 =
  // 25.5 gives 26, 0.004 gives 0.408 and so frame 0, 0.005 gives 0.51 and so frame 1. On 5 frames,
  // 0.375 * 4 = 1.5 gives 2 and 0.124 gives 0.496, so frame 0. Values below the range and NaN give
  // the first frame; values above it give the last.
  const Case cases[] = {
      {&kGainStrip, 0.0f, 0},       {&kGainStrip, 0.5f, 51},      {&kGainStrip, 1.0f, 102},
      {&kGainStrip, 0.25f, 26},     {&kGainStrip, 0.995f, 101},   {&kGainStrip, 0.004f, 0},
      {&kGainStrip, 0.005f, 1},     {&kGainStrip, kNaN, 0},       {&kGainStrip, -1.0f, 0},
      {&kGainStrip, -kInfinity, 0}, {&kGainStrip, 7.0f, 102},     {&kGainStrip, kInfinity, 102},
      {&kGainStrip, 1e30f, 102},    {&kGainStrip, 1.004f, 102},   {&kSelectorStrip, 0.0f, 0},
      {&kSelectorStrip, 0.25f, 1},  {&kSelectorStrip, 0.5f, 2},   {&kSelectorStrip, 0.75f, 3},
      {&kSelectorStrip, 1.0f, 4},   {&kSelectorStrip, 0.375f, 2}, {&kSelectorStrip, 0.124f, 0},
      {&kSelectorStrip, 0.126f, 1}, {&kSelectorStrip, kNaN, 0},   {&kSelectorStrip, 7.0f, 4},
  };
  for (const Case& c : cases) {
    auto bitmap = own(new CBitmap(c.strip->resource));
    auto knob = makeKnob(*c.strip, bitmap.get());
    knob->setValue(c.value);
    EXPECT_EQ(drawnSourceRow(*knob), c.frame * c.strip->height)
        << c.strip->count << " frames at " << c.value;
    // Each case draws before this check, and drawing leaves the knob clean.
    EXPECT_FALSE(knob->isDirty());
  }
}

TEST_F(AnimKnobTest, TheSubImageCountIsTakenFromTheBitmap) {
  auto bitmap = own(new CBitmap(grumbox::kKnobImage));
  struct Case {
    const char* name;
    CBitmap* bitmap;
    int32_t count;
    int32_t height;
    int32_t countAfter;
  };
  // The count becomes the bitmap height divided by the sub-image height, rounded down: 4532 / 44 =
  // 103, 4532 / 56 = 80 and 4532 / 1 = 4532. The count passed in is ignored unless there is no
  // bitmap or the height is 0.
  const Case cases[] = {
      {"4532 rows of 44", bitmap.get(), 7, 44, 103},
      {"4532 rows of 56", bitmap.get(), 103, 56, 80},
      {"no bitmap keeps the count", nullptr, 7, 44, 7},
      {"height 0 keeps the count", bitmap.get(), 7, 0, 7},
      {"4532 rows of 1", bitmap.get(), 7, 1, 4532},
  };
  for (const Case& c : cases) {
    auto knob =
        own(new CAnimKnob(CRect(0, 0, 44, 44), nullptr, 0, c.count, c.height, c.bitmap, CPoint()));
    EXPECT_EQ(knob->getSubImageCount(), c.countAfter) << c.name;
    EXPECT_EQ(knob->getSubImageHeight(), c.height) << c.name;
  }

  auto knob = own(new CAnimKnob(CRect(0, 0, 44, 44), nullptr, 0, 5, 56, bitmap.get(), CPoint()));
  // A height of 2266 splits the 4532 rows into 2 frames.
  knob->setSubImageHeight(4532 / 2);
  EXPECT_EQ(knob->getSubImageCount(), 2);
  // Afterwards the height is 44 and the count 103, the size of the 44 by 44 view.
  knob->fitSubImageHeight();
  EXPECT_EQ(knob->getSubImageHeight(), 44);
  EXPECT_EQ(knob->getSubImageCount(), 103);
}

TEST_F(AnimKnobTest, AStripKnobRedrawsWhenItsFrameOrHandlePointChanges) {
  auto bitmap = own(new CBitmap(grumbox::kKnobImage));
  struct Case {
    const char* name;
    float drawnAt;
    float setTo;
    bool samePoint;
    bool sameFrame;
    bool dirty;
  };
  // Frames here: 0.0047 * 102 = 0.48 is frame 0 and 0.0051 * 102 = 0.52 is frame 1, so the frame
  // changes while the handle point stays the same. 0.5 and 0.52 give frames 51 and 53. The dirty
  // column follows the frame.
  const Case cases[] = {
      {"a tiny change inside one frame", 0.5f, 0.5001f, true, true, false},
      {"the same value", 0.3f, 0.3f, true, true, false},
      {"less than a pixel into the next frame", 0.0047f, 0.0051f, true, false, true},
      {"a pixel and a frame further", 0.5f, 0.52f, false, false, true},
      {"from a value to no number", 0.5f, kNaN, false, false, true},
  };
  for (const Case& c : cases) {
    auto knob = makeKnob(kGainStrip, bitmap.get());
    // The knob first draws at setTo to record its point and row, then at drawnAt, so that last
    // draw leaves it clean before setTo is applied again.
    knob->setValue(c.setTo);
    const CPoint newPoint = knob->handlePointForValue();
    const int32_t newRow = drawnSourceRow(*knob);
    knob->setValue(c.drawnAt);
    const int32_t oldRow = drawnSourceRow(*knob);
    EXPECT_EQ(knob->handlePointForValue() == newPoint, c.samePoint) << c.name;
    EXPECT_EQ(oldRow == newRow, c.sameFrame) << c.name;

    knob->setValue(c.setTo);
    EXPECT_EQ(knob->isDirty(), c.dirty) << c.name;
  }
}

TEST_F(AnimKnobTest, AMarkMakesItDirtyUntilTheNextDraw) {
  auto bitmap = own(new CBitmap(grumbox::kKnobImage));
  auto knob = makeKnob(kGainStrip, bitmap.get());
  knob->setValue(0.5f);
  drawnSourceRow(*knob);
  EXPECT_FALSE(knob->isDirty());
  knob->setDirty(true);
  EXPECT_TRUE(knob->isDirty());
  drawnSourceRow(*knob);
  EXPECT_FALSE(knob->isDirty());
}

TEST_F(AnimKnobTest, ACopyRecountsItsFramesAndKeepsItsSettings) {
  auto bitmap = own(new CBitmap(grumbox::kSelectorImage));
  auto knob = makeKnob(kSelectorStrip, bitmap.get());
  knob->setInverseBitmap(true);
  knob->setValue(0.75f);
  drawnSourceRow(*knob);
  auto copy = own(static_cast<CAnimKnob*>(knob->newCopy()));
  EXPECT_EQ(bitmap->getNbReference(), 3);
  EXPECT_TRUE(copy->getInverseBitmap());
  EXPECT_EQ(copy->getSubImageCount(), 5);
  EXPECT_EQ(copy->getSubImageHeight(), 56);
  EXPECT_EQ(copy->getInset(), 0);
  EXPECT_EQ(copy->getValue(), 0.75f);
  EXPECT_TRUE(copy->isTypeOf("CAnimKnob"));
  // 0.75 on five frames is frame 3, so the copy reads from row 3 * 56 = 168.
  EXPECT_EQ(drawnSourceRow(*copy), 3 * 56);
}

}  // namespace
}  // namespace testing
}  // namespace VSTGUI
