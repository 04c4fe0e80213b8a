#include "tests/effect/PluginLibrary.h"

#ifdef _WIN32
#include <windows.h>

#include <algorithm>

namespace {

std::string describeLastError(const char* what) {
  return std::string(what) + " failed with Windows error " + std::to_string(GetLastError());
}

}  // namespace

// A path from the build system uses forward slashes; Windows wants backslashes.
PluginLibrary::PluginLibrary(const char* path) {
  std::string windowsPath(path);
  std::replace(windowsPath.begin(), windowsPath.end(), '/', '\\');
  handle = LoadLibraryA(windowsPath.c_str());
  if (handle == nullptr) {
    lastError = describeLastError("LoadLibrary");
  }
}

PluginEntry PluginLibrary::entry(const char* name) {
  if (handle == nullptr) {
    return nullptr;  // a null module would search the test program itself
  }
  const FARPROC address = GetProcAddress(static_cast<HMODULE>(handle), name);
  if (address == nullptr) {
    lastError = describeLastError("GetProcAddress");
    return nullptr;
  }
  // Through the generic function pointer type, which any function pointer converts to.
  return reinterpret_cast<PluginEntry>(reinterpret_cast<void (*)()>(address));
}

#else
#include <dlfcn.h>

PluginLibrary::PluginLibrary(const char* path) {
  handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    lastError = dlerror();
  }
}

PluginEntry PluginLibrary::entry(const char* name) {
  if (handle == nullptr) {
    return nullptr;  // a null handle would search the test program itself
  }
  void* const address = dlsym(handle, name);
  if (address == nullptr) {
    lastError = dlerror();
    return nullptr;
  }
  return reinterpret_cast<PluginEntry>(address);
}

#endif
