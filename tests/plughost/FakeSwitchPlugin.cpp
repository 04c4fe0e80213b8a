// A test plug-in with two inputs, two outputs, both processing precisions and
// four switch-like parameters named like the demo's: the left output is the
// left input x (1 + Drive + Overdrive), the right output the right input x
// (1 + Low Boost + High Boost). With every parameter at its default 0 it
// passes its input unchanged. It exports its entry point only as VSTPluginMain.
#include "FakeRecord.h"

namespace {

constexpr const char* kNames[] = {"Drive", "Overdrive", "Low Boost", "High Boost"};
constexpr int32_t kParameterCount = 4;

class SwitchEffect {
 public:
  SwitchEffect() {
    FakeRecord<SwitchEffect>::fill(
        record_, this,
        {kParameterCount, 2, 2, effFlagsCanReplacing | effFlagsCanDoubleReplacing,
         fourCharCode("FkSw"), 1, 0});
  }

  AEffect* record() { return &record_; }

  intptr_t dispatch(int32_t opcode, int32_t index, intptr_t, void* ptr, float) {
    const bool parameter = index >= 0 && index < kParameterCount;
    switch (opcode) {
      case effGetParamName:
        return parameter ? copyText(ptr, kNames[index]) : 0;
      case effGetEffectName:
        return copyText(ptr, "Fake Switches");
      default:
        return 0;
    }
  }

  void setParameter(int32_t index, float value) {
    if (index >= 0 && index < kParameterCount) {
      values_[index] = value;
    }
  }
  float getParameter(int32_t index) const {
    return index >= 0 && index < kParameterCount ? values_[index] : 0.0f;
  }

  template <typename Sample>
  void process(Sample** inputs, Sample** outputs, int32_t frames) {
    const Sample left = static_cast<Sample>(1.0f + values_[0] + values_[1]);
    const Sample right = static_cast<Sample>(1.0f + values_[2] + values_[3]);
    for (int32_t i = 0; i < frames; ++i) {
      outputs[0][i] = inputs[0][i] * left;
      outputs[1][i] = inputs[1][i] * right;
    }
  }

 private:
  AEffect record_;
  float values_[kParameterCount] = {};
};

}  // namespace

extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback host) {
  if (host(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f) == 0) {
    return nullptr;
  }
  return (new SwitchEffect())->record();
}
