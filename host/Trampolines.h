// The six plain functions stored in the plug-in record. Each reads the effect
// from the record's `object` field and calls its virtual operation of the same
// name with the remaining arguments unchanged.
//
// Threads: dispatchTrampoline from the user interface; the processing
// trampolines from audio; the parameter trampolines from either.
#pragma once

#include "host/VstInterface.h"

// Destroys the effect after passing effClose on, and then answers 1.
intptr_t dispatchTrampoline(AEffect* effect, int32_t opcode, int32_t index, intptr_t value,
                            void* ptr, float opt);
void processTrampoline(AEffect* effect, float** inputs, float** outputs, int32_t sampleFrames);
void setParameterTrampoline(AEffect* effect, int32_t index, float value);
float getParameterTrampoline(AEffect* effect, int32_t index);
void processReplacingTrampoline(AEffect* effect, float** inputs, float** outputs,
                                int32_t sampleFrames);
void processDoubleReplacingTrampoline(AEffect* effect, double** inputs, double** outputs,
                                      int32_t sampleFrames);
