// A rotary knob: a control whose value follows the pointer's angle around the
// knob's centre (circular drag) or the pointer's travel right and up (linear
// drag), with the wheel and the arrow keys, drawn as its background bitmap
// with a handle: two lines from the rim towards the centre, or a handle
// bitmap.
//
// The geometry: the minimum lies at the start angle, the maximum at start
// angle + range angle (radians, 0 pointing right, counter-clockwise positive;
// a negative range turns clockwise). The rest of the circle is a dead zone
// split in the middle: its half next to the start gives the minimum, the half
// next to the end the maximum. Angles and coefficients are kept in single
// precision, as are all stored values.
//
// Threads: user interface only (setValue and getValue as for every control).
#pragma once

#include <cstdint>

#include "vstgui/CColor.h"
#include "vstgui/CControl.h"

namespace VSTGUI {

// The knob mode (the editor's process-wide choice of drag) in which a left
// drag is linear; in every other mode it is circular. Alt swaps the two.
constexpr int32_t kLinearMode = 2;

class CKnob : public CControl {
 public:
  // The background is drawn from the offset point of its bitmap. No handle
  // bitmap: the inset is 3. Start angle 5π/4, range angle -3π/2 (a
  // clockwise sweep of 270° from lower left to lower right).
  CKnob(const CRect& size, CControlListener* listener, int32_t tag, CBitmap* background,
        const CPoint& backgroundOffset);

  // Releases the handle bitmap.
  ~CKnob() override;
  // The background, then the handle; clears dirty.
  void draw(CDrawContext* context) override;
  // Opens an edit gesture. A default click closes it at once and answers
  // MouseHandledNoTracking. Otherwise the drag starts (circular, or linear as
  // the knob mode and Alt decide) and the press is handled as a first move.
  MouseEventResult onMouseDown(const CPoint& where, ButtonState buttons) override;
  // Closes the gesture of the press.
  MouseEventResult onMouseUp(const CPoint& where, ButtonState buttons) override;
  // Follows the pointer while the left button is held; tells the listener of
  // each change and redraws at once.
  MouseEventResult onMouseMoved(const CPoint& where, ButtonState buttons) override;
  using CControl::onWheel;
  // Moves the value by the wheel increment per notch (a tenth of it with
  // Shift), clamped, and reports a change as one whole gesture. False when
  // the knob takes no mouse.
  bool onWheel(const CPoint& where, float distance, ButtonState buttons) override;
  // The arrow keys: up and right add the wheel increment, left and down take
  // it away (a tenth of it with Shift), reported like the wheel; answers 1.
  // Any other key answers -1 and changes nothing.
  int32_t onKeyDown(VstKeyCode& keyCode) override;
  // True for "CKnob", "CControl" and "CView".
  bool isTypeOf(const char* className) const override;
  CView* newCopy() const override;

  // Operations the knob adds, in the order of their slots. The angle setters
  // recompute the angle-to-value coefficients from the minimum and maximum of
  // the moment and mark the knob dirty.
  virtual void setStartAngle(float angle);
  virtual float getStartAngle() const;
  virtual void setRangeAngle(float angle);
  virtual float getRangeAngle() const;
  // Where the handle of the current value lies, relative to the knob's
  // top-left corner.
  virtual CPoint handlePointForValue() const;
  // The value at the angle of the point, which is relative to the knob's
  // top-left corner.
  virtual float valueForPoint(const CPoint& where) const;
  virtual int32_t getInset() const;
  virtual void setInset(int32_t distance);
  virtual const CColor& getShadowColor() const;
  virtual void setShadowColor(const CColor& color);
  virtual const CColor& getHandleColor() const;
  virtual void setHandleColor(const CColor& color);
  virtual CBitmap* getHandleBitmap() const;
  // Holds one reference to the bitmap (or none for null); a bitmap sets the
  // inset to half its width plus 2.5, truncated.
  virtual void setHandleBitmap(CBitmap* bitmap);
  // How many times the drag range a Shift-held linear drag takes.
  virtual void setZoomFactor(float factor);
  virtual float getZoomFactor() const;
  virtual void drawHandle(CDrawContext* context);

 protected:
  // For newCopy: no drag in progress, the handle bitmap retained.
  CKnob(const CKnob& source);

 private:
  float radiusLessInset() const;
  // Value per radian of a sweep; 0 without a sweep.
  float slopeFor(float sweep) const;
  // Value per pixel for a drag over the range; 0 for an empty range.
  float coefficientFor(float range) const;
  CPoint relativeToKnob(const CPoint& where) const;
  // Linear when the knob mode is linear or Alt is held, not both, and the
  // left button is down.
  bool dragsLinearly(ButtonState buttons) const;
  void dragLinearly(const CPoint& where, ButtonState buttons);
  void dragCircularly(const CPoint& where);
  // A wheel or key step: the new value clamped and reported when it differs.
  void stepValue(double step);

  CPoint backgroundOffset;
  CColor handleColor{255, 255, 255, 255};
  CColor shadowColor{127, 127, 127, 255};
  CBitmap* handleBitmap = nullptr;
  int32_t inset = 3;
  float startAngle = 0.0f;
  float rangeAngle = 1.0f;
  float halfAngle = 0.0f;
  float angleToValueSlope = 0.0f;
  float angleToValueOffset = 0.0f;
  float radius;
  float zoomFactor = 1.5f;
  CPoint firstPoint;
  CPoint lastPoint;
  float startValue = 0.0f;
  float entryValue = 0.0f;
  float dragRange = 0.0f;
  float dragCoefficient = 0.0f;
  ButtonState dragButtons = 0;
  bool linearDrag = false;
};

}  // namespace VSTGUI
