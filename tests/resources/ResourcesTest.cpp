// The editor's embedded images: formats, strip geometry, what each frame shows, and the
// resource script that gives them their identifiers.

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// GRUMBOX_RESOURCES_DIR comes from the build; every file read below is this directory, a slash and
// a name.
const std::string kResources = GRUMBOX_RESOURCES_DIR;

// Gives the whole file as bytes; a missing or unreadable file gives an empty vector, which the
// resource script test counts as absent.
std::vector<unsigned char> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads four bytes, most significant first, as PNG stores its header integers; for example, bytes
// 00 00 01 F4 give 500.
std::uint32_t bigEndian32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         std::uint32_t{p[3]};
}

struct Image {
  // As stored in the file's header chunk.
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  int bitDepth = 0;
  int colourType = -1;
  // Decoded to 8-bit red, green, blue, alpha, not premultiplied.
  std::vector<unsigned char> rgba;

  // Pixels are stored row after row at four bytes each, so pixel (2, 1) of a 44-wide image starts
  // at byte (1 * 44 + 2) * 4 = 184. There is no bounds check, so callers must keep x below width
  // and y below height.
  const unsigned char* pixel(std::uint32_t x, std::uint32_t y) const {
    return &rgba[(std::size_t{y} * width + x) * 4];
  }
};

// Reads the header fields straight from the bytes (signature, then the IHDR chunk) and the
// pixels through libpng. An unreadable file gives an image of width 0.
Image load(const std::string& name) {
  Image image;
  const std::vector<unsigned char> bytes = readFile(kResources + "/" + name);
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // Thirty-three bytes is the 8-byte signature plus a whole IHDR chunk (length 4, type 4, data 13,
  // CRC 4), so the fields read at bytes 16 to 25 exist. Bytes 12 to 15 hold the first chunk's
  // type.
  if (bytes.size() < 33 ||
      !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin()) ||
      std::string(bytes.begin() + 12, bytes.begin() + 16) != "IHDR") {
    return image;
  }
  png_image decoder{};
  decoder.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&decoder, bytes.data(), bytes.size())) {
    return image;
  }
  // libpng converts any colour type and depth to 8-bit RGBA, so pixel() works the same on the RGB
  // background as on the strips with alpha; the header fields still report the file's own type and
  // depth.
  decoder.format = PNG_FORMAT_RGBA;
  // PNG_IMAGE_SIZE gives height * width * 4 bytes for this format.
  std::vector<unsigned char> rgba(PNG_IMAGE_SIZE(decoder));
  if (!png_image_finish_read(&decoder, nullptr, rgba.data(), 0, nullptr)) {
    return image;
  }
  // The fields are filled only after decoding succeeds, so a width of 0 covers every failure
  // above. IHDR data starts at byte 16: width, then height, then bit depth at byte 24 and colour
  // type at byte 25.
  image.width = bigEndian32(&bytes[16]);
  image.height = bigEndian32(&bytes[20]);
  image.bitDepth = bytes[24];
  image.colourType = bytes[25];
  image.rgba = std::move(rgba);
  return image;
}

// Identifier to file name, from lines of the form: 128 PNG "background.png".
std::map<int, std::string> resourceScript() {
  std::map<int, std::string> entries;
  std::ifstream in(kResources + "/grumbox.rc");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    int id = 0;
    std::string type;
    std::string quotedName;
    // A line counts only if it starts with an integer, then the word PNG, then a quoted name with
    // no spaces and at least one character. Any other line is skipped, and a repeated id keeps the
    // last name.
    if (fields >> id >> type >> quotedName && type == "PNG" && quotedName.size() > 2 &&
        quotedName.front() == '"' && quotedName.back() == '"') {
      entries[id] = quotedName.substr(1, quotedName.size() - 2);
    }
  }
  return entries;
}

// Rereads the script on every call; an id missing from the script gives an empty string.
std::string fileFor(int id) {
  const auto entries = resourceScript();
  const auto found = entries.find(id);
  return found == entries.end() ? std::string() : found->second;
}

// One frame of a vertical strip, as a copy of its pixel bytes.
std::vector<unsigned char> frameBytes(const Image& image, std::uint32_t frame,
                                      std::uint32_t frameHeight) {
  // Frame k starts k * frameHeight rows down. For the knob, frame 102 starts at byte 102 * 44 * 44
  // * 4 = 789888. The arithmetic uses size_t so the product does not wrap at 32 bits.
  const auto begin = image.rgba.begin() + static_cast<std::ptrdiff_t>(
                                              std::size_t{frame} * frameHeight * image.width * 4);
  return {begin, begin + static_cast<std::ptrdiff_t>(std::size_t{frameHeight} * image.width * 4)};
}

// Direction of the pointer in a square frame, in degrees from straight up, clockwise
// positive: the direction of the centroid of the frame's bright, opaque pixels (the cream
// indicator is the only such thing on a knob).
double pointerDegrees(const Image& image, std::uint32_t frame, std::uint32_t size) {
  double sumX = 0.0;
  double sumY = 0.0;
  double count = 0.0;
  // Offsets are measured from the frame's centre to pixel centres: in a 44-pixel frame, column 0
  // sits at -21.5 and column 43 at +21.5.
  const double centre = size / 2.0;
  for (std::uint32_t y = 0; y < size; ++y) {
    for (std::uint32_t x = 0; x < size; ++x) {
      const unsigned char* p = image.pixel(x, frame * size + y);
      // Weights of 0.3, 0.6 and 0.1 in integer arithmetic: pure white gives 255 and pure red gives
      // 76.
      const int luminance = (p[0] * 3 + p[1] * 6 + p[2]) / 10;
      if (p[3] == 255 && luminance > 200) {
        sumX += x + 0.5 - centre;
        sumY += y + 0.5 - centre;
        count += 1.0;
      }
    }
  }
  if (count == 0.0) {
    // NaN makes any EXPECT_NEAR on the result fail, so a frame with no indicator cannot pass.
    return std::nan("");
  }
  // atan2(x, -y) puts 0 straight up, because image y grows downward. A centroid at (0, -10) gives
  // 0 degrees, (10, 0) gives 90 and (-10, 0) gives -90.
  return std::atan2(sumX / count, -sumY / count) * 180.0 / 3.14159265358979323846;
}

struct Expected {
  int id;
  std::uint32_t width;
  std::uint32_t height;
  int colourType;  // 2 RGB, 6 RGB with alpha
  std::uint32_t frames;
};

// Each height is a whole number of frames: 4532 = 103 * 44, 280 = 5 * 56 and 50 = 2 * 25.
constexpr Expected kBackground{128, 500, 134, PNG_COLOR_TYPE_RGB, 1};
constexpr Expected kKnob{129, 44, 4532, PNG_COLOR_TYPE_RGB_ALPHA, 103};
constexpr Expected kSelector{130, 56, 280, PNG_COLOR_TYPE_RGB_ALPHA, 5};
constexpr Expected kButton{131, 40, 50, PNG_COLOR_TYPE_RGB_ALPHA, 2};

// gtest finds this by argument lookup and uses it to name the parameter in failure messages
// instead of printing raw bytes.
void PrintTo(const Expected& expected, std::ostream* out) {
  *out << "image " << expected.id;
}

class EmbeddedImage : public testing::TestWithParam<Expected> {};

TEST_P(EmbeddedImage, ResourceScriptNamesAnEightBitImageOfTheEditorsFormat) {
  const Expected& expected = GetParam();
  const std::string name = fileFor(expected.id);
  ASSERT_FALSE(name.empty()) << "no PNG resource " << expected.id << " in grumbox.rc";
  const Image image = load(name);
  ASSERT_NE(image.width, 0u) << name << " is not a readable PNG";
  EXPECT_EQ(image.width, expected.width) << name;
  EXPECT_EQ(image.height, expected.height) << name;
  EXPECT_EQ(image.bitDepth, 8) << name;
  EXPECT_EQ(image.colourType, expected.colourType) << name;
  EXPECT_EQ(image.height % expected.frames, 0u) << name << " does not split into whole frames";
}

INSTANTIATE_TEST_SUITE_P(Resources, EmbeddedImage,
                         testing::Values(kBackground, kKnob, kSelector, kButton),
                         [](const testing::TestParamInfo<Expected>& param) {
                           // The instantiated tests are named Id128 to Id131.
                           return "Id" + std::to_string(param.param.id);
                         });

TEST(ResourceScript, HasOnlyTheFourImagesAndEachFileExists) {
  const auto entries = resourceScript();
  std::vector<int> ids;
  for (const auto& [id, name] : entries) {
    ids.push_back(id);
    EXPECT_FALSE(readFile(kResources + "/" + name).empty()) << name;
  }
  // Map keys come out sorted, so this checks the set of ids whatever their order in the script.
  EXPECT_EQ(ids, (std::vector<int>{128, 129, 130, 131}));
}

TEST(KnobStrip, FirstAndLastFramesDiffer) {
  const Image knob = load(fileFor(kKnob.id));
  ASSERT_EQ(knob.height, kKnob.height);
  EXPECT_NE(frameBytes(knob, 0, 44), frameBytes(knob, 102, 44));
}

TEST(KnobStrip, EveryFrameIsTransparentInItsCornersAndOpaqueInItsMiddle) {
  const Image knob = load(fileFor(kKnob.id));
  ASSERT_EQ(knob.height, kKnob.height);
  for (std::uint32_t frame = 0; frame < kKnob.frames; ++frame) {
    const std::uint32_t top = frame * 44;
    // These are the four corner pixels of a 44 by 44 frame; (22, 22) below is its middle.
    for (const auto& [x, y] : {std::pair{0u, 0u}, {43u, 0u}, {0u, 43u}, {43u, 43u}}) {
      EXPECT_EQ(knob.pixel(x, top + y)[3], 0) << "frame " << frame << " corner " << x << "," << y;
    }
    EXPECT_EQ(knob.pixel(22, top + 22)[3], 255) << "frame " << frame;
  }
}

TEST(KnobStrip, PointerSweepsFromLowerLeftThroughTopToLowerRight) {
  const Image knob = load(fileFor(kKnob.id));
  ASSERT_EQ(knob.height, kKnob.height);
  for (const std::uint32_t frame : {0u, 25u, 51u, 77u, 102u}) {
    // The expected angles spread a 270-degree sweep evenly over frames 0 to 102: frame 0 expects
    // -135, frame 51 expects 0 and frame 102 expects 135, each within 10 degrees.
    const double expected = -135.0 + 270.0 * frame / 102.0;
    EXPECT_NEAR(pointerDegrees(knob, frame, 44), expected, 10.0) << "frame " << frame;
  }
}

TEST(SelectorStrip, FramesPointAtTheFiveMarksFromLeftOverTheTopToRight) {
  const Image selector = load(fileFor(kSelector.id));
  ASSERT_EQ(selector.height, kSelector.height);
  const double marks[] = {-90.0, -45.0, 0.0, 45.0, 90.0};  // ST, L, R, M, S
  for (std::uint32_t frame = 0; frame < kSelector.frames; ++frame) {
    EXPECT_NEAR(pointerDegrees(selector, frame, 56), marks[frame], 10.0) << "frame " << frame;
    // The top-left pixel of every 56-row frame must be fully clear.
    EXPECT_EQ(selector.pixel(0, frame * 56)[3], 0) << "frame " << frame;
  }
}

TEST(ButtonImage, OnStateBelowIsLitAndDiffersInTheShownRows) {
  const Image button = load(fileFor(kButton.id));
  ASSERT_EQ(button.height, kButton.height);
  // The 50-row image holds two 25-row states, off above and on below; only the first 21 rows of
  // each state are compared.
  constexpr std::uint32_t kHalf = 25;
  constexpr std::uint32_t kShown = 21;
  int differing = 0;
  int brightOff = 0;
  int brightOn = 0;
  for (std::uint32_t y = 0; y < kShown; ++y) {
    for (std::uint32_t x = 0; x < button.width; ++x) {
      const unsigned char* off = button.pixel(x, y);
      const unsigned char* on = button.pixel(x, kHalf + y);
      differing += !std::equal(off, off + 4, on) ? 1 : 0;
      // A pixel counts as bright here when its red is above 200 and it is fully opaque.
      brightOff += off[0] > 200 && off[3] == 255 ? 1 : 0;
      brightOn += on[0] > 200 && on[3] == 255 ? 1 : 0;
    }
  }
  EXPECT_GT(differing, 0);
  EXPECT_GT(brightOn, brightOff) << "the lit lamp belongs to the lower half";
}

}  // namespace
