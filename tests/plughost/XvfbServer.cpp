/*
 * Starts Xvfb as a child process with posix_spawnp, giving it the write end of a pipe as
 * descriptor 3 and the option -displayfd 3. The constructor then reads the display number from the
 * read end, which tells it both that the server is up and which display it is on. When no number
 * arrives, the constructor kills and reaps the child before throwing; the destructor sends SIGTERM
 * and reaps it.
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

#include "SpawnArguments.h"

namespace {

// Xvfb writes the display number it chose to this descriptor once it
// accepts connections.
constexpr int kDisplayDescriptor = 3;
// Bounds each single poll wait, not the whole read, so every batch of bytes that arrives starts a
// new wait.
constexpr int kStartTimeoutMs = 10000;

std::string readDisplayNumber(int pipe) {
  std::string number;
  pollfd input{pipe, POLLIN, 0};
  // Stops once a newline has arrived, when the pipe stays silent for the timeout, or when read
  // reports end of file or an error. For example, "5\n" gives "5", while bytes that never reach a
  // newline give an empty string.
  while (number.find('\n') == std::string::npos && poll(&input, 1, kStartTimeoutMs) > 0) {
    char buffer[32];
    const ssize_t count = read(pipe, buffer, sizeof buffer);
    if (count <= 0) {
      break;
    }
    number.append(buffer, static_cast<size_t>(count));
  }
  const size_t end = number.find('\n');
  return end == std::string::npos ? "" : number.substr(0, end);
}

}  // namespace

XvfbServer::XvfbServer() {
  int ends[2];
  // O_CLOEXEC keeps both ends out of the child, and only the dup2 copy at descriptor 3 survives
  // the exec. Once the parent closes its own write end, a Xvfb that exits without writing gives
  // end of file on the read end rather than a full timeout.
  if (pipe2(ends, O_CLOEXEC) != 0) {
    throw std::runtime_error("cannot make a pipe for Xvfb");
  }
  SpawnArguments spawn("Xvfb",
                       {"-displayfd", std::to_string(kDisplayDescriptor), "-screen", "0",
                        "800x600x24", "-nolisten", "tcp"},
                       {});
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], kDisplayDescriptor);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const int spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, spawn.argv(), spawn.envp());
  posix_spawn_file_actions_destroy(&actions);
  close(ends[1]);
  // A failed spawn skips the read, and the empty number below then selects the error path.
  const std::string number = spawned == 0 ? readDisplayNumber(ends[0]) : "";
  close(ends[0]);
  if (number.empty()) {
    if (spawned == 0) {
      // The child is killed only if it was spawned, since pid_ is meaningful only then.
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    throw std::runtime_error("cannot start Xvfb (is the xvfb package installed?)");
  }
  display_ = ":" + number;
}

XvfbServer::~XvfbServer() {
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}
