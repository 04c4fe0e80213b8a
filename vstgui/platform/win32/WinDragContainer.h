// The data of an OLE drag: text (CF_UNICODETEXT) before files (CF_HDROP),
// each item converted to UTF-8, dropped shortcuts replaced by their targets.
// Every storage medium that the data object hands out is released before the
// call that asked for it returns. A file list that does not hold together
// (offsets or names outside its memory) counts as no files.
//
// Threads: user interface only.
#pragma once

#include <objidl.h>
#include <windows.h>

#include <cstdint>
#include <string>

#include "vstgui/platform/DragData.h"

namespace VSTGUI {
namespace platform {

class WinDragContainer final : public DragData {
 public:
  // Holds a reference to the data object (may be null) until destruction and
  // counts its items: 1 when it gives text, else the number of its files.
  explicit WinDragContainer(IDataObject* dataObject);
  ~WinDragContainer();
  WinDragContainer(const WinDragContainer&) = delete;
  WinDragContainer& operator=(const WinDragContainer&) = delete;

  int32_t getCount() override { return itemCount; }
  // kError without a data object.
  int32_t getType() override;
  bool getItem(int32_t index, std::string& text, int32_t& type) override;

  IDataObject* getDataObject() const { return dataObject; }

 private:
  int32_t countItems();

  IDataObject* dataObject;
  int32_t itemCount = 0;
};

// The UTF-8 form of UTF-16 text; unpaired surrogates become U+FFFD.
std::string toUtf8(const wchar_t* text, size_t length);

}  // namespace platform
}  // namespace VSTGUI
