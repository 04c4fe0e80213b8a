// The effect's editor: a 500 x 134 window drawn from the embedded images,
// with one control per parameter of the parameter table (the tag is the
// parameter index): a knob for each gain, a selector for the input mode and
// an on/off button for each switch. Moving a control
// sets the parameter as automation; a parameter set by the host shows on its
// control after the next idle pass.
//
// Threads: user interface only, except setParameter, which any thread may
// call (the audio thread included): it only notes the index in a lock-free
// set that the idle pass reads.
#pragma once

#include <cstdint>

#include "dsp/ParameterTable.h"
#include "editor/AEffGUIEditor.h"
#include "editor/ChangedParameters.h"
#include "vstgui/CControlListener.h"

namespace VSTGUI {
class CBitmap;
class CControl;
class CFrame;
class CRect;
}  // namespace VSTGUI

class VSTShellGui : public AEffGUIEditor, public VSTGUI::CControlListener {
 public:
  // Loads the background, which sets the editor rectangle; opens no window.
  // The effect is not null.
  explicit VSTShellGui(AudioEffectX* effect, IdleClock& clock = systemIdleClock());
  // Closes the editor first if it is still open.
  ~VSTShellGui() override;

  // Builds the frame in the parent window with the eight controls showing
  // the effect's values. An editor that is open already is closed first.
  // False, with nothing built, when no window can be made in the parent (no
  // display); a null parent builds a frame without a window.
  bool open(void* parentWindow) override;
  // Destroys the frame with its controls and their images; the background
  // stays for the next open.
  void close() override;
  // Notes the parameter for the next idle pass; an index outside the
  // parameter table is ignored. The value is not used: the control shows what the effect
  // reports.
  void setParameter(int32_t index, float value) override;

  // The user changed the control: the effect takes its value as automation.
  void valueChanged(VSTGUI::CControl* control) override;

  // The control of a tag while the editor is open, else null.
  VSTGUI::CControl* getControl(int32_t tag) const;
  VSTGUI::CBitmap* getBackground() const { return background; }

 protected:
  // Sets each control whose parameter changed to the effect's value.
  void prepareIdlePass() override;
  // Makes the frame that open fills, in the parent window (none for null).
  virtual VSTGUI::CFrame* createFrame(const VSTGUI::CRect& size, void* parentWindow);

 private:
  void addControls();
  void forgetControls();

  VSTGUI::CBitmap* background;
  VSTGUI::CControl* controls[kNumParameters] = {};
  ChangedParameters changedParameters;
};
