/*
 * Turns core X11 button numbers, state masks and crossing details into the toolkit's bits, wheel
 * notches and cursor shapes. The functions build on each other: a press or release combines its
 * own button with the held buttons and modifiers, while motion combines only the held buttons and
 * modifiers.
 */
#include "vstgui/platform/x11/X11EventMapping.h"

#include <X11/cursorfont.h>

#include "vstgui/platform/Window.h"

namespace VSTGUI {
namespace platform {
namespace x11 {

namespace {

constexpr unsigned int kWheelUp = 4;
constexpr unsigned int kWheelDown = 5;
// Core buttons 8 and 9 have no Xlib ButtonN constant.
constexpr unsigned int kFourthButton = 8;
constexpr unsigned int kFifthButton = 9;

}  // namespace

// buttonBit(3) gives kRight, while buttonBit(4) gives 0, so wheel numbers pass through as presses
// without a button.
uint32_t buttonBit(unsigned int button) {
  switch (button) {
    case Button1:
      return buttons::kLeft;
    case Button2:
      return buttons::kMiddle;
    case Button3:
      return buttons::kRight;
    case kFourthButton:
      return buttons::kFourth;
    case kFifthButton:
      return buttons::kFifth;
    default:
      return 0;
  }
}

// Only Shift, Control and Mod1 are kept; Lock and the other modifiers are dropped.
uint32_t modifierBits(unsigned int state) {
  uint32_t bits = 0;
  if ((state & ShiftMask) != 0) {
    bits |= buttons::kShift;
  }
  if ((state & ControlMask) != 0) {
    bits |= buttons::kControl;
  }
  if ((state & Mod1Mask) != 0) {
    bits |= buttons::kAlt;
  }
  return bits;
}

uint32_t heldButtonBits(unsigned int state) {
  uint32_t bits = 0;
  if ((state & Button1Mask) != 0) {
    bits |= buttons::kLeft;
  }
  if ((state & Button2Mask) != 0) {
    bits |= buttons::kMiddle;
  }
  if ((state & Button3Mask) != 0) {
    bits |= buttons::kRight;
  }
  return bits;
}

uint32_t buttonEventState(unsigned int button, unsigned int state) {
  return buttonBit(button) | heldButtonBits(state) | modifierBits(state);
}

uint32_t motionState(unsigned int state) {
  return heldButtonBits(state) | modifierBits(state);
}

int32_t wheelNotches(unsigned int button) {
  if (button == kWheelUp) {
    return 1;
  }
  if (button == kWheelDown) {
    return -1;
  }
  return 0;
}

// The checks run in order. An inferior crossing never counts, an ungrab counts even with buttons
// held, and a normal crossing counts only with no button held. A NotifyGrab crossing never counts.
bool pointerLeft(int mode, int detail, uint32_t heldButtons) {
  if (detail == NotifyInferior) {
    return false;
  }
  if (mode == NotifyUngrab) {
    return true;
  }
  return mode == NotifyNormal && heldButtons == 0;
}

// Comparing states means a change of buttons or modifiers keeps the earlier motion event.
bool motionSupersededBy(const XEvent& current, const XEvent& next) {
  return current.type == MotionNotify && next.type == MotionNotify &&
         current.xmotion.window == next.xmotion.window &&
         current.xmotion.state == next.xmotion.state;
}

unsigned int cursorShape(int32_t type) {
  switch (type) {
    case 1:
      return XC_watch;
    case 2:
      return XC_sb_h_double_arrow;
    case 3:
      return XC_sb_v_double_arrow;
    case 4:
      return XC_fleur;
    case 5:
      return XC_bottom_left_corner;
    case 6:
      return XC_bottom_right_corner;
    case 8:
      return XC_X_cursor;
    case 9:
      return XC_hand2;
    // Type 0, type 7 and every unlisted number give the default arrow.
    default:
      return XC_left_ptr;
  }
}

}  // namespace x11
}  // namespace platform
}  // namespace VSTGUI
