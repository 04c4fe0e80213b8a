// What the frame tells views about the mouse: the set of buttons and modifier
// keys held at an event (ButtonState), the answer a view gives to a mouse
// event (MouseEventResult) and the axis of a wheel movement.
//
// Threads: any; these are plain values.
#pragma once

#include <cstdint>

namespace VSTGUI {

// The 32-bit set of mouse-button and modifier bits that the frame builds for
// each mouse and wheel event.
using ButtonState = uint32_t;

constexpr ButtonState kLButton = 0x2;
constexpr ButtonState kMButton = 0x4;
constexpr ButtonState kRButton = 0x8;
constexpr ButtonState kShift = 0x10;
constexpr ButtonState kControl = 0x20;
constexpr ButtonState kAlt = 0x40;
constexpr ButtonState kButton4 = 0x100;
constexpr ButtonState kButton5 = 0x200;
constexpr ButtonState kDoubleClick = 0x400;
// A press with any of these bits (the right button, a modifier key or bit
// 0x80) is offered to the view's modifier-click handling first.
constexpr ButtonState kModifierClickMask = 0xF8;

enum MouseEventResult : int32_t {
  MouseNotImplemented = 0,
  // The view wants the following moves and the release.
  MouseHandled = 1,
  MouseNotHandled = 2,
  // Handled; the view wants nothing more of this press.
  MouseHandledNoTracking = 3,
};

enum CMouseWheelAxis : int32_t {
  kMouseWheelAxisX = 0,
  kMouseWheelAxisY = 1,
};

}  // namespace VSTGUI
