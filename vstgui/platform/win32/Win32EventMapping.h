// How the Windows messages and key states of the frame's child window become
// the toolkit's button bits, wheel notches and cursors. Pure functions, apart
// from the system's cursor identifiers they name.
//
// Threads: any.
#pragma once

#include <windows.h>

#include <cstdint>

namespace VSTGUI {
namespace platform {

// The button bits of a mouse message: the key flags of its wParam (MK_*) and
// whether the alt key was down when the message came.
uint32_t buttonStateFromKeyFlags(WPARAM keyFlags, bool altDown);

// Whole wheel notches of a WM_MOUSEWHEEL: the signed high word of its wParam
// over 120, the fraction dropped.
float wheelDistance(WPARAM wheelParam);

// The keys and mouse buttons that are down now, buttons as the hardware has
// them (left is the physical left button).
struct LiveKeys {
  bool left = false;
  bool middle = false;
  bool right = false;
  bool shift = false;
  bool control = false;
  bool alt = false;
};

// The button bits of the live key state. With swapped buttons the physical
// left button is the secondary one (the right bit) and the physical right
// button the primary one (the left bit).
uint32_t buttonStateFromLiveKeys(const LiveKeys& keys, bool buttonsSwapped);

// The standard cursor of a cursor type (IDC_*), or null for the types that
// show the default cursor.
LPCWSTR systemCursorOfType(int32_t type);

}  // namespace platform
}  // namespace VSTGUI
