// The platform seam: what is being dragged over the frame's window, as the
// backend reads it from the window system (an OLE data object on Windows, the
// XDND selection on Linux). Items are UTF-8 texts: either one text, or file
// names, one item per file.
//
// Threads: user interface only.
#pragma once

#include <cstdint>
#include <string>

namespace VSTGUI {
namespace platform {

// Item and content types of a drag.
namespace dragitem {
// A file name (as an item type and as the content type of a drag).
constexpr int32_t kFile = 0;
// Text, as the content type of a drag.
constexpr int32_t kText = 1;
// Text, as the type of an item.
constexpr int32_t kTextItem = 2;
// No item.
constexpr int32_t kNone = -1;
// Nothing to ask: the drag has no data.
constexpr int32_t kError = -2;
}  // namespace dragitem

class DragData {
 public:
  DragData() = default;
  DragData(const DragData&) = delete;
  DragData& operator=(const DragData&) = delete;

  // The number of items.
  virtual int32_t getCount() = 0;
  // kText when the drag carries text, kFile otherwise.
  virtual int32_t getType() = 0;
  // The item at the index as UTF-8 with its type (kTextItem or kFile);
  // false, leaving both alone, when there is none.
  virtual bool getItem(int32_t index, std::string& text, int32_t& type) = 0;

 protected:
  ~DragData() = default;
};

}  // namespace platform
}  // namespace VSTGUI
