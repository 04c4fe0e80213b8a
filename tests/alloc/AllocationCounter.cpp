/*
 * Holds one process-wide flag and count that every counter shares: construction zeroes the count
 * and turns counting on, and destruction turns it off.
 */
#include "tests/alloc/AllocationCounter.h"

#include <atomic>

#include "tests/alloc/MallocReplacement.h"

namespace {

std::atomic<bool> gCounting{false};
std::atomic<int64_t> gCalls{0};

}  // namespace

AllocationCounter::AllocationCounter() {
  gCalls = 0;
  gCounting = true;
}

AllocationCounter::~AllocationCounter() {
  gCounting = false;
}

int64_t AllocationCounter::calls() const {
  return gCalls;
}

bool AllocationCounter::countsMalloc() {
  return GRUMBOX_REPLACES_MALLOC != 0;
}

void AllocationCounter::record() {
  // Calls made while no counter is alive are dropped here.
  if (gCounting.load(std::memory_order_relaxed)) {
    gCalls.fetch_add(1, std::memory_order_relaxed);
  }
}
