// The Windows solid brush: a GDI+ solid fill.
//
// Threads: user interface only.
#pragma once

#include <cstdint>

#include "vstgui/platform/Graphics.h"
#include "vstgui/platform/win32/GdiplusFlat.h"

namespace VSTGUI {
namespace platform {

class GdiplusSolidBrush : public SolidBrush {
 public:
  explicit GdiplusSolidBrush(uint32_t argb);
  ~GdiplusSolidBrush() override;

  void setColor(uint32_t argb) override;
  int32_t getLastStatus() const override { return status.get(); }

  gdiplus::GpBrush* getNative() const { return native; }

 private:
  gdiplus::GpSolidFill* native = nullptr;
  gdiplus::LastStatus status;
};

}  // namespace platform
}  // namespace VSTGUI
