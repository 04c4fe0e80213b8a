// What a host that shows a plug-in's editor hears from the plug-in while the
// editor is open: automation, edit gestures and requests to resize the window.
//
// Threads: called from inside the plug-in's calls into the host, in the
// thread that the plug-in used (the user-interface thread for an editor).
#pragma once

#include <cstdint>

class HostEvents {
 public:
  virtual ~HostEvents() = default;

  virtual void automated(int32_t index, float value) = 0;
  virtual void editBegun(int32_t index) = 0;
  virtual void editEnded(int32_t index) = 0;
  // Returns true when the host's window now has the asked size.
  virtual bool resizeRequested(int32_t width, int32_t height) = 0;
};
