// VSTShell as the host reaches it through the record: parameters and what
// they set in the engine, texts, program name, identity, sample rate and
// processing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dsp/ParameterTable.h"
#include "effect/VSTShell.h"
#include "host/EffectFactory.h"
#include "tests/dsp/CallerState.h"
#include "tests/host/RecordingHost.h"

namespace {

// Shows the engine that the effect keeps.
class InspectableShell : public VSTShell {
 public:
  using VSTShell::VSTShell;
  // Returns the base class's own engine by reference, so each test reads the atomics that
  // setParameter and the process calls write, not a snapshot.
  SignalEngine& signalEngine() { return *engine; }
};

// Each test gets a fresh shell with no host callback, reached only through its record's function
// pointers the way a host reaches it; the shell is never deleted here, only closed through
// effClose.
class ShellTest : public ::testing::Test {
 protected:
  // record is taken from shell in the initializer list, which works only because shell is declared
  // before record below; swapping the two members would read shell before it is set.
  ShellTest() : shell(new InspectableShell(nullptr)), record(shell->getAeffect()) {}
  // Every fixture test ends with this close, which is why the dispatcher sweep below skips
  // effClose instead of closing twice.
  ~ShellTest() override { dispatch(effClose); }

  // Defaults of zero and null give the common call shape, so most tests pass only the opcode and
  // the operands that matter.
  intptr_t dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                    float opt = 0.0f) {
    return record->dispatcher(record, opcode, index, value, ptr, opt);
  }
  void set(int32_t index, float value) { record->setParameter(record, index, value); }
  float get(int32_t index) { return record->getParameter(record, index); }
  SignalEngine& engine() { return shell->signalEngine(); }

  // Up to 40 bytes of a text opcode's output, with 'X' where nothing was written.
  std::string textOf(int32_t opcode, int32_t index) {
    char buffer[41];
    std::memset(buffer, 'X', sizeof buffer);
    buffer[40] = '\0';
    dispatch(opcode, index, 0, buffer);
    // Keeps all 40 bytes, NULs included, so a test sees both what was written and where the
    // writing stopped; buffer[40] only ends the array and is never returned.
    return std::string(buffer, 40);
  }
  // Builds the matching expectation: the written bytes, then 'X' up to 40; for example
  // written(std::string("f", 2)) is 'f', a NUL and 38 X. Callers keep text at 40 bytes or fewer.
  static std::string written(const std::string& text) {
    return text + std::string(40 - text.size(), 'X');
  }

  InspectableShell* shell;
  AEffect* record;
};

// No fixture here: the factory's own instance is closed through its dispatcher at the end, and
// that close must answer 1.
TEST(ShellFactory, CreatesAShellWhoseRecordPointsBackAtIt) {
  AudioEffect* effect = createEffectInstance(nullptr);
  AEffect* record = effect->getAeffect();
  EXPECT_EQ(record->object, effect);
  EXPECT_NE(dynamic_cast<VSTShell*>(effect), nullptr);
  EXPECT_EQ(record->flags, effFlagsHasEditor | effFlagsCanReplacing | effFlagsCanDoubleReplacing);
  EXPECT_NE(effect->getEditor(), nullptr);
  EXPECT_EQ(record->dispatcher(record, effClose, 0, 0, nullptr, 0.0f), 1);
}

// One row of the table-driven mapping tests; expected is a double so gains, mode positions and
// switches (as 1.0 or 0.0) compare in one type.
struct MappingCase {
  int32_t index;
  float value;
  const char* field;
  double expected;
};

// googletest finds this overload to name a row in failure messages, instead of dumping the
// struct's bytes.
void PrintTo(const MappingCase& c, std::ostream* os) {
  *os << "setParameter(" << c.index << ", " << c.value << ") -> " << c.field;
}

// Reads one engine field by the name a row gives, switches as 1.0 or 0.0; map::at throws
// std::out_of_range on an unknown name, so a misspelled field fails the test instead of reading
// the wrong one.
double derivedValue(SignalEngine& engine, const std::string& field) {
  const std::map<std::string, std::function<double()>> fields = {
      {"inputGain", [&] { return engine.inputGain.load(); }},
      {"outputGain", [&] { return engine.outputGain.load(); }},
      {"inputMode", [&] { return engine.inputMode.load(); }},
      {"driveOn", [&] { return engine.driveStage.driveOn.load() ? 1.0 : 0.0; }},
      {"overdriveOn", [&] { return engine.driveStage.overdriveOn.load() ? 1.0 : 0.0; }},
      {"lowBoostOn", [&] { return engine.lowBoostOn.load() ? 1.0 : 0.0; }},
      {"highBoostOn", [&] { return engine.highBoostOn.load() ? 1.0 : 0.0; }},
      {"bypassOn", [&] { return engine.bypassOn.load() ? 1.0 : 0.0; }}};
  return fields.at(field)();
}

// Parameterised over MappingCase rows while keeping the fixture, so every row starts from a fresh
// shell and earlier rows leave nothing behind.
class ParameterMapping : public ShellTest, public ::testing::WithParamInterface<MappingCase> {};

TEST_P(ParameterMapping, StoresTheDerivedValue) {
  const MappingCase& c = GetParam();
  set(c.index, c.value);
  // Exact comparison: every expected value is one the mapping must produce bit for bit, such as
  // 0.75 giving 1.5.
  EXPECT_EQ(derivedValue(engine(), c.field), c.expected);
}

// The smallest float above 0.5; the switch rows pair it with 0.5 itself, so together they pin the
// threshold: 0.5 is off, the next representable value is on.
const float kJustAboveHalf = std::nextafter(0.5f, 1.0f);

INSTANTIATE_TEST_SUITE_P(Gains, ParameterMapping,
                         ::testing::Values(MappingCase{kInputGain, 0.75f, "inputGain", 1.5},
                                           MappingCase{kInputGain, 0.0f, "inputGain", 0},
                                           MappingCase{kInputGain, 1.5f, "inputGain", 3.0},
                                           MappingCase{kInputGain, -0.5f, "inputGain", -1.0},
                                           MappingCase{kOutputGain, 0.25f, "outputGain", 0.5},
                                           MappingCase{kOutputGain, 1.0f, "outputGain", 2.0},
                                           MappingCase{kOutputGain, 0.1f, "outputGain",
                                                       2.0 * static_cast<double>(0.1f)}));

// The rows agree with mode as raw times four plus one half, truncated toward zero, saturated to
// the int range, NaN giving 0: 0.124 gives 0.996 and so 0, 0.125 gives exactly 1, 0.625 gives
// exactly 3, and -1.0 gives -3.5, truncated to -3 rather than floored to -4.
INSTANTIATE_TEST_SUITE_P(
    InputModes, ParameterMapping,
    ::testing::Values(
        MappingCase{kInputMode, 0.124f, "inputMode", 0},
        MappingCase{kInputMode, 0.125f, "inputMode", 1},
        MappingCase{kInputMode, 0.374f, "inputMode", 1},
        MappingCase{kInputMode, 0.375f, "inputMode", 2},
        MappingCase{kInputMode, 0.625f, "inputMode", 3},
        MappingCase{kInputMode, 0.874f, "inputMode", 3},
        MappingCase{kInputMode, 0.875f, "inputMode", 4},
        MappingCase{kInputMode, 1.0f, "inputMode", 4},
        MappingCase{kInputMode, 2.0f, "inputMode", 8},
        MappingCase{kInputMode, -1.0f, "inputMode", -3},
        MappingCase{kInputMode, 1e30f, "inputMode", 2147483647},
        MappingCase{kInputMode, -1e30f, "inputMode", -2147483648.0},
        MappingCase{kInputMode, std::numeric_limits<float>::infinity(), "inputMode", 2147483647},
        MappingCase{kInputMode, -std::numeric_limits<float>::infinity(), "inputMode",
                    -2147483648.0},
        MappingCase{kInputMode, std::numeric_limits<float>::quiet_NaN(), "inputMode", 0},
        MappingCase{kInputMode, -std::numeric_limits<float>::quiet_NaN(), "inputMode", 0}));

// On needs strictly more than 0.5; out-of-range values are not clamped first, so 7.0 turns bypass
// on and -1.0 leaves it off.
INSTANTIATE_TEST_SUITE_P(Switches, ParameterMapping,
                         ::testing::Values(MappingCase{kDrive, 0.5f, "driveOn", 0},
                                           MappingCase{kDrive, kJustAboveHalf, "driveOn", 1},
                                           MappingCase{kOverdrive, 0.5f, "overdriveOn", 0},
                                           MappingCase{kOverdrive, kJustAboveHalf, "overdriveOn",
                                                       1},
                                           MappingCase{kLowBoost, 0.5f, "lowBoostOn", 0},
                                           MappingCase{kLowBoost, kJustAboveHalf, "lowBoostOn", 1},
                                           MappingCase{kHighBoost, 0.5f, "highBoostOn", 0},
                                           MappingCase{kHighBoost, 1.0f, "highBoostOn", 1},
                                           MappingCase{kBypass, 0.5f, "bypassOn", 0},
                                           MappingCase{kBypass, 7.0f, "bypassOn", 1},
                                           MappingCase{kBypass, -1.0f, "bypassOn", 0}));

// Each switch goes on and then back to 0.25, so a switch that only latched on would be caught.
TEST_F(ShellTest, SwitchesTurnOffAgain) {
  for (int32_t index : {kDrive, kOverdrive, kLowBoost, kHighBoost, kBypass}) {
    set(index, 1.0f);
    set(index, 0.25f);
  }
  for (const char* field : {"driveOn", "overdriveOn", "lowBoostOn", "highBoostOn", "bypassOn"}) {
    EXPECT_EQ(derivedValue(engine(), field), 0.0) << field;
  }
}

TEST_F(ShellTest, ParametersStartAtTheirDefaults) {
  // Indexed by parameter number: only input gain (0) and output gain (7) start at 0.5 and all
  // others at 0, in the order the names test gives.
  const std::vector<float> defaults = {0.5f, 0, 0, 0, 0, 0, 0, 0.5f};
  for (int32_t index = 0; index < kNumParameters; ++index) {
    EXPECT_EQ(get(index), defaults[static_cast<size_t>(index)]) << "parameter " << index;
  }
}

// The engine starts in the state that its raw defaults give: applying each
// default again changes no derived value.
TEST_F(ShellTest, DerivedValuesStartAsTheDefaultsGive) {
  const std::vector<std::string> fields = {"inputGain",   "outputGain", "inputMode",   "driveOn",
                                           "overdriveOn", "lowBoostOn", "highBoostOn", "bypassOn"};
  std::map<std::string, double> initial;
  for (const std::string& field : fields) {
    initial[field] = derivedValue(engine(), field);
  }
  // Re-applying each stored raw value must reproduce the constructed engine, so a constructor that
  // set the engine differently from what its defaults derive to fails here.
  for (int32_t index = 0; index < kNumParameters; ++index) {
    set(index, get(index));
  }
  for (const std::string& field : fields) {
    EXPECT_EQ(derivedValue(engine(), field), initial[field]) << field;
  }
}

// The kind that the table gives each parameter, which decides the editor's
// control for it, is what the effect does with its value.
TEST_F(ShellTest, EachParameterBehavesAsItsKind) {
  // The .at below throws for any table index missing here, so a parameter added to the table
  // without a field fails the test.
  const std::map<int32_t, std::string> fieldOf = {
      {kInputGain, "inputGain"},   {kInputMode, "inputMode"},  {kDrive, "driveOn"},
      {kOverdrive, "overdriveOn"}, {kLowBoost, "lowBoostOn"},  {kHighBoost, "highBoostOn"},
      {kBypass, "bypassOn"},       {kOutputGain, "outputGain"}};
  for (const ParameterInfo& info : kParameters) {
    const std::string& field = fieldOf.at(info.index);
    switch (info.kind) {
      case ParameterKind::Gain:
        set(info.index, 0.75f);
        EXPECT_EQ(derivedValue(engine(), field), 1.5) << info.name;
        break;
      // position / (kNumInputModes - 1) spreads the positions over 0 to 1; under the rounding the
      // InputModes rows pin, each lands exactly on its own position.
      case ParameterKind::Mode:
        for (int32_t position = 0; position < kNumInputModes; ++position) {
          set(info.index, static_cast<float>(position) / (kNumInputModes - 1));
          EXPECT_EQ(derivedValue(engine(), field), position) << info.name;
        }
        break;
      // Same threshold as the Switches rows: 0.5 off, just above it on.
      case ParameterKind::Switch:
        set(info.index, 0.5f);
        EXPECT_EQ(derivedValue(engine(), field), 0.0) << info.name;
        set(info.index, kJustAboveHalf);
        EXPECT_EQ(derivedValue(engine(), field), 1.0) << info.name;
        break;
    }
  }
}

// Every value comes back exactly, in range or not, and lands in its own parameter.
TEST_F(ShellTest, ParametersReadBackWhatWasSet) {
  // Each parameter gets value plus its index, e.g. 0.3 becomes 7.3 at index 7, so a write landing
  // in a neighbour shows; the sum is computed the same way on both sides, so exact float
  // comparison holds.
  for (const float value : {0.3f, 1.7f, -0.2f, kJustAboveHalf, 0.0f}) {
    for (int32_t index = 0; index < kNumParameters; ++index) {
      set(index, value + static_cast<float>(index));
    }
    for (int32_t index = 0; index < kNumParameters; ++index) {
      EXPECT_EQ(get(index), value + static_cast<float>(index)) << "parameter " << index;
    }
  }
}

// Out-of-range writes must not wrap into the table: the distinct values 0.1 to 0.8 set first must
// all survive, and out-of-range reads answer 0.
TEST_F(ShellTest, IndicesOutsideTheTableChangeAndReadNothing) {
  for (int32_t index = 0; index < kNumParameters; ++index) {
    set(index, 0.1f * static_cast<float>(index + 1));
  }
  // Reads the atomic once into a plain double to compare after the stray writes.
  const double inputGain = engine().inputGain;
  set(8, 0.9f);
  set(-1, 0.9f);
  set(1000, 0.9f);
  for (int32_t index = 0; index < kNumParameters; ++index) {
    EXPECT_EQ(get(index), 0.1f * static_cast<float>(index + 1)) << "parameter " << index;
  }
  EXPECT_EQ(engine().inputGain, inputGain);
  EXPECT_EQ(get(8), 0.0f);
  EXPECT_EQ(get(-1), 0.0f);
}

TEST_F(ShellTest, ParameterNames) {
  const std::vector<std::string> names = {"Input Gain", "Input Mode", "Drive",  "Overdrive",
                                          "Low Boost",  "High Boost", "Bypass", "Output Gain"};
  for (int32_t index = 0; index < kNumParameters; ++index) {
    std::string text = names[static_cast<size_t>(index)];
    // A name is its text and one NUL, with the rest of the buffer untouched; an index outside the
    // table writes no byte at all.
    EXPECT_EQ(textOf(effGetParamName, index), written(text + '\0')) << "parameter " << index;
  }
  EXPECT_EQ(textOf(effGetParamName, 8), written(""));
  EXPECT_EQ(textOf(effGetParamName, -1), written(""));
}

TEST_F(ShellTest, LabelIsFForEveryIndex) {
  for (const int32_t index :
       std::vector<int32_t>{kInputGain, kInputMode, kDrive, kOutputGain, 8, -1}) {
    // std::string("f", 2) is 'f' plus its NUL; the same two bytes come back even for 8 and -1.
    EXPECT_EQ(textOf(effGetParamLabel, index), written(std::string("f", 2))) << index;
  }
}

// Eight characters and a NUL: 0.7f shows as 0.699999, its digits cut rather than rounded, and
// -0.25 gives up a decimal to the sign to stay at eight.
TEST_F(ShellTest, DisplayShowsTheRawValueInEightCharacters) {
  EXPECT_EQ(textOf(effGetParamDisplay, kInputGain), written(std::string("0.500000", 9)));
  EXPECT_EQ(textOf(effGetParamDisplay, kDrive), written(std::string("0.000000", 9)));
  set(kInputMode, 0.7f);
  EXPECT_EQ(textOf(effGetParamDisplay, kInputMode), written(std::string("0.699999", 9)));
  set(kOutputGain, -0.25f);
  EXPECT_EQ(textOf(effGetParamDisplay, kOutputGain), written(std::string("-0.25000", 9)));
  set(kBypass, 12345678.0f);
  // A value of eight digits fills all eight characters with no decimal point.
  EXPECT_EQ(textOf(effGetParamDisplay, kBypass), written(std::string("12345678", 9)));
  EXPECT_EQ(textOf(effGetParamDisplay, 8), written(""));
}

// Values with no digits, or too many, on every parameter: read back as set,
// NaN shown with a text of its own, the infinities as too large like any
// huge value, and a NaN switch stays off.
TEST_F(ShellTest, NonFiniteAndHugeValuesReadBackAndShowTheirText) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float infinity = std::numeric_limits<float>::infinity();
  const std::vector<std::pair<float, std::string>> cases = {
      {nan, "NaN"},       {infinity, "Huge!"}, {-infinity, "Huge!"},
      {3.4e38f, "Huge!"}, {-3.4e38f, "Huge!"}, {1e-40f, "0.000000"}};
  for (const auto& [value, text] : cases) {
    for (int32_t index = 0; index < kNumParameters; ++index) {
      set(index, value);
      const float back = get(index);
      // NaN needs isnan on both sides, since NaN never equals itself.
      EXPECT_TRUE(back == value || (std::isnan(back) && std::isnan(value)))
          << "parameter " << index << " value " << value;
      // The text, then NULs up to nine bytes, then untouched X: NaN is followed by six NULs, Huge!
      // by four.
      EXPECT_EQ(textOf(effGetParamDisplay, index), written(text + std::string(9 - text.size(), 0)))
          << "parameter " << index << " value " << value;
    }
  }
  set(kDrive, nan);
  set(kBypass, nan);
  // A NaN raw value must leave drive and bypass off.
  EXPECT_FALSE(engine().driveStage.driveOn);
  EXPECT_FALSE(engine().bypassOn);
}

// 26 bytes leave room to see the get write exactly 25: the name NUL-padded to 24 characters plus
// one more NUL, with the last byte still X.
TEST_F(ShellTest, ProgramNameKeepsTwentyFourCharacters) {
  char name[26];
  std::memset(name, 'X', sizeof name);
  dispatch(effGetProgramName, 0, 0, name);
  EXPECT_EQ(std::string(name, 26), std::string("Default") + std::string(18, '\0') + 'X');

  char longName[] = "abcdefghijklmnopqrstuvwxyz0123";  // 30 characters
  // A 30-character name is accepted and cut to its first 24 characters and a NUL; set and get both
  // answer 0.
  EXPECT_EQ(dispatch(effSetProgramName, 0, 0, longName), 0);
  std::memset(name, 'X', sizeof name);
  EXPECT_EQ(dispatch(effGetProgramName, 0, 0, name), 0);
  EXPECT_EQ(std::string(name, 26), std::string("abcdefghijklmnopqrstuvwx") + '\0' + 'X');

  char shortName[] = "Lead";
  dispatch(effSetProgramName, 0, 0, shortName);
  std::memset(name, 'X', sizeof name);
  dispatch(effGetProgramName, 0, 0, name);
  // A short name is padded with NULs over all 25 bytes, so nothing of the longer previous name
  // survives.
  EXPECT_EQ(std::string(name, 26), std::string("Lead") + std::string(21, '\0') + 'X');
}

// Each string comes back with its NUL and the rest of the buffer untouched, and each of these
// three opcodes answers 1.
TEST_F(ShellTest, Identity) {
  EXPECT_EQ(textOf(effGetEffectName, 0), written(std::string("Grumbox", 8)));
  EXPECT_EQ(textOf(effGetVendorString, 0), written(std::string("Tavrino", 8)));
  EXPECT_EQ(textOf(effGetProductString, 0), written(std::string("Tavrino Grumbox V1 Free", 24)));
  char text[32];
  EXPECT_EQ(dispatch(effGetEffectName, 0, 0, text), 1);
  EXPECT_EQ(dispatch(effGetVendorString, 0, 0, text), 1);
  EXPECT_EQ(dispatch(effGetProductString, 0, 0, text), 1);
  EXPECT_EQ(dispatch(effGetVendorVersion), 1000);
}

// What the host hears for every opcode, with valid buffers and locations.
TEST_F(ShellTest, DispatcherAnswers) {
  // Zeroed, 8-byte aligned buffers are handed to every opcode, so any that reads or writes a
  // structure through ptr gets suitable storage.
  alignas(8) char buffer[64] = {};
  alignas(8) char second[64] = {};
  // Opcodes not listed must answer 0; effSetTotalSampleToProcess answers the 4096 passed as value.
  const std::map<int32_t, intptr_t> nonZero = {
      {effIdentify, 0x4E764566},      {effEditGetRect, 1},
      {effCanBeAutomated, 1},         {effGetEffectName, 1},
      {effGetVendorString, 1},        {effGetProductString, 1},
      {effGetVendorVersion, 1000},    {effGetVstVersion, 2400},
      {effGetCurrentMidiProgram, -1}, {effSetTotalSampleToProcess, 4096},
      {effSetEditKnobMode, 1}};
  // Sweeps past both ends of the opcode range with index 3, value 4096 and opt 0.5 for every
  // opcode.
  for (int32_t opcode = -3; opcode <= 85; ++opcode) {
    // The buffer is no window to open an editor in: the editor's own tests open it.
    if (opcode == effClose || opcode == effSetSampleRate || opcode == effSetBlockSize ||
        opcode == effEditOpen) {
      continue;
    }
    // For effGetSpeakerArrangement the value is a location the effect may write into, so it gets
    // the second buffer instead of a number.
    const intptr_t value =
        opcode == effGetSpeakerArrangement ? reinterpret_cast<intptr_t>(second) : 4096;
    const auto found = nonZero.find(opcode);
    const intptr_t expected = found == nonZero.end() ? 0 : found->second;
    EXPECT_EQ(dispatch(opcode, 3, value, buffer, 0.5f), expected) << "opcode " << opcode;
  }
}

// Every text, the empty one included, answers 0.
TEST_F(ShellTest, CanDoAnswersZeroToEveryText) {
  for (const char* text : {"receiveVstMidiEvent", "bypass", "sendVstEvents", ""}) {
    EXPECT_EQ(dispatch(effCanDo, 0, 0, const_cast<char*>(text)), 0) << text;
  }
}

// The host's bypass opcode is separate from the Bypass parameter: it answers 0 and leaves both the
// raw value and the engine's bypass off; the program opcodes answer 0 too.
TEST_F(ShellTest, ProgramAndBypassOpcodesLeaveTheParametersAlone) {
  EXPECT_EQ(dispatch(effSetProgram, 0, 1), 0);
  EXPECT_EQ(dispatch(effGetProgram), 0);
  EXPECT_EQ(dispatch(effSetBypass, 0, 1), 0);
  EXPECT_EQ(get(kBypass), 0.0f);
  EXPECT_FALSE(engine().bypassOn);
}

// Null buffers and locations: nothing written, answer 0, no crash.
TEST_F(ShellTest, NullPointersAnswerZero) {
  for (int32_t opcode :
       {effSetProgramName, effGetProgramName, effGetParamLabel, effGetParamDisplay, effGetParamName,
        effEditGetRect, effGetChunk, effString2Parameter, effGetProgramNameIndexed,
        effGetEffectName, effGetVendorString, effGetProductString, effCanDo,
        effGetSpeakerArrangement, effShellGetNextPlugin}) {
    EXPECT_EQ(dispatch(opcode, 0, 0, nullptr), 0) << "opcode " << opcode;
  }
  // A non-null sentinel in the location: with value 0 the effect must not write through ptr
  // either, so the sentinel must survive.
  VstSpeakerArrangement* output = reinterpret_cast<VstSpeakerArrangement*>(this);
  EXPECT_EQ(dispatch(effGetSpeakerArrangement, 0, 0, &output), 0);
  EXPECT_EQ(output, reinterpret_cast<VstSpeakerArrangement*>(this));
  // The null effSetProgramName and effGetProgramName calls above stored nothing: the name is still
  // the default.
  EXPECT_EQ(textOf(effGetProgramName, 0).substr(0, 8), std::string("Default", 8));
}

// The rate reaches the engine as a double and the base class as a float; Hz2string shows the base
// uses it, 48000 / 100 giving 480.0000 in eight characters, with text[9] leaving room for the NUL.
TEST_F(ShellTest, UsableSampleRateReachesEngineAndBase) {
  dispatch(effSetSampleRate, 0, 0, nullptr, 48000.0f);
  EXPECT_EQ(engine().getSampleRate(), 48000.0);
  EXPECT_EQ(shell->getSampleRate(), 48000.0f);
  char text[9];
  shell->Hz2string(100.0f, text, 8);
  EXPECT_STREQ(text, "480.0000");
}

TEST_F(ShellTest, UnusableSampleRatesAreIgnored) {
  dispatch(effSetSampleRate, 0, 0, nullptr, 96000.0f);
  for (const float rate :
       {0.0f, -0.0f, -44100.0f, std::numeric_limits<float>::quiet_NaN(),
        std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()}) {
    dispatch(effSetSampleRate, 0, 0, nullptr, rate);
    EXPECT_EQ(engine().getSampleRate(), 96000.0) << rate;
    EXPECT_EQ(shell->getSampleRate(), 96000.0f) << rate;
  }
}

// Both the raw value and its derived gain, twice 0.8f widened to double, survive the rate change,
// as does an on switch.
TEST_F(ShellTest, ParametersSurviveASampleRateChange) {
  set(kInputGain, 0.8f);
  set(kLowBoost, 1.0f);
  dispatch(effSetSampleRate, 0, 0, nullptr, 22050.0f);
  EXPECT_EQ(get(kInputGain), 0.8f);
  EXPECT_EQ(engine().inputGain, 2.0 * static_cast<double>(0.8f));
  EXPECT_TRUE(engine().lowBoostOn);
}

// reset(0) clears the recorded calls; the answer hook reads the parameter back from inside the
// host callback, so seen shows the value was stored before the host was told.
TEST_F(ShellTest, AutomationIsAppliedBeforeTheHostHearsOfIt) {
  RecordingHost::reset(0);
  float seen = -1.0f;
  InspectableShell automated(RecordingHost::callback);
  AEffect* automatedRecord = automated.getAeffect();
  RecordingHost::answerFor = [&](const HostCall& call) -> intptr_t {
    seen = automatedRecord->getParameter(automatedRecord, call.index);
    return 0;
  };
  automated.setParameterAutomated(kOverdrive, 1.0f);
  // Exactly one host call: the automate notice, carrying the index in index and the raw value in
  // opt, with value 0 and no ptr.
  ASSERT_EQ(RecordingHost::calls.size(), 1u);
  const HostCall& call = RecordingHost::calls.front();
  EXPECT_EQ(call.opcode, audioMasterAutomate);
  EXPECT_EQ(call.index, kOverdrive);
  EXPECT_EQ(call.value, 0);
  EXPECT_EQ(call.ptr, nullptr);
  EXPECT_EQ(call.opt, 1.0f);
  EXPECT_EQ(seen, 1.0f);
  EXPECT_TRUE(automated.signalEngine().driveStage.overdriveOn);

  shell->setParameterAutomated(kInputGain, 0.25f);  // no callback: still applied
  EXPECT_EQ(get(kInputGain), 0.25f);
}

// 64 stereo frames of sine and cosine input with every output sample preset to 9, so any sample an
// entry point fails to write stays visible; inputs and outputs are separate arrays.
template <typename Sample>
struct StereoBlock {
  static constexpr int kFrames = 64;
  StereoBlock() {
    for (int i = 0; i < kFrames; ++i) {
      inLeft[i] = static_cast<Sample>(0.5 * std::sin(0.1 * i));
      inRight[i] = static_cast<Sample>(0.25 * std::cos(0.07 * i));
      outLeft[i] = outRight[i] = static_cast<Sample>(9);
    }
  }
  Sample inLeft[kFrames], inRight[kFrames], outLeft[kFrames], outRight[kFrames];
  // These point into this object's own arrays, so a copy of a block would still point at the
  // original's.
  Sample* inputs[2] = {inLeft, inRight};
  Sample* outputs[2] = {outLeft, outRight};
};

// Drive and input gain are set too, so any processing leaking past bypass would change the output;
// both precisions must return the input bit for bit.
TEST_F(ShellTest, BypassPassesBothPrecisionsThrough) {
  set(kBypass, 1.0f);
  set(kDrive, 1.0f);
  set(kInputGain, 0.9f);
  StereoBlock<float> single;
  record->processReplacing(record, single.inputs, single.outputs, single.kFrames);
  StereoBlock<double> wide;
  record->processDoubleReplacing(record, wide.inputs, wide.outputs, wide.kFrames);
  for (int i = 0; i < single.kFrames; ++i) {
    EXPECT_EQ(single.outLeft[i], single.inLeft[i]);
    EXPECT_EQ(single.outRight[i], single.inRight[i]);
    EXPECT_EQ(wide.outLeft[i], wide.inLeft[i]);
    EXPECT_EQ(wide.outRight[i], wide.inRight[i]);
  }
}

// Zero output gain must give exact zeros, not merely tiny values, in both precisions.
TEST_F(ShellTest, ZeroOutputGainSilencesBothPrecisions) {
  set(kOutputGain, 0.0f);
  StereoBlock<float> single;
  record->processReplacing(record, single.inputs, single.outputs, single.kFrames);
  StereoBlock<double> wide;
  record->processDoubleReplacing(record, wide.inputs, wide.outputs, wide.kFrames);
  for (int i = 0; i < single.kFrames; ++i) {
    EXPECT_EQ(single.outLeft[i], 0.0f);
    EXPECT_EQ(single.outRight[i], 0.0f);
    EXPECT_EQ(wide.outLeft[i], 0.0);
    EXPECT_EQ(wide.outRight[i], 0.0);
  }
}

// The accumulating entry point must leave every preset 9 in place.
TEST_F(ShellTest, AccumulatingProcessLeavesTheOutputsUntouched) {
  StereoBlock<float> block;
  record->process(record, block.inputs, block.outputs, block.kFrames);
  for (int i = 0; i < block.kFrames; ++i) {
    EXPECT_EQ(block.outLeft[i], 9.0f);
    EXPECT_EQ(block.outRight[i], 9.0f);
  }
}

// Through the record, with the caller's floating-point state changed before
// each call (denormals-are-zero, rounding, x87 precision, traps): a subnormal
// parameter value arrives as it is, the rate and the processing give the
// same bits as with the defaults, and each call leaves the state alone.
TEST_F(ShellTest, TheCallersFloatingPointStateChangesNothing) {
  const float subnormal = 1e-40f;
  // Each state renders on its own fresh shell, closed at the end outside call, so no state
  // inherits another's parameters or engine state.
  const auto renderWith = [&](const callerstate::State& state) {
    AEffect* other = (new InspectableShell(nullptr))->getAeffect();
    std::vector<float> outputs;
    // Runs one piece of work under the given state and checks that the caller gets back the exact
    // MXCSR and x87 values it had set.
    const auto call = [&](auto work) {
      const callerstate::After after = callerstate::callWith(state, work);
      EXPECT_EQ(after.mxcsr, state.mxcsr) << state.name;
      EXPECT_EQ(after.x87, state.x87) << state.name;
    };
    call([&] { other->dispatcher(other, effSetSampleRate, 0, 0, nullptr, 96000.0f); });
    // Parameter 7 is output gain; the subnormal must be stored unchanged even under a state that
    // treats denormals as zero.
    call([&] { other->setParameter(other, 7, subnormal); });
    float stored = 0.0f;
    call([&] { stored = other->getParameter(other, 7); });
    EXPECT_EQ(stored, subnormal) << state.name;
    // Indices 0, 2, 3, 4 and 5 are input gain, drive, overdrive, low boost and high boost, all set
    // to 0.75 so the render passes through those stages.
    for (int32_t index : {0, 2, 3, 4, 5}) {
      call([&] { other->setParameter(other, index, 0.75f); });
    }
    call([&] { other->setParameter(other, 7, 0.3f); });
    StereoBlock<float> single;
    call([&] { other->processReplacing(other, single.inputs, single.outputs, single.kFrames); });
    outputs.insert(outputs.end(), single.outLeft, single.outLeft + single.kFrames);
    outputs.insert(outputs.end(), single.outRight, single.outRight + single.kFrames);
    other->dispatcher(other, effClose, 0, 0, nullptr, 0.0f);
    return outputs;
  };
  // kStates[0] gives the reference render, which the loop renders again and compares with itself
  // as well.
  const std::vector<float> expected = renderWith(callerstate::kStates[0]);
  for (const callerstate::State& state : callerstate::kStates) {
    const std::vector<float> outputs = renderWith(state);
    ASSERT_EQ(outputs.size(), expected.size());
    for (std::size_t i = 0; i < outputs.size(); ++i) {
      // memcmp compares bits, so -0.0 against 0.0 or two NaNs count exactly as their bits say,
      // where == would call the zeros equal and the NaNs never equal.
      EXPECT_EQ(std::memcmp(&outputs[i], &expected[i], sizeof(float)), 0) << state.name << " " << i;
    }
  }
}

}  // namespace
