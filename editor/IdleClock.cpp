#include "editor/IdleClock.h"

#include "vstgui/platform/Timing.h"

namespace {

class SystemIdleClock final : public IdleClock {
 public:
  uint32_t now() override { return VSTGUI::platform::tickCount(); }
  void sleep(uint32_t milliseconds) override { VSTGUI::platform::sleepMilliseconds(milliseconds); }
};

}  // namespace

IdleClock& systemIdleClock() {
  // Constant-initialised and trivially destroyed: usable at any time.
  static SystemIdleClock clock;
  return clock;
}
