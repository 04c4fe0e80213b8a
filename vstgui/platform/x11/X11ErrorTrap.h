// Keeps X errors on our own connection from reaching the host's handlers.
//
// Xlib's error handlers are process-wide and shared with the host, whose
// handler (or Xlib's default one) may end the process on any error, and
// Xlib's default I/O error handler always does. A trap installs our handlers
// only around our own calls and, when it ends, waits for the server to answer
// every request made so far (XSync), so that the errors of our requests arrive
// while it is in place; then it puts the host's handlers back. Errors and I/O
// errors of other connections (the host's) go on to the host's handlers.
//
// Every connection of ours is announced with adoptConnection before any other
// call on it and forgotten when it closes; its per-connection exit handler
// keeps Xlib from ending the process after an I/O error. A lost connection
// (the server went away) is remembered: Xlib marks it dead and later calls on
// it do nothing.
//
// Traps nest: only the outermost one swaps the handlers.
//
// Threads: user interface only.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>

namespace VSTGUI {
namespace platform {
namespace x11 {

class X11ErrorTrap {
 public:
  explicit X11ErrorTrap(Display* display);
  ~X11ErrorTrap();
  X11ErrorTrap(const X11ErrorTrap&) = delete;
  X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

  // Whether the server reported an error for a request of ours made while
  // the trap was in place. Complete only once sync has run.
  bool failed() const;
  // Waits for the answers to every request made so far.
  void sync();
  // Closes the connection inside the trap and forgets it; the trap then syncs
  // nothing.
  void closeDisplay();

  // Makes a new connection one of ours. False when too many of ours are open
  // at once; the caller then closes it without using it.
  static bool adoptConnection(Display* display);
  // Whether the connection to the server of this display was lost.
  static bool connectionLost(Display* display);

 private:
  Display* display;
  uint64_t errorsBefore;
};

}  // namespace x11
}  // namespace platform
}  // namespace VSTGUI
