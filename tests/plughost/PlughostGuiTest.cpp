// plughost gui against a test plug-in with an X11 editor, on a virtual X
// server of the test's own: where the editor lands, what reaches the screen,
// what a click prints while the host runs, and that every way out closes the
// editor and then the plug-in.
#include <signal.h>

#include <chrono>
#include <regex>

#include "PlughostFixture.h"
#include "PngPicture.h"
#include "RunningProcess.h"
#include "XWindowRequests.h"
#include "XvfbServer.h"

namespace {

// Two parameters "Level" (0.25) and "Switch" (0); a 200 x 100 editor painted
// red = Level x 255, green 0x80, blue 0xFF when Switch is on.
const std::string kFakeEditor = FAKE_EDITOR_PLUGIN;

// Bound for each awaited stdout line, so a missing line fails after ten seconds instead of hanging
// the test.
constexpr auto kLineTimeout = std::chrono::seconds(10);
constexpr auto kExitTimeout = std::chrono::seconds(10);
// Long enough never to end a test that ends plughost itself.
const std::string kLongRun = "60";

// Red 64 is 0.25 × 255 = 63.75 rounded; blue is 0 because Switch starts off.
constexpr Rgb kDefaultColour{64, 0x80, 0x00};

// The groups capture width, height and window id; regex_match needs the whole line to match.
const std::regex kOpenLine("editor open (\\d+)x(\\d+) window (0x[0-9a-f]+)");

class PlughostGui : public PlughostFixture {
 protected:
  // A suite's tests share one virtual X server; each suite derived from this class runs these
  // hooks itself, so each starts and deletes its own server through the one static pointer.
  static void SetUpTestSuite() { server_ = new XvfbServer(); }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }

  static std::string display() { return server_->display(); }

  // Every run gets the test server's display and a log path for the fake's calls; extra entries
  // such as FAKE_EDITOR_RECT come after them.
  std::vector<std::string> environment(const std::vector<std::string>& extra = {}) const {
    std::vector<std::string> entries{"DISPLAY=" + display(), "FAKE_PLUGIN_LOG=" + path("log")};
    entries.insert(entries.end(), extra.begin(), extra.end());
    return entries;
  }

  std::vector<std::string> guiArguments(const std::vector<std::string>& options) const {
    std::vector<std::string> arguments{"gui", kFakeEditor};
    arguments.insert(arguments.end(), options.begin(), options.end());
    return arguments;
  }

  // The host call order that the fake plug-in logged, idle counts left out.
  std::vector<std::string> loggedCalls() const {
    std::vector<std::string> calls;
    std::istringstream log(fileContents(path("log")));
    for (std::string line; std::getline(log, line);) {
      // A line without " idle=" stays whole, since find then gives npos and substr keeps
      // everything.
      calls.push_back(line.substr(0, line.find(" idle=")));
    }
    return calls;
  }

  int loggedIdleCalls() const {
    std::smatch match;
    const std::string log = fileContents(path("log"));
    // Takes the first idle= count in the log; -1 when there is none makes the bound checks fail.
    return std::regex_search(log, match, std::regex("idle=(\\d+)")) ? std::stoi(match[1]) : -1;
  }

  // Waits for the "editor open" line and returns the window id it names.
  static std::string openWindow(RunningProcess& plughost, const std::string& size = "200x100") {
    const auto line = plughost.lineContaining("editor open", kLineTimeout);
    std::smatch match;
    // A missing line, a line that is not exactly the open message, or another size all fail; with
    // the default size, "editor open 300x100 window 0x2a" would fail.
    if (!line || !std::regex_match(*line, match, kOpenLine) ||
        match[1].str() + "x" + match[2].str() != size) {
      ADD_FAILURE() << "no editor open at " << size << "; output:\n"
                    << plughost.output() << plughost.errors();
      return "";
    }
    // An empty id on failure tells the caller to stop, which each test checks with ASSERT_FALSE.
    return match[3];
  }

  static void click(const std::string& window, int x, int y, int button = 1) {
    // xdotool must be on PATH; it moves the pointer to x, y relative to the window, then presses
    // the given button, 1 by default.
    const ProcessResult result = runProcess("xdotool",
                                            {"mousemove", "--window", window, std::to_string(x),
                                             std::to_string(y), "click", std::to_string(button)},
                                            {"DISPLAY=" + display()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
  }

  static void expectNextLines(RunningProcess& plughost, const std::vector<std::string>& expected) {
    for (const auto& text : expected) {
      const auto line = plughost.nextLine(kLineTimeout);
      // An ASSERT here returns only from this helper; the calling test goes on with its next step.
      ASSERT_TRUE(line) << "missing line '" << text << "'; output:\n" << plughost.output();
      EXPECT_EQ(*line, text);
    }
  }

 private:
  static XvfbServer* server_;
};

XvfbServer* PlughostGui::server_ = nullptr;

// The whole call sequence that every clean run must log, with the editor rectangle asked for both
// before and after the editor opens.
const std::vector<std::string> kWholeLife{"open",          "edit-get-rect", "edit-open",
                                          "edit-get-rect", "edit-close",    "close"};

struct ShowCase {
  const char* label;
  // FAKE_EDITOR_RECT: "" (known from the start), "after-open" or "grows".
  std::string rectMode;
  std::vector<std::string> options;
  // The one colour that every pixel of the screenshot must have.
  Rgb colour;
};

void PrintTo(const ShowCase& showCase, std::ostream* out) {
  *out << showCase.label;
}

class PlughostGuiShows : public PlughostGui, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(PlughostGuiShows, EditorFillsTheWholeWindowAtItsFinalSize) {
  const std::string shot = path("shot.png");
  // The screenshot option comes first, then the case's own options.
  std::vector<std::string> options{"--screenshot", shot};
  options.insert(options.end(), GetParam().options.begin(), GetParam().options.end());
  const ProcessResult result =
      plughost(guiArguments(options), environment({"FAKE_EDITOR_RECT=" + GetParam().rectMode}));

  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(hasLine(result.out, "editor open 200x100 window 0x[0-9a-f]+")) << result.out;
  EXPECT_TRUE(hasLine(result.out, "editor closed \\(time up\\)")) << result.out;
  EXPECT_NE(result.out.find("wrote " + shot + " 200x100\n"), std::string::npos) << result.out;
  EXPECT_EQ(loggedCalls(), kWholeLife);
  const PngPicture picture(shot);
  ASSERT_EQ(picture.width(), 200);
  ASSERT_EQ(picture.height(), 100);
  // No pixel of another colour means the editor covers the whole 200 × 100 window, whatever the
  // rect mode.
  EXPECT_EQ(picture.countOther(GetParam().colour), 0)
      << "top left " << ::testing::PrintToString(picture.pixel(0, 0)) << ", bottom right "
      << ::testing::PrintToString(picture.pixel(199, 99));
}

// ParametersSetBeforeOpen sets Level to 0.5, red 0.5 × 255 = 127.5 shown as 128, and index 1,
// Switch, to 1, which turns blue to 0xFF; the colour proves the values reached the plug-in before
// the editor opened.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlughostGuiShows,
    ::testing::Values(ShowCase{"RectKnownBeforeOpen", "", {}, kDefaultColour},
                      ShowCase{"RectKnownOnlyOnceOpen", "after-open", {}, kDefaultColour},
                      ShowCase{"RectGrowsOnOpen", "grows", {}, kDefaultColour},
                      ShowCase{"ParametersSetBeforeOpen",
                               "",
                               {"--set", "Level=0.5", "--set", "1=1"},
                               {128, 0x80, 0xFF}}),
    [](const ::testing::TestParamInfo<ShowCase>& testCase) { return testCase.param.label; });

TEST_F(PlughostGui, ClicksPrintTheirGesturesWhileTheHostRuns) {
  const std::string shot = path("shot.png");
  // A long --seconds keeps the host running until the test sends a signal.
  RunningProcess plughost(kPlughost, guiArguments({"--seconds", kLongRun, "--screenshot", shot}),
                          environment());
  const std::string window = openWindow(plughost);
  ASSERT_FALSE(window.empty());

  // Each click must print begin-edit, automate with the new value and end-edit for one parameter,
  // in that order, while the host is still running.
  click(window, 25, 50);
  expectNextLines(plughost, {"begin-edit 0", "automate 0 0.25", "end-edit 0"});
  click(window, 60, 50);
  expectNextLines(plughost, {"begin-edit 0", "automate 0 0.6", "end-edit 0"});
  click(window, 150, 50);
  expectNextLines(plughost, {"begin-edit 1", "automate 1 1", "end-edit 1"});

  // SIGTERM is an ordinary way out: status 0 and "editor closed (signal)".
  plughost.sendSignal(SIGTERM);
  EXPECT_EQ(plughost.waitForExit(kExitTimeout), 0) << plughost.errors();
  EXPECT_TRUE(hasLine(plughost.output(), "editor closed \\(signal\\)")) << plughost.output();
  // The picture taken at the end shows the editor after the clicks: 0.6 x 255 = 153.
  EXPECT_EQ(PngPicture(shot).countOther({153, 0x80, 0xFF}), 0);
}

enum class WayOut { Time, Interrupt, Terminate, WindowManagerCloses, OtherClientDestroys };

struct EndCase {
  const char* label;
  WayOut way;
  std::string reason;
};

void PrintTo(const EndCase& endCase, std::ostream* out) {
  *out << endCase.label;
}

class PlughostGuiEnds : public PlughostGui, public ::testing::WithParamInterface<EndCase> {
 protected:
  // Time takes no action and relies on the 0.3-second run; the window id is parsed as hex, and
  // stoul with base 16 accepts the 0x prefix.
  void takeWayOut(const std::string& window, RunningProcess& plughost) const {
    switch (GetParam().way) {
      case WayOut::Time:
        break;
      case WayOut::Interrupt:
        plughost.sendSignal(SIGINT);
        break;
      case WayOut::Terminate:
        plughost.sendSignal(SIGTERM);
        break;
      case WayOut::WindowManagerCloses:
        askWindowToClose(display(), std::stoul(window, nullptr, 16));
        break;
      case WayOut::OtherClientDestroys:
        destroyWindow(display(), std::stoul(window, nullptr, 16));
        break;
    }
  }
};

TEST_P(PlughostGuiEnds, ClosesTheEditorAndThenThePlugin) {
  // Only the time-up case gets a short run; the others get 60 seconds, so only the chosen way can
  // end the run.
  const std::string seconds = GetParam().way == WayOut::Time ? "0.3" : kLongRun;
  RunningProcess plughost(kPlughost, guiArguments({"--seconds", seconds}), environment());
  const std::string window = openWindow(plughost);
  ASSERT_FALSE(window.empty());

  takeWayOut(window, plughost);
  EXPECT_EQ(plughost.waitForExit(kExitTimeout), 0) << plughost.errors();
  EXPECT_TRUE(hasLine(plughost.output(), "editor closed \\(" + GetParam().reason + "\\)"))
      << plughost.output();
  // Every way out must still log the full life, with the editor closed before the plug-in.
  EXPECT_EQ(loggedCalls(), kWholeLife);
  // No X error may be reported, even when another client destroyed the window.
  EXPECT_EQ(plughost.errors().find("X error"), std::string::npos) << plughost.errors();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlughostGuiEnds,
    ::testing::Values(EndCase{"TimeUp", WayOut::Time, "time up"},
                      EndCase{"Interrupt", WayOut::Interrupt, "signal"},
                      EndCase{"Terminate", WayOut::Terminate, "signal"},
                      EndCase{"WindowManagerCloses", WayOut::WindowManagerCloses, "window closed"},
                      EndCase{"OtherClientDestroys", WayOut::OtherClientDestroys,
                              "window destroyed"}),
    [](const ::testing::TestParamInfo<EndCase>& testCase) { return testCase.param.label; });

TEST_F(PlughostGui, IdlesTheEditorAboutFiftyTimesASecond) {
  const ProcessResult result = plughost(guiArguments({"--seconds", "1"}), environment());

  ASSERT_EQ(result.exitCode, 0) << result.err;
  // 50 a second gives 51 in a second, counting the first at once. The lower
  // bound leaves room for a busy machine; a host that idles once a second or
  // never, or spins, is outside.
  EXPECT_GE(loggedIdleCalls(), 10);
  // 55 sits just above the 51 expected, so a host that spins is caught.
  EXPECT_LE(loggedIdleCalls(), 55);
}

TEST_F(PlughostGui, PluginResizesTheWindow) {
  const std::string shot = path("shot.png");
  RunningProcess plughost(kPlughost, guiArguments({"--seconds", kLongRun, "--screenshot", shot}),
                          environment());
  const std::string window = openWindow(plughost);
  ASSERT_FALSE(window.empty());

  // Button 3 makes the fake ask for a 300 × 100 editor, which the host must report.
  click(window, 50, 50, 3);
  expectNextLines(plughost, {"editor size 300x100"});
  plughost.sendSignal(SIGTERM);
  EXPECT_EQ(plughost.waitForExit(kExitTimeout), 0) << plughost.errors();
  // The screenshot taken at exit must have the new width and still be filled with the default
  // colour.
  EXPECT_NE(plughost.output().find("wrote " + shot + " 300x100\n"), std::string::npos)
      << plughost.output();
  const PngPicture picture(shot);
  EXPECT_EQ(picture.width(), 300);
  EXPECT_EQ(picture.countOther(kDefaultColour), 0);
}

TEST_F(PlughostGui, XErrorOfThePluginIsReportedAndTheRunGoesOn) {
  const std::string shot = path("shot.png");
  // FAKE_EDITOR_X_ERROR=1 makes the fake's editor raise an X error.
  const ProcessResult result =
      plughost(guiArguments({"--screenshot", shot}), environment({"FAKE_EDITOR_X_ERROR=1"}));

  // The error is reported on stderr, yet the run still exits 0, logs the whole life and paints the
  // editor.
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(result.err.find("plughost: X error: BadWindow"), std::string::npos) << result.err;
  EXPECT_EQ(loggedCalls(), kWholeLife);
  EXPECT_EQ(PngPicture(shot).countOther(kDefaultColour), 0);
}

TEST_F(PlughostGui, PluginWithoutEditorIsRefused) {
  // The switches plug-in sets only CanReplacing and CanDoubleReplacing; a working display is
  // given, so the refusal can come only from the missing editor flag.
  const ProcessResult result = plughost({"gui", kFakeSwitches}, environment());

  EXPECT_EQ(result.exitCode, 1);
  // The whole of stderr is compared exactly, path and trailing newline included.
  EXPECT_EQ(result.err, "plughost: the plug-in " + kFakeSwitches +
                            " has no editor (effFlagsHasEditor is clear)\n");
}

}  // namespace
