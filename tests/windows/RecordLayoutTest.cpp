// The 32-bit DLL as a 32-bit Windows host sees it: loaded with LoadLibrary,
// both entries found with GetProcAddress and called with a host callback, and
// the record read as raw bytes at the interface's fixed offsets, without the
// project's own declaration of the record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "tests/effect/PluginLibrary.h"

namespace {

// The record's entries as a host calls them, by their byte offsets.
using DispatcherEntry = intptr_t (*)(void* record, int32_t opcode, int32_t index, intptr_t value,
                                     void* ptr, float opt);
using FloatProcessEntry = void (*)(void* record, float** inputs, float** outputs, int32_t frames);
using DoubleProcessEntry = void (*)(void* record, double** inputs, double** outputs,
                                    int32_t frames);

constexpr int32_t kHostVersionRequest = 1;  // audioMasterVersion
constexpr int32_t kCloseRequest = 1;        // effClose
constexpr int32_t kFrames = 64;

intptr_t hostCallback(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
  return opcode == kHostVersionRequest ? 2400 : 0;
}

template <typename Value>
Value readAt(const void* record, size_t offset) {
  Value value;
  std::memcpy(&value, static_cast<const unsigned char*>(record) + offset, sizeof value);
  return value;
}

template <typename Entry>
Entry entryAt(const void* record, size_t offset) {
  return reinterpret_cast<Entry>(readAt<uintptr_t>(record, offset));
}

// Runs one block of a ramp through a processing entry; true when every output
// sample was written with a finite value.
template <typename Sample, typename Entry>
bool processesABlock(void* record, Entry process) {
  std::vector<Sample> left(kFrames), right(kFrames);
  for (int32_t frame = 0; frame < kFrames; ++frame) {
    left[static_cast<size_t>(frame)] = static_cast<Sample>(frame) / kFrames;
    right[static_cast<size_t>(frame)] = -static_cast<Sample>(frame) / kFrames;
  }
  std::vector<Sample> outLeft(kFrames, std::numeric_limits<Sample>::quiet_NaN());
  std::vector<Sample> outRight(outLeft);
  Sample* inputs[] = {left.data(), right.data()};
  Sample* outputs[] = {outLeft.data(), outRight.data()};
  process(record, inputs, outputs, kFrames);
  for (int32_t frame = 0; frame < kFrames; ++frame) {
    if (!std::isfinite(outLeft[static_cast<size_t>(frame)]) ||
        !std::isfinite(outRight[static_cast<size_t>(frame)])) {
      return false;
    }
  }
  return true;
}

class RecordLayout : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    static PluginLibrary library(GRUMBOX_PLUGIN_PATH);
    const PluginEntry entry = library.entry(GetParam());
    ASSERT_NE(entry, nullptr) << library.error();
    record = entry(hostCallback);
    ASSERT_NE(record, nullptr);
  }

  void TearDown() override {
    if (record != nullptr) {
      EXPECT_EQ(entryAt<DispatcherEntry>(record, 4)(record, kCloseRequest, 0, 0, nullptr, 0.0f), 1);
    }
  }

  void* record = nullptr;
};

TEST_P(RecordLayout, HoldsTheValuesAtTheirOffsets) {
  EXPECT_EQ(readAt<int32_t>(record, 0), 0x56737450);   // magic 'VstP'
  EXPECT_EQ(readAt<int32_t>(record, 20), 1);           // numPrograms
  EXPECT_EQ(readAt<int32_t>(record, 24), 8);           // numParams
  EXPECT_EQ(readAt<int32_t>(record, 28), 2);           // numInputs
  EXPECT_EQ(readAt<int32_t>(record, 32), 2);           // numOutputs
  EXPECT_EQ(readAt<float>(record, 60), 1.0f);          // ioRatio
  EXPECT_EQ(readAt<int32_t>(record, 72), 0x4B565154);  // uniqueID 'KVQT'
  EXPECT_EQ(readAt<int32_t>(record, 76), 1);           // version
}

// Replacing (0x10) and double replacing (0x1000) on; program chunks (0x20) and
// synth (0x100) off. The editor bit belongs to the editor's own tests.
TEST_P(RecordLayout, FlagsAtOffset36) {
  EXPECT_EQ(readAt<uint32_t>(record, 36) & 0x1130u, 0x1010u);
}

// The effect object embeds the record, so `object` points a little before it.
TEST_P(RecordLayout, ObjectAtOffset64IsTheEffectAroundTheRecord) {
  const uintptr_t object = readAt<uintptr_t>(record, 64);
  const uintptr_t address = reinterpret_cast<uintptr_t>(record);
  ASSERT_NE(object, 0u);
  EXPECT_LE(object, address);
  EXPECT_LT(address - object, 256u);
}

TEST_P(RecordLayout, ProcessingEntriesAtOffsets80And84) {
  EXPECT_TRUE(processesABlock<float>(record, entryAt<FloatProcessEntry>(record, 80)));
  EXPECT_TRUE(processesABlock<double>(record, entryAt<DoubleProcessEntry>(record, 84)));
}

TEST_P(RecordLayout, FutureBytes88To143AreZero) {
  const auto* bytes = static_cast<const unsigned char*>(record);
  EXPECT_EQ(std::vector<unsigned char>(bytes + 88, bytes + 144), std::vector<unsigned char>(56, 0));
}

INSTANTIATE_TEST_SUITE_P(ExportedNames, RecordLayout, ::testing::Values("VSTPluginMain", "main"));

}  // namespace
