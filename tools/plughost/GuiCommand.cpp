#include "GuiCommand.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <iostream>

#include "EditorSession.h"
#include "LoadedPlugin.h"
#include "OptionValue.h"
#include "ToolError.h"
#include "UsageError.h"
#include "X11Display.h"

namespace {

// Like a real host: the rate and block size a plug-in sees before audio runs.
constexpr double kGuiSampleRate = 44100.0;
constexpr int32_t kGuiBlockSize = 512;
// A day: long enough for any use, short enough to stay exact in milliseconds.
constexpr double kLongestRun = 86400.0;

double parseSeconds(const std::string& text) {
  errno = 0;
  char* end = nullptr;
  const double seconds = std::strtod(text.c_str(), &end);
  const bool complete = !text.empty() && end == text.c_str() + text.size();
  if (!complete || errno == ERANGE || !(seconds >= 0.0 && seconds <= kLongestRun)) {
    throw UsageError("--seconds: '" + text + "' is not a number of seconds from 0 to 86400");
  }
  return seconds;
}

}  // namespace

GuiCommand::GuiCommand(const std::vector<std::string>& arguments) {
  std::vector<std::string> paths;
  for (size_t position = 0; position < arguments.size(); ++position) {
    if (arguments[position].rfind("--", 0) == 0) {
      parseOption(arguments, position);
    } else {
      paths.push_back(arguments[position]);
    }
  }
  if (paths.size() != 1) {
    throw UsageError("gui needs exactly one PLUGIN, got " + std::to_string(paths.size()));
  }
  settings_.pluginPath = paths.front();
}

void GuiCommand::parseOption(const std::vector<std::string>& arguments, size_t& position) {
  const std::string& option = arguments[position];
  if (option == "--set") {
    settings_.parameters.push_back(ParameterAssignment::parse(optionValue(arguments, position)));
  } else if (option == "--screenshot") {
    settings_.screenshotPath = optionValue(arguments, position);
  } else if (option == "--seconds") {
    settings_.seconds = parseSeconds(optionValue(arguments, position));
  } else {
    throw UsageError("gui: unknown option " + option);
  }
}

void GuiCommand::run() const {
  show(settings_, std::cout);
}

void GuiCommand::show(const GuiSettings& settings, std::ostream& out) {
  // The display outlives the plug-in: it has the host's Display* until
  // effClose.
  const X11Display display;
  LoadedPlugin plugin(settings.pluginPath, kGuiSampleRate, kGuiBlockSize);
  if (!plugin.instance().hasFlag(effFlagsHasEditor)) {
    throw ToolError("the plug-in " + settings.pluginPath +
                    " has no editor (effFlagsHasEditor is clear)");
  }
  for (const auto& parameter : settings.parameters) {
    parameter.applyTo(plugin.instance());
  }
  EditorSession session(display, plugin.instance(), plugin.host(), out);
  session.run(settings);
}
