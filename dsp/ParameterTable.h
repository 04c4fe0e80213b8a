// The effect's eight parameters, in the order the host and the editor number
// them: index, name, unit label, default value and kind. The effect's names,
// labels and display, the engine's starting values and the editor's control
// tags all read this one table.
//
// It lives with the engine because the engine keeps the raw values and starts
// them at these defaults, and because dsp/ depends on nothing: the effect
// includes it, and the editor may include this header (and nothing else of
// dsp/) for its control tags without depending on the effect.
//
// Threads: constants, usable from any thread.
#pragma once

#include <cstdint>

// Parameter index: the host's index and the editor's control tag.
enum ParameterIndex : int32_t {
  kInputGain,
  kInputMode,
  kDrive,
  kOverdrive,
  kLowBoost,
  kHighBoost,
  kBypass,
  kOutputGain,
  kNumParameters
};

// What a normalised value from 0.0 to 1.0 means to the effect, and which kind
// of control shows it: a gain (twice the value, unity at 0.5) on a rotary
// knob; the input mode (one of kNumInputModes positions) on a selector; a
// switch (on above 0.5) on an on/off button.
enum class ParameterKind { Gain, Mode, Switch };

// The input mode positions, in the order of the selector's marks.
enum InputMode : int32_t { kStereo, kLeft, kRight, kMid, kSide, kNumInputModes };

// The unit label: every parameter shows its normalised value, labelled "f".
inline constexpr const char* kUnitLabel = "f";

struct ParameterInfo {
  ParameterIndex index;
  const char* name;
  const char* label;
  float defaultValue;
  ParameterKind kind;
};

inline constexpr ParameterInfo kParameters[kNumParameters] = {
    {kInputGain, "Input Gain", kUnitLabel, 0.5f, ParameterKind::Gain},
    {kInputMode, "Input Mode", kUnitLabel, 0.0f, ParameterKind::Mode},
    {kDrive, "Drive", kUnitLabel, 0.0f, ParameterKind::Switch},
    {kOverdrive, "Overdrive", kUnitLabel, 0.0f, ParameterKind::Switch},
    {kLowBoost, "Low Boost", kUnitLabel, 0.0f, ParameterKind::Switch},
    {kHighBoost, "High Boost", kUnitLabel, 0.0f, ParameterKind::Switch},
    {kBypass, "Bypass", kUnitLabel, 0.0f, ParameterKind::Switch},
    {kOutputGain, "Output Gain", kUnitLabel, 0.5f, ParameterKind::Gain},
};

// True for the indices 0 to kNumParameters - 1, false for every other value a host may pass.
constexpr bool isParameterIndex(int32_t index) {
  return index >= 0 && index < kNumParameters;
}

namespace parameter_table_detail {
constexpr bool entriesSitAtTheirIndex() {
  for (int32_t i = 0; i < kNumParameters; ++i) {
    if (kParameters[i].index != i) {
      return false;
    }
  }
  return true;
}
}  // namespace parameter_table_detail

static_assert(parameter_table_detail::entriesSitAtTheirIndex(),
              "each entry of kParameters must sit at its own index");
