// A user-interface thread sets all eight parameters at random and reads their
// texts while the audio thread processes blocks in both precisions and plays
// back automation of its own. Built with the thread sanitizer, any unguarded
// field that both threads touch is reported as a race; in the other builds it
// is a stress test of the same calls.
//
// The sample rate is left out on purpose: effSetSampleRate redesigns the
// filters in place, and hosts change it only while processing is stopped.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <random>
#include <thread>
#include <vector>

#include "dsp/ParameterTable.h"
#include "host/EffectFactory.h"

namespace {

constexpr auto kRunTime = std::chrono::seconds(3);
constexpr int32_t kBlockFrames = 256;

// Values in and beyond the normalised range, so every switch, mode and gain
// changes often.
float randomValue(std::mt19937& random) {
  return std::uniform_real_distribution<float>(-0.25f, 1.25f)(random);
}

int32_t randomIndex(std::mt19937& random) {
  return std::uniform_int_distribution<int32_t>(0, kNumParameters - 1)(random);
}

template <typename Sample>
struct Block {
  Block() : left(kBlockFrames), right(kBlockFrames), outLeft(kBlockFrames), outRight(kBlockFrames) {
    for (int32_t i = 0; i < kBlockFrames; ++i) {
      left[static_cast<size_t>(i)] = static_cast<Sample>(0.5 * std::sin(0.05 * i));
      right[static_cast<size_t>(i)] = static_cast<Sample>(0.5 * std::cos(0.03 * i));
    }
  }
  std::vector<Sample> left, right, outLeft, outRight;
  Sample* inputs[2] = {left.data(), right.data()};
  Sample* outputs[2] = {outLeft.data(), outRight.data()};
};

// The user-interface side: random parameter changes and their display texts,
// counted as they happen.
void automateUntil(AEffect* record, const std::atomic<bool>& stop, std::atomic<int64_t>& changes) {
  std::mt19937 random(7);
  char text[16];
  while (!stop.load()) {
    for (int32_t index = 0; index < kNumParameters; ++index) {
      record->setParameter(record, index, randomValue(random));
      record->dispatcher(record, effGetParamDisplay, randomIndex(random), 0, text, 0.0f);
      changes.fetch_add(1);
    }
  }
}

TEST(ParameterThreads, SetFromAnotherThreadWhileProcessing) {
  AEffect* record = createEffectInstance(nullptr)->getAeffect();
  std::atomic<bool> stop{false};
  std::atomic<int64_t> changes{0};
  std::thread userInterface([&] { automateUntil(record, stop, changes); });
  while (changes.load() == 0) {
    std::this_thread::yield();
  }

  Block<float> single;
  Block<double> wide;
  std::mt19937 random(11);
  int64_t blocks = 0;
  const int64_t changesBefore = changes.load();
  const auto end = std::chrono::steady_clock::now() + kRunTime;
  while (std::chrono::steady_clock::now() < end) {
    record->processReplacing(record, single.inputs, single.outputs, kBlockFrames);
    record->processDoubleReplacing(record, wide.inputs, wide.outputs, kBlockFrames);
    record->setParameter(record, randomIndex(random), randomValue(random));
    record->getParameter(record, randomIndex(random));
    ++blocks;
  }
  const int64_t changesDuring = changes.load() - changesBefore;
  stop = true;
  userInterface.join();
  record->dispatcher(record, effClose, 0, 0, nullptr, 0.0f);

  // Both sides ran many times while the other was running.
  EXPECT_GT(blocks, 100);
  EXPECT_GT(changesDuring, 1000);
}

}  // namespace
