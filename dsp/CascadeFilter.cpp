#include "dsp/CascadeFilter.h"

#include <cmath>

namespace {

// Single-precision constants of the design, widened to double.
const double kPi = static_cast<double>(3.14159f);
const double kThirdTapFactor = static_cast<double>(-0.33f);
const double kLowestEdge = static_cast<double>(1e-6f);
const double kHighestEdge = static_cast<double>(0.99f);
const double kOffset = static_cast<double>(1e-7f);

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
  if (type_ < kBandPass) {
    designChain(lower_, frequency);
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
  const double p = std::pow(10.0, d * 5.0 - 5.0);
  const double g = std::pow(10.0, p * 5.0 - 5.0);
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

StereoPair CascadeFilter::process(StereoPair input) {
  StereoPair lowpassAtLowerEdge = splatPair(0.0);
  StereoPair aboveUpperEdge = splatPair(0.0);
  if (type_ != kHighpass) {
    lowpassAtLowerEdge = runChain(lower_, input);
  }
  if (type_ > kLowpass) {
    aboveUpperEdge = input - runChain(upper_, input);
  }
  if (type_ <= kLowpass) {
    return lowpassAtLowerEdge;
  }
  if (type_ == kHighpass) {
    return aboveUpperEdge;
  }
  const StereoPair band = (input - lowpassAtLowerEdge) - aboveUpperEdge;
  if (type_ == kBandPass) {
    return band;
  }
  return input - band;
}

// The input offset keeps a silent input away from denormal numbers; the output
// offset takes it off again.
StereoPair CascadeFilter::runChain(Chain& chain, StereoPair input) const {
  const StereoPair* c = chain.coefficients;
  StereoPair a = input + inputOffset_;
  for (int32_t stage = 0; stage < stages_; ++stage) {
    StereoPair* s = chain.state[stage];
    const StereoPair y = c[0] * a + c[1] * s[0] + c[2] * s[1] + c[3] * s[2] + c[4] * s[3];
    s[3] = s[2];
    s[2] = s[1];
    s[1] = s[0];
    s[0] = y;
    a = y;
  }
  return a + outputOffset_;
}

void CascadeFilter::reset() {
  clearState(lower_);
  clearState(upper_);
}
