/*
 * Works out the editor's expected pixels from its PNG artwork. load decodes each file to RGBA and
 * premultiplies it. editor and control paint the background into a black Picture, then each
 * control's strip frame with drawOver. imageOf and sourceTopOf choose the image and its first row
 * from the parameter's kind and value, and rectOf gives the place.
 */
#include "EditorArtwork.h"

#include <png.h>

#include <cstring>
#include <stdexcept>

namespace {

// Frames lie one below another in each strip, so frame n starts at row n times the frame height.
constexpr int kKnobFrames = 103;
constexpr int kKnobFrameHeight = 44;
constexpr int kSelectorFrames = 5;
constexpr int kSelectorFrameHeight = 56;

// One pixel of a premultiplied image drawn over an opaque one: the source
// plus the destination scaled by the source's transparency, rounded.
uint32_t blendChannel(uint32_t source, uint32_t destination, uint32_t alpha) {
  // The + 127 rounds to nearest: source 100, destination 200 and alpha 128 give 100 + 25527 / 255
  // = 100 + 100 = 200. Alpha 255 leaves the source alone.
  return source + (destination * (255 - alpha) + 127) / 255;
}

}  // namespace

EditorValues defaultEditorValues() {
  EditorValues values{};
  values[kInputGain] = 0.5f;
  values[kOutputGain] = 0.5f;
  return values;
}

EditorArtwork::EditorArtwork(const std::string& folder)
    : background_(load(folder + "/background.png")),
      knob_(load(folder + "/knob.png")),
      selector_(load(folder + "/selector.png")),
      button_(load(folder + "/button.png")) {}

PixelRect EditorArtwork::rectOf(ParameterIndex tag) {
  // Entries follow the tag order as left, top, right, bottom, so the gain knobs are 44 square and
  // the selector 56, the knob and selector strips' frame heights.
  static constexpr PixelRect kLayout[kNumParameters] = {
      {64, 34, 108, 78},    // input gain
      {222, 28, 278, 84},   // input mode
      {154, 94, 194, 115},  // drive
      {197, 94, 237, 115},  // overdrive
      {263, 94, 303, 115},  // low boost
      {306, 94, 346, 115},  // high boost
      {394, 94, 434, 115},  // bypass
      {392, 34, 436, 78},   // output gain
  };
  return kLayout[tag];
}

Picture EditorArtwork::editor(const EditorValues& values) const {
  Picture picture(kWidth, kHeight);
  drawOver(picture, background_, 0, {0, 0, kWidth, kHeight});
  for (int tag = 0; tag < kNumParameters; ++tag) {
    drawControl(picture, static_cast<ParameterIndex>(tag), values[static_cast<size_t>(tag)]);
  }
  return picture;
}

Picture EditorArtwork::control(ParameterIndex tag, float value) const {
  Picture picture(kWidth, kHeight);
  // Drawing the whole background before cutting out the rectangle blends the control over the same
  // pixels it has in the full editor.
  drawOver(picture, background_, 0, {0, 0, kWidth, kHeight});
  drawControl(picture, tag, value);
  return picture.region(rectOf(tag));
}

void EditorArtwork::drawControl(Picture& target, ParameterIndex tag, float value) const {
  drawOver(target, imageOf(tag), sourceTopOf(tag, value), rectOf(tag));
}

int EditorArtwork::sourceTopOf(ParameterIndex tag, float value) const {
  switch (kParameters[tag].kind) {
    case ParameterKind::Gain:
      // For value 0.3, 102 × 0.3 + 0.5 = 31.1 gives frame 31, row 1364. A value well above 1
      // points past the strip, where drawOver's rgba.at throws std::out_of_range.
      return static_cast<int>((kKnobFrames - 1) * static_cast<double>(value) + 0.5) *
             kKnobFrameHeight;
    case ParameterKind::Mode:
      return static_cast<int>((kSelectorFrames - 1) * static_cast<double>(value) + 0.5) *
             kSelectorFrameHeight;
    case ParameterKind::Switch:
      // -0.0 also compares equal to 0.0 and shows the upper half.
      return value == 0.0f ? 0 : button_.height / 2;
  }
  return 0;
}

const EditorArtwork::PremultipliedImage& EditorArtwork::imageOf(ParameterIndex tag) const {
  switch (kParameters[tag].kind) {
    case ParameterKind::Gain:
      return knob_;
    case ParameterKind::Mode:
      return selector_;
    case ParameterKind::Switch:
      return button_;
  }
  return knob_;
}

EditorArtwork::PremultipliedImage EditorArtwork::load(const std::string& path) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&png, path.c_str()) == 0) {
    throw std::runtime_error("cannot read " + path + ": " + png.message);
  }
  // Set after the header is read, so finish_read converts to 8-bit RGBA and PNG_IMAGE_SIZE gives
  // width × height × 4 bytes.
  png.format = PNG_FORMAT_RGBA;
  PremultipliedImage image;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.rgba.resize(PNG_IMAGE_SIZE(png));
  const bool read = png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr) != 0;
  png_image_free(&png);
  if (!read) {
    throw std::runtime_error("cannot decode " + path);
  }
  for (size_t at = 0; at < image.rgba.size(); at += 4) {
    const uint32_t alpha = image.rgba[at + 3];
    for (size_t channel = 0; channel < 3; ++channel) {
      // The shift divides by 256, so even an opaque pixel comes out slightly darker: 200 × 255 >>
      // 8 = 199.
      image.rgba[at + channel] = static_cast<uint8_t>((image.rgba[at + channel] * alpha) >> 8);
    }
  }
  return image;
}

void EditorArtwork::drawOver(Picture& target, const PremultipliedImage& source, int sourceTop,
                             const PixelRect& rect) {
  for (int y = 0; y < rect.height(); ++y) {
    for (int x = 0; x < rect.width(); ++x) {
      const size_t at = (static_cast<size_t>(sourceTop + y) * static_cast<size_t>(source.width) +
                         static_cast<size_t>(x)) *
                        4;
      const uint8_t* pixel = &source.rgba.at(at);
      const uint32_t below = target.at(rect.left + x, rect.top + y);
      const uint32_t red = blendChannel(pixel[0], below >> 16 & 0xFF, pixel[3]);
      const uint32_t green = blendChannel(pixel[1], below >> 8 & 0xFF, pixel[3]);
      const uint32_t blue = blendChannel(pixel[2], below & 0xFF, pixel[3]);
      target.set(rect.left + x, rect.top + y, red << 16 | green << 8 | blue);
    }
  }
}
