// Counts calls of the global allocation and release functions while an
// AllocationCounter is alive. The replacements in GlobalAllocation.cpp report
// every call here; operator new and delete are always counted, malloc, calloc,
// realloc and free only in builds without a sanitizer that owns them.
//
// Threads: one counter at a time; the replacements may report from any thread.
#pragma once

#include <cstdint>

class AllocationCounter {
 public:
  // Starts counting from zero.
  AllocationCounter();
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;

  // Calls seen since construction.
  int64_t calls() const;

  // Whether this build replaces malloc, calloc, realloc and free as well.
  static bool countsMalloc();

  // Called by the replacement functions.
  static void record();
};
