/*
 * Answers index queries over the stored texts and refuses negative, out-of-range and empty items.
 */
#include "vstgui/platform/x11/ItemListDragData.h"

#include <algorithm>
#include <limits>

namespace VSTGUI {
namespace platform {
namespace x11 {

int32_t ItemListDragData::getCount() {
  // Clamping keeps the cast from wrapping to a negative count when there are more than 2^31 - 1
  // items.
  constexpr size_t kLargestCount = static_cast<size_t>(std::numeric_limits<int32_t>::max());
  return static_cast<int32_t>(std::min(items.size(), kLargestCount));
}

bool ItemListDragData::getItem(int32_t index, std::string& text, int32_t& type) {
  if (index < 0 || index >= getCount() || items[static_cast<size_t>(index)].empty()) {
    return false;
  }
  text = items[static_cast<size_t>(index)];
  // Any content type other than kText reports its items as kFile.
  type = contentType == dragitem::kText ? dragitem::kTextItem : dragitem::kFile;
  return true;
}

}  // namespace x11
}  // namespace platform
}  // namespace VSTGUI
