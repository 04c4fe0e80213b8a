// plughost's own connection to the X server that DISPLAY names.
//
// While it lives, X errors are reported as one line on stderr each and the
// program goes on: Xlib's default handler would end the process, and with it
// the plug-in, for an error that a plug-in's editor makes on its own
// connection (the handler is one per process). The previous handler comes
// back when the connection closes.
//
// Threads: the user-interface thread.
#pragma once

#include <X11/Xlib.h>

#include <chrono>

class X11Display {
 public:
  // Throws ToolError when DISPLAY is unset or empty or names no reachable
  // server.
  X11Display();
  ~X11Display();
  X11Display(const X11Display&) = delete;
  X11Display& operator=(const X11Display&) = delete;

  Display* handle() const { return display_; }
  // Sends what is buffered and waits until the server has handled it.
  void sync() const;
  // Sends what is buffered, then waits at most `timeout` for input from the
  // server. A signal ends the wait early.
  void waitForInput(std::chrono::milliseconds timeout) const;

 private:
  static int reportError(Display* display, XErrorEvent* error);

  Display* display_ = nullptr;
  XErrorHandler previousHandler_ = nullptr;
};
