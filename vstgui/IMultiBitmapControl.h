// The mix-in with which a control describes a vertical strip of sub-images in
// its background bitmap: the height of one sub-image and how many there are.
//
// Threads: user interface only.
#pragma once

#include <cstdint>

namespace VSTGUI {

class IMultiBitmapControl {
 public:
  IMultiBitmapControl& operator=(const IMultiBitmapControl&) = delete;

  // Virtual operations in the order of their slots.
  virtual ~IMultiBitmapControl();
  // Stores the height; a control may derive the count from it.
  virtual void setSubImageHeight(int32_t height);
  virtual int32_t getSubImageHeight() const;
  // Sets the sub-image height to the height of the view that this control is.
  virtual void fitSubImageHeight();

  int32_t getSubImageCount() const { return subImageCount; }

 protected:
  IMultiBitmapControl(int32_t height, int32_t count)
      : subImageHeight(height), subImageCount(count) {}
  // For the copies that controls make of themselves.
  IMultiBitmapControl(const IMultiBitmapControl&) = default;

  int32_t subImageHeight;
  int32_t subImageCount;
};

}  // namespace VSTGUI
