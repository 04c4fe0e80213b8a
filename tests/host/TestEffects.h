// Effects and an editor for exercising the host interface: a minimal effect
// that keeps every default, and a spy effect and editor that record each
// operation reached, with its arguments, in one shared call log.
#pragma once

#include <map>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "host/AEffEditor.h"
#include "host/AudioEffectX.h"

// Operations in the order they were reached, as "name(arg, arg)". Pointers
// appear under the names registered for them, or as "null" / "unknown".
class CallLog {
 public:
  // The fold prints each argument's description preceded by the separator, which is empty for the
  // first and ", " afterwards. So "setChunk(buffer, 100, true)" gets no leading comma, and a call
  // with no arguments gives "name()".
  template <typename... Args>
  void add(const char* name, Args... args) {
    std::ostringstream entry;
    entry << name << '(';
    // With zero arguments the fold expands to nothing and the variable is never read.
    [[maybe_unused]] const char* separator = "";
    ((entry << separator << describe(args), separator = ", "), ...);
    entry << ')';
    entries.push_back(entry.str());
  }

  // Naming the same address again replaces its name.
  void name(const void* pointer, const std::string& text) { names[pointer] = text; }

  std::vector<std::string> entries;

 private:
  // Pointers, const char* text included, are described by looking up their address, never their
  // contents, so canDo logs as "canDo(buffer)". Bools print as true or false. Floats use the
  // stream's default form, so 48000.0f prints "48000" and 1.5f prints "1.5".
  template <typename T>
  std::string describe(T value) const {
    std::ostringstream text;
    if constexpr (std::is_pointer_v<T>) {
      const auto found = names.find(static_cast<const void*>(value));
      text << (value == nullptr ? "null" : found == names.end() ? "unknown" : found->second);
    } else {
      text << std::boolalpha << value;
    }
    return text.str();
  }

  // Keyed by exact address, so a pointer into the middle of a named buffer shows as "unknown".
  std::map<const void*, std::string> names;
};

// Keeps every default of the base classes; processing does nothing.
class MinimalEffect : public AudioEffectX {
 public:
  // The host callback may be null, in which case host requests return their defaults.
  explicit MinimalEffect(audioMasterCallback host, int32_t programs = 1, int32_t params = 8)
      : AudioEffectX(host, programs, params) {}
  void processReplacing(float**, float**, int32_t) override {}
};

// Returns this from every operation that answers an integer.
constexpr int32_t kSpyAnswer = 7;

// Replaces every operation that the dispatcher and the record entries can
// reach, and the defaults that they must not reach, with a recording version.
class SpyEffect : public AudioEffectX {
 public:
  // When destroyed is given, the destructor sets it, so a caller can see the effect being deleted.
  // One program means setProgram with value 1 or more is beyond the program count.
  SpyEffect(audioMasterCallback host, CallLog& callLog, bool* destroyed = nullptr)
      : AudioEffectX(host, 1, 8), log(callLog), destroyedFlag(destroyed) {}
  ~SpyEffect() override {
    if (destroyedFlag != nullptr) {
      *destroyedFlag = true;
    }
  }

  void open() override { log.add("open"); }
  void close() override { log.add("close"); }
  void suspend() override { log.add("suspend"); }
  void resume() override { log.add("resume"); }
  void setSampleRate(float rate) override { log.add("setSampleRate", rate); }
  void setBlockSize(int32_t size) override { log.add("setBlockSize", size); }
  void processReplacing(float** in, float** out, int32_t n) override {
    log.add("processReplacing", in, out, n);
  }
  void processDoubleReplacing(double** in, double** out, int32_t n) override {
    log.add("processDoubleReplacing", in, out, n);
  }
  void setParameter(int32_t index, float value) override { log.add("setParameter", index, value); }
  // Returns 0.75, which cannot be mistaken for a zero default.
  float getParameter(int32_t index) override {
    log.add("getParameter", index);
    return 0.75f;
  }
  int32_t getProgram() override { return answer("getProgram"); }
  void setProgram(int32_t program) override { log.add("setProgram", program); }
  void setProgramName(const char* name) override { log.add("setProgramName", name); }
  void getProgramName(char* name) override { log.add("getProgramName", name); }
  void getParameterLabel(int32_t i, char* t) override { log.add("getParameterLabel", i, t); }
  void getParameterDisplay(int32_t i, char* t) override { log.add("getParameterDisplay", i, t); }
  void getParameterName(int32_t i, char* t) override { log.add("getParameterName", i, t); }
  // The out-location itself is logged, not what it points to, and the spy writes nothing through
  // it.
  int32_t getChunk(void** data, bool isPreset) override {
    return answer("getChunk", data, isPreset);
  }
  int32_t setChunk(void* data, int32_t size, bool isPreset) override {
    return answer("setChunk", data, size, isPreset);
  }
  void process(float** in, float** out, int32_t n) override { log.add("process", in, out, n); }
  float getVu() override { return static_cast<float>(answer("getVu")); }

  bool canParameterBeAutomated(int32_t i) override { return yes("canParameterBeAutomated", i); }
  bool string2parameter(int32_t i, const char* t) override { return yes("string2parameter", i, t); }
  bool getParameterProperties(int32_t i, VstParameterProperties* p) override {
    return yes("getParameterProperties", i, p);
  }
  bool getProgramNameIndexed(int32_t category, int32_t i, char* t) override {
    return yes("getProgramNameIndexed", category, i, t);
  }
  bool beginSetProgram() override { return yes("beginSetProgram"); }
  bool endSetProgram() override { return yes("endSetProgram"); }
  int32_t beginLoadBank(VstPatchChunkInfo* p) override { return answer("beginLoadBank", p); }
  int32_t beginLoadProgram(VstPatchChunkInfo* p) override { return answer("beginLoadProgram", p); }
  bool getInputProperties(int32_t i, VstPinProperties* p) override {
    return yes("getInputProperties", i, p);
  }
  bool getOutputProperties(int32_t i, VstPinProperties* p) override {
    return yes("getOutputProperties", i, p);
  }
  bool setSpeakerArrangement(VstSpeakerArrangement* in, VstSpeakerArrangement* out) override {
    return yes("setSpeakerArrangement", in, out);
  }
  bool getSpeakerArrangement(VstSpeakerArrangement** in, VstSpeakerArrangement** out) override {
    return yes("getSpeakerArrangement", in, out);
  }
  bool setBypass(bool onOff) override { return yes("setBypass", onOff); }
  bool setPanLaw(int32_t type, float value) override { return yes("setPanLaw", type, value); }
  bool setProcessPrecision(int32_t p) override { return yes("setProcessPrecision", p); }
  int32_t getNumMidiInputChannels() override { return answer("getNumMidiInputChannels"); }
  int32_t getNumMidiOutputChannels() override { return answer("getNumMidiOutputChannels"); }
  int32_t processEvents(VstEvents* events) override { return answer("processEvents", events); }
  int32_t startProcess() override { return answer("startProcess"); }
  int32_t stopProcess() override { return answer("stopProcess"); }
  bool processVariableIo(VstVariableIo* io) override { return yes("processVariableIo", io); }
  int32_t setTotalSampleToProcess(int32_t value) override {
    return answer("setTotalSampleToProcess", value);
  }
  int32_t getGetTailSize() override { return answer("getGetTailSize"); }
  bool getEffectName(char* t) override { return yes("getEffectName", t); }
  bool getVendorString(char* t) override { return yes("getVendorString", t); }
  bool getProductString(char* t) override { return yes("getProductString", t); }
  int32_t getVendorVersion() override { return answer("getVendorVersion"); }
  intptr_t vendorSpecific(int32_t i, intptr_t v, void* p, float o) override {
    return answer("vendorSpecific", i, v, p, o);
  }
  int32_t canDo(const char* text) override { return answer("canDo", text); }
  int32_t getVstVersion() override { return answer("getVstVersion"); }
  int32_t getPlugCategory() override { return answer("getPlugCategory"); }
  int32_t getMidiProgramName(int32_t c, MidiProgramName* p) override {
    return answer("getMidiProgramName", c, p);
  }
  int32_t getCurrentMidiProgram(int32_t c, MidiProgramName* p) override {
    return answer("getCurrentMidiProgram", c, p);
  }
  int32_t getMidiProgramCategory(int32_t c, MidiProgramCategory* p) override {
    return answer("getMidiProgramCategory", c, p);
  }
  bool hasMidiProgramsChanged(int32_t c) override { return yes("hasMidiProgramsChanged", c); }
  bool getMidiKeyName(int32_t c, MidiKeyName* k) override { return yes("getMidiKeyName", c, k); }
  int32_t getNextShellPlugin(char* name) override { return answer("getNextShellPlugin", name); }
  bool offlineNotify(VstAudioFile* f, int32_t n, bool start) override {
    return yes("offlineNotify", f, n, start);
  }
  bool offlinePrepare(VstOfflineTask* t, int32_t n) override { return yes("offlinePrepare", t, n); }
  bool offlineRun(VstOfflineTask* t, int32_t n) override { return yes("offlineRun", t, n); }
  int32_t getNumCategories() override { return answer("getNumCategories"); }
  bool copyProgram(int32_t destination) override { return yes("copyProgram", destination); }
  void inputConnected(int32_t i, bool s) override { log.add("inputConnected", i, s); }
  void outputConnected(int32_t i, bool s) override { log.add("outputConnected", i, s); }
  int32_t reportCurrentPosition() override { return answer("reportCurrentPosition"); }
  void setBlockSizeAndSampleRate(int32_t size, float rate) override {
    log.add("setBlockSizeAndSampleRate", size, rate);
  }
  bool getErrorText(char* text) override { return yes("getErrorText", text); }
  // Returns the effect's own address as a non-null icon.
  void* getIcon() override {
    log.add("getIcon");
    return this;
  }
  bool setViewPosition(int32_t x, int32_t y) override { return yes("setViewPosition", x, y); }
  int32_t fxIdle() override { return answer("fxIdle"); }
  bool keysRequired() override { return yes("keysRequired"); }

 private:
  // Logs the call and returns 7. That is neither 0 nor 1, so an integer forwarded by the
  // dispatcher differs from one it makes up.
  template <typename... Args>
  int32_t answer(const char* name, Args... args) {
    log.add(name, args...);
    return kSpyAnswer;
  }
  // Logs the call and returns true, which the dispatcher tests see as answer 1.
  template <typename... Args>
  bool yes(const char* name, Args... args) {
    log.add(name, args...);
    return true;
  }

  // Refers to a log owned by the caller, which must outlive the spy.
  CallLog& log;
  bool* destroyedFlag;
};

// An editor that records each request and says yes to all of them.
class FakeEditor : public AEffEditor {
 public:
  FakeEditor(AudioEffect* owner, CallLog& callLog, bool* destroyed = nullptr)
      : AEffEditor(owner), log(callLog), destroyedFlag(destroyed) {}
  ~FakeEditor() override {
    if (destroyedFlag != nullptr) {
      *destroyedFlag = true;
    }
  }

  // Logs the out-location, then points it at rect. The caller receives the editor's own {1, 2, 3,
  // 4} rectangle for as long as the editor lives.
  bool getRect(ERect** out) override {
    log.add("getRect", out);
    *out = &rect;
    return true;
  }
  bool open(void* window) override {
    log.add("open", window);
    return true;
  }
  // Logged as "editorClose" so it is not confused with the effect's "close" in the shared log.
  void close() override { log.add("editorClose"); }
  void idle() override { log.add("idle"); }
  // virt and modifier are converted to int so they print as numbers. Index 0x41, value 0x1FF and
  // opt 3.9 log as (65, 255, 3). Index -7, value 0x120 and opt -1.5 log as (-7, 32, 255). opt 1e20
  // gives modifier 0.
  bool onKeyDown(VstKeyCode& key) override {
    log.add("onKeyDown", key.character, int{key.virt}, int{key.modifier});
    return true;
  }
  bool onKeyUp(VstKeyCode& key) override {
    log.add("onKeyUp", key.character, int{key.virt}, int{key.modifier});
    return true;
  }
  bool setKnobMode(int32_t mode) override {
    log.add("setKnobMode", mode);
    return true;
  }

  // Fixed, distinct coordinates, so the test can compare the handed-out pointer with this member's
  // address.
  ERect rect{1, 2, 3, 4};

 private:
  CallLog& log;
  bool* destroyedFlag;
};
