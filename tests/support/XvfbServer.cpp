#include "XvfbServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <vector>

namespace {

constexpr int kStartTimeoutMilliseconds = 10000;

// Xvfb writes the display number it chose, then a newline, to the descriptor
// given with -displayfd once it accepts connections.
std::string readDisplayNumber(int descriptor) {
  std::string number;
  pollfd waiting{descriptor, POLLIN, 0};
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
  // -noreset: by default the server restarts whenever its last client leaves,
  // and refuses connections meanwhile.
  std::vector<std::string> arguments = {"Xvfb",      "-displayfd", std::to_string(pipeEnds[1]),
                                        "-nolisten", "tcp",        "-noreset",
                                        "-screen",   "0",          "800x600x24"};
  std::vector<char*> argv;
  for (auto& argument : arguments) {
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);
  pid = fork();
  if (pid == 0) {
    // The server ends with the test program, even one that crashed.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    close(pipeEnds[0]);
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    execvp("Xvfb", argv.data());
    _exit(127);
  }
  close(pipeEnds[1]);
  const std::string number = pid > 0 ? readDisplayNumber(pipeEnds[0]) : std::string();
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
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    pid = 0;
  }
}
