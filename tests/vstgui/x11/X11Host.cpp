/*
 * Wraps a test host's own Xlib connection to the server, which the constructor opens and checks
 * for XTest, throwing if either fails, and the destructor closes. Each fake input and window
 * request ends in XSync, so when a call returns the server has already handled it and the editor's
 * connection can see its effect. The pointer and key methods all go through XTest. The remaining
 * methods query the window tree and read back single pixels.
 */
#include "X11Host.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <stdexcept>

namespace VSTGUI {
namespace testing {

X11Host::X11Host(const std::string& displayName) : connection(XOpenDisplay(displayName.c_str())) {
  if (connection == nullptr) {
    throw std::runtime_error("cannot connect to " + displayName);
  }
  int eventBase = 0;
  int errorBase = 0;
  int major = 0;
  int minor = 0;
  // Every input method needs XTest. The connection is closed here because a constructor that
  // throws never reaches the destructor.
  if (!XTestQueryExtension(connection, &eventBase, &errorBase, &major, &minor)) {
    XCloseDisplay(connection);
    throw std::runtime_error("the X server has no XTest extension");
  }
}

X11Host::~X11Host() {
  XCloseDisplay(connection);
}

Window X11Host::createTopLevel(int x, int y, int width, int height) {
  XSetWindowAttributes attributes{};
  // Override-redirect keeps a window manager from reparenting or moving the window, so x and y
  // stay screen coordinates.
  attributes.override_redirect = True;
  attributes.background_pixel = WhitePixel(connection, DefaultScreen(connection));
  const Window window = XCreateWindow(
      connection, DefaultRootWindow(connection), x, y, static_cast<unsigned int>(width),
      static_cast<unsigned int>(height), 0, CopyFromParent, InputOutput, CopyFromParent,
      CWOverrideRedirect | CWBackPixel, &attributes);
  XMapWindow(connection, window);
  XSync(connection, False);
  return window;
}

void X11Host::movePointer(int x, int y) {
  // Screen -1 tells XTest to use the pointer's current screen.
  XTestFakeMotionEvent(connection, -1, x, y, CurrentTime);
  XSync(connection, False);
}

void X11Host::pressButton(unsigned int button, unsigned long delayMilliseconds) {
  // XTest's delay makes the server wait that many milliseconds before it handles the press.
  XTestFakeButtonEvent(connection, button, True, delayMilliseconds);
  XSync(connection, False);
}

void X11Host::releaseButton(unsigned int button) {
  XTestFakeButtonEvent(connection, button, False, CurrentTime);
  XSync(connection, False);
}

void X11Host::click(unsigned int button) {
  pressButton(button);
  releaseButton(button);
}

void X11Host::pressKey(unsigned long keysym) {
  XTestFakeKeyEvent(connection, XKeysymToKeycode(connection, keysym), True, CurrentTime);
  XSync(connection, False);
}

void X11Host::releaseKey(unsigned long keysym) {
  XTestFakeKeyEvent(connection, XKeysymToKeycode(connection, keysym), False, CurrentTime);
  XSync(connection, False);
}

Window X11Host::parentOf(Window window) {
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(connection, window, &root, &parent, &children, &count) == 0) {
    return 0;
  }
  // XQueryTree allocates the list of children, which this method frees without reading.
  XFree(children);
  return parent;
}

uint32_t X11Host::pixel(Window window, int x, int y) {
  XImage* image = XGetImage(connection, window, x, y, 1, 1, AllPlanes, ZPixmap);
  if (image == nullptr) {
    return 0xdeadbeef;
  }
  // Keeps only the low 24 bits, the 0xRRGGBB value the header promises.
  const auto value = static_cast<uint32_t>(XGetPixel(image, 0, 0)) & 0xffffffu;
  XDestroyImage(image);
  return value;
}

void X11Host::keepWindowsAfterClose() {
  // RetainPermanent makes the server keep this client's windows after XCloseDisplay, including the
  // one in the destructor.
  XSetCloseDownMode(connection, RetainPermanent);
  XSync(connection, False);
}

}  // namespace testing
}  // namespace VSTGUI
