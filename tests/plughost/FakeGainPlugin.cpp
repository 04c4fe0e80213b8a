// A test plug-in with one input, two outputs and two parameters, "Left Gain"
// and "Right Gain" (factor = 2 x value, so 0.5 is unity). It exports its entry
// point only under the older name main.
//
// Environment, read at the entry point:
//   FAKE_PLUGIN_ENTRY=null       the entry point returns no record
//   FAKE_PLUGIN_ENTRY=bad-magic  the record carries a wrong magic
//   FAKE_PLUGIN_LOG=FILE         appends one line per host call that matters
//                                to the start-up order, and the callback's
//                                answers to the sample rate and block size
// A value above 1 is taken as 1 and reported back through audioMasterAutomate.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "FakeRecord.h"

namespace {

constexpr const char* kNames[] = {"Left Gain", "Right Gain"};

class GainEffect {
 public:
  explicit GainEffect(audioMasterCallback host) : host_(host) {
    FakeRecord<GainEffect>::fill(record_, this,
                                 {2, 1, 2, effFlagsCanReplacing, fourCharCode("FkGn"), 3, 16});
    const char* logPath = std::getenv("FAKE_PLUGIN_LOG");
    log_ = logPath != nullptr ? std::fopen(logPath, "a") : nullptr;
  }
  ~GainEffect() {
    if (log_ != nullptr) {
      std::fclose(log_);
    }
  }
  GainEffect(const GainEffect&) = delete;
  GainEffect& operator=(const GainEffect&) = delete;

  AEffect* record() { return &record_; }

  void note(const char* what, double value) {
    if (log_ != nullptr) {
      std::fprintf(log_, "%s %g\n", what, value);
    }
  }

  intptr_t dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
    switch (opcode) {
      case effOpen:
        note("open", 1);
        return 0;
      case effClose:
        note("close", 1);
        return 0;
      case effSetSampleRate:
        note("sample-rate", opt);
        return 0;
      case effSetBlockSize:
        note("block-size", static_cast<double>(value));
        return 0;
      case effMainsChanged:
        note("mains", static_cast<double>(value));
        if (value != 0) {
          note("host-rate", static_cast<double>(ask(audioMasterGetSampleRate)));
          note("host-block", static_cast<double>(ask(audioMasterGetBlockSize)));
        }
        return 0;
      default:
        return describe(opcode, index, ptr);
    }
  }

  void setParameter(int32_t index, float value) {
    if (index < 0 || index > 1) {
      return;
    }
    gains_[index] = value > 1.0f ? 1.0f : value;
    if (value > 1.0f) {
      host_(&record_, audioMasterAutomate, index, 0, nullptr, 1.0f);
    }
  }
  float getParameter(int32_t index) const { return index >= 0 && index < 2 ? gains_[index] : 0; }

  // Only the single-precision entry is in the record (no double flag).
  template <typename Sample>
  void process(Sample** inputs, Sample** outputs, int32_t frames) {
    note("process", frames);
    for (int32_t i = 0; i < frames; ++i) {
      outputs[0][i] = inputs[0][i] * static_cast<Sample>(2.0f * gains_[0]);
      outputs[1][i] = inputs[0][i] * static_cast<Sample>(2.0f * gains_[1]);
    }
  }

 private:
  intptr_t ask(int32_t opcode) { return host_(&record_, opcode, 0, 0, nullptr, 0.0f); }

  intptr_t describe(int32_t opcode, int32_t index, void* ptr) const {
    const bool parameter = index >= 0 && index < 2;
    switch (opcode) {
      case effGetParamName:
        return parameter ? copyText(ptr, kNames[index]) : 0;
      case effGetParamLabel:
        return copyText(ptr, "x");
      case effGetParamDisplay: {
        char text[16];
        std::snprintf(text, sizeof text, "%.3f", parameter ? 2.0 * gains_[index] : 0.0);
        return copyText(ptr, text);
      }
      case effGetEffectName:
        return copyText(ptr, "Fake Gain");
      case effGetVendorString:
        return copyText(ptr, "Grumbox Tests");
      case effGetProductString:
        return copyText(ptr, "Fake Gain Plug-in");
      case effGetProgramName:
        return copyText(ptr, "Only");
      case effGetVendorVersion:
        return 7;
      case effGetVstVersion:
        return kVstVersion;
      case effGetPlugCategory:
        return 1;
      default:
        return 0;
    }
  }

  AEffect record_;
  audioMasterCallback host_;
  float gains_[2] = {0.5f, 0.5f};
  FILE* log_ = nullptr;
};

bool entryMode(const char* mode) {
  const char* chosen = std::getenv("FAKE_PLUGIN_ENTRY");
  return chosen != nullptr && std::strcmp(chosen, mode) == 0;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) AEffect* fakeGainMain(
    audioMasterCallback host) __asm__("main");

AEffect* fakeGainMain(audioMasterCallback host) {
  const intptr_t version = host(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f);
  if (version == 0 || entryMode("null")) {
    return nullptr;
  }
  if (entryMode("bad-magic")) {
    // A host must not touch this record beyond its magic, so nothing is behind it.
    static AEffect foreign{};
    foreign.magic = fourCharCode("Nope");
    return &foreign;
  }
  auto* effect = new GainEffect(host);
  effect->note("version", static_cast<double>(version));
  return effect->record();
}
