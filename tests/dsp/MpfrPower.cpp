#include "MpfrPower.h"

#include <mpfr.h>

namespace reference {

double mpfrPower(double base, double exponent) {
  // MPFR's NaN has no sign or payload; IEEE pow passes the exponent's on.
  if (exponent != exponent) {
    return exponent + exponent;
  }
  mpfr_set_emin(-1073);
  mpfr_set_emax(1024);
  mpfr_t b;
  mpfr_t y;
  mpfr_t result;
  mpfr_init2(b, 53);
  mpfr_init2(y, 53);
  mpfr_init2(result, 53);
  mpfr_set_d(b, base, MPFR_RNDN);
  mpfr_set_d(y, exponent, MPFR_RNDN);
  int ternary = mpfr_pow(result, b, y, MPFR_RNDN);
  ternary = mpfr_subnormalize(result, ternary, MPFR_RNDN);
  const double value = mpfr_get_d(result, MPFR_RNDN);
  mpfr_clear(b);
  mpfr_clear(y);
  mpfr_clear(result);
  return value;
}

}  // namespace reference

// MPFR keeps caches (constants such as ln 2, a pool of integers) per thread
// until the process ends, in memory from GMP; the leak checker of the
// sanitizer build is told to leave them alone.
extern "C" [[gnu::visibility("default"), gnu::used]] const char* __lsan_default_suppressions() {
  return "leak:libgmp.so\n";
}
