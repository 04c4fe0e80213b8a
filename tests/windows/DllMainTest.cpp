// The library's start-up as Windows drives it: every notification hands the
// module handle to the toolkit, and the library always agrees to load.
#include <gtest/gtest.h>
#include <windows.h>

#include "vstgui/platform/win32/ModuleInstance.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);

namespace {

struct Notification {
  DWORD reason;
  uintptr_t handle;
};

class DllMainNotification : public ::testing::TestWithParam<Notification> {};

TEST_P(DllMainNotification, GivesTheToolkitTheModuleHandleAndAnswersTrue) {
  const HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetParam().handle);
  EXPECT_EQ(DllMain(instance, GetParam().reason, nullptr), TRUE);
  EXPECT_EQ(VSTGUI::platform::getModuleInstance(), instance);
}

INSTANTIATE_TEST_SUITE_P(EveryReason, DllMainNotification,
                         ::testing::Values(Notification{DLL_PROCESS_ATTACH, 0x10000000},
                                           Notification{DLL_THREAD_ATTACH, 0x20000000},
                                           Notification{DLL_THREAD_DETACH, 0x30000000},
                                           Notification{DLL_PROCESS_DETACH, 0x40000000}));

}  // namespace
