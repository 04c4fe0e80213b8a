// What a control tells about the user's changes: a new value, a press with the
// right button or a modifier key, and the start and end of an edit gesture.
// The listener is not owned by the controls that report to it.
//
// Threads: user interface only.
#pragma once

#include <cstdint>

#include "vstgui/MouseEvents.h"

namespace VSTGUI {

class CControl;

class CControlListener {
 public:
  CControlListener() = default;
  CControlListener(const CControlListener&) = delete;
  CControlListener& operator=(const CControlListener&) = delete;

  // Virtual operations in the order of their slots.
  virtual ~CControlListener();
  virtual void valueChanged(CControl* control) = 0;
  // Offered a press with the right button or a modifier key before the
  // control sees it; a non-zero answer takes the press. The default answers 0.
  virtual int32_t modifierClicked(CControl* control, ButtonState buttons);
  // The start and end of an edit gesture on the control; the defaults do
  // nothing.
  virtual void editStarted(CControl* control);
  virtual void editEnded(CControl* control);
};

}  // namespace VSTGUI
