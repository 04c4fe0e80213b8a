/*
 * Writes an RGB image as a PNG through libpng's simplified png_image API, and throws ToolError
 * carrying libpng's message when writing fails.
 */
#include "PngFile.h"

#include <png.h>

#include <cstring>

#include "ToolError.h"

void writePngFile(const std::string& path, const RgbImage& image) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.size.width);
  png.height = static_cast<png_uint_32>(image.size.height);
  png.format = PNG_FORMAT_RGB;
  // The row stride is width times three bytes, so pixels must hold packed RGB rows with no
  // padding.
  const bool written = png_image_write_to_file(&png, path.c_str(), 0, image.pixels.data(),
                                               image.size.width * 3, nullptr) != 0;
  // Copied before png_image_free, so the message is still there for the error.
  const std::string problem = png.message;
  png_image_free(&png);
  if (!written) {
    throw ToolError("cannot write " + path + ": " + problem);
  }
}
