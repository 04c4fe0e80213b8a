// Loading through dlopen, for Linux hosts.
#include "PluginLibrary.h"

#include <dlfcn.h>

#include <cstring>
#include <filesystem>

#include "ToolError.h"

namespace {

// dlopen searches the library path for a bare file name; a plug-in given on
// the command line is always a file, so make the name a path.
std::string asPath(const std::string& path) {
  return path.find('/') == std::string::npos ? "./" + path : path;
}

}  // namespace

PluginLibrary::PluginLibrary(const std::string& path) : path_(path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    throw ToolError("plug-in not found: " + path);
  }
  // RTLD_NODELETE keeps the library mapped until the process ends, as hosts
  // that never unload plug-ins do: a plug-in may keep process-wide objects
  // for calls that come late in a host's shutdown, and they stay reachable.
  handle_ = dlopen(asPath(path).c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (handle_ == nullptr) {
    throw ToolError("cannot load plug-in " + path + ": " + dlerror());
  }
  findEntryPoint();
}

PluginLibrary::~PluginLibrary() {
  dlclose(handle_);
}

void PluginLibrary::findEntryPoint() {
  for (const char* name : {"VSTPluginMain", "main"}) {
    void* symbol = dlsym(handle_, name);
    if (symbol != nullptr) {
      std::memcpy(&entry_, &symbol, sizeof entry_);
      entryName_ = name;
      return;
    }
  }
  dlclose(handle_);
  throw ToolError("not a VST 2.4 plug-in: " + path_ + " exports neither VSTPluginMain nor main");
}
