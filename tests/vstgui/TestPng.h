// Small PNG files written in memory with libpng, and a bitmap that decodes
// them through the same code as an embedded "PNG" resource.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vstgui/CBitmap.h"

namespace VSTGUI {
namespace testing {

struct PngPicture {
  uint32_t width = 0;
  uint32_t height = 0;
  int bitDepth = 8;
  int colorType = 0;  // the PNG colour type: 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA
  bool interlaced = false;
  std::vector<std::array<uint8_t, 3>> palette;  // red, green, blue
  std::vector<uint8_t> transparency;            // the tRNS chunk as stored, empty for none
  std::vector<uint8_t> rows;                    // the samples as the file stores them
};

std::vector<uint8_t> encodePng(const PngPicture& picture);
// A file cut off where its pixels begin: the signature, the header chunk of an
// RGB image and the start of an image data chunk.
std::vector<uint8_t> encodePngCutAtData(uint32_t width, uint32_t height);

// An identifier that names no resource of any type.
constexpr int32_t kNoSuchResource = 4242;

class PngBitmap : public CBitmap {
 public:
  explicit PngBitmap(const std::vector<uint8_t>& png) : CBitmap(kNoSuchResource) {
    dispose();
    loadPng(png.data(), static_cast<uint32_t>(png.size()));
  }
};

// Holds one reference to a toolkit object and gives it back at the end of
// the scope, also when an assertion leaves a test early.
struct Releaser {
  void operator()(CBaseObject* object) const { object->release(); }
};
template <typename Object>
using Owned = std::unique_ptr<Object, Releaser>;
template <typename Object>
Owned<Object> own(Object* object) {
  return Owned<Object>(object);
}

// The bitmap that the PNG decodes to.
inline Owned<PngBitmap> decoded(const std::vector<uint8_t>& png) {
  return own(new PngBitmap(png));
}

using Pixel = std::array<uint8_t, 4>;  // blue, green, red, alpha

// The pixel at (x, y) of the bitmap's memory.
Pixel pixelAt(const CBitmap& bitmap, int32_t x, int32_t y);
std::string describe(const Pixel& pixel);

}  // namespace testing
}  // namespace VSTGUI
