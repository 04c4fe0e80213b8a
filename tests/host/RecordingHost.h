// A stand-in for the host callback that records every request and answers
// through a replaceable function. Shared by the host and effect test suites.
#pragma once

#include <functional>
#include <vector>

#include "host/VstInterface.h"

struct HostCall {
  AEffect* effect;
  int32_t opcode;
  int32_t index;
  intptr_t value;
  void* ptr;
  float opt;
};

class RecordingHost {
 public:
  // Forgets earlier calls; every request is then answered with `answer`.
  static void reset(intptr_t answer) {
    calls.clear();
    answerFor = [answer](const HostCall&) { return answer; };
  }

  static intptr_t callback(AEffect* effect, int32_t opcode, int32_t index, intptr_t value,
                           void* ptr, float opt) {
    const HostCall call{effect, opcode, index, value, ptr, opt};
    calls.push_back(call);
    return answerFor(call);
  }

  static std::vector<int32_t> opcodes() {
    std::vector<int32_t> result;
    for (const HostCall& call : calls) {
      result.push_back(call.opcode);
    }
    return result;
  }

  static inline std::vector<HostCall> calls;
  static inline std::function<intptr_t(const HostCall&)> answerFor;
};
