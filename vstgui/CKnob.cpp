/*
 * Turns a rotary control's value into a handle angle and back, and changes the value by pointer
 * drags, wheel turns and arrow keys. setStartAngle and setRangeAngle use the current min and max
 * to derive a slope and an offset, so that value = slope·angle + offset, plus half the dead zone
 * outside the sweep; handlePointForValue and valueForPoint both rely on these. onMouseDown chooses
 * a linear or circular drag from the frame's knob mode and Alt and records the drag's starting
 * state. onMouseMoved then feeds dragLinearly or dragCircularly until onMouseUp ends the edit
 * begun at the press. Arithmetic is done in double and rounded to single precision after each
 * step.
 */
#include "vstgui/CKnob.h"

#include <cmath>
#include <cstring>

#include "vstgui/CBitmap.h"
#include "vstgui/CControlListener.h"
#include "vstgui/CDrawContext.h"
#include "vstgui/CFrame.h"
#include "vstgui/SafeTruncation.h"

namespace VSTGUI {

namespace {

constexpr double kPi = 3.14159265358979323846;
// A full turn in single precision (6.2831854820251465) and in double.
constexpr float kTwoPiSingle = static_cast<float>(2.0 * kPi);
constexpr double kTwoPiDouble = 2.0 * kPi;
// A tenth in single precision (0.10000000149011612): the Shift step.
constexpr float kFineStep = 0.1f;
// Pixels of linear travel over the whole range, before the zoom.
constexpr float kLinearDragRange = 200.0f;

// Rounds a double result to single precision; the file applies this after each arithmetic step.
float single(double value) {
  return static_cast<float>(value);
}

// The angle brought back into one turn around zero, in single precision.
float wrapAngle(float angle) {
  if (angle < 0.0f) {
    return single(angle + static_cast<double>(kTwoPiSingle));
  }
  if (angle > kTwoPiDouble) {
    return single(angle - static_cast<double>(kTwoPiSingle));
  }
  return angle;
}

// The angle moved by a turn towards the sweep when it lies beyond the edge of
// the dead zone on either side.
float unwrapAngle(float angle, float upperEdge, float lowerEdge) {
  if (angle > upperEdge) {
    return single(angle - static_cast<double>(kTwoPiSingle));
  }
  if (angle < lowerEdge) {
    return single(angle + static_cast<double>(kTwoPiSingle));
  }
  return angle;
}

}  // namespace

// The radius is half the width, and valueForPoint and handlePointForValue take the knob's centre
// as (radius, radius) in knob coordinates.
CKnob::CKnob(const CRect& size, CControlListener* controlListener, int32_t controlTag,
             CBitmap* background, const CPoint& offset)
    : CControl(size, controlListener, controlTag, background),
      backgroundOffset(offset),
      radius(single(size.getWidth() * 0.5)) {
  setWantsFocus(true);
  // Starts at 5π/4 (lower left) with a clockwise sweep of 3π/2 that ends at -π/4 (lower right),
  // leaving a dead zone of π/2 around the bottom. Each setter recomputes slope, offset and
  // halfAngle from both angles, so they agree only after the second call.
  setStartAngle(single(5.0 * kPi / 4.0));
  setRangeAngle(single(-3.0 * kPi / 2.0));
}

CKnob::CKnob(const CKnob& source)
    : CControl(source),
      backgroundOffset(source.backgroundOffset),
      handleColor(source.handleColor),
      shadowColor(source.shadowColor),
      handleBitmap(source.handleBitmap),
      inset(source.inset),
      startAngle(source.startAngle),
      rangeAngle(source.rangeAngle),
      halfAngle(source.halfAngle),
      angleToValueSlope(source.angleToValueSlope),
      angleToValueOffset(source.angleToValueOffset),
      radius(source.radius),
      zoomFactor(source.zoomFactor) {
  // The copy shares the handle bitmap, so it takes its own reference, which the destructor
  // releases.
  if (handleBitmap != nullptr) {
    handleBitmap->retain();
  }
}

CKnob::~CKnob() {
  if (handleBitmap != nullptr) {
    handleBitmap->release();
  }
}

void CKnob::draw(CDrawContext* context) {
  if (CBitmap* background = getBackground()) {
    if (getTransparency()) {
      background->drawTransparent(context, getViewSize(), backgroundOffset);
    } else {
      background->draw(context, getViewSize(), backgroundOffset);
    }
  }
  drawHandle(context);
  setDirty(false);
}

MouseEventResult CKnob::onMouseDown(const CPoint& where, ButtonState buttons) {
  // The edit opened here is closed by onMouseUp, or at once when handleDefaultClick takes the
  // click.
  beginEdit();
  if (handleDefaultClick(buttons)) {
    endEdit();
    return MouseHandledNoTracking;
  }
  firstPoint = where;
  // An impossible last point, so the first onMouseMoved of a circular drag is not skipped as a
  // repeat. The linear path overwrites it with the press point, so a linear press does not move
  // the value.
  lastPoint = CPoint(-1, -1);
  startValue = getOldValue();
  // A linear drag starts inside the range, also from a value that a host left
  // outside it or that is no number: else the pointer would have to travel
  // back over the whole excess before the value moved, or never move it.
  entryValue = valueInRange(getValue());
  dragRange = kLinearDragRange;
  dragCoefficient = coefficientFor(dragRange);
  linearDrag = false;
  dragButtons = buttons;

  if (dragsLinearly(buttons)) {
    if ((buttons & kShift) != 0) {
      // Shift stretches the travel for the whole range: with zoom 10 it spans 2000 pixels, a
      // coefficient of 0.0005 per pixel for a 0..1 range.
      dragRange = single(static_cast<double>(zoomFactor) * dragRange);
    }
    lastPoint = where;
    linearDrag = true;
    dragCoefficient = coefficientFor(dragRange);
  } else {
    // The value under the pointer becomes the reference for dragCircularly's jump test, so the
    // value jumps to the pointed angle on the press.
    startValue = valueForPoint(relativeToKnob(where));
  }
  return onMouseMoved(where, buttons);
}

bool CKnob::dragsLinearly(ButtonState buttons) const {
  // A knob not yet in a frame drags as in knob mode 0.
  const int32_t knobMode = getFrame() != nullptr ? getFrame()->getKnobMode() : 0;
  const bool altHeld = (buttons & kAlt) != 0;
  // Alt flips whatever the knob mode gives; without the left button the drag is never linear.
  return (knobMode == kLinearMode) != altHeld && (buttons & kLButton) != 0;
}

MouseEventResult CKnob::onMouseUp(const CPoint&, ButtonState) {
  endEdit();
  return MouseHandled;
}

MouseEventResult CKnob::onMouseMoved(const CPoint& where, ButtonState buttons) {
  // Moves without the left button, or to the point already handled, change nothing.
  if ((buttons & kLButton) == 0 || where == lastPoint) {
    return MouseHandled;
  }
  lastPoint = where;
  if (linearDrag) {
    dragLinearly(where, buttons);
  } else {
    dragCircularly(where);
  }
  if (getValue() != getOldValue() && getListener() != nullptr) {
    getListener()->valueChanged(this);
  }
  if (isDirty()) {
    invalid();
  }
  return MouseHandled;
}

void CKnob::dragLinearly(const CPoint& where, ButtonState buttons) {
  // Right and up increase the value.
  const double travel =
      (static_cast<double>(where.x) - firstPoint.x) + (static_cast<double>(firstPoint.y) - where.y);
  if (buttons != dragButtons) {
    // A modifier changed: a new resolution from here on, without a jump.
    dragRange = (buttons & kShift) != 0 ? single(static_cast<double>(zoomFactor) * kLinearDragRange)
                                        : kLinearDragRange;
    const float newCoefficient = coefficientFor(dragRange);
    // entryValue shifts so that the new coefficient gives the same value at the current travel.
    // With travel 50 and entry 0.5, a coefficient going from 0.005 to 0.0005 keeps the value at
    // 0.75, and the entry becomes 0.725. Any change of buttons re-derives the range, but only
    // Shift alters it.
    entryValue =
        single((static_cast<double>(dragCoefficient) - newCoefficient) * travel + entryValue);
    dragCoefficient = newCoefficient;
    dragButtons = buttons;
  }
  writeValue(single(dragCoefficient * travel + entryValue));
  clampValue();
}

void CKnob::dragCircularly(const CPoint& where) {
  const double halfRange = single((static_cast<double>(getMax()) - getMin()) * 0.5);
  const float pointed = valueForPoint(relativeToKnob(where));
  writeValue(pointed);
  // A jump by more than half the range crossed the dead zone: the value stays
  // pinned at the end it came from until the pointer comes back.
  if (startValue - static_cast<double>(pointed) > halfRange) {
    writeValue(getMax());
  } else if (pointed - static_cast<double>(startValue) > halfRange) {
    writeValue(getMin());
  } else {
    // Only an accepted move advances the reference for the next jump test.
    startValue = pointed;
  }
}

bool CKnob::onWheel(const CPoint&, float distance, ButtonState buttons) {
  if (!getMouseEnabled()) {
    return false;
  }
  if ((buttons & kShift) != 0) {
    stepValue(static_cast<double>(distance) * kFineStep);
  } else {
    stepValue(distance);
  }
  return true;
}

int32_t CKnob::onKeyDown(VstKeyCode& keyCode) {
  double step = 0.0;
  switch (keyCode.virt) {
    case VKEY_LEFT:
    case VKEY_DOWN:
      step = -1.0;
      break;
    case VKEY_UP:
    case VKEY_RIGHT:
      step = 1.0;
      break;
    default:
      // -1 reports the key as unhandled, so the frame may pass it on, for example to move the
      // focus on Tab.
      return -1;
  }
  if ((keyCode.modifier & MODIFIER_SHIFT) != 0) {
    step *= kFineStep;
  }
  stepValue(step);
  return 1;
}

void CKnob::stepValue(double step) {
  // With a wheel increment of 0.1, a Shift wheel step of 1 adds 0.01 to the value.
  writeValue(single(getWheelIncrement() * step + getValue()));
  clampValue();
  // Only a change that left the knob dirty is reported as an edit gesture.
  if (isDirty()) {
    reportChangeAsGesture();
  }
}

bool CKnob::isTypeOf(const char* className) const {
  // A null name skips strcmp and is left to CControl's test.
  return (className != nullptr && std::strcmp(className, "CKnob") == 0) ||
         CControl::isTypeOf(className);
}

CView* CKnob::newCopy() const {
  return new CKnob(*this);
}

void CKnob::setStartAngle(float angle) {
  // Maps the start angle to min and start plus range to max. Slope and offset use min and max as
  // they are at this call, and are computed again only when an angle is set. halfAngle is half the
  // part of the circle outside the sweep.
  angleToValueSlope = slopeFor(rangeAngle);
  startAngle = angle;
  angleToValueOffset = single(getMin() - static_cast<double>(angleToValueSlope) * angle);
  halfAngle = single((kTwoPiSingle - std::fabs(static_cast<double>(rangeAngle))) * 0.5);
  setDirty(true);
}

float CKnob::getStartAngle() const {
  return startAngle;
}

void CKnob::setRangeAngle(float angle) {
  angleToValueSlope = slopeFor(angle);
  rangeAngle = angle;
  angleToValueOffset = single(getMin() - static_cast<double>(angleToValueSlope) * startAngle);
  halfAngle = single((kTwoPiSingle - std::fabs(static_cast<double>(angle))) * 0.5);
  setDirty(true);
}

float CKnob::getRangeAngle() const {
  return rangeAngle;
}

CPoint CKnob::handlePointForValue() const {
  // Without a slope (an empty value range or no sweep) the handle rests at
  // the start angle.
  const float angle =
      angleToValueSlope != 0.0f
          ? single((static_cast<double>(getValue()) - angleToValueOffset) / angleToValueSlope)
          : startAngle;
  const double cosine = single(std::cos(static_cast<double>(angle)));
  const double sine = single(std::sin(static_cast<double>(angle)));
  const double reach = radiusLessInset();
  // The point lies on a circle of radius minus inset around (radius, radius), with y flipped
  // because screen y grows downwards; adding 0.5 before truncation rounds. Radius 20, inset 3 and
  // angle π/2 give (20, 3).
  return CPoint(truncateToInt32(radius + cosine * reach + 0.5),
                truncateToInt32(radius - sine * reach + 0.5));
}

float CKnob::valueForPoint(const CPoint& where) const {
  const float dy = single(static_cast<double>(radius) - where.y);
  const float dx = single(where.x - static_cast<double>(radius));
  // The pointer's angle with y pointing up, then brought into [0, 2π).
  float alpha = single(std::atan2(static_cast<double>(dy), static_cast<double>(dx)));
  if (alpha < 0.0f) {
    alpha = single(alpha + static_cast<double>(kTwoPiSingle));
  }
  const float fromStart = single(static_cast<double>(alpha) - startAngle);
  // A clockwise sweep is measured from its end. With the defaults fromEnd is alpha + π/4 and
  // upperEdge 7π/4: alpha in (3π/2, 7π/4), the dead-zone half next to the end, gives max, and the
  // half next to the start gives min. Straight up, alpha π/2 gives a sweep of 3π/4 and a value of
  // 0.5 for range 0..1.
  if (rangeAngle < 0.0f) {
    const float fromEnd = single(static_cast<double>(fromStart) - rangeAngle);
    const float wrapped = wrapAngle(fromEnd);
    const float upperEdge = single(static_cast<double>(halfAngle) - rangeAngle);
    if (wrapped > upperEdge) {
      return getMax();
    }
    if (wrapped > -rangeAngle) {
      return getMin();
    }
    const float sweep = unwrapAngle(fromEnd, upperEdge, -halfAngle);
    return single(static_cast<double>(angleToValueSlope) * sweep + getMax());
  }
  // A counter-clockwise sweep is measured from its start: the dead-zone half just past the end
  // gives max, and the half just before the start gives min.
  const float wrapped = wrapAngle(fromStart);
  const float upperEdge = single(static_cast<double>(halfAngle) + rangeAngle);
  if (wrapped > upperEdge) {
    return getMin();
  }
  if (wrapped > rangeAngle) {
    return getMax();
  }
  const float sweep = unwrapAngle(fromStart, upperEdge, -halfAngle);
  return single(static_cast<double>(angleToValueSlope) * sweep + getMin());
}

int32_t CKnob::getInset() const {
  return inset;
}

void CKnob::setInset(int32_t distance) {
  // Unlike the colour setters, this does not mark the knob dirty.
  inset = distance;
}

const CColor& CKnob::getShadowColor() const {
  return shadowColor;
}

void CKnob::setShadowColor(const CColor& color) {
  shadowColor = color;
  setDirty(true);
}

const CColor& CKnob::getHandleColor() const {
  return handleColor;
}

void CKnob::setHandleColor(const CColor& color) {
  handleColor = color;
  setDirty(true);
}

CBitmap* CKnob::getHandleBitmap() const {
  return handleBitmap;
}

void CKnob::setHandleBitmap(CBitmap* bitmap) {
  // The new one first, so that setting the same bitmap again keeps it alive.
  if (bitmap != nullptr) {
    bitmap->retain();
  }
  if (handleBitmap != nullptr) {
    handleBitmap->release();
  }
  handleBitmap = bitmap;
  if (bitmap != nullptr) {
    // Half the bitmap width plus 2.5, truncated: a 10-pixel bitmap gives 7. Clearing the bitmap
    // keeps the last inset.
    inset = static_cast<int32_t>(bitmap->getWidth() * 0.5 + 2.5);
  }
}

void CKnob::setZoomFactor(float factor) {
  zoomFactor = factor;
}

float CKnob::getZoomFactor() const {
  return zoomFactor;
}

void CKnob::drawHandle(CDrawContext* context) {
  if (context == nullptr) {
    return;
  }
  const CPoint handle = handlePointForValue();
  const CRect& size = getViewSize();
  // The bitmap is centred on the handle point, offset by the view's top-left corner.
  if (handleBitmap != nullptr) {
    const int32_t width = handleBitmap->getWidth();
    const int32_t height = handleBitmap->getHeight();
    const int32_t left = size.left + handle.x - width / 2;
    const int32_t top = size.top + handle.y - height / 2;
    handleBitmap->drawTransparent(context, CRect(left, top, left + width, top + height));
    return;
  }
  // Without a bitmap, two one-pixel lines run from the handle to the view's centre: the shadow
  // line one pixel to the left, the handle-coloured line one pixel up.
  const CPoint centre(size.left + size.getWidth() / 2, size.top + size.getHeight() / 2);
  context->setLineWidth(1);
  context->setFrameColor(shadowColor);
  context->moveTo(CPoint(size.left + handle.x - 1, size.top + handle.y));
  context->lineTo(CPoint(centre.x - 1, centre.y));
  context->setFrameColor(handleColor);
  context->moveTo(CPoint(size.left + handle.x, size.top + handle.y - 1));
  context->lineTo(CPoint(centre.x, centre.y - 1));
}

float CKnob::radiusLessInset() const {
  return single(static_cast<double>(radius) - inset);
}

float CKnob::slopeFor(float sweep) const {
  // No sweep gives no slope: every angle then maps to an end of the range.
  return sweep != 0.0f ? single((static_cast<double>(getMax()) - getMin()) / sweep) : 0.0f;
}

float CKnob::coefficientFor(float range) const {
  // A zero drag range gives no coefficient, so a linear drag then leaves the value at its entry
  // value.
  return range != 0.0f ? single((static_cast<double>(getMax()) - getMin()) / range) : 0.0f;
}

// Moves a point into the knob's own coordinates, with the view's top-left corner at (0, 0), as the
// angle functions expect.
CPoint CKnob::relativeToKnob(const CPoint& where) const {
  const CRect& size = getViewSize();
  return CPoint(where.x - size.left, where.y - size.top);
}

}  // namespace VSTGUI
