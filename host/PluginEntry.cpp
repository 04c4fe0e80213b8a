// The library's exported entry point, under its two names.
//
// Threads: user interface.
#include "host/EffectFactory.h"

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

extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(
    audioMasterCallback audioMaster) {
  return createPlugin(audioMaster);
}

// The same entry exported a second time, as main. A C++ function cannot be
// called main with this type, so the symbol name is given by an asm label.
extern "C" __attribute__((visibility("default"))) AEffect* pluginMainAlias(
    audioMasterCallback audioMaster) __asm__("main");

AEffect* pluginMainAlias(audioMasterCallback audioMaster) {
  return createPlugin(audioMaster);
}
