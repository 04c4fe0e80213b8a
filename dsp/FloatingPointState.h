// The floating-point state that the engine computes in, whatever the caller
// left set: the SSE control register (MXCSR) at rounding to nearest, without
// flush-to-zero or denormals-are-zero, every exception masked.
//
// The engine does all its arithmetic in SSE2 (the 32-bit build too, with
// -mfpmath=sse) and none on the x87 unit, so the x87 control word, whose
// precision and rounding a host may have changed, does not matter to it
// (tests/windows/check-no-x87.sh checks the 32-bit build's engine code).
//
// Each entry of the engine that computes (construction, sample-rate changes,
// filter designs, the processing calls) holds an EngineFloatingPoint for its
// duration: the constructor saves the caller's MXCSR and sets the engine's
// controls (the exception flags it keeps: they only record), the destructor
// puts the caller's register back, its flags included. Each writes only where
// the register differs; nested scopes are harmless.
//
// Threads: the state belongs to the calling thread.
#pragma once

#include <cstdint>

class EngineFloatingPoint {
 public:
  // Every exception masked, rounding to nearest, FTZ and DAZ off, no flag set.
  static constexpr uint32_t kEngineControl = 0x1f80;

  EngineFloatingPoint() : saved_(enter()) {}
  ~EngineFloatingPoint() { leave(saved_); }
  EngineFloatingPoint(const EngineFloatingPoint&) = delete;
  EngineFloatingPoint& operator=(const EngineFloatingPoint&) = delete;

  // A value that arrived in a register before the state was set, passed so
  // that the compiler cannot compute with it before that.
  static double arrived(double value) {
    asm volatile("" : "+x"(value));
    return value;
  }
  static float arrived(float value) {
    asm volatile("" : "+x"(value));
    return value;
  }

 private:
  // Out of line, so that the compiler moves no arithmetic across them.
  static uint32_t enter();
  static void leave(uint32_t saved);

  uint32_t saved_;
};
