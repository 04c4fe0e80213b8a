/*
 * Implements the control's value model and its edit gestures. The value is an atomic that is only
 * touched through readValue and writeValue; the other fields are plain and belong to the user
 * interface thread. Whether the control needs drawing comes from comparing the value with
 * oldValue, which setDirty pushes out of step or brings back in step. A gesture runs beginEdit,
 * then any listener call, then endEdit, and both ends reach the editor through the frame only
 * while the control is attached.
 */
#include "vstgui/CControl.h"

#include <cmath>
#include <cstring>

#include "vstgui/CControlListener.h"
#include "vstgui/CFrame.h"

namespace VSTGUI {

namespace {

// The default click: the left button with Control and nothing else.
constexpr ButtonState kDefaultClick = kLButton | kControl;

}  // namespace

CControl::CControl(const CRect& size, CControlListener* controlListener, int32_t controlTag,
                   CBitmap* background)
    : CView(size), listener(controlListener), tag(controlTag) {
  // Mouse-enabled and opaque by default; the dirty mark makes the first idle pass draw the
  // control.
  setMouseEnabled(true);
  setTransparency(false);
  setBackground(background);
  setDirty(true);
}

// The value goes through readValue because an atomic cannot be copied; backOffset stays at (0, 0).
CControl::CControl(const CControl& source)
    : CView(source),
      listener(source.listener),
      tag(source.tag),
      oldValue(source.oldValue),
      defaultValue(source.defaultValue),
      value(source.readValue()),
      vmin(source.vmin),
      vmax(source.vmax),
      wheelInc(source.wheelInc) {}

bool CControl::isDirty() const {
  // A NaN value differs from every old value.
  return readValue() != oldValue || getDirtyFlag();
}

void CControl::setDirty(bool state) {
  CView::setDirty(state);
  if (state) {
    // Picks an old value that surely differs: a value of 0.5 gives -1, and a value of -1 gives 0.
    oldValue = readValue() == -1.0f ? 0.0f : -1.0f;
  } else {
    oldValue = readValue();
  }
}

int32_t CControl::onModifierClick(ButtonState buttons) {
  return listener != nullptr ? listener->modifierClicked(this, buttons) : 0;
}

bool CControl::isTypeOf(const char* className) const {
  return (className != nullptr && std::strcmp(className, "CControl") == 0) ||
         CView::isTypeOf(className);
}

CView* CControl::newCopy() const {
  return new CControl(*this);
}

void CControl::doIdle() {
  if (CFrame* frame = getFrame()) {
    frame->throttledIdle();
  }
}

void CControl::setValue(float newValue) {
  writeValue(newValue);
}

float CControl::getValue() const {
  return readValue();
}

void CControl::setMin(float newMin) {
  vmin = newMin;
}

float CControl::getMin() const {
  return vmin;
}

void CControl::setMax(float newMax) {
  vmax = newMax;
}

float CControl::getMax() const {
  return vmax;
}

void CControl::setOldValue(float newOldValue) {
  oldValue = newOldValue;
}

float CControl::getOldValue() const {
  return oldValue;
}

void CControl::setDefaultValue(float newDefault) {
  defaultValue = newDefault;
}

float CControl::getDefaultValue() const {
  return defaultValue;
}

void CControl::clampValue() {
  writeValue(valueInRange(readValue()));
}

// Compared as double against the bounds; NaN fails both comparisons, hence the isnan test. With
// the range 0 to 1, 1.3 gives 1, -0.2 gives 0 and NaN gives 0. The maximum is tested first, so if
// vmin exceeds vmax a large value still yields vmax.
float CControl::valueInRange(float candidate) const {
  if (static_cast<double>(candidate) > vmax) {
    return vmax;
  }
  if (static_cast<double>(candidate) < vmin || std::isnan(candidate)) {
    return vmin;
  }
  return candidate;
}

bool CControl::handleDefaultClick(ButtonState buttons) {
  // Exact equality: Control with Shift, or the right button with Control, is not a default click.
  if (buttons != kDefaultClick) {
    return false;
  }
  beginEdit();
  writeValue(getDefaultValue());
  // The listener hears of the change only when the default differs from the value last drawn or
  // the control is already marked dirty.
  if (isDirty() && listener != nullptr) {
    listener->valueChanged(this);
  }
  endEdit();
  return true;
}

void CControl::setTag(int32_t newTag) {
  tag = newTag;
}

int32_t CControl::getTag() const {
  return tag;
}

void CControl::beginEdit() {
  if (listener != nullptr) {
    listener->editStarted(this);
  }
  if (CFrame* frame = getFrame()) {
    frame->setFocusView(this);
    frame->beginEdit(tag);
  }
}

void CControl::endEdit() {
  // Runs in the reverse order of beginEdit, so the listener's editEnded comes after the editor's
  // gesture is closed.
  if (CFrame* frame = getFrame()) {
    frame->endEdit(tag);
  }
  if (listener != nullptr) {
    listener->editEnded(this);
  }
}

CControlListener* CControl::getListener() const {
  return listener;
}

void CControl::setListener(CControlListener* newListener) {
  listener = newListener;
}

void CControl::setBackOffset(const CPoint& offset) {
  backOffset = offset;
}

void CControl::copyBackOffset() {
  const CRect& size = getViewSize();
  backOffset = CPoint(size.left, size.top);
}

void CControl::setWheelIncrement(float increment) {
  wheelInc = increment;
}

float CControl::getWheelIncrement() const {
  return wheelInc;
}

void CControl::reportChangeAsGesture() {
  // Without a listener no gesture is opened at all, so the editor hears nothing either.
  if (listener == nullptr) {
    return;
  }
  beginEdit();
  listener->valueChanged(this);
  endEdit();
}

}  // namespace VSTGUI
