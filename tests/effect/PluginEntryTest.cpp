// The built plug-in as a host loads it: both exported entry names, the record
// they hand out, the version handshake and the end of an instance.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dsp/ParameterTable.h"
#include "tests/effect/PluginLibrary.h"
#include "tests/host/RecordingHost.h"

namespace {

// A function-local static loads the library once for all tests and both entry names.
PluginLibrary& plugin() {
  static PluginLibrary library(GRUMBOX_PLUGIN_PATH);
  return library;
}

class PluginEntryPoint : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    // The exported function is looked up by the name this instance is given; error() tells why the
    // lookup failed.
    entry = plugin().entry(GetParam());
    ASSERT_NE(entry, nullptr) << plugin().error();
    // Each test starts with an empty call record and the reset value 2400.
    RecordingHost::reset(2400);
  }

  // effClose ends the instance, after which the record must not be used.
  static intptr_t close(AEffect* record) {
    return record->dispatcher(record, effClose, 0, 0, nullptr, 0.0f);
  }

  PluginEntry entry = nullptr;
};

TEST_P(PluginEntryPoint, HandsOutTheFilledRecord) {
  AEffect* record = entry(RecordingHost::callback);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->magic, 0x56737450);
  EXPECT_NE(record->dispatcher, nullptr);
  EXPECT_NE(record->process, nullptr);
  EXPECT_NE(record->setParameter, nullptr);
  EXPECT_NE(record->getParameter, nullptr);
  EXPECT_NE(record->processReplacing, nullptr);
  EXPECT_NE(record->processDoubleReplacing, nullptr);
  EXPECT_EQ(record->numPrograms, 1);
  EXPECT_EQ(record->numParams, 8);
  EXPECT_EQ(record->numInputs, 2);
  EXPECT_EQ(record->numOutputs, 2);
  EXPECT_EQ(record->flags, 0x1011);
  EXPECT_EQ(record->resvd1, 0);
  EXPECT_EQ(record->resvd2, 0);
  EXPECT_EQ(record->initialDelay, 0);
  EXPECT_EQ(record->realQualities, 0);
  EXPECT_EQ(record->offQualities, 0);
  EXPECT_EQ(record->ioRatio, 1.0f);
  EXPECT_NE(record->object, nullptr);
  EXPECT_EQ(record->user, nullptr);
  EXPECT_EQ(record->uniqueID, 0x4B565154);  // 'KVQT'
  EXPECT_EQ(record->version, 1);
  // Compared as a 56-byte string so that every byte, zeros included, must be zero.
  EXPECT_EQ(std::string(record->future, sizeof record->future), std::string(56, '\0'));

  // The buffer starts zeroed, so STREQ finds a terminator even if fewer bytes are written.
  char name[64] = {};
  EXPECT_EQ(record->dispatcher(record, effGetEffectName, 0, 0, name, 0.0f), 1);
  EXPECT_STREQ(name, "Grumbox");
  EXPECT_EQ(close(record), 1);
}

// The only request during creation is the version query, with no record.
TEST_P(PluginEntryPoint, AsksOnlyForTheHostVersion) {
  AEffect* record = entry(RecordingHost::callback);
  ASSERT_NE(record, nullptr);
  // Exactly one host call during creation.
  ASSERT_EQ(RecordingHost::opcodes(), std::vector<int32_t>{audioMasterVersion});
  const HostCall& call = RecordingHost::calls.front();
  EXPECT_EQ(call.effect, nullptr);
  EXPECT_EQ(call.index, 0);
  EXPECT_EQ(call.value, 0);
  EXPECT_EQ(call.ptr, nullptr);
  EXPECT_EQ(call.opt, 0.0f);

  // Switching processing on and off must make no host call, so the count stays at one.
  record->dispatcher(record, effMainsChanged, 0, 1, nullptr, 0.0f);
  record->dispatcher(record, effMainsChanged, 0, 0, nullptr, 0.0f);
  EXPECT_EQ(RecordingHost::calls.size(), 1u);
  EXPECT_EQ(close(record), 1);
}

TEST_P(PluginEntryPoint, CreatesNothingWhenTheHostAnswersVersionZero) {
  // With the reset value 0 instead of 2400, creation stops after the version query and returns
  // null.
  RecordingHost::reset(0);
  EXPECT_EQ(entry(RecordingHost::callback), nullptr);
  EXPECT_EQ(RecordingHost::opcodes(), std::vector<int32_t>{audioMasterVersion});
  // A missing host callback also yields no record.
  EXPECT_EQ(entry(nullptr), nullptr);
}

// Instances are independent, and each close ends only its own.
TEST_P(PluginEntryPoint, InstancesAreIndependent) {
  AEffect* first = entry(RecordingHost::callback);
  AEffect* second = entry(RecordingHost::callback);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  first->setParameter(first, kInputGain, 0.25f);
  EXPECT_EQ(close(first), 1);
  // Set only on the first, which is already closed, so the second keeps its starting value.
  EXPECT_EQ(second->getParameter(second, kInputGain), 0.5f);
  EXPECT_EQ(close(second), 1);
}

// Every test above runs once for each exported entry name.
INSTANTIATE_TEST_SUITE_P(ExportedNames, PluginEntryPoint,
                         ::testing::Values("VSTPluginMain", "main"));

}  // namespace
