// The two-level dispatcher: which operation each opcode reaches, with which
// operands, what comes back, and what is answered without calling anything.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "TestEffects.h"

namespace {

// Two distinct aligned buffers. The log names their addresses, so an entry shows which pointer an
// operation received. The alignment lets them be reinterpreted as records such as speaker
// arrangements.
alignas(8) char gBuffer[64];
alignas(8) char gSecond[64];

// Gives a pointer the integer form that the dispatcher's value operand carries, as for the
// speaker-arrangement opcodes.
intptr_t addressOf(void* pointer) {
  return reinterpret_cast<intptr_t>(pointer);
}

// One dispatcher call and its expected outcome. It holds the five operands exactly as passed, the
// log entries the call must leave (empty when nothing may be reached) and the integer the
// dispatcher must return.
struct DispatchCase {
  int32_t opcode;
  int32_t index;
  intptr_t value;
  void* ptr;
  float opt;
  std::vector<std::string> calls;
  intptr_t answer;
};

// Lets gtest label a failing case by its opcode and numeric operands; the pointer and expected
// calls are left out.
void PrintTo(const DispatchCase& c, std::ostream* os) {
  *os << "opcode " << c.opcode << " index " << c.index << " value " << c.value;
}

// Each case gets a fresh spy effect with a recording editor, and both write to one log. Editor
// opcodes can therefore be checked in the same table, and an empty expected log proves that
// neither object was called.
class SpyDispatch : public ::testing::TestWithParam<DispatchCase> {
 protected:
  // The log member is declared before the effect, so it is built first and the reference the
  // effect keeps is valid. Names are registered before any call, so entries read "buffer" or
  // "second" rather than "unknown". No host callback is given.
  SpyDispatch() : effect(nullptr, log) {
    log.name(gBuffer, "buffer");
    log.name(gSecond, "second");
    effect.setEditor(new FakeEditor(&effect, log));
  }
  CallLog log;
  SpyEffect effect;
};

// The whole ordered entry list is compared, so an extra call, a missing call or a wrong operand
// each fail, alongside the returned value.
TEST_P(SpyDispatch, ReachesTheOperationWithItsOperands) {
  const DispatchCase& c = GetParam();
  EXPECT_EQ(effect.dispatcher(c.opcode, c.index, c.value, c.ptr, c.opt), c.answer);
  EXPECT_EQ(log.entries, c.calls);
}

// The second buffer's address as a value operand. The speaker-arrangement opcodes must pass it on
// as a pointer, so it logs as "second".
const intptr_t kSecond = addressOf(gSecond);

// With one program, setProgram is reached for value 0 but not for 1 or 5. effMainsChanged suspends
// for 0 and resumes for a nonzero value such as 2. Index 1 of the chunk opcodes becomes isPreset
// true. Block size -1 passes through unchanged. effIdentify is answered with a fixed constant and
// reaches nothing. Integer operations return the spy's kSpyAnswer.
INSTANTIATE_TEST_SUITE_P(
    BaseLevel, SpyDispatch,
    ::testing::Values(
        DispatchCase{effOpen, 0, 0, nullptr, 0.0f, {"open()"}, 0},
        DispatchCase{effClose, 0, 0, nullptr, 0.0f, {"close()"}, 0},
        DispatchCase{effSetProgram, 0, 0, nullptr, 0.0f, {"setProgram(0)"}, 0},
        DispatchCase{effSetProgram, 0, 1, nullptr, 0.0f, {}, 0},
        DispatchCase{effSetProgram, 0, 5, nullptr, 0.0f, {}, 0},
        DispatchCase{effGetProgram, 0, 0, nullptr, 0.0f, {"getProgram()"}, kSpyAnswer},
        DispatchCase{effSetProgramName, 0, 0, gBuffer, 0.0f, {"setProgramName(buffer)"}, 0},
        DispatchCase{effGetProgramName, 0, 0, gBuffer, 0.0f, {"getProgramName(buffer)"}, 0},
        DispatchCase{effGetParamLabel, 3, 0, gBuffer, 0.0f, {"getParameterLabel(3, buffer)"}, 0},
        DispatchCase{
            effGetParamDisplay, 3, 0, gBuffer, 0.0f, {"getParameterDisplay(3, buffer)"}, 0},
        DispatchCase{effGetParamName, 9, 0, gBuffer, 0.0f, {"getParameterName(9, buffer)"}, 0},
        DispatchCase{effSetSampleRate, 0, 0, nullptr, 48000.0f, {"setSampleRate(48000)"}, 0},
        DispatchCase{effSetBlockSize, 0, 512, nullptr, 0.0f, {"setBlockSize(512)"}, 0},
        DispatchCase{effSetBlockSize, 0, intptr_t{-1}, nullptr, 0.0f, {"setBlockSize(-1)"}, 0},
        DispatchCase{effMainsChanged, 0, 0, nullptr, 0.0f, {"suspend()"}, 0},
        DispatchCase{effMainsChanged, 0, 2, nullptr, 0.0f, {"resume()"}, 0},
        DispatchCase{effIdentify, 0, 0, nullptr, 0.0f, {}, 0x4E764566},
        DispatchCase{effGetChunk, 1, 0, gBuffer, 0.0f, {"getChunk(buffer, true)"}, kSpyAnswer},
        DispatchCase{effGetChunk, 0, 0, gBuffer, 0.0f, {"getChunk(buffer, false)"}, kSpyAnswer},
        DispatchCase{
            effSetChunk, 2, 100, gBuffer, 0.0f, {"setChunk(buffer, 100, true)"}, kSpyAnswer}));

// Bool operations come back as 1 and integer ones as the spy's 7, so conversion and forwarding can
// be told apart. getProgramNameIndexed takes value 9 as category and index 4, logging (9, 4,
// buffer). offlineNotify turns index into the start flag. setBypass treats value 2 as true.
// vendorSpecific keeps all four operands, including opt 1.5. setPanLaw takes value as type and opt
// as its float.
INSTANTIATE_TEST_SUITE_P(
    ExtendedLevel, SpyDispatch,
    ::testing::Values(
        DispatchCase{effProcessEvents, 0, 0, gBuffer, 0.0f, {"processEvents(buffer)"}, kSpyAnswer},
        DispatchCase{
            effCanBeAutomated, 1000, 0, nullptr, 0.0f, {"canParameterBeAutomated(1000)"}, 1},
        DispatchCase{effString2Parameter, 2, 0, gBuffer, 0.0f, {"string2parameter(2, buffer)"}, 1},
        DispatchCase{effGetProgramNameIndexed,
                     4,
                     9,
                     gBuffer,
                     0.0f,
                     {"getProgramNameIndexed(9, 4, buffer)"},
                     1},
        DispatchCase{
            effGetInputProperties, 1, 0, gBuffer, 0.0f, {"getInputProperties(1, buffer)"}, 1},
        DispatchCase{
            effGetOutputProperties, 1, 0, gBuffer, 0.0f, {"getOutputProperties(1, buffer)"}, 1},
        DispatchCase{effGetPlugCategory, 0, 0, nullptr, 0.0f, {"getPlugCategory()"}, kSpyAnswer},
        DispatchCase{effOfflineNotify, 1, 3, gBuffer, 0.0f, {"offlineNotify(buffer, 3, true)"}, 1},
        DispatchCase{effOfflineNotify, 0, 3, gBuffer, 0.0f, {"offlineNotify(buffer, 3, false)"}, 1},
        DispatchCase{effOfflinePrepare, 0, 3, gBuffer, 0.0f, {"offlinePrepare(buffer, 3)"}, 1},
        DispatchCase{effOfflineRun, 0, 3, gBuffer, 0.0f, {"offlineRun(buffer, 3)"}, 1},
        DispatchCase{effProcessVarIo, 0, 0, gBuffer, 0.0f, {"processVariableIo(buffer)"}, 1},
        DispatchCase{effSetSpeakerArrangement,
                     0,
                     kSecond,
                     gBuffer,
                     0.0f,
                     {"setSpeakerArrangement(second, buffer)"},
                     1},
        DispatchCase{effSetBypass, 0, 2, nullptr, 0.0f, {"setBypass(true)"}, 1},
        DispatchCase{effSetBypass, 0, 0, nullptr, 0.0f, {"setBypass(false)"}, 1},
        DispatchCase{effGetEffectName, 0, 0, gBuffer, 0.0f, {"getEffectName(buffer)"}, 1},
        DispatchCase{effGetVendorString, 0, 0, gBuffer, 0.0f, {"getVendorString(buffer)"}, 1},
        DispatchCase{effGetProductString, 0, 0, gBuffer, 0.0f, {"getProductString(buffer)"}, 1},
        DispatchCase{effGetVendorVersion, 0, 0, nullptr, 0.0f, {"getVendorVersion()"}, kSpyAnswer},
        DispatchCase{effVendorSpecific,
                     2,
                     3,
                     gBuffer,
                     1.5f,
                     {"vendorSpecific(2, 3, buffer, 1.5)"},
                     kSpyAnswer},
        DispatchCase{effCanDo, 0, 0, gBuffer, 0.0f, {"canDo(buffer)"}, kSpyAnswer},
        DispatchCase{effGetTailSize, 0, 0, nullptr, 0.0f, {"getGetTailSize()"}, kSpyAnswer},
        DispatchCase{effGetParameterProperties,
                     2,
                     0,
                     gBuffer,
                     0.0f,
                     {"getParameterProperties(2, buffer)"},
                     1},
        DispatchCase{effGetVstVersion, 0, 0, nullptr, 0.0f, {"getVstVersion()"}, kSpyAnswer},
        DispatchCase{effGetMidiProgramName,
                     5,
                     0,
                     gBuffer,
                     0.0f,
                     {"getMidiProgramName(5, buffer)"},
                     kSpyAnswer},
        DispatchCase{effGetCurrentMidiProgram,
                     5,
                     0,
                     gBuffer,
                     0.0f,
                     {"getCurrentMidiProgram(5, buffer)"},
                     kSpyAnswer},
        DispatchCase{effGetMidiProgramCategory,
                     5,
                     0,
                     gBuffer,
                     0.0f,
                     {"getMidiProgramCategory(5, buffer)"},
                     kSpyAnswer},
        DispatchCase{
            effHasMidiProgramsChanged, 5, 0, nullptr, 0.0f, {"hasMidiProgramsChanged(5)"}, 1},
        DispatchCase{effGetMidiKeyName, 5, 0, gBuffer, 0.0f, {"getMidiKeyName(5, buffer)"}, 1},
        DispatchCase{effBeginSetProgram, 0, 0, nullptr, 0.0f, {"beginSetProgram()"}, 1},
        DispatchCase{effEndSetProgram, 0, 0, nullptr, 0.0f, {"endSetProgram()"}, 1},
        DispatchCase{effGetSpeakerArrangement,
                     0,
                     kSecond,
                     gBuffer,
                     0.0f,
                     {"getSpeakerArrangement(second, buffer)"},
                     1},
        DispatchCase{
            effShellGetNextPlugin, 0, 0, gBuffer, 0.0f, {"getNextShellPlugin(buffer)"}, kSpyAnswer},
        DispatchCase{effStartProcess, 0, 0, nullptr, 0.0f, {"startProcess()"}, kSpyAnswer},
        DispatchCase{effStopProcess, 0, 0, nullptr, 0.0f, {"stopProcess()"}, kSpyAnswer},
        DispatchCase{effSetTotalSampleToProcess,
                     0,
                     4096,
                     nullptr,
                     0.0f,
                     {"setTotalSampleToProcess(4096)"},
                     kSpyAnswer},
        DispatchCase{effSetPanLaw, 0, 2, nullptr, 0.5f, {"setPanLaw(2, 0.5)"}, 1},
        DispatchCase{effBeginLoadBank, 0, 0, gBuffer, 0.0f, {"beginLoadBank(buffer)"}, kSpyAnswer},
        DispatchCase{
            effBeginLoadProgram, 0, 0, gBuffer, 0.0f, {"beginLoadProgram(buffer)"}, kSpyAnswer},
        DispatchCase{effSetProcessPrecision, 0, 1, nullptr, 0.0f, {"setProcessPrecision(1)"}, 1},
        DispatchCase{effGetNumMidiInputChannels,
                     0,
                     0,
                     nullptr,
                     0.0f,
                     {"getNumMidiInputChannels()"},
                     kSpyAnswer},
        DispatchCase{effGetNumMidiOutputChannels,
                     0,
                     0,
                     nullptr,
                     0.0f,
                     {"getNumMidiOutputChannels()"},
                     kSpyAnswer}));

// The editor's requests, with the key record built from index, value and opt.
INSTANTIATE_TEST_SUITE_P(
    EditorOpcodes, SpyDispatch,
    ::testing::Values(
        DispatchCase{effEditGetRect, 0, 0, gBuffer, 0.0f, {"getRect(buffer)"}, 1},
        DispatchCase{effEditOpen, 0, 0, gSecond, 0.0f, {"open(second)"}, 1},
        DispatchCase{effEditClose, 0, 0, nullptr, 0.0f, {"editorClose()"}, 0},
        DispatchCase{effEditIdle, 0, 0, nullptr, 0.0f, {"idle()"}, 0},
        DispatchCase{effEditKeyDown, 0x41, 0x1FF, nullptr, 3.9f, {"onKeyDown(65, 255, 3)"}, 1},
        DispatchCase{effEditKeyUp, 0x41, 0x1FF, nullptr, 3.9f, {"onKeyUp(65, 255, 3)"}, 1},
        DispatchCase{effEditKeyDown, -7, 0x120, nullptr, -1.5f, {"onKeyDown(-7, 32, 255)"}, 1},
        DispatchCase{effEditKeyDown, 0, 0, nullptr, 1e20f, {"onKeyDown(0, 0, 0)"}, 1},
        DispatchCase{effSetEditKnobMode, 0, 2, nullptr, 0.0f, {"setKnobMode(2)"}, 1}));

// Opcodes that neither level handles reach nothing, not even an operation
// that the opcode's name suggests.
INSTANTIATE_TEST_SUITE_P(Unhandled, SpyDispatch, ::testing::ValuesIn([] {
                           // Every case carries nonzero index and value, a real buffer and opt
                           // 1.0, so a handler that ran would have operands to act on. The
                           // expected answer is 0 with an empty log.
                           std::vector<DispatchCase> cases;
                           // Small values between handled opcodes, negatives, both int32 extremes
                           // and large values. Neither table may map any of them to an operation.
                           for (int32_t opcode :
                                {9,  16,   17,        18, 20, 21,   28,       30, 31,
                                 32, 36,   37,        43, 46, 53,   54,       55, 57,
                                 -1, -100, INT32_MIN, 80, 81, 1000, INT32_MAX}) {
                             cases.push_back(DispatchCase{opcode, 1, 2, gBuffer, 1.0f, {}, 0});
                           }
                           return cases;
                         }()));

// Text buffers and out-locations given as null: nothing is called or written.
INSTANTIATE_TEST_SUITE_P(
    NullPointers, SpyDispatch, ::testing::ValuesIn([] {
      std::vector<DispatchCase> cases;
      // Each listed opcode takes a text buffer, a record or an out-location in ptr. With ptr null
      // the dispatcher must answer 0 and call nothing.
      for (int32_t opcode :
           {effSetProgramName, effGetProgramName, effGetParamLabel, effGetParamDisplay,
            effGetParamName, effEditGetRect, effGetChunk, effString2Parameter,
            effGetProgramNameIndexed, effGetEffectName, effGetVendorString, effGetProductString,
            effCanDo, effGetSpeakerArrangement, effShellGetNextPlugin}) {
        // value is kSecond, so effGetSpeakerArrangement is refused because of its null ptr alone,
        // not a null value location.
        cases.push_back(DispatchCase{opcode, 0, kSecond, nullptr, 0.0f, {}, 0});
      }
      // The reverse case: ptr is valid but value is 0. The input out-location carried in value is
      // therefore null, and effGetSpeakerArrangement must still call nothing.
      cases.push_back(DispatchCase{effGetSpeakerArrangement, 0, 0, gBuffer, 0.0f, {}, 0});
      return cases;
    }()));

// With no editor set, each editor opcode must answer 0 and reach nothing, even with index, value
// and opt all nonzero.
TEST(EditorOpcodes, AnswerZeroAndCallNothingWithoutAnEditor) {
  CallLog log;
  SpyEffect effect(nullptr, log);
  // Passed as ptr to every opcode. Staying null shows that effEditGetRect wrote nothing through it
  // when no editor exists.
  ERect* rect = nullptr;
  for (int32_t opcode : {effEditGetRect, effEditOpen, effEditClose, effEditIdle, effEditKeyDown,
                         effEditKeyUp, effSetEditKnobMode}) {
    EXPECT_EQ(effect.dispatcher(opcode, 1, 1, &rect, 1.0f), 0) << "opcode " << opcode;
  }
  EXPECT_EQ(rect, nullptr);
  EXPECT_TRUE(log.entries.empty());
}

// effEditGetRect's ptr is an ERect** location. It is expected to be filled with the address of the
// editor's own rect member, with answer 1.
TEST(EditorOpcodes, GetRectHandsOutTheEditorsRectangle) {
  CallLog log;
  SpyEffect effect(nullptr, log);
  auto* editor = new FakeEditor(&effect, log);
  effect.setEditor(editor);
  ERect* rect = nullptr;
  EXPECT_EQ(effect.dispatcher(effEditGetRect, 0, 0, &rect, 0.0f), 1);
  EXPECT_EQ(rect, &editor->rect);
}

// Every opcode of both tables and around them, answered by the defaults.
TEST(DefaultAnswers, EveryOpcode) {
  // MinimalEffect overrides only processReplacing, so every answer here comes from the base-class
  // defaults, built with one program and eight parameters.
  MinimalEffect effect(nullptr);
  // The only nonzero defaults. effSetTotalSampleToProcess gives back the 4096 the loop passes as
  // value, and effGetCurrentMidiProgram answers -1. Every other opcode in the range, handled or
  // not, must answer 0.
  const std::map<int32_t, intptr_t> nonZero = {{effIdentify, 0x4E764566},
                                               {effCanBeAutomated, 1},
                                               {effGetVstVersion, 2400},
                                               {effGetCurrentMidiProgram, -1},
                                               {effSetTotalSampleToProcess, 4096}};
  // The range starts below zero and runs past the tables, so the edges are held to the same
  // expectation.
  for (int32_t opcode = -3; opcode <= 85; ++opcode) {
    if (opcode == effClose) {
      continue;  // passed on to close(); the record entry then destroys the effect
    }
    // effGetSpeakerArrangement writes through value as a location (see LocationsAndBuffers), so it
    // gets a real buffer's address. ptr is gBuffer, giving the text defaults writable room.
    const intptr_t value = opcode == effGetSpeakerArrangement ? kSecond : 4096;
    const auto found = nonZero.find(opcode);
    const intptr_t expected = found == nonZero.end() ? 0 : found->second;
    EXPECT_EQ(effect.dispatcher(opcode, 3, value, gBuffer, 0.5f), expected) << "opcode " << opcode;
  }
}

// With three programs, value 2 is in range and stored. Value 3 equals the count and is refused, so
// getProgram still answers 2. The dispatcher returns 0 both times.
TEST(DefaultAnswers, ProgramSelectionComparesWithTheProgramCount) {
  MinimalEffect effect(nullptr, 3);
  EXPECT_EQ(effect.dispatcher(effSetProgram, 0, 2, nullptr, 0.0f), 0);
  EXPECT_EQ(effect.dispatcher(effGetProgram, 0, 0, nullptr, 0.0f), 2);
  EXPECT_EQ(effect.dispatcher(effSetProgram, 0, 3, nullptr, 0.0f), 0);
  EXPECT_EQ(effect.dispatcher(effGetProgram, 0, 0, nullptr, 0.0f), 2);
}

TEST(DefaultAnswers, LocationsAndBuffers) {
  MinimalEffect effect(nullptr);
  void* chunk = gBuffer;
  // The default getChunk answers size 0 and leaves the chunk pointer as it was.
  EXPECT_EQ(effect.dispatcher(effGetChunk, 0, 0, &chunk, 0.0f), 0);
  EXPECT_EQ(chunk, gBuffer);

  VstSpeakerArrangement* input = reinterpret_cast<VstSpeakerArrangement*>(gBuffer);
  VstSpeakerArrangement* output = input;
  // value carries &input and ptr carries &output. Both start non-null, and the default sets both
  // to null.
  EXPECT_EQ(effect.dispatcher(effGetSpeakerArrangement, 0, addressOf(&input), &output, 0.0f), 0);
  EXPECT_EQ(input, nullptr);
  EXPECT_EQ(output, nullptr);

  char text[8] = "keep";
  // The default getProgramNameIndexed leaves the text untouched.
  EXPECT_EQ(effect.dispatcher(effGetProgramNameIndexed, 0, 0, text, 0.0f), 0);
  EXPECT_STREQ(text, "keep");
  // These four defaults clear the text to "". It is refilled before each call, so each opcode is
  // checked on its own.
  for (int32_t opcode :
       {effGetProgramName, effGetParamLabel, effGetParamDisplay, effGetParamName}) {
    std::strcpy(text, "keep");
    effect.dispatcher(opcode, 0, 0, text, 0.0f);
    EXPECT_STREQ(text, "") << "opcode " << opcode;
  }
}

TEST(DefaultAnswers, BlockSizeTakesTheLow32BitsOfValue) {
  MinimalEffect effect(nullptr);
  // 2^32 + 512: the block size is expected to keep only the low 32 bits of value, giving 512.
  const intptr_t value = static_cast<intptr_t>((int64_t{1} << 32) + 512);
  effect.dispatcher(effSetBlockSize, 0, value, nullptr, 0.0f);
  EXPECT_EQ(effect.getBlockSize(), 512);
}

// The category is read from the synth flag at each call, so switching the flag back changes the
// answer again.
TEST(DefaultAnswers, PlugCategoryFollowsTheSynthFlag) {
  MinimalEffect effect(nullptr);
  effect.isSynth(true);
  EXPECT_EQ(effect.dispatcher(effGetPlugCategory, 0, 0, nullptr, 0.0f), kPlugCategSynth);
  effect.isSynth(false);
  EXPECT_EQ(effect.dispatcher(effGetPlugCategory, 0, 0, nullptr, 0.0f), kPlugCategUnknown);
}

}  // namespace
