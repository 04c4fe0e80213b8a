// GDI+'s flat interface for the Windows backend, with its types and calls
// brought into the backend's namespace.
//
// Threads: user interface only.
#pragma once

#include <cstdint>

#include <windows.h>
// GDI+ needs the COM declarations of objidl.h before it.
#include <gdiplus.h>
#include <objidl.h>

namespace VSTGUI {
namespace platform {
namespace gdiplus {

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

// The status of an object's last failed GDI+ call; Ok while none has failed.
class LastStatus {
 public:
  void keep(GpStatus status) {
    if (status != Ok) {
      value = status;
    }
  }
  int32_t get() const { return value; }

 private:
  int32_t value = Ok;
};

}  // namespace gdiplus
}  // namespace platform
}  // namespace VSTGUI
