/*
 * Turns the child window's mouse-message flags, live key states and cursor types into the
 * toolkit's button bits, whole wheel notches and system cursor identifiers. Each function depends
 * only on its arguments.
 */
#include "vstgui/platform/win32/Win32EventMapping.h"

#include "vstgui/platform/Window.h"

namespace VSTGUI {
namespace platform {

namespace {

constexpr int kWheelUnitsPerNotch = 120;

uint32_t bitIf(bool condition, uint32_t bit) {
  return condition ? bit : 0;
}

// This build names the standard cursors (IDC_*) as narrow resource
// identifiers; the wide loader takes the same number.
LPCWSTR wideIdentifier(LPCSTR identifier) {
  return MAKEINTRESOURCEW(reinterpret_cast<ULONG_PTR>(identifier));
}

}  // namespace

uint32_t buttonStateFromKeyFlags(WPARAM keyFlags, bool altDown) {
  // Only the low word holds MK_* flags. In X-button messages the high word says which X button,
  // and the mask keeps it from setting stray bits.
  const WPARAM flags = keyFlags & 0xFFFF;
  return bitIf((flags & MK_LBUTTON) != 0, buttons::kLeft) |
         bitIf((flags & MK_MBUTTON) != 0, buttons::kMiddle) |
         bitIf((flags & MK_RBUTTON) != 0, buttons::kRight) |
         bitIf((flags & MK_SHIFT) != 0, buttons::kShift) |
         bitIf((flags & MK_CONTROL) != 0, buttons::kControl) | bitIf(altDown, buttons::kAlt) |
         bitIf((flags & MK_XBUTTON1) != 0, buttons::kFourth) |
         bitIf((flags & MK_XBUTTON2) != 0, buttons::kFifth);
}

float wheelDistance(WPARAM wheelParam) {
  const auto units = static_cast<int16_t>(static_cast<uint16_t>(wheelParam >> 16));
  // Integer division drops partial notches: a high word of -120 gives -1, 180 gives 1, and 60
  // gives 0.
  return static_cast<float>(units / kWheelUnitsPerNotch);
}

uint32_t buttonStateFromLiveKeys(const LiveKeys& keys, bool buttonsSwapped) {
  const bool primary = buttonsSwapped ? keys.right : keys.left;
  const bool secondary = buttonsSwapped ? keys.left : keys.right;
  return bitIf(primary, buttons::kLeft) | bitIf(keys.middle, buttons::kMiddle) |
         bitIf(secondary, buttons::kRight) | bitIf(keys.shift, buttons::kShift) |
         bitIf(keys.control, buttons::kControl) | bitIf(keys.alt, buttons::kAlt);
}

LPCWSTR systemCursorOfType(int32_t type) {
  // Type 0, type 7 and any other unlisted value return null, so the caller shows its default
  // cursor.
  switch (type) {
    case 1:
      return wideIdentifier(IDC_WAIT);
    case 2:
      return wideIdentifier(IDC_SIZEWE);
    case 3:
      return wideIdentifier(IDC_SIZENS);
    case 4:
      return wideIdentifier(IDC_SIZEALL);
    case 5:
      return wideIdentifier(IDC_SIZENESW);
    case 6:
      return wideIdentifier(IDC_SIZENWSE);
    case 8:
      return wideIdentifier(IDC_NO);
    case 9:
      return wideIdentifier(IDC_HAND);
    default:
      return nullptr;
  }
}

}  // namespace platform
}  // namespace VSTGUI
