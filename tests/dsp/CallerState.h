// Floating-point states that a host may leave set when it calls the engine,
// and a way to call with one set: the SSE control register (rounding,
// flush-to-zero, denormals-are-zero, exception masks) and the x87 control
// word (precision and rounding; the 32-bit Windows host's x87 unit matters
// most, but every x86 build has one).
#pragma once

#include <xmmintrin.h>

#include <cstdint>

namespace callerstate {

struct State {
  const char* name;
  uint32_t mxcsr;
  uint16_t x87;
};

inline uint32_t readMxcsr() {
  return _mm_getcsr();
}

inline uint16_t readX87() {
  uint16_t word;
  asm volatile("fnstcw %0" : "=m"(word));
  return word;
}

// All x87 exceptions stay masked (the low six bits set).
inline const State kStates[] = {
    {"defaults", 0x1f80, 0x037f},
    {"FTZ and DAZ", 0x9fc0, 0x037f},
    {"SSE toward zero, x87 24-bit", 0x7f80, 0x007f},
    {"SSE upward with FTZ and DAZ, x87 53-bit downward", 0xdfc0, 0x067f},
    {"SSE downward, x87 24-bit toward zero", 0x3f80, 0x0c7f},
    {"SSE invalid and divide-by-zero traps on, x87 64-bit upward", 0x1d00, 0x0b7f},
};

// What a call saw and left: the state after it.
struct After {
  uint32_t mxcsr;
  uint16_t x87;
};

// Calls call() with the state set, then puts the test's own state back.
template <typename Call>
After callWith(const State& state, Call call) {
  const uint32_t savedMxcsr = readMxcsr();
  const uint16_t savedX87 = readX87();
  const uint16_t x87 = state.x87;
  asm volatile("fldcw %0" : : "m"(x87));
  _mm_setcsr(state.mxcsr);
  call();
  After after;
  after.mxcsr = readMxcsr();
  after.x87 = readX87();
  _mm_setcsr(savedMxcsr);
  asm volatile("fldcw %0" : : "m"(savedX87));
  return after;
}

}  // namespace callerstate
