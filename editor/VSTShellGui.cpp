#include "editor/VSTShellGui.h"

#include "dsp/ParameterTable.h"
#include "host/AudioEffectX.h"
#include "resources/ResourceIds.h"
#include "vstgui/CAnimKnob.h"
#include "vstgui/CBitmap.h"
#include "vstgui/CFrame.h"
#include "vstgui/COnOffButton.h"

namespace {

using VSTGUI::CRect;

// Where each parameter's control sits, by parameter index, which is also the
// order the controls are added to the frame: later ones draw over earlier
// ones and take the mouse first. The parameter's kind decides the control.
const CRect kControlPlaces[kNumParameters] = {
    CRect(64, 34, 108, 78),    // kInputGain
    CRect(222, 28, 278, 84),   // kInputMode
    CRect(154, 94, 194, 115),  // kDrive
    CRect(197, 94, 237, 115),  // kOverdrive
    CRect(263, 94, 303, 115),  // kLowBoost
    CRect(306, 94, 346, 115),  // kHighBoost
    CRect(394, 94, 434, 115),  // kBypass
    CRect(392, 34, 436, 78),   // kOutputGain
};

// The strips: frames stacked top to bottom.
constexpr int32_t kKnobFrames = 103;
constexpr int32_t kKnobFrameHeight = 44;
constexpr int32_t kSelectorFrames = kNumInputModes;
constexpr int32_t kSelectorFrameHeight = 56;

static_assert(kNumParameters <= ChangedParameters::kCapacity);

// The three images of the controls, made for one open.
struct ControlImages {
  VSTGUI::CBitmap* knob;
  VSTGUI::CBitmap* selector;
  VSTGUI::CBitmap* button;
};

VSTGUI::CControl* makeControl(const ParameterInfo& parameter, VSTGUI::CControlListener* listener,
                              const ControlImages& images) {
  const CRect& size = kControlPlaces[parameter.index];
  if (parameter.kind == ParameterKind::Switch) {
    return new VSTGUI::COnOffButton(size, listener, parameter.index, images.button,
                                    VSTGUI::kPreListenerUpdate);
  }
  const bool gain = parameter.kind == ParameterKind::Gain;
  auto* knob =
      new VSTGUI::CAnimKnob(size, listener, parameter.index, gain ? kKnobFrames : kSelectorFrames,
                            gain ? kKnobFrameHeight : kSelectorFrameHeight,
                            gain ? images.knob : images.selector, VSTGUI::CPoint(0, 0));
  knob->setInset(0);
  return knob;
}

}  // namespace

VSTShellGui::VSTShellGui(AudioEffectX* ownerEffect, IdleClock& idleClock)
    : AEffGUIEditor(ownerEffect, idleClock),
      background(new VSTGUI::CBitmap(grumbox::kBackgroundImage)) {
  rect.top = 0;
  rect.left = 0;
  rect.bottom = static_cast<int16_t>(background->getHeight());
  rect.right = static_cast<int16_t>(background->getWidth());
}

VSTShellGui::~VSTShellGui() {
  close();
  background->release();
}

bool VSTShellGui::open(void* parentWindow) {
  close();
  const CRect size(0, 0, background->getWidth(), background->getHeight());
  VSTGUI::CFrame* const newFrame = createFrame(size, parentWindow);
  if (parentWindow != nullptr && !newFrame->hasWindow()) {
    // No window could be made (no display, or no such parent window).
    delete newFrame;
    return false;
  }
  systemWindow = parentWindow;
  setFrame(newFrame);
  newFrame->setBackground(background);
  addControls();
  return true;
}

void VSTShellGui::close() {
  VSTGUI::CFrame* const openFrame = getFrame();
  if (openFrame == nullptr) {
    return;
  }
  // Normally this destroys the frame with its controls. A host that closes
  // the editor from inside a control's call (its automation or idle
  // callback) leaves the frame alive until that window event is handled;
  // until then neither the frame nor the controls reach back to this editor.
  forgetControls();
  setFrame(nullptr);
  openFrame->forgetEditor();
  openFrame->release();
  AEffGUIEditor::close();
}

void VSTShellGui::setParameter(int32_t index, float) {
  if (isParameterIndex(index)) {
    changedParameters.note(index);
  }
}

void VSTShellGui::valueChanged(VSTGUI::CControl* control) {
  effect->setParameterAutomated(control->getTag(), control->getValue());
  control->setDirty(true);
}

VSTGUI::CControl* VSTShellGui::getControl(int32_t tag) const {
  if (getFrame() == nullptr || !isParameterIndex(tag)) {
    return nullptr;
  }
  return controls[tag];
}

void VSTShellGui::prepareIdlePass() {
  const uint32_t changed = changedParameters.takeAll();
  for (int32_t tag = 0; tag < kNumParameters; ++tag) {
    if ((changed & (uint32_t{1} << tag)) != 0 && controls[tag] != nullptr) {
      controls[tag]->setValue(effect->getParameter(tag));
    }
  }
}

VSTGUI::CFrame* VSTShellGui::createFrame(const CRect& size, void* parentWindow) {
  return new VSTGUI::CFrame(size, parentWindow, this);
}

void VSTShellGui::addControls() {
  // Values noted before this point are read below anyway.
  changedParameters.takeAll();
  const ControlImages images{new VSTGUI::CBitmap(grumbox::kKnobImage),
                             new VSTGUI::CBitmap(grumbox::kSelectorImage),
                             new VSTGUI::CBitmap(grumbox::kButtonImage)};
  for (const ParameterInfo& parameter : kParameters) {
    VSTGUI::CControl* const control = makeControl(parameter, this, images);
    controls[parameter.index] = control;
    control->setValue(effect->getParameter(parameter.index));
    getFrame()->addView(control);
  }
  // The controls hold their own references now.
  images.knob->release();
  images.selector->release();
  images.button->release();
}

void VSTShellGui::forgetControls() {
  for (VSTGUI::CControl*& control : controls) {
    if (control != nullptr) {
      control->setListener(nullptr);
    }
    control = nullptr;
  }
}
