/*
 * Connects the signal engine to the host interface. rawValueOf finds the engine field that holds
 * each parameter's raw value. setDerivedValue then turns that value into the gain, mode or switch
 * state the sample loop reads. Processing calls go straight to the engine. Names, labels and
 * display texts come from the parameter table or from fixed strings. Every setParameter call also
 * passes the value to the editor.
 */
#include "effect/VSTShell.h"

#include <cmath>
#include <cstring>

#include "dsp/FloatingPointState.h"
#include "editor/VSTShellGui.h"
#include "host/TextCopy.h"

namespace {

// Longest display text asked of float2string; it is passed as that call's maxLen.
constexpr int32_t kDisplayLength = 8;
// A switch counts as on only when its value is strictly above this. A value of exactly 0.5 is off,
// and 0.51 is on.
constexpr double kSwitchThreshold = 0.5;
// Gain parameters are multiplied by this, so a host value of 0.5 gives a gain of 1.0 and a host
// value of 1.0 gives 2.0.
constexpr double kGainRange = 2.0;
// Scale that maps a host value onto mode positions in inputModeOf.
constexpr double kLastInputMode = kSide;

// Copies text together with its terminator and has no length bound, so dest must hold strlen(text)
// + 1 bytes.
void writeText(char* dest, const char* text) {
  std::memcpy(dest, text, std::strlen(text) + 1);
}

bool isSwitchedOn(double value) {
  return value > kSwitchThreshold;
}

// The mode position nearest to value x 4, saturated to the 32-bit range (NaN gives 0).
int32_t inputModeOf(double value) {
  // Adding 0.5 before truncating rounds halves upward for non-negative products: 2.5 becomes 3,
  // and 2.4 becomes 2.
  const double position = std::trunc(value * kLastInputMode + 0.5);
  // These range tests run before the cast, because converting an out-of-range double to int32_t is
  // undefined. NaN fails both tests and reaches the isnan check.
  if (position >= 2147483647.0) {
    return INT32_MAX;
  }
  if (position <= -2147483648.0) {
    return INT32_MIN;
  }
  return std::isnan(position) ? 0 : static_cast<int32_t>(position);
}

}  // namespace

VSTShell::VSTShell(audioMasterCallback host)
    : AudioEffectX(host, kNumPrograms, kNumParams), programName() {
  // Two inputs replace the base's default of one.
  setNumInputs(2);
  setNumOutputs(2);
  setUniqueID(fourCharCode("KVQT"));
  programsAreChunks(false);
  canProcessReplacing(true);
  canDoubleReplacing(true);
  copyText(programName, "Default", kProgramNameLength);
  // The engine starts at the base's stored sample rate, which is the default until the host sends
  // effSetSampleRate.
  engine = std::make_unique<SignalEngine>(static_cast<double>(sampleRate));
  // The editor is only constructed here. setEditor hands its ownership to the base and sets the
  // has-editor flag.
  gui = new VSTShellGui(this);
  setEditor(gui);
  // Events are requested only if the synth flag is set or canDo answers exactly 1.
  requestEventsIfReceiving();
}

VSTShell::~VSTShell() {
  // The editor goes first: closing it may still reach the effect, and the
  // editor detaches itself, so the base has nothing left to delete.
  delete gui;
}

// The host's float reaches the engine widened in the engine's floating-point
// state: with denormals-are-zero left set, a subnormal value would read as 0.
void VSTShell::setSampleRate(float requestedRate) {
  // This object lives until the method returns, so both the conversion and the engine update run
  // inside it.
  const EngineFloatingPoint state;
  const float rate = EngineFloatingPoint::arrived(requestedRate);
  // An unusable rate leaves both the engine and the base's stored rate unchanged.
  if (!SignalEngine::isUsableSampleRate(rate)) {
    return;
  }
  engine->setSampleRate(rate);
  AudioEffectX::setSampleRate(rate);
}

void VSTShell::processReplacing(float** inputs, float** outputs, int32_t sampleFrames) {
  engine->processFloatBlock(inputs, outputs, sampleFrames);
}

void VSTShell::processDoubleReplacing(double** inputs, double** outputs, int32_t sampleFrames) {
  engine->processDoubleBlock(inputs, outputs, sampleFrames);
}

void VSTShell::setParameter(int32_t index, float requestedValue) {
  const EngineFloatingPoint state;
  const float value = EngineFloatingPoint::arrived(requestedValue);
  // Null for any index outside the eight parameters.
  Relaxed<double>* const raw = rawValueOf(index);
  if (raw != nullptr) {
    *raw = value;
    setDerivedValue(index, value);
  }
  // The editor hears about every index, including indexes that matched no parameter.
  gui->setParameter(index, value);
}

float VSTShell::getParameter(int32_t index) {
  const EngineFloatingPoint state;
  const Relaxed<double>* const raw = rawValueOf(index);
  // An unknown index reads as 0.
  return raw == nullptr ? 0.0f : static_cast<float>(raw->load());
}

void VSTShell::setProgramName(const char* name) {
  copyText(programName, name, kProgramNameLength);
}

void VSTShell::getProgramName(char* name) {
  copyText(name, programName, kProgramNameLength);
}

// An index outside the table gets the unit label too.
void VSTShell::getParameterLabel(int32_t index, char* label) {
  writeText(label, isParameterIndex(index) ? kParameters[index].label : kUnitLabel);
}

void VSTShell::getParameterDisplay(int32_t index, char* text) {
  const Relaxed<double>* const raw = rawValueOf(index);
  // For an unknown index, text is left as the caller passed it.
  if (raw != nullptr) {
    float2string(static_cast<float>(raw->load()), text, kDisplayLength);
  }
}

void VSTShell::getParameterName(int32_t index, char* text) {
  // For an unknown index, text is left as the caller passed it.
  if (isParameterIndex(index)) {
    writeText(text, kParameters[index].name);
  }
}

bool VSTShell::getEffectName(char* name) {
  writeText(name, "Grumbox");
  return true;
}

bool VSTShell::getVendorString(char* text) {
  writeText(text, "Tavrino");
  return true;
}

bool VSTShell::getProductString(char* text) {
  writeText(text, "Tavrino Grumbox V1 Free");
  return true;
}

int32_t VSTShell::getVendorVersion() {
  return 1000;
}

// Gain, mode, boost and bypass fields sit on the engine itself; drive and overdrive sit in its
// drive stage.
Relaxed<double>* VSTShell::rawValueOf(int32_t index) {
  switch (index) {
    case kInputGain:
      return &engine->inputGainValue;
    case kInputMode:
      return &engine->inputModeValue;
    case kDrive:
      return &engine->driveStage.driveAmount;
    case kOverdrive:
      return &engine->driveStage.overdriveAmount;
    case kLowBoost:
      return &engine->lowBoostValue;
    case kHighBoost:
      return &engine->highBoostValue;
    case kBypass:
      return &engine->bypassValue;
    case kOutputGain:
      return &engine->outputGainValue;
    default:
      return nullptr;
  }
}

void VSTShell::setDerivedValue(int32_t index, double value) {
  switch (index) {
    case kInputGain:
      engine->inputGain = value * kGainRange;
      break;
    case kInputMode:
      // A mode value becomes a rounded, saturated position through inputModeOf.
      engine->inputMode = inputModeOf(value);
      break;
    case kDrive:
      // Switches become booleans through isSwitchedOn, so only values above 0.5 turn them on.
      engine->driveStage.driveOn = isSwitchedOn(value);
      break;
    case kOverdrive:
      engine->driveStage.overdriveOn = isSwitchedOn(value);
      break;
    case kLowBoost:
      engine->lowBoostOn = isSwitchedOn(value);
      break;
    case kHighBoost:
      engine->highBoostOn = isSwitchedOn(value);
      break;
    case kBypass:
      engine->bypassOn = isSwitchedOn(value);
      break;
    case kOutputGain:
      engine->outputGain = value * kGainRange;
      break;
    default:
      break;
  }
}
