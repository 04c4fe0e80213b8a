// The set of parameters whose value changed since the user-interface thread
// last looked: one bit per parameter index in an atomic word. Noting and
// taking the set are single atomic operations, without lock or allocation.
//
// Threads: note from any thread; takeAll from the user-interface thread.
#pragma once

#include <atomic>
#include <cstdint>

class ChangedParameters {
 public:
  static constexpr int32_t kCapacity = 32;

  // Indices outside 0 to kCapacity - 1 are ignored.
  void note(int32_t index) {
    if (index >= 0 && index < kCapacity) {
      bits.fetch_or(uint32_t{1} << index, std::memory_order_release);
    }
  }

  // The indices noted since the last call, as bits, and an empty set.
  uint32_t takeAll() { return bits.exchange(0, std::memory_order_acquire); }

 private:
  static_assert(std::atomic<uint32_t>::is_always_lock_free);
  std::atomic<uint32_t> bits{0};
};
