/*
 * Spawns a child whose standard output goes into a pipe and whose standard error goes to a file in
 * folder_, so the test can pull output as it arrives. readMore appends what the pipe holds to
 * output_ within a deadline; nextLine cuts lines out from consumed_, and lineContaining repeats
 * it. waitForExit reaps the child and clears running_, which keeps sendSignal and the destructor
 * away from a reaped pid.
 */
#include "RunningProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

#include "ProcessRun.h"
#include "SpawnArguments.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kExitPoll = std::chrono::milliseconds(10);

int remainingMilliseconds(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  // Clamped at 0, because a negative timeout would make poll wait forever, while 0 only checks for
  // data already there.
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

int exitStatus(int status) {
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

RunningProcess::RunningProcess(const std::string& program,
                               const std::vector<std::string>& arguments,
                               const std::vector<std::string>& environment) {
  int ends[2];
  // O_CLOEXEC keeps both ends out of the child, except the copy made on its standard output.
  if (pipe2(ends, O_CLOEXEC) != 0) {
    throw std::runtime_error("cannot make a pipe");
  }
  SpawnArguments spawn(program, arguments, environment);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, folder_.path("stderr").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int spawned =
      posix_spawnp(&pid_, program.c_str(), &actions, nullptr, spawn.argv(), spawn.envp());
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its write end, or reading would never see the end of output after the
  // child exits.
  close(ends[1]);
  pipe_ = ends[0];
  if (spawned != 0) {
    close(pipe_);
    throw std::runtime_error("cannot start " + program);
  }
  running_ = true;
}

RunningProcess::~RunningProcess() {
  if (running_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  close(pipe_);
}

std::optional<std::string> RunningProcess::nextLine(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (true) {
    const size_t end = output_.find('\n', consumed_);
    if (end != std::string::npos) {
      std::string line = output_.substr(consumed_, end - consumed_);
      // output_ keeps everything, because output() returns it all; only consumed_ moves. For "ab",
      // a newline and "cd", this returns "ab" and sets consumed_ to 3, while "cd" stays until its
      // newline arrives.
      consumed_ = end + 1;
      return line;
    }
    if (!readMore(deadline)) {
      return std::nullopt;
    }
  }
}

std::optional<std::string> RunningProcess::lineContaining(const std::string& text,
                                                          std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (true) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // A passed deadline becomes zero, so lines already buffered are still returned but nothing
    // more is waited for. Lines that don't match are consumed.
    std::optional<std::string> line = nextLine(left.count() > 0 ? left : left.zero());
    if (!line || line->find(text) != std::string::npos) {
      return line;
    }
  }
}

void RunningProcess::sendSignal(int signal) const {
  if (running_) {
    kill(pid_, signal);
  }
}

int RunningProcess::waitForExit(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (running_) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      running_ = false;
      // Polls with a deadline of now, draining what the child wrote before exiting so output() is
      // complete.
      while (readMore(Clock::now())) {
      }
      return exitStatus(status);
    }
    if (Clock::now() >= deadline) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
      running_ = false;
      return -1;
    }
    std::this_thread::sleep_for(kExitPoll);
  }
  // Reached when the child was already reaped, for example on a second call.
  return -1;
}

std::string RunningProcess::errors() const {
  return fileContents(folder_.path("stderr"));
}

bool RunningProcess::readMore(Clock::time_point deadline) {
  pollfd input{pipe_, POLLIN, 0};
  // False on timeout or poll error. At the end of output, poll reports the hang-up and read
  // returns 0 below.
  if (poll(&input, 1, remainingMilliseconds(deadline)) <= 0) {
    return false;
  }
  char buffer[4096];
  const ssize_t count = read(pipe_, buffer, sizeof buffer);
  if (count <= 0) {
    return false;
  }
  output_.append(buffer, static_cast<size_t>(count));
  return true;
}
