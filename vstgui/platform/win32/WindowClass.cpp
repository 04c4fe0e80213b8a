/*
 * Registers one window class per module instance and shares it through a use count, so calls to
 * registerWindowClass and unregisterWindowClass must pair up. Only the first registration sets the
 * procedure, the name and the swapped-buttons flag that windowClassName and mouseButtonsSwapped
 * later return.
 */
#include "vstgui/platform/win32/WindowClass.h"

#include <cstdint>

#include "vstgui/platform/win32/ModuleInstance.h"
#include "vstgui/platform/win32/SystemFacts.h"

namespace VSTGUI {
namespace platform {

namespace {

constexpr UINT kClassStyle = CS_GLOBALCLASS | CS_DBLCLKS;

// "Plugin", up to 16 hexadecimal digits and the terminating zero.
wchar_t className[6 + 16 + 1] = {};
int useCount = 0;
bool buttonsSwapped = false;

// Copies at most 22 characters and never writes the last array element, so the zero left there by
// the initialiser ends the name.
void copyName(const std::wstring& name) {
  name.copy(className, sizeof className / sizeof className[0] - 1);
}

}  // namespace

std::wstring windowClassNameOf(HINSTANCE instance) {
  static const wchar_t kDigits[] = L"0123456789ABCDEF";
  auto value = reinterpret_cast<uintptr_t>(instance);
  // Two digits per byte, filled from the lowest digit at the right: a 64-bit handle of 0x180000000
  // gives "0000000180000000".
  std::wstring digits(2 * sizeof value, L'0');
  for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit, value >>= 4) {
    *digit = kDigits[value & 0xF];
  }
  return L"Plugin" + digits;
}

void registerWindowClass(WNDPROC procedure) {
  if (useCount++ > 0) {
    return;
  }
  const HINSTANCE instance = getModuleInstance();
  copyName(windowClassNameOf(instance));
  WNDCLASSW windowClass = {};
  windowClass.style = kClassStyle;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  // The standard cursors' names are narrow resource numbers in this build.
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.lpszClassName = className;
  RegisterClassW(&windowClass);
  buttonsSwapped = systemSwapsMouseButtons();
}

void unregisterWindowClass() {
  if (--useCount == 0) {
    UnregisterClassW(className, getModuleInstance());
  }
}

LPCWSTR windowClassName() {
  return className;
}

bool mouseButtonsSwapped() {
  return buttonsSwapped;
}

}  // namespace platform
}  // namespace VSTGUI
