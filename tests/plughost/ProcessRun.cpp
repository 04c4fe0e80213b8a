/*
 * Runs a child with posix_spawnp, with its standard output and error redirected to files in a
 * temporary folder, then waits for it and reads both files back. The folder is removed when
 * runProcess returns, after the result has been built from the files.
 */
#include "ProcessRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "SpawnArguments.h"
#include "TempFolder.h"

std::string fileContents(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

namespace {

int waitFor(pid_t child) {
  int status = 0;
  // Any other result, an interrupted wait included, throws.
  if (waitpid(child, &status, 0) != child) {
    throw std::runtime_error("waitpid failed");
  }
  // A child killed by SIGKILL (9) gives 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

ProcessResult runProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment) {
  const TempFolder capture;
  const std::string outPath = capture.path("stdout");
  const std::string errPath = capture.path("stderr");

  SpawnArguments spawn(program, arguments, environment);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t child = 0;
  const int spawned =
      posix_spawnp(&child, program.c_str(), &actions, nullptr, spawn.argv(), spawn.envp());
  // Destroyed before the check, so a failed start does not leak the actions.
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    throw std::runtime_error("cannot start " + program);
  }
  const int exitCode = waitFor(child);
  return {exitCode, fileContents(outPath), fileContents(errPath)};
}
