/*
 * Keeps a picture as a row-major vector of 0xRRGGBB values with checked reads and writes. It can
 * cut out a region, compare two pictures, and report the first difference for test messages.
 */
#include "Picture.h"

#include <cstdio>

Picture::Picture(int width, int height, uint32_t fill)
    : width_(width),
      height_(height),
      pixels_(static_cast<size_t>(width) * static_cast<size_t>(height), fill) {}

uint32_t Picture::at(int x, int y) const {
  // Pixel (2, 1) of a 500-wide picture is entry 502; at() throws std::out_of_range past the last
  // entry.
  return pixels_.at(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x));
}

void Picture::set(int x, int y, uint32_t rgb) {
  pixels_.at(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) = rgb;
}

Picture Picture::region(const PixelRect& rect) const {
  Picture part(rect.width(), rect.height());
  for (int y = 0; y < rect.height(); ++y) {
    for (int x = 0; x < rect.width(); ++x) {
      part.set(x, y, at(rect.left + x, rect.top + y));
    }
  }
  return part;
}

bool Picture::operator==(const Picture& other) const {
  // Two default-constructed 0 by 0 pictures compare equal.
  return width_ == other.width_ && height_ == other.height_ && pixels_ == other.pixels_;
}

std::string describeDifference(const Picture& seen, const Picture& expected) {
  char text[160];
  if (seen.width() != expected.width() || seen.height() != expected.height()) {
    std::snprintf(text, sizeof text, "seen %dx%d, expected %dx%d", seen.width(), seen.height(),
                  expected.width(), expected.height());
    // A size mismatch is reported alone, before any pixel is read.
    return text;
  }
  int count = 0;
  int firstX = -1;
  int firstY = -1;
  for (int y = 0; y < seen.height(); ++y) {
    for (int x = 0; x < seen.width(); ++x) {
      if (seen.at(x, y) != expected.at(x, y)) {
        // Only the first mismatch in row order is kept, while count goes on counting the rest.
        if (count++ == 0) {
          firstX = x;
          firstY = y;
        }
      }
    }
  }
  if (count == 0) {
    return "";
  }
  std::snprintf(text, sizeof text,
                "%d pixels differ, the first at (%d, %d): seen %06x, expected %06x", count, firstX,
                firstY, seen.at(firstX, firstY), expected.at(firstX, firstY));
  return text;
}
