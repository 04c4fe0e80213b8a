// The rules that turn X11 pointer events into button bits, wheel notches,
// double clicks and cursors, checked without a server.
#include <gtest/gtest.h>

// After GoogleTest, whose names Xlib's macros (None, Bool) would spoil.
#include <X11/Xlib.h>
#include <X11/cursorfont.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "vstgui/platform/x11/DoubleClickDetector.h"
#include "vstgui/platform/x11/X11EventMapping.h"

namespace VSTGUI {
namespace testing {
namespace {

using namespace platform::x11;

TEST(X11EventMapping, PointerButtonsGiveTheirBitsAndTheWheelButtonsNone) {
  struct Case {
    unsigned int button;
    uint32_t bit;
  };
  const Case cases[] = {{1, 0x2}, {2, 0x4},   {3, 0x8},   {4, 0},  {5, 0}, {6, 0},
                        {7, 0},   {8, 0x100}, {9, 0x200}, {10, 0}, {0, 0}, {255, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(buttonBit(c.button), c.bit) << "button " << c.button;
  }
}

TEST(X11EventMapping, OnlyShiftControlAndAltBecomeModifierBits) {
  struct Case {
    unsigned int state;
    uint32_t bits;
  };
  const Case cases[] = {
      {0, 0},
      {ShiftMask, 0x10},
      {ControlMask, 0x20},
      {Mod1Mask, 0x40},
      {ShiftMask | ControlMask | Mod1Mask, 0x70},
      // Caps Lock, Num Lock (usually Mod2) and the logo key (usually Mod4).
      {LockMask | Mod2Mask | Mod3Mask | Mod4Mask | Mod5Mask, 0},
      // Held buttons are no modifiers.
      {Button1Mask | Button3Mask, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(modifierBits(c.state), c.bits) << "state 0x" << std::hex << c.state;
  }
}

TEST(X11EventMapping, ButtonEventsCarryTheirButtonTheHeldOnesAndTheModifiers) {
  struct Case {
    unsigned int button;
    unsigned int state;
    uint32_t bits;
  };
  const Case cases[] = {
      // A left press: the state, taken just before it, shows nothing held.
      {1, 0, 0x2},
      {1, ShiftMask, 0x12},
      // Its release: the state still shows the left button.
      {1, Button1Mask, 0x2},
      {3, ControlMask | Mod1Mask, 0x68},
      // The right button pressed while the left one is held.
      {3, Button1Mask, 0xa},
      {2, Button2Mask | ShiftMask, 0x14},
      {8, Mod1Mask, 0x140},
      {9, 0, 0x200},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(buttonEventState(c.button, c.state), c.bits)
        << "button " << c.button << " state 0x" << std::hex << c.state;
  }
}

TEST(X11EventMapping, MovesCarryTheHeldButtonsAndTheModifiers) {
  struct Case {
    unsigned int state;
    uint32_t bits;
  };
  const Case cases[] = {
      {0, 0},
      {Button1Mask, 0x2},
      {Button2Mask | Button3Mask, 0xc},
      {Button1Mask | ShiftMask | Mod1Mask, 0x52},
      // The wheel's buttons have masks too, but are no held buttons.
      {Button4Mask | Button5Mask, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(motionState(c.state), c.bits) << "state 0x" << std::hex << c.state;
  }
}

TEST(X11EventMapping, ButtonsFourAndFiveTurnTheWheelOneNotchEach) {
  EXPECT_EQ(wheelNotches(4), 1);
  EXPECT_EQ(wheelNotches(5), -1);
  // The horizontal wheel and the ordinary buttons turn nothing.
  for (unsigned int button : {1u, 2u, 3u, 6u, 7u, 8u, 9u}) {
    EXPECT_EQ(wheelNotches(button), 0) << "button " << button;
  }
}

TEST(X11EventMapping, TheClientHearsOfLeavingOnlyWhenNoButtonKeepsThePointer) {
  struct Case {
    int mode;
    int detail;
    uint32_t heldButtons;
    bool left;
  };
  const Case cases[] = {
      {NotifyNormal, NotifyAncestor, 0, true},
      {NotifyNormal, NotifyNonlinear, 0, true},
      // A held button grabs the pointer for the window, as a capture would.
      {NotifyNormal, NotifyAncestor, 0x2, false},
      {NotifyNormal, NotifyAncestor, 0x100, false},
      // The grab ended with the pointer outside.
      {NotifyUngrab, NotifyAncestor, 0, true},
      // Another client grabbed the pointer: it has not moved.
      {NotifyGrab, NotifyAncestor, 0, false},
      {NotifyNormal, NotifyInferior, 0, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pointerLeft(c.mode, c.detail, c.heldButtons), c.left)
        << "mode " << c.mode << " detail " << c.detail << " held 0x" << std::hex << c.heldButtons;
  }
}

XEvent motion(Window window, unsigned int state) {
  XEvent event{};
  event.type = MotionNotify;
  event.xmotion.window = window;
  event.xmotion.state = state;
  return event;
}

TEST(X11EventMapping, AMoveIsDroppedOnlyForTheNextMoveOfTheSameWindowAndButtons) {
  XEvent release{};
  release.type = ButtonRelease;
  release.xbutton.window = 7;
  XEvent expose{};
  expose.type = Expose;
  expose.xexpose.window = 7;
  EXPECT_TRUE(motionSupersededBy(motion(7, Button1Mask), motion(7, Button1Mask)));
  EXPECT_FALSE(motionSupersededBy(motion(7, Button1Mask), motion(7, 0)));
  EXPECT_FALSE(motionSupersededBy(motion(7, 0), motion(8, 0)));
  EXPECT_FALSE(motionSupersededBy(motion(7, Button1Mask), release));
  EXPECT_FALSE(motionSupersededBy(expose, expose));
}

TEST(X11EventMapping, CursorTypesTakeTheNearestFontCursor) {
  struct Case {
    int32_t type;
    unsigned int shape;
  };
  const Case cases[] = {
      {0, XC_left_ptr},
      {1, XC_watch},
      {2, XC_sb_h_double_arrow},
      {3, XC_sb_v_double_arrow},
      {4, XC_fleur},
      // North-east to south-west, then north-west to south-east.
      {5, XC_bottom_left_corner},
      {6, XC_bottom_right_corner},
      {7, XC_left_ptr},
      {8, XC_X_cursor},
      {9, XC_hand2},
      {10, XC_left_ptr},
      {-1, XC_left_ptr},
      {INT32_MAX, XC_left_ptr},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cursorShape(c.type), c.shape) << "type " << c.type;
  }
}

struct Press {
  unsigned int button;
  uint32_t time;
  int32_t x;
  int32_t y;
};

TEST(DoubleClickDetector, TheSameButtonAgainWithin400MillisecondsAnd4PixelsIsADoubleClick) {
  struct Case {
    const char* what;
    Press first;
    Press second;
    bool isDouble;
  };
  const Case cases[] = {
      {"at once, same place", {1, 1000, 50, 50}, {1, 1000, 50, 50}, true},
      {"400 ms later", {1, 1000, 50, 50}, {1, 1400, 50, 50}, true},
      {"401 ms later", {1, 1000, 50, 50}, {1, 1401, 50, 50}, false},
      {"4 pixels right", {1, 1000, 50, 50}, {1, 1100, 54, 50}, true},
      {"5 pixels right", {1, 1000, 50, 50}, {1, 1100, 55, 50}, false},
      {"4 pixels left and up", {1, 1000, 50, 50}, {1, 1100, 46, 46}, true},
      {"5 pixels up", {1, 1000, 50, 50}, {1, 1100, 50, 45}, false},
      {"another button", {1, 1000, 50, 50}, {3, 1100, 50, 50}, false},
      {"right button twice", {3, 1000, 50, 50}, {3, 1100, 50, 50}, true},
      {"fifth button twice", {9, 1000, 50, 50}, {9, 1100, 50, 50}, true},
      {"across the clock's wrap", {1, 0xffffff00u, 50, 50}, {1, 0x10, 50, 50}, true},
      {"an earlier time", {1, 1000, 50, 50}, {1, 999, 50, 50}, false},
      {"far corners", {1, 1000, INT32_MIN, 0}, {1, 1000, INT32_MAX, 0}, false},
  };
  for (const auto& c : cases) {
    DoubleClickDetector detector;
    EXPECT_FALSE(detector.press(c.first.button, c.first.time, c.first.x, c.first.y)) << c.what;
    EXPECT_EQ(detector.press(c.second.button, c.second.time, c.second.x, c.second.y), c.isDouble)
        << c.what;
  }
}

TEST(DoubleClickDetector, APressThatCompletesADoubleClickStartsNone) {
  DoubleClickDetector detector;
  std::vector<bool> answers;
  // Quick presses of one button, then one of another button between two of
  // the first.
  const Press presses[] = {{1, 100, 10, 10}, {1, 150, 10, 10}, {1, 200, 10, 10}, {1, 250, 10, 10},
                           {1, 300, 10, 10}, {2, 350, 10, 10}, {1, 400, 10, 10}, {1, 450, 10, 10}};
  for (const auto& press : presses) {
    answers.push_back(detector.press(press.button, press.time, press.x, press.y));
  }
  EXPECT_EQ(answers, (std::vector<bool>{false, true, false, true, false, false, false, true}));
}

}  // namespace
}  // namespace testing
}  // namespace VSTGUI
