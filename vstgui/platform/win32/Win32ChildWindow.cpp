/*
 * Creates and runs the editor's child window inside a host window. create registers the shared
 * class and makes the window, and the constructor binds the object to it through the window's user
 * data. windowProc routes each message to handleMessage, which turns paint, mouse and wheel
 * messages into WindowClient calls. Position, size and resizing walk up the parent chain toward
 * the host's frame. WM_DESTROY or the destructor breaks the user-data link and revokes the drop
 * target; after that, methods that need the window return false or do nothing.
 */
#include "vstgui/platform/win32/Win32ChildWindow.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "vstgui/platform/win32/CDropTarget.h"
#include "vstgui/platform/win32/ModuleInstance.h"
#include "vstgui/platform/win32/SystemFacts.h"
#include "vstgui/platform/win32/Win32EventMapping.h"
#include "vstgui/platform/win32/WindowClass.h"

namespace VSTGUI {
namespace platform {

namespace {

// The result of windowMouseDown that means the client took the press; only then is the mouse
// captured.
constexpr int32_t kMouseHandled = 1;
// From this major version on, the window gets WS_EX_COMPOSITED and frameNeedsBackBuffer reports
// false.
constexpr DWORD kFirstComposingVersion = 6;
constexpr DWORD kWindowStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
// A parent this much larger or smaller than the child is no tight frame
// around the editor.
constexpr LONG kOuterWindowSlack = 60;
// Host windows that exceed the editor by more than this are left alone.
constexpr LONG kLargestHostMargin = 80;

// Coordinates in lParam are signed 16-bit values, so sign extension keeps points left of or above
// the window negative: 0xFFFF gives -1, not 65535.
int32_t signedLowWord(LPARAM value) {
  return static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFF));
}

int32_t signedHighWord(LPARAM value) {
  return static_cast<int16_t>(static_cast<uint16_t>((value >> 16) & 0xFFFF));
}

bool keyDown(int virtualKey) {
  return GetKeyState(virtualKey) < 0;
}

// MK_* key flags carry no alt bit, so the alt key's state is read live.
uint32_t messageButtons(WPARAM keyFlags) {
  return buttonStateFromKeyFlags(keyFlags, keyDown(VK_MENU));
}

// Wheel messages get only modifier bits here; no mouse button is set, so passing no swap changes
// nothing.
uint32_t modifierButtons() {
  LiveKeys keys;
  keys.shift = keyDown(VK_SHIFT);
  keys.control = keyDown(VK_CONTROL);
  keys.alt = keyDown(VK_MENU);
  return buttonStateFromLiveKeys(keys, false);
}

RECT windowRectOf(HWND window) {
  RECT rect = {};
  GetWindowRect(window, &rect);
  return rect;
}

LONG widthOf(const RECT& rect) {
  return rect.right - rect.left;
}

LONG heightOf(const RECT& rect) {
  return rect.bottom - rect.top;
}

bool isMdiClient(HWND window) {
  wchar_t name[16] = {};
  GetClassNameW(window, name, 16);
  return lstrcmpiW(name, L"MDIClient") == 0;
}

// Adds in 64 bits and caps the sum at INT_MAX, so INT_MAX plus a margin of 6 gives INT_MAX instead
// of wrapping negative.
int sizePlusMargin(int32_t size, LONG margin) {
  return static_cast<int>(std::min<int64_t>(int64_t{size} + margin, INT_MAX));
}

void resizeWindow(HWND window, int width, int height) {
  SetWindowPos(window, HWND_TOP, 0, 0, width, height, SWP_NOMOVE);
}

}  // namespace

std::unique_ptr<ChildWindow> ChildWindow::create(NativeWindow parent, int32_t width, int32_t height,
                                                 WindowClient& client) {
  // This runs before the parent check, so a call with a null parent still refreshes the record
  // that the style choice and frameNeedsBackBuffer read.
  readSystemVersion();
  if (parent == nullptr) {
    return nullptr;
  }
  // Each registration is balanced by unregisterWindowClass, either below on failure or in the
  // destructor.
  registerWindowClass(&Win32ChildWindow::windowProc);
  const DWORD extendedStyle = systemMajorVersion() >= kFirstComposingVersion ? WS_EX_COMPOSITED : 0;
  HWND window =
      CreateWindowExW(extendedStyle, windowClassName(), L"Window", kWindowStyle, 0, 0, width,
                      height, static_cast<HWND>(parent), nullptr, getModuleInstance(), nullptr);
  if (window == nullptr) {
    unregisterWindowClass();
    return nullptr;
  }
  return std::make_unique<Win32ChildWindow>(window, client);
}

bool frameNeedsBackBuffer() {
  return systemMajorVersion() < kFirstComposingVersion;
}

Win32ChildWindow::Win32ChildWindow(HWND handle, WindowClient& windowClient)
    : window(handle), client(windowClient) {
  // Messages sent before this line, such as those during CreateWindowExW, find no object and go to
  // DefWindowProcW.
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

Win32ChildWindow::~Win32ChildWindow() {
  SetCursor(getDefaultCursor());
  // This also runs after WM_DESTROY has cleared the handle; the target is then released without
  // RevokeDragDrop.
  revokeDropTarget(window);
  if (window != nullptr) {
    // Cleared before DestroyWindow, so the resulting WM_DESTROY goes to DefWindowProcW and does
    // not reach the client through this object.
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    DestroyWindow(window);
  }
  unregisterWindowClass();
}

LRESULT CALLBACK Win32ChildWindow::windowProc(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
  // Handled before the object lookup. Reporting the background as erased keeps the system from
  // filling it before WM_PAINT draws the area.
  if (message == WM_ERASEBKGND) {
    return 1;
  }
  auto* self = reinterpret_cast<Win32ChildWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) {
    return DefWindowProcW(window, message, wParam, lParam);
  }
  return self->handleMessage(window, message, wParam, lParam);
}

// The handlers use the handle of the message, not the object, after a call on
// the client: the client may have deleted this object meanwhile.
LRESULT Win32ChildWindow::handleMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY:
      destroyed(handle);
      return DefWindowProcW(handle, message, wParam, lParam);
    case WM_PAINT:
      paint(handle);
      return 0;
    case WM_MOUSEMOVE:
      client.windowMouseMoved(signedLowWord(lParam), signedHighWord(lParam),
                              messageButtons(wParam));
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_XBUTTONDOWN:
      mouseDown(handle, lParam, messageButtons(wParam));
      return 0;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
    case WM_XBUTTONDBLCLK:
      mouseDown(handle, lParam, messageButtons(wParam) | buttons::kDoubleClick);
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_XBUTTONUP:
      mouseUp(lParam, messageButtons(wParam));
      return 0;
    case WM_MOUSEWHEEL:
      wheel(handle, wParam, lParam);
      // Also passed on, so DefWindowProcW can hand the wheel message to the parent window.
      return DefWindowProcW(handle, message, wParam, lParam);
    case WM_MOUSELEAVE:
      client.windowMouseLeft();
      return 0;
    default:
      return DefWindowProcW(handle, message, wParam, lParam);
  }
}

void Win32ChildWindow::destroyed(HWND handle) {
  revokeDropTarget(handle);
  SetWindowLongPtrW(handle, GWLP_USERDATA, 0);
  window = nullptr;
  // Called last, because the client may delete this object.
  client.windowDestroyed();
}

void Win32ChildWindow::paint(HWND handle) {
  // Filled by GetUpdateRgn. When nothing is invalid, BeginPaint is skipped and the client is not
  // called.
  HRGN updateRegion = CreateRectRgn(0, 0, 0, 0);
  if (GetUpdateRgn(handle, updateRegion, FALSE) != NULLREGION) {
    PAINTSTRUCT paintRecord;
    HDC deviceContext = BeginPaint(handle, &paintRecord);
    const RECT& area = paintRecord.rcPaint;
    client.paintWindow(deviceContext, WindowRect{area.left, area.top, area.right, area.bottom});
    EndPaint(handle, &paintRecord);
  }
  DeleteObject(updateRegion);
}

void Win32ChildWindow::mouseDown(HWND handle, LPARAM position, uint32_t buttonState) {
  if (client.windowMouseDown(signedLowWord(position), signedHighWord(position), buttonState) ==
      kMouseHandled) {
    // Capture keeps moves and the release coming while the pointer is outside the window.
    SetCapture(handle);
  }
}

void Win32ChildWindow::mouseUp(LPARAM position, uint32_t buttonState) {
  client.windowMouseUp(signedLowWord(position), signedHighWord(position), buttonState);
  // Released on every button release, whether or not the press took capture.
  ReleaseCapture();
}

void Win32ChildWindow::wheel(HWND handle, WPARAM wParam, LPARAM position) {
  // WM_MOUSEWHEEL gives screen coordinates. Subtracting the window's screen origin makes them
  // window-relative: a pointer at 500,300 over a window at 450,200 gives 50,100.
  const RECT rect = windowRectOf(handle);
  client.windowWheel(signedLowWord(position) - rect.left, signedHighWord(position) - rect.top,
                     wheelDistance(wParam), modifierButtons());
}

void Win32ChildWindow::invalidate(const WindowRect& area) {
  if (window != nullptr) {
    const RECT rect = {area.left, area.top, area.right, area.bottom};
    InvalidateRect(window, &rect, TRUE);
  }
}

// The host's message loop delivers this window's messages.
void Win32ChildWindow::processEvents() {}

void Win32ChildWindow::processPendingPaint() {
  MSG message;
  // Takes at most one WM_PAINT, for any window of this thread, and dispatches it now instead of
  // waiting for the host's loop.
  if (PeekMessageW(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) {
    DispatchMessageW(&message);
  }
}

void Win32ChildWindow::trackMouseLeave() {
  if (window != nullptr) {
    // Each request yields a single WM_MOUSELEAVE and then tracking ends, so it must be requested
    // again after the pointer comes back.
    TRACKMOUSEEVENT request = {static_cast<DWORD>(sizeof request), TME_LEAVE, window, 0};
    TrackMouseEvent(&request);
  }
}

HCURSOR Win32ChildWindow::getDefaultCursor() {
  if (defaultCursor == nullptr) {
    // Recorded once; later calls return it even after the cursor has changed.
    defaultCursor = GetCursor();
  }
  return defaultCursor;
}

void Win32ChildWindow::setCursor(int32_t type) {
  HCURSOR fallback = getDefaultCursor();
  const LPCWSTR systemCursor = systemCursorOfType(type);
  // Types with no system cursor, such as 0 or 7, fall back to the recorded default.
  SetCursor(systemCursor != nullptr ? LoadCursorW(nullptr, systemCursor) : fallback);
}

bool Win32ChildWindow::getCurrentLocation(int32_t& x, int32_t& y) {
  POINT pointer;
  if (window == nullptr || !GetCursorPos(&pointer)) {
    return false;
  }
  const RECT rect = windowRectOf(window);
  x = pointer.x - rect.left;
  y = pointer.y - rect.top;
  return true;
}

uint32_t Win32ChildWindow::getCurrentMouseButtons() {
  LiveKeys keys;
  keys.left = keyDown(VK_LBUTTON);
  keys.middle = keyDown(VK_MBUTTON);
  keys.right = keyDown(VK_RBUTTON);
  keys.shift = keyDown(VK_SHIFT);
  keys.control = keyDown(VK_CONTROL);
  keys.alt = keyDown(VK_MENU);
  // GetKeyState reports physical buttons, so the swap setting decides which one counts as primary.
  return buttonStateFromLiveKeys(keys, mouseButtonsSwapped());
}

HWND Win32ChildWindow::getOuterWindow() const {
  const RECT frameRect = windowRectOf(window);
  for (HWND current = window;;) {
    HWND parent = GetParent(current);
    // A captioned or top-level window is the frame itself.
    if ((GetWindowLongW(current, GWL_STYLE) & WS_CAPTION) != 0 || parent == nullptr) {
      return current;
    }
    const RECT parentRect = windowRectOf(parent);
    // Climbs only while the parent stays close to this window's size. For a 500 by 300 window, a
    // 540 by 300 parent (difference 40) is climbed, but a 600 by 300 parent (difference 100) is
    // not.
    if (std::labs(widthOf(parentRect) - widthOf(frameRect)) > kOuterWindowSlack ||
        std::labs(heightOf(parentRect) - heightOf(frameRect)) > kOuterWindowSlack) {
      return current;
    }
    current = parent;
  }
}

bool Win32ChildWindow::getPosition(int32_t& x, int32_t& y) {
  if (window == nullptr) {
    return false;
  }
  HWND outer = getOuterWindow();
  const RECT rect = windowRectOf(outer);
  POINT corner = {rect.left, rect.top};
  // Converts the outer window's screen corner into its parent's client coordinates. With no
  // parent, the target is the desktop and the screen coordinates stay as they are.
  MapWindowPoints(HWND_DESKTOP, GetParent(outer), &corner, 1);
  x = corner.x;
  y = corner.y;
  return true;
}

bool Win32ChildWindow::getSize(WindowRect& size) {
  if (window == nullptr) {
    return false;
  }
  // Reports the parent's rectangle, not this window's, in the coordinates of the parent's parent.
  HWND parent = GetParent(window);
  const RECT rect = windowRectOf(parent);
  POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
  MapWindowPoints(HWND_DESKTOP, GetParent(parent), corners, 2);
  size = WindowRect{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
  return true;
}

bool Win32ChildWindow::setSize(int32_t width, int32_t height) {
  if (window == nullptr) {
    return false;
  }
  const RECT current = windowRectOf(window);
  if (width == widthOf(current) && height == heightOf(current)) {
    return false;
  }
  // The thickness of two fixed frames. The climb stops once the gathered width margin equals this
  // value.
  const LONG borderAllowance = 2 * GetSystemMetrics(SM_CYFIXEDFRAME);
  LONG extraWidth = 0;
  LONG extraHeight = 0;
  HWND resized = window;
  // A zero allowance skips the climb, so only this window is resized.
  while (borderAllowance != 0) {
    HWND parent = GetParent(resized);
    // The climb stops at the top window and at an MDI client, which keeps its own size.
    if (parent == nullptr || isMdiClient(parent)) {
      break;
    }
    const RECT windowRect = windowRectOf(resized);
    const RECT parentRect = windowRectOf(parent);
    // Both rectangles were measured before this resize, so the margins added below are those
    // around the old size.
    resizeWindow(resized, sizePlusMargin(width, extraWidth), sizePlusMargin(height, extraHeight));
    extraWidth += widthOf(parentRect) - widthOf(windowRect);
    extraHeight += heightOf(parentRect) - heightOf(windowRect);
    // A parent much larger than its child is taken for the host's own area. The method returns
    // false, and the windows below keep the sizes already set.
    if (extraWidth > kLargestHostMargin || extraHeight > kLargestHostMargin) {
      return false;
    }
    // A parent smaller than its child adds no margin.
    extraWidth = std::max(extraWidth, 0L);
    extraHeight = std::max(extraHeight, 0L);
    resized = parent;
    // Example with a 3-pixel frame, so the allowance is 6: window 300 wide, parent 300,
    // grandparent 306. The first pass resizes the window and adds 0. The second pass resizes the
    // parent and adds 6, which ends the loop; the grandparent then gets the width plus 6.
    if (extraWidth == borderAllowance) {
      break;
    }
  }
  resizeWindow(resized, sizePlusMargin(width, extraWidth), sizePlusMargin(height, extraHeight));
  return true;
}

bool Win32ChildWindow::setDropClient(DropClient* dropClient) {
  if (window == nullptr) {
    return false;
  }
  // Any earlier target is revoked first, so at most one is registered; a null client stops here.
  revokeDropTarget(window);
  if (dropClient == nullptr) {
    return true;
  }
  auto* target = new CDropTarget(window, *dropClient);
  // This reference is the one dropTarget keeps; RegisterDragDrop takes its own.
  target->AddRef();
  if (FAILED(RegisterDragDrop(window, target))) {
    // Nobody else holds it: our reference was the last.
    target->detach();
    target->Release();
    return false;
  }
  dropTarget = target;
  return true;
}

void Win32ChildWindow::revokeDropTarget(HWND handle) {
  if (dropTarget == nullptr) {
    return;
  }
  CDropTarget* target = dropTarget;
  // Cleared before the calls, so a re-entrant call finds nothing to revoke.
  dropTarget = nullptr;
  if (handle != nullptr) {
    RevokeDragDrop(handle);
  }
  target->detach();
  target->Release();
}

}  // namespace platform
}  // namespace VSTGUI
