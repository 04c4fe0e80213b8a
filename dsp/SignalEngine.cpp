#include "dsp/SignalEngine.h"

#include <cmath>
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
  const Sample* inLeft = inputs[0];
  const Sample* inRight = inputs[1];
  Sample* outLeft = outputs[0];
  Sample* outRight = outputs[1];
  for (int32_t i = 0; i < count; ++i) {
    // Both inputs are read before either output is written: buffers may alias.
    const StereoPair out = processSample(inLeft[i], inRight[i]);
    outLeft[i] = static_cast<Sample>(out[0]);
    outRight[i] = static_cast<Sample>(out[1]);
  }
}

StereoPair SignalEngine::processSample(double left, double right) {
  countSilence(left, right);
  if (bypassOn || silent_) {
    return makePair(left, right);
  }
  StereoPair pair = applyInputMode(left, right) * splatPair(inputGain);
  pair = driveStage.process(pair);
  if (lowBoostOn) {
    pair = pair + lowBoostFilter.process(pair);
  }
  if (highBoostOn) {
    pair = pair + highBoostFilter.process(pair);
  }
  return pair * splatPair(outputGain);
}

// The gate closes once more than five seconds of near-silence have passed and
// opens again on the first sample outside the window, which is processed.
void SignalEngine::countSilence(double left, double right) {
  const double sum = right + left;
  if (-kSilenceThreshold < sum && sum < kSilenceThreshold) {
    if (silenceCount_ < std::numeric_limits<int32_t>::max()) {
      ++silenceCount_;
    }
  } else {
    silenceCount_ = 0;
  }
  silent_ = silenceCount_ > silenceLimit_;
}

StereoPair SignalEngine::applyInputMode(double left, double right) const {
  const int32_t mode = inputMode;
  if (mode > 3) {
    const double side = left - right;
    return makePair(side, 0.0 - side);
  }
  if (mode > 2) {
    const double mid = right + left;
    return makePair(mid, mid);
  }
  if (mode > 1) {
    return makePair(right, right);
  }
  if (mode > 0) {
    return makePair(left, left);
  }
  return makePair(left, right);
}
