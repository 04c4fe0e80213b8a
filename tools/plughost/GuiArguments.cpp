/*
 * Parses the gui arguments into GuiSettings. Any argument starting with "--" is an option, and
 * everything else counts as a plug-in path, of which there must be exactly one. Options may come
 * before or after the path. Each --set is added in order, while repeating any other option keeps
 * its last value.
 */
#include "GuiArguments.h"

#include <cerrno>
#include <cstdlib>

#include "OptionValue.h"
#include "UsageError.h"

namespace {

// A day: long enough for any use, short enough to stay exact in milliseconds.
constexpr double kLongestRun = 86400.0;

double parseSeconds(const std::string& text) {
  // strtod sets errno only on failure, so a stale ERANGE left from earlier would otherwise reject
  // good input.
  errno = 0;
  char* end = nullptr;
  const double seconds = std::strtod(text.c_str(), &end);
  // The whole text must be used: "1.5s" fails, and so does an empty string.
  const bool complete = !text.empty() && end == text.c_str() + text.size();
  // Written as a negated range test so that NaN, for which both comparisons are false, is also
  // rejected; "inf" fails the upper bound.
  if (!complete || errno == ERANGE || !(seconds >= 0.0 && seconds <= kLongestRun)) {
    throw UsageError("--seconds: '" + text + "' is not a number of seconds from 0 to 86400");
  }
  return seconds;
}

// The knob modes of the interface: 0 circular, 1 relative circular, 2 linear.
int32_t parseKnobMode(const std::string& text) {
  if (text == "0" || text == "1" || text == "2") {
    // For example, '2' - '0' gives 2.
    return text[0] - '0';
  }
  throw UsageError("--knob-mode: '" + text + "' is not a knob mode 0, 1 or 2");
}

void parseOption(const std::string& command, const std::vector<std::string>& arguments,
                 size_t& position, GuiSettings& settings) {
  // position is a reference, so whatever optionValue does to it carries into the loop in
  // parseGuiArguments.
  const std::string& option = arguments[position];
  if (option == "--set") {
    settings.parameters.push_back(ParameterAssignment::parse(optionValue(arguments, position)));
  } else if (option == "--screenshot") {
    settings.screenshotPath = optionValue(arguments, position);
  } else if (option == "--seconds") {
    settings.seconds = parseSeconds(optionValue(arguments, position));
  } else if (option == "--knob-mode") {
    settings.knobMode = parseKnobMode(optionValue(arguments, position));
  } else {
    throw UsageError(command + ": unknown option " + option);
  }
}

}  // namespace

GuiSettings parseGuiArguments(const std::string& command,
                              const std::vector<std::string>& arguments) {
  GuiSettings settings;
  std::vector<std::string> paths;
  for (size_t position = 0; position < arguments.size(); ++position) {
    // A prefix test: an argument starting with "--" is always taken as an option, and one starting
    // with a single "-" as a path.
    if (arguments[position].rfind("--", 0) == 0) {
      parseOption(command, arguments, position, settings);
    } else {
      paths.push_back(arguments[position]);
    }
  }
  if (paths.size() != 1) {
    // For example, no path gives "gui needs exactly one PLUGIN, got 0" when the command is "gui".
    throw UsageError(command + " needs exactly one PLUGIN, got " + std::to_string(paths.size()));
  }
  settings.pluginPath = paths.front();
  return settings;
}
