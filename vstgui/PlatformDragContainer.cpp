/*
 * Walks the backend's drag items through first and next, which share one index; after detach, next
 * reports kError and getCount 0.
 */
#include "vstgui/PlatformDragContainer.h"

#include <limits>

namespace VSTGUI {

PlatformDragContainer::PlatformDragContainer(platform::DragData* dragData) : data(dragData) {}

const char* PlatformDragContainer::first(int32_t& size, int32_t& type) {
  iterationIndex = 0;
  return next(size, type);
}

const char* PlatformDragContainer::next(int32_t& size, int32_t& type) {
  size = 0;
  itemText.clear();
  if (data == nullptr) {
    type = kError;
    return nullptr;
  }
  type = kNone;
  // Stops here rather than let the index pass the largest int32.
  if (iterationIndex == std::numeric_limits<int32_t>::max()) {
    return nullptr;
  }
  const int32_t index = iterationIndex++;
  int32_t itemType = kNone;
  // An item too long for an int32 size ends the iteration as a missing item does.
  if (!data->getItem(index, itemText, itemType) ||
      itemText.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
    itemText.clear();
    return nullptr;
  }
  size = static_cast<int32_t>(itemText.size());
  type = itemType;
  // The pointer is valid only until the next call to first or next, which clears the text.
  return itemText.c_str();
}

int32_t PlatformDragContainer::getType(int32_t) const {
  return data != nullptr ? data->getType() : kError;
}

int32_t PlatformDragContainer::getCount() {
  return data != nullptr ? data->getCount() : 0;
}

}  // namespace VSTGUI
