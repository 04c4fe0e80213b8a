/*
 * Turns each listener or editor callback into one text entry appended to a log shared by the two
 * recorders, so tests can compare whole call sequences as lists of strings. Of the callbacks
 * defined here, only modifierClicked returns a value, the configurable modifierAnswer.
 */
#include "ControlRecorders.h"

#include <cstdio>

#include "vstgui/CControl.h"

namespace VSTGUI {
namespace testing {

std::string formatValue(float value) {
  char text[32];
  // %g keeps at most six significant digits and drops trailing zeros, so 0.5f logs as "0.5" and
  // 1.0f as "1".
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

void RecordingListener::valueChanged(CControl* control) {
  log.push_back("valueChanged " + formatValue(control->getValue()));
}

int32_t RecordingListener::modifierClicked(CControl*, ButtonState buttons) {
  char text[40];
  // Buttons print in lowercase hexadecimal without a prefix, which the tests match as
  // "modifierClicked 22".
  std::snprintf(text, sizeof text, "modifierClicked %x", static_cast<unsigned>(buttons));
  log.push_back(text);
  return modifierAnswer;
}

void RecordingListener::editStarted(CControl*) {
  log.push_back("editStarted");
}

void RecordingListener::editEnded(CControl*) {
  log.push_back("editEnded");
}

void RecordingEditor::throttledIdle() {
  log.push_back("idle");
}

void RecordingEditor::beginEdit(int32_t index) {
  log.push_back("beginEdit " + std::to_string(index));
}

void RecordingEditor::endEdit(int32_t index) {
  log.push_back("endEdit " + std::to_string(index));
}

}  // namespace testing
}  // namespace VSTGUI
