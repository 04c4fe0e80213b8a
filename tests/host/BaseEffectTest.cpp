// The base effect: the record it builds, the record entries, the settings it
// keeps, the plain editor's defaults and the speaker-arrangement tools.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "TestEffects.h"
#include "host/Trampolines.h"

namespace {

// MinimalEffect's extra arguments end up in numPrograms (3) and numParams (5). Every other field
// must keep the base defaults: one input, two outputs, only the replacing flag, and zero reserved
// fields.
TEST(BaseRecord, IsFilledByTheConstructor) {
  MinimalEffect effect(nullptr, 3, 5);
  const AEffect& record = *effect.getAeffect();
  EXPECT_EQ(record.magic, 0x56737450);
  EXPECT_EQ(record.dispatcher, &dispatchTrampoline);
  EXPECT_EQ(record.process, &processTrampoline);
  EXPECT_EQ(record.setParameter, &setParameterTrampoline);
  EXPECT_EQ(record.getParameter, &getParameterTrampoline);
  EXPECT_EQ(record.processReplacing, &processReplacingTrampoline);
  EXPECT_EQ(record.processDoubleReplacing, &processDoubleReplacingTrampoline);
  EXPECT_EQ(record.numPrograms, 3);
  EXPECT_EQ(record.numParams, 5);
  EXPECT_EQ(record.numInputs, 1);
  EXPECT_EQ(record.numOutputs, 2);
  EXPECT_EQ(record.flags, effFlagsCanReplacing);
  EXPECT_EQ(record.resvd1, 0);
  EXPECT_EQ(record.resvd2, 0);
  EXPECT_EQ(record.initialDelay, 0);
  EXPECT_EQ(record.realQualities, 0);
  EXPECT_EQ(record.offQualities, 0);
  EXPECT_EQ(record.ioRatio, 1.0f);
  // object must point at the AudioEffect base subobject, because that is the type the record
  // stores.
  EXPECT_EQ(record.object, static_cast<AudioEffect*>(&effect));
  EXPECT_EQ(record.user, nullptr);
  EXPECT_EQ(record.uniqueID, 0x4E6F4566);  // 'NoEf'
  EXPECT_EQ(record.version, 1);
  // Building the string with an explicit length keeps embedded zero bytes, so all 56 future bytes
  // are compared.
  EXPECT_EQ(std::string(record.future, sizeof record.future), std::string(56, '\0'));
  EXPECT_EQ(effect.getSampleRate(), 44100.0f);
  EXPECT_EQ(effect.getBlockSize(), 1024);
  EXPECT_EQ(effect.getProgram(), 0);
  EXPECT_EQ(effect.getEditor(), nullptr);
}

// The effect lives on the heap because effClose destroys it. The destroyed flags show the fixture
// whether it still has to free the effect.
class RecordEntries : public ::testing::Test {
 protected:
  RecordEntries() : effect(new SpyEffect(nullptr, log, &effectDestroyed)) {
    effect->setEditor(new FakeEditor(effect, log, &editorDestroyed));
    // Naming the buffer arrays lets log entries show "inputs" and "outputs" instead of addresses,
    // which the expected strings below depend on.
    log.name(inputs, "inputs");
    log.name(outputs, "outputs");
    log.name(doubleInputs, "doubleInputs");
    log.name(doubleOutputs, "doubleOutputs");
  }
  // Deleting again after effClose would destroy the effect twice.
  ~RecordEntries() override {
    if (!effectDestroyed) {
      delete effect;
    }
  }

  CallLog log;
  bool effectDestroyed = false;
  bool editorDestroyed = false;
  SpyEffect* effect;
  // Only the addresses of these arrays matter, so their contents stay null.
  float* inputs[2] = {};
  float* outputs[2] = {};
  double* doubleInputs[2] = {};
  double* doubleOutputs[2] = {};
};

TEST_F(RecordEntries, ForwardToTheEffect) {
  AEffect* record = effect->getAeffect();
  record->setParameter(record, 4, 0.25f);
  EXPECT_EQ(record->getParameter(record, 6), 0.75f);
  record->process(record, inputs, outputs, 16);
  record->processReplacing(record, inputs, outputs, 32);
  record->processDoubleReplacing(record, doubleInputs, doubleOutputs, 64);
  // Returning kSpyAnswer shows that the record's dispatcher passes the effect's answer straight
  // back.
  EXPECT_EQ(record->dispatcher(record, effGetVendorVersion, 0, 0, nullptr, 0.0f), kSpyAnswer);
  EXPECT_EQ(log.entries,
            (std::vector<std::string>{
                "setParameter(4, 0.25)", "getParameter(6)", "process(inputs, outputs, 16)",
                "processReplacing(inputs, outputs, 32)",
                "processDoubleReplacing(doubleInputs, doubleOutputs, 64)", "getVendorVersion()"}));
}

TEST_F(RecordEntries, CloseDestroysTheEffectAndItsEditorAndAnswersOne) {
  AEffect* record = effect->getAeffect();
  // One effClose must log a single close(), answer 1 and destroy both the effect and its attached
  // editor.
  EXPECT_EQ(record->dispatcher(record, effClose, 0, 0, nullptr, 0.0f), 1);
  EXPECT_EQ(log.entries, std::vector<std::string>{"close()"});
  EXPECT_TRUE(effectDestroyed);
  EXPECT_TRUE(editorDestroyed);
}

// Outputs are preset to 9 so any write by the base process shows up as a changed value.
TEST(BaseProcess, LeavesTheOutputsUntouched) {
  MinimalEffect effect(nullptr);
  float left[4] = {1, 2, 3, 4};
  float right[4] = {5, 6, 7, 8};
  float outLeft[4] = {9, 9, 9, 9};
  float outRight[4] = {9, 9, 9, 9};
  float* inputs[2] = {left, right};
  float* outputs[2] = {outLeft, outRight};
  AEffect* record = effect.getAeffect();
  record->process(record, inputs, outputs, 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(outLeft[i], 9.0f);
    EXPECT_EQ(outRight[i], 9.0f);
  }
}

// Pairs a setter, called through a pointer to member, with the one flag bit it must control. name
// is used for printing and for the test names.
struct FlagCase {
  const char* name;
  void (AudioEffectX::*setter)(bool);
  int32_t bit;
};

// GoogleTest calls this to print a parameter in failure messages, instead of dumping raw bytes.
void PrintTo(const FlagCase& c, std::ostream* os) {
  *os << c.name;
}

class FlagSetter : public ::testing::TestWithParam<FlagCase> {};

// Each setter turns its own bit on and off and leaves every other bit alone.
TEST_P(FlagSetter, TouchesOnlyItsBit) {
  const FlagCase& c = GetParam();
  MinimalEffect effect(nullptr);
  int32_t& flags = effect.getAeffect()->flags;
  // Each case runs once with every other bit clear and once with every other bit set. For hasVu
  // with ~0, true must leave ~0, and false must leave ~0 & ~0x4.
  for (const int32_t others : {0, ~0}) {
    flags = others;
    (effect.*c.setter)(true);
    EXPECT_EQ(flags, others | c.bit);
    (effect.*c.setter)(false);
    EXPECT_EQ(flags, others & ~c.bit);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Flags, FlagSetter,
    ::testing::Values(FlagCase{"hasClip", &AudioEffectX::hasClip, 0x2},
                      FlagCase{"hasVu", &AudioEffectX::hasVu, 0x4},
                      FlagCase{"canMono", &AudioEffectX::canMono, 0x8},
                      FlagCase{"canProcessReplacing", &AudioEffectX::canProcessReplacing, 0x10},
                      FlagCase{"programsAreChunks", &AudioEffectX::programsAreChunks, 0x20},
                      FlagCase{"isSynth", &AudioEffectX::isSynth, 0x100},
                      FlagCase{"noTail", &AudioEffectX::noTail, 0x200},
                      FlagCase{"wantAsyncOperation", &AudioEffectX::wantAsyncOperation, 0x400},
                      FlagCase{"hasExternalBuffer", &AudioEffectX::hasExternalBuffer, 0x800},
                      FlagCase{"canDoubleReplacing", &AudioEffectX::canDoubleReplacing, 0x1000}),
    [](const ::testing::TestParamInfo<FlagCase>& flag) { return std::string(flag.param.name); });

// Attaching an editor must add effFlagsHasEditor, and detaching must remove only that bit.
TEST(BaseSettings, EditorFlagFollowsTheAttachedEditor) {
  CallLog log;
  MinimalEffect effect(nullptr);
  auto* editor = new FakeEditor(&effect, log);
  effect.setEditor(editor);
  EXPECT_EQ(effect.getEditor(), editor);
  EXPECT_EQ(effect.getAeffect()->flags, effFlagsCanReplacing | effFlagsHasEditor);
  effect.setEditor(nullptr);
  EXPECT_EQ(effect.getAeffect()->flags, effFlagsCanReplacing);
  // The editor is detached by then, so the test frees it itself.
  delete editor;
}

TEST(BaseSettings, SettersStoreIntoTheRecordAndFields) {
  MinimalEffect effect(nullptr);
  effect.setUniqueID(0x41424344);
  effect.setNumInputs(6);
  effect.setNumOutputs(4);
  effect.setInitialDelay(128);
  effect.setRealtimeQualities(3);
  effect.setOfflineQualities(5);
  const AEffect& record = *effect.getAeffect();
  EXPECT_EQ(record.uniqueID, 0x41424344);
  EXPECT_EQ(record.numInputs, 6);
  EXPECT_EQ(record.numOutputs, 4);
  EXPECT_EQ(record.initialDelay, 128);
  EXPECT_EQ(record.realQualities, 3);
  EXPECT_EQ(record.offQualities, 5);

  // Values from the direct setter are then overwritten through the dispatcher. effSetSampleRate
  // takes the float argument and effSetBlockSize takes the integer value.
  effect.setBlockSizeAndSampleRate(256, 96000.0f);
  EXPECT_EQ(effect.getBlockSize(), 256);
  EXPECT_EQ(effect.getSampleRate(), 96000.0f);
  effect.dispatcher(effSetSampleRate, 0, 0, nullptr, 22050.0f);
  effect.dispatcher(effSetBlockSize, 0, 64, nullptr, 0.0f);
  EXPECT_EQ(effect.getSampleRate(), 22050.0f);
  EXPECT_EQ(effect.getBlockSize(), 64);
}

// AEffEditor on its own answers false to everything. Yet open still marks it open, and getRect
// writes null through the pointer it is given.
TEST(PlainEditor, AnswersWithItsDefaults) {
  MinimalEffect effect(nullptr);
  AEffEditor editor(&effect);
  EXPECT_EQ(editor.getEffect(), &effect);
  ERect rect{};
  ERect* rectAddress = &rect;
  EXPECT_FALSE(editor.getRect(&rectAddress));
  EXPECT_EQ(rectAddress, nullptr);
  EXPECT_FALSE(editor.isOpen());
  int window = 0;
  EXPECT_FALSE(editor.open(&window));
  EXPECT_TRUE(editor.isOpen());
  editor.close();
  EXPECT_FALSE(editor.isOpen());
  VstKeyCode key{0x41, 0, 0};
  EXPECT_FALSE(editor.onKeyDown(key));
  EXPECT_FALSE(editor.onKeyUp(key));
  EXPECT_FALSE(editor.onWheel(1.0f));
  EXPECT_FALSE(editor.setKnobMode(2));
}

TEST(PlainEditor, AttachedToAnEffectAnswersThroughTheDispatcher) {
  MinimalEffect effect(nullptr);
  effect.setEditor(new AEffEditor(&effect));
  // rect starts as a non-null pointer so the test can see that effEditGetRect overwrote it with
  // null.
  ERect* rect = reinterpret_cast<ERect*>(&effect);
  int window = 0;
  VstKeyCode* unused = nullptr;
  // Each opcode is routed to the plain editor, whose false comes back as 0.
  EXPECT_EQ(effect.dispatcher(effEditGetRect, 0, 0, &rect, 0.0f), 0);
  EXPECT_EQ(rect, nullptr);
  EXPECT_EQ(effect.dispatcher(effEditOpen, 0, 0, &window, 0.0f), 0);
  EXPECT_EQ(effect.dispatcher(effEditKeyDown, 0x41, 0, unused, 0.0f), 0);
  EXPECT_EQ(effect.dispatcher(effSetEditKnobMode, 0, 1, nullptr, 0.0f), 0);
}

// The destructor frees both arrangements even when a test stops early. Deallocating a null
// location is accepted.
class SpeakerTools : public ::testing::Test {
 protected:
  ~SpeakerTools() override {
    effect.deallocateArrangement(&first);
    effect.deallocateArrangement(&second);
  }

  // Every field is derived from azimuth, so speakers differ in each field: azimuth 1 gives
  // elevation 2, radius 3, reserved 4 and type 5. The future bytes are set to 0x5A so that a copy
  // which skips them shows up.
  static void fill(VstSpeakerProperties& speaker, const char* name, float azimuth) {
    std::strcpy(speaker.name, name);
    speaker.azimuth = azimuth;
    speaker.elevation = azimuth + 1;
    speaker.radius = azimuth + 2;
    speaker.reserved = azimuth + 3;
    speaker.type = static_cast<int32_t>(azimuth) + 4;
    std::memset(speaker.future, 0x5A, sizeof speaker.future);
  }

  // Compares every field, including the raw future bytes, since copies must carry all of them.
  static void expectSameSpeaker(const VstSpeakerProperties& a, const VstSpeakerProperties& b) {
    EXPECT_STREQ(a.name, b.name);
    EXPECT_EQ(a.azimuth, b.azimuth);
    EXPECT_EQ(a.elevation, b.elevation);
    EXPECT_EQ(a.radius, b.radius);
    EXPECT_EQ(a.reserved, b.reserved);
    EXPECT_EQ(a.type, b.type);
    EXPECT_EQ(std::memcmp(a.future, b.future, sizeof a.future), 0);
  }

  MinimalEffect effect{nullptr};
  VstSpeakerArrangement* first = nullptr;
  VstSpeakerArrangement* second = nullptr;
};

TEST_F(SpeakerTools, AllocateGivesAZeroedBlockAndReplacesAnOldOne) {
  ASSERT_TRUE(effect.allocateArrangement(&first, 1));
  // A second allocation into the same location replaces the one-channel block with a zeroed
  // three-channel block.
  ASSERT_TRUE(effect.allocateArrangement(&first, 3));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->numChannels, 3);
  EXPECT_EQ(first->type, 0);
  const auto* bytes = reinterpret_cast<const unsigned char*>(speakersOf(first));
  EXPECT_EQ(std::vector<unsigned char>(bytes, bytes + 3 * sizeof(VstSpeakerProperties)),
            std::vector<unsigned char>(3 * sizeof(VstSpeakerProperties), 0));

  // A negative channel count fails and leaves the location null.
  EXPECT_FALSE(effect.allocateArrangement(&first, -1));
  EXPECT_EQ(first, nullptr);
}

TEST_F(SpeakerTools, DeallocateClearsTheLocation) {
  ASSERT_TRUE(effect.allocateArrangement(&first, 2));
  EXPECT_TRUE(effect.deallocateArrangement(&first));
  EXPECT_EQ(first, nullptr);
  // Deallocating an already-null location still reports success.
  EXPECT_TRUE(effect.deallocateArrangement(&first));
}

TEST_F(SpeakerTools, CopySpeakerCutsTheNameAt63Characters) {
  VstSpeakerProperties from{};
  VstSpeakerProperties to{};
  // Filling the target with 0x33 exposes any byte the copy fails to write.
  std::memset(&to, 0x33, sizeof to);
  fill(from, "", 10.0f);
  std::memset(from.name, 'n', sizeof from.name);  // no terminator at all
  EXPECT_TRUE(effect.copySpeaker(&to, &from));
  EXPECT_EQ(std::string(to.name), std::string(63, 'n'));
  // Once the source is cut at 63 characters, the whole copy must match it field for field.
  from.name[63] = '\0';
  expectSameSpeaker(to, from);

  EXPECT_FALSE(effect.copySpeaker(nullptr, &from));
  EXPECT_FALSE(effect.copySpeaker(&to, nullptr));
}

// The target holds seven channels before the match, so matching must also shrink it to the
// source's count of two.
TEST_F(SpeakerTools, MatchCopiesTypeAndEverySpeaker) {
  ASSERT_TRUE(effect.allocateArrangement(&second, 2));
  second->type = 5;
  fill(speakersOf(second)[0], "Left", 1.0f);
  fill(speakersOf(second)[1], "Right", 2.0f);
  ASSERT_TRUE(effect.allocateArrangement(&first, 7));

  EXPECT_TRUE(effect.matchArrangement(&first, second));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->type, 5);
  EXPECT_EQ(first->numChannels, 2);
  expectSameSpeaker(speakersOf(first)[0], speakersOf(second)[0]);
  expectSameSpeaker(speakersOf(first)[1], speakersOf(second)[1]);

  // A null source fails.
  EXPECT_FALSE(effect.matchArrangement(&first, nullptr));
}

TEST_F(SpeakerTools, MatchStopsAtTheFirstSpeakerThatFailsToCopy) {
  class RefusingEffect : public MinimalEffect {
   public:
    using MinimalEffect::MinimalEffect;
    // The first call succeeds (1 < 2) and the second fails (2 < 2). A final count of 2 out of
    // three speakers therefore shows that matching stopped at the first refusal.
    bool copySpeaker(VstSpeakerProperties*, VstSpeakerProperties*) override { return ++copies < 2; }
    int copies = 0;
  };
  RefusingEffect refusing(nullptr);
  ASSERT_TRUE(effect.allocateArrangement(&second, 3));
  EXPECT_FALSE(refusing.matchArrangement(&first, second));
  EXPECT_EQ(refusing.copies, 2);
}

}  // namespace
