// A virtual X server (Xvfb) of the test's own on a free display number, with
// one 24-bit screen; stopped when the object goes.
#pragma once

#include <sys/types.h>

#include <string>

class XvfbServer {
 public:
  // Throws std::runtime_error when Xvfb cannot be started.
  XvfbServer();
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  // ":N", for DISPLAY.
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};
