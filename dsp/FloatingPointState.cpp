#include "dsp/FloatingPointState.h"

#include <xmmintrin.h>

[[gnu::noinline]] uint32_t EngineFloatingPoint::enter() {
  const uint32_t saved = _mm_getcsr();
  _mm_setcsr(kEngineControl);
  asm volatile("" ::: "memory");
  return saved;
}

[[gnu::noinline]] void EngineFloatingPoint::leave(uint32_t saved) {
  asm volatile("" ::: "memory");
  _mm_setcsr(saved);
}
