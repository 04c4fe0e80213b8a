// Decodes a PNG held in memory into a bitmap's pixel memory: every colour
// type and bit depth arrives as 8-bit blue, green, red, alpha, with the colour
// premultiplied by alpha (shifted right by 8 bits, so 255 at full opacity
// becomes 254), interlaced images assembled in place.
//
// Threads: user interface only; no state is shared between calls.
#pragma once

#include <cstdint>

#include "vstgui/PixelMemory.h"

namespace VSTGUI {

// What the decoding leaves: the size from the header as soon as it is read,
// and the pixel memory as soon as it is made. Decoding that stops early keeps
// what it had, the rows not read yet staying transparent.
struct DecodedPng {
  int32_t width = 0;
  int32_t height = 0;
  PixelMemory pixels;
};

void decodePng(const uint8_t* data, uint32_t size, DecodedPng& decoded);

}  // namespace VSTGUI
