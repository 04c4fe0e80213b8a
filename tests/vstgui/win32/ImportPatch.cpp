/*
 * Walks the running program's own import table and puts the replacement into every slot that holds
 * the given function's address, remembering up to four patched slots so the destructor can write
 * the original address back. Each write makes the slot's page writable for a moment and then
 * restores its earlier protection.
 */
#include "ImportPatch.h"

namespace VSTGUI {
namespace testing {

namespace {

void writeSlot(FARPROC* slot, FARPROC value) {
  DWORD protection = 0;
  VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection);
  *slot = value;
  VirtualProtect(slot, sizeof *slot, protection, &protection);
}

template <typename T>
T* atOffset(BYTE* base, DWORD offset) {
  return reinterpret_cast<T*>(base + offset);
}

}  // namespace

ImportPatch::ImportPatch(FARPROC originalFunction, FARPROC replacement)
    : original(originalFunction) {
  auto* base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
  const auto* dosHeader = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* ntHeaders =
      atOffset<const IMAGE_NT_HEADERS>(base, static_cast<DWORD>(dosHeader->e_lfanew));
  const IMAGE_DATA_DIRECTORY& imports =
      ntHeaders->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  for (auto* library = atOffset<IMAGE_IMPORT_DESCRIPTOR>(base, imports.VirtualAddress);
       library->Name != 0; ++library) {
    for (auto* slot = atOffset<FARPROC>(base, library->FirstThunk);
         *slot != nullptr && slotCount < kMaximumSlots; ++slot) {
      if (*slot == original) {
        writeSlot(slot, replacement);
        slots[slotCount++] = slot;
      }
    }
  }
}

ImportPatch::~ImportPatch() {
  // Only the slots that were actually patched are restored, in the order they were found.
  for (int index = 0; index < slotCount; ++index) {
    writeSlot(slots[index], original);
  }
}

}  // namespace testing
}  // namespace VSTGUI
