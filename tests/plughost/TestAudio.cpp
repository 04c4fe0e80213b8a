/*
 * Converts between per-channel sample vectors and libsndfile's interleaved frames in both
 * directions. readWith serves both readers, which differ only in whether integer PCM is
 * normalised.
 */
#include "TestAudio.h"

#include <sndfile.h>

#include <cmath>
#include <random>
#include <stdexcept>

namespace {

TestAudio readWith(const std::string& path, bool normalised) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (file == nullptr) {
    // sf_strerror(nullptr) gives the error of the last failed open.
    throw std::runtime_error("cannot read " + path + ": " + sf_strerror(nullptr));
  }
  // Must come before reading. With normalisation off, 16-bit PCM reads as its integer code, for
  // example 16384 rather than 0.5.
  sf_command(file, SFC_SET_NORM_DOUBLE, nullptr, normalised ? SF_TRUE : SF_FALSE);
  const auto channels = static_cast<size_t>(info.channels);
  const auto frames = static_cast<size_t>(info.frames);
  std::vector<double> interleaved(channels * frames);
  sf_readf_double(file, interleaved.data(), info.frames);
  sf_close(file);

  TestAudio audio;
  audio.sampleRate = info.samplerate;
  audio.format = info.format;
  audio.channels.assign(channels, std::vector<double>(frames));
  for (size_t frame = 0; frame < frames; ++frame) {
    for (size_t channel = 0; channel < channels; ++channel) {
      // Frame f of channel c sits at f * channels + c; in stereo, frame 3's right sample is at 7.
      audio.channels[channel][frame] = interleaved[frame * channels + channel];
    }
  }
  return audio;
}

}  // namespace

void writeTestAudio(const std::string& path, const TestAudio& audio) {
  SF_INFO info{};
  info.samplerate = audio.sampleRate;
  info.channels = static_cast<int>(audio.channels.size());
  info.format = audio.format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (file == nullptr) {
    throw std::runtime_error("cannot write " + path + ": " + sf_strerror(nullptr));
  }
  const size_t channels = audio.channels.size();
  // Every channel is taken to be as long as the first, whose length gives the frame count.
  std::vector<double> interleaved(channels * audio.frameCount());
  for (size_t frame = 0; frame < audio.frameCount(); ++frame) {
    for (size_t channel = 0; channel < channels; ++channel) {
      interleaved[frame * channels + channel] = audio.channels[channel][frame];
    }
  }
  // libsndfile converts the doubles to the file's encoding, with 1.0 as full scale.
  sf_writef_double(file, interleaved.data(), static_cast<sf_count_t>(audio.frameCount()));
  sf_close(file);
}

TestAudio readTestAudio(const std::string& path) {
  return readWith(path, true);
}

TestAudio readStoredSamples(const std::string& path) {
  return readWith(path, false);
}

std::vector<double> sine(double frequency, double amplitude, int sampleRate, size_t frames) {
  std::vector<double> samples(frames);
  // Radians per sample: 1000 Hz at 48000 gives 2π/48, a cycle every 48 frames.
  const double step = 2.0 * M_PI * frequency / sampleRate;
  for (size_t i = 0; i < frames; ++i) {
    samples[i] = amplitude * std::sin(step * static_cast<double>(i));
  }
  return samples;
}

std::vector<double> noise(unsigned seed, double amplitude, size_t frames) {
  std::mt19937 generator(seed);
  std::uniform_real_distribution<double> uniform(-amplitude, amplitude);
  std::vector<double> samples(frames);
  for (double& sample : samples) {
    sample = uniform(generator);
  }
  return samples;
}
