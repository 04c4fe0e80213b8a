#include "dsp/SignalEngine.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "dsp/RateRatio.h"

namespace {

// The rate the engine starts from before the constructor applies its own, and
// keeps when that one is not usable.
const double kDefaultRate = 44100.0;
const double kLowBoostFactor = static_cast<double>(0.15f);
const double kHighBoostFactor = static_cast<double>(0.7f);
const double kBoostResonance = 0.5;
const double kBoostWidth = 0.5;
const int32_t kBoostOrder = 4;

// Input whose channel sum stays strictly inside this window counts as silence.
const double kSilenceThreshold = 0.00001;
const double kSilenceSeconds = 5.0;

// Whole samples in the silence window, held at the largest count for absurd rates.
int32_t silenceLimitFor(double rate) {
  const double limit = rate * kSilenceSeconds;
  if (limit >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
    return std::numeric_limits<int32_t>::max();
  }
  return static_cast<int32_t>(limit);
}

template <typename Sample>
bool isUsableBlock(const Sample* const* inputs, Sample* const* outputs, int32_t count) {
  return count > 0 && inputs != nullptr && outputs != nullptr && inputs[0] != nullptr &&
         inputs[1] != nullptr && outputs[0] != nullptr && outputs[1] != nullptr;
}

// Samples per piece of a run: short enough that the processor overlaps the
// recursions of several filter stages.
constexpr int32_t kPieceLength = 8;

[[gnu::always_inline]] inline bool sameBits(double a, double b) {
  uint64_t aBits;
  uint64_t bBits;
  std::memcpy(&aBits, &a, sizeof aBits);
  std::memcpy(&bBits, &b, sizeof bBits);
  return aBits == bBits;
}

[[gnu::always_inline]] inline uint64_t switchBit(bool on, uint64_t bit) {
  return on ? bit : 0u;
}

// Forms each pair from the selected channels and applies the input gain:
// mode 0 or below stereo, 1 left, 2 right, 3 mid, 4 or above side.
void applyInputModeAndGain(StereoPair* samples, int32_t count, int32_t mode, double gain) {
  const StereoPair gainPair = splatPair(gain);
  if (mode > 3) {
    for (int32_t i = 0; i < count; ++i) {
      const double side = samples[i][0] - samples[i][1];
      samples[i] = makePair(side, 0.0 - side) * gainPair;
    }
  } else if (mode > 2) {
    for (int32_t i = 0; i < count; ++i) {
      const double mid = samples[i][1] + samples[i][0];
      samples[i] = splatPair(mid) * gainPair;
    }
  } else if (mode > 1) {
    for (int32_t i = 0; i < count; ++i) {
      samples[i] = splatPair(samples[i][1]) * gainPair;
    }
  } else if (mode > 0) {
    for (int32_t i = 0; i < count; ++i) {
      samples[i] = splatPair(samples[i][0]) * gainPair;
    }
  } else {
    for (int32_t i = 0; i < count; ++i) {
      samples[i] = samples[i] * gainPair;
    }
  }
}

// Both lanes rounded to nearest by the processor's conversion, which is
// defined for every value: one beyond the float range becomes an infinity,
// where a cast would be undefined behaviour.
[[gnu::always_inline]] inline void storeSample(StereoPair sample, float* left, float* right) {
  const __m128 narrowed = _mm_cvtpd_ps(sample);
  _mm_store_ss(left, narrowed);
  _mm_store_ss(right, _mm_shuffle_ps(narrowed, narrowed, 1));
}

[[gnu::always_inline]] inline void storeSample(StereoPair sample, double* left, double* right) {
  *left = sample[0];
  *right = sample[1];
}

}  // namespace

SignalEngine::SignalEngine(double sampleRate)
    : driveStage(kDefaultRate),
      lowBoostFilter(CascadeFilter::kLowpass, kBoostOrder,
                     rateRatioFor(kDefaultRate) * kLowBoostFactor, kBoostResonance, kBoostWidth),
      highBoostFilter(CascadeFilter::kHighpass, kBoostOrder,
                      rateRatioFor(kDefaultRate) * kHighBoostFactor, kBoostResonance, kBoostWidth),
      sampleRate_(kDefaultRate),
      silenceLimit_(silenceLimitFor(kDefaultRate)) {
  setSampleRate(sampleRate);
}

bool SignalEngine::isUsableSampleRate(double rate) {
  return std::isfinite(rate) && rate > 0.0;
}

void SignalEngine::setSampleRate(double rate) {
  if (!isUsableSampleRate(rate)) {
    return;
  }
  const double rateRatio = rateRatioFor(rate);
  sampleRate_ = rate;
  silenceLimit_ = silenceLimitFor(rate);
  lowBoostFilter.frequency = rateRatio * kLowBoostFactor;
  lowBoostFilter.design();
  highBoostFilter.frequency = rateRatio * kHighBoostFactor;
  highBoostFilter.design();
  driveStage.setSampleRate(rate);
}

void SignalEngine::processFloatBlock(const float* const* inputs, float* const* outputs,
                                     int32_t count) {
  processBlock(inputs, outputs, count);
}

void SignalEngine::processDoubleBlock(const double* const* inputs, double* const* outputs,
                                      int32_t count) {
  processBlock(inputs, outputs, count);
}

template <typename Sample>
void SignalEngine::processBlock(const Sample* const* inputs, Sample* const* outputs,
                                int32_t count) {
  if (!isUsableBlock(inputs, outputs, count)) {
    return;
  }
  for (int32_t start = 0; start < count; start += kStateCheckInterval) {
    const int32_t length = std::min(kStateCheckInterval, count - start);
    processStretch(inputs[0] + start, inputs[1] + start, outputs[0] + start, outputs[1] + start,
                   length);
    resetNonFiniteState();
  }
}

// A stretch of at most kStateCheckInterval samples. All its inputs are read
// before any output is written, so the buffers may be the same. Each sample
// reads the parameter fields afresh; neighbouring samples that read the same
// values form a run, and each run goes through the chain section by section.
template <typename Sample>
void SignalEngine::processStretch(const Sample* inLeft, const Sample* inRight, Sample* outLeft,
                                  Sample* outRight, int32_t count) {
  StereoPair samples[kStateCheckInterval];
  bool gateClosed[kStateCheckInterval];
  const int32_t limit = silenceLimit_;
  int32_t silentSamples = silenceCount_;
  for (int32_t i = 0; i < count; ++i) {
    const double left = inLeft[i];
    const double right = inRight[i];
    samples[i] = makePair(left, right);
    silentSamples = countSilence(silentSamples, right + left);
    gateClosed[i] = silentSamples > limit;
  }
  silenceCount_ = silentSamples;
  int32_t i = 0;
  while (i < count) {
    const int32_t runStart = i;
    const SampleSettings run = readSettings(gateClosed[i]);
    for (++i; i < count && readSettings(gateClosed[i]) == run; ++i) {
    }
    processRun(run, samples + runStart, i - runStart);
  }
  for (int32_t k = 0; k < count; ++k) {
    storeSample(samples[k], outLeft + k, outRight + k);
  }
}

bool SignalEngine::SampleSettings::operator==(const SampleSettings& other) const {
  return switches == other.switches && inputMode == other.inputMode &&
         sameBits(inputGain, other.inputGain) && sameBits(outputGain, other.outputGain);
}

// A sample in bypass or behind the closed gate reads nothing else.
SignalEngine::SampleSettings SignalEngine::readSettings(bool gateClosed) const {
  SampleSettings settings{kPassesThrough, 0, 0.0, 0.0};
  if (bypassOn || gateClosed) {
    return settings;
  }
  settings.switches = switchBit(driveStage.driveOn, kDriveOn) |
                      switchBit(driveStage.overdriveOn, kOverdriveOn) |
                      switchBit(lowBoostOn, kLowBoostOn) | switchBit(highBoostOn, kHighBoostOn);
  settings.inputMode = inputMode;
  settings.inputGain = inputGain;
  settings.outputGain = outputGain;
  return settings;
}

// The gate closes once more than five seconds of near-silence have passed and
// opens again on the first sample outside the window, which is processed. The
// count holds at its largest value.
int32_t SignalEngine::countSilence(int32_t silentSamples, double sum) {
  // The same as -threshold < sum < threshold, NaN included, with one comparison.
  const bool inWindow = std::fabs(sum) < kSilenceThreshold;
  const int32_t step = silentSamples < std::numeric_limits<int32_t>::max() ? 1 : 0;
  return inWindow ? silentSamples + step : 0;
}

// Short pieces keep the work of all sections within reach of the processor's
// out-of-order window, so that it overlaps the recursions of neighbouring
// filter stages.
void SignalEngine::processRun(const SampleSettings& settings, StereoPair* samples, int32_t count) {
  if ((settings.switches & kPassesThrough) != 0) {
    return;
  }
  for (int32_t start = 0; start < count; start += kPieceLength) {
    processPiece(settings, samples + start, std::min(kPieceLength, count - start));
  }
}

void SignalEngine::processPiece(const SampleSettings& settings, StereoPair* samples,
                                int32_t count) {
  applyInputModeAndGain(samples, count, static_cast<int32_t>(settings.inputMode),
                        settings.inputGain);
  if ((settings.switches & kDriveOn) != 0) {
    const bool withOverdrive = (settings.switches & kOverdriveOn) != 0;
    driveStage.processRun(samples, count, withOverdrive);
    smoothingRan_ = smoothingRan_ || withOverdrive;
  }
  StereoPair filtered[kPieceLength];
  if ((settings.switches & kLowBoostOn) != 0) {
    lowBoostFilter.processRun(samples, filtered, count);
    for (int32_t i = 0; i < count; ++i) {
      samples[i] = samples[i] + filtered[i];
    }
    lowBoostRan_ = true;
  }
  if ((settings.switches & kHighBoostOn) != 0) {
    highBoostFilter.processRun(samples, filtered, count);
    for (int32_t i = 0; i < count; ++i) {
      samples[i] = samples[i] + filtered[i];
    }
    highBoostRan_ = true;
  }
  const StereoPair outputGainPair = splatPair(settings.outputGain);
  for (int32_t i = 0; i < count; ++i) {
    samples[i] = samples[i] * outputGainPair;
  }
}

// Only a filter that ran can have left the finite numbers.
void SignalEngine::resetNonFiniteState() {
  if (smoothingRan_) {
    driveStage.resetNonFiniteState();
  }
  if (lowBoostRan_) {
    lowBoostFilter.resetNonFiniteState();
  }
  if (highBoostRan_) {
    highBoostFilter.resetNonFiniteState();
  }
  smoothingRan_ = false;
  lowBoostRan_ = false;
  highBoostRan_ = false;
}
