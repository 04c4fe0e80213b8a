// Audio held as one vector of samples per channel, all of the same length.
#pragma once

#include <cstddef>
#include <vector>

class AudioBuffer {
 public:
  AudioBuffer(size_t channelCount, size_t frameCount);

  size_t channelCount() const { return channels_.size(); }
  size_t frameCount() const { return frameCount_; }
  std::vector<double>& channel(size_t index) { return channels_[index]; }
  const std::vector<double>& channel(size_t index) const { return channels_[index]; }

  // Largest magnitude over every sample, and the same in dB relative to full
  // scale (minus infinity for silence).
  double peak() const;
  double peakDbfs() const;

 private:
  std::vector<std::vector<double>> channels_;
  size_t frameCount_;
};
