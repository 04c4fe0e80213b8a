// A knob that draws itself as one frame of a vertical strip of equally tall
// sub-images in its background bitmap: frame 0 at the minimum, the last frame
// at the maximum. A value above the range shows the last frame; a value below
// it, or no number, shows frame 0. No frame outside the bitmap is ever read.
//
// The knob redraws when the value selects another frame or moves the handle
// point by a pixel, or when it is marked dirty; a smaller change draws
// nothing new and is skipped.
//
// Threads: user interface only (setValue and getValue as for every control).
#pragma once

#include <cstdint>

#include "vstgui/CKnob.h"
#include "vstgui/IMultiBitmapControl.h"

namespace VSTGUI {

class CAnimKnob : public CKnob, public IMultiBitmapControl {
 public:
  // With a background bitmap and a sub-image height other than 0, the count
  // is the bitmap's height divided by the sub-image height (truncated, then
  // taken to 16 bits) instead of the one given.
  CAnimKnob(const CRect& size, CControlListener* listener, int32_t tag, int32_t count,
            int32_t height, CBitmap* background, const CPoint& offset);

  // The frame of the value; clears dirty.
  void draw(CDrawContext* context) override;
  bool isDirty() const override;
  // True for "CAnimKnob", "CKnob", "CControl" and "CView".
  bool isTypeOf(const char* className) const override;
  CView* newCopy() const override;

  // Also recomputes the count from the bitmap, as the constructor does.
  void setSubImageHeight(int32_t height) override;

  // Kept and copied; the frame selection does not read it.
  void setInverseBitmap(bool inverse) { inverseBitmap = inverse; }
  bool getInverseBitmap() const { return inverseBitmap; }

 private:
  CAnimKnob(const CAnimKnob& source);

  void countSubImagesInBitmap();
  // The frame that the value selects, within the frames that the count and
  // the bitmap both hold.
  int32_t frameForValue() const;
  int32_t framesInBitmap() const;

  bool inverseBitmap = false;
  CPoint lastDrawnPoint;
  int32_t lastDrawnFrame = -1;
};

}  // namespace VSTGUI
