// Filter frequencies are normalised factors chosen at 48 kHz; at other sample
// rates each is scaled by the rate ratio 48000 / rate so that the responses
// stay close to those at 48 kHz.
//
// Threads: pure function, usable from any thread.
#pragma once

inline double rateRatioFor(double sampleRate) {
  return 48000.0 / sampleRate;
}
