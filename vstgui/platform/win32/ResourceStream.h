// A read-only COM stream over a locked resource of the module, for GDI+ to
// decode images stored as "DATA". Its reference count is interlocked because
// GDI+ may keep the stream.
//
// Threads: made and opened on the user-interface thread; AddRef and Release
// from any.
#pragma once

#include <cstdint>

#include "vstgui/platform/win32/GdiplusFlat.h"

namespace VSTGUI {
namespace platform {

// COM interfaces have no virtual destructor: a stream deletes itself in its
// last Release, never through an interface pointer.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class ResourceStream final : public IStream {
 public:
  // Reference count 1, covering nothing until opened.
  ResourceStream() = default;
  ResourceStream(const ResourceStream&) = delete;
  ResourceStream& operator=(const ResourceStream&) = delete;

  // Covers the resource of the given name and type in the module; false when
  // it cannot be found, loaded or locked.
  bool open(HMODULE module, LPCSTR name, LPCSTR type);

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  // Reads all the bytes asked for, or none and S_FALSE when fewer remain.
  HRESULT STDMETHODCALLTYPE Read(void* buffer, ULONG count, ULONG* read) override;
  HRESULT STDMETHODCALLTYPE Write(const void* buffer, ULONG count, ULONG* written) override;
  // Moves only to a position before the end, from the start or the current
  // position; S_FALSE otherwise, and always from the end.
  HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER move, DWORD origin,
                                 ULARGE_INTEGER* newPosition) override;
  HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER newSize) override;
  HRESULT STDMETHODCALLTYPE CopyTo(IStream* target, ULARGE_INTEGER count, ULARGE_INTEGER* read,
                                   ULARGE_INTEGER* written) override;
  HRESULT STDMETHODCALLTYPE Commit(DWORD flags) override;
  HRESULT STDMETHODCALLTYPE Revert() override;
  HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count,
                                       DWORD lockType) override;
  HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count,
                                         DWORD lockType) override;
  // Only the size is filled in.
  HRESULT STDMETHODCALLTYPE Stat(STATSTG* statistics, DWORD flags) override;
  HRESULT STDMETHODCALLTYPE Clone(IStream** clone) override;

 private:
  ~ResourceStream() = default;

  const uint8_t* data = nullptr;
  uint32_t position = 0;
  uint32_t size = 0;
  LONG referenceCount = 1;
};
#pragma GCC diagnostic pop

}  // namespace platform
}  // namespace VSTGUI
