// The key record that the host hands the editor and the editor hands the
// frame: character code, virtual-key code and modifier bits, with the
// virtual-key and modifier values the toolkit reads.
//
// The host interface declares the same record for the plug-in side; the
// toolkit keeps its own declaration so that it depends on nothing above it.
// The two have the same fields in the same order, and the editor copies one
// into the other.
//
// Threads: any; this is a plain value.
#pragma once

#include <cstdint>

namespace VSTGUI {

struct VstKeyCode {
  int32_t character = 0;
  uint8_t virt = 0;
  uint8_t modifier = 0;
};
static_assert(sizeof(VstKeyCode) == 8);

// Values of virt.
constexpr uint8_t VKEY_TAB = 2;
constexpr uint8_t VKEY_LEFT = 11;
constexpr uint8_t VKEY_UP = 12;
constexpr uint8_t VKEY_RIGHT = 13;
constexpr uint8_t VKEY_DOWN = 14;

// Bits of modifier.
constexpr uint8_t MODIFIER_SHIFT = 0x1;

}  // namespace VSTGUI
