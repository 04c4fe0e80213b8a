/*
 * Stores the height of one sub-image, and can set it from the height of the CView this object also
 * is, through a cross-cast.
 */
#include "vstgui/IMultiBitmapControl.h"

#include "vstgui/CView.h"

namespace VSTGUI {

IMultiBitmapControl::~IMultiBitmapControl() = default;

void IMultiBitmapControl::setSubImageHeight(int32_t height) {
  subImageHeight = height;
}

int32_t IMultiBitmapControl::getSubImageHeight() const {
  return subImageHeight;
}

void IMultiBitmapControl::fitSubImageHeight() {
  // Succeeds only when the object is also a CView; otherwise the height stays unchanged.
  if (const auto* view = dynamic_cast<const CView*>(this)) {
    setSubImageHeight(view->getViewSize().getHeight());
  }
}

}  // namespace VSTGUI
