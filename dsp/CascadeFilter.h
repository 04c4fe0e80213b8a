// A cascade of identical recursive stages, each a four-tap all-pole section
// with a gain of exactly 1 at zero frequency. Runs as lowpass (type 0 and
// below), highpass (1), band-pass (2) or band-stop (3 and above) on both
// channels of a StereoPair with the same coefficients.
//
// Threads: process(), processRun() and resetNonFiniteState() from the audio
// thread; construction, frequency, design() and reset() from the owner's
// user-interface thread, between blocks.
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
  // The longest run that processRun() takes at once.
  static constexpr int32_t kMaxRunLength = 32;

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

  // Recomputes both coefficient sets from the settings; the state is kept. A
  // lowpass or highpass frequency above 1 whose stages would not be stable
  // designs the edge 1 instead, where each stage follows its input exactly.
  // The powers of ten are correctly rounded (Power.h), and the design
  // computes in the engine's floating-point state (FloatingPointState.h)
  // whatever the caller's is.
  void design();

  StereoPair process(StereoPair input) {
    StereoPair output;
    processRun(&input, &output, 1);
    return output;
  }

  // Filters count samples (1 to kMaxRunLength) in order, exactly as count
  // calls of process() would. The output may be the input array itself.
  // Both expect the engine's floating-point state, which its processing sets.
  [[gnu::always_inline]] inline void processRun(const StereoPair* input, StereoPair* output,
                                                int32_t count);

  // Clears the state of all eight stages in both chains.
  void reset();

  // Puts a channel whose state holds an infinity or a NaN back to zero, the
  // constructed state, so that the filter recovers once finite input returns.
  void resetNonFiniteState();

  const Chain& lowerChain() const { return lower_; }
  const Chain& upperChain() const { return upper_; }

  // Normalised frequency: the weight of the new input in each stage. After
  // assigning it, call design().
  double frequency;

 private:
  // True when the designed stage recursion is stable: every root of
  // z^4 - c1 z^3 - c2 z^2 - c3 z - c4 lies strictly inside the unit circle.
  static bool isStableRecursion(const StereoPair* coefficients);
  void designChain(Chain& chain, double edge) const;
  [[gnu::always_inline]] inline void runChain(Chain& chain, const StereoPair* input,
                                              StereoPair* chained, int32_t count) const;
  [[gnu::always_inline]] static inline void runStage(const StereoPair* coefficients,
                                                     StereoPair* state, StereoPair* samples,
                                                     int32_t count);
  void resetNonFiniteLanes(Chain& chain) const;

  int32_t type_;
  int32_t stages_;
  double resonance_;
  double width_;
  Chain lower_;
  Chain upper_;
  StereoPair inputOffset_;
  StereoPair outputOffset_;
};

void CascadeFilter::processRun(const StereoPair* input, StereoPair* output, int32_t count) {
  StereoPair lowpassAtLowerEdge[kMaxRunLength];
  StereoPair lowpassAtUpperEdge[kMaxRunLength];
  if (type_ != kHighpass) {
    runChain(lower_, input, lowpassAtLowerEdge, count);
  }
  if (type_ > kLowpass) {
    runChain(upper_, input, lowpassAtUpperEdge, count);
  }
  for (int32_t i = 0; i < count; ++i) {
    const StereoPair x = input[i];
    if (type_ <= kLowpass) {
      output[i] = lowpassAtLowerEdge[i];
      continue;
    }
    const StereoPair aboveUpperEdge = x - lowpassAtUpperEdge[i];
    if (type_ == kHighpass) {
      output[i] = aboveUpperEdge;
      continue;
    }
    const StereoPair band = (x - lowpassAtLowerEdge[i]) - aboveUpperEdge;
    output[i] = type_ == kBandPass ? band : x - band;
  }
}

// The chain runs stage by stage over the whole run: the samples of one stage
// depend on each other only through that stage's recursion, so the processor
// overlaps the work of neighbouring stages. The input offset keeps a silent
// input away from denormal numbers; the output offset takes it off again.
void CascadeFilter::runChain(Chain& chain, const StereoPair* input, StereoPair* chained,
                             int32_t count) const {
  for (int32_t i = 0; i < count; ++i) {
    chained[i] = input[i] + inputOffset_;
  }
  for (int32_t stage = 0; stage < stages_; ++stage) {
    runStage(chain.coefficients, chain.state[stage], chained, count);
  }
  for (int32_t i = 0; i < count; ++i) {
    chained[i] = chained[i] + outputOffset_;
  }
}

// y = c0 a + c1 s0 + c2 s1 + c3 s2 + c4 s3, summed from the left. The four
// outputs stay in registers for the run; instead of shifting them, each
// sample writes its output over the oldest, and the roles rotate every four
// samples.
void CascadeFilter::runStage(const StereoPair* coefficients, StereoPair* state, StereoPair* samples,
                             int32_t count) {
  const StereoPair c0 = coefficients[0];
  const StereoPair c1 = coefficients[1];
  const StereoPair c2 = coefficients[2];
  const StereoPair c3 = coefficients[3];
  const StereoPair c4 = coefficients[4];
  StereoPair s0 = state[0];
  StereoPair s1 = state[1];
  StereoPair s2 = state[2];
  StereoPair s3 = state[3];
  int32_t i = 0;
  for (; i + 4 <= count; i += 4) {
    s3 = c0 * samples[i] + c1 * s0 + c2 * s1 + c3 * s2 + c4 * s3;
    samples[i] = s3;
    s2 = c0 * samples[i + 1] + c1 * s3 + c2 * s0 + c3 * s1 + c4 * s2;
    samples[i + 1] = s2;
    s1 = c0 * samples[i + 2] + c1 * s2 + c2 * s3 + c3 * s0 + c4 * s1;
    samples[i + 2] = s1;
    s0 = c0 * samples[i + 3] + c1 * s1 + c2 * s2 + c3 * s3 + c4 * s0;
    samples[i + 3] = s0;
  }
  for (; i < count; ++i) {
    const StereoPair y = c0 * samples[i] + c1 * s0 + c2 * s1 + c3 * s2 + c4 * s3;
    samples[i] = y;
    s3 = s2;
    s2 = s1;
    s1 = s0;
    s0 = y;
  }
  state[0] = s0;
  state[1] = s1;
  state[2] = s2;
  state[3] = s3;
}
