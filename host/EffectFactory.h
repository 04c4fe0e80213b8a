// Creates the plug-in's effect for the entry point. Defined by the effect
// library, so that the host interface depends on no particular effect.
//
// Threads: user interface.
#pragma once

#include "host/AudioEffect.h"

// Returns a new effect that talks to the host through audioMaster, or null when
// memory runs out; the host destroys it with effClose.
AudioEffect* createEffectInstance(audioMasterCallback audioMaster);
