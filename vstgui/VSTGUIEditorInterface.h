// What the frame and its controls ask of the editor: idle time while the
// mouse is held, the knob mode, and the start and end of an edit gesture on a
// parameter. Every operation has a neutral default; the editor replaces what
// it needs.
//
// Threads: user interface only.
#pragma once

#include <cstdint>

namespace VSTGUI {

class CFrame;

class VSTGUIEditorInterface {
 public:
  VSTGUIEditorInterface() = default;
  VSTGUIEditorInterface(const VSTGUIEditorInterface&) = delete;
  VSTGUIEditorInterface& operator=(const VSTGUIEditorInterface&) = delete;

  // Virtual operations in the order of their slots. The defaults do nothing
  // and answer knob mode 0.
  virtual void throttledIdle();
  virtual int32_t getKnobMode() const;
  virtual void beginEdit(int32_t index);
  virtual void endEdit(int32_t index);
  virtual ~VSTGUIEditorInterface();

  // The editor's frame, null while the editor is closed.
  CFrame* getFrame() const { return frame; }

 protected:
  // The editor makes and destroys its frame; it records it here.
  void setFrame(CFrame* newFrame) { frame = newFrame; }

 private:
  CFrame* frame = nullptr;
};

}  // namespace VSTGUI
