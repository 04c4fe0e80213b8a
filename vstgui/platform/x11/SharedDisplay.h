// The one connection to the X server that all editor windows of the process
// share, counted like a window class: the first window opens it, the last
// one closes it. It reads the server's events only when a window's owner asks
// (the host's idle call), never from a thread of its own, and hands each event
// to the window it names, whichever window asked.
//
// Threads: user interface only.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace VSTGUI {
namespace platform {
namespace x11 {

// A window that receives the events of the shared connection.
class X11EventTarget {
 public:
  // One event for the target's window.
  virtual void handleEvent(const XEvent& event) = 0;
  // The server went away, and every window with it.
  virtual void connectionLost() = 0;

 protected:
  X11EventTarget() = default;
  X11EventTarget(const X11EventTarget&) = default;
  X11EventTarget& operator=(const X11EventTarget&) = default;
  ~X11EventTarget() = default;
};

class SharedDisplay {
 public:
  // How often the process opened and closed a shared connection.
  struct Counts {
    uint32_t opened = 0;
    uint32_t closed = 0;
  };

  // Adds a user of the shared connection, opening it (from DISPLAY) when
  // there is none or the one there is was lost. Null when no server answers.
  static SharedDisplay* acquire();
  // Removes a user; the last one closes the connection and deletes this.
  void release();

  static Counts counts();

  SharedDisplay(const SharedDisplay&) = delete;
  SharedDisplay& operator=(const SharedDisplay&) = delete;

  Display* getDisplay() const { return display; }
  bool isLost() const;
  // Whether dispatchEvents is running further up the call stack.
  bool isDispatching() const { return dispatching; }

  void addTarget(Window window, X11EventTarget& target);
  void removeTarget(Window window);

  // Reads the events that are waiting now and hands each to its window's
  // target; events of unknown windows are dropped. After the connection is
  // lost, tells every target once. Does nothing when called from inside a
  // dispatch.
  void dispatchEvents();

 private:
  explicit SharedDisplay(Display* openDisplay);
  ~SharedDisplay() = default;

  void readWaitingEvents();
  void deliver(const XEvent& event);
  void reportLostConnection();

  Display* display;
  uint32_t users = 0;
  bool dispatching = false;
  bool lossReported = false;
  std::vector<std::pair<Window, X11EventTarget*>> targets;
  std::vector<XEvent> batch;
};

}  // namespace x11
}  // namespace platform
}  // namespace VSTGUI
