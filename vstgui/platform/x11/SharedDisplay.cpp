#include "vstgui/platform/x11/SharedDisplay.h"

#include <algorithm>

#include "vstgui/platform/x11/X11ErrorTrap.h"
#include "vstgui/platform/x11/X11EventMapping.h"

namespace VSTGUI {
namespace platform {
namespace x11 {

namespace {

// Process-wide, user-interface thread only; plain values without destructors.
SharedDisplay* current = nullptr;
SharedDisplay::Counts displayCounts;

}  // namespace

SharedDisplay* SharedDisplay::acquire() {
  if (current != nullptr && current->isLost()) {
    // Its windows keep it until they are gone; new ones get a new connection.
    current = nullptr;
  }
  if (current == nullptr) {
    Display* opened = XOpenDisplay(nullptr);
    if (opened == nullptr) {
      return nullptr;
    }
    if (!X11ErrorTrap::adoptConnection(opened)) {
      XCloseDisplay(opened);
      return nullptr;
    }
    current = new SharedDisplay(opened);
    ++displayCounts.opened;
  }
  ++current->users;
  return current;
}

void SharedDisplay::release() {
  if (--users > 0) {
    return;
  }
  if (current == this) {
    current = nullptr;
  }
  {
    X11ErrorTrap trap(display);
    trap.closeDisplay();
  }
  ++displayCounts.closed;
  delete this;
}

SharedDisplay::Counts SharedDisplay::counts() {
  return displayCounts;
}

SharedDisplay::SharedDisplay(Display* openDisplay) : display(openDisplay) {}

bool SharedDisplay::isLost() const {
  return X11ErrorTrap::connectionLost(display);
}

void SharedDisplay::addTarget(Window window, X11EventTarget& target) {
  targets.emplace_back(window, &target);
}

void SharedDisplay::removeTarget(Window window) {
  targets.erase(std::remove_if(targets.begin(), targets.end(),
                               [window](const auto& entry) { return entry.first == window; }),
                targets.end());
}

void SharedDisplay::dispatchEvents() {
  if (dispatching) {
    return;
  }
  // A target may delete its window, the last user, while it handles an
  // event: this object stays until the dispatch is over.
  ++users;
  dispatching = true;
  readWaitingEvents();
  for (size_t index = 0; index < batch.size(); ++index) {
    // Only the last of a run of moves matters: a drag does not replay every
    // position that queued up since the last idle call.
    const bool superseded =
        index + 1 < batch.size() && motionSupersededBy(batch[index], batch[index + 1]);
    if (!superseded) {
      deliver(batch[index]);
    }
  }
  batch.clear();
  if (isLost()) {
    reportLostConnection();
  }
  dispatching = false;
  release();
}

void SharedDisplay::readWaitingEvents() {
  X11ErrorTrap trap(display);
  if (isLost()) {
    return;
  }
  // Only what is waiting now: a flood of events cannot hold the host's idle
  // call for ever.
  const int waiting = XPending(display);
  for (int count = 0; count < waiting && !isLost(); ++count) {
    XEvent event{};
    XNextEvent(display, &event);
    batch.push_back(event);
  }
}

void SharedDisplay::deliver(const XEvent& event) {
  const auto entry = std::find_if(targets.begin(), targets.end(), [&event](const auto& candidate) {
    return candidate.first == event.xany.window;
  });
  if (entry != targets.end()) {
    entry->second->handleEvent(event);
  }
}

void SharedDisplay::reportLostConnection() {
  if (lossReported) {
    return;
  }
  lossReported = true;
  // Each target removes itself while it is told.
  while (!targets.empty()) {
    X11EventTarget* target = targets.front().second;
    targets.erase(targets.begin());
    target->connectionLost();
  }
}

}  // namespace x11
}  // namespace platform
}  // namespace VSTGUI
