#include "dsp/CascadeFilter.h"

#include "dsp/FloatingPointState.h"
#include "dsp/Power.h"

namespace {

// Single-precision constants of the design, widened to double.
const double kPi = static_cast<double>(3.14159f);
const double kThirdTapFactor = static_cast<double>(-0.33f);
const double kLowestEdge = static_cast<double>(1e-6f);
const double kHighestEdge = static_cast<double>(0.99f);
const double kOffset = static_cast<double>(1e-7f);
// The edge at which each stage passes its input straight through.
const double kSteadyEdge = 1.0;

// Band edges of types 2 and 3 are kept inside the usable range, each on its own.
double clampEdge(double edge) {
  if (edge < kLowestEdge) {
    edge = kLowestEdge;
  }
  if (edge > kHighestEdge) {
    edge = kHighestEdge;
  }
  return edge;
}

// The state holds eight stages per chain; an order outside 0 to 7 never
// reaches beyond them.
int32_t stagesForOrder(int32_t order) {
  if (order < 0) {
    return 0;
  }
  if (order >= CascadeFilter::kMaxStages) {
    return CascadeFilter::kMaxStages;
  }
  return order + 1;
}

void clearState(CascadeFilter::Chain& chain) {
  for (auto& stage : chain.state) {
    for (StereoPair& tap : stage) {
      tap = splatPair(0.0);
    }
  }
}

}  // namespace

CascadeFilter::CascadeFilter(int32_t type, int32_t order, double initialFrequency, double resonance,
                             double width)
    : frequency(initialFrequency),
      type_(type),
      stages_(stagesForOrder(order)),
      resonance_(resonance),
      width_(width),
      lower_(),
      upper_(),
      inputOffset_(splatPair(kOffset)),
      outputOffset_(splatPair(-kOffset)) {
  design();
}

void CascadeFilter::design() {
  const EngineFloatingPoint state;
  if (type_ < kBandPass) {
    designChain(lower_, frequency);
    // Above the edge 1 the stage feeds back its last output with a negative
    // weight; past a bound that depends on the resonance (about 1.27 at
    // resonance 0.5, 1.56 at 0.2, 1.18 at 0.7) the recursion grows without
    // limit. Up to that bound the frequency is used as given. Beyond it, the
    // edge 1 takes its place: there each stage passes its input straight
    // through (all poles at the origin), while every edge above 1 peaks near
    // half the sample rate.
    if (frequency > kSteadyEdge && !isStableRecursion(lower_.coefficients)) {
      designChain(lower_, kSteadyEdge);
    }
    for (int tap = 0; tap < kCoefficients; ++tap) {
      upper_.coefficients[tap] = lower_.coefficients[tap];
    }
  } else {
    designChain(lower_, clampEdge(frequency - width_));
    designChain(upper_, clampEdge(width_ + frequency));
  }
}

// The resonance fades in with the edge through the factor 1 - g, which is 0 at
// edge 0; the taps always sum to 1, so every stage passes a constant unchanged.
void CascadeFilter::designChain(Chain& chain, double edge) const {
  const double d = 1.0 - edge;
  const double p = power::tenToThe(d * 5.0 - 5.0);
  const double g = power::tenToThe(p * 5.0 - 5.0);
  const double h = (1.0 - g) * kPi * resonance_;
  const double l = (h * -0.5) * d;
  const double m = (h * kThirdTapFactor) * l;
  const double n = (h * -0.25) * m;
  chain.coefficients[0] = splatPair(edge);
  chain.coefficients[1] = splatPair(d - l);
  chain.coefficients[2] = splatPair(l - m);
  chain.coefficients[3] = splatPair(m - n);
  chain.coefficients[4] = splatPair(n);
}

void CascadeFilter::reset() {
  clearState(lower_);
  clearState(upper_);
}

void CascadeFilter::resetNonFiniteState() {
  if (type_ != kHighpass) {
    resetNonFiniteLanes(lower_);
  }
  if (type_ > kLowpass) {
    resetNonFiniteLanes(upper_);
  }
}

// x - x is zero for every finite x and NaN otherwise, so the bits of all the
// differences, or-ed together, are zero exactly when a lane is finite.
void CascadeFilter::resetNonFiniteLanes(Chain& chain) const {
  StereoBits nonFinite{0, 0};
  for (int32_t stage = 0; stage < stages_; ++stage) {
    for (const StereoPair& tap : chain.state[stage]) {
      nonFinite |= bitsOfPair(tap - tap);
    }
  }
  if ((nonFinite[0] | nonFinite[1]) == 0) {
    return;
  }
  const StereoMask healthy = nonFinite == StereoBits{0, 0};
  for (auto& stage : chain.state) {
    for (StereoPair& tap : stage) {
      tap = selectPair(healthy, tap, splatPair(0.0));
    }
  }
}

// The Schur-Cohn test: step the monic polynomial down one degree at a time;
// it is stable exactly when every reflection coefficient lies inside (-1, 1).
bool CascadeFilter::isStableRecursion(const StereoPair* coefficients) {
  double polynomial[kCoefficients] = {1.0, -coefficients[1][0], -coefficients[2][0],
                                      -coefficients[3][0], -coefficients[4][0]};
  for (int degree = kTaps; degree >= 1; --degree) {
    const double reflection = polynomial[degree];
    // Not std::fabs: the 32-bit build may take that to the x87 unit.
    if (!(reflection > -1.0 && reflection < 1.0)) {
      return false;
    }
    double lower[kCoefficients] = {};
    for (int i = 1; i < degree; ++i) {
      lower[i] =
          (polynomial[i] - reflection * polynomial[degree - i]) / (1.0 - reflection * reflection);
    }
    for (int i = 1; i < degree; ++i) {
      polynomial[i] = lower[i];
    }
  }
  return true;
}
