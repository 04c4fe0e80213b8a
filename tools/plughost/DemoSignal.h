// The demo's test signal, made from nothing but arithmetic so that it is the
// same on every run: four seconds at 48000 Hz of a plucked-string riff
// (Karplus-Strong) panned a little left and a kick and snare pattern panned a
// little right, scaled to a peak of half full scale (about -6 dBFS).
#pragma once

#include "AudioBuffer.h"

class DemoSignal {
 public:
  static constexpr int kSampleRate = 48000;
  static constexpr double kPeak = 0.5;

  static AudioBuffer synthesize();
};
