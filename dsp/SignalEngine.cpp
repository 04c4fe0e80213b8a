#include "dsp/SignalEngine.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "dsp/FloatingPointState.h"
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

[[gnu::always_inline]] inline uint64_t switchBit(bool on, uint64_t bit) {
  return static_cast<uint64_t>(on) * bit;
}

[[gnu::always_inline]] inline uint64_t bitsOf(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Copies whole 16-byte chunks while they fit; each chunk is read before it is
// written, so the arrays may be the same.
template <typename Sample>
[[gnu::always_inline]] inline void copySamples(const Sample* from, Sample* to, int32_t count) {
  constexpr int32_t kChunk = 16 / sizeof(Sample);
  int32_t i = 0;
  for (; i + kChunk <= count; i += kChunk) {
    unsigned char chunk[16];
    std::memcpy(chunk, from + i, sizeof chunk);
    std::memcpy(to + i, chunk, sizeof chunk);
  }
  for (; i < count; ++i) {
    to[i] = from[i];
  }
}

// Calls use with the function that forms the pair entering the chain from a
// sample's (left, right) pair in the input mode: stereo at kStereo or below,
// left, right, mid, and side at kSide or above.
template <typename Use>
[[gnu::always_inline]] inline void withInputMode(int32_t mode, Use use) {
  if (mode >= kSide) {
    use([](StereoPair sample) {
      const double side = sample[0] - sample[1];
      return makePair(side, 0.0 - side);
    });
  } else if (mode == kMid) {
    use([](StereoPair sample) { return splatPair(sample[1] + sample[0]); });
  } else if (mode == kRight) {
    use([](StereoPair sample) { return splatPair(sample[1]); });
  } else if (mode == kLeft) {
    use([](StereoPair sample) { return splatPair(sample[0]); });
  } else {
    use([](StereoPair sample) { return sample; });
  }
}

// One sample of both channels, widened.
[[gnu::always_inline]] inline StereoPair loadSample(const double* left, const double* right) {
  return makePair(*left, *right);
}

[[gnu::always_inline]] inline StereoPair loadSample(const float* left, const float* right) {
  return _mm_cvtps_pd(_mm_unpacklo_ps(_mm_load_ss(left), _mm_load_ss(right)));
}

// Samples i and i + 1 of both channels, widened: each a (left, right) pair.
[[gnu::always_inline]] inline void loadTwoSamples(const double* left, const double* right,
                                                  StereoPair& first, StereoPair& second) {
  const __m128d lefts = _mm_loadu_pd(left);
  const __m128d rights = _mm_loadu_pd(right);
  first = _mm_unpacklo_pd(lefts, rights);
  second = _mm_unpackhi_pd(lefts, rights);
}

[[gnu::always_inline]] inline void loadTwoSamples(const float* left, const float* right,
                                                  StereoPair& first, StereoPair& second) {
  const __m128 lefts = _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(left)));
  const __m128 rights = _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(right)));
  const __m128 interleaved = _mm_unpacklo_ps(lefts, rights);
  first = _mm_cvtps_pd(interleaved);
  second = _mm_cvtps_pd(_mm_movehl_ps(interleaved, interleaved));
}

// Four neighbouring samples of one channel, widened: the first two in low,
// the other two in high.
[[gnu::always_inline]] inline void loadFour(const double* samples, __m128d& low, __m128d& high) {
  low = _mm_loadu_pd(samples);
  high = _mm_loadu_pd(samples + 2);
}

[[gnu::always_inline]] inline void loadFour(const float* samples, __m128d& low, __m128d& high) {
  const __m128 four = _mm_loadu_ps(samples);
  low = _mm_cvtps_pd(four);
  high = _mm_cvtps_pd(_mm_movehl_ps(four, four));
}

// Bit i is set where the channel sum of sample i lies outside the silence
// window, or is NaN: where its magnitude is not less than the threshold.
template <typename Sample>
uint32_t loudSamples(const Sample* left, const Sample* right, int32_t count) {
  const __m128d threshold = _mm_set1_pd(kSilenceThreshold);
  const __m128d magnitudeBits =
      _mm_castsi128_pd(_mm_set1_epi64x(std::numeric_limits<int64_t>::max()));
  const auto loudPair = [&](__m128d sums) {
    return static_cast<uint32_t>(
        _mm_movemask_pd(_mm_cmpnlt_pd(_mm_and_pd(sums, magnitudeBits), threshold)));
  };
  // From the last sample down, so that each group of four shifts the bits by
  // a constant; the samples beyond the last whole group come first.
  uint32_t loud = 0;
  int32_t i = count;
  while (i % 4 != 0) {
    --i;
    const double sum = static_cast<double>(right[i]) + static_cast<double>(left[i]);
    // Not std::fabs: the 32-bit build may take that to the x87 unit.
    loud =
        (loud << 1) | static_cast<uint32_t>(!(sum > -kSilenceThreshold && sum < kSilenceThreshold));
  }
  while (i >= 4) {
    i -= 4;
    __m128d leftLow, leftHigh, rightLow, rightHigh;
    loadFour(left + i, leftLow, leftHigh);
    loadFour(right + i, rightLow, rightHigh);
    loud = (loud << 4) | (loudPair(rightHigh + leftHigh) << 2) | loudPair(rightLow + leftLow);
  }
  return loud;
}

// The first sample from i on that is not behind the closed gate.
int32_t endOfClosedGate(uint32_t gateClosed, int32_t i) {
  const uint64_t open = ~uint64_t{gateClosed} & (~uint64_t{0} << i);
  return __builtin_ctzll(open);
}

// The first sample after start behind the closed gate, or count.
int32_t nextClosedSample(uint32_t gateClosed, int32_t start, int32_t count) {
  const uint64_t later = uint64_t{gateClosed} & (~uint64_t{0} << (start + 1));
  return later == 0 ? count : __builtin_ctzll(later);
}

// Bits start to end, end excluded, of a mask of at most 32 bits.
uint32_t spanOfBits(int32_t start, int32_t end) {
  return static_cast<uint32_t>((uint64_t{1} << end) - (uint64_t{1} << start));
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

// Two neighbouring samples, first at i and second at i + 1, narrowed as above.
[[gnu::always_inline]] inline void storeTwoSamples(StereoPair first, StereoPair second, float* left,
                                                   float* right) {
  const __m128 narrowed = _mm_movelh_ps(_mm_cvtpd_ps(first), _mm_cvtpd_ps(second));
  // (left i, left i + 1, right i, right i + 1)
  const __m128 byChannel = _mm_shuffle_ps(narrowed, narrowed, _MM_SHUFFLE(3, 1, 2, 0));
  _mm_storel_pi(reinterpret_cast<__m64*>(left), byChannel);
  _mm_storeh_pi(reinterpret_cast<__m64*>(right), byChannel);
}

[[gnu::always_inline]] inline void storeTwoSamples(StereoPair first, StereoPair second,
                                                   double* left, double* right) {
  _mm_storeu_pd(left, _mm_unpacklo_pd(first, second));
  _mm_storeu_pd(right, _mm_unpackhi_pd(first, second));
}

}  // namespace

// The boost filters are built for frequency 0 and designed for the default
// rate at once, in the engine's floating-point state; then the given rate
// applies if it is usable.
SignalEngine::SignalEngine(double sampleRate)
    : driveStage(kDefaultRate),
      lowBoostFilter(CascadeFilter::kLowpass, kBoostOrder, 0.0, kBoostResonance, kBoostWidth),
      highBoostFilter(CascadeFilter::kHighpass, kBoostOrder, 0.0, kBoostResonance, kBoostWidth),
      sampleRate_(kDefaultRate),
      silenceLimit_(silenceLimitFor(kDefaultRate)) {
  const EngineFloatingPoint state;
  const double rate = EngineFloatingPoint::arrived(sampleRate);
  setSampleRate(kDefaultRate);
  setSampleRate(rate);
}

bool SignalEngine::isUsableSampleRate(double rate) {
  return std::isfinite(rate) && rate > 0.0;
}

void SignalEngine::setSampleRate(double requestedRate) {
  const EngineFloatingPoint state;
  const double rate = EngineFloatingPoint::arrived(requestedRate);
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
  const EngineFloatingPoint state;
  processBlock(inputs, outputs, count);
}

void SignalEngine::processDoubleBlock(const double* const* inputs, double* const* outputs,
                                      int32_t count) {
  const EngineFloatingPoint state;
  processBlock(inputs, outputs, count);
}

template <typename Sample>
void SignalEngine::processBlock(const Sample* const* inputs, Sample* const* outputs,
                                int32_t count) {
  if (!isUsableBlock(inputs, outputs, count)) {
    return;
  }
  const Channels<Sample> block{inputs[0], inputs[1], outputs[0], outputs[1]};
  for (int32_t start = 0; start < count; start += kStateCheckInterval) {
    processStretch(block.from(start), std::min(kStateCheckInterval, count - start));
    resetNonFiniteState();
  }
}

// A stretch of at most kStateCheckInterval samples. Each sample reads the
// parameter fields afresh; neighbouring samples that read the same values form
// a run. A run that passes through is copied; the others go through the chain
// section by section. Each sample's inputs are read before its outputs are
// written, so the buffers may be the same.
template <typename Sample>
void SignalEngine::processStretch(const Channels<Sample>& stretch, int32_t count) {
  const SampleMask gateClosed = trackSilence(stretch.inLeft, stretch.inRight, count);
  SampleSettings next = readSettings(gateClosed, 0);
  int32_t i = 0;
  while (i < count) {
    if ((next.switches & kPassesThrough) != 0) {
      i = passThrough(stretch, gateClosed, i, count);
      // The sample there is neither gated nor bypassed.
      if (i < count) {
        next = readActiveSettings();
      }
    } else {
      i = processActiveRun(stretch, gateClosed, i, count, next);
    }
  }
}

// Counts the near-silent samples of a stretch and gives the samples behind the
// closed gate. The gate closes once more than five seconds of near-silence
// have passed and opens again on the first sample outside the window, which is
// processed. The count holds at its largest value.
template <typename Sample>
SignalEngine::SampleMask SignalEngine::trackSilence(const Sample* left, const Sample* right,
                                                    int32_t count) {
  const SampleMask loud = loudSamples(left, right, count);
  const int32_t limit = silenceLimit_;
  if (limit < kStateCheckInterval) {
    return trackSilenceSampleBySample(loud, count, limit);
  }
  // Up to the first loud sample the count goes on from the last stretch. From
  // there on it starts afresh at every loud sample and stays below the limit.
  const int32_t firstLoud = loud == 0 ? count : __builtin_ctz(loud);
  const int32_t largest = std::numeric_limits<int32_t>::max();
  // Sample i before the first loud one counts silenceCount_ + i + 1 (held at
  // the largest value), which exceeds a limit below the largest value from
  // i = limit - silenceCount_ on.
  const int64_t closingSample = int64_t{limit} - silenceCount_;
  const int32_t closedFrom =
      limit == largest ? firstLoud
                       : static_cast<int32_t>(std::clamp<int64_t>(closingSample, 0, firstLoud));
  if (loud == 0) {
    silenceCount_ =
        static_cast<int32_t>(std::min<int64_t>(int64_t{silenceCount_} + count, largest));
  } else {
    const int32_t lastLoud = 31 - __builtin_clz(loud);
    silenceCount_ = count - 1 - lastLoud;
  }
  return spanOfBits(closedFrom, firstLoud);
}

// The same for a limit shorter than a stretch, where the gate may close again
// after a loud sample.
SignalEngine::SampleMask SignalEngine::trackSilenceSampleBySample(SampleMask loud, int32_t count,
                                                                  int32_t limit) {
  SampleMask gateClosed = 0;
  int32_t silentSamples = silenceCount_;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t step = silentSamples < std::numeric_limits<int32_t>::max() ? 1 : 0;
    silentSamples = ((loud >> i) & 1u) != 0 ? 0 : silentSamples + step;
    gateClosed |= static_cast<SampleMask>(silentSamples > limit) << i;
  }
  silenceCount_ = silentSamples;
  return gateClosed;
}

bool SignalEngine::SampleSettings::operator==(const SampleSettings& other) const {
  // One test for all four fields, without a branch for each.
  const uint64_t differences = (switches ^ other.switches) |
                               static_cast<uint64_t>(inputMode ^ other.inputMode) |
                               (bitsOf(inputGain) ^ bitsOf(other.inputGain)) |
                               (bitsOf(outputGain) ^ bitsOf(other.outputGain));
  return differences == 0;
}

// Reads every field without a branch, also where the sample passes through;
// what it does then depends only on kPassesThrough.
SignalEngine::SampleSettings SignalEngine::readSettings(SampleMask gateClosed, int32_t i) const {
  SampleSettings settings = readActiveSettings();
  const bool gated = ((gateClosed >> i) & 1u) != 0;
  settings.switches |= switchBit(gated, kPassesThrough) | switchBit(bypassOn, kPassesThrough);
  return settings;
}

// The settings of a sample that is neither gated nor bypassed.
SignalEngine::SampleSettings SignalEngine::readActiveSettings() const {
  SampleSettings settings;
  settings.switches = switchBit(driveStage.driveOn, kDriveOn) |
                      switchBit(driveStage.overdriveOn, kOverdriveOn) |
                      switchBit(lowBoostOn, kLowBoostOn) | switchBit(highBoostOn, kHighBoostOn);
  settings.inputMode = inputMode;
  settings.inputGain = inputGain;
  settings.outputGain = outputGain;
  return settings;
}

// Copies the run of samples from start on that pass through, start included
// (it has been found to pass); returns the end of the run. The samples keep
// their bits, in both paths.
template <typename Sample>
int32_t SignalEngine::passThrough(const Channels<Sample>& stretch, SampleMask gateClosed,
                                  int32_t start, int32_t count) const {
  int32_t end = start + 1;
  while (end < count) {
    if (((gateClosed >> end) & 1u) != 0) {
      end = endOfClosedGate(gateClosed, end);
      continue;
    }
    const int32_t gateCloses = nextClosedSample(gateClosed, end, count);
    end = endOfBypass(end, gateCloses);
    if (end < gateCloses) {
      break;
    }
  }
  copySamples(stretch.inLeft + start, stretch.outLeft + start, end - start);
  copySamples(stretch.inRight + start, stretch.outRight + start, end - start);
  return end;
}

// The first sample from i on, up to end at most, that reads bypass off. Four
// samples at a time read the switch once each, without a branch between the
// readings; where one of them reads off, the samples read it once more one
// by one, and the last reading counts.
int32_t SignalEngine::endOfBypass(int32_t i, int32_t end) const {
  while (i + 4 <= end && (static_cast<unsigned>(bypassOn.load()) & bypassOn.load() &
                          bypassOn.load() & bypassOn.load()) != 0) {
    i += 4;
  }
  while (i < end && bypassOn) {
    ++i;
  }
  return i;
}

// Processes the run of samples from start on that read the settings in next,
// and returns its end, with the settings read there in next. The run ends at
// the closed gate if not before.
template <typename Sample>
int32_t SignalEngine::processActiveRun(const Channels<Sample>& stretch, SampleMask gateClosed,
                                       int32_t start, int32_t count, SampleSettings& next) {
  const SampleSettings run = next;
  const int32_t gateCloses = nextClosedSample(gateClosed, start, count);
  int32_t end;
  if (run.switches == 0) {
    end = applyGainsWhileSwitchesOff(run, stretch, start, gateCloses);
  } else {
    end = start + 1;
    while (end < gateCloses && readsSettingsOf(run)) {
      ++end;
    }
    processRun(run, stretch.from(start), end - start);
  }
  if (end < count) {
    next = readSettings(gateClosed, end);
  }
  return end;
}

// Whether a sample outside the closed gate reads the settings of the run. The
// sample where this fails reads its settings once more: what it does depends
// on that second reading alone, as if it had read only once.
bool SignalEngine::readsSettingsOf(const SampleSettings& run) const {
  return !bypassOn && readActiveSettings() == run;
}

// The same for a run with every switch off, with one test for all switches.
bool SignalEngine::readsSwitchesOffSettingsOf(int64_t mode, uint64_t inputGainBits,
                                              uint64_t outputGainBits) const {
  // Bitwise, so that the five switches are read without a branch between them.
  const unsigned anyOn =
      static_cast<unsigned>(bypassOn.load()) | static_cast<unsigned>(driveStage.driveOn.load()) |
      static_cast<unsigned>(driveStage.overdriveOn.load()) |
      static_cast<unsigned>(lowBoostOn.load()) | static_cast<unsigned>(highBoostOn.load());
  return anyOn == 0 && inputMode == mode && bitsOf(inputGain) == inputGainBits &&
         bitsOf(outputGain) == outputGainBits;
}

// With every switch off only the input mode and the gains apply, sample by
// sample while the samples read the run's settings, up to end at most.
// Returns the end of the run. Two samples go at once where the second reads
// the run's settings too; all inputs of both are read before their outputs
// are written.
template <typename Sample>
int32_t SignalEngine::applyGainsWhileSwitchesOff(const SampleSettings& run,
                                                 const Channels<Sample>& stretch, int32_t start,
                                                 int32_t end) const {
  const int64_t mode = run.inputMode;
  const StereoPair inputGainPair = splatPair(run.inputGain);
  const StereoPair outputGainPair = splatPair(run.outputGain);
  const uint64_t inputGainBits = bitsOf(run.inputGain);
  const uint64_t outputGainBits = bitsOf(run.outputGain);
  const auto readsRunSettings = [&] {
    return readsSwitchesOffSettingsOf(mode, inputGainBits, outputGainBits);
  };
  int32_t i = start;
  withInputMode(static_cast<int32_t>(mode), [&](auto form) {
    const auto gains = [&](StereoPair sample) {
      return (form(sample) * inputGainPair) * outputGainPair;
    };
    // Sample i reads the run's settings.
    while (i + 1 < end && readsRunSettings()) {
      StereoPair first;
      StereoPair second;
      loadTwoSamples(stretch.inLeft + i, stretch.inRight + i, first, second);
      storeTwoSamples(gains(first), gains(second), stretch.outLeft + i, stretch.outRight + i);
      i += 2;
      if (i == end || !readsRunSettings()) {
        return;
      }
    }
    storeSample(gains(loadSample(stretch.inLeft + i, stretch.inRight + i)), stretch.outLeft + i,
                stretch.outRight + i);
    ++i;
  });
  return i;
}

// Short pieces keep the work of all sections within reach of the processor's
// out-of-order window, so that it overlaps the recursions of neighbouring
// filter stages.
template <typename Sample>
void SignalEngine::processRun(const SampleSettings& settings, const Channels<Sample>& run,
                              int32_t count) {
  const StereoPair inputGainPair = splatPair(settings.inputGain);
  const int32_t mode = static_cast<int32_t>(settings.inputMode);
  for (int32_t start = 0; start < count; start += kPieceLength) {
    const int32_t length = std::min(kPieceLength, count - start);
    const Channels<Sample> piece = run.from(start);
    StereoPair samples[kPieceLength];
    withInputMode(mode, [&](auto form) {
      for (int32_t i = 0; i < length; ++i) {
        samples[i] = form(loadSample(piece.inLeft + i, piece.inRight + i)) * inputGainPair;
      }
    });
    processPiece(settings, samples, length);
    for (int32_t i = 0; i < length; ++i) {
      storeSample(samples[i], piece.outLeft + i, piece.outRight + i);
    }
  }
}

// The chain from the drive stage on, for a piece whose input mode and gain
// have been applied.
void SignalEngine::processPiece(const SampleSettings& settings, StereoPair* samples,
                                int32_t count) {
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
