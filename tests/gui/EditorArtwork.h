// The editor's picture worked out from its artwork, independently of the
// toolkit: the background, then each control's strip frame at its place in
// the layout, blended as premultiplied images are (pixels decoded with colour
// times alpha divided by 256, then drawn source-over).
//   gain knobs    frame trunc(102 v + 0.5) of the 103-frame knob strip
//   selector      frame trunc(4 v + 0.5) of the 5-frame selector strip
//   buttons       the top 21 rows of the upper half of the button image at
//                 exactly 0.0, of the lower half at any other value
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Picture.h"
#include "dsp/ParameterTable.h"

using EditorValues = std::array<float, kNumParameters>;

// Input and output gain at 0.5, everything else at 0.
EditorValues defaultEditorValues();

class EditorArtwork {
 public:
  static constexpr int kWidth = 500;
  static constexpr int kHeight = 134;

  // Reads background.png, knob.png, selector.png and button.png from
  // `folder`; throws std::runtime_error when one cannot be read.
  explicit EditorArtwork(const std::string& folder);

  Picture editor(const EditorValues& values) const;
  // The control's rectangle of the editor, the control drawn at `value`.
  Picture control(ParameterIndex tag, float value) const;

  // Where each control sits in the editor.
  static PixelRect rectOf(ParameterIndex tag);

 private:
  // Colour times alpha, bytes red, green, blue, alpha.
  struct PremultipliedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
  };

  static PremultipliedImage load(const std::string& path);
  // Draws `source` from row `sourceTop` on, source-over, into `rect` of `target`.
  static void drawOver(Picture& target, const PremultipliedImage& source, int sourceTop,
                       const PixelRect& rect);
  void drawControl(Picture& target, ParameterIndex tag, float value) const;
  int sourceTopOf(ParameterIndex tag, float value) const;
  const PremultipliedImage& imageOf(ParameterIndex tag) const;

  PremultipliedImage background_;
  PremultipliedImage knob_;
  PremultipliedImage selector_;
  PremultipliedImage button_;
};
