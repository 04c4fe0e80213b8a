// The plain editor of the host interface: knows its effect and the host's
// parent window and answers every editor request with a neutral default.
// Toolkit-backed editors derive from it.
//
// Threads: user interface only.
#pragma once

#include <cstdint>

#include "host/VstInterface.h"

class AudioEffect;

class AEffEditor {
 public:
  explicit AEffEditor(AudioEffect* owner);
  AEffEditor(const AEffEditor&) = delete;
  AEffEditor& operator=(const AEffEditor&) = delete;

  // Virtual operations in the order of their slots.
  virtual ~AEffEditor();
  virtual AudioEffect* getEffect() { return effect; }
  // Stores the address of the editor rectangle in *rect; the plain editor has
  // none, so it stores null and answers false.
  virtual bool getRect(ERect** rect);
  virtual bool open(void* ptr);
  virtual void close() { systemWindow = nullptr; }
  virtual bool isOpen() { return systemWindow != nullptr; }
  virtual void idle() {}
  virtual bool onKeyDown(VstKeyCode& keyCode);
  virtual bool onKeyUp(VstKeyCode& keyCode);
  virtual bool onWheel(float distance);
  virtual bool setKnobMode(int32_t mode);

 protected:
  AudioEffect* effect;
  void* systemWindow;
};
