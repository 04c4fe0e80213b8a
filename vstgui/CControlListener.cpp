/*
 * Default listener behaviour: modifier presses are not taken and edit gestures are ignored.
 */
#include "vstgui/CControlListener.h"

namespace VSTGUI {

CControlListener::~CControlListener() = default;

int32_t CControlListener::modifierClicked(CControl*, ButtonState) {
  return 0;
}

void CControlListener::editStarted(CControl*) {}

void CControlListener::editEnded(CControl*) {}

}  // namespace VSTGUI
