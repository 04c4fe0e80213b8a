// The pure mapping of the Win32 backend: key flags and key states to button
// bits, wheel units to notches, and the window class's name.
#include <gtest/gtest.h>

#include "vstgui/platform/win32/Win32EventMapping.h"
#include "vstgui/platform/win32/WindowClass.h"

namespace VSTGUI {
namespace testing {
namespace {

using platform::LiveKeys;

// Each key flag maps to its own bit: left 0x2, middle 0x4, right 0x8, shift 0x10, control 0x20,
// alt 0x40, and the X buttons 0x100 and 0x200. So left with shift is 0x12, and everything at once
// is 0x37E. Alt comes from its own argument, not from the flags.
TEST(Win32EventMapping, KeyFlagsAndAltGiveTheButtonBits) {
  struct Case {
    WPARAM keyFlags;
    bool altDown;
    uint32_t expected;
  };
  const Case cases[] = {
      {MK_LBUTTON, false, 0x2},
      {MK_MBUTTON, false, 0x4},
      {MK_RBUTTON, false, 0x8},
      {MK_LBUTTON | MK_SHIFT, false, 0x12},
      {MK_CONTROL, false, 0x20},
      {0, true, 0x40},
      {MK_XBUTTON1, false, 0x100},
      {MK_XBUTTON2, false, 0x200},
      // The X button messages carry the button's number in the high word.
      {MAKEWPARAM(MK_XBUTTON2, XBUTTON2), false, 0x200},
      {MK_LBUTTON | MK_MBUTTON | MK_RBUTTON | MK_SHIFT | MK_CONTROL | MK_XBUTTON1 | MK_XBUTTON2,
       true, 0x37E},
      {0, false, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::buttonStateFromKeyFlags(c.keyFlags, c.altDown), c.expected)
        << "key flags 0x" << std::hex << c.keyFlags << " alt " << c.altDown;
  }
}

// A notch is 120 units and the division truncates towards zero, so 240 gives 2, 119 and -119 give
// 0, -239 gives -1, and the extremes 32767 and -32768 give 273 and -273. Key flags in the low word
// do not change the distance.
TEST(Win32EventMapping, WheelUnitsBecomeWholeNotchesTowardsZero) {
  struct Case {
    int16_t units;
    WORD keyFlags;
    float expected;
  };
  const Case cases[] = {
      {240, 0, 2.0f},        {60, 0, 0.0f},      {-120, 0, -1.0f},
      {119, 0, 0.0f},        {-119, 0, 0.0f},    {-239, 0, -1.0f},
      {360, MK_SHIFT, 3.0f}, {32767, 0, 273.0f}, {-32768, 0, -273.0f},
  };
  for (const Case& c : cases) {
    const WPARAM wheelParam = MAKEWPARAM(c.keyFlags, static_cast<WORD>(c.units));
    EXPECT_EQ(platform::wheelDistance(wheelParam), c.expected) << c.units << " units";
  }
}

// With swapped buttons the physical left key reports the right-button bit and the reverse, so left
// alone gives 0x8 and both together give 0xA; the middle button and the modifiers, 0x70, are
// unchanged by swapping.
TEST(Win32EventMapping, SwappedButtonsMakeThePhysicalLeftButtonTheRightOne) {
  struct Case {
    LiveKeys keys;
    bool swapped;
    uint32_t expected;
  };
  LiveKeys left;
  left.left = true;
  LiveKeys right;
  right.right = true;
  LiveKeys middle;
  middle.middle = true;
  LiveKeys both = left;
  both.right = true;
  LiveKeys modifiers;
  modifiers.shift = modifiers.control = modifiers.alt = true;
  const Case cases[] = {
      {left, false, 0x2},      {left, true, 0x8},        {right, false, 0x8},
      {right, true, 0x2},      {middle, true, 0x4},      {both, true, 0xA},
      {modifiers, true, 0x70}, {modifiers, false, 0x70}, {LiveKeys(), true, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::buttonStateFromLiveKeys(c.keys, c.swapped), c.expected)
        << "left " << c.keys.left << " right " << c.keys.right << " swapped " << c.swapped;
  }
}

// The handle follows "Plugin" as uppercase hexadecimal digits padded to the pointer's width: eight
// on 32-bit builds and sixteen on 64-bit ones.
TEST(Win32WindowClass, NameIsPluginAndTheHandleInUpperCaseHexadecimal) {
  const auto instance = [](uintptr_t value) { return reinterpret_cast<HINSTANCE>(value); };
  if (sizeof(void*) == 4) {
    EXPECT_EQ(platform::windowClassNameOf(instance(0x10000000u)), L"Plugin10000000");
    EXPECT_EQ(platform::windowClassNameOf(instance(0x00400000u)), L"Plugin00400000");
    EXPECT_EQ(platform::windowClassNameOf(instance(0xABCDEF12u)), L"PluginABCDEF12");
  } else {
    EXPECT_EQ(platform::windowClassNameOf(instance(0x10000000u)), L"Plugin0000000010000000");
    EXPECT_EQ(platform::windowClassNameOf(instance(static_cast<uintptr_t>(0x00007FFABCDE0000ull))),
              L"Plugin00007FFABCDE0000");
  }
}

}  // namespace
}  // namespace testing
}  // namespace VSTGUI
