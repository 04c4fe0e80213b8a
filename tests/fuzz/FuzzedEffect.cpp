/*
 * Builds the effect through the factory with a host that answers only the version request. It
 * closes the effect with effClose when destroyed, and swaps in a fresh record after any dispatched
 * effClose.
 */
#include "tests/fuzz/FuzzedEffect.h"

#include "host/EffectFactory.h"

namespace {

AEffect* createRecord(audioMasterCallback host) {
  return createEffectInstance(host)->getAeffect();
}

}  // namespace

FuzzedEffect::FuzzedEffect() : record_(createRecord(host)) {}

FuzzedEffect::~FuzzedEffect() {
  record_->dispatcher(record_, effClose, 0, 0, nullptr, 0.0f);
}

intptr_t FuzzedEffect::dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr,
                                float opt) {
  const intptr_t answer = record_->dispatcher(record_, opcode, index, value, ptr, opt);
  // Keeps later steps and the destructor's own effClose off the closed record.
  if (opcode == effClose) {
    record_ = createRecord(host);
  }
  return answer;
}

void FuzzedEffect::runUntilEmpty(FuzzInput& input, void (*step)(FuzzedEffect&, FuzzInput&)) {
  while (!input.empty()) {
    step(*this, input);
  }
}

intptr_t FuzzedEffect::host(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
  return opcode == audioMasterVersion ? kVstVersion : 0;
}
