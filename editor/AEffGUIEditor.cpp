#include "editor/AEffGUIEditor.h"

#include <algorithm>
#include <atomic>

#include "host/AudioEffectX.h"
#include "vstgui/CDrawContext.h"
#include "vstgui/CFrame.h"
#include "vstgui/VstKeyCode.h"

namespace {

// Shared by every editor of the process; the last setKnobMode wins.
std::atomic<int32_t> knobMode{0};

// throttledIdle: the pause for a call that comes too early, how much earlier
// than the deadline a call still runs the pass after that pause, and the
// interval from one pass to the next deadline.
constexpr uint32_t kEarlyCallPause = 4;
constexpr uint32_t kDeadlineSlack = 50;
constexpr uint32_t kIdleInterval = 100;

VSTGUI::VstKeyCode toolkitKey(const VstKeyCode& key) {
  VSTGUI::VstKeyCode converted;
  converted.character = key.character;
  converted.virt = key.virt;
  converted.modifier = key.modifier;
  return converted;
}

// The rectangle between the corners of the region, whichever order they
// come in.
VSTGUI::CRect regionRect(const ERect& region) {
  return VSTGUI::CRect(std::min(region.left, region.right), std::min(region.top, region.bottom),
                       std::max(region.left, region.right), std::max(region.top, region.bottom));
}

}  // namespace

AEffGUIEditor::AEffGUIEditor(AudioEffectX* ownerEffect, IdleClock& idleClock)
    : AEffEditor(ownerEffect), rect(), clock(idleClock), idleDeadline(idleClock.now()) {
  if (effect != nullptr) {
    effect->setEditor(this);
  }
}

AEffGUIEditor::~AEffGUIEditor() {
  if (effect != nullptr && effect->getEditor() == this) {
    effect->setEditor(nullptr);
  }
}

bool AEffGUIEditor::getRect(ERect** editorRect) {
  *editorRect = &rect;
  return true;
}

void AEffGUIEditor::idle() {
  VSTGUI::CFrame* const openFrame = getFrame();
  if (waitingForHost || openFrame == nullptr) {
    return;
  }
  // Parameter changes first and then the frame's pass, so that the window
  // paints what they made dirty in this same call.
  prepareIdlePass();
  openFrame->idle();
  openFrame->processWindowEvents();
}

bool AEffGUIEditor::onKeyDown(VstKeyCode& keyCode) {
  VSTGUI::CFrame* const openFrame = getFrame();
  if (openFrame == nullptr) {
    return false;
  }
  VSTGUI::VstKeyCode key = toolkitKey(keyCode);
  return openFrame->onKeyDown(key) > 0;
}

bool AEffGUIEditor::onKeyUp(VstKeyCode& keyCode) {
  VSTGUI::CFrame* const openFrame = getFrame();
  if (openFrame == nullptr) {
    return false;
  }
  VSTGUI::VstKeyCode key = toolkitKey(keyCode);
  return openFrame->onKeyUp(key) > 0;
}

bool AEffGUIEditor::setKnobMode(int32_t mode) {
  knobMode.store(mode, std::memory_order_relaxed);
  return true;
}

void AEffGUIEditor::setParameter(int32_t, float) {}

void AEffGUIEditor::drawRegion(const ERect* region) {
  VSTGUI::CFrame* const openFrame = getFrame();
  if (openFrame == nullptr) {
    return;
  }
  const VSTGUI::CRect area = region != nullptr ? regionRect(*region) : openFrame->getViewSize();
  VSTGUI::CDrawContext* const context = openFrame->createDrawContext();
  openFrame->drawRect(context, area);
  context->release();
}

void AEffGUIEditor::throttledIdle() {
  uint32_t now = clock.now();
  if (now < idleDeadline) {
    clock.sleep(kEarlyCallPause);
    now += kEarlyCallPause;
    if (now < idleDeadline - kDeadlineSlack) {
      return;
    }
  }
  idle();
  if (VSTGUI::CFrame* const openFrame = getFrame()) {
    openFrame->processPendingPaint();
  }
  idleDeadline = now + kIdleInterval;
  waitingForHost = true;
  if (effect != nullptr) {
    effect->masterIdle();
  }
  waitingForHost = false;
}

int32_t AEffGUIEditor::getKnobMode() const {
  return knobMode.load(std::memory_order_relaxed);
}

void AEffGUIEditor::beginEdit(int32_t index) {
  if (effect != nullptr) {
    effectX()->beginEdit(index);
  }
}

void AEffGUIEditor::endEdit(int32_t index) {
  if (effect != nullptr) {
    effectX()->endEdit(index);
  }
}

AudioEffectX* AEffGUIEditor::effectX() const {
  // The constructor takes only an AudioEffectX.
  return static_cast<AudioEffectX*>(effect);
}
