// Makes a loaded plug-in ready for its editor to be shown: checks that it has
// one, sets the parameters that the command line gives, in order, and then
// the knob mode if it gives one.
//
// Threads: the user-interface thread.
#pragma once

#include "GuiSettings.h"
#include "PluginInstance.h"

// Throws ToolError for a plug-in without an editor or a parameter it lacks.
void prepareForEditor(PluginInstance& plugin, const GuiSettings& settings);
