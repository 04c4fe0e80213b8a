// Points the test program's imports of a system function at another function
// for as long as the patch lives, so that a test can count the calls that
// code linked into the program makes to the system.
#pragma once

#include <windows.h>

namespace VSTGUI {
namespace testing {

class ImportPatch {
 public:
  // Every import slot of the program that holds the function's address gets
  // the replacement; patched() tells whether there was one.
  ImportPatch(FARPROC original, FARPROC replacement);
  ~ImportPatch();
  ImportPatch(const ImportPatch&) = delete;
  ImportPatch& operator=(const ImportPatch&) = delete;

  bool patched() const { return slotCount > 0; }

 private:
  static constexpr int kMaximumSlots = 4;
  FARPROC* slots[kMaximumSlots] = {};
  int slotCount = 0;
  FARPROC original;
};

}  // namespace testing
}  // namespace VSTGUI
