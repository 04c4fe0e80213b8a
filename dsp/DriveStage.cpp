#include "dsp/DriveStage.h"

#include <limits>

#include "dsp/FloatingPointState.h"
#include "dsp/Power.h"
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

// Single-precision constants, widened.
const double kLinearShare = 0.20000000298023224;
const double kCubicLowerBound = -0.6643829941749573;
const double kCubicUpperBound = 1.0257315635681152;
const double kCubicTerm = 0.3894403278827667;
const double kCubicScale = 1.618565559387207;
// The cubic's lower terms: single precision in the left lane, double in the right.
const StereoPair kSquareTerm = makePair(static_cast<double>(-0.21108556f), -0.21108556);
const StereoPair kLinearTerm = makePair(static_cast<double>(-0.79618573f), -0.79618573);

const double kInfinity = std::numeric_limits<double>::infinity();

// The drive curve's argument u for an input sample.
StereoPair driveArgument(StereoPair input) {
  return (input * kDriveGain) * 0.25;
}

// 1.75 * tanh(u), built from e = 2.71828^(u * 2) (the base is the double
// nearest to 2.71828, the power correctly rounded), blended with a signed
// square. Above u of about 354.9 the power overflows and the quotient would
// be infinity over infinity; the curve's limit 1.75 takes its place.
StereoPair driveCurve(StereoPair u, StereoPair e) {
  const StereoPair literalTanh = ((-1.0 + e) / (1.0 + e)) * 1.75;
  const StereoPair tanhCurve = selectPair(e == kInfinity, splatPair(1.75), literalTanh);
  const StereoPair square = u * u;
  const StereoPair one = splatPair(1.0);
  const StereoPair magnitude = selectPair(square < one, square, one);
  const StereoPair signedSquare = selectPair(u < 0.0, 0.0 - magnitude, magnitude);
  return (1.0 - kShapeBlend) * tanhCurve + kShapeBlend * signedSquare;
}

// (e^a - 1) / (e^a + 1) with e^a cut to its cubic Taylor polynomial, sign of q kept.
StereoPair softClip(StereoPair p) {
  const StereoPair q = (p * 0.5) + (p * 0.5);
  const StereoPair a = selectPair(q < 0.0, q + q * -2.0, q);
  const StereoPair t = (a + 3.0) * a + 6.0;
  return (q * t) / (a * t + 12.0);
}

// The bounds are where the cubic's slope is zero; a NaN lands on the upper one.
StereoPair cubicClip(StereoPair z) {
  z = selectPair(z <= kCubicLowerBound, splatPair(kCubicLowerBound), z);
  z = selectPair(z < kCubicUpperBound, z, splatPair(kCubicUpperBound));
  const StereoPair w = ((z * kCubicTerm + kSquareTerm) * z + kLinearTerm) * z;
  return (0.0 - w) * kCubicScale;
}

}  // namespace

// The filters are built for frequency 0 and designed for the rate at once,
// in the engine's floating-point state.
DriveStage::DriveStage(double sampleRate)
    : firstSmoothing_(CascadeFilter::kLowpass, kFirstSmoothingOrder, 0.0, kFirstSmoothingResonance,
                      0.0),
      secondSmoothing_(CascadeFilter::kLowpass, kSecondSmoothingOrder, 0.0,
                       kSecondSmoothingResonance, 0.0) {
  setSampleRate(sampleRate);
}

void DriveStage::setSampleRate(double rate) {
  const EngineFloatingPoint state;
  const double rateRatio = rateRatioFor(EngineFloatingPoint::arrived(rate));
  firstSmoothing_.frequency = rateRatio * kFirstSmoothingFactor;
  firstSmoothing_.design();
  secondSmoothing_.frequency = rateRatio * kSecondSmoothingFactor;
  secondSmoothing_.design();
}

StereoPair DriveStage::process(StereoPair input) {
  if (driveOn) {
    const EngineFloatingPoint state;
    StereoPair sample = input;
    asm volatile("" : "+x"(sample));
    processRun(&sample, 1, overdriveOn);
    return sample;
  }
  return input;
}

// The powers of a run are computed together, several lanes at once where the
// processor allows; each sample's arithmetic keeps its order.
void DriveStage::processRun(StereoPair* samples, int32_t count, bool withOverdrive) {
  StereoPair arguments[CascadeFilter::kMaxRunLength];
  StereoPair shaped[CascadeFilter::kMaxRunLength];
  for (int32_t i = 0; i < count; ++i) {
    arguments[i] = driveArgument(samples[i]);
    shaped[i] = arguments[i] * 2.0;
  }
#ifdef GRUMBOX_CONSTANT_DRIVE_POWER
  // Benchmarks only (bench/CMakeLists.txt): what the chain costs without the power.
  for (int32_t i = 0; i < count; ++i) {
    shaped[i] = splatPair(1.5);
  }
#else
  power::tanhBasePowers(shaped, count);
#endif
  for (int32_t i = 0; i < count; ++i) {
    shaped[i] = driveCurve(arguments[i], shaped[i]);
  }
  if (withOverdrive) {
    runOverdrive(shaped, count);
  }
  for (int32_t i = 0; i < count; ++i) {
    samples[i] = (splatPair(1.0) - kWetMix) * samples[i] + kWetMix * shaped[i];
  }
}

void DriveStage::resetNonFiniteState() {
  firstSmoothing_.resetNonFiniteState();
  secondSmoothing_.resetNonFiniteState();
}

// Each section works stage by stage over the run: the clippers sample by
// sample, each smoothing filter over all samples at once.
void DriveStage::runOverdrive(StereoPair* shaped, int32_t count) {
  StereoPair driven[CascadeFilter::kMaxRunLength];
  StereoPair smoothed[CascadeFilter::kMaxRunLength];
  StereoPair clipped[CascadeFilter::kMaxRunLength];
  for (int32_t i = 0; i < count; ++i) {
    driven[i] = (kOverdriveGain * 0.25) * shaped[i];
    smoothed[i] = softClip(driven[i]);
  }
  firstSmoothing_.processRun(smoothed, smoothed, count);
  for (int32_t i = 0; i < count; ++i) {
    clipped[i] = cubicClip(smoothed[i] * 0.5 + driven[i] * kLinearShare);
  }
  secondSmoothing_.processRun(clipped, clipped, count);
  for (int32_t i = 0; i < count; ++i) {
    shaped[i] = smoothed[i] * 0.5 + clipped[i] * 0.25;
  }
}
