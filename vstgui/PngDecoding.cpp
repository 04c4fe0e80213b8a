#include "vstgui/PngDecoding.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

namespace VSTGUI {

namespace {

struct ReadState {
  const uint8_t* data;
  uint32_t position;
  uint32_t size;
};

// Serves libpng's reads from memory. A read past the end is an error: libpng
// goes on with whatever its buffer holds when a read function returns without
// filling it.
void readFromState(png_structp png, png_bytep out, size_t count) {
  auto* state = static_cast<ReadState*>(png_get_io_ptr(png));
  if (count > state->size - state->position) {
    png_error(png, "read past the end of the image data");
  }
  std::memcpy(out, state->data + state->position, count);
  state->position += static_cast<uint32_t>(count);
}

// Every image arrives as 8-bit blue, green, red, alpha.
void requestConversions(png_structp png, png_infop info, int bitDepth, int colorType) {
  if (colorType == PNG_COLOR_TYPE_PALETTE) {
    png_set_palette_to_rgb(png);
  }
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
    png_set_gray_to_rgb(png);
  }
  if (png_get_valid(png, info, PNG_INFO_tRNS) != 0) {
    png_set_tRNS_to_alpha(png);
  } else {
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
  }
  if (bitDepth == 16) {
    png_set_swap(png);
    png_set_strip_16(png);
  }
  if (colorType == PNG_COLOR_TYPE_RGB || colorType == PNG_COLOR_TYPE_PALETTE ||
      colorType == PNG_COLOR_TYPE_RGB_ALPHA) {
    png_set_bgr(png);
  }
}

// Reads height rows per pass into the pixel memory; interlaced images are
// assembled in place over their seven passes.
void readRows(png_structp png, const DecodedPng& decoded, int passes) {
  const size_t stride = static_cast<size_t>(decoded.width) * 4;
  for (int pass = 0; pass < passes; ++pass) {
    png_bytep row = decoded.pixels.get();
    for (int32_t y = 0; y < decoded.height; ++y) {
      png_read_rows(png, &row, nullptr, 1);
      row += stride;
    }
  }
}

void readImage(png_structp png, png_infop info, ReadState* state, DecodedPng& decoded) {
  png_set_read_fn(png, state, readFromState);
  png_read_info(png, info);
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int bitDepth = 0;
  int colorType = 0;
  png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, nullptr, nullptr, nullptr);
  // libpng refuses sizes above 2^31 - 1.
  decoded.width = static_cast<int32_t>(width);
  decoded.height = static_cast<int32_t>(height);
  decoded.pixels = allocatePixels(decoded.width, decoded.height);
  if (!decoded.pixels) {
    return;
  }
  requestConversions(png, info, bitDepth, colorType);
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // The conversions above give 4 bytes a pixel; anything else would overrun
  // the rows.
  if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) {
    return;
  }
  readRows(png, decoded, passes);
  png_read_end(png, nullptr);
}

// A libpng error anywhere in the reading comes back here and ends it. Nothing
// in this frame needs destroying when libpng jumps back.
void readWithErrorReturn(png_structp png, png_infop info, ReadState* state, DecodedPng& decoded) {
  if (setjmp(png_jmpbuf(png)) != 0) {
    return;
  }
  readImage(png, info, state, decoded);
}

// Colour times alpha, divided by 256: an opaque 255 becomes 254.
void premultiply(uint8_t* pixels, size_t pixelCount) {
  for (uint8_t* pixel = pixels; pixel != pixels + pixelCount * 4; pixel += 4) {
    const unsigned alpha = pixel[3];
    if (alpha == 0) {
      std::memset(pixel, 0, 4);
      continue;
    }
    for (int channel = 0; channel < 3; ++channel) {
      pixel[channel] = static_cast<uint8_t>((pixel[channel] * alpha) >> 8);
    }
  }
}

}  // namespace

void decodePng(const uint8_t* data, uint32_t size, DecodedPng& decoded) {
  ReadState state{data, 0, size};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info != nullptr) {
    readWithErrorReturn(png, info, &state, decoded);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  // Rows read before an error are premultiplied too: drawing takes every
  // pixel of the memory as premultiplied.
  if (decoded.pixels) {
    premultiply(decoded.pixels.get(),
                static_cast<size_t>(decoded.width) * static_cast<size_t>(decoded.height));
  }
}

}  // namespace VSTGUI
