// The effect's editor in a host's X11 window in this process, on a private
// Xvfb, for what plughost cannot drive from outside: host automation while
// the editor is open, knob mode 2, twenty open-close cycles, and automation
// from a second thread while the editor opens and closes. Pointer input is
// real (XTest); pictures are compared with what the artwork gives.
#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "EditorArtwork.h"
#include "Picture.h"
#include "dsp/ParameterTable.h"
#include "host/AudioEffect.h"
#include "host/EffectFactory.h"
#include "tests/editor/EditorFixtures.h"

// After GoogleTest and the project's headers, whose names Xlib's macros spoil.
#include "X11Probe.h"
#include "tests/vstgui/x11/X11Host.h"
#include "tests/vstgui/x11/XvfbServer.h"

namespace {

using VSTGUI::testing::X11Host;
using VSTGUI::testing::XvfbServer;
using Clock = std::chrono::steady_clock;

// The host's window, low enough on the 800 x 600 screen for a drag of 100
// pixels upward to stay on it.
constexpr int kHostX = 150;
constexpr int kHostY = 300;
constexpr auto kTimeout = std::chrono::seconds(15);
constexpr auto kPollPeriod = std::chrono::milliseconds(10);
constexpr intptr_t kKnobModeCircular = 0;
constexpr intptr_t kKnobModeLinear = 2;

void* handleOf(Window window) {
  return reinterpret_cast<void*>(static_cast<uintptr_t>(window));
}

int openFileDescriptors() {
  int count = 0;
  if (DIR* folder = opendir("/proc/self/fd")) {
    while (readdir(folder) != nullptr) {
      ++count;
    }
    closedir(folder);
  }
  return count;
}

class EditorInHostWindow : public ::testing::Test {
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
    setenv("DISPLAY", server->name().c_str(), 1);
    host = std::make_unique<X11Host>(server->name());
    host->movePointer(799, 599);
    parent = host->createTopLevel(kHostX, kHostY, EditorArtwork::kWidth, EditorArtwork::kHeight);
    RecordingHost::reset(0);
    record = createEffectInstance(RecordingHost::callback)->getAeffect();
  }

  void TearDown() override {
    dispatch(effSetEditKnobMode, 0, kKnobModeCircular);
    dispatch(effClose);
    host.reset();
  }

  intptr_t dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr) {
    return record->dispatcher(record, opcode, index, value, ptr, 0.0f);
  }

  intptr_t open() { return dispatch(effEditOpen, 0, 0, handleOf(parent)); }

  Picture screen() const {
    return grabWindow(host->display(), parent, EditorArtwork::kWidth, EditorArtwork::kHeight);
  }

  // Runs the host's idle until `done`, as a host does about 50 times a second.
  bool idleUntil(const std::function<bool()>& done) {
    const auto deadline = Clock::now() + kTimeout;
    while (true) {
      dispatch(effEditIdle);
      if (done()) {
        return true;
      }
      if (Clock::now() > deadline) {
        return false;
      }
      std::this_thread::sleep_for(kPollPeriod);
    }
  }

  ::testing::AssertionResult idleUntilShown(const EditorValues& values) {
    const Picture expected = artwork->editor(values);
    Picture seen;
    if (idleUntil([&] { return (seen = screen()) == expected; })) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << describeDifference(seen, expected);
  }

  static XvfbServer* server;
  static EditorArtwork* artwork;
  std::unique_ptr<X11Host> host;
  Window parent = 0;
  AEffect* record = nullptr;
};

XvfbServer* EditorInHostWindow::server = nullptr;
EditorArtwork* EditorInHostWindow::artwork = nullptr;

// Each control moved by the host is on the screen after the one idle that
// follows, without waiting for any further pass.
TEST_F(EditorInHostWindow, HostAutomationShowsAfterTheNextIdle) {
  ASSERT_EQ(open(), 1);
  ASSERT_TRUE(idleUntilShown(defaultEditorValues()));
  const EditorValues steps[] = {
      {1.0f, 0.25f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f},
      {0.3f, 0.75f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.7f},
      {0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f},
  };
  for (const EditorValues& values : steps) {
    for (int32_t index = 0; index < kNumParameters; ++index) {
      record->setParameter(record, index, values[static_cast<size_t>(index)]);
    }
    dispatch(effEditIdle);
    XSync(host->display(), False);
    const Picture seen = screen();
    const Picture expected = artwork->editor(values);
    EXPECT_EQ(seen, expected) << describeDifference(seen, expected);
  }
}

// Knob mode 2: a left drag is linear, 200 pixels for the whole range, up or
// right increasing. 100 pixels upward in five moves take input gain from
// 0.25 to 0.75, and 100 downward take output gain from 0.75 to 0.25.
TEST_F(EditorInHostWindow, KnobModeTwoDragOfAHundredPixelsMovesByAHalf) {
  dispatch(effSetEditKnobMode, 0, kKnobModeLinear);
  ASSERT_EQ(open(), 1);
  struct Drag {
    ParameterIndex knob;
    float from;
    int step;  // pixels down per move
    float to;
  };
  for (const Drag& drag :
       {Drag{kInputGain, 0.25f, -20, 0.75f}, Drag{kOutputGain, 0.75f, 20, 0.25f}}) {
    SCOPED_TRACE(kParameters[drag.knob].name);
    record->setParameter(record, drag.knob, drag.from);
    dispatch(effEditIdle);
    RecordingHost::calls.clear();
    const PixelRect rect = EditorArtwork::rectOf(drag.knob);
    const int x = kHostX + (rect.left + rect.right) / 2;
    int y = kHostY + (rect.top + rect.bottom) / 2;
    host->movePointer(x, y);
    host->pressButton(1);
    for (int move = 1; move <= 5; ++move) {
      y += drag.step;
      host->movePointer(x, y);
      const size_t expectedCalls = 1 + static_cast<size_t>(move);
      ASSERT_TRUE(idleUntil([&] { return editCalls().size() >= expectedCalls; }))
          << "move " << move;
      const float expected = drag.from - 0.005f * static_cast<float>(drag.step * move);
      EXPECT_NEAR(editCalls().back().value, expected, 1e-6) << "move " << move;
    }
    host->releaseButton(1);
    ASSERT_TRUE(idleUntil([&] { return editCalls().size() >= 7; }));
    const std::vector<EditCall> calls = editCalls();
    EXPECT_EQ(calls.front(), beginEditOf(drag.knob));
    EXPECT_EQ(calls[5], automationOf(drag.knob, drag.to));
    EXPECT_EQ(calls.back(), endEditOf(drag.knob));
    EXPECT_EQ(calls.size(), 7u);
    EXPECT_EQ(record->getParameter(record, drag.knob), drag.to);
  }
  EditorValues values = defaultEditorValues();
  values[kInputGain] = 0.75f;
  values[kOutputGain] = 0.25f;
  EXPECT_TRUE(idleUntilShown(values));
}

// Twenty cycles leave the same picture each time and nothing behind: no
// window in the host's, no open connection (the address sanitizer's build
// checks the memory).
TEST_F(EditorInHostWindow, TwentyOpenCloseCyclesShowTheSameAndLeaveNothing) {
  record->setParameter(record, kInputMode, 0.5f);
  record->setParameter(record, kHighBoost, 1.0f);
  EditorValues values = defaultEditorValues();
  values[kInputMode] = 0.5f;
  values[kHighBoost] = 1.0f;
  const int descriptorsBefore = openFileDescriptors();
  for (int cycle = 0; cycle < 20; ++cycle) {
    SCOPED_TRACE("cycle " + std::to_string(cycle));
    XClearWindow(host->display(), parent);
    ASSERT_EQ(open(), 1);
    EXPECT_TRUE(idleUntilShown(values));
    dispatch(effEditClose);
    XSync(host->display(), False);
    EXPECT_TRUE(childrenOf(host->display(), parent).empty());
  }
  EXPECT_EQ(openFileDescriptors(), descriptorsBefore);
}

// A second thread sets all eight parameters over and over, as a host's audio
// thread may, while the editor opens in the host's window, takes real clicks
// and idles, and closes again.
TEST_F(EditorInHostWindow, AutomationFromASecondThreadWhileTheEditorOpensAndCloses) {
  std::atomic<bool> stop{false};
  std::atomic<int> rounds{0};
  std::thread automation([&] {
    float value = 0.0f;
    while (!stop.load()) {
      for (int32_t index = 0; index < kNumParameters; ++index) {
        record->setParameter(record, index, value);
      }
      value = value >= 1.0f ? 0.0f : value + 0.125f;
      rounds.fetch_add(1);
    }
  });
  const PixelRect bypass = EditorArtwork::rectOf(kBypass);
  for (int cycle = 0; cycle < 15; ++cycle) {
    ASSERT_EQ(open(), 1);
    host->movePointer(kHostX + bypass.left + 5, kHostY + bypass.top + 5);
    host->click(1);
    for (int pass = 0; pass < 5; ++pass) {
      dispatch(effEditIdle);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    dispatch(effEditClose);
  }
  while (rounds.load() < 100) {
    std::this_thread::yield();
  }
  stop = true;
  automation.join();

  // The editor still follows the effect once the thread has stopped.
  ASSERT_EQ(open(), 1);
  const EditorValues values{0.3f, 0.25f, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.7f};
  for (int32_t index = 0; index < kNumParameters; ++index) {
    record->setParameter(record, index, values[static_cast<size_t>(index)]);
  }
  EXPECT_TRUE(idleUntilShown(values));
}

}  // namespace
