/*
 * Allocates a bitmap's zero-filled pixel memory, 4 bytes a pixel.
 */
#include "vstgui/PixelMemory.h"

namespace VSTGUI {

PixelMemory allocatePixels(int32_t width, int32_t height) {
  // The product is taken in 64 bits, so 65536 x 65536 cannot overflow.
  if (width <= 0 || height <= 0 || int64_t{width} * height > kMaxBitmapPixels) {
    return nullptr;
  }
  const size_t pixelCount = static_cast<size_t>(width) * static_cast<size_t>(height);
  return PixelMemory(static_cast<uint8_t*>(std::calloc(pixelCount, 4)));
}

}  // namespace VSTGUI
