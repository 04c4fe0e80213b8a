// Small audio files for the tests, written and read with libsndfile.
#pragma once

#include <string>
#include <vector>

struct TestAudio {
  int sampleRate = 48000;
  int format = 0;  // libsndfile format word: container | encoding
  std::vector<std::vector<double>> channels;

  size_t frameCount() const { return channels.empty() ? 0 : channels.front().size(); }
};

// Samples are full scale at 1.0.
void writeTestAudio(const std::string& path, const TestAudio& audio);
// Normalised samples (full scale 1.0).
TestAudio readTestAudio(const std::string& path);
// Integer PCM as the integer codes themselves, floating point as stored:
// values that compare equal exactly when the stored samples are equal.
TestAudio readStoredSamples(const std::string& path);

// A sine of the given frequency and amplitude, `frames` long.
std::vector<double> sine(double frequency, double amplitude, int sampleRate, size_t frames);
// Uniform noise in [-amplitude, amplitude), the same for the same seed.
std::vector<double> noise(unsigned seed, double amplitude, size_t frames);
