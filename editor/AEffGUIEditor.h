// The editor base over the GUI toolkit: owns the editor rectangle, holds the
// toolkit's frame while the editor is open, passes keys and idle time on to
// it, keeps the knob mode that every editor of the process shares, and
// answers the frame and its controls (edit gestures, knob mode, idle while
// the mouse is held) on behalf of the effect.
//
// The concrete editor fills the rectangle in its constructor and makes and
// destroys the frame in its open and close.
//
// Threads: user interface only, except setParameter, which a concrete editor
// may receive from any thread (see its own header).
#pragma once

#include <cstdint>

#include "editor/IdleClock.h"
#include "host/AEffEditor.h"
#include "vstgui/VSTGUIEditorInterface.h"
#include "vstgui/platform/OleScope.h"

class AudioEffectX;

class AEffGUIEditor : public AEffEditor, public VSTGUI::VSTGUIEditorInterface {
 public:
  // Registers the editor with the effect, which owns it from then on, and
  // initialises OLE for the thread (undone by the destructor only where that
  // succeeded); the clock paces throttledIdle.
  explicit AEffGUIEditor(AudioEffectX* effect, IdleClock& clock = systemIdleClock());
  // Leaves the effect without an editor if it still names this one. Does not
  // touch the frame: the concrete editor closes first.
  ~AEffGUIEditor() override;

  // Operations of the plain editor that this base replaces.
  // The editor's own rectangle, valid as long as the editor lives; answers
  // true, also before open.
  bool getRect(ERect** rect) override;
  // The concrete editor's preparation, the frame's idle pass (dirty views
  // become redraw requests), then the frame's window: the events waiting for
  // it and the paint of what is invalid. Does nothing without a frame or
  // while throttledIdle waits for the host.
  void idle() override;
  // The frame's key handlers; true when the frame's answer is above 0.
  bool onKeyDown(VstKeyCode& keyCode) override;
  bool onKeyUp(VstKeyCode& keyCode) override;
  // Sets the knob mode of every editor of the process; answers true.
  bool setKnobMode(int32_t mode) override;

  // Operations that this base adds, in the order of their slots.
  // Does nothing here; the concrete editor shows the parameter's value.
  virtual void setParameter(int32_t index, float value);
  // Draws the area of the frame at once (the whole frame for null); corners
  // may come in either order. Does nothing without a frame.
  virtual void drawRegion(const ERect* region);

  // Operations of the toolkit's editor interface.
  // The rate-limited idle that controls run while they hold the mouse: at
  // most one idle, paint of the window's waiting paint and host idle request
  // per 50 to 100 ms, and a 4 ms pause for each call in between. Its idle
  // dispatches no events when it runs inside the window's own dispatch.
  void throttledIdle() override;
  int32_t getKnobMode() const override;
  // The effect's edit gestures: the host learns that the user starts or ends
  // changing the parameter.
  void beginEdit(int32_t index) override;
  void endEdit(int32_t index) override;

 protected:
  // Runs at the start of each idle pass, before the frame's own: where a
  // concrete editor brings its controls up to date.
  virtual void prepareIdlePass() {}

  ERect rect;

 private:
  AudioEffectX* effectX() const;

  IdleClock& clock;
  // Unsigned millisecond tick before which throttledIdle does not run again.
  uint32_t idleDeadline;
  // Set while throttledIdle waits for the host's idle callback.
  bool waitingForHost = false;
  VSTGUI::platform::OleScope ole;
};
