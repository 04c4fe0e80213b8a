#include "dsp/DriveStage.h"

#include <cmath>

#include "dsp/RateRatio.h"

namespace {

const double kFirstSmoothingFactor = static_cast<double>(0.45f);
const double kSecondSmoothingFactor = static_cast<double>(0.3f);
const double kFirstSmoothingResonance = static_cast<double>(0.2f);
const double kSecondSmoothingResonance = static_cast<double>(0.7f);
const int32_t kFirstSmoothingOrder = 2;
const int32_t kSecondSmoothingOrder = 7;

const StereoPair kDriveGain = splatPair(7.040000209808351);
const StereoPair kOverdriveGain = splatPair(53.24000158667565);
// Weight of the signed-square curve against the tanh curve; the drive uses the tanh alone.
const StereoPair kShapeBlend = splatPair(0.0);
const StereoPair kWetMix = splatPair(0.5);
const double kTanhBase = 2.71828;

// Single-precision constants, widened.
const double kLinearShare = 0.20000000298023224;
const double kCubicLowerBound = -0.6643829941749573;
const double kCubicUpperBound = 1.0257315635681152;
const double kCubicTerm = 0.3894403278827667;
const double kCubicScale = 1.618565559387207;
// The cubic's lower terms: single precision in the left lane, double in the right.
const StereoPair kSquareTerm = makePair(static_cast<double>(-0.21108556f), -0.21108556);
const StereoPair kLinearTerm = makePair(static_cast<double>(-0.79618573f), -0.79618573);

StereoPair powerOfTanhBase(StereoPair exponent) {
  return makePair(std::pow(kTanhBase, exponent[0]), std::pow(kTanhBase, exponent[1]));
}

}  // namespace

DriveStage::DriveStage(double sampleRate)
    : firstSmoothing_(CascadeFilter::kLowpass, kFirstSmoothingOrder,
                      rateRatioFor(sampleRate) * kFirstSmoothingFactor, kFirstSmoothingResonance,
                      0.0),
      secondSmoothing_(CascadeFilter::kLowpass, kSecondSmoothingOrder,
                       rateRatioFor(sampleRate) * kSecondSmoothingFactor, kSecondSmoothingResonance,
                       0.0) {}

void DriveStage::setSampleRate(double rate) {
  const double rateRatio = rateRatioFor(rate);
  firstSmoothing_.frequency = rateRatio * kFirstSmoothingFactor;
  firstSmoothing_.design();
  secondSmoothing_.frequency = rateRatio * kSecondSmoothingFactor;
  secondSmoothing_.design();
}

StereoPair DriveStage::process(StereoPair input) {
  if (!driveOn) {
    return input;
  }
  StereoPair shaped = drive(input);
  if (overdriveOn) {
    shaped = overdrive(shaped);
  }
  return (splatPair(1.0) - kWetMix) * input + kWetMix * shaped;
}

// 1.75 * tanh(u), built from the base 2.71828, blended with a signed square.
StereoPair DriveStage::drive(StereoPair input) const {
  const StereoPair u = (input * kDriveGain) * 0.25;
  const StereoPair e = powerOfTanhBase(u * 2.0);
  const StereoPair tanhCurve = ((-1.0 + e) / (1.0 + e)) * 1.75;
  const StereoPair square = u * u;
  const StereoPair one = splatPair(1.0);
  const StereoPair magnitude = selectPair(square < one, square, one);
  const StereoPair signedSquare = selectPair(u < 0.0, 0.0 - magnitude, magnitude);
  return (1.0 - kShapeBlend) * tanhCurve + kShapeBlend * signedSquare;
}

StereoPair DriveStage::overdrive(StereoPair driven) {
  const StereoPair p = (kOverdriveGain * 0.25) * driven;
  const StereoPair q = (p * 0.5) + (p * 0.5);
  // (e^a - 1) / (e^a + 1) with e^a cut to its cubic Taylor polynomial, sign of q kept.
  const StereoPair a = selectPair(q < 0.0, q + q * -2.0, q);
  const StereoPair t = (a + 3.0) * a + 6.0;
  const StereoPair softClipped = (q * t) / (a * t + 12.0);
  const StereoPair smoothed = firstSmoothing_.process(softClipped);
  StereoPair z = smoothed * 0.5 + p * kLinearShare;
  // The bounds are where the cubic's slope is zero; a NaN lands on the upper one.
  z = selectPair(z <= kCubicLowerBound, splatPair(kCubicLowerBound), z);
  z = selectPair(z < kCubicUpperBound, z, splatPair(kCubicUpperBound));
  const StereoPair w = ((z * kCubicTerm + kSquareTerm) * z + kLinearTerm) * z;
  const StereoPair cubicClipped = (0.0 - w) * kCubicScale;
  return smoothed * 0.5 + secondSmoothing_.process(cubicClipped) * 0.25;
}
