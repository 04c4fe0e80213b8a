// A second thread sets all eight parameters over and over, as a host's audio
// thread may, while the editor opens in a host's X11 window, takes real clicks
// and idles, and closes again. The linux-tsan preset runs it under the thread
// sanitizer, the linux-asan preset under the address sanitizer.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "EditorArtwork.h"
#include "dsp/ParameterTable.h"

// After GoogleTest and the project's headers, whose names Xlib's macros spoil.
#include "EditorHostWindowFixture.h"

namespace {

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
