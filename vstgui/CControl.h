// A view that holds a normalised value and lets the user change it: the
// value model (value, minimum, maximum, default, the value last drawn, wheel
// increment), the tag and listener, the default click, edit gestures and the
// dirty logic that drives redrawing.
//
// A control is dirty while its value differs from the value it last drew (a
// NaN value always differs) or while it is marked dirty; every draw ends with
// setDirty(false). setValue only stores: the frame's idle pass redraws.
//
// Threads: user interface only, except setValue and getValue, which the
// editor may call from whichever thread the host sets a parameter in: the
// value is one relaxed atomic float, a plain aligned store on x86.
#pragma once

#include <atomic>
#include <cstdint>

#include "vstgui/CPoint.h"
#include "vstgui/CView.h"

namespace VSTGUI {

class CBitmap;
class CControlListener;

class CControl : public CView {
 public:
  // The rectangle is the size and the mouse rectangle. The control holds a
  // reference to the background bitmap (which may be null); the listener
  // (which may be null) is not owned.
  CControl(const CRect& size, CControlListener* listener, int32_t tag, CBitmap* background);

  // View operations that controls replace.
  bool isDirty() const override;
  // true also makes the value last drawn differ from the value; false makes
  // it the value.
  void setDirty(bool state = true) override;
  // Asks the listener's modifierClicked; 0 without a listener.
  int32_t onModifierClick(ButtonState buttons) override;
  // True for "CControl" and "CView".
  bool isTypeOf(const char* className) const override;
  // A control with the same view part and control fields, no background
  // offset.
  CView* newCopy() const override;

  // Operations the control adds, in the order of their slots.
  // Runs the editor's rate-limited idle through the frame, when attached.
  virtual void doIdle();
  // Stores the value as it is: no clamp, no listener call, no redraw.
  virtual void setValue(float newValue);
  virtual float getValue() const;
  virtual void setMin(float newMin);
  virtual float getMin() const;
  virtual void setMax(float newMax);
  virtual float getMax() const;
  virtual void setOldValue(float newOldValue);
  virtual float getOldValue() const;
  virtual void setDefaultValue(float newDefault);
  virtual float getDefaultValue() const;
  // Brings the value into minimum to maximum; a NaN value becomes the minimum.
  virtual void clampValue();
  // Exactly the left button with Control restores the default value inside
  // an edit gesture of its own and answers true; any other state answers
  // false and does nothing.
  virtual bool handleDefaultClick(ButtonState buttons);
  virtual void setTag(int32_t newTag);
  virtual int32_t getTag() const;
  // The start of an edit gesture: the listener, then (when attached) the
  // frame's focus and the editor's gesture.
  virtual void beginEdit();
  // The end of an edit gesture: the editor's gesture (when attached), then
  // the listener.
  virtual void endEdit();
  virtual CControlListener* getListener() const;
  virtual void setListener(CControlListener* newListener);
  virtual void setBackOffset(const CPoint& offset);
  // Takes the control's own top-left corner as background offset.
  virtual void copyBackOffset();
  virtual void setWheelIncrement(float increment);
  virtual float getWheelIncrement() const;

  const CPoint& getBackOffset() const { return backOffset; }

 protected:
  // For newCopy: the view part and the control fields, background offset
  // (0, 0), the background retained by the view part.
  CControl(const CControl& source);

  // The value brought into minimum to maximum, as clampValue does.
  float valueInRange(float candidate) const;
  // One whole edit gesture around one valueChanged, when a listener exists.
  void reportChangeAsGesture();
  // The value field itself, for the control's own arithmetic.
  float readValue() const { return value.load(std::memory_order_relaxed); }
  void writeValue(float newValue) { value.store(newValue, std::memory_order_relaxed); }

 private:
  CControlListener* listener;
  int32_t tag;
  float oldValue = 1.0f;
  float defaultValue = 0.5f;
  std::atomic<float> value{0.0f};
  float vmin = 0.0f;
  float vmax = 1.0f;
  float wheelInc = 0.1f;
  CPoint backOffset;
};

}  // namespace VSTGUI
