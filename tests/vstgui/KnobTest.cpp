// Rotary knobs: the geometry of angles and handle points, circular and
// linear drags through a frame without a window, pinning at the ends, the
// wheel and the arrow keys, and values from a host that are no number or out
// of range.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "ControlRecorders.h"
#include "TestPng.h"
#include "vstgui/CFrame.h"
#include "vstgui/CKnob.h"
#include "vstgui/COffscreenContext.h"

namespace VSTGUI {
namespace testing {
namespace {

// NaN and the infinities stand for what a host may send; the host-value test requires each to
// leave the handle inside the knob and every edited value within 0 to 1.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// The knob under test lies away from the frame's corner, so that every point
// it is given must be made relative to its own corner.
constexpr int32_t kLeft = 100;
constexpr int32_t kTop = 40;

// The knob's box for a given diameter, placed at (kLeft, kTop); with the default 44 it spans x 100
// to 144 and y 40 to 84.
CRect knobRect(int32_t diameter) {
  return CRect(kLeft, kTop, kLeft + diameter, kTop + diameter);
}

// A point given relative to the knob, in the frame's coordinates.
CPoint at(int32_t x, int32_t y) {
  // at(22, 0) gives (122, 40), the top middle of a 44 knob; valueForPoint and handlePointForValue
  // take and give knob-relative points, so only the frame's mouse and wheel events need this
  // offset.
  return CPoint(kLeft + x, kTop + y);
}

// Each test builds a fresh 500 by 134 frame whose editor and knob listener write into one shared
// log, so the order of edit calls from both sides can be checked together.
class KnobTest : public ::testing::Test {
 protected:
  // Adds a knob with tag 7, the number the edit events report, sets its value and draws it so the
  // value counts as shown. It then empties the log so that each case sees only what its own
  // actions record.
  CKnob* attachKnob(int32_t diameter = 44, float value = 0.0f) {
    auto* knob = new CKnob(knobRect(diameter), &listener, 7, nullptr, CPoint());
    frame->addView(knob);
    knob->setValue(value);
    drawn(knob);
    events.clear();
    return knob;
  }

  // Draws the knob as the frame's paint would, so that its value counts as
  // shown.
  void drawn(CKnob* knob) {
    // The context has the frame's size, so a knob anywhere in the frame lies inside it.
    auto context = own(new COffscreenContext(nullptr, 500, 134, kBlackCColor));
    knob->draw(context.get());
  }

  // Declared before the frame: members are built in order, so the listener and editor exist when
  // the frame receives the editor's address, and they are destroyed after the frame and the knobs
  // in it.
  EventLog events;
  RecordingListener listener{events};
  // Several tests set its knobMode to choose between circular and linear drags for the knobs in
  // this frame.
  RecordingEditor editor{events};
  Owned<CFrame> frame = own(new CFrame(CRect(0, 0, 500, 134), nullptr, &editor));
};

// The expected doubles are the float values of 225 and -270 degrees in radians, widened exactly,
// so a sweep kept in double precision would fail here.
TEST_F(KnobTest, ANewKnobHasTheDefaultSweepInSinglePrecision) {
  CKnob* knob = attachKnob();
  EXPECT_EQ(static_cast<double>(knob->getStartAngle()), 3.9269907474517822);
  EXPECT_EQ(static_cast<double>(knob->getRangeAngle()), -4.71238899230957);
  EXPECT_EQ(knob->getInset(), 3);
  EXPECT_EQ(knob->getZoomFactor(), 1.5f);
  EXPECT_EQ(knob->getHandleColor(), (CColor{255, 255, 255, 255}));
  EXPECT_EQ(knob->getShadowColor(), (CColor{127, 127, 127, 255}));
  EXPECT_TRUE(knob->getWantsFocus());
}

// Points are relative to the knob. With the centre at (22, 22), the left edge lies at 180 degrees
// and gives (225 - 180) / 270 = 0.1667. The right edge, at 0 degrees, gives 225 / 270 = 0.8333,
// and so does the centre itself. The bottom gap splits at the middle column: points left of it
// read 0, points right of it read 1.
TEST_F(KnobTest, ValueForPointFollowsTheAngleAndSplitsTheDeadZone) {
  struct Case {
    int32_t diameter;
    CPoint point;
    double value;
  };
  const Case cases[] = {
      {44, CPoint(22, 0), 0.5},
      {44, CPoint(0, 22), 0.166666641831398},
      {44, CPoint(44, 22), 0.8333333134651184},
      {44, CPoint(21, 44), 0.0},
      {44, CPoint(10, 44), 0.0},
      {44, CPoint(23, 44), 1.0},
      {44, CPoint(34, 44), 1.0},
      {44, CPoint(22, 22), 0.8333333134651184},
      // Lower left at 225 degrees is the start, lower right at -45 the end;
      // single precision leaves them a hair inside the range.
      {44, CPoint(0, 44), 1.4404833e-08},
      {44, CPoint(44, 44), 0.9999998807907104},
      {56, CPoint(28, 0), 0.5},
      {56, CPoint(0, 28), 0.166666641831398},
      {56, CPoint(27, 56), 0.0},
      {56, CPoint(29, 56), 1.0},
  };
  for (const Case& c : cases) {
    CKnob* knob = attachKnob(c.diameter);
    // Exact equality holds because each expected double is the float result written out in full,
    // so the cast gives back the very float the knob must return.
    EXPECT_EQ(knob->valueForPoint(c.point), static_cast<float>(c.value))
        << "radius " << c.diameter / 2 << " at " << c.point.x << "," << c.point.y;
  }
}

// Handle points are rounded to pixels on a circle shrunk by the inset. Diameter 44, inset 0, value
// 0 is 225 degrees: 22 - 15.56 = 6.44 gives x 6, and 22 + 15.56 = 37.56 gives y 38. Diameter 56,
// value 0.25 is 157.5 degrees, (2.13, 17.3), so (2, 17). Inset 3 shrinks the radius to 19, so
// value 0.5 lands at y 3.
TEST_F(KnobTest, HandlePointForValueOnTheEditorsKnobs) {
  struct Case {
    int32_t diameter;
    int32_t inset;
    float value;
    CPoint point;
  };
  const Case cases[] = {
      {44, 0, 0.0f, CPoint(6, 38)}, {44, 0, 0.5f, CPoint(22, 0)},  {44, 0, 1.0f, CPoint(38, 38)},
      {56, 0, 0.0f, CPoint(8, 48)}, {56, 0, 0.25f, CPoint(2, 17)}, {56, 0, 1.0f, CPoint(48, 48)},
      {44, 3, 0.5f, CPoint(22, 3)}, {44, 3, 0.0f, CPoint(9, 35)},
  };
  for (const Case& c : cases) {
    CKnob* knob = attachKnob(c.diameter, c.value);
    knob->setInset(c.inset);
    const CPoint point = knob->handlePointForValue();
    EXPECT_EQ(point, c.point) << "radius " << c.diameter / 2 << ", inset " << c.inset << ", value "
                              << c.value << ": " << point.x << "," << point.y;
  }
}

// A Control click resets 0.8 to the default 0.5 and answers MouseHandledNoTracking, so the frame
// sends the knob no moves or release afterwards. The log shows the reset's own beginEdit and
// endEdit nested inside those of the press.
TEST_F(KnobTest, AControlClickRestoresTheDefaultInsideThePressesGesture) {
  CKnob* knob = attachKnob(44, 0.8f);
  EXPECT_EQ(frame->onMouseDown(at(30, 10), kLButton | kControl), MouseHandledNoTracking);
  EXPECT_EQ(knob->getValue(), 0.5f);
  const EventLog expected = {
      "modifierClicked 22", "editStarted", "beginEdit 7", "editStarted", "beginEdit 7",
      "valueChanged 0.5",   "endEdit 7",   "editEnded",   "endEdit 7",   "editEnded",
  };
  EXPECT_EQ(events, expected);
  // The press also gives the knob the focus, since a new knob wants focus.
  EXPECT_EQ(frame->getFocusView(), knob);

  // No drag follows the default click.
  events.clear();
  // A tracked knob would move to 0 at the start corner, so an unchanged 0.5 and an empty log show
  // that no tracking followed.
  frame->onMouseMoved(at(0, 44), kLButton | kControl);
  frame->onMouseUp(at(0, 44), kLButton | kControl);
  EXPECT_EQ(knob->getValue(), 0.5f);
  EXPECT_TRUE(events.empty());
}

// A right press opens and closes an edit with no valueChanged, and the move to the right edge does
// not carry 0.3 to 0.8333.
TEST_F(KnobTest, ARightButtonPressOpensAndClosesAGestureWithoutAChange) {
  CKnob* knob = attachKnob(44, 0.3f);
  EXPECT_EQ(frame->onMouseDown(at(22, 0), kRButton), MouseHandled);
  frame->onMouseMoved(at(44, 22), kRButton);
  frame->onMouseUp(at(44, 22), kRButton);
  EXPECT_EQ(knob->getValue(), 0.3f);
  const EventLog expected = {"modifierClicked 8", "editStarted", "beginEdit 7", "endEdit 7",
                             "editEnded"};
  EXPECT_EQ(events, expected);
}

// In the circular mode the press itself moves the value: the top middle gives 0.5 at once, then
// the right edge gives 0.8333. Each becomes one valueChanged inside a single gesture.
TEST_F(KnobTest, ACircularPressJumpsToThePointersAngle) {
  CKnob* knob = attachKnob(44, 0.2f);
  EXPECT_EQ(frame->onMouseDown(at(22, 0), kLButton), MouseHandled);
  EXPECT_EQ(knob->getValue(), 0.5f);
  frame->onMouseMoved(at(44, 22), kLButton);
  EXPECT_FLOAT_EQ(knob->getValue(), 0.8333333f);
  frame->onMouseUp(at(44, 22), kLButton);
  const EventLog expected = {"editStarted",           "beginEdit 7", "valueChanged 0.5",
                             "valueChanged 0.833333", "endEdit 7",   "editEnded"};
  EXPECT_EQ(events, expected);
}

// A linear drag adds the pixels moved up and the pixels moved right, then divides by 200, or by
// 300 with Shift. So 100 up plus 100 right makes 200 and takes 0 to 1, and Shift with 30 right
// takes 0.5 to 0.5 + 30 / 300 = 0.6. Results beyond either end are clamped.
TEST_F(KnobTest, LinearDragsCoverTheRangeIn200PixelsOr300WithShift) {
  struct Case {
    const char* name;
    float start;
    ButtonState buttons;
    int32_t right;
    int32_t up;
    float value;
  };
  const Case cases[] = {
      {"200 up", 0.0f, kLButton, 0, 200, 1.0f},
      {"200 right", 0.0f, kLButton, 200, 0, 1.0f},
      {"100 up and 100 right", 0.0f, kLButton, 100, 100, 1.0f},
      {"100 up", 0.0f, kLButton, 0, 100, 0.5f},
      {"50 down", 0.5f, kLButton, 0, -50, 0.25f},
      {"50 left", 0.5f, kLButton, -50, 0, 0.25f},
      {"up and back left cancel", 0.5f, kLButton, -40, 40, 0.5f},
      {"Shift, 300 up", 0.0f, kLButton | kShift, 0, 300, 1.0f},
      {"Shift, 150 up", 0.0f, kLButton | kShift, 0, 150, 0.5f},
      {"Shift, 30 right", 0.5f, kLButton | kShift, 30, 0, 0.6f},
      {"beyond the maximum", 0.5f, kLButton, 0, 400, 1.0f},
      {"beyond the minimum", 0.5f, kLButton, -300, -300, 0.0f},
  };
  editor.knobMode = kLinearMode;
  for (const Case& c : cases) {
    CKnob* knob = attachKnob(44, c.start);
    const CPoint from = at(20, 20);
    frame->onMouseDown(from, c.buttons);
    // A circular press at (20, 20), up and left of the centre at 135 degrees, would jump to 0.333,
    // so an unchanged value shows that the drag is linear.
    EXPECT_EQ(knob->getValue(), c.start) << c.name << ": a linear press changes nothing";
    frame->onMouseMoved(CPoint(from.x + c.right, from.y - c.up), c.buttons);
    frame->onMouseUp(CPoint(from.x + c.right, from.y - c.up), c.buttons);
    EXPECT_NEAR(knob->getValue(), c.value, 1e-6) << c.name;
  }
}

// Each expected value sums every move's pixels over the resolution in force before that move:
// 100/200, then 2/200, 30/300, 20/300 and 20/200. The value is therefore continuous at each change
// of Shift.
TEST_F(KnobTest, ShiftPressedDuringALinearDragChangesTheResolutionWithoutAJump) {
  editor.knobMode = kLinearMode;
  CKnob* knob = attachKnob(44, 0.0f);
  const CPoint from = at(20, 20);
  frame->onMouseDown(from, kLButton);
  frame->onMouseMoved(CPoint(from.x, from.y - 100), kLButton);
  EXPECT_NEAR(knob->getValue(), 0.5, 1e-6);
  // Shift alone, without a move, does nothing yet.
  frame->onMouseMoved(CPoint(from.x, from.y - 100), kLButton | kShift);
  EXPECT_NEAR(knob->getValue(), 0.5, 1e-6);
  // The move on which Shift is seen still counts at 200 pixels per range...
  frame->onMouseMoved(CPoint(from.x, from.y - 102), kLButton | kShift);
  EXPECT_NEAR(knob->getValue(), 0.51, 1e-6);
  // ...and from there on at 300.
  frame->onMouseMoved(CPoint(from.x, from.y - 132), kLButton | kShift);
  EXPECT_NEAR(knob->getValue(), 0.61, 1e-6);
  // Shift released: the move on which that is seen still counts at 300...
  frame->onMouseMoved(CPoint(from.x, from.y - 152), kLButton);
  EXPECT_NEAR(knob->getValue(), 0.61 + 20.0 / 300.0, 1e-6);
  // ...and from there on at 200 again.
  frame->onMouseMoved(CPoint(from.x, from.y - 172), kLButton);
  EXPECT_NEAR(knob->getValue(), 0.71 + 20.0 / 300.0, 1e-6);
  frame->onMouseUp(CPoint(from.x, from.y - 172), kLButton);
}

// Modes 0 and 1 drag circularly and Alt turns them linear; mode 2 drags linearly and Alt turns it
// circular. Shift changes only the resolution, never the mode.
TEST_F(KnobTest, TheKnobModeAndAltChooseBetweenCircularAndLinear) {
  struct Case {
    int32_t mode;
    ButtonState buttons;
    bool linear;
  };
  const Case cases[] = {
      {0, kLButton, false},         {0, kLButton | kAlt, true}, {1, kLButton, false},
      {1, kLButton | kAlt, true},   {2, kLButton, true},        {2, kLButton | kAlt, false},
      {2, kLButton | kShift, true},
  };
  for (const Case& c : cases) {
    editor.knobMode = c.mode;
    CKnob* knob = attachKnob(44, 0.2f);
    // A circular press jumps to the top (0.5); a linear one keeps 0.2 until
    // the pointer moves.
    frame->onMouseDown(at(22, 0), c.buttons);
    frame->onMouseUp(at(22, 0), c.buttons);
    EXPECT_EQ(knob->getValue(), c.linear ? 0.2f : 0.5f)
        << "mode " << c.mode << " with buttons " << c.buttons;
  }
}

// Called directly rather than through a frame, the knob still tracks. With Alt, 30 pixels up from
// 0 gives 30 / 200 = 0.15, a linear drag, and the listener still sees the edit open and close.
TEST_F(KnobTest, APressBeforeTheKnobIsAttachedDragsCircularly) {
  auto knob = own(new CKnob(knobRect(44), &listener, 7, nullptr, CPoint()));
  knob->setDirty(false);
  EXPECT_EQ(knob->onMouseDown(at(22, 0), kLButton | kAlt), MouseHandled);
  EXPECT_EQ(knob->onMouseMoved(at(22, -30), kLButton | kAlt), MouseHandled);
  EXPECT_EQ(knob->onMouseUp(at(22, -30), kLButton | kAlt), MouseHandled);
  EXPECT_NEAR(knob->getValue(), 0.15, 1e-6) << "linear from 0 by 30 pixels up";
  EXPECT_EQ(events.front(), "editStarted");
  EXPECT_EQ(events.back(), "editEnded");

  // This frame has no editor and the knob has no listener, yet a plain press must still be handled
  // and jump circularly to 0.5 at the top.
  auto bare = own(new CFrame(CRect(0, 0, 500, 134), nullptr, nullptr));
  auto* inBareFrame = new CKnob(knobRect(44), nullptr, 7, nullptr, CPoint());
  bare->addView(inBareFrame);
  EXPECT_EQ(bare->onMouseDown(at(22, 0), kLButton), MouseHandled);
  EXPECT_EQ(inBareFrame->getValue(), 0.5f);
}

// Points on a circle of radius 20 around the knob's centre at the angles of
// 0.1, 0.3, 0.45, 0.55, 0.7 and 0.9 of the sweep, rounded to pixels.
const CPoint kAbout01(3, 28);
const CPoint kAbout03(6, 10);
const CPoint kAbout045(17, 3);
const CPoint kAbout055(27, 3);
const CPoint kAbout07(38, 10);
const CPoint kAbout09(41, 28);

// Confirms the chosen points against valueForPoint to within 0.01 before the drag test below
// relies on them.
TEST_F(KnobTest, TheChosenPointsLieWhereTheirNamesSay) {
  CKnob* knob = attachKnob();
  const std::pair<CPoint, double> points[] = {{kAbout01, 0.1},   {kAbout03, 0.3}, {kAbout045, 0.45},
                                              {kAbout055, 0.55}, {kAbout07, 0.7}, {kAbout09, 0.9}};
  for (const auto& [point, value] : points) {
    EXPECT_NEAR(knob->valueForPoint(point), value, 0.01) << value;
  }
}

// A circular drag that jumps from one end across the bottom gap keeps the value pinned at the end
// it left rather than crossing over. Entries of -1 expect the point's own valueForPoint and mark
// where the knob follows the pointer again; the other entries expect the pinned end.
TEST_F(KnobTest, ACircularDragAcrossTheGapStaysPinnedAtTheEnd) {
  struct Case {
    const char* name;
    std::vector<CPoint> path;    // relative to the knob, the press first
    std::vector<double> values;  // after the press and after each move; -1: the point's own
  };
  // Both points lie in the bottom gap; by the split shown above, gapRight alone would read 1 and
  // gapLeft alone 0.
  const CPoint gapRight(30, 44);
  const CPoint gapLeft(14, 44);
  const Case cases[] = {
      {"straight from 0.9 to 0.1", {kAbout09, kAbout01, kAbout03, kAbout045}, {-1, 1.0, 1.0, -1}},
      {"through the gap from 0.9",
       {kAbout09, gapRight, gapLeft, kAbout03, kAbout045, kAbout055},
       {-1, 1.0, 1.0, 1.0, 1.0, -1}},
      {"straight from 0.1 to 0.9", {kAbout01, kAbout09, kAbout07, kAbout055}, {-1, 0.0, 0.0, -1}},
      {"through the gap from 0.1",
       {kAbout01, gapLeft, gapRight, kAbout055, kAbout045},
       {-1, 0.0, 0.0, 0.0, -1}},
  };
  for (const Case& c : cases) {
    // Starting at 0.5 makes the press's jump to the first point visible.
    CKnob* knob = attachKnob(44, 0.5f);
    for (size_t step = 0; step < c.path.size(); ++step) {
      const CPoint where = at(c.path[step].x, c.path[step].y);
      if (step == 0) {
        frame->onMouseDown(where, kLButton);
      } else {
        frame->onMouseMoved(where, kLButton);
      }
      // valueForPoint takes the knob-relative point, not the frame point used for the event.
      const double expected =
          c.values[step] < 0 ? knob->valueForPoint(c.path[step]) : c.values[step];
      EXPECT_EQ(knob->getValue(), static_cast<float>(expected)) << c.name << ", step " << step;
    }
    // The release ends the gesture before the next case adds another knob.
    frame->onMouseUp(at(0, 0), kLButton);
  }
}

// The wheel moves the value by 0.1 per unit of distance, or by 0.01 with Shift, clamped to 0 to 1.
// For example, 0.75 up by 3 gives 1.05, clamped to 1, and 0.5 down by 3 with Shift gives 0.47.
// Control leaves the step unchanged. When the value cannot change, at an end or with distance 0,
// the log stays empty.
TEST_F(KnobTest, TheWheelStepsByTheIncrementOrATenthWithShift) {
  struct Case {
    float start;
    float distance;
    ButtonState buttons;
    float value;
    bool told;
  };
  const Case cases[] = {
      {0.75f, 3.0f, 0, 1.0f, true},       {0.5f, 1.0f, 0, 0.6f, true},
      {0.5f, -2.0f, 0, 0.3f, true},       {0.5f, 1.0f, kShift, 0.51f, true},
      {0.5f, -3.0f, kShift, 0.47f, true}, {1.0f, 1.0f, 0, 1.0f, false},
      {0.0f, -1.0f, kShift, 0.0f, false}, {0.5f, 0.0f, 0, 0.5f, false},
      {0.5f, 1.0f, kControl, 0.6f, true},
  };
  for (const Case& c : cases) {
    CKnob* knob = attachKnob(44, c.start);
    // onWheel answers true even when nothing changes, as the three unchanged cases show.
    EXPECT_TRUE(frame->onWheel(at(22, 22), c.distance, c.buttons));
    EXPECT_FLOAT_EQ(knob->getValue(), c.value) << c.start << " by " << c.distance;
    const EventLog expected =
        c.told ? EventLog{"editStarted", "beginEdit 7", "valueChanged " + formatValue(c.value),
                          "endEdit 7", "editEnded"}
               : EventLog{};
    EXPECT_EQ(events, expected) << c.start << " by " << c.distance;
  }
}

// After the first step clamps 0.75 to 1 and logs its five lines, drawn() marks 1 as shown. A
// second step that cannot change the value must then start no edit at all.
TEST_F(KnobTest, TheWheelTellsOnceAndNothingMoreAtTheEnd) {
  CKnob* knob = attachKnob(44, 0.75f);
  knob->onWheel(at(22, 22), 3.0f, 0);
  EXPECT_EQ(knob->getValue(), 1.0f);
  EXPECT_EQ(events.size(), 5u);
  drawn(knob);
  events.clear();
  knob->onWheel(at(22, 22), 2.0f, 0);
  EXPECT_EQ(knob->getValue(), 1.0f);
  EXPECT_TRUE(events.empty());
}

// Turning the mouse off also turns off the wheel: onWheel answers false and the value stays as it
// was.
TEST_F(KnobTest, AKnobThatTakesNoMouseTakesNoWheel) {
  CKnob* knob = attachKnob(44, 0.5f);
  knob->setMouseEnabled(false);
  EXPECT_FALSE(knob->onWheel(at(22, 22), 1.0f, 0));
  EXPECT_EQ(knob->getValue(), 0.5f);
}

// The arrow keys use the wheel's steps: up and right add 0.1, down and left subtract it, and Shift
// makes the step 0.01; the 0x4 modifier leaves it at 0.1. A handled key answers 1 and logs one
// five-line edit. Any other key answers -1, changes nothing and logs nothing.
TEST_F(KnobTest, TheArrowKeysStepLikeTheWheel) {
  struct Case {
    uint8_t virt;
    uint8_t modifier;
    int32_t answer;
    float value;
  };
  const Case cases[] = {
      {VKEY_UP, 0, 1, 0.6f},
      {VKEY_RIGHT, 0, 1, 0.6f},
      {VKEY_LEFT, 0, 1, 0.4f},
      {VKEY_DOWN, 0, 1, 0.4f},
      {VKEY_UP, MODIFIER_SHIFT, 1, 0.51f},
      {VKEY_LEFT, MODIFIER_SHIFT, 1, 0.49f},
      {VKEY_DOWN, 0x4, 1, 0.4f},
      {VKEY_TAB, 0, -1, 0.5f},
      {0, 0, -1, 0.5f},
      {15, 0, -1, 0.5f},
      {10, 0, -1, 0.5f},
  };
  for (const Case& c : cases) {
    CKnob* knob = attachKnob(44, 0.5f);
    VstKeyCode key;
    key.virt = c.virt;
    key.modifier = c.modifier;
    EXPECT_EQ(knob->onKeyDown(key), c.answer) << int(c.virt);
    EXPECT_FLOAT_EQ(knob->getValue(), c.value) << int(c.virt);
    EXPECT_EQ(events.size(), c.answer == 1 ? 5u : 0u) << int(c.virt);
  }
}

// Each host value is set raw, then checked after a wheel step, an arrow key and a linear drag in
// turn; the handle must stay within the 44 box and each edit must end within 0 to 1.
TEST_F(KnobTest, ValuesFromAHostThatAreNoNumberOrOutOfRangeStayHarmless) {
  const float hostValues[] = {kNaN, kInfinity, -kInfinity, 1e30f, -1e30f, 7.0f, -1.0f};
  for (float hostValue : hostValues) {
    CKnob* knob = attachKnob(44, 0.0f);
    knob->setValue(hostValue);
    const CPoint handle = knob->handlePointForValue();
    EXPECT_TRUE(handle.x >= 0 && handle.x <= 44 && handle.y >= 0 && handle.y <= 44)
        << hostValue << ": " << handle.x << "," << handle.y;
    drawn(knob);

    knob->onWheel(at(22, 22), 1.0f, 0);
    EXPECT_TRUE(knob->getValue() >= 0.0f && knob->getValue() <= 1.0f) << hostValue;

    knob->setValue(hostValue);
    VstKeyCode key;
    key.virt = VKEY_DOWN;
    knob->onKeyDown(key);
    EXPECT_TRUE(knob->getValue() >= 0.0f && knob->getValue() <= 1.0f) << hostValue;

    // A linear drag starts from the value brought into the range and follows
    // the pointer at once; the press alone changes nothing.
    knob->setValue(hostValue);
    frame->onMouseDown(at(20, 20), kLButton | kAlt);
    const float atPress = knob->getValue();
    // NaN never compares equal to itself, so it needs its own check.
    EXPECT_TRUE(atPress == hostValue || (std::isnan(atPress) && std::isnan(hostValue)))
        << hostValue;
    // A value above 0.5 is taken as 1 and moved 20 pixels down, giving 1 - 20 / 200 = 0.9. NaN
    // fails the comparison and, like the values below 0.5, starts from 0 and moves 20 up to 0.1.
    const bool fromTop = hostValue > 0.5f;
    frame->onMouseMoved(at(20, 20 + (fromTop ? 20 : -20)), kLButton | kAlt);
    EXPECT_NEAR(knob->getValue(), fromTop ? 0.9f : 0.1f, 1e-6) << hostValue;
    frame->onMouseUp(at(20, 0), kLButton | kAlt);
  }
}

// With no sweep every value sits at the start angle of 225 degrees, which at inset 0 rounds to (6,
// 38), and any point reads 0. With the sweep restored but min and max both 0, the range is empty
// and the handle again stays at the start.
TEST_F(KnobTest, ANoSweepOrEmptyRangeKeepsTheHandleAtTheStart) {
  CKnob* knob = attachKnob(44, 0.5f);
  knob->setInset(0);
  knob->setRangeAngle(0.0f);
  // The start angle, 225 degrees: lower left.
  EXPECT_EQ(knob->handlePointForValue(), CPoint(6, 38));
  EXPECT_EQ(knob->valueForPoint(CPoint(22, 0)), 0.0f);
  knob->setMax(0.0f);
  knob->setRangeAngle(-4.71238899230957f);
  EXPECT_EQ(knob->handlePointForValue(), CPoint(6, 38));
}

}  // namespace
}  // namespace testing
}  // namespace VSTGUI
