// A two-state button drawn from the upper half of its background bitmap when
// its value is 0 and from the lower half otherwise. A left press toggles the
// value, redraws at once and reports the change as one whole edit gesture.
//
// Threads: user interface only (setValue and getValue as for every control).
#pragma once

#include <cstdint>

#include "vstgui/CControl.h"

namespace VSTGUI {

// Styles: when the listener hears of a press, against the idle call.
constexpr int32_t kPreListenerUpdate = 0;   // idle first, then the listener
constexpr int32_t kPostListenerUpdate = 1;  // the listener first, then idle

class COnOffButton : public CControl {
 public:
  // Any style other than the two above toggles and redraws without telling
  // the listener.
  COnOffButton(const CRect& size, CControlListener* listener, int32_t tag, CBitmap* background,
               int32_t style = kPreListenerUpdate);

  void draw(CDrawContext* context) override;
  // Left button only: toggles, redraws, runs the idle and tells the listener
  // in the order of the style; answers MouseHandledNoTracking. Any other
  // press answers MouseNotHandled and changes nothing.
  MouseEventResult onMouseDown(const CPoint& where, ButtonState buttons) override;
  // True for "COnOffButton", "CControl" and "CView".
  bool isTypeOf(const char* className) const override;
  CView* newCopy() const override;

  // Operations the button adds, in the order of their slots.
  virtual int32_t getStyle() const;
  virtual void setStyle(int32_t newStyle);

 private:
  COnOffButton(const COnOffButton& source) = default;

  int32_t style;
};

}  // namespace VSTGUI
