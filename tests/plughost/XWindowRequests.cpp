/*
 * Each request function opens its own Connection, and that Connection's destructor syncs and
 * closes the display, so the request has been sent before the function returns. Connection throws
 * from its constructor when XOpenDisplay fails, so a Display pointer held by one is never null.
 */
#include "XWindowRequests.h"

#include <X11/Xlib.h>

#include <stdexcept>

namespace {

class Connection {
 public:
  explicit Connection(const std::string& name) : display_(XOpenDisplay(name.c_str())) {
    if (display_ == nullptr) {
      throw std::runtime_error("cannot open X display " + name);
    }
  }
  ~Connection() {
    // XSync waits until the server has processed every request sent on this connection before it
    // is closed.
    XSync(display_, False);
    XCloseDisplay(display_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  Display* get() const { return display_; }

 private:
  Display* display_;
};

}  // namespace

void askWindowToClose(const std::string& display, unsigned long window) {
  const Connection connection(display);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(connection.get(), "WM_PROTOCOLS", False);
  // Format 32 makes data.l hold the items; a WM_PROTOCOLS message carries the protocol atom in
  // l[0] and a timestamp in l[1].
  event.xclient.format = 32;
  event.xclient.data.l[0] =
      static_cast<long>(XInternAtom(connection.get(), "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask and no propagation, the event goes to the client that created the
  // window.
  XSendEvent(connection.get(), window, False, NoEventMask, &event);
}

void destroyWindow(const std::string& display, unsigned long window) {
  const Connection connection(display);
  XDestroyWindow(connection.get(), window);
}
