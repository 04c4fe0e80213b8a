/*
 * Maps OLE's drag calls onto the drop client and keeps the process's single drag in two file-level
 * pointers: the data container and the target that made it. DragEnter ends any earlier drag, first
 * telling that drag's client it left, and then creates a container. DragOver, DragLeave and Drop
 * act only when this target owns that drag. DragLeave, Drop, detach and the destructor end it.
 * DragEnter, DragLeave and Drop wrap their calls into the client in AddRef and Release, so the
 * target survives if the client revokes it during the call.
 */
#include "vstgui/platform/win32/CDropTarget.h"

#include <memory>

#include "vstgui/platform/win32/WinDragContainer.h"

namespace VSTGUI {
namespace platform {

namespace {

// The process's one drag: its data and the target that made it. Plain
// pointers without destructors; user-interface thread only.
WinDragContainer* currentDrag = nullptr;
CDropTarget* currentDragTarget = nullptr;

// Deletes the container and clears both pointers, so ownsCurrentDrag is false for every target
// afterwards. Most callers check ownership first; DragEnter calls it to end another target's stale
// drag.
void endCurrentDrag() {
  delete currentDrag;
  currentDrag = nullptr;
  currentDragTarget = nullptr;
}

}  // namespace

CDropTarget::CDropTarget(HWND targetWindow, DropClient& dropClient)
    : window(targetWindow), client(&dropClient) {}

// The destructor is private, so it runs only through Release. It ends the drag if it still belongs
// to this target, so the shared pointer never refers to a deleted target.
CDropTarget::~CDropTarget() {
  if (ownsCurrentDrag()) {
    endCurrentDrag();
  }
}

// The class has a single interface base, so IDropTarget and IUnknown both get the same pointer.
// Each success adds a reference that the caller must release.
HRESULT STDMETHODCALLTYPE CDropTarget::QueryInterface(REFIID interfaceId, void** object) {
  if (object == nullptr) {
    return E_POINTER;
  }
  if (IsEqualIID(interfaceId, IID_IDropTarget) || IsEqualIID(interfaceId, IID_IUnknown)) {
    *object = static_cast<IDropTarget*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE CDropTarget::AddRef() {
  return static_cast<ULONG>(++referenceCount);
}

// The count is a plain LONG and not interlocked, because every call comes on the user-interface
// thread.
ULONG STDMETHODCALLTYPE CDropTarget::Release() {
  if (--referenceCount <= 0) {
    delete this;
    return 0;
  }
  return static_cast<ULONG>(referenceCount);
}

// Example: allowed DROPEFFECT_MOVE | DROPEFFECT_LINK fails the copy test and returns
// DROPEFFECT_MOVE. Allowed 0 falls through all three tests and comes back as 0, which is
// DROPEFFECT_NONE.
DWORD CDropTarget::chooseEffect(DWORD allowed) {
  for (const DWORD effect : {DROPEFFECT_COPY, DROPEFFECT_MOVE, DROPEFFECT_LINK}) {
    if ((allowed & effect) != 0) {
      return effect;
    }
  }
  return allowed;
}

// A null effect pointer is an error. Missing data, or a target whose client was detached, just
// refuses the drag and still returns S_OK.
HRESULT STDMETHODCALLTYPE CDropTarget::DragEnter(IDataObject* dataObject, DWORD, POINTL point,
                                                 DWORD* effect) {
  if (effect == nullptr) {
    return E_INVALIDARG;
  }
  if (dataObject == nullptr || client == nullptr) {
    *effect = DROPEFFECT_NONE;
    return S_OK;
  }
  // A drag whose end never came gives way to the new one.
  if (currentDrag != nullptr) {
    // These are copied before endCurrentDrag clears them. The old target has no point from OLE, so
    // it is told it left at the current cursor position.
    CDropTarget* previous = currentDragTarget;
    WinDragContainer* previousDrag = currentDrag;
    if (previous->client != nullptr) {
      int32_t x = 0;
      int32_t y = 0;
      previous->pointerInWindow(x, y);
      previous->client->dragLeave(*previousDrag, x, y);
    }
    endCurrentDrag();
  }
  // This must be read before the client runs, because *effect is both the allowed set coming in
  // and the chosen effect going out.
  const DWORD allowed = *effect;
  // The client may revoke this target (a reference of OLE keeps it alive).
  AddRef();
  currentDrag = new WinDragContainer(dataObject);
  currentDragTarget = this;
  int32_t x = 0;
  int32_t y = 0;
  toWindow(point, x, y);
  client->dragEnter(*currentDrag, x, y);
  *effect = chooseEffect(allowed);
  Release();
  return S_OK;
}

// With no owned drag or no client, *effect goes back to the source exactly as it came.
HRESULT STDMETHODCALLTYPE CDropTarget::DragOver(DWORD, POINTL point, DWORD* effect) {
  if (effect == nullptr) {
    return E_INVALIDARG;
  }
  if (!ownsCurrentDrag() || client == nullptr) {
    return S_OK;
  }
  const DWORD allowed = *effect;
  int32_t x = 0;
  int32_t y = 0;
  toWindow(point, x, y);
  client->dragMove(*currentDrag, x, y);
  *effect = chooseEffect(allowed);
  return S_OK;
}

// OLE passes no point here, so the position comes from the cursor.
HRESULT STDMETHODCALLTYPE CDropTarget::DragLeave() {
  if (!ownsCurrentDrag()) {
    return S_OK;
  }
  if (client != nullptr) {
    int32_t x = 0;
    int32_t y = 0;
    pointerInWindow(x, y);
    AddRef();
    client->dragLeave(*currentDrag, x, y);
    Release();
  }
  // Ownership is checked again because the client's call may already have ended the drag, for
  // example through detach.
  if (ownsCurrentDrag()) {
    endCurrentDrag();
  }
  return S_OK;
}

// The drop uses the container made at DragEnter; the data object argument is not read.
HRESULT STDMETHODCALLTYPE CDropTarget::Drop(IDataObject*, DWORD, POINTL point, DWORD* effect) {
  if (effect == nullptr) {
    return E_INVALIDARG;
  }
  const DWORD allowed = *effect;
  bool accepted = false;
  if (ownsCurrentDrag() && client != nullptr) {
    int32_t x = 0;
    int32_t y = 0;
    toWindow(point, x, y);
    AddRef();
    accepted = client->drop(*currentDrag, x, y);
    Release();
  }
  if (ownsCurrentDrag()) {
    endCurrentDrag();
  }
  *effect = accepted ? chooseEffect(allowed) : DROPEFFECT_NONE;
  return S_OK;
}

// After this the client is null, so DragEnter and Drop answer DROPEFFECT_NONE and no OLE call
// reaches the client.
void CDropTarget::detach() {
  client = nullptr;
  if (ownsCurrentDrag()) {
    endCurrentDrag();
  }
}

bool CDropTarget::ownsCurrentDrag() const {
  return currentDrag != nullptr && currentDragTarget == this;
}

// Used only where OLE gives no point: in DragLeave and for the stale drag in DragEnter.
void CDropTarget::pointerInWindow(int32_t& x, int32_t& y) const {
  POINT pointer = {};
  GetCursorPos(&pointer);
  toWindow(POINTL{pointer.x, pointer.y}, x, y);
}

// GetWindowRect gives the window's outer rectangle in screen coordinates. Example: a point at
// (500, 300) with the rectangle's left at 400 and top at 250 gives (100, 50).
void CDropTarget::toWindow(POINTL point, int32_t& x, int32_t& y) const {
  RECT rect = {};
  GetWindowRect(window, &rect);
  x = point.x - rect.left;
  y = point.y - rect.top;
}

}  // namespace platform
}  // namespace VSTGUI
