#include "vstgui/platform/OleScope.h"

#include <ole2.h>

namespace VSTGUI {
namespace platform {

// S_FALSE: the thread was initialised already and counts one more use, which
// needs its own uninitialisation. Any failure, such as RPC_E_CHANGED_MODE on
// a multithreaded thread, leaves nothing to undo.
OleScope::OleScope() {
  const HRESULT result = OleInitialize(nullptr);
  initialisedHere = result == S_OK || result == S_FALSE;
}

OleScope::~OleScope() {
  if (initialisedHere) {
    OleUninitialize();
  }
}

}  // namespace platform
}  // namespace VSTGUI
