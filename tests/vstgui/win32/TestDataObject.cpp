/*
 * Fakes the IDataObject a drag source hands to a drop target. GetData answers only CF_UNICODETEXT
 * or CF_HDROP, as content in global memory, and only for a Format whose given flag is set. For
 * each of these it copies that Format's bytes into new movable global memory. Each medium's
 * pUnkForRelease is a MediumOwner. When its last reference goes, it frees that memory and raises
 * the object's released count, so a test can compare media handed out with media returned. The
 * helper functions build the raw bytes for a DROPFILES file list or for wide text.
 */
#include "TestDataObject.h"

#include <shlobj.h>

#include <cstring>

namespace VSTGUI {
namespace testing {

namespace {

// The release interface of one medium: frees its memory and tells the data
// object, which keeps the memory's ownership until then.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class MediumOwner final : public IUnknown {
 public:
  // The count starts at 1, the reference held through the medium's pUnkForRelease. The data object
  // must outlive every medium it handed out, since Release calls back into it.
  MediumOwner(TestDataObject& owner, HGLOBAL memory) : dataObject(owner), handle(memory) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID interfaceId, void** object) override {
    if (IsEqualIID(interfaceId, IID_IUnknown)) {
      *object = this;
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++count); }
  // When the last reference goes, it frees the memory, reports the return to the data object and
  // then deletes itself. No member is touched after the delete.
  ULONG STDMETHODCALLTYPE Release() override {
    if (--count > 0) {
      return static_cast<ULONG>(count);
    }
    // The handle is null for a Format with withoutMemory set, and then nothing is freed.
    if (handle != nullptr) {
      GlobalFree(handle);
    }
    dataObject.mediumReleased();
    delete this;
    return 0;
  }

 private:
  // Private, so the object can end only through Release, and only on the heap.
  ~MediumOwner() = default;
  TestDataObject& dataObject;
  HGLOBAL handle;
  LONG count = 1;
};
#pragma GCC diagnostic pop

// Builds a DROPFILES header with pFiles = sizeof header, so the names start right after it. Each
// name follows with its own zero, then one more zero. For narrow {"a", "b"} that is the header
// plus 'a', 0, 'b', 0, 0, five bytes; wide characters take two bytes each.
template <typename Character>
std::vector<uint8_t> fileList(const std::vector<std::basic_string<Character>>& names, BOOL wide) {
  DROPFILES header = {};
  header.pFiles = sizeof header;
  header.fWide = wide;
  std::vector<uint8_t> bytes(sizeof header);
  memcpy(bytes.data(), &header, sizeof header);
  const auto append = [&bytes](const Character* text, size_t count) {
    const auto* raw = reinterpret_cast<const uint8_t*>(text);
    // count is in characters, so it is scaled by the character's size to give bytes.
    bytes.insert(bytes.end(), raw, raw + count * sizeof(Character));
  };
  const Character zero = 0;
  for (const auto& name : names) {
    append(name.c_str(), name.size());
    append(&zero, 1);
  }
  append(&zero, 1);
  return bytes;
}

}  // namespace

std::vector<uint8_t> wideFileList(const std::vector<std::wstring>& names) {
  return fileList(names, TRUE);
}

std::vector<uint8_t> narrowFileList(const std::vector<std::string>& names) {
  return fileList(names, FALSE);
}

std::vector<uint8_t> wideText(const std::wstring& text) {
  const auto* raw = reinterpret_cast<const uint8_t*>(text.c_str());
  // size() + 1 keeps the terminating zero: L"ab" gives 3 characters, 6 bytes with the two-byte
  // wchar_t of Windows.
  return std::vector<uint8_t>(raw, raw + (text.size() + 1) * sizeof(wchar_t));
}

HRESULT STDMETHODCALLTYPE TestDataObject::QueryInterface(REFIID interfaceId, void** object) {
  // Both interfaces give the IDataObject pointer and add a reference, and the count shows that
  // reference.
  if (IsEqualIID(interfaceId, IID_IUnknown) || IsEqualIID(interfaceId, IID_IDataObject)) {
    *object = static_cast<IDataObject*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE TestDataObject::AddRef() {
  return static_cast<ULONG>(++referenceCount);
}

// The test deletes the object itself: the count only tells what others hold.
ULONG STDMETHODCALLTYPE TestDataObject::Release() {
  // The count may reach zero or go below without anything happening: the test reads it through
  // references() to see what others still hold.
  return static_cast<ULONG>(--referenceCount);
}

// Gives null for a null FORMATETC, a tymed mask without the TYMED_HGLOBAL bit, an aspect other
// than content, any other clipboard format, or a Format that was not given. Other tymed bits
// beside TYMED_HGLOBAL do not matter.
const TestDataObject::Format* TestDataObject::formatFor(const FORMATETC* format) const {
  if (format == nullptr || (format->tymed & TYMED_HGLOBAL) == 0 ||
      format->dwAspect != DVASPECT_CONTENT) {
    return nullptr;
  }
  const Format* chosen = nullptr;
  if (format->cfFormat == CF_UNICODETEXT) {
    chosen = &text;
  } else if (format->cfFormat == CF_HDROP) {
    chosen = &files;
  }
  return chosen != nullptr && chosen->given ? chosen : nullptr;
}

HRESULT STDMETHODCALLTYPE TestDataObject::GetData(FORMATETC* format, STGMEDIUM* medium) {
  const Format* chosen = formatFor(format);
  if (chosen == nullptr) {
    return DV_E_FORMATETC;
  }
  HGLOBAL memory = nullptr;
  if (!chosen->withoutMemory) {
    // Movable memory has to be locked to get an address. An empty byte list skips the lock and the
    // copy.
    memory = GlobalAlloc(GMEM_MOVEABLE, chosen->bytes.size());
    if (!chosen->bytes.empty()) {
      memcpy(GlobalLock(memory), chosen->bytes.data(), chosen->bytes.size());
      GlobalUnlock(memory);
    }
  }
  medium->tymed = TYMED_HGLOBAL;
  medium->hGlobal = memory;
  // With pUnkForRelease set, ReleaseStgMedium calls its Release instead of freeing hGlobal itself,
  // so freeing the memory and counting the return both happen in MediumOwner.
  medium->pUnkForRelease = new MediumOwner(*this, memory);
  // Raised only on success, so handedOut minus released is the number of media not yet returned.
  ++handedOut;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE TestDataObject::GetDataHere(FORMATETC*, STGMEDIUM*) {
  return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE TestDataObject::QueryGetData(FORMATETC* format) {
  return formatFor(format) != nullptr ? S_OK : DV_E_FORMATETC;
}

HRESULT STDMETHODCALLTYPE TestDataObject::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) {
  // Only ptd is cleared, so a caller that ignores the failure finds no device pointer to free.
  if (out != nullptr) {
    out->ptd = nullptr;
  }
  return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE TestDataObject::SetData(FORMATETC*, STGMEDIUM*, BOOL) {
  return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE TestDataObject::EnumFormatEtc(DWORD, IEnumFORMATETC** formats) {
  *formats = nullptr;
  return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE TestDataObject::DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) {
  return OLE_E_ADVISENOTSUPPORTED;
}

HRESULT STDMETHODCALLTYPE TestDataObject::DUnadvise(DWORD) {
  return OLE_E_ADVISENOTSUPPORTED;
}

HRESULT STDMETHODCALLTYPE TestDataObject::EnumDAdvise(IEnumSTATDATA** advises) {
  *advises = nullptr;
  return OLE_E_ADVISENOTSUPPORTED;
}

}  // namespace testing
}  // namespace VSTGUI
