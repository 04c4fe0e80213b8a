// plughost demo PLUGIN OUTDIR: writes the demo signal as OUTDIR/input.wav and
// renders it through the plug-in with four settings into OUTDIR/<setting>.wav,
// printing each file with its peak level.
#pragma once

#include <string>
#include <vector>

#include "ParameterAssignment.h"

class DemoCommand {
 public:
  // `arguments` are those after the word "demo".
  explicit DemoCommand(const std::vector<std::string>& arguments);
  void run() const;

 private:
  struct Setting {
    std::string name;
    std::vector<ParameterAssignment> parameters;
  };
  static std::vector<Setting> settings();

  void checkParameters() const;
  void prepareDirectory() const;
  std::string pathOf(const std::string& name) const;

  std::string pluginPath_;
  std::string directory_;
};
