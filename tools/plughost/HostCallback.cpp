/*
 * Answers a plug-in's calls to its host. The static callback finds the HostCallback through the
 * record's user field once attach has set it, or else through the most recently constructed host,
 * and answer then dispatches on the opcode. Automation is both recorded and forwarded to the
 * listener. Edit gestures and resize requests go only to the listener, so with none set, resizing
 * and the sizeWindow can-do are refused.
 */
#include "HostCallback.h"

#include <cstring>

namespace {

// Window sizes a host accepts from a plug-in; X11 and Win32 both take 16 bits.
constexpr intptr_t kLargestWindowSide = 16384;

// Bounded: a plug-in's text may lack its terminating zero.
constexpr size_t kLongestCanDoText = 64;

// strncmp stops after kLongestCanDoText characters, so a text without a terminator is read no
// further than that; a null ptr answers false.
bool isText(const void* text, const char* expected) {
  return text != nullptr &&
         strncmp(static_cast<const char*>(text), expected, kLongestCanDoText) == 0;
}

}  // namespace

HostCallback* HostCallback::latest_ = nullptr;

HostCallback::HostCallback(double sampleRate, int32_t blockSize)
    : sampleRate_(sampleRate), blockSize_(blockSize) {
  latest_ = this;
}

HostCallback::~HostCallback() {
  // A host created later stays the fallback; only the latest host clears the pointer.
  if (latest_ == this) {
    latest_ = nullptr;
  }
}

intptr_t HostCallback::callback(AEffect* effect, int32_t opcode, int32_t index, intptr_t value,
                                void* ptr, float opt) {
  // Answered before any host lookup, so a plug-in may ask for the version even while no host
  // exists.
  if (opcode == audioMasterVersion) {
    return kVstVersion;
  }
  HostCallback* host = hostFor(effect);
  return host != nullptr ? host->answer(opcode, index, value, ptr, opt) : 0;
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

intptr_t HostCallback::answer(int32_t opcode, int32_t index, intptr_t value, const void* ptr,
                              float opt) {
  switch (opcode) {
    case audioMasterAutomate:
      // Recorded even without a listener, so automations() keeps every change in arrival order.
      automations_.push_back({index, opt});
      if (events_ != nullptr) {
        events_->automated(index, opt);
      }
      return 0;
    case audioMasterIdle:
      return 1;
    case audioMasterBeginEdit:
      if (events_ != nullptr) {
        events_->editBegun(index);
      }
      return 1;
    case audioMasterEndEdit:
      if (events_ != nullptr) {
        events_->editEnded(index);
      }
      return 1;
    case audioMasterSizeWindow:
      return resizeWindow(index, value);
    case audioMasterCanDo:
      return answerCanDo(ptr);
    case audioMasterGetSampleRate:
      // Truncated to a whole number: 44100.0 answers 44100.
      return static_cast<intptr_t>(sampleRate_);
    case audioMasterGetBlockSize:
      return blockSize_;
    default:
      return 0;
  }
}

intptr_t HostCallback::answerCanDo(const void* text) const {
  return events_ != nullptr && isText(text, "sizeWindow") ? 1 : 0;
}

intptr_t HostCallback::resizeWindow(int32_t width, intptr_t height) {
  // For example 800 by 600 passes, while 0 by 600 or 20000 by 600 answers 0 before the listener
  // hears of it.
  const bool sensible =
      width > 0 && width <= kLargestWindowSide && height > 0 && height <= kLargestWindowSide;
  if (events_ == nullptr || !sensible) {
    return 0;
  }
  return events_->resizeRequested(width, static_cast<int32_t>(height)) ? 1 : 0;
}
