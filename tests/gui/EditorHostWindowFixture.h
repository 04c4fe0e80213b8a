// A host's X11 window in the test program, on a private Xvfb that the suite
// starts, with the effect made through its entry point and its editor driven
// through the dispatcher as a host drives it. Pointer input is real (XTest);
// pictures are compared with what the artwork gives.
//
// Include after GoogleTest and the project's headers: Xlib's macros spoil
// their names.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "EditorArtwork.h"
#include "Picture.h"
#include "X11Probe.h"
#include "host/EffectFactory.h"
#include "tests/editor/EditorFixtures.h"
#include "tests/vstgui/x11/X11Host.h"
#include "tests/vstgui/x11/XvfbServer.h"

// The host's window, low enough on the 800 x 600 screen for a drag of 100
// pixels upward to stay on it.
constexpr int kHostX = 150;
constexpr int kHostY = 300;
constexpr auto kTimeout = std::chrono::seconds(15);
constexpr auto kPollPeriod = std::chrono::milliseconds(10);
constexpr intptr_t kKnobModeCircular = 0;
constexpr intptr_t kKnobModeLinear = 2;

inline void* handleOf(Window window) {
  return reinterpret_cast<void*>(static_cast<uintptr_t>(window));
}

class EditorInHostWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server = new VSTGUI::testing::XvfbServer();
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
    host = std::make_unique<VSTGUI::testing::X11Host>(server->name());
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
    const auto deadline = std::chrono::steady_clock::now() + kTimeout;
    while (true) {
      dispatch(effEditIdle);
      if (done()) {
        return true;
      }
      if (std::chrono::steady_clock::now() > deadline) {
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

  static inline VSTGUI::testing::XvfbServer* server = nullptr;
  static inline EditorArtwork* artwork = nullptr;
  std::unique_ptr<VSTGUI::testing::X11Host> host;
  Window parent = 0;
  AEffect* record = nullptr;
};
