#include "dsp/FloatingPointState.h"

#include <xmmintrin.h>

namespace {

// The six exception flags, which record and do not control.
constexpr uint32_t kFlags = 0x3f;

}  // namespace

// Writing the register costs more than reading it: most hosts already
// compute with the engine's controls, and then neither call writes.
[[gnu::noinline]] uint32_t EngineFloatingPoint::enter() {
  const uint32_t saved = _mm_getcsr();
  if ((saved & ~kFlags) != kEngineControl) {
    _mm_setcsr(kEngineControl);
  }
  asm volatile("" ::: "memory");
  return saved;
}

// Back to the caller's register, flags included.
[[gnu::noinline]] void EngineFloatingPoint::leave(uint32_t saved) {
  asm volatile("" ::: "memory");
  if (_mm_getcsr() != saved) {
    _mm_setcsr(saved);
  }
}
