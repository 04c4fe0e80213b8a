// Requests to the host: opcode and operands sent, how the answer is turned
// into a result, and the result when there is no callback.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "RecordingHost.h"
#include "TestEffects.h"

namespace {

// Aligned buffer used both as a record passed to the host and as the pointer the recording host
// hands back. Either direction can then be compared by address.
alignas(8) char gRecord[64];

// Gives pointer results the intptr_t form the result columns use.
intptr_t addressOf(const void* pointer) {
  return reinterpret_cast<intptr_t>(pointer);
}

// One request. A lambda performs it and reduces its result to an integer. The opcode and operands
// are what the host must receive. hostAnswer is what the recording host returns, result is what
// the lambda must then yield, and resultWithoutHost is what it yields when the effect has no
// callback.
struct RequestCase {
  std::string name;
  std::function<intptr_t(AudioEffectX&)> request;
  int32_t opcode;
  int32_t index;
  intptr_t value;
  void* ptr;
  float opt;
  intptr_t hostAnswer;
  intptr_t result;
  intptr_t resultWithoutHost;
};

void PrintTo(const RequestCase& c, std::ostream* os) {
  *os << c.name;
}

class HostRequest : public ::testing::TestWithParam<RequestCase> {};

// The recorder is reset before the effect is built. The single-call assertion therefore also shows
// that building the effect sends nothing, and that each request sends exactly one call carrying
// the effect's own AEffect.
TEST_P(HostRequest, SendsItsOperandsAndConvertsTheAnswer) {
  const RequestCase& c = GetParam();
  RecordingHost::reset(c.hostAnswer);
  MinimalEffect effect(RecordingHost::callback);
  EXPECT_EQ(c.request(effect), c.result);
  // ASSERT stops the test before front() is read from an empty list.
  ASSERT_EQ(RecordingHost::calls.size(), 1u);
  const HostCall& call = RecordingHost::calls.front();
  EXPECT_EQ(call.effect, effect.getAeffect());
  EXPECT_EQ(call.opcode, c.opcode);
  EXPECT_EQ(call.index, c.index);
  EXPECT_EQ(call.value, c.value);
  EXPECT_EQ(call.ptr, c.ptr);
  EXPECT_EQ(call.opt, c.opt);
}

// With a null callback nothing can be recorded, so only the returned default is checked.
TEST_P(HostRequest, AnswersItsDefaultWithoutACallback) {
  const RequestCase& c = GetParam();
  MinimalEffect effect(nullptr);
  EXPECT_EQ(c.request(effect), c.resultWithoutHost);
}

// Reduces bool results to 0 or 1 for the integer result columns.
intptr_t flag(bool value) {
  return value ? 1 : 0;
}

using E = AudioEffectX;
const intptr_t kRecord = addressOf(gRecord);
// The same bytes as kRecord, viewed as an offline task for offlineRead and offlineWrite.
auto* const kTask = reinterpret_cast<VstOfflineTask*>(gRecord);

// Answer conversions, traced. getMasterVersion answered 0 gives 1, as with no host.
// isInputConnected answered 0 gives true and answered 1 gives false. ioChanged 2, needIdle -1 and
// canHostDo -1 all give 1, and offlineGetCurrentPass 5 gives 1. A negative sample rate keeps
// 44100, and a zero block size keeps 1024.
INSTANTIATE_TEST_SUITE_P(
    Requests, HostRequest,
    ::testing::Values(
        RequestCase{"setParameterAutomated",
                    [](E& e) {
                      e.setParameterAutomated(3, 0.25f);
                      // setParameterAutomated has no result, so the lambda supplies 0; the host's
                      // answer of 5 must not leak into it.
                      return intptr_t{0};
                    },
                    audioMasterAutomate, 3, 0, nullptr, 0.25f, 5, 0, 0},
        RequestCase{"getMasterVersion", [](E& e) { return intptr_t{e.getMasterVersion()}; },
                    audioMasterVersion, 0, 0, nullptr, 0.0f, 2400, 2400, 1},
        RequestCase{"getMasterVersionAnsweredZero",
                    [](E& e) { return intptr_t{e.getMasterVersion()}; }, audioMasterVersion, 0, 0,
                    nullptr, 0.0f, 0, 1, 1},
        RequestCase{"getCurrentUniqueId", [](E& e) { return intptr_t{e.getCurrentUniqueId()}; },
                    audioMasterCurrentId, 0, 0, nullptr, 0.0f, 0x41424344, 0x41424344, 0},
        RequestCase{"masterIdle",
                    [](E& e) {
                      e.masterIdle();
                      return intptr_t{0};
                    },
                    audioMasterIdle, 0, 0, nullptr, 0.0f, 1, 0, 0},
        RequestCase{"isInputConnectedAnsweredZero",
                    [](E& e) { return flag(e.isInputConnected(1)); }, audioMasterPinConnected, 1,
                    0, nullptr, 0.0f, 0, 1, 1},
        RequestCase{"isInputConnectedAnsweredOne",
                    [](E& e) { return flag(e.isInputConnected(1)); }, audioMasterPinConnected, 1,
                    0, nullptr, 0.0f, 1, 0, 1},
        RequestCase{"isOutputConnected", [](E& e) { return flag(e.isOutputConnected(1)); },
                    audioMasterPinConnected, 1, 1, nullptr, 0.0f, 0, 1, 1},
        RequestCase{"wantEvents",
                    [](E& e) {
                      // wantEvents sends its argument in value, not index.
                      e.wantEvents(1);
                      return intptr_t{0};
                    },
                    audioMasterWantMidi, 0, 1, nullptr, 0.0f, 1, 0, 0},
        RequestCase{"getTimeInfo", [](E& e) { return addressOf(e.getTimeInfo(0x200)); },
                    audioMasterGetTime, 0, 0x200, nullptr, 0.0f, kRecord, kRecord, 0},
        RequestCase{"tempoAt", [](E& e) { return intptr_t{e.tempoAt(10)}; }, audioMasterTempoAt,
                    0, 10, nullptr, 0.0f, 120, 120, 0},
        RequestCase{"getNumAutomatableParameters",
                    [](E& e) { return intptr_t{e.getNumAutomatableParameters()}; },
                    audioMasterGetNumAutomatableParameters, 0, 0, nullptr, 0.0f, 8, 8, 0},
        RequestCase{"getParameterQuantization",
                    [](E& e) { return intptr_t{e.getParameterQuantization()}; },
                    audioMasterGetParameterQuantization, 0, 0, nullptr, 0.0f, 3, 3, 0},
        RequestCase{"ioChanged", [](E& e) { return flag(e.ioChanged()); }, audioMasterIOChanged,
                    0, 0, nullptr, 0.0f, 2, 1, 0},
        RequestCase{"needIdle", [](E& e) { return flag(e.needIdle()); }, audioMasterNeedIdle, 0, 0,
                    nullptr, 0.0f, -1, 1, 0},
        RequestCase{"sizeWindow", [](E& e) { return flag(e.sizeWindow(500, 134)); },
                    audioMasterSizeWindow, 500, 134, nullptr, 0.0f, 1, 1, 0},
        RequestCase{"updateSampleRate",
                    [](E& e) { return static_cast<intptr_t>(e.updateSampleRate()); },
                    audioMasterGetSampleRate, 0, 0, nullptr, 0.0f, 48000, 48000, 44100},
        RequestCase{"updateSampleRateAnsweredNegative",
                    [](E& e) { return static_cast<intptr_t>(e.updateSampleRate()); },
                    audioMasterGetSampleRate, 0, 0, nullptr, 0.0f, -5, 44100, 44100},
        RequestCase{"updateBlockSize", [](E& e) { return intptr_t{e.updateBlockSize()}; },
                    audioMasterGetBlockSize, 0, 0, nullptr, 0.0f, 512, 512, 1024},
        RequestCase{"updateBlockSizeAnsweredZero",
                    [](E& e) { return intptr_t{e.updateBlockSize()}; }, audioMasterGetBlockSize, 0,
                    0, nullptr, 0.0f, 0, 1024, 1024},
        RequestCase{"getInputLatency", [](E& e) { return intptr_t{e.getInputLatency()}; },
                    audioMasterGetInputLatency, 0, 0, nullptr, 0.0f, 64, 64, 0},
        RequestCase{"getOutputLatency", [](E& e) { return intptr_t{e.getOutputLatency()}; },
                    audioMasterGetOutputLatency, 0, 0, nullptr, 0.0f, 32, 32, 0},
        RequestCase{"getPreviousPlug", [](E& e) { return addressOf(e.getPreviousPlug(5)); },
                    audioMasterGetPreviousPlug, 0, 0, nullptr, 0.0f, kRecord, kRecord, 0},
        RequestCase{"getNextPlug", [](E& e) { return addressOf(e.getNextPlug(5)); },
                    audioMasterGetNextPlug, 0, 0, nullptr, 0.0f, kRecord, kRecord, 0},
        RequestCase{"willProcessReplacing",
                    [](E& e) { return intptr_t{e.willProcessReplacing()}; },
                    audioMasterWillReplaceOrAccumulate, 0, 0, nullptr, 0.0f, 2, 2, 0},
        RequestCase{"getCurrentProcessLevel",
                    [](E& e) { return intptr_t{e.getCurrentProcessLevel()}; },
                    audioMasterGetCurrentProcessLevel, 0, 0, nullptr, 0.0f, 2, 2, 0},
        RequestCase{"getAutomationState", [](E& e) { return intptr_t{e.getAutomationState()}; },
                    audioMasterGetAutomationState, 0, 0, nullptr, 0.0f, 4, 4, 0},
        RequestCase{"offlineStart",
                    [](E& e) {
                      // offlineStart(file, 3, 2) sends the third argument, 2, as index and the
                      // second, 3, as value, with the file as ptr.
                      return flag(e.offlineStart(reinterpret_cast<VstAudioFile*>(gRecord), 3, 2));
                    },
                    audioMasterOfflineStart, 2, 3, gRecord, 0.0f, 1, 1, 0},
        RequestCase{"offlineReadSource", [](E& e) { return flag(e.offlineRead(kTask, 4, true)); },
                    audioMasterOfflineRead, 1, 4, gRecord, 0.0f, 1, 1, 0},
        RequestCase{"offlineReadDestination",
                    [](E& e) { return flag(e.offlineRead(kTask, 4, false)); },
                    audioMasterOfflineRead, 0, 4, gRecord, 0.0f, 1, 1, 0},
        RequestCase{"offlineWrite", [](E& e) { return flag(e.offlineWrite(kTask, 4)); },
                    audioMasterOfflineWrite, 0, 4, gRecord, 0.0f, 1, 1, 0},
        RequestCase{"offlineGetCurrentPass",
                    [](E& e) { return intptr_t{e.offlineGetCurrentPass()}; },
                    audioMasterOfflineGetCurrentPass, 0, 0, nullptr, 0.0f, 5, 1, 0},
        RequestCase{"offlineGetCurrentMetaPass",
                    [](E& e) { return intptr_t{e.offlineGetCurrentMetaPass()}; },
                    audioMasterOfflineGetCurrentMetaPass, 0, 0, nullptr, 0.0f, 5, 1, 0},
        RequestCase{"setOutputSamplerate",
                    [](E& e) {
                      // The rate travels only in opt as a float; index, value and ptr stay zero.
                      e.setOutputSamplerate(22050.0f);
                      return intptr_t{0};
                    },
                    audioMasterSetOutputSampleRate, 0, 0, nullptr, 22050.0f, 1, 0, 0},
        RequestCase{"getOutputSpeakerArrangement",
                    [](E& e) { return addressOf(e.getOutputSpeakerArrangement()); },
                    audioMasterGetOutputSpeakerArrangement, 0, 0, nullptr, 0.0f, kRecord, kRecord,
                    0},
        RequestCase{"getHostVendorString", [](E& e) { return flag(e.getHostVendorString(gRecord)); },
                    audioMasterGetVendorString, 0, 0, gRecord, 0.0f, 1, 1, 0},
        RequestCase{"getHostProductString",
                    [](E& e) { return flag(e.getHostProductString(gRecord)); },
                    audioMasterGetProductString, 0, 0, gRecord, 0.0f, 1, 1, 0},
        RequestCase{"getHostVendorVersion",
                    [](E& e) { return intptr_t{e.getHostVendorVersion()}; },
                    audioMasterGetVendorVersion, 0, 0, nullptr, 0.0f, 1200, 1200, 0},
        RequestCase{"hostVendorSpecific",
                    [](E& e) { return e.hostVendorSpecific(2, 3, gRecord, 1.5f); },
                    audioMasterVendorSpecific, 2, 3, gRecord, 1.5f, 9, 9, 0},
        RequestCase{"canHostDo", [](E& e) { return intptr_t{e.canHostDo(gRecord)}; },
                    audioMasterCanDo, 0, 0, gRecord, 0.0f, -1, 1, 0},
        RequestCase{"getHostLanguage", [](E& e) { return intptr_t{e.getHostLanguage()}; },
                    audioMasterGetLanguage, 0, 0, nullptr, 0.0f, 2, 2, 0},
        RequestCase{"openWindow",
                    [](E& e) {
                      // The window record goes in ptr, and the host's answer comes back as a
                      // pointer, compared here by address.
                      return addressOf(e.openWindow(reinterpret_cast<VstWindow*>(gRecord)));
                    },
                    audioMasterOpenWindow, 0, 0, gRecord, 0.0f, kRecord, kRecord, 0},
        RequestCase{"closeWindow",
                    [](E& e) {
                      return flag(e.closeWindow(reinterpret_cast<VstWindow*>(gRecord)));
                    },
                    audioMasterCloseWindow, 0, 0, gRecord, 0.0f, 1, 1, 0},
        RequestCase{"getDirectory", [](E& e) { return addressOf(e.getDirectory()); },
                    audioMasterGetDirectory, 0, 0, nullptr, 0.0f, kRecord, kRecord, 0},
        RequestCase{"updateDisplay", [](E& e) { return flag(e.updateDisplay()); },
                    audioMasterUpdateDisplay, 0, 0, nullptr, 0.0f, 1, 1, 0},
        RequestCase{"beginEdit", [](E& e) { return flag(e.beginEdit(4)); }, audioMasterBeginEdit,
                    4, 0, nullptr, 0.0f, 1, 1, 0},
        RequestCase{"endEdit", [](E& e) { return flag(e.endEdit(4)); }, audioMasterEndEdit, 4, 0,
                    nullptr, 0.0f, 1, 1, 0},
        RequestCase{"openFileSelector",
                    [](E& e) {
                      // A file selector record goes in ptr, and the host's answer of 1 reads as
                      // success.
                      return flag(e.openFileSelector(reinterpret_cast<VstFileSelect*>(gRecord)));
                    },
                    audioMasterOpenFileSelector, 0, 0, gRecord, 0.0f, 1, 1, 0},
        RequestCase{"closeFileSelector",
                    [](E& e) {
                      return flag(e.closeFileSelector(reinterpret_cast<VstFileSelect*>(gRecord)));
                    },
                    audioMasterCloseFileSelector, 0, 0, gRecord, 0.0f, 1, 1, 0},
        RequestCase{"getChunkFile", [](E& e) { return flag(e.getChunkFile(gRecord)); },
                    audioMasterGetChunkFile, 0, 0, gRecord, 0.0f, 1, 1, 0},
        RequestCase{"getInputSpeakerArrangement",
                    [](E& e) { return addressOf(e.getInputSpeakerArrangement()); },
                    audioMasterGetInputSpeakerArrangement, 0, 0, nullptr, 0.0f, kRecord, kRecord,
                    0}),
    [](const ::testing::TestParamInfo<RequestCase>& request) { return request.param.name; });

// A null record is refused before any call, even though the host would answer 1.
TEST(HostRequests, NullRecordsAreNotSentToTheHost) {
  RecordingHost::reset(1);
  MinimalEffect effect(RecordingHost::callback);
  EXPECT_FALSE(effect.openFileSelector(nullptr));
  EXPECT_FALSE(effect.closeFileSelector(nullptr));
  EXPECT_FALSE(effect.getChunkFile(nullptr));
  EXPECT_TRUE(RecordingHost::calls.empty());
}

TEST(HostRequests, SampleRateAndBlockSizeUpdatesAreStored) {
  RecordingHost::reset(0);
  // Replaces the single answer from reset with one chosen per opcode: 48000 for the sample rate,
  // 256 otherwise.
  RecordingHost::answerFor = [](const HostCall& call) -> intptr_t {
    return call.opcode == audioMasterGetSampleRate ? 48000 : 256;
  };
  MinimalEffect effect(RecordingHost::callback);
  effect.updateSampleRate();
  effect.updateBlockSize();
  // The answers are kept in the effect, not only returned: 48000 becomes its sample rate and 256
  // its block size.
  EXPECT_EQ(effect.getSampleRate(), 48000.0f);
  EXPECT_EQ(effect.getBlockSize(), 256);
}

// An effect that shows, at the moment the host hears of it, what value the
// automated parameter holds.
class ParameterEffect : public MinimalEffect {
 public:
  using MinimalEffect::MinimalEffect;
  void setParameter(int32_t index, float value) override { values[index] = value; }
  float getParameter(int32_t index) override { return values[index]; }
  // Sized for the default eight parameters; indices used here stay below 8.
  float values[8] = {};
};

TEST(HostRequests, AutomationSetsTheParameterBeforeTellingTheHost) {
  RecordingHost::reset(0);
  float seen = -1.0f;
  ParameterEffect* effectSeen = nullptr;
  // The callback reads the parameter at the moment the host is called. seen therefore holds what
  // was set before the automate request, and it stays -1 if no call came.
  RecordingHost::answerFor = [&](const HostCall& call) -> intptr_t {
    seen = effectSeen->values[call.index];
    return 0;
  };
  ParameterEffect effect(RecordingHost::callback);
  // The callback reads through effectSeen, which is only set here, so the effect must not call the
  // host before this point.
  effectSeen = &effect;
  effect.setParameterAutomated(3, 1.0f);
  ASSERT_EQ(RecordingHost::opcodes(), std::vector<int32_t>{audioMasterAutomate});
  EXPECT_EQ(seen, 1.0f);
}

// With no callback the value is still stored, so setting the parameter does not depend on the
// host.
TEST(HostRequests, AutomationWithoutACallbackStillSetsTheParameter) {
  ParameterEffect effect(nullptr);
  effect.setParameterAutomated(0, 0.5f);
  EXPECT_EQ(effect.values[0], 0.5f);
}

TEST(HostRequests, EventsAreRequestedOnlyByEffectsThatReceiveThem) {
  class MidiEffect : public MinimalEffect {
   public:
    using MinimalEffect::MinimalEffect;
    // Answers 1 only for that exact text, so this effect receives MIDI without being a synth.
    int32_t canDo(const char* text) override {
      return std::string(text) == "receiveVstMidiEvent" ? 1 : 0;
    }
  };
  RecordingHost::reset(0);
  MinimalEffect plain(RecordingHost::callback);
  // Value 1 resumes. A non-synth whose canDo answers 0 asks the host for nothing.
  plain.dispatcher(effMainsChanged, 0, 1, nullptr, 0.0f);
  EXPECT_TRUE(RecordingHost::calls.empty());

  // Once the synth flag is set, resuming sends one request. The receiver's resume sends a second,
  // and its suspend with value 0 sends none.
  plain.isSynth(true);
  plain.dispatcher(effMainsChanged, 0, 1, nullptr, 0.0f);
  MidiEffect receiver(RecordingHost::callback);
  receiver.dispatcher(effMainsChanged, 0, 1, nullptr, 0.0f);
  receiver.dispatcher(effMainsChanged, 0, 0, nullptr, 0.0f);
  EXPECT_EQ(RecordingHost::opcodes(),
            (std::vector<int32_t>{audioMasterWantMidi, audioMasterWantMidi}));
  // The events request carries 1 in value.
  EXPECT_EQ(RecordingHost::calls.back().value, 1);
}

}  // namespace
