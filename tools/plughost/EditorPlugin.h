// Makes a loaded plug-in ready for its editor to be shown: checks that it has
// one and sets the parameters that the command line gives, in order.
//
// Threads: the user-interface thread.
#pragma once

#include "GuiSettings.h"
#include "PluginInstance.h"

// Throws ToolError for a plug-in without an editor or a parameter it lacks.
void prepareForEditor(PluginInstance& plugin, const GuiSettings& settings);
