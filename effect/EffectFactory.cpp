#include "host/EffectFactory.h"

#include <new>

#include "effect/VSTShell.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
  // Out of memory is answered with no plug-in rather than by ending the host:
  // whatever the constructor had built is released on the way out.
  try {
    return new VSTShell(audioMaster);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
