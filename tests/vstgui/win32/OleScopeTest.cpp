// OLE for a thread for as long as a scope lives, and nothing undone that the
// scope did not do, whatever apartment the thread was in before.
#include <gtest/gtest.h>

#include <objbase.h>
#include <ole2.h>

#include <thread>

#include "ImportPatch.h"
#include "vstgui/platform/OleScope.h"

namespace VSTGUI {
namespace testing {
namespace {

using OleUninitializeFunction = void(WINAPI*)();
OleUninitializeFunction systemOleUninitialize = nullptr;
int oleUninitializeCalls = 0;

void WINAPI countingOleUninitialize() {
  ++oleUninitializeCalls;
  systemOleUninitialize();
}

// What a multithreaded initialisation answers now; it is undone at once.
HRESULT probeMultithreaded() {
  const HRESULT result = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  if (SUCCEEDED(result)) {
    CoUninitialize();
  }
  return result;
}

enum class Before { nothing, oleInitialised, multithreaded };

struct Observed {
  bool initialised = false;
  int uninitialisations = -1;
  HRESULT during = E_FAIL;
  HRESULT afterScope = E_FAIL;
  HRESULT afterThreadsOwnUndone = E_FAIL;
};

Observed runScopeOnAThread(Before before) {
  Observed observed;
  std::thread thread([&] {
    if (before == Before::oleInitialised) {
      OleInitialize(nullptr);
    } else if (before == Before::multithreaded) {
      CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    }
    const int callsBefore = oleUninitializeCalls;
    {
      platform::OleScope scope;
      observed.initialised = scope.initialised();
      observed.during = probeMultithreaded();
    }
    observed.uninitialisations = oleUninitializeCalls - callsBefore;
    observed.afterScope = probeMultithreaded();
    if (before == Before::oleInitialised) {
      OleUninitialize();
    } else if (before == Before::multithreaded) {
      CoUninitialize();
    }
    observed.afterThreadsOwnUndone = probeMultithreaded();
  });
  thread.join();
  return observed;
}

// Wine, unlike Windows, ignores an OleUninitialize without a matching
// initialisation: the calls that leave the program are counted as well.
TEST(OleScope, UninitialisesOnlyWhatItInitialised) {
  struct Case {
    const char* name;
    Before before;
    bool initialised;
    int uninitialisations;
    HRESULT during;
    HRESULT afterScope;
  };
  const Case cases[] = {
      {"fresh thread", Before::nothing, true, 1, RPC_E_CHANGED_MODE, S_OK},
      {"thread with OLE", Before::oleInitialised, true, 1, RPC_E_CHANGED_MODE, RPC_E_CHANGED_MODE},
      {"multithreaded thread", Before::multithreaded, false, 0, S_FALSE, S_FALSE},
  };
  systemOleUninitialize = reinterpret_cast<OleUninitializeFunction>(reinterpret_cast<void (*)()>(
      GetProcAddress(GetModuleHandleW(L"ole32.dll"), "OleUninitialize")));
  ASSERT_NE(systemOleUninitialize, nullptr);
  const ImportPatch counting(
      reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(systemOleUninitialize)),
      reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&countingOleUninitialize)));
  ASSERT_TRUE(counting.patched());
  for (const Case& c : cases) {
    const Observed observed = runScopeOnAThread(c.before);
    EXPECT_EQ(observed.initialised, c.initialised) << c.name;
    EXPECT_EQ(observed.uninitialisations, c.uninitialisations) << c.name;
    EXPECT_EQ(observed.during, c.during) << c.name;
    EXPECT_EQ(observed.afterScope, c.afterScope) << c.name;
    // Once the thread undid its own initialisation, nothing is left over.
    EXPECT_EQ(observed.afterThreadsOwnUndone, S_OK) << c.name;
  }
}

}  // namespace
}  // namespace testing
}  // namespace VSTGUI
