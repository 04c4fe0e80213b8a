#include "HostCallback.h"

HostCallback* HostCallback::latest_ = nullptr;

HostCallback::HostCallback(double sampleRate, int32_t blockSize)
    : sampleRate_(sampleRate), blockSize_(blockSize) {
  latest_ = this;
}

HostCallback::~HostCallback() {
  if (latest_ == this) {
    latest_ = nullptr;
  }
}

intptr_t HostCallback::callback(AEffect* effect, int32_t opcode, int32_t index, intptr_t, void*,
                                float opt) {
  if (opcode == audioMasterVersion) {
    return kVstVersion;
  }
  HostCallback* host = hostFor(effect);
  return host != nullptr ? host->answer(opcode, index, opt) : 0;
}

void HostCallback::attach(AEffect* effect) {
  effect->user = this;
}

HostCallback* HostCallback::hostFor(const AEffect* effect) {
  if (effect != nullptr && effect->user != nullptr) {
    return static_cast<HostCallback*>(effect->user);
  }
  return latest_;
}

intptr_t HostCallback::answer(int32_t opcode, int32_t index, float opt) {
  switch (opcode) {
    case audioMasterAutomate:
      automations_.push_back({index, opt});
      return 0;
    case audioMasterGetSampleRate:
      return static_cast<intptr_t>(sampleRate_);
    case audioMasterGetBlockSize:
      return blockSize_;
    default:
      return 0;
  }
}
