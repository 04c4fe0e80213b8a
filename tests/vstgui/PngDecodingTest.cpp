// Every kind of PNG arrives as 8-bit blue, green, red, alpha premultiplied
// by alpha with a shift right by 8 bits; damaged files never crash and keep
// the size from their header.
#include <gtest/gtest.h>
#include <png.h>

#include <vector>

#include "TestPng.h"

namespace VSTGUI {
namespace testing {
namespace {

// One parameter of the decoding test: a picture to encode and the pixels its decoded bitmap must
// hold, each given as blue, green, red, alpha.
struct DecodingCase {
  const char* name;
  PngPicture picture;
  std::vector<Pixel> expected;  // row by row
};

// Fills only the size, bit depth, colour type and rows; every other field keeps PngPicture's
// defaults. The rows are the raw scanlines back to back.
PngPicture picture(uint32_t width, uint32_t height, int bitDepth, int colorType,
                   std::vector<uint8_t> rows) {
  PngPicture result;
  result.width = width;
  result.height = height;
  result.bitDepth = bitDepth;
  result.colorType = colorType;
  result.rows = std::move(rows);
  return result;
}

// Palette entries are RGB. The transparency list gives the alpha of the first palette indices, and
// any index past its end stays opaque, as index 2 does in the palette case.
PngPicture withPalette(PngPicture base, std::vector<std::array<uint8_t, 3>> palette,
                       std::vector<uint8_t> transparency) {
  base.palette = std::move(palette);
  base.transparency = std::move(transparency);
  return base;
}

// The 16-bit grey level that counts as transparent, split high byte first; writeHeader joins the
// two bytes again. Grey 0 makes the black pixel fully transparent.
PngPicture withGreyTransparency(PngPicture base, uint16_t grey) {
  base.transparency = {static_cast<uint8_t>(grey >> 8), static_cast<uint8_t>(grey & 0xFF)};
  return base;
}

// Expected values: colour * alpha >> 8, so 255 at full opacity gives 254,
// 128 gives 127, 18 gives 17, 10 gives 9, 20 gives 19 and 30 gives 29.
const DecodingCase kCases[] = {
    {"grey",
     picture(3, 1, 8, PNG_COLOR_TYPE_GRAY, {0x00, 0x80, 0xFF}),
     {{0, 0, 0, 255}, {127, 127, 127, 255}, {254, 254, 254, 255}}},
    {"grey 1 bit",
     picture(2, 1, 1, PNG_COLOR_TYPE_GRAY, {0x80}),
     {{254, 254, 254, 255}, {0, 0, 0, 255}}},
    {"grey with alpha",
     picture(3, 1, 8, PNG_COLOR_TYPE_GRAY_ALPHA, {0xFF, 0x80, 0x40, 0x00, 0xFF, 0xFF}),
     {{127, 127, 127, 128}, {0, 0, 0, 0}, {254, 254, 254, 255}}},
    {"grey with transparency chunk",
     withGreyTransparency(picture(2, 1, 8, PNG_COLOR_TYPE_GRAY, {0x00, 0xFF}), 0),
     {{0, 0, 0, 0}, {254, 254, 254, 255}}},
    {"palette with transparency chunk",
     withPalette(picture(3, 1, 8, PNG_COLOR_TYPE_PALETTE, {0, 1, 2}),
                 {{255, 0, 0}, {0, 0, 255}, {0, 255, 0}}, {255, 128}),
     {{0, 0, 254, 255}, {127, 0, 0, 128}, {0, 254, 0, 255}}},
    {"RGB 16 bit keeps the high bytes",
     picture(1, 1, 16, PNG_COLOR_TYPE_RGB, {0x12, 0x34, 0xFF, 0x00, 0x00, 0x80}),
     {{0, 254, 17, 255}}},
    {"RGB without alpha", picture(1, 1, 8, PNG_COLOR_TYPE_RGB, {10, 20, 30}), {{29, 19, 9, 255}}},
    {"RGBA",
     picture(3, 1, 8, PNG_COLOR_TYPE_RGB_ALPHA,
             {200, 100, 50, 0, 255, 255, 255, 255, 100, 200, 40, 128}),
     {{0, 0, 0, 0}, {254, 254, 254, 255}, {20, 100, 50, 128}}},
};

// Runs the decoding test once for each entry of kCases.
class PngDecoding : public ::testing::TestWithParam<DecodingCase> {};

TEST_P(PngDecoding, ArrivesAsPremultipliedBlueGreenRedAlpha) {
  const DecodingCase& decodingCase = GetParam();
  const std::vector<uint8_t> png = encodePng(decodingCase.picture);
  ASSERT_FALSE(png.empty());
  // The size asserts stop the pixel loop from reading past a bitmap of the wrong size.
  auto bitmap = decoded(png);
  ASSERT_EQ(bitmap->getWidth(), static_cast<int32_t>(decodingCase.picture.width));
  ASSERT_EQ(bitmap->getHeight(), static_cast<int32_t>(decodingCase.picture.height));
  for (size_t index = 0; index < decodingCase.expected.size(); ++index) {
    // Expected pixels run row by row, so index 4 of a 3-wide picture is pixel (1, 1).
    const auto x = static_cast<int32_t>(index % decodingCase.picture.width);
    const auto y = static_cast<int32_t>(index / decodingCase.picture.width);
    EXPECT_EQ(describe(pixelAt(*bitmap, x, y)), describe(decodingCase.expected[index]))
        << "pixel " << x << "," << y;
  }
}

// Test names may hold only letters, digits and underscores, so any other character, such as a
// space, becomes an underscore.
INSTANTIATE_TEST_SUITE_P(ColourTypes, PngDecoding, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DecodingCase>& param) {
                           std::string name = param.param.name;
                           for (char& c : name) {
                             c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           }
                           return name;
                         });

// An 8 x 8 RGB image whose pixel (x, y) is red 30x, green 30y, blue x + y.
PngPicture gradient(bool interlaced) {
  // Eight bits per channel holds 30 * 7 = 210 and 7 + 7 = 14 within a byte.
  PngPicture result = picture(8, 8, 8, PNG_COLOR_TYPE_RGB, {});
  result.interlaced = interlaced;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      result.rows.insert(result.rows.end(),
                         {static_cast<uint8_t>(30 * x), static_cast<uint8_t>(30 * y),
                          static_cast<uint8_t>(x + y)});
    }
  }
  return result;
}

// Adam7 interlacing sends the pixels in seven passes. Decoding both forms of the same gradient
// must give the same pixel at every position, and two spot checks pin down the values themselves.
TEST(PngInterlacing, SevenPassesAssembleTheSamePixelsAsOne) {
  auto plain = decoded(encodePng(gradient(false)));
  auto interlaced = decoded(encodePng(gradient(true)));
  ASSERT_EQ(interlaced->getWidth(), 8);
  ASSERT_EQ(interlaced->getHeight(), 8);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      EXPECT_EQ(describe(pixelAt(*interlaced, x, y)), describe(pixelAt(*plain, x, y)))
          << "pixel " << x << "," << y;
    }
  }
  // (7, 7): red and green 210 * 255 >> 8 = 209, blue 14 * 255 >> 8 = 13.
  EXPECT_EQ(describe(pixelAt(*interlaced, 7, 7)), "13,209,209,255");
  // (1, 0): red 30 becomes 29, green 0, blue 1 becomes 0.
  EXPECT_EQ(describe(pixelAt(*interlaced, 1, 0)), "0,0,29,255");
}

// Premultiplied colour never exceeds its alpha, so any of the first three channels above pixel[3],
// the alpha, shows a pixel that was not premultiplied.
bool allPremultiplied(const CBitmap& bitmap) {
  for (int32_t y = 0; y < bitmap.getHeight(); ++y) {
    for (int32_t x = 0; x < bitmap.getWidth(); ++x) {
      const Pixel pixel = pixelAt(bitmap, x, y);
      if (pixel[0] > pixel[3] || pixel[1] > pixel[3] || pixel[2] > pixel[3]) {
        return false;
      }
    }
  }
  return true;
}

// A 16 x 16 RGBA picture with partly transparent pixels everywhere.
std::vector<uint8_t> translucentPng() {
  PngPicture result = picture(16, 16, 8, PNG_COLOR_TYPE_RGB_ALPHA, {});
  for (int index = 0; index < 16 * 16; ++index) {
    result.rows.insert(result.rows.end(), {255, 200, static_cast<uint8_t>(index), 100});
  }
  return encodePng(result);
}

// The data chunk promises 100 bytes and holds none. The size from the header survives, and every
// pixel stays 0, fully transparent.
TEST(DamagedPng, EndingWhereThePixelsBeginKeepsTheSizeAndNothingToSee) {
  auto bitmap = decoded(encodePngCutAtData(4, 3));
  EXPECT_EQ(bitmap->getWidth(), 4);
  EXPECT_EQ(bitmap->getHeight(), 3);
  ASSERT_NE(bitmap->getPixels(), nullptr);
  for (int32_t y = 0; y < 3; ++y) {
    for (int32_t x = 0; x < 4; ++x) {
      EXPECT_EQ(describe(pixelAt(*bitmap, x, y)), "0,0,0,0");
    }
  }
}

TEST(DamagedPng, CutOrCorruptImageDataKeepsTheSizeAndPremultipliedPixels) {
  const std::vector<uint8_t> whole = translucentPng();
  // Dropping the last 30 bytes cuts the file short inside the chunks that follow the header.
  std::vector<uint8_t> cut(whole.begin(), whole.end() - 30);
  std::vector<uint8_t> corrupt = whole;
  // Bytes 45 to 59 lie past the 8-byte signature and the 25-byte header chunk, which together end
  // at byte 33. The size stays readable while later bytes are damaged.
  for (size_t index = 45; index < 60; ++index) {
    corrupt[index] ^= 0x5A;
  }
  for (const auto& damaged : {cut, corrupt}) {
    auto bitmap = decoded(damaged);
    EXPECT_EQ(bitmap->getWidth(), 16);
    EXPECT_EQ(bitmap->getHeight(), 16);
    ASSERT_NE(bitmap->getPixels(), nullptr);
    EXPECT_TRUE(allPremultiplied(*bitmap));
  }
}

TEST(DamagedPng, NoHeaderGivesNothing) {
  // Starts like a GIF rather than with the PNG signature, so nothing is decoded; the empty vector
  // checks the same for no bytes at all.
  const std::vector<uint8_t> notPng = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0};
  for (const auto& bytes : {notPng, std::vector<uint8_t>{}}) {
    auto bitmap = decoded(bytes);
    EXPECT_EQ(bitmap->getWidth(), 0);
    EXPECT_EQ(bitmap->getHeight(), 0);
    EXPECT_EQ(bitmap->getPixels(), nullptr);
  }
}

// 100000 by 100000 pixels at 4 bytes each would need 40 billion bytes. The size is still reported,
// but neither pixels nor a platform image are made.
TEST(DamagedPng, AHugeHeaderClaimsNoMemory) {
  auto bitmap = decoded(encodePngCutAtData(100000, 100000));
  EXPECT_EQ(bitmap->getWidth(), 100000);
  EXPECT_EQ(bitmap->getHeight(), 100000);
  EXPECT_EQ(bitmap->getPixels(), nullptr);
  EXPECT_EQ(bitmap->getPlatformImage(), nullptr);
}

}  // namespace
}  // namespace testing
}  // namespace VSTGUI
