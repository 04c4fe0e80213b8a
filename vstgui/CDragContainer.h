// What a view's drag operations receive: the items being dragged over the
// frame, text or file names, each as a UTF-8 text.
//
// Item types: kFile (0) a file name; kText (1) text, as getType reports it;
// kTextItem (2) text, as first and next report it; kNone (-1) no item;
// kError (-2) the drag has no data.
//
// Threads: user interface only.
#pragma once

#include <cstdint>

#include "vstgui/CBaseObject.h"
#include "vstgui/platform/DragData.h"

namespace VSTGUI {

class CDragContainer : public CBaseObject {
 public:
  static constexpr int32_t kFile = platform::dragitem::kFile;
  static constexpr int32_t kText = platform::dragitem::kText;
  static constexpr int32_t kTextItem = platform::dragitem::kTextItem;
  static constexpr int32_t kNone = platform::dragitem::kNone;
  static constexpr int32_t kError = platform::dragitem::kError;

  // Virtual operations in the order of their slots, after those of
  // CBaseObject.
  // Starts the items again from the first; as next.
  virtual const char* first(int32_t& size, int32_t& type) = 0;
  // The next item as a zero-terminated UTF-8 text, its length in bytes in
  // size and its type in type; null with type kNone after the last item (or
  // kError without data). The text stays valid until the next call.
  virtual const char* next(int32_t& size, int32_t& type) = 0;
  // The type of the drag's content (kText or kFile, kError without data);
  // the index is not used.
  virtual int32_t getType(int32_t index) const = 0;
  virtual int32_t getCount() = 0;
};

}  // namespace VSTGUI
