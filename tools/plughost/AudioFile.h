// An audio file in memory: samples, sample rate and libsndfile format word
// (container and sample encoding), so that output can be written the way the
// input came.
//
// Samples are doubles with full scale at 1.0. Integer PCM is scaled by the
// same power of two in both directions (the most negative code is -1.0) and
// clipped on writing, so samples read from a file and written back unchanged
// give the same codes, bit for bit.
#pragma once

#include <string>

#include "AudioBuffer.h"

class AudioFile {
 public:
  AudioFile(AudioBuffer samples, int sampleRate, int format);

  static AudioFile load(const std::string& path);
  void save(const std::string& path) const;

  const AudioBuffer& samples() const { return samples_; }
  int sampleRate() const { return sampleRate_; }
  int format() const { return format_; }
  // For example "WAV (Microsoft), Signed 24 bit PCM".
  std::string formatName() const;

 private:
  AudioBuffer samples_;
  int sampleRate_;
  int format_;
};
