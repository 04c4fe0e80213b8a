// A picture of a window: 8-bit red, green and blue per pixel, rows from the
// top, no padding.
//
// Threads: a plain value, usable from any thread.
#pragma once

#include <cstdint>
#include <vector>

#include "EditorSize.h"

struct RgbImage {
  EditorSize size{0, 0};
  std::vector<uint8_t> pixels;
};
