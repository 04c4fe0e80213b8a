/*
 * peakDbfs turns the largest absolute sample over all channels into 20 log10 of it; a peak of 0.5
 * gives about -6.02 dB, and a silent or empty buffer minus infinity.
 */
#include "AudioBuffer.h"

#include <cmath>
#include <limits>

AudioBuffer::AudioBuffer(size_t channelCount, size_t frameCount)
    : channels_(channelCount, std::vector<double>(frameCount, 0.0)), frameCount_(frameCount) {}

double AudioBuffer::peak() const {
  double largest = 0.0;
  for (const auto& samples : channels_) {
    for (double sample : samples) {
      largest = std::fmax(largest, std::fabs(sample));
    }
  }
  return largest;
}

double AudioBuffer::peakDbfs() const {
  const double largest = peak();
  if (largest <= 0.0) {
    return -std::numeric_limits<double>::infinity();
  }
  return 20.0 * std::log10(largest);
}
