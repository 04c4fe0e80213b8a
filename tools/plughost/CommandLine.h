// Picks the command from the first argument and runs it.
#pragma once

#include <string>
#include <vector>

class CommandLine {
 public:
  explicit CommandLine(std::vector<std::string> arguments);
  // Returns the exit status.
  int run() const;

 private:
  std::vector<std::string> arguments_;
};
