#include "GuiCommand.h"

#include <iostream>

#include "EditorPlugin.h"
#include "EditorSession.h"
#include "GuiArguments.h"
#include "LoadedPlugin.h"
#include "X11Display.h"

namespace {

// Like a real host: the rate and block size a plug-in sees before audio runs.
constexpr double kGuiSampleRate = 44100.0;
constexpr int32_t kGuiBlockSize = 512;

}  // namespace

GuiCommand::GuiCommand(const std::vector<std::string>& arguments)
    : settings_(parseGuiArguments("gui", arguments)) {}

void GuiCommand::run() const {
  show(settings_, std::cout);
}

void GuiCommand::show(const GuiSettings& settings, std::ostream& out) {
  // The display outlives the plug-in: it has the host's Display* until
  // effClose.
  const X11Display display;
  LoadedPlugin plugin(settings.pluginPath, kGuiSampleRate, kGuiBlockSize);
  prepareForEditor(plugin.instance(), settings);
  EditorSession session(display, plugin.instance(), plugin.host(), out);
  session.run(settings);
}
