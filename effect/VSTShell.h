// The effect as the host sees it: eight automatable parameters stored in the
// signal engine, one program name, the identity texts, the sample rate and the
// processing entries.
//
// Threads: user interface for construction, the names and texts and the
// sample rate; audio for processing; either for setParameter/getParameter.
// setParameter tells the editor, which only notes the change for its next
// idle pass.
#pragma once

#include <cstdint>
#include <memory>

#include "dsp/ParameterTable.h"
#include "dsp/SignalEngine.h"
#include "host/AudioEffectX.h"

class VSTShellGui;

class VSTShell : public AudioEffectX {
 public:
  static constexpr int32_t kNumPrograms = 1;
  static constexpr int32_t kNumParams = kNumParameters;
  static constexpr int32_t kProgramNameLength = 24;

  // Builds the engine and the editor object, without opening any window.
  explicit VSTShell(audioMasterCallback host);
  // Destroys the editor (closing it if open) before the engine.
  ~VSTShell() override;

  // Ignores rates that are zero, negative or not finite.
  void setSampleRate(float rate) override;
  void processReplacing(float** inputs, float** outputs, int32_t sampleFrames) override;
  void processDoubleReplacing(double** inputs, double** outputs, int32_t sampleFrames) override;
  void setParameter(int32_t index, float value) override;
  float getParameter(int32_t index) override;
  void setProgramName(const char* name) override;
  void getProgramName(char* name) override;
  void getParameterLabel(int32_t index, char* label) override;
  void getParameterDisplay(int32_t index, char* text) override;
  void getParameterName(int32_t index, char* text) override;
  bool getEffectName(char* name) override;
  bool getVendorString(char* text) override;
  bool getProductString(char* text) override;
  int32_t getVendorVersion() override;

 protected:
  char programName[kProgramNameLength + 1];
  // The editor; the base's editor field names it too and owns it.
  VSTShellGui* gui = nullptr;
  std::unique_ptr<SignalEngine> engine;

 private:
  // The engine field that keeps the raw value of a parameter; null out of range.
  Relaxed<double>* rawValueOf(int32_t index);
  // Stores the value that the sample loop reads for an in-range parameter.
  void setDerivedValue(int32_t index, double value);
};
