/*
 * Serves GDI+ a stream over a resource's memory. open finds, loads and locks the resource and
 * keeps its pointer and size; Read and Seek then move one position through those bytes. The
 * resource memory belongs to the module, so at the last Release only the object itself is freed.
 * Write and the other calls that would change the stream answer E_NOTIMPL.
 */
#include "vstgui/platform/win32/ResourceStream.h"

#include <cstring>

namespace VSTGUI {
namespace platform {

// A failure leaves data, size and position as they were before the call.
bool ResourceStream::open(HMODULE module, LPCSTR name, LPCSTR type) {
  HRSRC resource = FindResourceA(module, name, type);
  if (resource == nullptr) {
    return false;
  }
  const DWORD resourceSize = SizeofResource(module, resource);
  HGLOBAL loaded = LoadResource(module, resource);
  // LockResource is called only when a loaded handle exists.
  const void* locked = loaded != nullptr ? LockResource(loaded) : nullptr;
  if (locked == nullptr) {
    return false;
  }
  data = static_cast<const uint8_t*>(locked);
  size = resourceSize;
  position = 0;
  return true;
}

// IStream derives from ISequentialStream and IUnknown, so one pointer answers all three.
HRESULT STDMETHODCALLTYPE ResourceStream::QueryInterface(REFIID iid, void** object) {
  if (iid == IID_IUnknown || iid == IID_IStream || iid == IID_ISequentialStream) {
    AddRef();
    *object = static_cast<IStream*>(this);
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE ResourceStream::AddRef() {
  return static_cast<ULONG>(InterlockedIncrement(&referenceCount));
}

// It returns the atomically decremented value rather than the field, which may belong to a deleted
// object by then.
ULONG STDMETHODCALLTYPE ResourceStream::Release() {
  const LONG count = InterlockedDecrement(&referenceCount);
  if (count == 0) {
    delete this;
  }
  return static_cast<ULONG>(count);
}

// Example: at position 10 of 16 bytes, a count of 8 gives 18 > 16, so nothing is copied and *read
// is 0. A count of 6 reads exactly the last six bytes.
HRESULT STDMETHODCALLTYPE ResourceStream::Read(void* buffer, ULONG count, ULONG* read) {
  // In 64 bits: a count near 2^32 must not wrap around past the check.
  if (uint64_t{position} + count > size) {
    if (read != nullptr) {
      *read = 0;
    }
    return S_FALSE;
  }
  std::memcpy(buffer, data + position, count);
  position += count;
  if (read != nullptr) {
    *read = count;
  }
  return S_OK;
}

HRESULT STDMETHODCALLTYPE ResourceStream::Write(const void*, ULONG, ULONG*) {
  return E_NOTIMPL;
}

// Example: with size 16 and position 10, a move of -4 from the current position gives 6. A move of
// +6 gives 16, which equals the size, so it is refused and the position stays unchanged.
HRESULT STDMETHODCALLTYPE ResourceStream::Seek(LARGE_INTEGER move, DWORD origin,
                                               ULARGE_INTEGER* newPosition) {
  int64_t target = 0;
  switch (origin) {
    case STREAM_SEEK_SET:
      target = move.QuadPart;
      break;
    case STREAM_SEEK_CUR:
      target = int64_t{position} + move.QuadPart;
      break;
    case STREAM_SEEK_END:
      return S_FALSE;
    default:
      return STG_E_INVALIDFUNCTION;
  }
  if (target < 0 || target >= int64_t{size}) {
    return S_FALSE;
  }
  position = static_cast<uint32_t>(target);
  if (newPosition != nullptr) {
    newPosition->QuadPart = position;
  }
  return S_OK;
}

HRESULT STDMETHODCALLTYPE ResourceStream::SetSize(ULARGE_INTEGER) {
  return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE ResourceStream::CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*,
                                                 ULARGE_INTEGER*) {
  return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE ResourceStream::Commit(DWORD) {
  return E_NOTIMPL;
}

// Nothing is ever written, so Revert only rewinds to the start.
HRESULT STDMETHODCALLTYPE ResourceStream::Revert() {
  position = 0;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE ResourceStream::LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) {
  return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE ResourceStream::UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) {
  return E_NOTIMPL;
}

// Zeroing leaves the name pointer null, so the caller has no name to free; the flags are not read.
HRESULT STDMETHODCALLTYPE ResourceStream::Stat(STATSTG* statistics, DWORD) {
  std::memset(statistics, 0, sizeof(STATSTG));
  statistics->cbSize.QuadPart = size;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE ResourceStream::Clone(IStream**) {
  return E_NOTIMPL;
}

}  // namespace platform
}  // namespace VSTGUI
