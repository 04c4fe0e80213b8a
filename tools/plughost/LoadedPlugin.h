// A plug-in library, the host that answers its callback and one instance of
// it, kept together so that they go in the right order: the instance is
// closed first, the host outlives the close, the library is unloaded last.
//
// Threads: the host's one thread.
#pragma once

#include <string>

#include "HostCallback.h"
#include "PluginInstance.h"
#include "PluginLibrary.h"

class LoadedPlugin {
 public:
  LoadedPlugin(const std::string& path, double sampleRate, int32_t blockSize);
  LoadedPlugin(const LoadedPlugin&) = delete;
  LoadedPlugin& operator=(const LoadedPlugin&) = delete;

  const PluginLibrary& library() const { return library_; }
  const HostCallback& host() const { return host_; }
  HostCallback& host() { return host_; }
  PluginInstance& instance() { return instance_; }

 private:
  PluginLibrary library_;
  HostCallback host_;
  PluginInstance instance_;
};
