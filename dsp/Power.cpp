#include "dsp/Power.h"

#include <emmintrin.h>

#include <cstring>

#include "dsp/PowerKernel.h"

namespace power {

namespace {

// --- The SSE2 kernel -----------------------------------------------------

struct Sse2 {
  using V = __m128d;
  static constexpr int kLanes = 2;

  static V broadcast(double x) { return _mm_set1_pd(x); }
  static V load(const double* from) { return _mm_loadu_pd(from); }
  static void store(double* to, V v) { _mm_storeu_pd(to, v); }
  static V scaleBitsOf(V shifted) {
    const __m128i top = _mm_set1_epi64x(static_cast<int64_t>(0xfff0000000000000ull));
    return _mm_castsi128_pd(_mm_and_si128(_mm_slli_epi64(_mm_castpd_si128(shifted), 44), top));
  }
  static V addBits(V x, V bits) {
    return _mm_castsi128_pd(_mm_add_epi64(_mm_castpd_si128(x), _mm_castpd_si128(bits)));
  }
  // (th, tl) = 2^(j/256) for j = k mod 256, k in the low bits of shifted.
  static void gatherTable(V shifted, V& high, V& low) {
    const __m128i k = _mm_castpd_si128(shifted);
    const int32_t mask = powertables::kTableSize - 1;
    const int32_t j0 = _mm_cvtsi128_si32(k) & mask;
    const int32_t j1 = _mm_cvtsi128_si32(_mm_unpackhi_epi64(k, k)) & mask;
    const __m128d entry0 = _mm_load_pd(&powertables::kTwoPowers[j0].high);
    const __m128d entry1 = _mm_load_pd(&powertables::kTwoPowers[j1].high);
    high = _mm_unpacklo_pd(entry0, entry1);
    low = _mm_unpackhi_pd(entry0, entry1);
  }
  // Veltkamp's split into 26 and 27 bits and Dekker's product: exact for
  // the magnitudes here (no overflow; an underflowing error term only when
  // the product is below 2^-969, where its absolute error is below 2^-1074).
  static void split(V a, V& high, V& low) {
    const V c = a * broadcast(134217729.0);
    high = c - (c - a);
    low = a - high;
  }
  static void twoProduct(V a, V b, V& p, V& e) {
    p = a * b;
    V ah;
    V al;
    V bh;
    V bl;
    split(a, ah, al);
    split(b, bh, bl);
    e = (((ah * bh - p) + ah * bl) + al * bh) + al * bl;
  }
  // Two roundings: the project compiles with -ffp-contract=off.
  static V mulAdd(V a, V b, V c) { return a * b + c; }
  static V abs(V v) { return _mm_andnot_pd(_mm_set1_pd(-0.0), v); }
  static V lessEqual(V a, V b) { return _mm_cmple_pd(a, b); }
  static V less(V a, V b) { return _mm_cmplt_pd(a, b); }
  static V equal(V a, V b) { return _mm_cmpeq_pd(a, b); }
  static V bitAnd(V a, V b) { return _mm_and_pd(a, b); }
  static V bitOr(V a, V b) { return _mm_or_pd(a, b); }
  static unsigned maskBits(V mask) { return static_cast<unsigned>(_mm_movemask_pd(mask)); }
  static V select(V mask, V a, V b) {
    return _mm_or_pd(_mm_and_pd(mask, a), _mm_andnot_pd(mask, b));
  }
};

void sse2Powers(const BaseConstants& base, const double* exponents, double* powers, int32_t count,
                PathCounts* counts) {
  runPowers<Sse2, Sse2>(base, exponents, powers, count, counts);
}

// --- The accurate path: fixed point in 32-bit limbs --------------------------
//
// A Fixed holds a non-negative value below 2^32 with 160 fraction bits:
// limb[0] is the least significant, limb[5] the integer part.
//
// Error analysis, with u = 2^-160 and |r| <= 2^-9.52:
// - t = |y| ln b: the 53-bit mantissa times ln b with 288 fraction bits,
//   truncated to 160: error below u (ln b's own error is below 2^-278).
// - k = round(t 256 / ln 2) from doubles, any integer with |r| within
//   bounds; r = t - k ln2/256 with ln2/256 to 192 fraction bits and the
//   product truncated to 160: |error| <= 2u + 2^-174.
// - exp(+-r) by Horner with 1/i!, i <= 13 (each rounded to u/2): truncation
//   r^14/14! < 2^-169; each step adds a truncation below u and a constant
//   error below u/2, and damps the earlier ones by |r|: below 1.51u. The
//   error of r adds 2.02u.
// - M = 2^(j/256) exp(+-r): table entries to u/2, one more truncation.
// Together |M - b^y 2^-E| < 2^-156. The rounding test below treats 2^-152
// (2^8 units of the last place) as the bound and reports a result within
// that of a rounding boundary as unresolved; none has been found.

constexpr int kLimbs = 6;
constexpr int kFractionBits = 160;
constexpr uint32_t kUnresolvedUnits = 256;

struct Fixed {
  uint32_t limb[kLimbs];
};

Fixed fixedFrom(const uint32_t* limbs) {
  Fixed value;
  for (int i = 0; i < kLimbs; ++i) {
    value.limb[i] = limbs[i];
  }
  return value;
}

// a b, truncated to 160 fraction bits; the product must stay below 2^32.
Fixed multiply(const Fixed& a, const Fixed& b) {
  uint32_t product[2 * kLimbs] = {};
  for (int i = 0; i < kLimbs; ++i) {
    uint64_t carry = 0;
    for (int j = 0; j < kLimbs; ++j) {
      const uint64_t sum = uint64_t{a.limb[i]} * b.limb[j] + product[i + j] + carry;
      product[i + j] = static_cast<uint32_t>(sum);
      carry = sum >> 32;
    }
    product[i + kLimbs] = static_cast<uint32_t>(carry);
  }
  Fixed result;
  for (int i = 0; i < kLimbs; ++i) {
    result.limb[i] = product[i + kFractionBits / 32];
  }
  return result;
}

void add(Fixed& a, const Fixed& b) {
  uint64_t carry = 0;
  for (int i = 0; i < kLimbs; ++i) {
    const uint64_t sum = uint64_t{a.limb[i]} + b.limb[i] + carry;
    a.limb[i] = static_cast<uint32_t>(sum);
    carry = sum >> 32;
  }
}

// a - b modulo 2^192; true where b was larger.
bool subtract(Fixed& a, const Fixed& b) {
  uint64_t borrow = 0;
  for (int i = 0; i < kLimbs; ++i) {
    const uint64_t difference = uint64_t{a.limb[i]} - b.limb[i] - borrow;
    a.limb[i] = static_cast<uint32_t>(difference);
    borrow = (difference >> 32) & 1u;
  }
  return borrow != 0;
}

void negate(Fixed& a) {
  Fixed zero = {};
  subtract(zero, a);
  a = zero;
}

uint64_t bitsOf(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

double doubleFromBits(uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// |y| ln b for 2^-60 <= |y| < 2^10.
Fixed exponentTimesLn(const BaseConstants& base, double magnitude) {
  const uint64_t bits = bitsOf(magnitude);
  const uint64_t mantissa = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
  // magnitude = mantissa 2^q, q from -112 to -43.
  const int32_t q = static_cast<int32_t>(bits >> 52) - 1075;
  const uint32_t factor[2] = {static_cast<uint32_t>(mantissa),
                              static_cast<uint32_t>(mantissa >> 32)};
  constexpr int kLnLimbs = 10;
  uint32_t product[kLnLimbs + 2] = {};
  for (int i = 0; i < 2; ++i) {
    uint64_t carry = 0;
    for (int j = 0; j < kLnLimbs; ++j) {
      const uint64_t sum = uint64_t{factor[i]} * base.lnFixed[j] + product[i + j] + carry;
      product[i + j] = static_cast<uint32_t>(sum);
      carry = sum >> 32;
    }
    product[i + kLnLimbs] = static_cast<uint32_t>(carry);
  }
  // product has 288 fraction bits and the weight 2^q: shift right by
  // 288 - 160 - q bits, 171 to 240.
  const int32_t shift = 288 - kFractionBits - q;
  const int32_t limbShift = shift / 32;
  const int32_t bitShift = shift % 32;
  Fixed t;
  for (int i = 0; i < kLimbs; ++i) {
    const int32_t at = i + limbShift;
    const uint32_t low = at < kLnLimbs + 2 ? product[at] : 0u;
    const uint32_t high = at + 1 < kLnLimbs + 2 ? product[at + 1] : 0u;
    t.limb[i] = bitShift == 0
                    ? low
                    : (low >> bitShift) | static_cast<uint32_t>(uint64_t{high} << (32 - bitShift));
  }
  return t;
}

// b^y for 2^-60 <= |y| and |y ln b| <= 746, correctly rounded to nearest
// where the error bound decides it; unresolved is set where it does not.
double accurate(const BaseConstants& base, double exponent, bool& unresolved) {
  const bool negative = exponent < 0.0;
  const double magnitude = negative ? -exponent : exponent;
  const Fixed t = exponentTimesLn(base, magnitude);

  // Any integer near t 256 / ln 2 keeps |r| <= (1/2 + 2^-33) ln2/256.
  const double approximate = (magnitude * base.ln0) * powertables::kNByLn2;
  const int32_t k = static_cast<int32_t>(approximate + 0.5);
  // k ln2/256 with 192 fraction bits, then truncated to 160.
  uint32_t kLn2[kLimbs + 1] = {};
  {
    uint64_t carry = 0;
    for (int i = 0; i < kLimbs; ++i) {
      const uint64_t sum =
          uint64_t{static_cast<uint32_t>(k)} * powertables::kLn2ByNFixed[i] + carry;
      kLn2[i] = static_cast<uint32_t>(sum);
      carry = sum >> 32;
    }
    kLn2[kLimbs] = static_cast<uint32_t>(carry);
  }
  Fixed r = t;
  Fixed subtrahend = fixedFrom(kLn2 + 1);
  const bool rBelowZero = subtract(r, subtrahend);
  if (rBelowZero) {
    negate(r);
  }
  // y ln b = s (k ln2/256 + r) with s the sign of y.
  const bool expNegative = rBelowZero != negative;
  const int32_t signedK = negative ? -k : k;

  Fixed sum = fixedFrom(powertables::kInverseFactorialFixed[13]);
  for (int i = 12; i >= 0; --i) {
    const Fixed term = multiply(r, sum);
    sum = fixedFrom(powertables::kInverseFactorialFixed[i]);
    if (expNegative) {
      subtract(sum, term);
    } else {
      add(sum, term);
    }
  }
  const int32_t j = signedK & (powertables::kTableSize - 1);
  const int32_t scale = signedK >> powertables::kTableBits;
  const Fixed m = multiply(fixedFrom(powertables::kTwoPowersFixed[j]), sum);

  // The result is m 2^scale, m in [0.998, 2): keep 53 bits, or fewer where
  // the result is subnormal; bit index 0 has the weight 2^-160.
  int32_t keptFrom = m.limb[kLimbs - 1] != 0 ? 108 : 107;
  if (keptFrom - kFractionBits + scale < -1074) {
    keptFrom = -914 - scale;
  }
  if (keptFrom >= 162) {
    return 0.0;  // below half the smallest subnormal
  }
  // q = m >> keptFrom, below 2^54.
  uint64_t kept = 0;
  for (int bit = 63; bit >= 0; --bit) {
    const int32_t at = keptFrom + bit;
    if (at < 32 * kLimbs && ((m.limb[at / 32] >> (at % 32)) & 1u) != 0) {
      kept |= uint64_t{1} << bit;
    }
  }
  // The part below: its distance from half a unit decides the rounding.
  Fixed below = m;
  for (int i = 0; i < kLimbs; ++i) {
    const int32_t first = 32 * i;
    if (first >= keptFrom) {
      below.limb[i] = 0;
    } else if (first + 32 > keptFrom) {
      below.limb[i] &= (uint32_t{1} << (keptFrom - first)) - 1u;
    }
  }
  Fixed half = {};
  half.limb[(keptFrom - 1) / 32] = uint32_t{1} << ((keptFrom - 1) % 32);
  const bool belowHalf = subtract(below, half);
  if (belowHalf) {
    negate(below);
  }
  bool near = below.limb[0] <= kUnresolvedUnits;
  for (int i = 1; i < kLimbs; ++i) {
    near = near && below.limb[i] == 0;
  }
  unresolved = near;
  if (!belowHalf) {
    ++kept;
  }
  // Exponent field minus one, for a kept part that carries the leading bit
  // (2^52 <= kept <= 2^53); 0 on the subnormal grid, where kept is the
  // whole encoding.
  const int32_t field = keptFrom + scale + 914;
  if (field >= 2046) {
    return doubleFromBits(uint64_t{0x7ff} << 52);
  }
  return doubleFromBits((static_cast<uint64_t>(field) << 52) + kept);
}

double slowPowerCounted(const BaseConstants& base, double exponent, uint64_t* unresolved) {
  if (exponent != exponent) {
    return exponent + exponent;
  }
  const double magnitude = exponent < 0.0 ? -exponent : exponent;
  // |y ln b| < 2^-58.7: the power lies within 2^-58 of 1.
  if (magnitude < 0x1p-60) {
    return 1.0;
  }
  if (exponent > base.infinityLimit) {
    return doubleFromBits(uint64_t{0x7ff} << 52);
  }
  if (exponent < -base.zeroLimit) {
    return 0.0;
  }
  // 10^23 is the one power of either base that lies exactly halfway between
  // two doubles (5^23 has 54 bits); the literal rounds it to even.
  if (base.lnFixed == powertables::kTenLnFixed && exponent == 23.0) {
    return 1e23;
  }
  bool isUnresolved = false;
  const double result = accurate(base, exponent, isUnresolved);
  if (isUnresolved && unresolved != nullptr) {
    ++*unresolved;
  }
  return result;
}

const BaseConstants& constantsOf(Base base) {
  return base == Base::kTen ? kTenConstants : kTanhBaseConstants;
}

#ifdef GRUMBOX_FMA_KERNEL
bool processorHasFma() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}
const bool kHasFma = processorHasFma();
#else
const bool kHasFma = false;
#endif

KernelFunction kernelFunction(Kernel kernel) {
#ifdef GRUMBOX_FMA_KERNEL
  if (kernel == Kernel::kFma) {
    return fmaPowers;
  }
#else
  (void)kernel;
#endif
  return sse2Powers;
}

// Constant-initialised to the SSE2 kernel, which is right on every processor
// (and gives the same bits), so that no other start-up code can find it
// unset; the library's start-up moves it to the FMA kernel where the
// processor has one, and nothing writes it after that.
KernelFunction fastest = sse2Powers;
const bool kFastestChosen = [] {
  fastest = kernelFunction(kHasFma ? Kernel::kFma : Kernel::kSse2);
  return true;
}();

}  // namespace

double slowPower(const BaseConstants& base, double exponent, uint64_t* unresolved) {
  return slowPowerCounted(base, exponent, unresolved);
}

void tanhBasePowers(StereoPair* values, int32_t count) {
  fastest(kTanhBaseConstants, reinterpret_cast<const double*>(values),
          reinterpret_cast<double*>(values), count, nullptr);
}

double tenToThe(double exponent) {
  const double exponents[2] = {exponent, exponent};
  double results[2];
  fastest(kTenConstants, exponents, results, 1, nullptr);
  return results[0];
}

bool hasKernel(Kernel kernel) {
  return kernel == Kernel::kSse2 || kHasFma;
}

Kernel fastestKernel() {
  return kHasFma ? Kernel::kFma : Kernel::kSse2;
}

void powers(Base base, Kernel kernel, const StereoPair* exponents, StereoPair* results,
            int32_t count, Stats* stats) {
  PathCounts counts = {0, 0, 0};
  kernelFunction(kernel)(constantsOf(base), reinterpret_cast<const double*>(exponents),
                         reinterpret_cast<double*>(results), count, &counts);
  if (stats != nullptr) {
    stats->outsideFastRange += counts.outsideFastRange;
    stats->undecided += counts.undecided;
    stats->unresolved += counts.unresolved;
  }
}

void fastPowerParts(Base base, Kernel kernel, double exponent, double& high, double& low,
                    int32_t& scale) {
#ifdef GRUMBOX_FMA_KERNEL
  if (kernel == Kernel::kFma) {
    fmaPowerParts(constantsOf(base), exponent, high, low, scale);
    return;
  }
#else
  (void)kernel;
#endif
  FastPath<Sse2>::parts(constantsOf(base), exponent, high, low, scale);
}

double accuratePower(Base base, double exponent, uint64_t* unresolved) {
  return slowPowerCounted(constantsOf(base), exponent, unresolved);
}

double fastRangeLimit(Base base) {
  return constantsOf(base).fastLimit;
}

}  // namespace power
