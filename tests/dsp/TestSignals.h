// Test signals and a single-frequency gain measurement for the engine tests.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace testsignals {

const double kPi = 3.141592653589793;

inline std::vector<double> sine(std::size_t count, double frequencyHz, double sampleRate,
                                double amplitude) {
  std::vector<double> samples(count);
  for (std::size_t i = 0; i < count; ++i) {
    samples[i] =
        amplitude * std::sin(2.0 * kPi * frequencyHz * static_cast<double>(i) / sampleRate);
  }
  return samples;
}

// Full-scale programme material: uniform noise plus two sines, peaks near +-1.5.
inline std::vector<double> noisePlusSines(std::size_t count, uint32_t seed, double sampleRate) {
  std::mt19937 generator(seed);
  std::uniform_real_distribution<double> noise(-0.5, 0.5);
  const std::vector<double> low = sine(count, 110.0 + seed % 50, sampleRate, 0.6);
  const std::vector<double> high = sine(count, 3100.0 + seed % 700, sampleRate, 0.4);
  std::vector<double> samples(count);
  for (std::size_t i = 0; i < count; ++i) {
    samples[i] = noise(generator) + low[i] + high[i];
  }
  return samples;
}

// Gain in dB of output against input at one frequency, from the samples at
// index `from` on; the window should hold a whole number of periods.
inline double gainDb(const std::vector<double>& input, const std::vector<double>& output,
                     double frequencyHz, double sampleRate, std::size_t from) {
  double inSin = 0.0, inCos = 0.0, outSin = 0.0, outCos = 0.0;
  for (std::size_t i = from; i < input.size(); ++i) {
    const double phase = 2.0 * kPi * frequencyHz * static_cast<double>(i) / sampleRate;
    inSin += input[i] * std::sin(phase);
    inCos += input[i] * std::cos(phase);
    outSin += output[i] * std::sin(phase);
    outCos += output[i] * std::cos(phase);
  }
  return 20.0 * std::log10(std::hypot(outSin, outCos) / std::hypot(inSin, inCos));
}

inline uint64_t bitsOf(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

}  // namespace testsignals
