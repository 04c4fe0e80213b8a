// The engine's own power functions: b^y for the two fixed bases of the chain,
// the double nearest to 2.71828 (the drive curve) and 10 (the filter designs),
// correctly rounded to nearest for every double y, in SSE2 double and integer
// arithmetic only: no x87 instruction and no C library call, so every build
// gives the same bits.
//
// Special values as IEEE pow gives them: y = +-0 gives 1, NaN gives NaN, -inf
// gives +0, +inf and every y whose power exceeds the double range give +inf,
// and underflow gives the correctly rounded subnormal or +0.
//
// How: a fast path, y ln(b) as a double-double and its exponential through a
// table of 2^(j/256) and a polynomial, with a relative error below 2^-78
// (bound 2^-72 used); a rounding test that passes only where that bound
// proves the nearest double; else an accurate path in 160-bit fixed-point
// integer arithmetic with an error below 2^-156 (bound 2^-152 used), which
// also handles every y outside the fast path's range. Power.cpp gives the
// error analysis.
//
// The arithmetic needs the engine's floating-point state: rounding to
// nearest, no flush-to-zero, no denormals-are-zero (FloatingPointState.h).
// The engine's entries set it; a caller outside the engine must too.
//
// Threads: pure functions, usable from any thread. Real time: no allocation,
// no lock; the accurate path is a fixed sequence of at most a few thousand
// integer operations.
#pragma once

#include <cstdint>

#include "dsp/StereoPair.h"

namespace power {

enum class Base { kTanhBase, kTen };

// The double nearest to 2.71828, the drive curve's base.
constexpr double kTanhBase = 2.71828;

// Replaces each exponent y of count pairs by 2.71828^y, in both lanes, with
// the fastest kernel that this processor runs.
void tanhBasePowers(StereoPair* values, int32_t count);

// 10^y, for the filter designs.
double tenToThe(double exponent);

// --- For the tests and the benchmarks --------------------------------------

// The SSE2 kernel runs everywhere; the FMA kernel (AVX2 and fused
// multiply-add, four lanes at once) only in the x86_64 Linux build on a
// processor that has both. Both give the same bits: both are correctly rounded.
enum class Kernel { kSse2, kFma };
bool hasKernel(Kernel kernel);
Kernel fastestKernel();

// How often the slower paths ran, lane by lane.
struct Stats {
  // Lanes outside the fast path's range (special values, overflow, underflow,
  // |y ln b| above 689): done by the accurate path or as special values.
  uint64_t outsideFastRange = 0;
  // Lanes in range whose rounding the fast path could not prove.
  uint64_t undecided = 0;
  // Lanes whose rounding not even the accurate path's bound proves: expected
  // never; the result is then the accurate path's value rounded to nearest.
  uint64_t unresolved = 0;
};

// b^y in both lanes with the given kernel, counting into stats if not null.
void powers(Base base, Kernel kernel, const StereoPair* exponents, StereoPair* powers,
            int32_t count, Stats* stats);

// b^y by the accurate path alone (special values included), counting into
// unresolved (if not null) where its bound does not decide the rounding.
double accuratePower(Base base, double exponent, uint64_t* unresolved);

// The fast path's unrounded result for one y within its range: the value is
// (high + low) 2^scale, and |low| <= ulp(high) / 2.
void fastPowerParts(Base base, Kernel kernel, double exponent, double& high, double& low,
                    int32_t& scale);

// Largest |y| that the fast path takes for the base.
double fastRangeLimit(Base base);

}  // namespace power
