// Stand-ins shared by the editor suites: a clock that moves only when told
// to, an effect that keeps its eight parameters as plain floats and tells its
// editor about each change (as the real effect does), and a record of the
// edit gestures and automation that reach the host.
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "dsp/ParameterTable.h"
#include "editor/AEffGUIEditor.h"
#include "editor/IdleClock.h"
#include "host/AudioEffectX.h"
#include "tests/host/RecordingHost.h"

// Starts at the given tick; each sleep is recorded and moves the clock on.
class ManualClock final : public IdleClock {
 public:
  explicit ManualClock(uint32_t start) : time(start) {}

  uint32_t now() override { return time; }
  void sleep(uint32_t milliseconds) override {
    sleeps.push_back(milliseconds);
    time += milliseconds;
  }

  uint32_t time;
  std::vector<uint32_t> sleeps;
};

class ParameterEffect : public AudioEffectX {
 public:
  ParameterEffect() : AudioEffectX(RecordingHost::callback, 1, kNumParameters) {}

  void processReplacing(float**, float**, int32_t) override {}
  void setParameter(int32_t index, float value) override {
    if (isParameterIndex(index)) {
      values[index] = value;
    }
    if (auto* gui = dynamic_cast<AEffGUIEditor*>(getEditor())) {
      gui->setParameter(index, value);
    }
  }
  float getParameter(int32_t index) override {
    return isParameterIndex(index) ? values[index] : 0.0f;
  }

  intptr_t dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                    float opt = 0.0f) {
    return cEffect.dispatcher(&cEffect, opcode, index, value, ptr, opt);
  }

  float values[kNumParameters] = {};
};

// One edit gesture or automation request as the host receives it.
struct EditCall {
  int32_t opcode;
  int32_t index;
  float value;

  bool operator==(const EditCall& other) const {
    return opcode == other.opcode && index == other.index && value == other.value;
  }
};

inline void PrintTo(const EditCall& call, std::ostream* os) {
  *os << "{opcode " << call.opcode << ", index " << call.index << ", value " << call.value << "}";
}

inline EditCall beginEditOf(int32_t index) {
  return {audioMasterBeginEdit, index, 0.0f};
}
inline EditCall automationOf(int32_t index, float value) {
  return {audioMasterAutomate, index, value};
}
inline EditCall endEditOf(int32_t index) {
  return {audioMasterEndEdit, index, 0.0f};
}

// The begin-edit, automation and end-edit requests recorded so far, in order.
inline std::vector<EditCall> editCalls() {
  std::vector<EditCall> result;
  for (const HostCall& call : RecordingHost::calls) {
    if (call.opcode == audioMasterBeginEdit || call.opcode == audioMasterEndEdit) {
      result.push_back({call.opcode, call.index, 0.0f});
    } else if (call.opcode == audioMasterAutomate) {
      result.push_back({call.opcode, call.index, call.opt});
    }
  }
  return result;
}

inline int countHostCalls(int32_t opcode) {
  int count = 0;
  for (const HostCall& call : RecordingHost::calls) {
    count += call.opcode == opcode ? 1 : 0;
  }
  return count;
}
