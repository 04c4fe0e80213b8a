// The fast path of the power functions, written once for any vector of
// doubles: Power.cpp instantiates it with SSE2 (two lanes), PowerFma.cpp with
// AVX2 and fused multiply-add (four lanes, and two). Internal to those files.
//
// Everything here has internal linkage, so that a copy compiled for AVX2 is
// never linked into code that runs on a processor without it.
#pragma once

#include <cstdint>

#include "dsp/PowerTables.h"

namespace power {

// What the kernels need to know of a base b.
struct BaseConstants {
  // ln(b) = ln0 + ln1 + ln2, each the double nearest to what is left.
  double ln0;
  double ln1;
  // The fast path takes |y| up to this: |y ln b| <= 689, so the result
  // before scaling lies in [0.998, 2) and its exponent in [-995, 995].
  double fastLimit;
  // ln(b) with 288 fraction bits, for the accurate path.
  const uint32_t* lnFixed;
  // y above this gives +inf (y ln b > 710, beyond ln of the largest double);
  // y below -zeroLimit gives +0 (y ln b < -746, below half the smallest
  // subnormal).
  double infinityLimit;
  double zeroLimit;
};

inline constexpr double kFastExponentLimit = 689.0;

inline constexpr BaseConstants kTanhBaseConstants = {
    powertables::kTanhBaseLn[0],
    powertables::kTanhBaseLn[1],
    kFastExponentLimit / powertables::kTanhBaseLn[0],
    powertables::kTanhBaseLnFixed,
    710.0 / powertables::kTanhBaseLn[0],
    746.0 / powertables::kTanhBaseLn[0]};

inline constexpr BaseConstants kTenConstants = {powertables::kTenLn[0],
                                                powertables::kTenLn[1],
                                                kFastExponentLimit / powertables::kTenLn[0],
                                                powertables::kTenLnFixed,
                                                710.0 / powertables::kTenLn[0],
                                                746.0 / powertables::kTenLn[0]};

// Counters of the slower paths, lane by lane: outside the fast range, in
// range but undecided by the fast path, unresolved by the accurate path.
struct PathCounts {
  uint64_t outsideFastRange;
  uint64_t undecided;
  uint64_t unresolved;
};

// The accurate path and the special values, one lane (Power.cpp); counts
// into unresolved if not null.
double slowPower(const BaseConstants& base, double exponent, uint64_t* unresolved);

// A kernel: b^y for count pairs of exponents; counts may be null.
using KernelFunction = void (*)(const BaseConstants& base, const double* exponents, double* powers,
                                int32_t count, PathCounts* counts);

// The AVX2 and FMA kernel (PowerFma.cpp), and its unrounded fast path for
// one exponent.
void fmaPowers(const BaseConstants& base, const double* exponents, double* powers, int32_t count,
               PathCounts* counts);
void fmaPowerParts(const BaseConstants& base, double exponent, double& high, double& low,
                   int32_t& scale);

namespace {

// 1.5 * 2^52: adding it rounds a double of magnitude below 2^51 to an
// integer, which then sits in the low bits of the sum.
constexpr double kIntegerShifter = 6755399441055744.0;

// Rounding test thresholds (see fastLanes).
constexpr double kFastErrorBound = 0x1p-72;
constexpr double kAboveOneThreshold = 0x1p-53 - 2.0 * kFastErrorBound;
constexpr double kBelowOneThreshold = 0x1p-54 - 2.0 * kFastErrorBound;

// Isa supplies: V (a vector of kLanes doubles), broadcast, load, store,
// scaleBitsOf and gatherTable (see unrounded), addBits, twoProduct(a, b, p, e) with p + e = a b
// exactly, mulAdd(a, b, c) = a b + c rounded once or twice (either keeps the bounds below), abs,
// lessEqual, less and equal (lane masks), bitAnd and bitOr of masks, maskBits (one bit per lane,
// lane 0 lowest), and select(mask, a, b).
template <typename Isa>
struct FastPath {
  using V = typename Isa::V;
  static constexpr int kLanes = Isa::kLanes;

  // The unrounded fast path for one exponent, in lane 0.
  static void parts(const BaseConstants& base, double exponent, double& high, double& low,
                    int32_t& scale) {
    alignas(32) double lanes[kLanes];
    V h;
    V l;
    V scaleBits;
    unrounded(base, Isa::broadcast(exponent), h, l, scaleBits);
    Isa::store(lanes, h);
    high = lanes[0];
    Isa::store(lanes, l);
    low = lanes[0];
    Isa::store(lanes, scaleBits);
    int64_t bits;
    __builtin_memcpy(&bits, lanes, sizeof bits);
    scale = static_cast<int32_t>(bits >> 52);
  }

  // s + e = a + b exactly, for any a and b.
  [[gnu::always_inline]] static inline void twoSum(V a, V b, V& s, V& e) {
    s = a + b;
    const V bVirtual = s - a;
    const V aVirtual = s - bVirtual;
    e = (a - aVirtual) + (b - bVirtual);
  }

  // s + e = a + b exactly, for |a| >= |b|.
  [[gnu::always_inline]] static inline void fastTwoSum(V a, V b, V& s, V& e) {
    s = a + b;
    e = b - (s - a);
  }

  // The unrounded result for exponents within the fast range: high + low
  // approximates b^y / 2^scale with relative error below 2^-78, high in
  // [0.998, 2), |low| <= ulp(high) / 2. scaleBits holds scale << 52 per lane.
  //
  // Error analysis (|y ln b| <= 689, N = 256, rounding to nearest; a fused
  // multiply-add only removes roundings):
  // - t = y ln b as ah + tl: ah + al = y ln0 exactly; tl = al + y ln1.
  //   Dropped y ln2 <= 2^-98.2, rounding of y ln1 and of the sum <= 2^-96
  //   each: |t - (ah + tl)| <= 2^-95.
  // - k = round(ah N / ln 2), |k| < 2^18. With ln2/N = c1 + c2 + c3 (c1, c2
  //   of 35 bits): k c1, k c2 are exact, ah - k c1 is exact (both are
  //   multiples of ulp(ah) and the difference is below |ah| or ah itself),
  //   rh + e1 = (ah - k c1) - k c2 exactly; rl = (e1 + tl) - k c3 with three
  //   roundings <= 2^-96 each, truncation of ln2/N times k <= 2^-118. So
  //   |r - (rh + rl)| <= 2^-93.5 where r = t - k ln2/N, |rh| <= 2^-9.52,
  //   |rl| <= 2^-42.9.
  // - exp(rh + rl) - 1 = P: P = rh + rh^2/2 + rh^3 (1/6 + rh/24 + rh^2/120 +
  //   rh^3/720) + rl exp(rh), rh^2 exact as qh + ql. Truncation after rh^6:
  //   2^-78.9; rounding in the cubic tail: 5 ulp of 2^-31.1, 2^-81.8;
  //   rl exp(rh) with exp(rh) to 2^-52 and rl^2/2 dropped: 2^-86; three
  //   additions into low <= 2^-84 each. |P - (sh + low)| <= 2^-78.5.
  // - M = T (1 + P), T = 2^(j/N) = th + tl to 2^-105: th sh exact as mh +
  //   ml, th + mh exact as m0 + e; the rest summed in doubles with roundings
  //   <= 2^-82.9 (three) and tl low (<= 2^-82.9) dropped; then normalised
  //   exactly. Relative to M >= 0.998: 2^-78.5 + 2^-80.8 + 2^-93.5 <= 2^-78.
  // The test below uses 2^-72; tests/dsp/PowerMpfrTest.cpp measures the
  // largest error against MPFR.
  [[gnu::always_inline]] static inline void unrounded(const BaseConstants& base, V y, V& high,
                                                      V& low, V& scaleBits) {
    using powertables::kLn2ByN;
    V ah;
    V al;
    Isa::twoProduct(y, Isa::broadcast(base.ln0), ah, al);
    const V tl = al + y * Isa::broadcast(base.ln1);

    const V shifted =
        Isa::mulAdd(ah, Isa::broadcast(powertables::kNByLn2), Isa::broadcast(kIntegerShifter));
    const V k = shifted - Isa::broadcast(kIntegerShifter);
    // The low 32 bits of each lane of shifted hold k. floor(k / 256), the
    // power of two, moved to the exponent field: bits 8 to 19 of k to bits 52
    // to 63, enough modulo 2^64 for |k| < 2^18.
    scaleBits = Isa::scaleBitsOf(shifted);
    V th;
    V tlow;
    Isa::gatherTable(shifted, th, tlow);

    const V reduced = ah - k * Isa::broadcast(kLn2ByN[0]);
    V rh;
    V e1;
    twoSum(reduced, k * Isa::broadcast(-kLn2ByN[1]), rh, e1);
    const V rl = (e1 + tl) - k * Isa::broadcast(kLn2ByN[2]);

    V qh;
    V ql;
    Isa::twoProduct(rh, rh, qh, ql);
    const V halfQh = qh * Isa::broadcast(0.5);
    const V tail = Isa::mulAdd(
        rh,
        Isa::mulAdd(rh, Isa::mulAdd(rh, Isa::broadcast(1.0 / 720.0), Isa::broadcast(1.0 / 120.0)),
                    Isa::broadcast(1.0 / 24.0)),
        Isa::broadcast(1.0 / 6.0));
    const V cubic = (qh * rh) * tail;
    const V expRh = Isa::broadcast(1.0) + (rh + (halfQh + cubic));
    V sh;
    V sl;
    twoSum(rh, halfQh, sh, sl);
    const V low1 = sl + (Isa::mulAdd(rl, expRh, ql * Isa::broadcast(0.5)) + cubic);

    V mh;
    V ml;
    Isa::twoProduct(th, sh, mh, ml);
    V m0;
    V e;
    fastTwoSum(th, mh, m0, e);
    const V rest = e + Isa::mulAdd(th, low1, Isa::mulAdd(tlow, sh, ml + tlow));
    fastTwoSum(m0, rest, high, low);
  }

  // b^y for kLanes exponents. Returns the bits of the lanes that it decided;
  // the others are left to slowPower.
  //
  // Rounding test: with M the exact b^y / 2^scale and |M - (high + low)| <=
  // 2^-72 M <= 2^-71, high is the nearest double to M when |low| + 2^-71 is
  // below half the gap between high and its neighbour on low's side: 2^-54
  // below 1 and from 1 downwards, 2^-53 above 1 and from 1 upwards.
  // Strictly below, so M is never a tie. Scaling by 2^scale is exact: the
  // result is normal.
  [[gnu::always_inline]] static inline unsigned fastLanes(const BaseConstants& base, V y,
                                                          V& result) {
    const V inRange = Isa::lessEqual(Isa::abs(y), Isa::broadcast(base.fastLimit));
    const V safeY = Isa::select(inRange, y, Isa::broadcast(0.0));
    V high;
    V low;
    V scaleBits;
    unrounded(base, safeY, high, low, scaleBits);
    const V one = Isa::broadcast(1.0);
    const V gapBelowOne =
        Isa::bitOr(Isa::less(high, one),
                   Isa::bitAnd(Isa::equal(high, one), Isa::less(low, Isa::broadcast(0.0))));
    const V threshold = Isa::select(gapBelowOne, Isa::broadcast(kBelowOneThreshold),
                                    Isa::broadcast(kAboveOneThreshold));
    const unsigned decided =
        Isa::maskBits(Isa::less(Isa::abs(low), threshold)) & Isa::maskBits(inRange);
    result = Isa::addBits(high, scaleBits);
    return decided;
  }
};

// Runs a kernel over count pairs: whole vectors first, then a last pair with
// the two-lane kernel TailIsa.
template <typename Isa, typename TailIsa>
[[gnu::always_inline]] inline void runPowers(const BaseConstants& base, const double* exponents,
                                             double* powers, int32_t count, PathCounts* counts) {
  const int32_t values = 2 * count;
  int32_t i = 0;
  // y holds the lane's exponents: the output may overwrite the input.
  const auto finish = [&](unsigned decided, int lanes, const double* y, double* out) {
    for (int lane = 0; lane < lanes; ++lane) {
      if (((decided >> lane) & 1u) == 0) {
        if (counts != nullptr) {
          const double magnitude = y[lane] < 0.0 ? -y[lane] : y[lane];
          if (magnitude <= base.fastLimit) {
            ++counts->undecided;
          } else {
            ++counts->outsideFastRange;
          }
        }
        const double value =
            slowPower(base, y[lane], counts != nullptr ? &counts->unresolved : nullptr);
        __builtin_memcpy(out + lane, &value, sizeof value);
      }
    }
  };
  for (; i + Isa::kLanes <= values; i += Isa::kLanes) {
    const typename Isa::V y = Isa::load(exponents + i);
    typename Isa::V result;
    const unsigned decided = FastPath<Isa>::fastLanes(base, y, result);
    if (decided == (1u << Isa::kLanes) - 1u) {
      Isa::store(powers + i, result);
      continue;
    }
    alignas(32) double lanes[Isa::kLanes];
    Isa::store(lanes, y);
    Isa::store(powers + i, result);
    finish(decided, Isa::kLanes, lanes, powers + i);
  }
  for (; i < values; i += TailIsa::kLanes) {
    const typename TailIsa::V y = TailIsa::load(exponents + i);
    typename TailIsa::V result;
    const unsigned decided = FastPath<TailIsa>::fastLanes(base, y, result);
    alignas(16) double lanes[TailIsa::kLanes];
    TailIsa::store(lanes, y);
    TailIsa::store(powers + i, result);
    finish(decided, TailIsa::kLanes, lanes, powers + i);
  }
}

}  // namespace
}  // namespace power
