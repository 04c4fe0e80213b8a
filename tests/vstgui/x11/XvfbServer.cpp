/*
 * Starts Xvfb as a child process and learns its display number through a pipe. The number comes
 * back on the write end, which is named by -displayfd. The constructor spawns, closes its own
 * write end and reads digits until a newline, end of file or a 10 s silence. If no number arrives,
 * it stops whatever started and throws. stop sends SIGTERM and reaps the child; it is called by
 * the destructor and may be called early.
 */
#include "XvfbServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <vector>

extern char** environ;

namespace VSTGUI {
namespace testing {

namespace {

// The limit applies to each wait for one more byte, since poll restarts for every digit.
constexpr int kStartTimeoutMilliseconds = 10000;

// -noreset: by default the server restarts whenever its last client leaves,
// and refuses connections meanwhile.
// Xvfb writes the display number it chose, then a newline, to the descriptor
// given with -displayfd once it accepts connections.
std::string readDisplayNumber(int descriptor) {
  std::string number;
  pollfd waiting{descriptor, POLLIN, 0};
  // The loop ends on timeout, poll failure, end of file or the newline. The digits read so far are
  // returned, and none at all means failure.
  while (poll(&waiting, 1, kStartTimeoutMilliseconds) > 0) {
    char digit = 0;
    if (read(descriptor, &digit, 1) != 1 || digit == '\n') {
      break;
    }
    number += digit;
  }
  return number;
}

}  // namespace

XvfbServer::XvfbServer() {
  int pipeEnds[2] = {-1, -1};
  if (pipe(pipeEnds) != 0) {
    throw std::runtime_error("cannot make a pipe for Xvfb");
  }
  // The spawned process inherits the pipe, so the descriptor number passed as text is valid inside
  // Xvfb.
  std::vector<std::string> arguments = {"Xvfb",      "-displayfd", std::to_string(pipeEnds[1]),
                                        "-nolisten", "tcp",        "-noreset",
                                        "-screen",   "0",          "800x600x24"};
  std::vector<char*> argv;
  for (auto& argument : arguments) {
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const int spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end must close before reading. If Xvfb exits without writing, the read then
  // sees end of file at once instead of waiting out the timeout.
  close(pipeEnds[1]);
  const std::string number = spawned == 0 ? readDisplayNumber(pipeEnds[0]) : std::string();
  close(pipeEnds[0]);
  if (number.empty()) {
    stop();
    throw std::runtime_error("Xvfb did not start (is the xvfb package installed?)");
  }
  displayName = ":" + number;
}

XvfbServer::~XvfbServer() {
  stop();
}

void XvfbServer::stop() {
  if (pid > 0) {
    // pid is reset after the child is reaped, so a later stop, such as the destructor's, does
    // nothing.
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    pid = 0;
  }
}

}  // namespace testing
}  // namespace VSTGUI
