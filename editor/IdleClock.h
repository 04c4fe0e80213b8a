// The clock of the editor's rate-limited idle: millisecond ticks that wrap
// around at 2^32, and a sleep. The system clock is the platform's; a test
// hands the editor a clock of its own.
//
// Threads: user interface only.
#pragma once

#include <cstdint>

class IdleClock {
 public:
  IdleClock() = default;
  IdleClock(const IdleClock&) = delete;
  IdleClock& operator=(const IdleClock&) = delete;

  virtual uint32_t now() = 0;
  virtual void sleep(uint32_t milliseconds) = 0;

 protected:
  ~IdleClock() = default;
};

// The platform's monotonic millisecond clock and its sleep.
IdleClock& systemIdleClock();
