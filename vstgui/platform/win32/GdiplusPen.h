// The Windows pen: a GDI+ pen in world units.
//
// Threads: user interface only.
#pragma once

#include <cstdint>

#include "vstgui/platform/Graphics.h"
#include "vstgui/platform/win32/GdiplusFlat.h"

namespace VSTGUI {
namespace platform {

class GdiplusPen : public Pen {
 public:
  GdiplusPen(uint32_t argb, float width);
  ~GdiplusPen() override;

  void setColor(uint32_t argb) override;
  void setWidth(float width) override;
  void setDashStyle(DashStyle style) override;
  int32_t getLastStatus() const override { return status.get(); }

  gdiplus::GpPen* getNative() const { return native; }

 private:
  gdiplus::GpPen* native = nullptr;
  gdiplus::LastStatus status;
};

}  // namespace platform
}  // namespace VSTGUI
