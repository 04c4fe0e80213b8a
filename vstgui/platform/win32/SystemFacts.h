// What the window backend asks of the system: its major version, kept in one
// process-wide extended version record that each window creation fills
// afresh, and whether the mouse buttons are swapped. Tests play another
// system through the stand-ins at the end.
//
// Threads: user interface only; nothing is locked.
#pragma once

#include <windows.h>

#include <optional>

namespace VSTGUI {
namespace platform {

// Fills the process-wide version record: zeroed, its size set, then
// GetVersionExW.
void readSystemVersion();
// The record's major version; the record is read first if it never was.
DWORD systemMajorVersion();
// Whether the system swaps the primary and the secondary mouse button.
bool systemSwapsMouseButtons();

// Test stand-ins: while one holds a value, that value is the answer in place
// of the system's (the version from the next readSystemVersion on); an empty
// one asks the system again.
void standInSystemMajorVersion(std::optional<DWORD> majorVersion);
void standInMouseButtonsSwapped(std::optional<bool> swapped);

}  // namespace platform
}  // namespace VSTGUI
