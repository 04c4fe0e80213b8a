// Every way plughost can be asked to do something it cannot: a non-zero exit
// and one line on stderr that names the problem, and no output file.
#include <sndfile.h>

#include <filesystem>
#include <fstream>

#include "PlughostFixture.h"
#include "TestAudio.h"

namespace {

// One failing invocation: the label names the test, exitCode is the status expected and message a
// substring that the single stderr line must contain.
struct ErrorCase {
  const char* label;
  // Words in braces are replaced: {gain}, {switches}, {not-a-plugin},
  // {in} (a valid mono WAV), {text} (a file that is not audio), {out}, {dir}.
  std::vector<std::string> arguments;
  // NAME=VALUE entries added for the run, such as FAKE_PLUGIN_ENTRY=null, under which the test
  // expects the gain plug-in's entry point to return no record.
  std::vector<std::string> environment;
  int exitCode;
  std::string message;
};

// gtest prints parameters through this, so a failing case shows its label instead of raw bytes.
void PrintTo(const ErrorCase& testCase, std::ostream* out) {
  *out << testCase.label;
}

class PlughostErrors : public PlughostFixture, public ::testing::WithParamInterface<ErrorCase> {
 protected:
  // in.wav is a 256-frame 16-bit mono sine, short enough for quick renders; text.wav carries a
  // .wav name but holds text, so only its contents can give it away.
  void SetUp() override {
    writeTestAudio(
        path("in.wav"),
        TestAudio{48000, SF_FORMAT_WAV | SF_FORMAT_PCM_16, {sine(440, 0.5, 48000, 256)}});
    // The temporary stream is flushed and closed at the end of this statement, before any test
    // runs plughost.
    std::ofstream(path("text.wav")) << "this is not audio\n";
  }

  // Only a whole argument is replaced: "{in}" becomes the in.wav path, while "x{in}" passes
  // through unchanged.
  std::string expand(const std::string& argument) const {
    const std::vector<std::pair<std::string, std::string>> names{
        {"{gain}", kFakeGain},    {"{switches}", kFakeSwitches}, {"{not-a-plugin}", kNotAPlugin},
        {"{in}", path("in.wav")}, {"{text}", path("text.wav")},  {"{out}", path("out.wav")},
        {"{dir}", path("demo")}};
    for (const auto& [name, value] : names) {
      if (argument == name) {
        return value;
      }
    }
    return argument;
  }
};

// Arguments are expanded one by one, then plughost runs with the case's extra environment.
TEST_P(PlughostErrors, FailsWithOneLineNamingTheProblem) {
  std::vector<std::string> arguments;
  for (const auto& argument : GetParam().arguments) {
    arguments.push_back(expand(argument));
  }
  const ProcessResult result = plughost(arguments, GetParam().environment);
  EXPECT_EQ(result.exitCode, GetParam().exitCode) << result.err;
  EXPECT_NE(result.err.find(GetParam().message), std::string::npos) << result.err;
  // rfind from position 0 is a prefix test: stderr must start with "plughost: ".
  EXPECT_EQ(result.err.rfind("plughost: ", 0), 0u) << result.err;
  // The first newline must be the last character, so stderr is one line ending in a newline.
  EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
  // Checked for every case: a failing run must leave behind neither a rendered file nor the first
  // demo file.
  EXPECT_FALSE(std::filesystem::exists(path("out.wav")));
  EXPECT_FALSE(std::filesystem::exists(path("demo/input.wav")));
}

// Exit code 2 marks command-line mistakes such as bad options, values or argument counts; 1 marks
// failures found in files, the plug-in or the display. ParameterIndexOutOfRange uses index 2
// because the gain plug-in has only parameters 0 and 1. The final lambda names each test after its
// label, so labels must stay unique and made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlughostErrors,
    ::testing::Values(
        ErrorCase{"MissingPlugin", {"info", "/no/such/plugin.so"}, {}, 1, "plug-in not found"},
        ErrorCase{"TextFileAsPlugin", {"info", "{text}"}, {}, 1, "cannot load plug-in"},
        ErrorCase{"NoEntryPoint",
                  {"info", "{not-a-plugin}"},
                  {},
                  1,
                  "exports neither VSTPluginMain nor main"},
        ErrorCase{"NullRecord",
                  {"info", "{gain}"},
                  {"FAKE_PLUGIN_ENTRY=null"},
                  1,
                  "returned no effect record"},
        ErrorCase{"WrongMagic",
                  {"info", "{gain}"},
                  {"FAKE_PLUGIN_ENTRY=bad-magic"},
                  1,
                  "magic 0x4E6F7065 instead of 'VstP'"},
        ErrorCase{"MissingInput",
                  {"render", "{gain}", "/no/such/input.wav", "{out}"},
                  {},
                  1,
                  "cannot read audio file /no/such/input.wav"},
        ErrorCase{"InputNotAudio",
                  {"render", "{gain}", "{text}", "{out}"},
                  {},
                  1,
                  "cannot read audio file"},
        ErrorCase{"UnknownParameterName",
                  {"render", "{gain}", "{in}", "{out}", "--set", "Volume=1"},
                  {},
                  1,
                  "unknown parameter 'Volume'; the plug-in's parameters are Left Gain, Right Gain"},
        ErrorCase{"ParameterIndexOutOfRange",
                  {"render", "{gain}", "{in}", "{out}", "--set", "2=1"},
                  {},
                  1,
                  "parameter index 2 is out of range"},
        ErrorCase{"ValueNotANumber",
                  {"render", "{gain}", "{in}", "{out}", "--set", "Left Gain=loud"},
                  {},
                  2,
                  "value 'loud' is not a number"},
        ErrorCase{"ValueWithTrailingText",
                  {"render", "{gain}", "{in}", "{out}", "--set", "0=0.5x"},
                  {},
                  2,
                  "value '0.5x' is not a number"},
        ErrorCase{"SetWithoutEquals",
                  {"render", "{gain}", "{in}", "{out}", "--set", "Left Gain"},
                  {},
                  2,
                  "expected NAME=VALUE"},
        ErrorCase{"DoubleWithoutSupport",
                  {"render", "{gain}", "{in}", "{out}", "--double"},
                  {},
                  1,
                  "effFlagsCanDoubleReplacing is clear"},
        ErrorCase{"ZeroBlock",
                  {"render", "{gain}", "{in}", "{out}", "--block", "0"},
                  {},
                  2,
                  "--block: '0' is not a block size"},
        ErrorCase{"BlockWithoutValue",
                  {"render", "{gain}", "{in}", "{out}", "--block"},
                  {},
                  2,
                  "--block needs a value"},
        ErrorCase{"UnknownOption",
                  {"render", "{gain}", "{in}", "{out}", "--fast"},
                  {},
                  2,
                  "unknown option --fast"},
        ErrorCase{"RenderMissingOutput", {"render", "{gain}", "{in}"}, {}, 2, "render needs"},
        ErrorCase{"InfoWithoutPlugin", {"info"}, {}, 2, "info needs exactly one argument"},
        ErrorCase{"UnknownCommand", {"play", "{gain}"}, {}, 2, "unknown command 'play'"},
        ErrorCase{
            "DemoWithoutDrive", {"demo", "{gain}", "{dir}"}, {}, 1, "unknown parameter 'Drive'"},
        ErrorCase{"GuiWithoutDisplay",
                  {"gui", "{gain}", "--screenshot", "{out}"},
                  {"DISPLAY="},
                  1,
                  "no X display: DISPLAY is not set"},
        ErrorCase{"GuiDisplayUnreachable",
                  {"gui", "{gain}"},
                  {"DISPLAY=:4093"},
                  1,
                  "cannot open X display ':4093'"},
        ErrorCase{"GuiWithoutPlugin", {"gui"}, {}, 2, "gui needs exactly one PLUGIN"},
        ErrorCase{"GuiSecondsNotANumber",
                  {"gui", "{gain}", "--seconds", "soon"},
                  {},
                  2,
                  "--seconds: 'soon' is not a number of seconds"},
        ErrorCase{"GuiNegativeSeconds",
                  {"gui", "{gain}", "--seconds", "-1"},
                  {},
                  2,
                  "--seconds: '-1' is not a number of seconds"},
        ErrorCase{"GuiKnobModeOutOfRange",
                  {"gui", "{gain}", "--knob-mode", "3"},
                  {},
                  2,
                  "--knob-mode: '3' is not a knob mode 0, 1 or 2"},
        ErrorCase{"GuiKnobModeNotANumber",
                  {"gui", "{gain}", "--knob-mode", "linear"},
                  {},
                  2,
                  "--knob-mode: 'linear' is not a knob mode 0, 1 or 2"},
        ErrorCase{"GuiScreenshotWithoutFile",
                  {"gui", "{gain}", "--screenshot"},
                  {},
                  2,
                  "--screenshot needs a value"},
        ErrorCase{"GuiUnknownOption",
                  {"gui", "{gain}", "--fullscreen"},
                  {},
                  2,
                  "unknown option --fullscreen"}),
    [](const ::testing::TestParamInfo<ErrorCase>& testCase) { return testCase.param.label; });

// Runs the tool without the fixture, since help needs no folder; usage must go to stdout and the
// run must succeed.
TEST(PlughostUsage, HelpPrintsUsageAndSucceeds) {
  const ProcessResult result = runProcess(kPlughost, {"--help"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out.rfind("usage: plughost info PLUGIN", 0), 0u) << result.out;
  EXPECT_NE(result.out.find("a mono file feeds every input"), std::string::npos);
  EXPECT_NE(result.out.find("plughost gui PLUGIN [--screenshot FILE.png]"), std::string::npos);
}

// Without arguments the same usage goes to stderr with status 2, the usage-error code of the cases
// above.
TEST(PlughostUsage, NoArgumentsPrintUsageAndFail) {
  const ProcessResult result = runProcess(kPlughost, {});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.err.rfind("usage: plughost info PLUGIN", 0), 0u) << result.err;
}

}  // namespace
