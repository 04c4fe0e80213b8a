/*
 * Draws a knob as one frame of a vertical strip in its background bitmap. frameForValue maps the
 * value to a frame index, clamped to the frames that both subImageCount and the bitmap's height
 * allow. draw offsets the bitmap by frame times subImageHeight and records the frame and handle
 * point it drew. isDirty compares against those records to skip redraws that would look the same.
 */
#include "vstgui/CAnimKnob.h"

#include <algorithm>
#include <cstring>

#include "vstgui/CBitmap.h"

namespace VSTGUI {

CAnimKnob::CAnimKnob(const CRect& size, CControlListener* controlListener, int32_t controlTag,
                     int32_t count, int32_t height, CBitmap* background, const CPoint& offset)
    : CKnob(size, controlListener, controlTag, background, offset),
      IMultiBitmapControl(height, count) {
  countSubImagesInBitmap();
}

CAnimKnob::CAnimKnob(const CAnimKnob& source)
    : CKnob(source), IMultiBitmapControl(source), inverseBitmap(source.inverseBitmap) {
  countSubImagesInBitmap();
}

void CAnimKnob::draw(CDrawContext* context) {
  const int32_t frame = frameForValue();
  if (CBitmap* background = getBackground()) {
    // With a sub-image height of 0 the offset stays 0, so the top of the bitmap is shown.
    const CPoint offset(0, subImageHeight > 0 ? frame * subImageHeight : 0);
    if (getTransparency()) {
      background->drawTransparent(context, getViewSize(), offset);
    } else {
      background->draw(context, getViewSize(), offset);
    }
  }
  lastDrawnPoint = handlePointForValue();
  lastDrawnFrame = frame;
  setDirty(false);
}

bool CAnimKnob::isDirty() const {
  // Only when nothing drawn would change does this skip CKnob's own dirty test.
  if (!getDirtyFlag() && handlePointForValue() == lastDrawnPoint &&
      frameForValue() == lastDrawnFrame) {
    return false;
  }
  return CKnob::isDirty();
}

bool CAnimKnob::isTypeOf(const char* className) const {
  return (className != nullptr && std::strcmp(className, "CAnimKnob") == 0) ||
         CKnob::isTypeOf(className);
}

CView* CAnimKnob::newCopy() const {
  return new CAnimKnob(*this);
}

void CAnimKnob::setSubImageHeight(int32_t height) {
  IMultiBitmapControl::setSubImageHeight(height);
  countSubImagesInBitmap();
}

void CAnimKnob::countSubImagesInBitmap() {
  const CBitmap* background = getBackground();
  if (background != nullptr && subImageHeight != 0) {
    // Truncating division: a bitmap 100 tall with sub-images of 30 gives a count of 3.
    subImageCount = static_cast<int16_t>(background->getHeight() / subImageHeight);
  }
}

int32_t CAnimKnob::frameForValue() const {
  const float current = getValue();
  const int32_t lastFrame = framesInBitmap() - 1;
  // Negative values and NaN select frame 0.
  if (!(current >= 0.0f) || lastFrame <= 0) {
    return 0;
  }
  // The count is at least 2 here, so the position is at least 0.5.
  const double position = (subImageCount - 1) * static_cast<double>(current) + 0.5;
  return position >= lastFrame ? lastFrame : static_cast<int32_t>(position);
}

int32_t CAnimKnob::framesInBitmap() const {
  const CBitmap* background = getBackground();
  if (background == nullptr || subImageHeight <= 0) {
    return subImageCount;
  }
  // The count may exceed what the bitmap holds, for example after the bitmap changes, so the
  // smaller of the two is used.
  return std::min(subImageCount, background->getHeight() / subImageHeight);
}

}  // namespace VSTGUI
