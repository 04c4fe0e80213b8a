// OLE for a thread for as long as a scope lives, and nothing undone that the
// scope did not do, whatever apartment the thread was in before.
#include <gtest/gtest.h>

#include <objbase.h>
#include <ole2.h>

#include <thread>

#include "vstgui/platform/OleScope.h"

namespace VSTGUI {
namespace testing {
namespace {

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
    {
      platform::OleScope scope;
      observed.initialised = scope.initialised();
      observed.during = probeMultithreaded();
    }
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

TEST(OleScope, UninitialisesOnlyWhatItInitialised) {
  struct Case {
    const char* name;
    Before before;
    bool initialised;
    HRESULT during;
    HRESULT afterScope;
  };
  const Case cases[] = {
      {"fresh thread", Before::nothing, true, RPC_E_CHANGED_MODE, S_OK},
      {"thread with OLE", Before::oleInitialised, true, RPC_E_CHANGED_MODE, RPC_E_CHANGED_MODE},
      {"multithreaded thread", Before::multithreaded, false, S_FALSE, S_FALSE},
  };
  for (const Case& c : cases) {
    const Observed observed = runScopeOnAThread(c.before);
    EXPECT_EQ(observed.initialised, c.initialised) << c.name;
    EXPECT_EQ(observed.during, c.during) << c.name;
    EXPECT_EQ(observed.afterScope, c.afterScope) << c.name;
    // Once the thread undid its own initialisation, nothing is left over.
    EXPECT_EQ(observed.afterThreadsOwnUndone, S_OK) << c.name;
  }
}

}  // namespace
}  // namespace testing
}  // namespace VSTGUI
