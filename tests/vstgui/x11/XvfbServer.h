// A private X server for one test program: Xvfb on a display number that it
// picks itself, stopped with the object.
#pragma once

#include <sys/types.h>

#include <string>

namespace VSTGUI {
namespace testing {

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

}  // namespace testing
}  // namespace VSTGUI
