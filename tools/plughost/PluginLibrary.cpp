/*
 * createEffect calls the entry point with the static callback and rejects a null record or a wrong
 * magic with ToolError. It then attaches the record, so later calls reach this host.
 */
#include "PluginLibrary.h"

#include "CodeText.h"
#include "ToolError.h"

AEffect* PluginLibrary::createEffect(HostCallback& host) const {
  AEffect* effect = entry_(&HostCallback::callback);
  if (effect == nullptr) {
    throw ToolError("plug-in " + path_ + " refused to start: " + entryName_ +
                    " returned no effect record");
  }
  if (effect->magic != kEffectMagic) {
    throw ToolError("not a VST 2.4 plug-in: " + path_ + " returned a record with magic " +
                    hexText(effect->magic) + " instead of 'VstP' (" + hexText(kEffectMagic) + ")");
  }
  host.attach(effect);
  return effect;
}
