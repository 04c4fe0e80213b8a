// What plughost gui is asked to do.
//
// Threads: a plain value, usable from any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ParameterAssignment.h"

struct GuiSettings {
  std::string pluginPath;
  // Set in this order before the editor opens.
  std::vector<ParameterAssignment> parameters;
  // Empty: no screenshot.
  std::string screenshotPath;
  // How long the editor stays open; without it, until the window is closed,
  // or, with a screenshot, until the picture is taken.
  std::optional<double> seconds;
  // Sent with effSetEditKnobMode before the editor opens; nothing: not sent,
  // like the hosts that send none.
  std::optional<int32_t> knobMode;
};
