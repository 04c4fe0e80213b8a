// The extended effect base: the opcodes from effProcessEvents to
// effGetNumMidiOutputChannels, their neutral defaults, the extended requests
// to the host and the speaker-arrangement tools.
//
// Threads: user interface for the dispatcher and the host requests; either
// for the flag setters and the speaker tools, which touch only the effect's
// own record and the blocks they are given.
#pragma once

#include <cstdint>

#include "host/AudioEffect.h"

// Effects derive from this class and override only what they support. Most inline bodies below
// answer 0, false or null; setTotalSampleToProcess, getNumCategories and getVstVersion are the
// exceptions.
class AudioEffectX : public AudioEffect {
 public:
  // The entry point calls createEffectInstance, and through it this constructor, only after the
  // host has answered audioMasterVersion with a nonzero value.
  AudioEffectX(audioMasterCallback host, int32_t programCount, int32_t paramCount);

  // Reached through dispatchTrampoline, which deletes the effect once this returns for effClose
  // and answers 1 in its place. So whatever this returns for effClose never reaches the host, and
  // nothing may use the object after that call.
  intptr_t dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) override;
  // Asks the host for events when the effect is a synthesizer or says it receives them.
  void resume() override;

  // Virtual operations added here, in the order of their slots.
  virtual bool canParameterBeAutomated(int32_t index);
  // These slots are part of every derived effect's virtual table, so adding or reordering one here
  // changes the layout that every derived effect is compiled against.
  virtual bool string2parameter(int32_t index, const char* text);
  virtual bool getParameterProperties(int32_t index, VstParameterProperties* properties);
  virtual bool beginEdit(int32_t index);
  virtual bool endEdit(int32_t index);
  virtual bool getProgramNameIndexed(int32_t category, int32_t index, char* text);
  // Both default to false, so an effect that ignores program-change brackets needs no override.
  virtual bool beginSetProgram() { return false; }
  virtual bool endSetProgram() { return false; }
  virtual int32_t beginLoadBank(VstPatchChunkInfo* info);
  virtual int32_t beginLoadProgram(VstPatchChunkInfo* info);
  virtual bool ioChanged();
  virtual double updateSampleRate();
  virtual int32_t updateBlockSize();
  virtual int32_t getInputLatency();
  virtual int32_t getOutputLatency();
  virtual bool getInputProperties(int32_t index, VstPinProperties* properties);
  virtual bool getOutputProperties(int32_t index, VstPinProperties* properties);
  // The setter receives plain pointers from the host. The getter takes pointers to pointers, so
  // the effect can store the addresses of its own arrangement blocks in the caller's variables.
  virtual bool setSpeakerArrangement(VstSpeakerArrangement* pluginInput,
                                     VstSpeakerArrangement* pluginOutput);
  virtual bool getSpeakerArrangement(VstSpeakerArrangement** pluginInput,
                                     VstSpeakerArrangement** pluginOutput);
  virtual bool setBypass(bool onOff);
  virtual bool setPanLaw(int32_t type, float value);
  virtual bool setProcessPrecision(int32_t precision);
  // Zero MIDI channels in both directions unless an effect overrides these.
  virtual int32_t getNumMidiInputChannels() { return 0; }
  virtual int32_t getNumMidiOutputChannels() { return 0; }
  virtual VstTimeInfo* getTimeInfo(int32_t filter);
  virtual int32_t getCurrentProcessLevel();
  virtual int32_t getAutomationState();
  virtual int32_t processEvents(VstEvents* events);
  virtual int32_t startProcess() { return 0; }
  virtual int32_t stopProcess() { return 0; }
  virtual bool processVariableIo(VstVariableIo* varIo);
  // Returns the host's count unchanged, so by default any total the host offers is accepted.
  virtual int32_t setTotalSampleToProcess(int32_t value) { return value; }
  virtual bool getHostVendorString(char* text);
  virtual bool getHostProductString(char* text);
  virtual int32_t getHostVendorVersion();
  virtual intptr_t hostVendorSpecific(int32_t arg1, intptr_t arg2, void* ptrArg, float floatArg);
  virtual int32_t canHostDo(const char* text);
  virtual int32_t getHostLanguage();
  // Marking the effect a synthesizer is one of the two conditions under which
  // requestEventsIfReceiving, and so resume, sends wantEvents(1).
  virtual void isSynth(bool state) { setFlag(effFlagsIsSynth, state); }
  virtual void noTail(bool state) { setFlag(effFlagsNoSoundInStop, state); }
  // No tail by default.
  virtual int32_t getGetTailSize() { return 0; }
  virtual void* getDirectory();
  virtual bool getEffectName(char* name);
  virtual bool getVendorString(char* text);
  virtual bool getProductString(char* text);
  virtual int32_t getVendorVersion() { return 0; }
  virtual intptr_t vendorSpecific(int32_t index, intptr_t value, void* ptr, float opt);
  virtual int32_t canDo(const char* text);
  // Answers kVstVersion, which is 2400.
  virtual int32_t getVstVersion() { return kVstVersion; }
  virtual int32_t getPlugCategory();
  virtual int32_t getMidiProgramName(int32_t channel, MidiProgramName* midiProgramName);
  virtual int32_t getCurrentMidiProgram(int32_t channel, MidiProgramName* currentProgram);
  virtual int32_t getMidiProgramCategory(int32_t channel, MidiProgramCategory* category);
  virtual bool hasMidiProgramsChanged(int32_t channel);
  virtual bool getMidiKeyName(int32_t channel, MidiKeyName* keyName);
  virtual bool updateDisplay();
  virtual bool sizeWindow(int32_t width, int32_t height);
  virtual bool openFileSelector(VstFileSelect* fileSelect);
  virtual bool closeFileSelector(VstFileSelect* fileSelect);
  virtual int32_t getNextShellPlugin(char* name);
  // Replaces the arrangement held in *arrangement by a zeroed block of
  // `channels` speakers; false, with *arrangement cleared, when it cannot.
  virtual bool allocateArrangement(VstSpeakerArrangement** arrangement, int32_t channels);
  // Arrangement blocks follow speakerArrangementSize. For example, two speakers take 8 + 2 x 112 =
  // 232 bytes, with the speakers laid out where speakersOf finds them.
  virtual bool deallocateArrangement(VstSpeakerArrangement** arrangement);
  virtual bool copySpeaker(VstSpeakerProperties* to, VstSpeakerProperties* from);
  // `to` is a pointer to pointer, so the block it names can be replaced by one of a different
  // channel count.
  virtual bool matchArrangement(VstSpeakerArrangement** to, VstSpeakerArrangement* from);
  virtual bool offlineRead(VstOfflineTask* offline, int32_t option, bool readSource);
  virtual bool offlineWrite(VstOfflineTask* offline, int32_t option);
  virtual bool offlineStart(VstAudioFile* files, int32_t numAudioFiles, int32_t numNewAudioFiles);
  virtual int32_t offlineGetCurrentPass();
  virtual int32_t offlineGetCurrentMetaPass();
  virtual bool offlineNotify(VstAudioFile* files, int32_t numAudioFiles, bool start);
  virtual bool offlinePrepare(VstOfflineTask* offline, int32_t count);
  virtual bool offlineRun(VstOfflineTask* offline, int32_t count);
  // No offline passes or meta passes by default.
  virtual int32_t offlineGetNumPasses() { return 0; }
  virtual int32_t offlineGetNumMetaPasses() { return 0; }
  virtual void wantEvents(int32_t filter);
  virtual int32_t tempoAt(int32_t position);
  virtual int32_t getNumAutomatableParameters();
  virtual int32_t getParameterQuantization();
  // Answers 1, not 0 as most defaults here do.
  virtual int32_t getNumCategories() { return 1; }
  virtual bool copyProgram(int32_t destination);
  virtual bool needIdle();
  virtual AEffect* getPreviousPlug(int32_t input);
  virtual AEffect* getNextPlug(int32_t output);
  virtual void inputConnected(int32_t index, bool state);
  virtual void outputConnected(int32_t index, bool state);
  virtual int32_t willProcessReplacing();
  virtual void wantAsyncOperation(bool state) { setFlag(effFlagsExtIsAsync, state); }
  virtual void hasExternalBuffer(bool state) { setFlag(effFlagsExtHasBuffer, state); }
  virtual int32_t reportCurrentPosition() { return 0; }
  // With reportCurrentPosition's 0, the default has neither a position nor a buffer to report.
  virtual float* reportDestinationBuffer() { return nullptr; }
  virtual void setOutputSamplerate(float rate);
  virtual VstSpeakerArrangement* getInputSpeakerArrangement();
  virtual VstSpeakerArrangement* getOutputSpeakerArrangement();
  virtual void* openWindow(VstWindow* window);
  virtual bool closeWindow(VstWindow* window);
  virtual void setBlockSizeAndSampleRate(int32_t size, float rate);
  virtual bool getErrorText(char* text);
  virtual void* getIcon() { return nullptr; }
  virtual bool setViewPosition(int32_t x, int32_t y);
  virtual int32_t fxIdle() { return 0; }
  virtual bool keysRequired() { return false; }
  virtual bool getChunkFile(void* nativePath);

 protected:
  // The events check of resume: sends wantEvents(1) when the effect is a
  // synthesizer or its canDo("receiveVstMidiEvent") answers 1.
  void requestEventsIfReceiving();

 private:
  // Private helper of dispatcher. It has no ptr argument, so anything it handles must come from
  // index, value and opt alone.
  intptr_t dispatchEditorKey(int32_t opcode, int32_t index, intptr_t value, float opt);
};
