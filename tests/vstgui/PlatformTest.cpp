// The platform's clock: ticks in milliseconds that a sleep moves on.
#include <gtest/gtest.h>

#include "vstgui/platform/Timing.h"

namespace VSTGUI {
namespace testing {
namespace {

TEST(PlatformTiming, SleepingMovesTheTicksOnByAboutThatMuch) {
  const uint32_t before = platform::tickCount();
  platform::sleepMilliseconds(60);
  const uint32_t elapsed = platform::tickCount() - before;
  // Windows counts ticks in steps of up to 16 ms.
  EXPECT_GE(elapsed, 44u);
  EXPECT_LT(elapsed, 5000u);
}

}  // namespace
}  // namespace testing
}  // namespace VSTGUI
