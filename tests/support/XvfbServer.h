// A private X server for one test program: Xvfb with one 800 x 600 24-bit
// screen on a display number that it picks itself, stopped with the object.
// Shared by the suites that need a display. Call from the test's own thread.
#pragma once

#include <sys/types.h>

#include <string>

class XvfbServer {
 public:
  // Starts Xvfb and waits until it accepts connections; throws when it
  // cannot.
  XvfbServer();
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  // The display name, for example ":3".
  const std::string& name() const { return displayName; }
  // Ends the server; its clients lose their connections.
  void stop();

 private:
  pid_t pid = 0;
  std::string displayName;
};
