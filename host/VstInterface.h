// The VST 2.4 plug-in interface as this project uses it: the plug-in record,
// the opcodes in both directions, the flag bits and the small records that
// cross the boundary. Written from the published tables of the interface;
// records that the plug-in never reads are declared opaque.
//
// Threads: plain declarations, usable from any thread.
#pragma once

#include <cstddef>
#include <cstdint>

// Declared ahead so the callback types below can name it before its fields are laid out.
struct AEffect;

// The host's callback, handed to the entry point. Default C calling convention.
using audioMasterCallback = intptr_t (*)(AEffect* effect, int32_t opcode, int32_t index,
                                         intptr_t value, void* ptr, float opt);

using AEffectDispatcherProc = intptr_t (*)(AEffect* effect, int32_t opcode, int32_t index,
                                           intptr_t value, void* ptr, float opt);
using AEffectProcessProc = void (*)(AEffect* effect, float** inputs, float** outputs,
                                    int32_t sampleFrames);
using AEffectProcessDoubleProc = void (*)(AEffect* effect, double** inputs, double** outputs,
                                          int32_t sampleFrames);
using AEffectSetParameterProc = void (*)(AEffect* effect, int32_t index, float parameter);
using AEffectGetParameterProc = float (*)(AEffect* effect, int32_t index);

// Packs a four-character code with its first character in the most significant byte.
constexpr int32_t fourCharCode(const char (&code)[5]) {
  // Places each character one byte lower than the previous one; "abcd" gives 0x61626364. The
  // unsigned char casts keep a character above 127 from sign-extending into the higher bytes.
  return static_cast<int32_t>((static_cast<uint32_t>(static_cast<unsigned char>(code[0])) << 24) |
                              (static_cast<uint32_t>(static_cast<unsigned char>(code[1])) << 16) |
                              (static_cast<uint32_t>(static_cast<unsigned char>(code[2])) << 8) |
                              static_cast<uint32_t>(static_cast<unsigned char>(code[3])));
}

constexpr int32_t kEffectMagic = fourCharCode("VstP");
constexpr int32_t kVstVersion = 2400;

// The plug-in record. Pointer-sized fields are pointer-sized on every target:
// 144 bytes on 32-bit x86, the natural layout (192 bytes) on 64-bit targets.
struct AEffect {
  int32_t magic;
  // The host passes the record itself as the first argument to each of these four and the two
  // process pointers below. That is how the trampolines find the effect through object.
  AEffectDispatcherProc dispatcher;
  AEffectProcessProc process;
  AEffectSetParameterProc setParameter;
  AEffectGetParameterProc getParameter;
  int32_t numPrograms;
  int32_t numParams;
  int32_t numInputs;
  int32_t numOutputs;
  // Holds bits from VstAEffectFlags.
  int32_t flags;
  intptr_t resvd1;
  intptr_t resvd2;
  int32_t initialDelay;
  int32_t realQualities;
  int32_t offQualities;
  float ioRatio;
  // effectOf casts this back with static_cast, which performs no check, so it must hold the
  // address of an AudioEffect.
  void* object;
  void* user;
  int32_t uniqueID;
  int32_t version;
  AEffectProcessProc processReplacing;
  AEffectProcessDoubleProc processDoubleReplacing;
  // Padding that brings the record to its fixed size: 88 + 56 = 144 bytes on 32-bit targets, 136 +
  // 56 = 192 on 64-bit ones.
  char future[56];
};

#if INTPTR_MAX == INT32_MAX
// With 4-byte pointers: magic takes 4 bytes and the four function pointers 16, so numPrograms
// lands at 20. The five int32 fields that follow put flags at 36.
static_assert(sizeof(AEffect) == 144, "AEffect must be 144 bytes on 32-bit targets");
static_assert(offsetof(AEffect, dispatcher) == 4);
static_assert(offsetof(AEffect, getParameter) == 16);
static_assert(offsetof(AEffect, numPrograms) == 20);
static_assert(offsetof(AEffect, flags) == 36);
static_assert(offsetof(AEffect, resvd1) == 40);
static_assert(offsetof(AEffect, initialDelay) == 48);
static_assert(offsetof(AEffect, ioRatio) == 60);
static_assert(offsetof(AEffect, object) == 64);
static_assert(offsetof(AEffect, user) == 68);
static_assert(offsetof(AEffect, uniqueID) == 72);
static_assert(offsetof(AEffect, version) == 76);
static_assert(offsetof(AEffect, processReplacing) == 80);
static_assert(offsetof(AEffect, processDoubleReplacing) == 84);
static_assert(offsetof(AEffect, future) == 88);
#else
// With 8-byte pointers, dispatcher is aligned to 8 after magic. Flags ends at 60, so 4 padding
// bytes move resvd1 to 64. The three int32 fields and ioRatio then put object at 96.
static_assert(sizeof(AEffect) == 192, "AEffect has the natural layout on 64-bit targets");
static_assert(offsetof(AEffect, dispatcher) == 8);
static_assert(offsetof(AEffect, numPrograms) == 40);
static_assert(offsetof(AEffect, flags) == 56);
static_assert(offsetof(AEffect, resvd1) == 64);
static_assert(offsetof(AEffect, initialDelay) == 80);
static_assert(offsetof(AEffect, ioRatio) == 92);
static_assert(offsetof(AEffect, object) == 96);
static_assert(offsetof(AEffect, uniqueID) == 112);
static_assert(offsetof(AEffect, processReplacing) == 120);
static_assert(offsetof(AEffect, future) == 136);
#endif

// Bits of AEffect::flags.
enum VstAEffectFlags : int32_t {
  // Bits 6 and 7 have no name here.
  effFlagsHasEditor = 1 << 0,
  effFlagsHasClip = 1 << 1,
  effFlagsHasVu = 1 << 2,
  effFlagsCanMono = 1 << 3,
  effFlagsCanReplacing = 1 << 4,
  effFlagsProgramChunks = 1 << 5,
  effFlagsIsSynth = 1 << 8,
  effFlagsNoSoundInStop = 1 << 9,
  effFlagsExtIsAsync = 1 << 10,
  effFlagsExtHasBuffer = 1 << 11,
  effFlagsCanDoubleReplacing = 1 << 12,
};

// Requests from the host to the plug-in, through AEffect::dispatcher.
enum AEffectOpcodes : int32_t {
  // Each later opcode is one more than the one before it, so inserting, dropping or reordering a
  // name shifts every opcode after it.
  effOpen = 0,
  effClose,
  effSetProgram,
  effGetProgram,
  effSetProgramName,
  effGetProgramName,
  effGetParamLabel,
  effGetParamDisplay,
  effGetParamName,
  effGetVu,
  effSetSampleRate,
  effSetBlockSize,
  effMainsChanged,
  effEditGetRect,
  effEditOpen,
  effEditClose,
  effEditDraw,
  effEditMouse,
  effEditKey,
  effEditIdle,
  effEditTop,
  effEditSleep,
  effIdentify,
  effGetChunk,
  effSetChunk,
  // effProcessEvents is 25; it opens the range AudioEffectX's dispatcher handles, which ends at
  // 79.
  effProcessEvents,
  effCanBeAutomated,
  effString2Parameter,
  effGetNumProgramCategories,
  effGetProgramNameIndexed,
  effCopyProgram,
  effConnectInput,
  effConnectOutput,
  effGetInputProperties,
  effGetOutputProperties,
  effGetPlugCategory,
  effGetCurrentPosition,
  effGetDestinationBuffer,
  effOfflineNotify,
  effOfflinePrepare,
  effOfflineRun,
  effProcessVarIo,
  effSetSpeakerArrangement,
  effSetBlockSizeAndSampleRate,
  effSetBypass,
  effGetEffectName,
  effGetErrorText,
  effGetVendorString,
  effGetProductString,
  effGetVendorVersion,
  effVendorSpecific,
  effCanDo,
  effGetTailSize,
  effIdle,
  effGetIcon,
  effSetViewPosition,
  effGetParameterProperties,
  effKeysRequired,
  effGetVstVersion,
  effEditKeyDown,
  effEditKeyUp,
  effSetEditKnobMode,
  effGetMidiProgramName,
  effGetCurrentMidiProgram,
  effGetMidiProgramCategory,
  effHasMidiProgramsChanged,
  effGetMidiKeyName,
  effBeginSetProgram,
  effEndSetProgram,
  effGetSpeakerArrangement,
  effShellGetNextPlugin,
  effStartProcess,
  effStopProcess,
  effSetTotalSampleToProcess,
  effSetPanLaw,
  effBeginLoadBank,
  effBeginLoadProgram,
  effSetProcessPrecision,
  effGetNumMidiInputChannels,
  effGetNumMidiOutputChannels,
};
// Catches any added, dropped or reordered name above, since the last opcode must land on 79.
static_assert(effGetNumMidiOutputChannels == 79);

// Requests from the plug-in to the host, through audioMasterCallback.
enum AudioMasterOpcodes : int32_t {
  // Values 5, 8, 9, 36 and 47 have no name here, so every value is written out rather than
  // counted.
  audioMasterAutomate = 0,
  audioMasterVersion = 1,
  audioMasterCurrentId = 2,
  audioMasterIdle = 3,
  audioMasterPinConnected = 4,
  audioMasterWantMidi = 6,
  audioMasterGetTime = 7,
  audioMasterTempoAt = 10,
  audioMasterGetNumAutomatableParameters = 11,
  audioMasterGetParameterQuantization = 12,
  audioMasterIOChanged = 13,
  audioMasterNeedIdle = 14,
  audioMasterSizeWindow = 15,
  audioMasterGetSampleRate = 16,
  audioMasterGetBlockSize = 17,
  audioMasterGetInputLatency = 18,
  audioMasterGetOutputLatency = 19,
  audioMasterGetPreviousPlug = 20,
  audioMasterGetNextPlug = 21,
  audioMasterWillReplaceOrAccumulate = 22,
  audioMasterGetCurrentProcessLevel = 23,
  audioMasterGetAutomationState = 24,
  audioMasterOfflineStart = 25,
  audioMasterOfflineRead = 26,
  audioMasterOfflineWrite = 27,
  audioMasterOfflineGetCurrentPass = 28,
  audioMasterOfflineGetCurrentMetaPass = 29,
  audioMasterSetOutputSampleRate = 30,
  audioMasterGetOutputSpeakerArrangement = 31,
  audioMasterGetVendorString = 32,
  audioMasterGetProductString = 33,
  audioMasterGetVendorVersion = 34,
  audioMasterVendorSpecific = 35,
  audioMasterCanDo = 37,
  audioMasterGetLanguage = 38,
  audioMasterOpenWindow = 39,
  audioMasterCloseWindow = 40,
  audioMasterGetDirectory = 41,
  audioMasterUpdateDisplay = 42,
  audioMasterBeginEdit = 43,
  audioMasterEndEdit = 44,
  audioMasterOpenFileSelector = 45,
  audioMasterCloseFileSelector = 46,
  audioMasterGetChunkFile = 48,
  audioMasterGetInputSpeakerArrangement = 49,
};

// Only two categories are named. Value 1 has no name here, so any other value the host sends falls
// outside this enum's names.
enum VstPlugCategory : int32_t {
  kPlugCategUnknown = 0,
  kPlugCategSynth = 2,
};

// The editor rectangle, in the host's order.
struct ERect {
  // Top and left come before bottom and right, not x before y.
  int16_t top;
  int16_t left;
  int16_t bottom;
  int16_t right;
};
static_assert(sizeof(ERect) == 8);

// A key event for the editor: character code, virtual-key code, modifier bits.
struct VstKeyCode {
  int32_t character;
  uint8_t virt;
  uint8_t modifier;
};

// Four floats take 16 bytes, name fills 16 to 80, type 80 to 84, and future pads to 112.
struct VstSpeakerProperties {
  float azimuth;
  float elevation;
  float radius;
  float reserved;
  // Holds up to 63 characters plus a zero byte. copyText(name, source, 63) fills exactly these 64
  // bytes, since it also writes name[63].
  char name[64];
  int32_t type;
  char future[28];
};
static_assert(sizeof(VstSpeakerProperties) == 112);
static_assert(offsetof(VstSpeakerProperties, name) == 16);
static_assert(offsetof(VstSpeakerProperties, type) == 80);

// The head of a speaker arrangement block. The block holds `numChannels`
// VstSpeakerProperties right after the head: 8 + 112 x numChannels bytes.
struct VstSpeakerArrangement {
  int32_t type;
  // The number of VstSpeakerProperties that follow the head. speakerArrangementSize and speakersOf
  // both rely on it.
  int32_t numChannels;
};
static_assert(sizeof(VstSpeakerArrangement) == 8);

// For example, two channels give 8 + 112 x 2 = 232 bytes. The count must not be negative, since it
// is converted to size_t.
constexpr size_t speakerArrangementSize(int32_t numChannels) {
  return sizeof(VstSpeakerArrangement) +
         sizeof(VstSpeakerProperties) * static_cast<size_t>(numChannels);
}

// arrangement + 1 is the address 8 bytes past the head, where the first speaker starts. It is
// valid only for a block sized with speakerArrangementSize.
inline VstSpeakerProperties* speakersOf(VstSpeakerArrangement* arrangement) {
  return reinterpret_cast<VstSpeakerProperties*>(arrangement + 1);
}

// Records that cross the boundary but that this project never looks inside.
struct VstTimeInfo;
// These are incomplete types, so only pointers to them can be formed. Any code that reads a field
// fails to compile until a full definition is added.
struct VstEvents;
struct VstPinProperties;
struct VstParameterProperties;
struct VstPatchChunkInfo;
struct VstVariableIo;
struct VstOfflineTask;
struct VstAudioFile;
struct VstWindow;
struct VstFileSelect;
struct MidiProgramName;
struct MidiProgramCategory;
struct MidiKeyName;
