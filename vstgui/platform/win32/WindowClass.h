// The window class of the frames' child windows, shared by every window of
// the process: "Plugin" followed by the module instance handle in
// hexadecimal. The first window registers it and the last one unregisters it.
//
// Threads: user interface only; the use count is not locked.
#pragma once

#include <windows.h>

#include <string>

namespace VSTGUI {
namespace platform {

// "Plugin" and the handle as the C runtime prints a pointer: upper-case
// hexadecimal, zero-padded to the pointer's width.
std::wstring windowClassNameOf(HINSTANCE instance);

// Counts one more window; the first registers the class for the module
// instance with the given procedure and reads whether the mouse buttons are
// swapped.
void registerWindowClass(WNDPROC procedure);
// Counts one window less; the last unregisters the class.
void unregisterWindowClass();

// The registered class's name.
LPCWSTR windowClassName();
// Whether the mouse buttons were swapped when the class was registered.
bool mouseButtonsSwapped();

}  // namespace platform
}  // namespace VSTGUI
