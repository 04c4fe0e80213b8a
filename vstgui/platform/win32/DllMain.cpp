// Windows library start-up: for every notification (process and thread attach
// and detach alike) the module instance handle goes to the GUI toolkit, which
// registers its window class and finds the embedded images with it; the
// library always agrees to load.
#include <windows.h>

#include "vstgui/platform/win32/ModuleInstance.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD, LPVOID) {
  VSTGUI::platform::setModuleInstance(instance);
  return TRUE;
}
