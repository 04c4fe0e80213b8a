// The plug-in's editor as a user meets it: plughost gui shows it in a
// top-level X11 window on a private Xvfb, the test moves the pointer and
// presses buttons through the XTest extension, reads what plughost prints
// (edit gestures and automation) and compares the window's pixels with the
// picture that the artwork and the layout give.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "EditorArtwork.h"
#include "Picture.h"
#include "tests/plughost/PngPicture.h"
#include "tests/plughost/RunningProcess.h"
#include "tests/plughost/TempFolder.h"

// After GoogleTest and the project's headers, whose names Xlib's macros spoil.
#include "X11Probe.h"
#include "tests/vstgui/x11/X11Host.h"
#include "tests/vstgui/x11/XvfbServer.h"

namespace {

using VSTGUI::testing::X11Host;
using VSTGUI::testing::XvfbServer;
using Clock = std::chrono::steady_clock;

const std::string kPlughost = PLUGHOST_PATH;
const std::string kGrumbox = GRUMBOX_PLUGIN;

// Generous: a loaded two-core machine may stall any step for seconds.
constexpr auto kLineTimeout = std::chrono::seconds(15);
constexpr auto kPictureTimeout = std::chrono::seconds(15);
constexpr auto kExitTimeout = std::chrono::seconds(20);
constexpr auto kPollPeriod = std::chrono::milliseconds(10);
// About five of plughost's idle passes.
constexpr auto kQuietMoveTime = std::chrono::milliseconds(100);
// Longer than any test: the test ends plughost itself.
const std::string kLongRun = "300";

constexpr unsigned int kLeftButton = 1;
constexpr unsigned int kWheelUp = 4;
constexpr unsigned int kWheelDown = 5;

struct EditorPoint {
  int x;
  int y;
};

// A point of a control, relative to its top-left corner, in editor coordinates.
EditorPoint pointIn(ParameterIndex tag, int x, int y) {
  const PixelRect rect = EditorArtwork::rectOf(tag);
  return {rect.left + x, rect.top + y};
}

EditorPoint centreOf(ParameterIndex tag) {
  const PixelRect rect = EditorArtwork::rectOf(tag);
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

std::vector<std::string> gesture(ParameterIndex index, const std::vector<std::string>& values) {
  std::vector<std::string> lines{"begin-edit " + std::to_string(index)};
  for (const auto& value : values) {
    lines.push_back("automate " + std::to_string(index) + " " + value);
  }
  lines.push_back("end-edit " + std::to_string(index));
  return lines;
}

Picture pictureOf(const PngPicture& png) {
  Picture picture(png.width(), png.height());
  for (int y = 0; y < png.height(); ++y) {
    for (int x = 0; x < png.width(); ++x) {
      const Rgb rgb = png.pixel(x, y);
      picture.set(x, y, uint32_t{rgb.red} << 16 | uint32_t{rgb.green} << 8 | rgb.blue);
    }
  }
  return picture;
}

class PlughostEditor : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server = new XvfbServer();
    artwork = new EditorArtwork(GRUMBOX_ARTWORK);
  }
  static void TearDownTestSuite() {
    delete artwork;
    artwork = nullptr;
    delete server;
    server = nullptr;
  }

  void SetUp() override {
    input = std::make_unique<X11Host>(server->name());
    input->movePointer(799, 599);
  }

  void TearDown() override {
    plughost.reset();
    input.reset();
  }

  // Starts plughost gui on the plug-in and waits until it reports the editor
  // open; keeps the window it names.
  ::testing::AssertionResult start(const std::vector<std::string>& options = {}) {
    std::vector<std::string> arguments{"gui", kGrumbox, "--seconds", kLongRun};
    arguments.insert(arguments.end(), options.begin(), options.end());
    plughost = std::make_unique<RunningProcess>(kPlughost, arguments, plughostEnvironment());
    const auto line = plughost->lineContaining("editor open", kLineTimeout);
    std::smatch match;
    static const std::regex kOpenLine("editor open (\\d+x\\d+) window (0x[0-9a-f]+)");
    if (!line || !std::regex_match(*line, match, kOpenLine)) {
      return ::testing::AssertionFailure() << "no editor open line; output:\n"
                                           << plughost->output() << "errors:\n"
                                           << plughost->errors();
    }
    openedSize = match[1];
    window = std::stoul(match[2], nullptr, 16);
    return ::testing::AssertionSuccess();
  }

  // The private display. In the sanitizer build, plughost's leak report at
  // exit is switched off: it unloads the plug-in first, which leaves the
  // report with allocations it can no longer attribute and fails the exit
  // status of every run. editor_gui_tests checks the editor's memory in a
  // process that keeps the plug-in's code loaded.
  static std::vector<std::string> plughostEnvironment() {
    return {"DISPLAY=" + server->name(), "ASAN_OPTIONS=detect_leaks=0"};
  }

  // Ends plughost as a user's Ctrl-C would and expects a clean exit.
  void stop() {
    plughost->sendSignal(SIGTERM);
    EXPECT_EQ(plughost->waitForExit(kExitTimeout), 0) << plughost->errors();
  }

  static bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (!done()) {
      if (Clock::now() > deadline) {
        return false;
      }
      std::this_thread::sleep_for(kPollPeriod);
    }
    return true;
  }

  Picture screen() const {
    return grabWindow(input->display(), window, EditorArtwork::kWidth, EditorArtwork::kHeight);
  }

  ::testing::AssertionResult showsEditor(const EditorValues& values) const {
    return shows(artwork->editor(values), {0, 0, EditorArtwork::kWidth, EditorArtwork::kHeight});
  }

  ::testing::AssertionResult showsControl(ParameterIndex tag, float value) const {
    return shows(artwork->control(tag, value), EditorArtwork::rectOf(tag));
  }

  // Waits until the window's `rect` shows `expected`.
  ::testing::AssertionResult shows(const Picture& expected, const PixelRect& rect) const {
    Picture seen;
    const bool same = waitFor(
        [&] {
          const Picture whole = screen();
          seen = whole.width() == 0 ? whole : whole.region(rect);
          return seen == expected;
        },
        kPictureTimeout);
    if (same) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "the window's (" << rect.left << ", " << rect.top << ", " << rect.right << ", "
           << rect.bottom << ") differs: " << describeDifference(seen, expected);
  }

  // The next lines that plughost prints are exactly `expected`.
  ::testing::AssertionResult prints(const std::vector<std::string>& expected) {
    std::vector<std::string> seen;
    for (size_t count = 0; count < expected.size(); ++count) {
      const auto line = plughost->nextLine(kLineTimeout);
      if (!line) {
        break;
      }
      seen.push_back(*line);
    }
    if (seen == expected) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "printed " << ::testing::PrintToString(seen)
                                         << ", expected " << ::testing::PrintToString(expected);
  }

  void moveTo(EditorPoint point) {
    int x = 0;
    int y = 0;
    screenOrigin(input->display(), window, x, y);
    input->movePointer(x + point.x, y + point.y);
  }

  void clickAt(EditorPoint point, unsigned int button = kLeftButton) {
    moveTo(point);
    input->click(button);
  }

  static XvfbServer* server;
  static EditorArtwork* artwork;
  std::unique_ptr<X11Host> input;
  std::unique_ptr<RunningProcess> plughost;
  std::string openedSize;
  Window window = 0;
};

XvfbServer* PlughostEditor::server = nullptr;
EditorArtwork* PlughostEditor::artwork = nullptr;

TEST_F(PlughostEditor, OpensInsideTheHostsWindowAt500By134) {
  ASSERT_TRUE(start());
  EXPECT_EQ(openedSize, "500x134");
  const WindowPlace host = placeOf(input->display(), window);
  EXPECT_EQ(host.width, 500);
  EXPECT_EQ(host.height, 134);

  std::vector<Window> children;
  ASSERT_TRUE(waitFor(
      [&] {
        children = childrenOf(input->display(), window);
        return children.size() == 1 && placeOf(input->display(), children[0]).viewable;
      },
      kPictureTimeout))
      << children.size() << " child windows";
  const WindowPlace editor = placeOf(input->display(), children[0]);
  EXPECT_EQ(editor.parent, window);
  EXPECT_EQ(editor.x, 0);
  EXPECT_EQ(editor.y, 0);
  EXPECT_EQ(editor.width, 500);
  EXPECT_EQ(editor.height, 134);
  stop();
}

struct ShownCase {
  const char* label;
  std::vector<std::string> options;
  EditorValues values;
};

void PrintTo(const ShownCase& shown, std::ostream* out) {
  *out << shown.label;
}

class PlughostEditorShows : public PlughostEditor,
                            public ::testing::WithParamInterface<ShownCase> {};

// What the window shows, live and in the screenshot plughost takes at the end.
TEST_P(PlughostEditorShows, TheArtworkAtTheParameterValues) {
  const TempFolder folder;
  const std::string shot = folder.path("editor.png");
  std::vector<std::string> options = GetParam().options;
  options.insert(options.end(), {"--screenshot", shot});
  ASSERT_TRUE(start(options));

  EXPECT_TRUE(showsEditor(GetParam().values));
  stop();
  const Picture saved = pictureOf(PngPicture(shot));
  const Picture expected = artwork->editor(GetParam().values);
  EXPECT_EQ(saved, expected) << describeDifference(saved, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlughostEditorShows,
    ::testing::Values(ShownCase{"Defaults", {}, defaultEditorValues()},
                      ShownCase{"EndsAndSwitchesOn",
                                {"--set", "0=0", "--set", "1=1", "--set", "2=1", "--set", "3=1",
                                 "--set", "4=1", "--set", "5=1", "--set", "6=1", "--set", "7=1"},
                                {0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}},
                      // 0.3 shows knob frame 31 (30.6 + 0.5), 0.7 frame 71 (71.4 + 0.5); mode
                      // 0.375 shows selector frame 2; switches at 0.25 are drawn on, being
                      // other than 0.
                      ShownCase{"BetweenFrames",
                                {"--set", "Input Gain=0.3", "--set", "Input Mode=0.375", "--set",
                                 "Drive=0.25", "--set", "Low Boost=1", "--set", "Output Gain=0.7"},
                                {0.3f, 0.375f, 0.25f, 0.0f, 1.0f, 0.0f, 0.0f, 0.7f}}),
    [](const ::testing::TestParamInfo<ShownCase>& shown) { return shown.param.label; });

// Knob mode 0, which plughost leaves set: the press jumps to the pointer's
// angle and the drag follows it. Points are relative to the 44-pixel knob
// (radius 22); 0 lies at the lower left (225 degrees), 0.5 straight up, 1 at
// the lower right (-45 degrees), with the dead zone below the centre:
//   (0, 22)  180 degrees: 1/6, stored as 0.16666664   knob frame 17
//   (22, 0)   90 degrees: 0.5                          knob frame 51
//   (44, 22)   0 degrees: 5/6, stored as 0.8333333    knob frame 85
//   (34, 44) the dead zone's right half: 1             knob frame 102
//   (10, 44) the dead zone's left half: 0, more than half the range away
//            from the last accepted 1, so the knob stays pinned at 1 and
//            nothing is printed
//   (0, 22)  1/6, still more than half the range from 1: pinned
//   (44, 22) back within half the range: 0.8333333
TEST_F(PlughostEditor, KnobDragFollowsThePointersAngle) {
  ASSERT_TRUE(start());
  ASSERT_TRUE(showsEditor(defaultEditorValues()));

  struct Step {
    EditorPoint point;
    const char* printed;  // nullptr: no change
    float shown;
  };
  const Step steps[] = {
      {pointIn(kInputGain, 22, 0), "0.5", 0.5f},
      {pointIn(kInputGain, 44, 22), "0.8333333", 0.8333333f},
      {pointIn(kInputGain, 34, 44), "1", 1.0f},
      {pointIn(kInputGain, 10, 44), nullptr, 1.0f},
      {pointIn(kInputGain, 0, 22), nullptr, 1.0f},
      {pointIn(kInputGain, 44, 22), "0.8333333", 0.8333333f},
  };

  moveTo(pointIn(kInputGain, 0, 22));
  input->pressButton(kLeftButton);
  EXPECT_TRUE(prints({"begin-edit 0", "automate 0 0.16666664"}));
  EXPECT_TRUE(showsControl(kInputGain, 0.16666664f));
  for (const Step& step : steps) {
    moveTo(step.point);
    if (step.printed != nullptr) {
      EXPECT_TRUE(prints({std::string("automate 0 ") + step.printed}));
    } else {
      // Nothing to wait for when the knob must stay: give plughost a few idle
      // passes, so that the move reaches the knob alone and not merged with
      // the next one.
      std::this_thread::sleep_for(kQuietMoveTime);
    }
    EXPECT_TRUE(showsControl(kInputGain, step.shown));
  }
  input->releaseButton(kLeftButton);
  EXPECT_TRUE(prints({"end-edit 0"}));

  EditorValues values = defaultEditorValues();
  values[kInputGain] = 0.8333333f;
  EXPECT_TRUE(showsEditor(values));
  stop();
}

// --knob-mode 2: a left drag is linear, 200 pixels for the whole range, up
// increasing; the press itself changes nothing. The window is moved down the
// screen first, so that 100 pixels upward stay on it.
TEST_F(PlughostEditor, KnobModeTwoDragOfAHundredPixelsUpMovesByAHalf) {
  ASSERT_TRUE(start({"--knob-mode", "2", "--set", "Input Gain=0.25"}));
  XMoveWindow(input->display(), window, 100, 300);
  XSync(input->display(), False);
  ASSERT_TRUE(showsControl(kInputGain, 0.25f));

  EditorPoint point = centreOf(kInputGain);
  moveTo(point);
  input->pressButton(kLeftButton);
  EXPECT_TRUE(prints({"begin-edit 0"}));
  for (const char* printed : {"0.5", "0.75"}) {
    point.y -= 50;
    moveTo(point);
    EXPECT_TRUE(prints({std::string("automate 0 ") + printed}));
  }
  input->releaseButton(kLeftButton);
  EXPECT_TRUE(prints({"end-edit 0"}));
  EXPECT_TRUE(showsControl(kInputGain, 0.75f));
  stop();
}

TEST_F(PlughostEditor, EachButtonClickIsOneGestureThatSwitches) {
  ASSERT_TRUE(start());
  ASSERT_TRUE(showsEditor(defaultEditorValues()));
  const ParameterIndex buttons[] = {kDrive, kOverdrive, kLowBoost, kHighBoost, kBypass};

  EditorValues values = defaultEditorValues();
  for (const char* printed : {"1", "0"}) {
    const float value = printed[0] == '1' ? 1.0f : 0.0f;
    for (const ParameterIndex button : buttons) {
      SCOPED_TRACE(kParameters[button].name);
      clickAt(centreOf(button));
      EXPECT_TRUE(prints(gesture(button, {printed})));
      EXPECT_TRUE(showsControl(button, value));
      values[button] = value;
    }
    EXPECT_TRUE(showsEditor(values));
  }
  stop();
}

// The selector (56 pixels, radius 28) clicked at points worked out as for the
// knob: each click lands on one of its five positions.
TEST_F(PlughostEditor, SelectorTakesEachOfItsFivePositions) {
  ASSERT_TRUE(start());
  ASSERT_TRUE(showsEditor(defaultEditorValues()));
  struct Position {
    EditorPoint point;
    const char* printed;
    float value;
  };
  const Position positions[] = {
      {pointIn(kInputMode, 0, 28), "0.16666664", 0.16666664f},     // left, frame 1
      {pointIn(kInputMode, 28, 0), "0.5", 0.5f},                   // right, frame 2
      {pointIn(kInputMode, 56 - 1, 28), "0.8333333", 0.8333333f},  // mid, frame 3
      {pointIn(kInputMode, 36, 55), "1", 1.0f},                    // side, frame 4
      {pointIn(kInputMode, 20, 55), "0", 0.0f},                    // stereo, frame 0
  };
  for (const Position& position : positions) {
    SCOPED_TRACE(position.printed);
    clickAt(position.point);
    EXPECT_TRUE(prints(gesture(kInputMode, {position.printed})));
    EXPECT_TRUE(showsControl(kInputMode, position.value));
  }
  stop();
}

// One notch up adds 0.1 and one down takes it away: 0.5 + 0.1 is stored as
// 0.6 (frame 61); 0 can go no lower.
TEST_F(PlughostEditor, WheelNotchMovesAKnobByATenth) {
  ASSERT_TRUE(start({"--set", "Output Gain=0"}));
  EditorValues values = defaultEditorValues();
  values[kOutputGain] = 0.0f;
  ASSERT_TRUE(showsEditor(values));
  struct Notch {
    ParameterIndex knob;
    unsigned int button;
    const char* printed;  // nullptr: no change, nothing printed
    float shown;
  };
  const Notch notches[] = {
      {kInputGain, kWheelUp, "0.6", 0.6f},   {kInputGain, kWheelUp, "0.70000005", 0.70000005f},
      {kInputGain, kWheelDown, "0.6", 0.6f}, {kOutputGain, kWheelDown, nullptr, 0.0f},
      {kOutputGain, kWheelUp, "0.1", 0.1f},
  };
  for (const Notch& notch : notches) {
    SCOPED_TRACE(std::string(kParameters[notch.knob].name) + " button " +
                 std::to_string(notch.button));
    clickAt(centreOf(notch.knob), notch.button);
    if (notch.printed != nullptr) {
      EXPECT_TRUE(prints(gesture(notch.knob, {notch.printed})));
    }
    EXPECT_TRUE(showsControl(notch.knob, notch.shown));
  }
  // The notch that changed nothing printed nothing: the next line is the end.
  stop();
  EXPECT_TRUE(prints({"editor closed (signal)"}));
}

TEST_F(PlughostEditor, HostDestroyingItsWindowFirstEndsTheRunQuietly) {
  ASSERT_TRUE(start());
  ASSERT_TRUE(showsEditor(defaultEditorValues()));
  XDestroyWindow(input->display(), window);
  XSync(input->display(), False);

  EXPECT_EQ(plughost->waitForExit(kExitTimeout), 0) << plughost->errors();
  EXPECT_TRUE(prints({"editor closed (window destroyed)"}));
  EXPECT_EQ(plughost->errors(), "");
}

}  // namespace
