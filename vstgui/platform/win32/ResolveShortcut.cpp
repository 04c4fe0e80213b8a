#include "vstgui/platform/win32/ResolveShortcut.h"

#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <windows.h>

#include <cwctype>
#include <vector>

namespace VSTGUI {
namespace platform {

namespace {

// The longest target path taken, terminator included; a longer one may have
// been cut short and is not used.
constexpr int kTargetCapacity = 2048;
// Resolve looks for a moved target without asking the user, for at most this
// long (in the high word of its flags).
constexpr DWORD kResolveTimeoutMilliseconds = 500;

bool lastComponentEndsWithLnk(const std::wstring& path) {
  const size_t nameStart = path.find_last_of(L"\\/:");
  const size_t nameLength =
      nameStart == std::wstring::npos ? path.size() : path.size() - nameStart - 1;
  static const wchar_t kSuffix[] = L".lnk";
  constexpr size_t kSuffixLength = 4;
  if (nameLength < kSuffixLength) {
    return false;
  }
  const size_t suffixStart = path.size() - kSuffixLength;
  for (size_t index = 0; index < kSuffixLength; ++index) {
    if (std::towlower(path[suffixStart + index]) != kSuffix[index]) {
      return false;
    }
  }
  return true;
}

// Releases a COM interface when it goes out of scope.
template <typename Interface>
class Held {
 public:
  Held() = default;
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  ~Held() {
    if (pointer != nullptr) {
      pointer->Release();
    }
  }
  Interface* operator->() const { return pointer; }
  void** outVoid() { return reinterpret_cast<void**>(&pointer); }

 private:
  Interface* pointer = nullptr;
};

}  // namespace

bool isShortcutName(const std::wstring& path) {
  return lastComponentEndsWithLnk(path);
}

bool resolveShortcut(std::wstring& path) {
  if (!isShortcutName(path)) {
    return false;
  }
  Held<IShellLinkW> link;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              link.outVoid()))) {
    return false;
  }
  Held<IPersistFile> file;
  if (FAILED(link->QueryInterface(IID_IPersistFile, file.outVoid())) ||
      FAILED(file->Load(path.c_str(), STGM_READ))) {
    return false;
  }
  const DWORD flags = SLR_NO_UI | SLR_ANY_MATCH | (kResolveTimeoutMilliseconds << 16);
  if (FAILED(link->Resolve(nullptr, flags))) {
    return false;
  }
  std::vector<wchar_t> target(kTargetCapacity, L'\0');
  if (link->GetPath(target.data(), kTargetCapacity, nullptr, SLGP_SHORTPATH) != S_OK) {
    return false;
  }
  target.back() = L'\0';
  const std::wstring resolved(target.data());
  if (resolved.empty() || resolved.size() >= static_cast<size_t>(kTargetCapacity - 1)) {
    return false;
  }
  path = resolved;
  return true;
}

}  // namespace platform
}  // namespace VSTGUI
