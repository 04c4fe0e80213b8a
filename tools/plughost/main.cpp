// plughost: loads a VST 2.4 plug-in and shows it, renders audio through it or
// makes the demo files. Every failure ends as one line on stderr.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "UsageError.h"

int main(int argc, char** argv) {
  try {
    return CommandLine(std::vector<std::string>(argv + 1, argv + argc)).run();
  } catch (const UsageError& error) {
    std::cerr << "plughost: " << error.what() << " (see plughost --help)\n";
    return 2;
  } catch (const std::exception& error) {
    std::cerr << "plughost: " << error.what() << '\n';
    return 1;
  }
}
