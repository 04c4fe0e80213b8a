// The drag container of a drag over the frame's window: iterates the items of
// the backend's drag data. Once the drag is over the frame detaches it from
// the data, and a view that kept a reference gets kError from then on.
//
// Threads: user interface only.
#pragma once

#include <cstdint>
#include <string>

#include "vstgui/CDragContainer.h"
#include "vstgui/platform/DragData.h"

namespace VSTGUI {

class PlatformDragContainer : public CDragContainer {
 public:
  // Count 1; the data (may be null) is not owned and must stay until detach.
  explicit PlatformDragContainer(platform::DragData* data);

  const char* first(int32_t& size, int32_t& type) override;
  const char* next(int32_t& size, int32_t& type) override;
  int32_t getType(int32_t index) const override;
  int32_t getCount() override;

  // Forgets the data: the drag is over.
  void detach() { data = nullptr; }

 private:
  platform::DragData* data;
  int32_t iterationIndex = 0;
  // The text of the last item that next answered.
  std::string itemText;
};

}  // namespace VSTGUI
