// Drag data read in full when the drag began: one text, or file names.
//
// Threads: user interface only.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "vstgui/platform/DragData.h"

namespace VSTGUI {
namespace platform {
namespace x11 {

class ItemListDragData final : public DragData {
 public:
  // No items: nothing offered or nothing could be read.
  ItemListDragData() = default;
  // One text item (content type kText), or file names (kFile). An empty
  // text counts as one item that is never given.
  ItemListDragData(int32_t type, std::vector<std::string> texts)
      : contentType(type), items(std::move(texts)) {}

  int32_t getCount() override;
  int32_t getType() override { return contentType; }
  bool getItem(int32_t index, std::string& text, int32_t& type) override;

 private:
  int32_t contentType = dragitem::kFile;
  std::vector<std::string> items;
};

}  // namespace x11
}  // namespace platform
}  // namespace VSTGUI
