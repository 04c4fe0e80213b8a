// A second thread automates all eight parameters, as a host's audio thread
// does, while the user-interface thread opens the editor, runs its idle
// passes, clicks a button and closes it again, over and over. The editor
// must never touch a control from the automating thread: with the thread
// sanitizer any shared field is reported, with the address sanitizer a write
// into a destroyed control.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

#include "dsp/ParameterTable.h"
#include "host/AEffEditor.h"
#include "host/EffectFactory.h"
#include "vstgui/CFrame.h"
#include "vstgui/VSTGUIEditorInterface.h"

namespace {

constexpr auto kRunTime = std::chrono::seconds(2);

void automateUntil(AEffect* record, const std::atomic<bool>& stop, std::atomic<int64_t>& changes) {
  float value = 0.0f;
  while (!stop.load()) {
    for (int32_t index = 0; index < kNumParameters; ++index) {
      record->setParameter(record, index, value);
    }
    value = value > 1.0f ? 0.0f : value + 0.01f;
    changes.fetch_add(1);
  }
}

TEST(EditorThreads, AutomationWhileTheEditorOpensAndCloses) {
  AudioEffect* effect = createEffectInstance(nullptr);
  AEffect* record = effect->getAeffect();
  std::atomic<bool> stop{false};
  std::atomic<int64_t> changes{0};
  std::thread automation([&] { automateUntil(record, stop, changes); });
  while (changes.load() == 0) {
    std::this_thread::yield();
  }

  int64_t cycles = 0;
  const auto end = std::chrono::steady_clock::now() + kRunTime;
  while (std::chrono::steady_clock::now() < end) {
    // A frame without a window: the editor is a view tree the thread drives.
    ASSERT_EQ(record->dispatcher(record, effEditOpen, 0, 0, nullptr, 0.0f), 1);
    for (int pass = 0; pass < 5; ++pass) {
      record->dispatcher(record, effEditIdle, 0, 0, nullptr, 0.0f);
    }
    auto* frame = dynamic_cast<VSTGUI::VSTGUIEditorInterface*>(effect->getEditor())->getFrame();
    frame->onMouseDown(VSTGUI::CPoint(414, 104), VSTGUI::kLButton);  // the bypass button
    frame->onMouseUp(VSTGUI::CPoint(414, 104), 0);
    record->dispatcher(record, effEditIdle, 0, 0, nullptr, 0.0f);
    record->dispatcher(record, effEditClose, 0, 0, nullptr, 0.0f);
    record->dispatcher(record, effEditIdle, 0, 0, nullptr, 0.0f);
    ++cycles;
  }
  stop = true;
  automation.join();
  // Closed with the editor open: the effect closes it first.
  record->dispatcher(record, effEditOpen, 0, 0, nullptr, 0.0f);
  EXPECT_EQ(record->dispatcher(record, effClose, 0, 0, nullptr, 0.0f), 1);

  EXPECT_GT(cycles, 10);
  EXPECT_GT(changes.load(), 1000);
}

}  // namespace
