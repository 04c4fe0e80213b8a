/*
 * Holds the plug-in record the host sees and routes host calls through it. The constructor zeroes
 * the record, then fills in the entry points, the counts and this object's address. dispatcher
 * turns each base opcode into a call to a virtual operation whose default answers neutrally. Every
 * request to the host goes through askHost, which passes the record along and returns a
 * caller-chosen default when there is no callback. The value-to-text helpers derive decibels,
 * hertz and milliseconds from the stored sample rate and share one float formatter.
 */
#include "host/AudioEffect.h"

#include <cmath>
#include <cstring>

#include "host/AEffEditor.h"
#include "host/TextCopy.h"
#include "host/Trampolines.h"
#include "host/ValueText.h"

namespace {

// Sample rate and block size assumed until the host sends its own.
constexpr float kDefaultSampleRate = 44100.0f;
constexpr int32_t kDefaultBlockSize = 1024;

// Opcodes of this level whose operation reads or writes through ptr: a null
// ptr answers 0 without calling anything.
bool needsPointer(int32_t opcode) {
  switch (opcode) {
    case effSetProgramName:
    case effGetProgramName:
    case effGetParamLabel:
    case effGetParamDisplay:
    case effGetParamName:
    case effEditGetRect:
    case effGetChunk:
    case effSetChunk:
      return true;
    default:
      return false;
  }
}

}  // namespace

AudioEffect::AudioEffect(audioMasterCallback host, int32_t programCount, int32_t paramCount)
    : audioMaster(host),
      editor(nullptr),
      sampleRate(kDefaultSampleRate),
      blockSize(kDefaultBlockSize),
      numPrograms(programCount),
      numParams(paramCount),
      curProgram(0) {
  // Zeroing first leaves every field not set below at zero, including flags, so
  // effFlagsCanReplacing is the only flag set afterwards.
  std::memset(&cEffect, 0, sizeof cEffect);
  cEffect.magic = kEffectMagic;
  cEffect.dispatcher = dispatchTrampoline;
  cEffect.process = processTrampoline;
  cEffect.setParameter = setParameterTrampoline;
  cEffect.getParameter = getParameterTrampoline;
  cEffect.numPrograms = programCount;
  cEffect.numParams = paramCount;
  // One input and two outputs until a derived class calls setNumInputs and setNumOutputs.
  cEffect.numInputs = 1;
  cEffect.numOutputs = 2;
  cEffect.flags |= effFlagsCanReplacing;
  cEffect.ioRatio = 1.0f;
  cEffect.object = this;
  cEffect.uniqueID = fourCharCode("NoEf");
  cEffect.version = 1;
  cEffect.processReplacing = processReplacingTrampoline;
  cEffect.processDoubleReplacing = processDoubleReplacingTrampoline;
}

AudioEffect::~AudioEffect() {
  // The base owns the editor given to setEditor. A derived class that deletes the editor earlier
  // must make sure it is detached first, or it would be deleted twice.
  delete editor;
}

intptr_t AudioEffect::dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr,
                                 float opt) {
  // This check comes before any cast, so a missing buffer answers 0 instead of reaching an
  // operation that writes through it.
  if (ptr == nullptr && needsPointer(opcode)) {
    return 0;
  }
  char* const text = static_cast<char*>(ptr);
  switch (opcode) {
    case effOpen:
      open();
      return 0;
    case effClose:
      close();
      return 0;
    case effSetProgram:
      // A program number at or above numPrograms is ignored. For example, with numPrograms at 1, a
      // value of 1 is dropped.
      if (value < numPrograms) {
        setProgram(static_cast<int32_t>(value));
      }
      return 0;
    case effGetProgram:
      return getProgram();
    case effSetProgramName:
      setProgramName(text);
      return 0;
    case effGetProgramName:
      getProgramName(text);
      return 0;
    case effGetParamLabel:
      getParameterLabel(index, text);
      return 0;
    case effGetParamDisplay:
      getParameterDisplay(index, text);
      return 0;
    case effGetParamName:
      getParameterName(index, text);
      return 0;
    case effSetSampleRate:
      setSampleRate(opt);
      return 0;
    case effSetBlockSize:
      setBlockSize(static_cast<int32_t>(value));
      return 0;
    case effMainsChanged:
      // Zero means the host is turning processing off; any other value resumes it.
      if (value == 0) {
        suspend();
      } else {
        resume();
      }
      return 0;
    case effEditGetRect:
      // Answers 1 only when an editor exists and its getRect reports a rectangle.
      return editor != nullptr && editor->getRect(static_cast<ERect**>(ptr)) ? 1 : 0;
    case effEditOpen:
      return editor != nullptr && editor->open(ptr) ? 1 : 0;
    case effEditClose:
      if (editor != nullptr) {
        editor->close();
      }
      return 0;
    case effEditIdle:
      if (editor != nullptr) {
        editor->idle();
      }
      return 0;
    case effIdentify:
      // Answers a fixed code that is the same for every effect.
      return fourCharCode("NvEf");
    case effGetChunk:
      // A nonzero index becomes isPreset true.
      return getChunk(static_cast<void**>(ptr), index != 0);
    case effSetChunk:
      return setChunk(ptr, static_cast<int32_t>(value), index != 0);
    default:
      return 0;
  }
}

void AudioEffect::processDoubleReplacing(double**, double**, int32_t) {}

void AudioEffect::setParameter(int32_t, float) {}

float AudioEffect::getParameter(int32_t) {
  return 0.0f;
}

void AudioEffect::setParameterAutomated(int32_t index, float value) {
  setParameter(index, value);
  // The host learns of the change only after the effect has stored it, and the value travels in
  // the float argument.
  askHost(audioMasterAutomate, index, 0, nullptr, value, 0);
}

void AudioEffect::setProgramName(const char*) {}

void AudioEffect::getProgramName(char* name) {
  *name = '\0';
}

void AudioEffect::getParameterLabel(int32_t, char* label) {
  *label = '\0';
}

void AudioEffect::getParameterDisplay(int32_t, char* text) {
  *text = '\0';
}

void AudioEffect::getParameterName(int32_t, char* text) {
  *text = '\0';
}

int32_t AudioEffect::getChunk(void**, bool) {
  return 0;
}

int32_t AudioEffect::setChunk(void*, int32_t, bool) {
  return 0;
}

int32_t AudioEffect::getMasterVersion() {
  const intptr_t version = askHost(audioMasterVersion, 0, 0, nullptr, 0.0f, 1);
  // A host answering 0, or no host at all, gives version 1.
  return version != 0 ? static_cast<int32_t>(version) : 1;
}

int32_t AudioEffect::getCurrentUniqueId() {
  return static_cast<int32_t>(askHost(audioMasterCurrentId, 0, 0, nullptr, 0.0f, 0));
}

void AudioEffect::masterIdle() {
  askHost(audioMasterIdle, 0, 0, nullptr, 0.0f, 0);
}

void AudioEffect::dB2string(float value, char* text, int32_t maxLen) {
  // Zero and negative values have no logarithm, so they show as the "-oo" text.
  if (value <= 0.0f) {
    copyText(text, "-oo", maxLen);
    return;
  }
  const float bels = static_cast<float>(std::log10(static_cast<double>(value)));
  // For example, 0.5 gives 20 x log10(0.5), about -6.02, and 1.0 gives 0.
  float2string(static_cast<float>(20.0 * bels), text, maxLen);
}

void AudioEffect::Hz2string(float samples, char* text, int32_t maxLen) {
  const float rate = getSampleRate();
  // A zero period would divide by zero, so it shows 0 instead.
  if (samples == 0.0f) {
    float2string(0.0f, text, maxLen);
    return;
  }
  // Hertz are the rate divided by the period in samples: 100 samples at 44100 give 441.
  float2string(static_cast<float>(static_cast<double>(rate) / samples), text, maxLen);
}

void AudioEffect::ms2string(float samples, char* text, int32_t maxLen) {
  const float rate = getSampleRate();
  // Milliseconds are samples x 1000 divided by the rate: 441 samples at 44100 give 10.
  float2string(static_cast<float>(static_cast<double>(samples) * 1000.0 / rate), text, maxLen);
}

void AudioEffect::float2string(float value, char* text, int32_t maxLen) {
  formatFloat(value, text, maxLen);
}

void AudioEffect::int2string(int32_t value, char* text, int32_t maxLen) {
  formatInt(value, text, maxLen);
}

void AudioEffect::process(float**, float**, int32_t) {}

bool AudioEffect::isInputConnected(int32_t input) {
  // True when the host answers 0, which also happens when there is no host.
  return askHost(audioMasterPinConnected, input, 0, nullptr, 0.0f, 0) == 0;
}

bool AudioEffect::isOutputConnected(int32_t output) {
  return askHost(audioMasterPinConnected, output, 1, nullptr, 0.0f, 0) == 0;
}

void AudioEffect::setEditor(AEffEditor* newEditor) {
  editor = newEditor;
  // The flag follows whether an editor is attached, so passing null clears it.
  setFlag(effFlagsHasEditor, newEditor != nullptr);
}

void AudioEffect::setFlag(int32_t bit, bool state) {
  cEffect.flags = state ? (cEffect.flags | bit) : (cEffect.flags & ~bit);
}

intptr_t AudioEffect::askHost(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt,
                              intptr_t noHostAnswer) {
  if (audioMaster == nullptr) {
    // Without a callback, the caller's chosen default is returned and nothing is sent.
    return noHostAnswer;
  }
  // The record's address goes with every request, so the host knows which effect is asking.
  return audioMaster(&cEffect, opcode, index, value, ptr, opt);
}
