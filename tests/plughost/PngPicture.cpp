/*
 * Reads a PNG through libpng's simplified API into 8-bit RGB bytes, three per pixel, with rows
 * packed one after another. pixel() indexes into these bytes, and countOther scans every pixel
 * with it.
 */
#include "PngPicture.h"

#include <png.h>

#include <cstring>
#include <iomanip>
#include <stdexcept>

void PrintTo(const Rgb& colour, std::ostream* out) {
  *out << "rgb(" << int{colour.red} << ", " << int{colour.green} << ", " << int{colour.blue} << ")";
}

PngPicture::PngPicture(const std::string& path) {
  png_image png;
  // The simplified API needs a zeroed png_image apart from its version.
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&png, path.c_str()) == 0) {
    throw std::runtime_error("cannot read " + path + ": " + png.message);
  }
  // Set before PNG_IMAGE_SIZE and the final read, so the buffer size and the conversion both use
  // 3-byte RGB.
  png.format = PNG_FORMAT_RGB;
  width_ = static_cast<int>(png.width);
  height_ = static_cast<int>(png.height);
  pixels_.resize(PNG_IMAGE_SIZE(png));
  const bool read = png_image_finish_read(&png, nullptr, pixels_.data(), 0, nullptr) != 0;
  png_image_free(&png);
  if (!read) {
    throw std::runtime_error("cannot decode " + path);
  }
}

Rgb PngPicture::pixel(int x, int y) const {
  // For width 4, pixel (1, 2) starts at (2 * 4 + 1) * 3 = 27; at() throws past the end of the
  // buffer.
  const size_t at =
      (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 3;
  return {pixels_.at(at), pixels_.at(at + 1), pixels_.at(at + 2)};
}

int PngPicture::countOther(Rgb colour) const {
  int count = 0;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      count += pixel(x, y) == colour ? 0 : 1;
    }
  }
  return count;
}
