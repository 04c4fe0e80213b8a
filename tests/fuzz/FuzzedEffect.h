// The plug-in as a fuzz target sees it: the record of a fresh effect, driven
// only through the record's entries, and closed the way a host closes it. A
// fuzzed effClose ends the effect, so dispatch() then starts a new one.
//
// Threads: one.
#pragma once

#include <cstdint>

#include "host/VstInterface.h"
#include "tests/fuzz/FuzzInput.h"

class FuzzedEffect {
 public:
  FuzzedEffect();
  ~FuzzedEffect();
  FuzzedEffect(const FuzzedEffect&) = delete;
  FuzzedEffect& operator=(const FuzzedEffect&) = delete;

  AEffect* record() const { return record_; }

  intptr_t dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);

  // Runs step on this effect, one call or command at a time, until the input
  // is used up.
  void runUntilEmpty(FuzzInput& input, void (*step)(FuzzedEffect&, FuzzInput&));

 private:
  // Answers the version request like a VST 2.4 host and 0 to everything else.
  static intptr_t host(AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr,
                       float opt);

  AEffect* record_;
};
