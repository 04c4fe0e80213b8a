// A plug-in library opened with dlopen (PluginLibrary.cpp) or, in the
// Windows test host, LoadLibrary (tests/windows/guihost), closed again when
// this object goes. It finds the VST 2.4 entry point (VSTPluginMain, or else
// the older name main) and checks the record that the entry point returns.
//
// Threads: the host's one thread.
#pragma once

#include <string>

#include "HostCallback.h"

class PluginLibrary {
 public:
  explicit PluginLibrary(const std::string& path);
  ~PluginLibrary();
  PluginLibrary(const PluginLibrary&) = delete;
  PluginLibrary& operator=(const PluginLibrary&) = delete;

  // Calls the entry point with the host's callback and returns a record
  // that passed the checks; the record is attached to the host.
  AEffect* createEffect(HostCallback& host) const;

  const std::string& path() const { return path_; }
  const std::string& entryName() const { return entryName_; }

 private:
  using EntryPoint = AEffect* (*)(audioMasterCallback);

  void findEntryPoint();

  std::string path_;
  void* handle_ = nullptr;
  EntryPoint entry_ = nullptr;
  std::string entryName_;
};
