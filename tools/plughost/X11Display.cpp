/*
 * Opens the X connection that DISPLAY names and swaps in an error handler that prints each X error
 * instead of ending the process. The destructor restores the old handler before closing the
 * connection.
 */
#include "X11Display.h"

#include <poll.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ToolError.h"

X11Display::X11Display() {
  const char* name = std::getenv("DISPLAY");
  if (name == nullptr || *name == '\0') {
    throw ToolError("no X display: DISPLAY is not set (the editor needs an X server)");
  }
  // Plug-ins that draw from threads of their own need Xlib's locking, which
  // must be switched on before the first connection.
  XInitThreads();
  display_ = XOpenDisplay(name);
  if (display_ == nullptr) {
    throw ToolError(std::string("cannot open X display '") + name + "'");
  }
  // The handler is installed only after a successful open, so a failed open leaves the process's
  // handler unchanged. The old one is kept for the destructor.
  previousHandler_ = XSetErrorHandler(&X11Display::reportError);
}

X11Display::~X11Display() {
  XSetErrorHandler(previousHandler_);
  XCloseDisplay(display_);
}

void X11Display::sync() const {
  XSync(display_, False);
}

void X11Display::waitForInput(std::chrono::milliseconds timeout) const {
  XFlush(display_);
  // XFlush above sends buffered requests before the wait. poll's result is ignored, so a timeout,
  // arriving input and an interrupting signal all simply return.
  pollfd connection{ConnectionNumber(display_), POLLIN, 0};
  poll(&connection, 1, static_cast<int>(timeout.count()));
}

int X11Display::reportError(Display* display, XErrorEvent* error) {
  char description[256];
  XGetErrorText(display, error->error_code, description, sizeof description);
  std::fprintf(stderr, "plughost: X error: %s (request %d.%d, resource 0x%lx)\n", description,
               error->request_code, error->minor_code, error->resourceid);
  std::fflush(stderr);
  // Returning normally lets the program carry on after the report.
  return 0;
}
