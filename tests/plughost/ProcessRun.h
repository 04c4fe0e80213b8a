// Runs a program to its end and keeps its exit status and both output streams.
#pragma once

#include <string>
#include <vector>

struct ProcessResult {
  // The exit status, or 128 + the signal number when a signal ended it.
  int exitCode;
  std::string out;
  std::string err;
};

// `program` is a path, or a name looked up in PATH. `environment` entries
// (NAME=VALUE) are added to this process's environment and take precedence.
ProcessResult runProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment = {});

// The whole file, or nothing when it cannot be read.
std::string fileContents(const std::string& path);
