// The effect's editor in a host's X11 window in this process, for what
// plughost cannot drive from outside: host automation while the editor is
// open, knob mode 2, and twenty open-close cycles.
#include <dirent.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditorArtwork.h"
#include "Picture.h"
#include "dsp/ParameterTable.h"

// After GoogleTest and the project's headers, whose names Xlib's macros spoil.
#include "EditorHostWindowFixture.h"

namespace {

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

}  // namespace
