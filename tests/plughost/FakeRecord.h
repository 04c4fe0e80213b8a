// The plumbing that the test plug-ins share: a record whose entries forward
// to a C++ object, and bounded text copies into host buffers.
#pragma once

#include <cstring>

#include "host/VstInterface.h"

template <typename Effect>
class FakeRecord {
 public:
  // Aggregate filled in declaration order, so a brace list such as {4, 2, 2, flags, id, 1, 0}
  // gives numParams 4, two inputs, two outputs, then flags, uniqueID, version 1 and initialDelay
  // 0.
  struct Shape {
    int32_t numParams;
    int32_t numInputs;
    int32_t numOutputs;
    int32_t flags;
    int32_t uniqueID;
    int32_t version;
    int32_t initialDelay;
  };

  // Zeroing the whole record first leaves every field not assigned below at zero, so
  // processDoubleReplacing stays null unless the flags ask for double precision.
  static void fill(AEffect& record, Effect* effect, const Shape& shape) {
    std::memset(&record, 0, sizeof record);
    record.magic = kEffectMagic;
    record.dispatcher = &dispatcher;
    record.setParameter = &setParameter;
    record.getParameter = &getParameter;
    record.numPrograms = 1;
    record.numParams = shape.numParams;
    record.numInputs = shape.numInputs;
    record.numOutputs = shape.numOutputs;
    record.flags = shape.flags;
    record.initialDelay = shape.initialDelay;
    record.ioRatio = 1.0f;
    record.object = effect;
    record.uniqueID = shape.uniqueID;
    record.version = shape.version;
    record.processReplacing = &processSingle;
    if ((shape.flags & effFlagsCanDoubleReplacing) != 0) {
      record.processDoubleReplacing = &processDouble;
    }
  }

 private:
  // Precondition: record->object holds the Effect* that fill stored; every entry below reaches the
  // C++ object only through this cast.
  static Effect& of(AEffect* record) { return *static_cast<Effect*>(record->object); }

  static intptr_t dispatcher(AEffect* record, int32_t opcode, int32_t index, intptr_t value,
                             void* ptr, float opt) {
    Effect& effect = of(record);
    const intptr_t answer = effect.dispatch(opcode, index, value, ptr, opt);
    // The Effect still sees effClose through dispatch before it is deleted; its answer is dropped
    // for 1, and nothing may call through this record afterwards, because object now points at
    // freed memory.
    if (opcode == effClose) {
      delete &effect;
      return 1;
    }
    return answer;
  }
  static void setParameter(AEffect* record, int32_t index, float value) {
    of(record).setParameter(index, value);
  }
  static float getParameter(AEffect* record, int32_t index) {
    return of(record).getParameter(index);
  }
  static void processSingle(AEffect* record, float** inputs, float** outputs, int32_t frames) {
    of(record).process(inputs, outputs, frames);
  }
  // Both process entries call process, once with float** and once with double**, so Effect needs
  // an overload or a template for each sample type.
  static void processDouble(AEffect* record, double** inputs, double** outputs, int32_t frames) {
    of(record).process(inputs, outputs, frames);
  }
};

inline intptr_t copyText(void* buffer, const char* text) {
  std::strcpy(static_cast<char*>(buffer), text);
  return 1;
}
