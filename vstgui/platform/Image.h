// The platform seam: an image the graphics backend can draw from and into.
// Its pixels are the caller's memory, wrapped without copying: height rows of
// width pixels top to bottom, row stride width x 4 bytes, each pixel blue,
// green, red, alpha with the colour premultiplied by alpha.
//
// Threads: user interface only.
#pragma once

#include <cstdint>
#include <memory>

namespace VSTGUI {
namespace platform {

class Image {
 public:
  Image() = default;
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;
  virtual ~Image() = default;

  // The size the platform reports; 0 when it cannot tell.
  virtual int32_t getWidth() = 0;
  virtual int32_t getHeight() = 0;
  // The status of the last call that failed on this image, 0 while none has.
  virtual int32_t getLastStatus() const = 0;
};

// Wraps the pixel memory, which must outlive the image and stay where it is.
// An image that cannot be made (a size of 0 or less, no memory) still exists
// and keeps the failure in its status; drawing it draws nothing.
std::unique_ptr<Image> wrapPixels(uint8_t* pixels, int32_t width, int32_t height);

}  // namespace platform
}  // namespace VSTGUI
