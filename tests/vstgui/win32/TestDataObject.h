// A data object made in the test, as a drag source hands one to a drop
// target: text (CF_UNICODETEXT), a file list (CF_HDROP), both or neither,
// each as raw bytes so that a test can also hand out broken ones. It counts
// its own references and the storage media that it handed out and that
// came back.
#pragma once

#include <objidl.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace VSTGUI {
namespace testing {

// The bytes of a well-formed wide file list: a DROPFILES header, then the
// zero-terminated names and one more zero.
std::vector<uint8_t> wideFileList(const std::vector<std::wstring>& names);
// The same with single-byte names.
std::vector<uint8_t> narrowFileList(const std::vector<std::string>& names);
// The bytes of wide text, with its terminating zero.
std::vector<uint8_t> wideText(const std::wstring& text);

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class TestDataObject final : public IDataObject {
 public:
  // What GetData gives for one format.
  struct Format {
    bool given = false;
    // A medium whose memory handle is null.
    bool withoutMemory = false;
    std::vector<uint8_t> bytes;
  };

  TestDataObject() = default;
  // The test owns the object: Release never deletes it.
  ~TestDataObject() = default;
  TestDataObject(const TestDataObject&) = delete;
  TestDataObject& operator=(const TestDataObject&) = delete;

  Format text;
  Format files;

  // Count 1 from creation, held by the test.
  LONG references() const { return referenceCount; }
  // Media handed out by GetData that were not released yet.
  int outstandingMedia() const { return handedOut - released; }
  int mediaHandedOut() const { return handedOut; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID interfaceId, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override;
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC* format, STGMEDIUM* medium) override;
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override;
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC* in, FORMATETC* out) override;
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) override;
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override;
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink,
                                    DWORD* connection) override;
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD connection) override;
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA** advises) override;

  // Called by a medium's release interface.
  void mediumReleased() { ++released; }

 private:
  const Format* formatFor(const FORMATETC* format) const;

  LONG referenceCount = 1;
  int handedOut = 0;
  int released = 0;
};
#pragma GCC diagnostic pop

}  // namespace testing
}  // namespace VSTGUI
