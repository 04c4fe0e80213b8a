// A colour: four bytes red, green, blue and alpha (255 is opaque), and the
// toolkit's colour constants.
//
// Threads: any; the constants never change.
#pragma once

#include <cstdint>

namespace VSTGUI {

struct CColor {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  uint8_t alpha = 0;

  // The 32-bit value alpha, red, green, blue from the most significant byte
  // down, as the graphics backends take colours.
  constexpr uint32_t toArgb() const {
    return static_cast<uint32_t>(alpha) << 24 | static_cast<uint32_t>(red) << 16 |
           static_cast<uint32_t>(green) << 8 | blue;
  }

  constexpr bool operator==(const CColor& other) const {
    return red == other.red && green == other.green && blue == other.blue && alpha == other.alpha;
  }
  constexpr bool operator!=(const CColor& other) const { return !(*this == other); }
};

inline constexpr CColor kWhiteCColor{255, 255, 255, 255};
inline constexpr CColor kBlackCColor{0, 0, 0, 255};

}  // namespace VSTGUI
