#include "DemoSignal.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = DemoSignal::kSampleRate;
constexpr double kEighthNote = 0.25;  // seconds, at 120 beats a minute
constexpr std::array<int, 16> kRiff{40, 40, 43, 40, 45, 43, 38, 40, 40, 40, 43, 40, 47, 45, 43, 38};

// A linear congruential generator: uniform noise in [-1, 1), the same
// sequence everywhere.
class Noise {
 public:
  double next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<double>(state_ >> 8) / 8388608.0 - 1.0;
  }

 private:
  uint32_t state_ = 0x2545F491u;
};

size_t frameAt(double seconds) {
  return static_cast<size_t>(std::lround(seconds * kRate));
}

double midiFrequency(int note) {
  return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// One Karplus-Strong pluck: a delay line filled with noise, fed back through
// a two-point average that loses a little energy on every pass. The last
// few milliseconds fade out, as a muted string does.
void addPluck(std::vector<double>& out, size_t start, size_t length, double frequency,
              Noise& noise) {
  std::vector<double> line(static_cast<size_t>(std::lround(kRate / frequency)));
  for (double& sample : line) {
    sample = noise.next();
  }
  const size_t fade = frameAt(0.008);
  for (size_t i = 0; i < length && start + i < out.size(); ++i) {
    const size_t here = i % line.size();
    const double sample = line[here];
    line[here] = 0.996 * 0.5 * (sample + line[(here + 1) % line.size()]);
    const double gain =
        i + fade > length ? static_cast<double>(length - i) / static_cast<double>(fade) : 1.0;
    out[start + i] += 0.5 * sample * gain;
  }
}

// A kick: a sine whose pitch falls from 120 Hz towards 45 Hz, dying away.
void addKick(std::vector<double>& out, size_t start) {
  double phase = 0.0;
  for (size_t i = 0; i < frameAt(0.4) && start + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    phase += 2.0 * kPi * (45.0 + 75.0 * std::exp(-t / 0.04)) / kRate;
    out[start + i] += std::sin(phase) * std::exp(-t / 0.12);
  }
}

// A snare: a noise burst over a short 180 Hz body.
void addSnare(std::vector<double>& out, size_t start, Noise& noise) {
  for (size_t i = 0; i < frameAt(0.25) && start + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double body = 0.4 * std::sin(2.0 * kPi * 180.0 * t) * std::exp(-t / 0.03);
    out[start + i] += (0.5 * noise.next() * std::exp(-t / 0.05) + body);
  }
}

std::vector<double> riff(size_t frames) {
  std::vector<double> strings(frames, 0.0);
  Noise noise;
  for (size_t step = 0; step < kRiff.size(); ++step) {
    addPluck(strings, frameAt(static_cast<double>(step) * kEighthNote), frameAt(kEighthNote),
             midiFrequency(kRiff[step]), noise);
  }
  return strings;
}

std::vector<double> drums(size_t frames) {
  std::vector<double> kit(frames, 0.0);
  Noise noise;
  for (size_t beat = 0; beat < kRiff.size() / 2; ++beat) {
    const size_t start = frameAt(static_cast<double>(beat) * 2.0 * kEighthNote);
    if (beat % 2 == 0) {
      addKick(kit, start);
    } else {
      addSnare(kit, start, noise);
    }
  }
  return kit;
}

// Constant-power pan: -1 is hard left, +1 hard right.
void addPanned(AudioBuffer& mix, const std::vector<double>& source, double pan) {
  const double angle = (pan + 1.0) * kPi / 4.0;
  const double left = std::cos(angle);
  const double right = std::sin(angle);
  for (size_t i = 0; i < source.size(); ++i) {
    mix.channel(0)[i] += left * source[i];
    mix.channel(1)[i] += right * source[i];
  }
}

void scaleToPeak(AudioBuffer& mix, double peak) {
  const double gain = peak / mix.peak();
  for (size_t channel = 0; channel < mix.channelCount(); ++channel) {
    for (double& sample : mix.channel(channel)) {
      sample *= gain;
    }
  }
}

}  // namespace

AudioBuffer DemoSignal::synthesize() {
  const size_t frames = frameAt(static_cast<double>(kRiff.size()) * kEighthNote);
  AudioBuffer mix(2, frames);
  addPanned(mix, riff(frames), -0.3);
  addPanned(mix, drums(frames), 0.25);
  scaleToPeak(mix, kPeak);
  return mix;
}
