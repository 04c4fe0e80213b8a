// One open plug-in instance, reached through its record only. Opens the
// effect on construction and closes it (switching processing off first when
// it is on) on destruction; the record is gone after that.
//
// Threads: the host's one thread (plughost and the test hosts call processing
// from the same thread as everything else).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "EditorSize.h"
#include "host/VstInterface.h"

class PluginInstance {
 public:
  explicit PluginInstance(AEffect* effect);
  ~PluginInstance();
  PluginInstance(const PluginInstance&) = delete;
  PluginInstance& operator=(const PluginInstance&) = delete;

  const AEffect& record() const { return *effect_; }
  bool hasFlag(int32_t flag) const { return (effect_->flags & flag) != 0; }

  std::string effectName() const { return text(effGetEffectName, 0); }
  std::string vendorName() const { return text(effGetVendorString, 0); }
  std::string productName() const { return text(effGetProductString, 0); }
  std::string programName() const { return text(effGetProgramName, 0); }
  intptr_t vendorVersion() const { return dispatch(effGetVendorVersion); }
  intptr_t vstVersion() const { return dispatch(effGetVstVersion); }
  intptr_t category() const { return dispatch(effGetPlugCategory); }

  int32_t parameterCount() const { return effect_->numParams; }
  std::string parameterName(int32_t index) const { return text(effGetParamName, index); }
  std::string parameterLabel(int32_t index) const { return text(effGetParamLabel, index); }
  std::string parameterDisplay(int32_t index) const { return text(effGetParamDisplay, index); }
  float parameter(int32_t index) const;
  void setParameter(int32_t index, float value);

  // The start-up a simple host makes before its first block, and its undoing.
  void startProcessing(double sampleRate, int32_t blockSize);
  void stopProcessing();

  void processSingle(float** inputs, float** outputs, int32_t frames);
  void processDouble(double** inputs, double** outputs, int32_t frames);

  // The editor's size as effEditGetRect gives it; nothing when the plug-in
  // gives no rectangle or an empty one (some know it only once open).
  std::optional<EditorSize> editorSize() const;
  // effEditOpen with the host's window in ptr and, on X11, the host's
  // Display* in value.
  void openEditor(void* window, intptr_t display) { dispatch(effEditOpen, 0, display, window); }
  void idleEditor() { dispatch(effEditIdle); }
  void closeEditor() { dispatch(effEditClose); }
  // effSetEditKnobMode: how the editor's knobs follow a drag.
  void setEditKnobMode(int32_t mode) { dispatch(effSetEditKnobMode, 0, mode); }

 private:
  intptr_t dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                    float opt = 0.0f) const;
  std::string text(int32_t opcode, int32_t index) const;

  AEffect* effect_;
  bool processing_ = false;
};
