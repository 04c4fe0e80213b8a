/*
 * Reads an OLE drag-and-drop data object for the toolkit. Unicode text counts as one text item;
 * otherwise a CF_HDROP list gives one file item per file. Each query fetches the format afresh
 * through Medium and locks its memory through LockedMemory. The file list is checked to end inside
 * its block before DragQueryFileW reads it. Text and paths come back as UTF-8, and the item count
 * is taken once, at construction.
 */
#include "vstgui/platform/win32/WinDragContainer.h"

#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <cwchar>
#include <utility>
#include <vector>

#include "vstgui/platform/win32/ResolveShortcut.h"

namespace VSTGUI {
namespace platform {

namespace {

// A storage medium from the data object, released when it goes out of scope.
class Medium {
 public:
  Medium(IDataObject* dataObject, CLIPFORMAT format) {
    FORMATETC request = {format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    given = dataObject != nullptr && dataObject->GetData(&request, &medium) == S_OK;
    // Callers read the data as locked HGLOBAL memory, so any other medium is given back at once.
    if (given && medium.tymed != TYMED_HGLOBAL) {
      ReleaseStgMedium(&medium);
      given = false;
    }
  }
  ~Medium() {
    if (given) {
      ReleaseStgMedium(&medium);
    }
  }
  Medium(const Medium&) = delete;
  Medium& operator=(const Medium&) = delete;

  bool isGiven() const { return given; }
  HGLOBAL memory() const { return given ? medium.hGlobal : nullptr; }

 private:
  STGMEDIUM medium = {};
  bool given = false;
};

// A global memory block, locked while the object lives.
class LockedMemory {
 public:
  explicit LockedMemory(HGLOBAL memory)
      : handle(memory),
        bytes(memory != nullptr ? static_cast<const uint8_t*>(GlobalLock(memory)) : nullptr),
        size(bytes != nullptr ? GlobalSize(memory) : 0) {}
  ~LockedMemory() {
    if (bytes != nullptr) {
      GlobalUnlock(handle);
    }
  }
  LockedMemory(const LockedMemory&) = delete;
  LockedMemory& operator=(const LockedMemory&) = delete;

  const uint8_t* data() const { return bytes; }
  size_t getSize() const { return size; }

 private:
  HGLOBAL handle;
  const uint8_t* bytes;
  size_t size;
};

// Characters up to the first zero, never beyond the block.
size_t boundedLength(const wchar_t* text, size_t capacity) {
  return wcsnlen(text, capacity);
}

size_t boundedLength(const char* text, size_t capacity) {
  return strnlen(text, capacity);
}

// Whether the list of zero-terminated names that starts at the offset ends
// with an empty name inside the block.
template <typename Character>
bool nameListEndsInside(const uint8_t* block, size_t size, size_t offset) {
  // Counts whole characters after the offset; a trailing odd byte is ignored.
  const size_t capacity = (size - offset) / sizeof(Character);
  const auto* names = reinterpret_cast<const Character*>(block + offset);
  size_t position = 0;
  while (position < capacity) {
    const size_t length = boundedLength(names + position, capacity - position);
    // No terminator before the block's end means the list would run past it.
    if (length == capacity - position) {
      return false;
    }
    // An empty name ends the list. Example with wchar_t and 12 bytes after the offset: capacity is
    // 6. For "ab", zero, zero, the length 2 moves the position to 3, and the next length 0 returns
    // true.
    if (length == 0) {
      return true;
    }
    position += length + 1;
  }
  return false;
}

// Whether DragQueryFileW can read the file list without leaving its block.
bool isSoundFileList(HGLOBAL memory) {
  const LockedMemory locked(memory);
  if (locked.data() == nullptr || locked.getSize() < sizeof(DROPFILES)) {
    return false;
  }
  DROPFILES header;
  memcpy(&header, locked.data(), sizeof header);
  // The names must start after the header and inside the block.
  if (header.pFiles < sizeof(DROPFILES) || header.pFiles >= locked.getSize()) {
    return false;
  }
  return header.fWide ? nameListEndsInside<wchar_t>(locked.data(), locked.getSize(), header.pFiles)
                      : nameListEndsInside<char>(locked.data(), locked.getSize(), header.pFiles);
}

int32_t fileCount(HGLOBAL memory) {
  if (!isSoundFileList(memory)) {
    return 0;
  }
  // Index 0xFFFFFFFF asks for the number of files.
  const UINT count = DragQueryFileW(static_cast<HDROP>(memory), 0xFFFFFFFF, nullptr, 0);
  return count > INT32_MAX ? INT32_MAX : static_cast<int32_t>(count);
}

bool textItem(HGLOBAL memory, std::string& text) {
  const LockedMemory locked(memory);
  if (locked.data() == nullptr) {
    return false;
  }
  const auto* characters = reinterpret_cast<const wchar_t*>(locked.data());
  // Bounded by the block's character count, so text without a terminator stops at the block's end.
  const size_t length = boundedLength(characters, locked.getSize() / sizeof(wchar_t));
  if (length == 0) {
    return false;
  }
  std::string converted = toUtf8(characters, length);
  if (converted.empty()) {
    return false;
  }
  text = std::move(converted);
  return true;
}

bool fileItem(HGLOBAL memory, int32_t index, std::string& text) {
  if (index < 0 || index >= fileCount(memory)) {
    return false;
  }
  const auto drop = static_cast<HDROP>(memory);
  // This call gives the length without the terminator; 0 means there is no such file.
  const UINT length = DragQueryFileW(drop, static_cast<UINT>(index), nullptr, 0);
  if (length == 0 || length == UINT_MAX) {
    return false;
  }
  std::vector<wchar_t> name(static_cast<size_t>(length) + 1, L'\0');
  // Leaves room for the terminator. The copied count, which excludes it, is capped at the measured
  // length.
  const UINT copied = DragQueryFileW(drop, static_cast<UINT>(index), name.data(), length + 1);
  std::wstring path(name.data(), std::min(copied, length));
  resolveShortcut(path);
  std::string converted = toUtf8(path.data(), path.size());
  if (converted.empty()) {
    return false;
  }
  text = std::move(converted);
  return true;
}

}  // namespace

std::string toUtf8(const wchar_t* text, size_t length) {
  // The conversion takes an int length, so empty or longer input gives an empty string, which
  // callers treat as failure.
  if (length == 0 || length > INT_MAX) {
    return std::string();
  }
  const int wideLength = static_cast<int>(length);
  // The first call measures the UTF-8 bytes and the second fills a string of exactly that size.
  // With an explicit length, no terminator is written.
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, wideLength, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) {
    return std::string();
  }
  std::string converted(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, wideLength, &converted[0], bytes, nullptr, nullptr);
  return converted;
}

WinDragContainer::WinDragContainer(IDataObject* data) : dataObject(data) {
  if (dataObject != nullptr) {
    // The object is held for the container's life; the item count is computed only here.
    dataObject->AddRef();
    itemCount = countItems();
  }
}

WinDragContainer::~WinDragContainer() {
  if (dataObject != nullptr) {
    dataObject->Release();
  }
}

int32_t WinDragContainer::countItems() {
  // Text takes precedence: an object that offers both text and files counts as one text item.
  if (Medium(dataObject, CF_UNICODETEXT).isGiven()) {
    return 1;
  }
  const Medium files(dataObject, CF_HDROP);
  return files.isGiven() ? fileCount(files.memory()) : 0;
}

int32_t WinDragContainer::getType() {
  if (dataObject == nullptr) {
    return dragitem::kError;
  }
  // Anything that is not text is reported as files, even when no file list is offered.
  return Medium(dataObject, CF_UNICODETEXT).isGiven() ? dragitem::kText : dragitem::kFile;
}

bool WinDragContainer::getItem(int32_t index, std::string& text, int32_t& type) {
  const Medium unicodeText(dataObject, CF_UNICODETEXT);
  if (unicodeText.isGiven()) {
    // Text has a single item, at index 0.
    if (index != 0 || !textItem(unicodeText.memory(), text)) {
      return false;
    }
    type = dragitem::kTextItem;
    return true;
  }
  const Medium files(dataObject, CF_HDROP);
  if (!files.isGiven() || !fileItem(files.memory(), index, text)) {
    return false;
  }
  type = dragitem::kFile;
  return true;
}

}  // namespace platform
}  // namespace VSTGUI
