// One sample of both channels as a two-lane vector of doubles: lane 0 is the
// left channel, lane 1 the right. Arithmetic on a pair is one instruction for
// both channels, lane by lane, with the usual IEEE double rounding per lane.
//
// Threads: plain values, usable from any thread.
#pragma once

#include <cstring>

typedef double StereoPair __attribute__((vector_size(16)));

// The result of comparing two pairs: all bits set in a lane where the comparison holds.
using StereoMask = decltype(StereoPair{} < StereoPair{});
// The bits of both lanes of a pair, as 64-bit integers.
using StereoBits = StereoMask;

inline StereoPair makePair(double left, double right) {
  return StereoPair{left, right};
}

inline StereoPair splatPair(double both) {
  return StereoPair{both, both};
}

// Lane by lane: the lane of whenTrue where mask is set, else the lane of whenFalse.
inline StereoPair selectPair(StereoMask mask, StereoPair whenTrue, StereoPair whenFalse) {
  return mask ? whenTrue : whenFalse;
}

inline StereoBits bitsOfPair(StereoPair pair) {
  StereoBits bits;
  std::memcpy(&bits, &pair, sizeof bits);
  return bits;
}
