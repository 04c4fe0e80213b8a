// A PNG file read back as 8-bit RGB, to look at the pixels of a screenshot.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

struct Rgb {
  uint8_t red;
  uint8_t green;
  uint8_t blue;

  bool operator==(const Rgb& other) const {
    return red == other.red && green == other.green && blue == other.blue;
  }
};

void PrintTo(const Rgb& colour, std::ostream* out);

class PngPicture {
 public:
  // Throws std::runtime_error when the file is missing or not a PNG.
  explicit PngPicture(const std::string& path);

  int width() const { return width_; }
  int height() const { return height_; }
  Rgb pixel(int x, int y) const;
  // How many pixels differ from `colour`.
  int countOther(Rgb colour) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
};
