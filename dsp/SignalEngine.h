// The per-sample chain of the effect: input mode, input gain, drive stage, low
// and high boost, output gain, with bypass and a silence gate around them.
//
// Every entry computes in the engine's floating-point state and gives the
// caller's back on return (FloatingPointState.h), so the host's settings of
// the SSE and x87 units do not change the sound.
//
// Threads: construction and setSampleRate() from the user-interface thread
// (hosts change the rate between blocks); the process calls from the audio
// thread; the parameter fields (and the drive stage's) from either, read
// afresh for every sample; getSampleRate() from either.
#pragma once

#include <cstdint>

#include "dsp/CascadeFilter.h"
#include "dsp/DriveStage.h"
#include "dsp/ParameterTable.h"
#include "dsp/Relaxed.h"

class SignalEngine {
 public:
  explicit SignalEngine(double sampleRate);

  // Finite and greater than zero.
  static bool isUsableSampleRate(double rate);

  // Redesigns the four filters for the rate and keeps their state; a rate that
  // is not usable is ignored.
  void setSampleRate(double rate);
  double getSampleRate() const { return sampleRate_; }

  static constexpr int32_t kStateCheckInterval = 32;

  // Two channels, left first. Null arrays or channels, or a count of 0 or
  // below, write nothing and change nothing. Inputs may be the same arrays as
  // the outputs. After every kStateCheckInterval samples of a block, and at
  // its end, a filter channel whose state has become infinite or NaN (from
  // such input or gains) is put back to zero.
  void processFloatBlock(const float* const* inputs, float* const* outputs, int32_t count);
  void processDoubleBlock(const double* const* inputs, double* const* outputs, int32_t count);

  // Raw parameter values, kept for read-back, starting at the table's defaults.
  Relaxed<double> inputGainValue{kParameters[kInputGain].defaultValue};
  Relaxed<double> inputModeValue{kParameters[kInputMode].defaultValue};
  Relaxed<double> lowBoostValue{kParameters[kLowBoost].defaultValue};
  Relaxed<double> highBoostValue{kParameters[kHighBoost].defaultValue};
  Relaxed<double> bypassValue{kParameters[kBypass].defaultValue};
  Relaxed<double> outputGainValue{kParameters[kOutputGain].defaultValue};

  // Values derived from them, which the chain reads.
  Relaxed<double> inputGain{1.0};
  Relaxed<double> outputGain{1.0};
  // 0 or below stereo, 1 left, 2 right, 3 mid (L + R in both), 4 or above side (L - R, negated
  // on the right).
  Relaxed<int32_t> inputMode{0};
  Relaxed<bool> lowBoostOn{false};
  Relaxed<bool> highBoostOn{false};
  Relaxed<bool> bypassOn{false};

  DriveStage driveStage;
  CascadeFilter lowBoostFilter;
  CascadeFilter highBoostFilter;

 private:
  // What the chain does with one sample, as read from the parameter fields.
  // Every field is eight bytes wide: a comparison never reads two narrower
  // fields as one, which would stall on the stores that wrote them.
  struct SampleSettings {
    // Bits of kPassesThrough, kDriveOn, kOverdriveOn, kLowBoostOn, kHighBoostOn.
    uint64_t switches;
    int64_t inputMode;
    double inputGain;
    double outputGain;

    [[gnu::always_inline]] inline bool operator==(const SampleSettings& other) const;
  };
  static constexpr uint64_t kPassesThrough = 1;
  static constexpr uint64_t kDriveOn = 2;
  static constexpr uint64_t kOverdriveOn = 4;
  static constexpr uint64_t kLowBoostOn = 8;
  static constexpr uint64_t kHighBoostOn = 16;

  // One bit per sample of a stretch, the first sample in the lowest bit.
  using SampleMask = uint32_t;
  static_assert(kStateCheckInterval <= 32, "a stretch's samples must fit in a SampleMask");

  // The channels of a block from one sample on, left first.
  template <typename Sample>
  struct Channels {
    const Sample* inLeft;
    const Sample* inRight;
    Sample* outLeft;
    Sample* outRight;

    Channels from(int32_t start) const {
      return {inLeft + start, inRight + start, outLeft + start, outRight + start};
    }
  };

  template <typename Sample>
  void processBlock(const Sample* const* inputs, Sample* const* outputs, int32_t count);
  template <typename Sample>
  void processStretch(const Channels<Sample>& stretch, int32_t count);
  template <typename Sample>
  SampleMask trackSilence(const Sample* left, const Sample* right, int32_t count);
  SampleMask trackSilenceSampleBySample(SampleMask loud, int32_t count, int32_t limit);
  [[gnu::always_inline]] inline SampleSettings readSettings(SampleMask gateClosed, int32_t i) const;
  [[gnu::always_inline]] inline SampleSettings readActiveSettings() const;
  [[gnu::always_inline]] inline bool readsSettingsOf(const SampleSettings& run) const;
  [[gnu::always_inline]] inline bool readsSwitchesOffSettingsOf(int64_t mode,
                                                                uint64_t inputGainBits,
                                                                uint64_t outputGainBits) const;
  template <typename Sample>
  int32_t passThrough(const Channels<Sample>& stretch, SampleMask gateClosed, int32_t start,
                      int32_t count) const;
  int32_t endOfBypass(int32_t i, int32_t end) const;
  template <typename Sample>
  int32_t processActiveRun(const Channels<Sample>& stretch, SampleMask gateClosed, int32_t start,
                           int32_t count, SampleSettings& next);
  template <typename Sample>
  int32_t applyGainsWhileSwitchesOff(const SampleSettings& run, const Channels<Sample>& stretch,
                                     int32_t start, int32_t end) const;
  template <typename Sample>
  void processRun(const SampleSettings& settings, const Channels<Sample>& run, int32_t count);
  void processPiece(const SampleSettings& settings, StereoPair* samples, int32_t count);
  void resetNonFiniteState();

  Relaxed<double> sampleRate_;
  Relaxed<int32_t> silenceLimit_;
  int32_t silenceCount_ = 0;
  // Which filters have run since the last look at their state.
  bool smoothingRan_ = false;
  bool lowBoostRan_ = false;
  bool highBoostRan_ = false;
};
