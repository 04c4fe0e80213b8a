// The saturation processor: a tanh-shaped drive section and, inside it, an
// overdrive section (rational soft clip, lowpass, asymmetric cubic clip,
// resonant lowpass), mixed half and half with the dry input.
//
// Threads: construction and setSampleRate() from the user-interface thread
// (hosts change the rate between blocks); process(), processRun() and
// resetNonFiniteState() from the audio thread; the four parameter fields from
// either.
#pragma once

#include <cstdint>

#include "dsp/CascadeFilter.h"
#include "dsp/ParameterTable.h"
#include "dsp/Relaxed.h"
#include "dsp/StereoPair.h"

class DriveStage {
 public:
  explicit DriveStage(double sampleRate);

  // Passes the input through unchanged while driveOn is false. Computes in
  // the engine's floating-point state (FloatingPointState.h), as do
  // construction and setSampleRate().
  StereoPair process(StereoPair input);

  // Shapes count samples (1 to CascadeFilter::kMaxRunLength) in place with
  // the drive section on, exactly as count calls of process() would with
  // driveOn set and overdriveOn equal to withOverdrive. For the engine's
  // processing, which has set its floating-point state already.
  void processRun(StereoPair* samples, int32_t count, bool withOverdrive);

  // Puts a smoothing filter channel whose state is no longer finite back to zero.
  void resetNonFiniteState();

  // Redesigns both smoothing filters for the rate; their state stays.
  void setSampleRate(double rate);

  // Raw parameter values, kept for read-back; processing reads only the switches.
  Relaxed<double> driveAmount{kParameters[kDrive].defaultValue};
  Relaxed<double> overdriveAmount{kParameters[kOverdrive].defaultValue};
  Relaxed<bool> driveOn{false};
  Relaxed<bool> overdriveOn{false};

 private:
  void runOverdrive(StereoPair* shaped, int32_t count);

  CascadeFilter firstSmoothing_;
  CascadeFilter secondSmoothing_;
};
