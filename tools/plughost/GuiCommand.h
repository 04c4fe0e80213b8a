// plughost gui PLUGIN [--screenshot FILE.png] [--seconds N] [--set NAME=VALUE ...]
//
// Threads: the main thread, which is the user-interface thread.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "GuiSettings.h"

class GuiCommand {
 public:
  // `arguments` are those after the word "gui".
  explicit GuiCommand(const std::vector<std::string>& arguments);
  void run() const;

  // Loads the plug-in, sets the parameters and shows its editor as the
  // settings say, printing its events to `out`. The demo reuses it to take
  // a screenshot: settings with a screenshot path and nothing else.
  static void show(const GuiSettings& settings, std::ostream& out);

 private:
  GuiSettings settings_;
};
