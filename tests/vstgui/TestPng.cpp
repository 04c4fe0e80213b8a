/*
 * Encodes pictures to PNG bytes in memory with libpng and reads pixels back from decoded bitmaps
 * for the tests. encode creates the write structs and directs the output into a vector through
 * appendToVector. write then runs writeHeader and, unless only the header is wanted, writeRows,
 * under libpng's setjmp error handling; any libpng error yields an empty vector.
 * encodePngCutAtData uses the header-only path and appends a bare chunk header to make a truncated
 * file. pixelAt and describe read a decoded bitmap as 4 bytes per pixel with no row padding.
 */
#include "TestPng.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

namespace VSTGUI {
namespace testing {

namespace {

// libpng's write callback. The io pointer is the vector that encode registered, so each piece
// libpng emits is appended in order.
void appendToVector(png_structp png, png_bytep data, size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// The output goes to memory, so there is nothing to flush.
void flushNothing(png_structp) {}

void writeHeader(png_structp png, png_infop info, const PngPicture& picture) {
  png_set_IHDR(png, info, picture.width, picture.height, picture.bitDepth, picture.colorType,
               picture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!picture.palette.empty()) {
    std::vector<png_color> colors;
    for (const auto& entry : picture.palette) {
      colors.push_back(png_color{entry[0], entry[1], entry[2]});
    }
    png_set_PLTE(png, info, colors.data(), static_cast<int>(colors.size()));
  }
  if (picture.colorType == PNG_COLOR_TYPE_PALETTE && !picture.transparency.empty()) {
    png_set_tRNS(png, info, picture.transparency.data(),
                 static_cast<int>(picture.transparency.size()), nullptr);
  }
  // Grey transparency is a single 16-bit level, rebuilt from its two bytes high first, whereas
  // palette transparency above is a list of alphas.
  if (picture.colorType == PNG_COLOR_TYPE_GRAY && !picture.transparency.empty()) {
    png_color_16 grey{};
    grey.gray = static_cast<png_uint_16>(picture.transparency[0] << 8 | picture.transparency[1]);
    png_set_tRNS(png, info, nullptr, 0, &grey);
  }
  png_write_info(png, info);
}

void writeRows(png_structp png, const PngPicture& picture) {
  // Rows are stored back to back, so the stride is the total length over the height: 2 rows
  // holding 12 bytes give a stride of 6.
  const size_t stride = picture.rows.size() / picture.height;
  // This is 1 without interlacing and 7 with Adam7. libpng takes from the full rows the pixels
  // each pass needs, so every pass is fed the whole image.
  const int passes = png_set_interlace_handling(png);
  for (int pass = 0; pass < passes; ++pass) {
    for (uint32_t y = 0; y < picture.height; ++y) {
      png_write_row(png, picture.rows.data() + y * stride);
    }
  }
  png_write_end(png, nullptr);
}

bool write(png_structp png, png_infop info, const PngPicture& picture, bool headerOnly) {
  // libpng reports errors by jumping back to this setjmp. Keeping it in this small function means
  // the jump only abandons the writing, and encode can still free the structs.
  if (setjmp(png_jmpbuf(png)) != 0) {
    return false;
  }
  writeHeader(png, info, picture);
  if (!headerOnly) {
    writeRows(png, picture);
  }
  return true;
}

std::vector<uint8_t> encode(const PngPicture& picture, bool headerOnly) {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &out, appendToVector, flushNothing);
  const bool written = write(png, info, picture, headerOnly);
  png_destroy_write_struct(&png, &info);
  // A failed write gives an empty vector rather than a partial file.
  return written ? out : std::vector<uint8_t>();
}

}  // namespace

std::vector<uint8_t> encodePng(const PngPicture& picture) {
  return encode(picture, false);
}

std::vector<uint8_t> encodePngCutAtData(uint32_t width, uint32_t height) {
  PngPicture picture;
  picture.width = width;
  picture.height = height;
  picture.colorType = PNG_COLOR_TYPE_RGB;
  // The header-only path writes the signature and header chunk, with no image data and no end
  // chunk.
  std::vector<uint8_t> png = encode(picture, true);
  // The length (100 bytes) and type of an image data chunk, and no data.
  png.insert(png.end(), {0, 0, 0, 100, 'I', 'D', 'A', 'T'});
  return png;
}

Pixel pixelAt(const CBitmap& bitmap, int32_t x, int32_t y) {
  Pixel pixel{};
  const uint8_t* memory = bitmap.getPixels();
  // The offset is (y * width + x) * 4, so pixel (1, 0) of an 8-wide bitmap starts at byte 4 and
  // pixel (0, 1) at byte 32.
  std::memcpy(pixel.data(), memory + (static_cast<size_t>(y) * bitmap.getWidth() + x) * 4, 4);
  return pixel;
}

std::string describe(const Pixel& pixel) {
  // The bytes appear in stored order, blue, green, red, alpha, as in "13,209,209,255".
  return std::to_string(pixel[0]) + "," + std::to_string(pixel[1]) + "," +
         std::to_string(pixel[2]) + "," + std::to_string(pixel[3]);
}

}  // namespace testing
}  // namespace VSTGUI
