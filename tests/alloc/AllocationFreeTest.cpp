// The audio path allocates nothing: every switch combination and input mode,
// both precisions, through the record's entries, with the global allocation
// functions counting. The counter proves itself first.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "dsp/ParameterTable.h"
#include "host/EffectFactory.h"
#include "tests/alloc/AllocationCounter.h"

namespace {

constexpr int countSwitches() {
  int count = 0;
  for (const ParameterInfo& info : kParameters) {
    count += info.kind == ParameterKind::Switch ? 1 : 0;
  }
  return count;
}
constexpr int kSwitchCombinations = 1 << countSwitches();
constexpr int32_t kBlockSizes[] = {1, 64, 4096};
constexpr int32_t kLongestBlock = 4096;

// Two channels of input and output, filled before counting starts.
template <typename Sample>
struct StereoBuffers {
  StereoBuffers() : samples(4, std::vector<Sample>(kLongestBlock)) {
    for (int32_t i = 0; i < kLongestBlock; ++i) {
      samples[0][static_cast<size_t>(i)] = static_cast<Sample>(0.6 * std::sin(0.01 * i));
      samples[1][static_cast<size_t>(i)] = static_cast<Sample>(0.4 * std::cos(0.013 * i));
    }
    inputs[0] = samples[0].data();
    inputs[1] = samples[1].data();
    outputs[0] = samples[2].data();
    outputs[1] = samples[3].data();
  }
  std::vector<std::vector<Sample>> samples;
  Sample* inputs[2];
  Sample* outputs[2];
};

// Storing a block's address here keeps the optimiser from removing a
// new/delete or malloc/free pair whose block is never used.
void* volatile gEscaped = nullptr;

template <typename T>
T* escape(T* block) {
  gEscaped = block;
  return block;
}

// The effect and its record, closed the way a host closes it.
class AudioPathTest : public ::testing::Test {
 protected:
  AudioPathTest() : record(createEffectInstance(nullptr)->getAeffect()) {}
  ~AudioPathTest() override { record->dispatcher(record, effClose, 0, 0, nullptr, 0.0f); }

  // Bit n of the combination sets the table's n-th switch.
  void setSwitches(int combination) {
    int bit = 0;
    for (const ParameterInfo& info : kParameters) {
      if (info.kind == ParameterKind::Switch) {
        const bool on = (combination >> bit++ & 1) != 0;
        record->setParameter(record, info.index, on ? 1.0f : 0.0f);
      }
    }
  }

  void processBothPrecisions(int32_t frames) {
    record->processReplacing(record, single.inputs, single.outputs, frames);
    record->processDoubleReplacing(record, wide.inputs, wide.outputs, frames);
  }

  AEffect* record;
  StereoBuffers<float> single;
  StereoBuffers<double> wide;
};

int64_t callsDuring(void (*work)()) {
  AllocationCounter counter;
  work();
  return counter.calls();
}

struct alignas(64) Wide {
  char bytes[64];
};

// Each form is seen allocating and releasing (its malloc and free, where those
// are replaced too, may add to the count).
TEST(AllocationCounter, SeesEveryFormOfNewAndDelete) {
  const std::vector<std::pair<const char*, void (*)()>> forms = {
      {"new", [] { delete escape(new int(1)); }},
      {"new[]", [] { delete[] escape(new int[4]); }},
      {"nothrow new", [] { delete escape(new (std::nothrow) int(2)); }},
      {"nothrow new[]", [] { delete[] escape(new (std::nothrow) int[4]); }},
      {"aligned new", [] { delete escape(new Wide); }},
      {"aligned new[]", [] { delete[] escape(new Wide[2]); }},
      {"aligned nothrow new", [] { delete escape(new (std::nothrow) Wide); }},
      {"aligned nothrow new[]", [] { delete[] escape(new (std::nothrow) Wide[2]); }}};
  for (const auto& [name, form] : forms) {
    const int64_t calls = callsDuring(form);
    EXPECT_GE(calls, 2) << name;
  }
}

TEST(AllocationCounter, SeesTheCAllocationFunctions) {
  if (!AllocationCounter::countsMalloc()) {
    GTEST_SKIP() << "malloc belongs to the sanitizer in this build";
  }
  const int64_t calls = callsDuring([] {
    void* block = escape(std::malloc(16));
    block = escape(std::realloc(block, 32));
    std::free(block);
    std::free(escape(std::calloc(2, 8)));
  });
  EXPECT_EQ(calls, 5);
}

TEST_F(AudioPathTest, EveryConfigurationProcessesWithoutAllocating) {
  AllocationCounter counter;
  for (int combination = 0; combination < kSwitchCombinations; ++combination) {
    setSwitches(combination);
    for (int mode = 0; mode < kNumInputModes; ++mode) {
      record->setParameter(record, kInputMode, static_cast<float>(mode) / (kNumInputModes - 1));
      record->setParameter(record, kInputGain, 0.8f);
      record->setParameter(record, kOutputGain, 0.6f);
      for (const int32_t frames : kBlockSizes) {
        processBothPrecisions(frames);
      }
      for (int32_t index = 0; index < kNumParameters; ++index) {
        EXPECT_GE(record->getParameter(record, index), 0.0f);
      }
    }
  }
  EXPECT_EQ(counter.calls(), 0);
}

// Five seconds of silence close the gate; the gated path and the sample that
// opens it again allocate nothing either.
TEST_F(AudioPathTest, SilenceGateAllocatesNothing) {
  for (std::vector<float>& channel : single.samples) {
    std::fill(channel.begin(), channel.end(), 0.0f);
  }
  AllocationCounter counter;
  for (int block = 0; block < 60; ++block) {
    record->processReplacing(record, single.inputs, single.outputs, kLongestBlock);
  }
  single.samples[0][0] = 0.5f;
  record->processReplacing(record, single.inputs, single.outputs, kLongestBlock);
  EXPECT_EQ(counter.calls(), 0);
}

// Parameter texts come from the user-interface thread, but a host may ask for
// them anywhere: they allocate nothing, for any value.
TEST_F(AudioPathTest, ParameterTextsAllocateNothing) {
  char text[64];
  AllocationCounter counter;
  for (const float value : {0.5f, -0.25f, 1e30f, std::numeric_limits<float>::quiet_NaN(),
                            -std::numeric_limits<float>::infinity()}) {
    for (int32_t index = 0; index < kNumParameters; ++index) {
      record->setParameter(record, index, value);
      record->dispatcher(record, effGetParamDisplay, index, 0, text, 0.0f);
      record->dispatcher(record, effGetParamName, index, 0, text, 0.0f);
      record->dispatcher(record, effGetParamLabel, index, 0, text, 0.0f);
    }
  }
  EXPECT_EQ(counter.calls(), 0);
}

}  // namespace
