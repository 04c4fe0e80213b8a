/*
 * Answers the window backend's questions about the system. The major version comes from a
 * process-wide extended version record, which is read on first use or afresh by each
 * readSystemVersion. The mouse-button swap is read live from GetSystemMetrics. A test value can
 * replace either answer; a version override takes effect at the next read.
 */
#include "vstgui/platform/win32/SystemFacts.h"

#include <cstring>

namespace VSTGUI {
namespace platform {

namespace {

static_assert(sizeof(OSVERSIONINFOEXW) == 284, "the extended version record has 284 bytes");

OSVERSIONINFOEXW versionRecord;
bool versionRecordRead = false;
std::optional<DWORD> majorVersionStandIn;
std::optional<bool> swappedButtonsStandIn;

}  // namespace

void readSystemVersion() {
  std::memset(&versionRecord, 0, sizeof versionRecord);
  versionRecord.dwOSVersionInfoSize = sizeof versionRecord;
  GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&versionRecord));
  // Applied after GetVersionExW, so only the major version is replaced and the rest of the record
  // keeps the system's values.
  if (majorVersionStandIn) {
    versionRecord.dwMajorVersion = *majorVersionStandIn;
  }
  versionRecordRead = true;
}

DWORD systemMajorVersion() {
  if (!versionRecordRead) {
    readSystemVersion();
  }
  return versionRecord.dwMajorVersion;
}

bool systemSwapsMouseButtons() {
  if (swappedButtonsStandIn) {
    return *swappedButtonsStandIn;
  }
  return GetSystemMetrics(SM_SWAPBUTTON) > 0;
}

void standInSystemMajorVersion(std::optional<DWORD> majorVersion) {
  majorVersionStandIn = majorVersion;
}

void standInMouseButtonsSwapped(std::optional<bool> swapped) {
  swappedButtonsStandIn = swapped;
}

}  // namespace platform
}  // namespace VSTGUI
