/*
 * Keeps the handle that DllMain passes. Until one is set, the getter falls back to the handle of
 * the process's executable.
 */
#include "vstgui/platform/win32/ModuleInstance.h"

namespace VSTGUI {
namespace platform {

namespace {

HINSTANCE moduleInstance = nullptr;

}  // namespace

void setModuleInstance(HINSTANCE instance) {
  moduleInstance = instance;
}

HINSTANCE getModuleInstance() {
  return moduleInstance != nullptr ? moduleInstance : GetModuleHandleA(nullptr);
}

}  // namespace platform
}  // namespace VSTGUI
