// A value that one thread stores while another loads it, with no ordering
// against other memory: a relaxed atomic. On x86 each access is one aligned
// load or store of the plain type, and the pair of threads is free of data races.
//
// Threads: either; any thread may store, any thread may load.
#pragma once

#include <atomic>

template <typename T>
class Relaxed {
 public:
  explicit Relaxed(T initial) : value_(initial) {}
  Relaxed(const Relaxed&) = delete;
  Relaxed& operator=(const Relaxed&) = delete;

  T operator=(T next) {
    value_.store(next, std::memory_order_relaxed);
    return next;
  }

  operator T() const { return load(); }

  T load() const { return value_.load(std::memory_order_relaxed); }

 private:
  static_assert(std::atomic<T>::is_always_lock_free, "a relaxed field must be lock-free");
  std::atomic<T> value_;
};
