/*
 * Formats 32-bit codes as fixed-width hex or as four quoted characters.
 */
#include "CodeText.h"

#include <cctype>
#include <cstdio>

std::string hexText(int32_t value) {
  char text[16];
  // The unsigned cast keeps negative codes at eight digits: -1 prints as 0xFFFFFFFF.
  std::snprintf(text, sizeof text, "0x%08X", static_cast<uint32_t>(value));
  return text;
}

std::string fourCharacterText(int32_t code) {
  std::string text = "'";
  for (int shift = 24; shift >= 0; shift -= 8) {
    const auto character =
        static_cast<unsigned char>((static_cast<uint32_t>(code) >> shift) & 0xFFu);
    text += std::isprint(character) != 0 ? static_cast<char>(character) : '.';
  }
  return text + "'";
}
