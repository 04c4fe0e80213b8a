#include "vstgui/COnOffButton.h"

#include <cmath>
#include <cstring>

#include "vstgui/CBitmap.h"

namespace VSTGUI {

namespace {

// The value's integer part is not 0: a magnitude of 1 or more, and also an
// infinity or NaN, which have no integer part.
bool hasNonZeroIntegerPart(float value) {
  return !(std::fabs(value) < 1.0f);
}

}  // namespace

COnOffButton::COnOffButton(const CRect& size, CControlListener* controlListener, int32_t controlTag,
                           CBitmap* background, int32_t buttonStyle)
    : CControl(size, controlListener, controlTag, background), style(buttonStyle) {}

void COnOffButton::draw(CDrawContext* context) {
  if (CBitmap* background = getBackground()) {
    // Off is exactly 0; anything else, NaN included, shows the lower half.
    const CPoint offset(0, getValue() == 0.0f ? 0 : background->getHeight() / 2);
    if (getTransparency()) {
      background->drawTransparent(context, getViewSize(), offset);
    } else {
      background->draw(context, getViewSize(), offset);
    }
  }
  setDirty(false);
}

MouseEventResult COnOffButton::onMouseDown(const CPoint&, ButtonState buttons) {
  if ((buttons & kLButton) == 0) {
    return MouseNotHandled;
  }
  writeValue(hasNonZeroIntegerPart(readValue()) ? 0.0f : 1.0f);
  invalid();
  if (style == kPostListenerUpdate) {
    reportChangeAsGesture();
  }
  doIdle();
  if (style == kPreListenerUpdate) {
    reportChangeAsGesture();
  }
  return MouseHandledNoTracking;
}

bool COnOffButton::isTypeOf(const char* className) const {
  return (className != nullptr && std::strcmp(className, "COnOffButton") == 0) ||
         CControl::isTypeOf(className);
}

CView* COnOffButton::newCopy() const {
  return new COnOffButton(*this);
}

int32_t COnOffButton::getStyle() const {
  return style;
}

void COnOffButton::setStyle(int32_t newStyle) {
  style = newStyle;
}

}  // namespace VSTGUI
