// plughost info on the test plug-ins: the record, identity and parameters as
// the plug-in filled them, found through either entry-point name.
#include "PlughostFixture.h"

namespace {

// One plug-in to inspect and the lines its info output must contain; a case checks the record,
// identity and parameter table, not every line of the output.
struct InfoCase {
  const char* label;
  std::string plugin;
  std::vector<std::string> expectedLines;  // regular expressions, each one whole line
};

// Lets googletest name a failing case by its label instead of dumping the struct's bytes.
void PrintTo(const InfoCase& testCase, std::ostream* out) {
  *out << testCase.label;
}

class PlughostInfo : public PlughostFixture, public ::testing::WithParamInterface<InfoCase> {};

TEST_P(PlughostInfo, PrintsRecordIdentityAndParameters) {
  const ProcessResult result = plughost({"info", GetParam().plugin});
  // ASSERT stops here on a failed run, so the error output is shown once instead of one
  // missing-line failure per pattern.
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // Each pattern is checked on its own with EXPECT, so one run reports every missing line, each
  // followed by the full output for comparison.
  for (const auto& pattern : GetParam().expectedLines) {
    EXPECT_TRUE(hasLine(result.out, pattern)) << "no line matching: " << pattern << "\n"
                                              << result.out;
  }
}

// Test names come from the labels (for example
// FakePlugins/PlughostInfo.PrintsRecordIdentityAndParameters/GainThroughMain), so labels must be
// unique and hold only letters, digits and underscores. The first case lists the whole expected
// record; the second lists only the lines where the switch plug-in differs, found through the
// other entry point. Parentheses and dots are escaped and ' +' allows any run of spaces, because
// each line is a regular expression.
INSTANTIATE_TEST_SUITE_P(
    FakePlugins, PlughostInfo,
    ::testing::Values(InfoCase{"GainThroughMain",
                               kFakeGain,
                               {
                                   R"(entry point +main)",
                                   R"( +magic +0x56737450 'VstP')",
                                   R"( +numPrograms +1)",
                                   R"( +numParams +2)",
                                   R"( +numInputs +1)",
                                   R"( +numOutputs +2)",
                                   R"( +flags +0x00000010 \(CanReplacing\))",
                                   R"( +initialDelay +16)",
                                   R"( +ioRatio +1)",
                                   R"( +uniqueID +'FkGn' 0x466B476E)",
                                   R"( +version +3)",
                                   R"( +effect name +Fake Gain)",
                                   R"( +vendor +Grumbox Tests)",
                                   R"( +product +Fake Gain Plug-in)",
                                   R"( +vendor version +7)",
                                   R"( +VST version +2400)",
                                   R"( +category +1 \(effect\))",
                                   R"( +program +Only)",
                                   R"( +index +name +label +display +value)",
                                   R"( +0 +Left Gain +x +1\.000 +0\.5)",
                                   R"( +1 +Right Gain +x +1\.000 +0\.5)",
                               }},
                      InfoCase{"SwitchesThroughVSTPluginMain",
                               kFakeSwitches,
                               {
                                   R"(entry point +VSTPluginMain)",
                                   R"( +numInputs +2)",
                                   R"( +flags +0x00001010 \(CanReplacing, CanDoubleReplacing\))",
                                   R"( +uniqueID +'FkSw' 0x466B5377)",
                                   R"( +effect name +Fake Switches)",
                                   R"( +0 +Drive +0)",
                                   R"( +1 +Overdrive +0)",
                                   R"( +2 +Low Boost +0)",
                                   R"( +3 +High Boost +0)",
                               }}),
    [](const ::testing::TestParamInfo<InfoCase>& testCase) { return testCase.param.label; });

}  // namespace
