// A picture as the tests see the screen: 0xRRGGBB per pixel, row by row, and
// the comparison that says where two pictures differ.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PixelRect {
  int left;
  int top;
  int right;
  int bottom;

  int width() const { return right - left; }
  int height() const { return bottom - top; }
};

class Picture {
 public:
  Picture() = default;
  Picture(int width, int height, uint32_t fill = 0);

  int width() const { return width_; }
  int height() const { return height_; }
  uint32_t at(int x, int y) const;
  void set(int x, int y, uint32_t rgb);
  // The part inside `rect`, as a picture of its own.
  Picture region(const PixelRect& rect) const;

  bool operator==(const Picture& other) const;
  bool operator!=(const Picture& other) const { return !(*this == other); }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint32_t> pixels_;
};

// Empty when the pictures are equal; otherwise the sizes, or how many pixels
// differ and the first of them with both colours.
std::string describeDifference(const Picture& seen, const Picture& expected);
