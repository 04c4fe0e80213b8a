// What the fake plug-ins with an editor share, whatever their window system:
// the effect with two parameters, "Level" (default 0.25) and "Switch"
// (default 0), the editor's rectangle and colour, and what a click, a wheel
// notch or a request to grow does. The editor is 200 x 100 pixels, painted in
// one colour: red = Level x 255 rounded, green 0x80, blue 0xFF with Switch
// on, else 0.
//
// Mouse, in the editor's coordinates:
//   left press at x < 100   begin-edit 0, Level = x / 100 (automated)
//   left press at x >= 100  begin-edit 1, Switch toggled (automated)
//   left release            end-edit of the press's parameter
//   wheel, n notches        begin-edit 0, Level + 0.1 n (automated), end-edit 0
//   right press             asks the host for a 300 x 100 window
//                           (audioMasterSizeWindow); grows if the host agrees
//
// Environment, read when the plug-in is created:
//   FAKE_EDITOR_RECT=after-open  effEditGetRect gives no rectangle until the
//                                editor is open
//   FAKE_EDITOR_RECT=grows       120 x 60 until the editor is open, then 200 x 100
//   FAKE_PLUGIN_LOG=FILE         one line per call of the plug-in's and the
//                                editor's life: open, edit-get-rect, edit-open,
//                                edit-close idle=N (N: idle calls while open),
//                                close
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/VstInterface.h"

class FakeEditorModel {
 public:
  static constexpr int32_t kParameterCount = 2;

  FakeEditorModel(AEffect& record, audioMasterCallback host)
      : record_(record), host_(host), rectMode_(environment("FAKE_EDITOR_RECT")) {
    const std::string logPath = environment("FAKE_PLUGIN_LOG");
    log_ = logPath.empty() ? nullptr : std::fopen(logPath.c_str(), "ab");
    rect_ = {0, 0, rectMode_ == "grows" ? int16_t{60} : kHeight,
             rectMode_ == "grows" ? int16_t{120} : kWidth};
  }
  ~FakeEditorModel() {
    if (log_ != nullptr) {
      std::fclose(log_);
    }
  }
  FakeEditorModel(const FakeEditorModel&) = delete;
  FakeEditorModel& operator=(const FakeEditorModel&) = delete;

  static std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
  }

  static const char* parameterName(int32_t index) {
    static const char* const names[] = {"Level", "Switch"};
    return index >= 0 && index < kParameterCount ? names[index] : nullptr;
  }

  void note(const std::string& line) {
    if (log_ != nullptr) {
      std::fprintf(log_, "%s\n", line.c_str());
      std::fflush(log_);
    }
  }

  // effEditGetRect: the rectangle, or nothing while the editor is closed in
  // the after-open mode.
  intptr_t giveRect(void* ptr, bool open) {
    note("edit-get-rect");
    if (ptr == nullptr) {
      return 0;
    }
    const bool known = open || rectMode_ != "after-open";
    *static_cast<ERect**>(ptr) = known ? &rect_ : nullptr;
    return known ? 1 : 0;
  }

  void opened() {
    note("edit-open");
    rect_ = {0, 0, kHeight, kWidth};
    idleCalls_ = 0;
  }
  void closed() { note("edit-close idle=" + std::to_string(idleCalls_)); }
  void idled() { ++idleCalls_; }

  void setParameter(int32_t index, float value) {
    if (index >= 0 && index < kParameterCount) {
      values_[index] = value;
    }
  }
  float getParameter(int32_t index) const {
    return index >= 0 && index < kParameterCount ? values_[index] : 0.0f;
  }

  void leftPress(int x) {
    gesture_ = x < kLevelWidth ? 0 : 1;
    ask(audioMasterBeginEdit, gesture_);
    const float value =
        gesture_ == 0 ? static_cast<float>(x) / kLevelWidth : (values_[1] > 0.5f ? 0.0f : 1.0f);
    setParameterAutomated(gesture_, value);
  }
  void leftRelease() {
    if (gesture_ >= 0) {
      ask(audioMasterEndEdit, gesture_);
      gesture_ = -1;
    }
  }
  void wheel(int notches) {
    if (notches == 0) {
      return;
    }
    ask(audioMasterBeginEdit, 0);
    setParameterAutomated(0, clamped(values_[0] + 0.1f * static_cast<float>(notches)));
    ask(audioMasterEndEdit, 0);
  }
  // True when the host agreed to the bigger window.
  bool grow() {
    if (ask(audioMasterSizeWindow, kGrownWidth, kHeight) == 0) {
      return false;
    }
    rect_.right = kGrownWidth;
    return true;
  }

  // 0xRRGGBB.
  unsigned long colour() const {
    const auto red = static_cast<unsigned long>(std::lround(clamped(values_[0]) * 255.0f));
    const unsigned long blue = values_[1] > 0.5f ? 0xFFu : 0x00u;
    return (red << 16) | (0x80u << 8) | blue;
  }
  int width() const { return rect_.right - rect_.left; }
  int height() const { return rect_.bottom - rect_.top; }

 private:
  static constexpr int16_t kWidth = 200;
  static constexpr int16_t kHeight = 100;
  static constexpr int16_t kGrownWidth = 300;
  // Level's part of the editor: x from 0 to 99 gives 0.00 to 0.99.
  static constexpr int kLevelWidth = 100;

  static float clamped(float value) { return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }

  intptr_t ask(int32_t opcode, int32_t index, intptr_t value = 0, float opt = 0.0f) {
    return host_(&record_, opcode, index, value, nullptr, opt);
  }
  void setParameterAutomated(int32_t index, float value) {
    setParameter(index, value);
    ask(audioMasterAutomate, index, 0, value);
  }

  AEffect& record_;
  audioMasterCallback host_;
  std::string rectMode_;
  FILE* log_ = nullptr;
  ERect rect_;
  float values_[kParameterCount] = {0.25f, 0.0f};
  int32_t gesture_ = -1;
  int idleCalls_ = 0;
};
