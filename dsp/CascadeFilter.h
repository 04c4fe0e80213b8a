// A cascade of identical recursive stages, each a four-tap all-pole section
// with a gain of exactly 1 at zero frequency. Runs as lowpass (type 0 and
// below), highpass (1), band-pass (2) or band-stop (3 and above) on both
// channels of a StereoPair with the same coefficients.
//
// Threads: process() from the audio thread; construction, frequency, design()
// and reset() from the owner's user-interface thread, between blocks.
#pragma once

#include <cstdint>

#include "dsp/StereoPair.h"

class CascadeFilter {
 public:
  // Filter types.
  static constexpr int32_t kLowpass = 0;
  static constexpr int32_t kHighpass = 1;
  static constexpr int32_t kBandPass = 2;
  static constexpr int32_t kBandStop = 3;

  static constexpr int kMaxStages = 8;
  static constexpr int kTaps = 4;
  static constexpr int kCoefficients = kTaps + 1;

  // One recursive chain: coefficients c0 (input) to c4 (oldest output), and
  // per stage its last four outputs, newest first.
  struct Chain {
    StereoPair coefficients[kCoefficients];
    StereoPair state[kMaxStages][kTaps];
  };

  // Order is the number of stages minus one, 0 to 7; larger orders run eight
  // stages and negative ones none. Width is half the band, for types 2 and 3.
  CascadeFilter(int32_t type, int32_t order, double initialFrequency, double resonance,
                double width);

  // Recomputes both coefficient sets from the settings; the state is kept.
  void design();

  StereoPair process(StereoPair input);

  // Clears the state of all eight stages in both chains.
  void reset();

  const Chain& lowerChain() const { return lower_; }
  const Chain& upperChain() const { return upper_; }

  // Normalised frequency: the weight of the new input in each stage. After
  // assigning it, call design().
  double frequency;

 private:
  void designChain(Chain& chain, double edge) const;
  StereoPair runChain(Chain& chain, StereoPair input) const;

  int32_t type_;
  int32_t stages_;
  double resonance_;
  double width_;
  Chain lower_;
  Chain upper_;
  StereoPair inputOffset_;
  StereoPair outputOffset_;
};
