// Pure rules that turn X11 pointer events into the toolkit's button bits,
// wheel notches and cursors. They read only the numbers of an event, so they
// need no connection to a server.
//
// Threads: any.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>

namespace VSTGUI {
namespace platform {
namespace x11 {

// The bit of a pointer button: 1 left, 2 middle, 3 right, 8 and 9 the fourth
// and fifth buttons. 0 for the wheel (4 to 7) and for buttons without a bit.
uint32_t buttonBit(unsigned int button);

// Shift, Control and Alt (Mod1) of an event's state.
uint32_t modifierBits(unsigned int state);

// The left, middle and right buttons that an event's state shows held. The
// core protocol keeps no mask for buttons 8 and 9.
uint32_t heldButtonBits(unsigned int state);

// Press and release: the button of the event, the buttons that the state
// shows held and the modifiers. The state is that of just before the event,
// so a release still shows its own button.
uint32_t buttonEventState(unsigned int button, unsigned int state);

// Motion: the buttons held and the modifiers.
uint32_t motionState(unsigned int state);

// Wheel notches of a button press: +1 for button 4 (up), -1 for button 5
// (down), 0 for every other button, the horizontal wheel (6 and 7) included.
int32_t wheelNotches(unsigned int button);

// Whether a LeaveNotify means that the pointer left the window for the
// client: a plain crossing while no button is held (while one is held the
// pointer still belongs to the window, as with a captured pointer), or the
// end of a button's grab with the pointer outside. Crossings into a window
// of our own (NotifyInferior) do not count.
bool pointerLeft(int mode, int detail, uint32_t heldButtons);

// Whether a queued motion event can be dropped because the next one, for the
// same window with the same buttons and modifiers, supersedes it.
bool motionSupersededBy(const XEvent& current, const XEvent& next);

// The X font cursor (an XC_ shape) of a toolkit cursor type: 0 and 7
// default, 1 wait, 2 size west-east, 3 size north-south, 4 size all, 5 size
// north-east-south-west, 6 size north-west-south-east, 8 not allowed, 9 hand;
// any other type is the default arrow.
unsigned int cursorShape(int32_t type);

}  // namespace x11
}  // namespace platform
}  // namespace VSTGUI
