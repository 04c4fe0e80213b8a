// A program running beside the test: its standard output is read line by
// line as it comes (through a pipe, so the program must flush), its standard
// error is kept for the end. The program is killed if the object goes first.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "TempFolder.h"

class RunningProcess {
 public:
  // `program` is a path or a name looked up in PATH; `environment` entries
  // (NAME=VALUE) take precedence over this process's environment.
  RunningProcess(const std::string& program, const std::vector<std::string>& arguments,
                 const std::vector<std::string>& environment = {});
  ~RunningProcess();
  RunningProcess(const RunningProcess&) = delete;
  RunningProcess& operator=(const RunningProcess&) = delete;

  // The next whole line of output (without its newline), or nothing when none
  // comes within `timeout` or the output ends.
  std::optional<std::string> nextLine(std::chrono::milliseconds timeout);
  // Skips lines until one contains `text`; returns that line, or nothing.
  std::optional<std::string> lineContaining(const std::string& text,
                                            std::chrono::milliseconds timeout);

  void sendSignal(int signal) const;
  // Waits for the end and returns the exit status (128 + the signal number
  // when a signal ended it); kills the program and returns -1 when it does
  // not end within `timeout`.
  int waitForExit(std::chrono::milliseconds timeout);

  // Everything read from the output so far, and the error output (complete
  // once the program has ended).
  const std::string& output() const { return output_; }
  std::string errors() const;

 private:
  bool readMore(std::chrono::steady_clock::time_point deadline);

  TempFolder folder_;
  pid_t pid_ = -1;
  int pipe_ = -1;
  bool running_ = false;
  std::string output_;
  size_t consumed_ = 0;
};
