/*
 * Installs one handler for SIGINT and SIGTERM that only sets a static flag, and keeps the earlier
 * handlers so the destructor can put them back.
 */
#include "StopSignals.h"

volatile sig_atomic_t StopSignals::requested_ = 0;

StopSignals::StopSignals() {
  // The flag is static, so it is reset here; otherwise a signal caught under an earlier object
  // would be reported by this one.
  requested_ = 0;
  struct sigaction action {};
  action.sa_handler = &StopSignals::note;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a wait for X input ends at once.
  action.sa_flags = 0;
  sigaction(SIGINT, &action, &previousInterrupt_);
  sigaction(SIGTERM, &action, &previousTerminate_);
}

StopSignals::~StopSignals() {
  sigaction(SIGINT, &previousInterrupt_, nullptr);
  sigaction(SIGTERM, &previousTerminate_, nullptr);
}

void StopSignals::note(int) {
  requested_ = 1;
}
