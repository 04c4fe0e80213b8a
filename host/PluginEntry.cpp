// The library's exported entry point, under its two names.
//
// Threads: user interface.
#include "host/EffectFactory.h"

// On Linux the symbols are hidden by default and these two are made visible;
// a Windows DLL exports what cmake/Grumbox.def lists.
#ifdef _WIN32
#define GRUMBOX_ENTRY_POINT extern "C"
#else
#define GRUMBOX_ENTRY_POINT extern "C" __attribute__((visibility("default")))
#endif

namespace {

AEffect* createPlugin(audioMasterCallback audioMaster) {
  if (audioMaster == nullptr ||
      audioMaster(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f) == 0) {
    return nullptr;
  }
  AudioEffect* const effect = createEffectInstance(audioMaster);
  return effect == nullptr ? nullptr : effect->getAeffect();
}

}  // namespace

GRUMBOX_ENTRY_POINT AEffect* VSTPluginMain(audioMasterCallback audioMaster) {
  return createPlugin(audioMaster);
}

// The same entry exported a second time, as main. A C++ function cannot be
// called main with this type, so on Linux the symbol name is given by an asm
// label. The DLL's export table names VSTPluginMain a second time as main
// instead, which keeps the name undecorated on 32-bit Windows too.
#ifndef _WIN32
GRUMBOX_ENTRY_POINT AEffect* pluginMainAlias(audioMasterCallback audioMaster) __asm__("main");

AEffect* pluginMainAlias(audioMasterCallback audioMaster) {
  return createPlugin(audioMaster);
}
#endif
