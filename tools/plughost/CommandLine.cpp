/*
 * Sends the first argument to the command of that name, along with the arguments that follow it.
 */
#include "CommandLine.h"

#include <iostream>
#include <utility>

#include "DemoCommand.h"
#include "GuiCommand.h"
#include "InfoCommand.h"
#include "RenderCommand.h"
#include "Usage.h"
#include "UsageError.h"

CommandLine::CommandLine(std::vector<std::string> arguments) : arguments_(std::move(arguments)) {}

int CommandLine::run() const {
  if (arguments_.empty()) {
    std::cerr << usageText();
    // No arguments at all is a usage failure: the usage text goes to stderr with status 2.
    return 2;
  }
  const std::string& command = arguments_.front();
  const std::vector<std::string> rest(arguments_.begin() + 1, arguments_.end());
  if (command == "--help" || command == "-h" || command == "help") {
    std::cout << usageText();
  } else if (command == "info") {
    InfoCommand(rest).run();
  } else if (command == "render") {
    RenderCommand(rest).run();
  } else if (command == "demo") {
    DemoCommand(rest).run();
  } else if (command == "gui") {
    GuiCommand(rest).run();
  } else {
    // Failures, including this one, leave as exceptions, so 0 is returned only when the command
    // finished without throwing.
    throw UsageError("unknown command '" + command + "'");
  }
  return 0;
}
