// The per-sample chain of the effect: input mode, input gain, drive stage, low
// and high boost, output gain, with bypass and a silence gate around them.
//
// Threads: construction and setSampleRate() from the user-interface thread;
// the process calls from the audio thread; the parameter fields (and the drive
// stage's) from either, read afresh by every sample.
#pragma once

#include <cstdint>

#include "dsp/CascadeFilter.h"
#include "dsp/DriveStage.h"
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

  // Two channels, left first. Null arrays or channels, or a count of 0 or
  // below, write nothing and change nothing. Inputs may alias outputs.
  void processFloatBlock(const float* const* inputs, float* const* outputs, int32_t count);
  void processDoubleBlock(const double* const* inputs, double* const* outputs, int32_t count);

  // Raw parameter values, kept for read-back.
  Relaxed<double> inputGainValue{0.5};
  Relaxed<double> inputModeValue{0.0};
  Relaxed<double> lowBoostValue{0.0};
  Relaxed<double> highBoostValue{0.0};
  Relaxed<double> bypassValue{0.0};
  Relaxed<double> outputGainValue{0.5};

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
  template <typename Sample>
  void processBlock(const Sample* const* inputs, Sample* const* outputs, int32_t count);
  StereoPair processSample(double left, double right);
  void countSilence(double left, double right);
  StereoPair applyInputMode(double left, double right) const;

  double sampleRate_;
  int32_t silenceLimit_;
  int32_t silenceCount_ = 0;
  bool silent_ = false;
};
