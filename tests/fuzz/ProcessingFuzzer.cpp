// Drives setParameter, getParameter with its display text, the sample rate
// and both processing entries with a sequence of commands made of fuzz bytes.
// Sample values come from a table of awkward ones (NaN, infinities,
// denormals, the largest floats) or straight from the input's bits.
//
// One command, in input order, chosen by its first byte modulo 5:
//   0 setParameter: 1 byte index (modulo 10, minus 1: -1 to 8), a value;
//   1 getParameter and effGetParamDisplay: 1 byte index as above;
//   2 processReplacing, 3 processDoubleReplacing: 2 bytes frame count
//     (modulo 4097), 1 byte flags (bit 0: outputs are the inputs), 1 byte
//     pattern length (modulo 16, plus 1), then that many values, repeated
//     over the block, the right channel shifted by the flags' upper bits;
//   4 effSetSampleRate: a value used as the rate.
// A value is 1 byte: below 16 an entry of the awkward table, otherwise the
// next 4 (float) or 8 (double) bytes as its bits.
//
// After every block the samples past the frame count must be untouched.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/FuzzedEffect.h"

namespace {

constexpr int32_t kMaxFrames = 4096;
constexpr uint8_t kAwkwardCount = 16;
constexpr uint8_t kIndexChoices = 10;
constexpr uint8_t kPatternChoices = 16;
constexpr int kCommandCount = 5;
constexpr uint8_t kUntouched = 0xA5;
constexpr size_t kTextSize = 64;

template <typename Sample>
Sample awkwardValue(uint8_t which) {
  using Limits = std::numeric_limits<Sample>;
  const Sample table[kAwkwardCount] = {static_cast<Sample>(0.0),
                                       static_cast<Sample>(-0.0),
                                       static_cast<Sample>(1.0),
                                       static_cast<Sample>(-1.0),
                                       static_cast<Sample>(0.5),
                                       Limits::quiet_NaN(),
                                       -Limits::quiet_NaN(),
                                       Limits::infinity(),
                                       -Limits::infinity(),
                                       Limits::denorm_min(),
                                       -Limits::denorm_min(),
                                       Limits::min(),
                                       Limits::max(),
                                       -Limits::max(),
                                       static_cast<Sample>(1e-30),
                                       static_cast<Sample>(44100.0)};
  return table[which];
}

template <typename Sample>
Sample readBits(FuzzInput& input);

template <>
float readBits<float>(FuzzInput& input) {
  return input.floatBits();
}

template <>
double readBits<double>(FuzzInput& input) {
  return input.doubleBits();
}

template <typename Sample>
Sample readValue(FuzzInput& input) {
  const uint8_t tag = input.byte();
  return tag < kAwkwardCount ? awkwardValue<Sample>(tag) : readBits<Sample>(input);
}

int32_t readIndex(FuzzInput& input) {
  return static_cast<int32_t>(input.byte() % kIndexChoices) - 1;
}

// Four channels of the longest block: two inputs, two outputs.
template <typename Sample>
std::vector<std::vector<Sample>>& channels() {
  static std::vector<std::vector<Sample>> shared(4, std::vector<Sample>(kMaxFrames));
  return shared;
}

// Whether the samples from `frames` to the end of the channel still hold the
// fill pattern that processBlock wrote before processing.
template <typename Sample>
bool untouchedPast(const Sample* channel, int32_t frames) {
  static const std::vector<uint8_t> pattern(kMaxFrames * sizeof(Sample), kUntouched);
  const size_t rest = static_cast<size_t>(kMaxFrames - frames) * sizeof(Sample);
  return std::memcmp(channel + frames, pattern.data(), rest) == 0;
}

template <typename Sample>
void processBlock(AEffect* record, FuzzInput& input,
                  void (*entry)(AEffect*, Sample**, Sample**, int32_t)) {
  const int32_t frames = static_cast<int32_t>(input.uint16() % (kMaxFrames + 1));
  const uint8_t flags = input.byte();
  const int patternLength = input.byte() % kPatternChoices + 1;
  Sample pattern[kPatternChoices];
  for (int i = 0; i < patternLength; ++i) {
    pattern[i] = readValue<Sample>(input);
  }
  std::vector<std::vector<Sample>>& buffers = channels<Sample>();
  for (std::vector<Sample>& channel : buffers) {
    std::memset(channel.data(), kUntouched, channel.size() * sizeof(Sample));
  }
  const int shift = flags >> 1;
  for (int32_t i = 0; i < frames; ++i) {
    buffers[0][static_cast<size_t>(i)] = pattern[i % patternLength];
    buffers[1][static_cast<size_t>(i)] = pattern[(i + shift) % patternLength];
  }
  const bool inPlace = (flags & 1) != 0;
  Sample* inputs[2] = {buffers[0].data(), buffers[1].data()};
  Sample* outputs[2] = {buffers[inPlace ? 0 : 2].data(), buffers[inPlace ? 1 : 3].data()};
  entry(record, inputs, outputs, frames);
  for (const Sample* channel : outputs) {
    if (!untouchedPast(channel, frames)) {
      __builtin_trap();
    }
  }
}

void runCommand(FuzzedEffect& effect, FuzzInput& input) {
  AEffect* const record = effect.record();
  switch (input.byte() % kCommandCount) {
    case 0: {
      const int32_t index = readIndex(input);
      record->setParameter(record, index, readValue<float>(input));
      break;
    }
    case 1: {
      const int32_t index = readIndex(input);
      char text[kTextSize] = {};
      record->getParameter(record, index);
      effect.dispatch(effGetParamDisplay, index, 0, text, 0.0f);
      break;
    }
    case 2:
      processBlock<float>(record, input, record->processReplacing);
      break;
    case 3:
      processBlock<double>(record, input, record->processDoubleReplacing);
      break;
    default:
      effect.dispatch(effSetSampleRate, 0, 0, nullptr, readValue<float>(input));
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  FuzzedEffect effect;
  effect.runUntilEmpty(input, runCommand);
  return 0;
}
