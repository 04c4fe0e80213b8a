/*
 * Turns the host's plain calls on the plug-in record into virtual calls on the effect kept in the
 * record's object field. Only the dispatcher trampoline ends the effect's life. After effClose has
 * run through the effect's own dispatcher, it deletes the object and answers 1, discarding the
 * effect's result. No call may reach the record afterwards.
 */
#include "host/Trampolines.h"

#include "host/AudioEffect.h"

namespace {

AudioEffect* effectOf(AEffect* record) {
  return static_cast<AudioEffect*>(record->object);
}

}  // namespace

intptr_t dispatchTrampoline(AEffect* effect, int32_t opcode, int32_t index, intptr_t value,
                            void* ptr, float opt) {
  AudioEffect* const object = effectOf(effect);
  const intptr_t result = object->dispatcher(opcode, index, value, ptr, opt);
  if (opcode != effClose) {
    return result;
  }
  // Deleting only after dispatcher returns lets the effect's own effClose handling run on a live
  // object.
  delete object;
  return 1;
}

void processTrampoline(AEffect* effect, float** inputs, float** outputs, int32_t sampleFrames) {
  effectOf(effect)->process(inputs, outputs, sampleFrames);
}

void setParameterTrampoline(AEffect* effect, int32_t index, float value) {
  effectOf(effect)->setParameter(index, value);
}

float getParameterTrampoline(AEffect* effect, int32_t index) {
  return effectOf(effect)->getParameter(index);
}

void processReplacingTrampoline(AEffect* effect, float** inputs, float** outputs,
                                int32_t sampleFrames) {
  effectOf(effect)->processReplacing(inputs, outputs, sampleFrames);
}

void processDoubleReplacingTrampoline(AEffect* effect, double** inputs, double** outputs,
                                      int32_t sampleFrames) {
  effectOf(effect)->processDoubleReplacing(inputs, outputs, sampleFrames);
}
