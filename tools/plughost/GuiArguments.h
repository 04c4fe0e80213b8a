// The command line of an editor host: PLUGIN [--screenshot FILE.png]
// [--seconds N] [--set NAME=VALUE ...] [--knob-mode N], shared by plughost
// gui and the Windows test host.
//
// Threads: any thread.
#pragma once

#include <string>
#include <vector>

#include "GuiSettings.h"

// `command` names the command in messages ("gui"). Throws UsageError for a
// command line that does not fit.
GuiSettings parseGuiArguments(const std::string& command,
                              const std::vector<std::string>& arguments);
