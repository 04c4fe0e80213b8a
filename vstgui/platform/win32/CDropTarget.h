// The OLE drop target of the frame's window: turns OLE's drag calls into calls
// on the window's drop client, with the pointer in window coordinates.
//
// While dragging, the effect is copy when the source allows it, else move,
// else link, else the allowed effects as they came. The drop answers that
// choice only when the client took the drop, and DROPEFFECT_NONE otherwise,
// so that a source never deletes what nobody took.
//
// One drag at a time in the process: DragEnter makes the current drag, which
// DragLeave and Drop end. The target holds a reference to the drag's data
// object while the drag lasts.
//
// Reference counted (0 at creation); the window holds one reference and
// registration gives OLE another. When the window revokes it, the target
// forgets the client, and calls that OLE still makes do nothing.
//
// Threads: user interface only, the thread that registered the target.
#pragma once

#include <ole2.h>
#include <windows.h>

#include "vstgui/platform/Window.h"

namespace VSTGUI {
namespace platform {

// COM interfaces have no virtual destructor: the target deletes itself in its
// own Release, as its final class.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class CDropTarget final : public IDropTarget {
 public:
  CDropTarget(HWND window, DropClient& client);
  CDropTarget(const CDropTarget&) = delete;
  CDropTarget& operator=(const CDropTarget&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID interfaceId, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* dataObject, DWORD keyState, POINTL point,
                                      DWORD* effect) override;
  HRESULT STDMETHODCALLTYPE DragOver(DWORD keyState, POINTL point, DWORD* effect) override;
  HRESULT STDMETHODCALLTYPE DragLeave() override;
  HRESULT STDMETHODCALLTYPE Drop(IDataObject* dataObject, DWORD keyState, POINTL point,
                                 DWORD* effect) override;

  // Forgets the client and ends a drag of this target without telling it.
  void detach();

  // Copy, else move, else link among the allowed effects; the allowed
  // effects unchanged when none of the three is among them.
  static DWORD chooseEffect(DWORD allowed);

 private:
  ~CDropTarget();

  bool ownsCurrentDrag() const;
  // The point, in screen coordinates, relative to the window.
  void toWindow(POINTL point, int32_t& x, int32_t& y) const;
  // Where the pointer is now, relative to the window.
  void pointerInWindow(int32_t& x, int32_t& y) const;

  LONG referenceCount = 0;
  HWND window;
  DropClient* client;
};
#pragma GCC diagnostic pop

}  // namespace platform
}  // namespace VSTGUI
