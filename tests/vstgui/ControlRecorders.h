// A listener and an editor that write what controls tell them into one shared
// log, so that tests see the order of listener calls and edit gestures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vstgui/CControlListener.h"
#include "vstgui/VSTGUIEditorInterface.h"

namespace VSTGUI {
namespace testing {

using EventLog = std::vector<std::string>;

// Logs "valueChanged <value>", "editStarted", "editEnded" and
// "modifierClicked <buttons in hexadecimal>"; answers modifier clicks with
// modifierAnswer.
class RecordingListener : public CControlListener {
 public:
  explicit RecordingListener(EventLog& events) : log(events) {}

  void valueChanged(CControl* control) override;
  int32_t modifierClicked(CControl* control, ButtonState buttons) override;
  void editStarted(CControl* control) override;
  void editEnded(CControl* control) override;

  int32_t modifierAnswer = 0;

 private:
  EventLog& log;
};

// Logs "beginEdit <index>", "endEdit <index>" and "idle"; answers knobMode.
class RecordingEditor : public VSTGUIEditorInterface {
 public:
  explicit RecordingEditor(EventLog& events) : log(events) {}

  void throttledIdle() override;
  int32_t getKnobMode() const override { return knobMode; }
  void beginEdit(int32_t index) override;
  void endEdit(int32_t index) override;

  int32_t knobMode = 0;

 private:
  EventLog& log;
};

// A value as the log writes it: up to six significant digits.
std::string formatValue(float value);

}  // namespace testing
}  // namespace VSTGUI
