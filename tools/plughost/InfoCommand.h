// plughost info PLUGIN: what a host sees of a plug-in, read through its
// record and dispatcher.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "PluginInstance.h"

class InfoCommand {
 public:
  // `arguments` are those after the word "info".
  explicit InfoCommand(const std::vector<std::string>& arguments);
  void run() const;

 private:
  static void printRecord(std::ostream& out, const AEffect& record);
  static void printIdentity(std::ostream& out, const PluginInstance& plugin);
  static void printParameters(std::ostream& out, const PluginInstance& plugin);

  std::string pluginPath_;
};
