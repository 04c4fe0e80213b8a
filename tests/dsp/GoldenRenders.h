// Renders that every build must reproduce to the bit: the engine, on a fixed
// input, at four sample rates, in both processing paths, through all 32
// combinations of the five switches (each with its own input mode and
// gains), one after the other on one engine. Each combination's 512 output
// samples are hashed (FNV-1a over the bits of both channels).
//
// GoldenRenderHashes.h holds the hashes of the same renders by the scalar
// model with MPFR's powers (ReferenceChain.h), made on Linux, where
// ReferenceChainTest.cpp checks that the model still gives them. The Linux
// and both Windows builds check that the engine gives them too, also with
// the caller's floating-point state changed (GoldenRenderTest.cpp).
//
// The input is made from integers and exact or correctly rounded double
// operations only, so it is the same on every platform.
#pragma once

#include <cstdint>
#include <cstring>

namespace golden {

constexpr double kRates[] = {11025.0, 44100.0, 48000.0, 96000.0};
constexpr int kRateCount = 4;
constexpr int kCombinations = 32;
constexpr int kSamplesPerCombination = 512;
// Blocks of 64 samples: the engine looks at its filters' state every 32.
constexpr int kBlockLength = 64;

struct Settings {
  bool driveOn;
  bool overdriveOn;
  bool lowBoostOn;
  bool highBoostOn;
  bool bypassOn;
  int32_t inputMode;
  double inputGain;
  double outputGain;
};

inline Settings settingsFor(int combination) {
  Settings settings;
  settings.driveOn = (combination & 1) != 0;
  settings.overdriveOn = (combination & 2) != 0;
  settings.lowBoostOn = (combination & 4) != 0;
  settings.highBoostOn = (combination & 8) != 0;
  settings.bypassOn = (combination & 16) != 0;
  settings.inputMode = combination % 6 - 1;
  settings.inputGain = 0.5 + 0.25 * (combination % 7);
  settings.outputGain = 1.5 - 0.25 * (combination % 5);
  return settings;
}

inline uint64_t mixBits(uint64_t x) {
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

// Sample index of a channel (0 left, 1 right): noise plus a triangle wave,
// at a level that changes every 256 samples, and now and then a spike far
// beyond the drive's overflow (above an input of about 201).
inline double inputSample(uint64_t index, int channel) {
  const uint64_t random = mixBits(2 * index + static_cast<uint64_t>(channel));
  const double noise = static_cast<double>(static_cast<int64_t>(random >> 11)) * 0x1p-53 - 0.5;
  const int64_t period = channel == 0 ? 109 : 173;
  const int64_t phase = static_cast<int64_t>(index % static_cast<uint64_t>(period));
  const double triangle = static_cast<double>(phase < period / 2 ? phase : period - phase) /
                          static_cast<double>(period);
  const double levels[] = {1.0, 0.25, 2.0, 1e-5, 1.5, 0.003, 3.0, 0.75};
  const double level = levels[(index / 256) % 8];
  if (index % 997 == 13) {
    return channel == 0 ? 250.0 : -1e6;
  }
  return level * (noise + triangle);
}

class Hash {
 public:
  void add(uint64_t bits) {
    for (int byte = 0; byte < 8; ++byte) {
      value_ ^= (bits >> (8 * byte)) & 0xffu;
      value_ *= 0x100000001b3ull;
    }
  }
  void add(double sample) {
    uint64_t bits;
    std::memcpy(&bits, &sample, sizeof bits);
    add(bits);
  }
  void add(float sample) {
    uint32_t bits;
    std::memcpy(&bits, &sample, sizeof bits);
    add(uint64_t{bits});
  }
  uint64_t value() const { return value_; }

 private:
  uint64_t value_ = 0xcbf29ce484222325ull;
};

// Path 0 is the double path, 1 the float path.
constexpr int kPaths = 2;

}  // namespace golden
