// The host side of the plug-in conversation: the callback function a plug-in
// receives at its entry point, and the state behind the answers it gives.
//
// The callback is a plain function, so it finds its state through the
// record's `user` field (reserved for the host). Calls that arrive before the
// record exists, or before the field is set, go to the host created last:
// plughost has one plug-in instance at a time, so that is the one loading.
//
// Threads: the user-interface thread, which is the only thread of the hosts
// that use it.
#pragma once

#include <cstdint>
#include <vector>

#include "HostEvents.h"
#include "host/VstInterface.h"

class HostCallback {
 public:
  struct Automation {
    int32_t index;
    float value;
  };

  HostCallback(double sampleRate, int32_t blockSize);
  ~HostCallback();
  HostCallback(const HostCallback&) = delete;
  HostCallback& operator=(const HostCallback&) = delete;

  // The function handed to the plug-in's entry point.
  static intptr_t callback(AEffect* effect, int32_t opcode, int32_t index, intptr_t value,
                           void* ptr, float opt);

  // Routes further calls carrying this record to this host.
  void attach(AEffect* effect);

  // Passes automation, edit gestures and window requests on to `events`
  // (null: nobody listens, and the host answers that it cannot resize).
  void setEvents(HostEvents* events) { events_ = events; }

  double sampleRate() const { return sampleRate_; }
  int32_t blockSize() const { return blockSize_; }
  const std::vector<Automation>& automations() const { return automations_; }

 private:
  static HostCallback* hostFor(const AEffect* effect);
  intptr_t answer(int32_t opcode, int32_t index, intptr_t value, const void* ptr, float opt);
  intptr_t answerCanDo(const void* text) const;
  intptr_t resizeWindow(int32_t width, intptr_t height);

  static HostCallback* latest_;

  double sampleRate_;
  int32_t blockSize_;
  std::vector<Automation> automations_;
  HostEvents* events_ = nullptr;
};
