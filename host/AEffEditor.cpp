/*
 * Gives the plain editor its neutral answers. open records the parent window for isOpen but still
 * answers false, as getRect and the key, wheel and knob-mode handlers do.
 */
#include "host/AEffEditor.h"

AEffEditor::AEffEditor(AudioEffect* owner) : effect(owner), systemWindow(nullptr) {}

AEffEditor::~AEffEditor() = default;

bool AEffEditor::getRect(ERect** rect) {
  *rect = nullptr;
  return false;
}

bool AEffEditor::open(void* ptr) {
  systemWindow = ptr;
  return false;
}

bool AEffEditor::onKeyDown(VstKeyCode&) {
  return false;
}

bool AEffEditor::onKeyUp(VstKeyCode&) {
  return false;
}

bool AEffEditor::onWheel(float) {
  return false;
}

bool AEffEditor::setKnobMode(int32_t) {
  return false;
}
