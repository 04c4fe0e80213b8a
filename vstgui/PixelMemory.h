// Pixel memory of a bitmap: height rows of width pixels, 4 bytes each, rows
// top to bottom with a stride of exactly width x 4 bytes, zero-filled.
//
// Threads: user interface only.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace VSTGUI {

struct FreePixels {
  void operator()(uint8_t* pixels) const { std::free(pixels); }
};
using PixelMemory = std::unique_ptr<uint8_t[], FreePixels>;

// The largest image a bitmap holds, in pixels: a damaged or hostile header
// must not make the library claim gigabytes inside its host.
constexpr int64_t kMaxBitmapPixels = int64_t{1} << 26;

// Null when the size is 0 or less, above the limit, or the memory is short.
PixelMemory allocatePixels(int32_t width, int32_t height);

}  // namespace VSTGUI
