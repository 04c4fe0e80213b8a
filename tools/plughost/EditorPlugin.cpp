/*
 * Rejects a plug-in without the editor flag before changing anything in it; otherwise the
 * assignments go in before the knob mode.
 */
#include "EditorPlugin.h"

#include "ToolError.h"

void prepareForEditor(PluginInstance& plugin, const GuiSettings& settings) {
  if (!plugin.hasFlag(effFlagsHasEditor)) {
    throw ToolError("the plug-in " + settings.pluginPath +
                    " has no editor (effFlagsHasEditor is clear)");
  }
  for (const auto& parameter : settings.parameters) {
    // Applied in command-line order, so a later --set of the same parameter wins.
    parameter.applyTo(plugin);
  }
  if (settings.knobMode) {
    plugin.setEditKnobMode(*settings.knobMode);
  }
}
