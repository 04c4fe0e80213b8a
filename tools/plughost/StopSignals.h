// SIGINT and SIGTERM, caught while an object of this class lives: they only
// note that the user wants to stop (and end a wait in progress), so that the
// host can close the editor and the plug-in before it exits. The previous
// handlers come back on destruction.
//
// Threads: the main thread; the handlers run in whichever thread the system
// picks and only store a flag.
#pragma once

#include <signal.h>

class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  bool requested() const { return requested_ != 0; }

 private:
  static void note(int signal);

  static volatile sig_atomic_t requested_;
  struct sigaction previousInterrupt_ {};
  struct sigaction previousTerminate_ {};
};
