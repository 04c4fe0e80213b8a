// The module whose resources the toolkit reads and whose window class it
// registers: the plug-in library's instance handle, which its DllMain hands
// over. A program that links the toolkit itself (a test) leaves it unset and
// gets its own module.
//
// Threads: the setter from DllMain, the getter from the user-interface thread.
#pragma once

#include <windows.h>

namespace VSTGUI {
namespace platform {

void setModuleInstance(HINSTANCE instance);
HINSTANCE getModuleInstance();

}  // namespace platform
}  // namespace VSTGUI
