#include "vstgui/platform/x11/X11ErrorTrap.h"

namespace VSTGUI {
namespace platform {
namespace x11 {

namespace {

// Our connections: the shared one, and while its windows are still alive a
// lost one that a new connection replaced.
struct OwnConnection {
  Display* display = nullptr;
  bool lost = false;
};
constexpr int kMaximumConnections = 4;

// Process-wide, user-interface thread only. Plain values: nothing here needs
// a destructor that a late call during the host's shutdown could meet.
OwnConnection ownConnections[kMaximumConnections];
int trapDepth = 0;
XErrorHandler hostErrorHandler = nullptr;
XIOErrorHandler hostIOErrorHandler = nullptr;
uint64_t trappedErrors = 0;

OwnConnection* findConnection(Display* display) {
  for (auto& connection : ownConnections) {
    if (display != nullptr && connection.display == display) {
      return &connection;
    }
  }
  return nullptr;
}

int onError(Display* display, XErrorEvent* error) {
  if (findConnection(display) != nullptr) {
    ++trappedErrors;
    return 0;
  }
  return hostErrorHandler != nullptr ? hostErrorHandler(display, error) : 0;
}

int onIOError(Display* display) {
  if (OwnConnection* connection = findConnection(display)) {
    // Returning hands over to the connection's exit handler, which returns
    // too; Xlib then treats the connection as dead.
    connection->lost = true;
    return 0;
  }
  return hostIOErrorHandler != nullptr ? hostIOErrorHandler(display) : 0;
}

void keepRunningAfterIOError(Display*, void*) {}

}  // namespace

X11ErrorTrap::X11ErrorTrap(Display* trapped) : display(trapped), errorsBefore(trappedErrors) {
  if (trapDepth++ == 0) {
    hostErrorHandler = XSetErrorHandler(onError);
    hostIOErrorHandler = XSetIOErrorHandler(onIOError);
  }
}

X11ErrorTrap::~X11ErrorTrap() {
  sync();
  if (--trapDepth == 0) {
    XSetErrorHandler(hostErrorHandler);
    XSetIOErrorHandler(hostIOErrorHandler);
    hostErrorHandler = nullptr;
    hostIOErrorHandler = nullptr;
  }
}

bool X11ErrorTrap::failed() const {
  return trappedErrors != errorsBefore;
}

void X11ErrorTrap::sync() {
  if (display != nullptr && !connectionLost(display)) {
    XSync(display, False);
  }
}

void X11ErrorTrap::closeDisplay() {
  XCloseDisplay(display);
  if (OwnConnection* connection = findConnection(display)) {
    *connection = OwnConnection{};
  }
  display = nullptr;
}

bool X11ErrorTrap::adoptConnection(Display* display) {
  OwnConnection* slot = nullptr;
  for (auto& connection : ownConnections) {
    if (connection.display == nullptr) {
      slot = &connection;
      break;
    }
  }
  if (slot == nullptr) {
    return false;
  }
  slot->display = display;
  slot->lost = false;
  XSetIOErrorExitHandler(display, keepRunningAfterIOError, nullptr);
  return true;
}

bool X11ErrorTrap::connectionLost(Display* display) {
  const OwnConnection* connection = findConnection(display);
  return connection != nullptr && connection->lost;
}

}  // namespace x11
}  // namespace platform
}  // namespace VSTGUI
