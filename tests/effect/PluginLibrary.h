// The built plug-in loaded the way a host loads it, and its exported entries
// looked up by name: dlopen and dlsym on Linux, LoadLibrary and GetProcAddress
// on Windows. The library stays loaded until the test program ends.
#pragma once

#include <string>

#include "host/VstInterface.h"

using PluginEntry = AEffect* (*)(audioMasterCallback);

class PluginLibrary {
 public:
  explicit PluginLibrary(const char* path);
  PluginLibrary(const PluginLibrary&) = delete;
  PluginLibrary& operator=(const PluginLibrary&) = delete;

  bool isLoaded() const { return handle != nullptr; }

  // The exported function of that name, or null.
  PluginEntry entry(const char* name);

  // Why loading or the last look-up failed, for test messages.
  const std::string& error() const { return lastError; }

 private:
  void* handle = nullptr;
  std::string lastError;
};
