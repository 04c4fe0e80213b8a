// Loading through LoadLibrary, for the Windows test host.
#include <windows.h>

#include <algorithm>
#include <filesystem>

#include "tools/plughost/PluginLibrary.h"
#include "tools/plughost/ToolError.h"

PluginLibrary::PluginLibrary(const std::string& path) : path_(path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    throw ToolError("plug-in not found: " + path);
  }
  // A path from the build system uses forward slashes; Windows wants backslashes.
  std::string windowsPath(path);
  std::replace(windowsPath.begin(), windowsPath.end(), '/', '\\');
  handle_ = LoadLibraryA(windowsPath.c_str());
  if (handle_ == nullptr) {
    throw ToolError("cannot load plug-in " + path + ": Windows error " +
                    std::to_string(GetLastError()));
  }
  findEntryPoint();
}

PluginLibrary::~PluginLibrary() {
  FreeLibrary(static_cast<HMODULE>(handle_));
}

void PluginLibrary::findEntryPoint() {
  for (const char* name : {"VSTPluginMain", "main"}) {
    const FARPROC symbol = GetProcAddress(static_cast<HMODULE>(handle_), name);
    if (symbol != nullptr) {
      // Through the generic function pointer type, which any function pointer converts to.
      entry_ = reinterpret_cast<EntryPoint>(reinterpret_cast<void (*)()>(symbol));
      entryName_ = name;
      return;
    }
  }
  FreeLibrary(static_cast<HMODULE>(handle_));
  throw ToolError("not a VST 2.4 plug-in: " + path_ + " exports neither VSTPluginMain nor main");
}
