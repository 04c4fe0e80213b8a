/*
 * Extends the base with the later opcode set. dispatcher answers 0 for the listed opcodes when
 * their pointer is null. It turns each known opcode into a virtual call whose default is false,
 * zero or null, and converts boolean answers to 1 or 0. Any opcode it does not know goes to the
 * base dispatcher. Most remaining methods are host requests sent through askHost, each placing its
 * arguments in the index, value, ptr or opt slot that request uses; these answer 0, false or null
 * when there is no host. The speaker-arrangement helpers allocate, free and copy variable-length
 * arrangement blocks with the C allocator.
 */
#include "host/AudioEffectX.h"

#include <cstdlib>
#include <cstring>

#include "host/AEffEditor.h"
#include "host/TextCopy.h"

namespace {

// Longest speaker name copySpeaker copies; it is passed to copyText as the limit.
constexpr int32_t kSpeakerNameLength = 63;

// Opcodes of this level that fill or read a text buffer or a location through
// ptr: a null ptr answers 0 without calling anything.
bool needsPointer(int32_t opcode) {
  switch (opcode) {
    case effString2Parameter:
    case effGetProgramNameIndexed:
    case effGetEffectName:
    case effGetVendorString:
    case effGetProductString:
    case effCanDo:
    case effGetSpeakerArrangement:
    case effShellGetNextPlugin:
      return true;
    default:
      return false;
  }
}

// Truncates toward zero; a value outside the 32-bit range, or NaN, gives 0.
int32_t truncateToInt(float value) {
  // Widening to double makes the range test exact. For example, 3.7 gives 3 and -3.7 gives -3,
  // while 2147483648.0f fails the upper test and gives 0, as NaN does.
  const double wide = value;
  if (wide > -2147483649.0 && wide < 2147483648.0) {
    return static_cast<int32_t>(wide);
  }
  return 0;
}

}  // namespace

AudioEffectX::AudioEffectX(audioMasterCallback host, int32_t programCount, int32_t paramCount)
    : AudioEffect(host, programCount, paramCount) {}

intptr_t AudioEffectX::dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr,
                                  float opt) {
  // This check runs before the switch, so for opcodes passed down, the base dispatcher's own
  // pointer checks still apply.
  if (ptr == nullptr && needsPointer(opcode)) {
    return 0;
  }
  // text only reinterprets ptr; opcodes that take other types cast ptr themselves.
  char* const text = static_cast<char*>(ptr);
  switch (opcode) {
    case effProcessEvents:
      return processEvents(static_cast<VstEvents*>(ptr));
    case effCanBeAutomated:
      // Boolean answers leave the dispatcher as 1 or 0.
      return canParameterBeAutomated(index) ? 1 : 0;
    case effString2Parameter:
      return string2parameter(index, text) ? 1 : 0;
    case effGetProgramNameIndexed:
      return getProgramNameIndexed(static_cast<int32_t>(value), index, text) ? 1 : 0;
    case effGetInputProperties:
      return getInputProperties(index, static_cast<VstPinProperties*>(ptr)) ? 1 : 0;
    case effGetOutputProperties:
      return getOutputProperties(index, static_cast<VstPinProperties*>(ptr)) ? 1 : 0;
    case effGetPlugCategory:
      return getPlugCategory();
    case effOfflineNotify:
      // A nonzero index becomes the boolean argument, and value is narrowed to 32 bits.
      return offlineNotify(static_cast<VstAudioFile*>(ptr), static_cast<int32_t>(value), index != 0)
                 ? 1
                 : 0;
    case effOfflinePrepare:
      return offlinePrepare(static_cast<VstOfflineTask*>(ptr), static_cast<int32_t>(value)) ? 1 : 0;
    case effOfflineRun:
      return offlineRun(static_cast<VstOfflineTask*>(ptr), static_cast<int32_t>(value)) ? 1 : 0;
    case effProcessVarIo:
      return processVariableIo(static_cast<VstVariableIo*>(ptr)) ? 1 : 0;
    case effSetSpeakerArrangement:
      // The input arrangement arrives as an address in value, and the output arrangement in ptr.
      return setSpeakerArrangement(reinterpret_cast<VstSpeakerArrangement*>(value),
                                   static_cast<VstSpeakerArrangement*>(ptr))
                 ? 1
                 : 0;
    case effSetBypass:
      return setBypass(value != 0) ? 1 : 0;
    case effGetEffectName:
      return getEffectName(text) ? 1 : 0;
    case effGetVendorString:
      return getVendorString(text) ? 1 : 0;
    case effGetProductString:
      return getProductString(text) ? 1 : 0;
    case effGetVendorVersion:
      // Numeric answers such as the vendor version pass through unchanged.
      return getVendorVersion();
    case effVendorSpecific:
      return vendorSpecific(index, value, ptr, opt);
    case effCanDo:
      // canDo's answer is returned as it is, not reduced to 1 or 0.
      return canDo(text);
    case effGetTailSize:
      return getGetTailSize();
    case effGetParameterProperties:
      return getParameterProperties(index, static_cast<VstParameterProperties*>(ptr)) ? 1 : 0;
    case effGetVstVersion:
      return getVstVersion();
    case effEditKeyDown:
    case effEditKeyUp:
      // Both key opcodes share one path through dispatchEditorKey.
      return dispatchEditorKey(opcode, index, value, opt);
    case effSetEditKnobMode:
      return editor != nullptr && editor->setKnobMode(static_cast<int32_t>(value)) ? 1 : 0;
    case effGetMidiProgramName:
      return getMidiProgramName(index, static_cast<MidiProgramName*>(ptr));
    case effGetCurrentMidiProgram:
      return getCurrentMidiProgram(index, static_cast<MidiProgramName*>(ptr));
    case effGetMidiProgramCategory:
      return getMidiProgramCategory(index, static_cast<MidiProgramCategory*>(ptr));
    case effHasMidiProgramsChanged:
      return hasMidiProgramsChanged(index) ? 1 : 0;
    case effGetMidiKeyName:
      return getMidiKeyName(index, static_cast<MidiKeyName*>(ptr)) ? 1 : 0;
    case effBeginSetProgram:
      return beginSetProgram() ? 1 : 0;
    case effEndSetProgram:
      return endSetProgram() ? 1 : 0;
    case effGetSpeakerArrangement:
      // value must be a nonzero address for the input location; ptr has already been checked for
      // the output location.
      return value != 0 && getSpeakerArrangement(reinterpret_cast<VstSpeakerArrangement**>(value),
                                                 static_cast<VstSpeakerArrangement**>(ptr))
                 ? 1
                 : 0;
    case effShellGetNextPlugin:
      return getNextShellPlugin(text);
    case effStartProcess:
      return startProcess();
    case effStopProcess:
      return stopProcess();
    case effSetTotalSampleToProcess:
      return setTotalSampleToProcess(static_cast<int32_t>(value));
    case effSetPanLaw:
      return setPanLaw(static_cast<int32_t>(value), opt) ? 1 : 0;
    case effBeginLoadBank:
      return beginLoadBank(static_cast<VstPatchChunkInfo*>(ptr));
    case effBeginLoadProgram:
      return beginLoadProgram(static_cast<VstPatchChunkInfo*>(ptr));
    case effSetProcessPrecision:
      return setProcessPrecision(static_cast<int32_t>(value)) ? 1 : 0;
    case effGetNumMidiInputChannels:
      return getNumMidiInputChannels();
    case effGetNumMidiOutputChannels:
      return getNumMidiOutputChannels();
    default:
      // Any opcode not handled here falls through to the base, which applies its own pointer
      // checks.
      return AudioEffect::dispatcher(opcode, index, value, ptr, opt);
  }
}

intptr_t AudioEffectX::dispatchEditorKey(int32_t opcode, int32_t index, intptr_t value, float opt) {
  // Without an editor, the key is reported as unhandled.
  if (editor == nullptr) {
    return 0;
  }
  // index gives the first field, the low byte of value gives the second, and the low byte of the
  // truncated opt gives the third. For example, value 0x1234 gives 0x34, and opt 3.9 gives 3.
  VstKeyCode key{index, static_cast<uint8_t>(value & 0xFF),
                 static_cast<uint8_t>(truncateToInt(opt) & 0xFF)};
  // effEditKeyDown goes to onKeyDown; the other key opcode goes to onKeyUp.
  const bool handled = opcode == effEditKeyDown ? editor->onKeyDown(key) : editor->onKeyUp(key);
  return handled ? 1 : 0;
}

void AudioEffectX::resume() {
  // Every resume repeats the event request, so the host is asked again each time processing
  // restarts.
  requestEventsIfReceiving();
}

void AudioEffectX::requestEventsIfReceiving() {
  // The synth flag alone is enough; otherwise canDo must answer exactly 1.
  if ((cEffect.flags & effFlagsIsSynth) != 0 || canDo("receiveVstMidiEvent") == 1) {
    wantEvents(1);
  }
}

bool AudioEffectX::canParameterBeAutomated(int32_t) {
  // By default, every parameter is reported as automatable.
  return true;
}

bool AudioEffectX::string2parameter(int32_t, const char*) {
  return false;
}

bool AudioEffectX::getParameterProperties(int32_t, VstParameterProperties*) {
  return false;
}

bool AudioEffectX::beginEdit(int32_t index) {
  // True only when the host replies nonzero; with no host, the answer is false.
  return askHost(audioMasterBeginEdit, index, 0, nullptr, 0.0f, 0) != 0;
}

bool AudioEffectX::endEdit(int32_t index) {
  return askHost(audioMasterEndEdit, index, 0, nullptr, 0.0f, 0) != 0;
}

bool AudioEffectX::getProgramNameIndexed(int32_t, int32_t, char*) {
  return false;
}

int32_t AudioEffectX::beginLoadBank(VstPatchChunkInfo*) {
  return 0;
}

int32_t AudioEffectX::beginLoadProgram(VstPatchChunkInfo*) {
  return 0;
}

bool AudioEffectX::ioChanged() {
  return askHost(audioMasterIOChanged, 0, 0, nullptr, 0.0f, 0) != 0;
}

double AudioEffectX::updateSampleRate() {
  const intptr_t answer = askHost(audioMasterGetSampleRate, 0, 0, nullptr, 0.0f, 0);
  // Only a positive answer replaces the stored rate. An answer of 48000 becomes 48000.0, while 0,
  // from a silent host or no host, keeps the stored rate.
  if (answer > 0) {
    sampleRate = static_cast<float>(answer);
  }
  // The stored rate is returned either way, widened to double.
  return sampleRate;
}

int32_t AudioEffectX::updateBlockSize() {
  const intptr_t answer = askHost(audioMasterGetBlockSize, 0, 0, nullptr, 0.0f, 0);
  // Follows the same rule as updateSampleRate: only a positive answer replaces the stored block
  // size.
  if (answer > 0) {
    blockSize = static_cast<int32_t>(answer);
  }
  return blockSize;
}

int32_t AudioEffectX::getInputLatency() {
  return static_cast<int32_t>(askHost(audioMasterGetInputLatency, 0, 0, nullptr, 0.0f, 0));
}

int32_t AudioEffectX::getOutputLatency() {
  return static_cast<int32_t>(askHost(audioMasterGetOutputLatency, 0, 0, nullptr, 0.0f, 0));
}

bool AudioEffectX::getInputProperties(int32_t, VstPinProperties*) {
  return false;
}

bool AudioEffectX::getOutputProperties(int32_t, VstPinProperties*) {
  return false;
}

bool AudioEffectX::setSpeakerArrangement(VstSpeakerArrangement*, VstSpeakerArrangement*) {
  return false;
}

bool AudioEffectX::getSpeakerArrangement(VstSpeakerArrangement** pluginInput,
                                         VstSpeakerArrangement** pluginOutput) {
  *pluginInput = nullptr;
  *pluginOutput = nullptr;
  return false;
}

bool AudioEffectX::setBypass(bool) {
  return false;
}

bool AudioEffectX::setPanLaw(int32_t, float) {
  return false;
}

bool AudioEffectX::setProcessPrecision(int32_t) {
  return false;
}

VstTimeInfo* AudioEffectX::getTimeInfo(int32_t filter) {
  // filter travels in the value slot. The host's answer is read as a pointer, which is null when
  // there is no host.
  return reinterpret_cast<VstTimeInfo*>(askHost(audioMasterGetTime, 0, filter, nullptr, 0.0f, 0));
}

int32_t AudioEffectX::getCurrentProcessLevel() {
  return static_cast<int32_t>(askHost(audioMasterGetCurrentProcessLevel, 0, 0, nullptr, 0.0f, 0));
}

int32_t AudioEffectX::getAutomationState() {
  return static_cast<int32_t>(askHost(audioMasterGetAutomationState, 0, 0, nullptr, 0.0f, 0));
}

int32_t AudioEffectX::processEvents(VstEvents*) {
  return 0;
}

bool AudioEffectX::processVariableIo(VstVariableIo*) {
  return false;
}

bool AudioEffectX::getHostVendorString(char* text) {
  return askHost(audioMasterGetVendorString, 0, 0, text, 0.0f, 0) != 0;
}

bool AudioEffectX::getHostProductString(char* text) {
  return askHost(audioMasterGetProductString, 0, 0, text, 0.0f, 0) != 0;
}

int32_t AudioEffectX::getHostVendorVersion() {
  return static_cast<int32_t>(askHost(audioMasterGetVendorVersion, 0, 0, nullptr, 0.0f, 0));
}

intptr_t AudioEffectX::hostVendorSpecific(int32_t arg1, intptr_t arg2, void* ptrArg,
                                          float floatArg) {
  return askHost(audioMasterVendorSpecific, arg1, arg2, ptrArg, floatArg, 0);
}

int32_t AudioEffectX::canHostDo(const char* text) {
  // Any nonzero host answer becomes 1.
  return askHost(audioMasterCanDo, 0, 0, const_cast<char*>(text), 0.0f, 0) != 0 ? 1 : 0;
}

int32_t AudioEffectX::getHostLanguage() {
  return static_cast<int32_t>(askHost(audioMasterGetLanguage, 0, 0, nullptr, 0.0f, 0));
}

void* AudioEffectX::getDirectory() {
  // The host's answer is read as an address, which is null when there is no host.
  return reinterpret_cast<void*>(askHost(audioMasterGetDirectory, 0, 0, nullptr, 0.0f, 0));
}

bool AudioEffectX::getEffectName(char*) {
  return false;
}

bool AudioEffectX::getVendorString(char*) {
  return false;
}

bool AudioEffectX::getProductString(char*) {
  return false;
}

intptr_t AudioEffectX::vendorSpecific(int32_t, intptr_t, void*, float) {
  return 0;
}

int32_t AudioEffectX::canDo(const char*) {
  return 0;
}

int32_t AudioEffectX::getPlugCategory() {
  // Gives the synth category when the synth flag is set, and the unknown category otherwise.
  return (cEffect.flags & effFlagsIsSynth) != 0 ? kPlugCategSynth : kPlugCategUnknown;
}

int32_t AudioEffectX::getMidiProgramName(int32_t, MidiProgramName*) {
  return 0;
}

int32_t AudioEffectX::getCurrentMidiProgram(int32_t, MidiProgramName*) {
  return -1;
}

int32_t AudioEffectX::getMidiProgramCategory(int32_t, MidiProgramCategory*) {
  return 0;
}

bool AudioEffectX::hasMidiProgramsChanged(int32_t) {
  return false;
}

bool AudioEffectX::getMidiKeyName(int32_t, MidiKeyName*) {
  return false;
}

bool AudioEffectX::updateDisplay() {
  return askHost(audioMasterUpdateDisplay, 0, 0, nullptr, 0.0f, 0) != 0;
}

bool AudioEffectX::sizeWindow(int32_t width, int32_t height) {
  // width travels in the index slot and height in the value slot.
  return askHost(audioMasterSizeWindow, width, height, nullptr, 0.0f, 0) != 0;
}

bool AudioEffectX::openFileSelector(VstFileSelect* fileSelect) {
  // A null selection is refused without asking the host.
  return fileSelect != nullptr &&
         askHost(audioMasterOpenFileSelector, 0, 0, fileSelect, 0.0f, 0) != 0;
}

bool AudioEffectX::closeFileSelector(VstFileSelect* fileSelect) {
  return fileSelect != nullptr &&
         askHost(audioMasterCloseFileSelector, 0, 0, fileSelect, 0.0f, 0) != 0;
}

int32_t AudioEffectX::getNextShellPlugin(char*) {
  return 0;
}

bool AudioEffectX::allocateArrangement(VstSpeakerArrangement** arrangement, int32_t channels) {
  // Any existing block is freed first, so it is gone even if the new allocation is then refused or
  // fails.
  if (*arrangement != nullptr) {
    std::free(*arrangement);
    *arrangement = nullptr;
  }
  // A negative count leaves *arrangement null and answers false.
  if (channels < 0) {
    return false;
  }
  // calloc zeroes the block, so every field not set below starts at zero. The block size comes
  // from speakerArrangementSize for the channel count.
  void* const block = std::calloc(1, speakerArrangementSize(channels));
  if (block == nullptr) {
    return false;
  }
  *arrangement = static_cast<VstSpeakerArrangement*>(block);
  (*arrangement)->numChannels = channels;
  return true;
}

bool AudioEffectX::deallocateArrangement(VstSpeakerArrangement** arrangement) {
  // A null location is skipped and a freed one is cleared, so a second call does nothing and the
  // answer is always true.
  if (*arrangement != nullptr) {
    std::free(*arrangement);
    *arrangement = nullptr;
  }
  return true;
}

bool AudioEffectX::copySpeaker(VstSpeakerProperties* to, VstSpeakerProperties* from) {
  if (to == nullptr || from == nullptr) {
    return false;
  }
  // The name is copied with a length bound; the other fields are copied by assignment, and future
  // is copied byte by byte.
  copyText(to->name, from->name, kSpeakerNameLength);
  to->type = from->type;
  to->azimuth = from->azimuth;
  to->elevation = from->elevation;
  to->radius = from->radius;
  to->reserved = from->reserved;
  std::memcpy(to->future, from->future, sizeof to->future);
  return true;
}

bool AudioEffectX::matchArrangement(VstSpeakerArrangement** to, VstSpeakerArrangement* from) {
  if (from == nullptr) {
    return false;
  }
  // The old target block is released and replaced by one sized to the source's channel count. If
  // allocation fails, *to is left null.
  if (!deallocateArrangement(to) || !allocateArrangement(to, from->numChannels)) {
    return false;
  }
  (*to)->type = from->type;
  for (int32_t channel = 0; channel < from->numChannels; ++channel) {
    // Copies channel by channel and stops at the first copy that fails.
    if (!copySpeaker(&speakersOf(*to)[channel], &speakersOf(from)[channel])) {
      return false;
    }
  }
  return true;
}

bool AudioEffectX::offlineRead(VstOfflineTask* offline, int32_t option, bool readSource) {
  // readSource becomes 1 or 0 in the index slot, and option goes in the value slot.
  return askHost(audioMasterOfflineRead, readSource ? 1 : 0, option, offline, 0.0f, 0) != 0;
}

bool AudioEffectX::offlineWrite(VstOfflineTask* offline, int32_t option) {
  return askHost(audioMasterOfflineWrite, 0, option, offline, 0.0f, 0) != 0;
}

bool AudioEffectX::offlineStart(VstAudioFile* files, int32_t numAudioFiles,
                                int32_t numNewAudioFiles) {
  // The new-file count goes in the index slot, the total file count in the value slot, and the
  // files in ptr.
  return askHost(audioMasterOfflineStart, numNewAudioFiles, numAudioFiles, files, 0.0f, 0) != 0;
}

int32_t AudioEffectX::offlineGetCurrentPass() {
  // The host's answer is reduced to 1 or 0.
  return askHost(audioMasterOfflineGetCurrentPass, 0, 0, nullptr, 0.0f, 0) != 0 ? 1 : 0;
}

int32_t AudioEffectX::offlineGetCurrentMetaPass() {
  return askHost(audioMasterOfflineGetCurrentMetaPass, 0, 0, nullptr, 0.0f, 0) != 0 ? 1 : 0;
}

bool AudioEffectX::offlineNotify(VstAudioFile*, int32_t, bool) {
  return false;
}

bool AudioEffectX::offlinePrepare(VstOfflineTask*, int32_t) {
  return false;
}

bool AudioEffectX::offlineRun(VstOfflineTask*, int32_t) {
  return false;
}

void AudioEffectX::wantEvents(int32_t filter) {
  // filter travels in the value slot.
  askHost(audioMasterWantMidi, 0, filter, nullptr, 0.0f, 0);
}

int32_t AudioEffectX::tempoAt(int32_t position) {
  return static_cast<int32_t>(askHost(audioMasterTempoAt, 0, position, nullptr, 0.0f, 0));
}

int32_t AudioEffectX::getNumAutomatableParameters() {
  return static_cast<int32_t>(
      askHost(audioMasterGetNumAutomatableParameters, 0, 0, nullptr, 0.0f, 0));
}

int32_t AudioEffectX::getParameterQuantization() {
  return static_cast<int32_t>(askHost(audioMasterGetParameterQuantization, 0, 0, nullptr, 0.0f, 0));
}

bool AudioEffectX::copyProgram(int32_t) {
  return false;
}

bool AudioEffectX::needIdle() {
  return askHost(audioMasterNeedIdle, 0, 0, nullptr, 0.0f, 0) != 0;
}

AEffect* AudioEffectX::getPreviousPlug(int32_t) {
  return reinterpret_cast<AEffect*>(askHost(audioMasterGetPreviousPlug, 0, 0, nullptr, 0.0f, 0));
}

AEffect* AudioEffectX::getNextPlug(int32_t) {
  return reinterpret_cast<AEffect*>(askHost(audioMasterGetNextPlug, 0, 0, nullptr, 0.0f, 0));
}

void AudioEffectX::inputConnected(int32_t, bool) {}

void AudioEffectX::outputConnected(int32_t, bool) {}

int32_t AudioEffectX::willProcessReplacing() {
  return static_cast<int32_t>(askHost(audioMasterWillReplaceOrAccumulate, 0, 0, nullptr, 0.0f, 0));
}

void AudioEffectX::setOutputSamplerate(float rate) {
  // The rate travels in the float slot.
  askHost(audioMasterSetOutputSampleRate, 0, 0, nullptr, rate, 0);
}

VstSpeakerArrangement* AudioEffectX::getInputSpeakerArrangement() {
  return reinterpret_cast<VstSpeakerArrangement*>(
      askHost(audioMasterGetInputSpeakerArrangement, 0, 0, nullptr, 0.0f, 0));
}

VstSpeakerArrangement* AudioEffectX::getOutputSpeakerArrangement() {
  return reinterpret_cast<VstSpeakerArrangement*>(
      askHost(audioMasterGetOutputSpeakerArrangement, 0, 0, nullptr, 0.0f, 0));
}

void* AudioEffectX::openWindow(VstWindow* window) {
  return reinterpret_cast<void*>(askHost(audioMasterOpenWindow, 0, 0, window, 0.0f, 0));
}

bool AudioEffectX::closeWindow(VstWindow* window) {
  return askHost(audioMasterCloseWindow, 0, 0, window, 0.0f, 0) != 0;
}

void AudioEffectX::setBlockSizeAndSampleRate(int32_t size, float rate) {
  // The fields are assigned directly, so overridden setBlockSize and setSampleRate, and anything
  // they would update, do not run.
  blockSize = size;
  sampleRate = rate;
}

bool AudioEffectX::getErrorText(char*) {
  return false;
}

bool AudioEffectX::setViewPosition(int32_t, int32_t) {
  return false;
}

bool AudioEffectX::getChunkFile(void* nativePath) {
  // A null path is refused without asking the host.
  return nativePath != nullptr && askHost(audioMasterGetChunkFile, 0, 0, nativePath, 0.0f, 0) != 0;
}
