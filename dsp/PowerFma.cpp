// The power functions' fast path with AVX2 and fused multiply-add: four
// lanes at once, and two for a last pair. Compiled with -mavx2 -mfma in the
// x86_64 Linux build only, and run only where the processor has both
// (Power.cpp chooses). Uses nothing but intrinsics and PowerKernel.h, whose
// code has internal linkage: no AVX2 instruction can reach other code.
#include <immintrin.h>

#include "dsp/PowerKernel.h"

namespace power {

namespace {

// Four-lane kernel type for runPowers, with the same static interface as Power.cpp's Sse2, so the
// shared kernel code in PowerKernel.h runs unchanged on __m256d.
struct Fma4 {
  using V = __m256d;
  static constexpr int kLanes = 4;

  static V broadcast(double x) { return _mm256_set1_pd(x); }
  static V load(const double* from) { return _mm256_loadu_pd(from); }
  static void store(double* to, V v) { _mm256_storeu_pd(to, v); }
  // Shifting each 64-bit lane left by 44 and keeping the top 12 bits moves bits 8 to 19 of shifted
  // into the sign and exponent field. The low 8 bits, which gatherTable uses as the table index,
  // drop out.
  static V scaleBitsOf(V shifted) {
    const __m256i top = _mm256_set1_epi64x(static_cast<int64_t>(0xfff0000000000000ull));
    return _mm256_castsi256_pd(
        _mm256_and_si256(_mm256_slli_epi64(_mm256_castpd_si256(shifted), 44), top));
  }
  static V addBits(V x, V bits) {
    return _mm256_castsi256_pd(_mm256_add_epi64(_mm256_castpd_si256(x), _mm256_castpd_si256(bits)));
  }
  // Takes the low 32 bits of each 64-bit lane (elements 0, 2, 4, 6) as the index. Each table entry
  // is one aligned 16-byte (high, low) pair.
  static void gatherTable(V shifted, V& high, V& low) {
    const __m256i k = _mm256_castpd_si256(shifted);
    const int32_t mask = powertables::kTableSize - 1;
    const int32_t j0 = _mm256_extract_epi32(k, 0) & mask;
    const int32_t j1 = _mm256_extract_epi32(k, 2) & mask;
    const int32_t j2 = _mm256_extract_epi32(k, 4) & mask;
    const int32_t j3 = _mm256_extract_epi32(k, 6) & mask;
    // _mm256_set_m128d puts its second argument in the low half, so even is [j0.high, j0.low,
    // j2.high, j2.low] and odd holds j1 and j3 the same way.
    const __m256d even = _mm256_set_m128d(_mm_load_pd(&powertables::kTwoPowers[j2].high),
                                          _mm_load_pd(&powertables::kTwoPowers[j0].high));
    const __m256d odd = _mm256_set_m128d(_mm_load_pd(&powertables::kTwoPowers[j3].high),
                                         _mm_load_pd(&powertables::kTwoPowers[j1].high));
    // Unpacking works within each 128-bit half, so high becomes [j0, j1, j2, j3].high in lane
    // order, and low the matching low parts.
    high = _mm256_unpacklo_pd(even, odd);
    low = _mm256_unpackhi_pd(even, odd);
  }
  // The fused a*b - p is rounded once, so e is the exact rounding error of p without the Veltkamp
  // split that the SSE2 kernel needs.
  static void twoProduct(V a, V b, V& p, V& e) {
    p = _mm256_mul_pd(a, b);
    e = _mm256_fmsub_pd(a, b, p);
  }
  // One rounding instead of two. The results still match the SSE2 kernel bit for bit, because both
  // round the final value correctly.
  static V mulAdd(V a, V b, V c) { return _mm256_fmadd_pd(a, b, c); }
  static V abs(V v) { return _mm256_andnot_pd(_mm256_set1_pd(-0.0), v); }
  // Ordered non-signalling predicates: a NaN lane compares false, as with the SSE2 _mm_cmp*_pd
  // forms.
  static V lessEqual(V a, V b) { return _mm256_cmp_pd(a, b, _CMP_LE_OQ); }
  static V less(V a, V b) { return _mm256_cmp_pd(a, b, _CMP_LT_OQ); }
  static V equal(V a, V b) { return _mm256_cmp_pd(a, b, _CMP_EQ_OQ); }
  static V bitAnd(V a, V b) { return _mm256_and_pd(a, b); }
  static V bitOr(V a, V b) { return _mm256_or_pd(a, b); }
  static unsigned maskBits(V mask) { return static_cast<unsigned>(_mm256_movemask_pd(mask)); }
  // blendv chooses by each lane's sign bit. Compare masks are all ones or all zeros, so this
  // matches Sse2's and/or select.
  static V select(V mask, V a, V b) { return _mm256_blendv_pd(b, a, mask); }
};

// Two-lane type for the second template argument of runPowers. The FMA kernel uses it for a last
// pair that does not fill four lanes.
struct Fma2 {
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
  static void gatherTable(V shifted, V& high, V& low) {
    const __m128i k = _mm_castpd_si128(shifted);
    const int32_t mask = powertables::kTableSize - 1;
    const int32_t j0 = _mm_extract_epi32(k, 0) & mask;
    const int32_t j1 = _mm_extract_epi32(k, 2) & mask;
    const __m128d entry0 = _mm_load_pd(&powertables::kTwoPowers[j0].high);
    const __m128d entry1 = _mm_load_pd(&powertables::kTwoPowers[j1].high);
    high = _mm_unpacklo_pd(entry0, entry1);
    low = _mm_unpackhi_pd(entry0, entry1);
  }
  static void twoProduct(V a, V b, V& p, V& e) {
    p = _mm_mul_pd(a, b);
    e = _mm_fmsub_pd(a, b, p);
  }
  static V mulAdd(V a, V b, V c) { return _mm_fmadd_pd(a, b, c); }
  static V abs(V v) { return _mm_andnot_pd(_mm_set1_pd(-0.0), v); }
  static V lessEqual(V a, V b) { return _mm_cmp_pd(a, b, _CMP_LE_OQ); }
  static V less(V a, V b) { return _mm_cmp_pd(a, b, _CMP_LT_OQ); }
  static V equal(V a, V b) { return _mm_cmp_pd(a, b, _CMP_EQ_OQ); }
  static V bitAnd(V a, V b) { return _mm_and_pd(a, b); }
  static V bitOr(V a, V b) { return _mm_or_pd(a, b); }
  static unsigned maskBits(V mask) { return static_cast<unsigned>(_mm_movemask_pd(mask)); }
  static V select(V mask, V a, V b) { return _mm_blendv_pd(b, a, mask); }
};

}  // namespace

// Same signature as sse2Powers, so kernelFunction can return either one as a KernelFunction.
void fmaPowers(const BaseConstants& base, const double* exponents, double* powers, int32_t count,
               PathCounts* counts) {
  runPowers<Fma4, Fma2>(base, exponents, powers, count, counts);
}

void fmaPowerParts(const BaseConstants& base, double exponent, double& high, double& low,
                   int32_t& scale) {
  // Single-exponent parts run through the four-lane type.
  FastPath<Fma4>::parts(base, exponent, high, low, scale);
}

}  // namespace power
