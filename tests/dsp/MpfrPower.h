// Reference powers for the tests, computed independently of the engine:
// MPFR's pow of the two doubles, rounded once to the nearest double with the
// double's exponent range and subnormals (mpfr_subnormalize). Linux only.
//
// Threads: any; MPFR keeps its exponent range per thread.
#pragma once

namespace reference {

double mpfrPower(double base, double exponent);

}  // namespace reference
