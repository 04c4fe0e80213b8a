/*
 * Wraps one top-level window: the constructor registers the shared class once, creates the window
 * with a client area of the asked size and stores this in the window's user data, where the static
 * windowProc finds it and forwards messages to handle. handle only records WM_CLOSE and WM_DESTROY
 * as flags and runs the timer callback, leaving the caller's loop to decide when to stop. size_ is
 * the client size last asked for, and capture reads exactly that many pixels.
 */
#include "Win32EditorWindow.h"

#include <utility>
#include <vector>

#include "tools/plughost/ToolError.h"

namespace {

constexpr wchar_t kClassName[] = L"GrumboxTestHostWindow";
// No WS_THICKFRAME or maximise box, so the user cannot change the client size; WS_CLIPCHILDREN
// keeps the background brush from painting over the editor's child window.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr UINT_PTR kIdleTimer = 1;
// Where the window appears: away from the screen's edges, so that all of it
// is on the screen.
constexpr int kLeft = 40;
constexpr int kTop = 40;

void registerClassOnce(WNDPROC windowProc) {
  // A function-local static: the class is registered on the first call only, and a failure is
  // remembered, so every later window creation throws as well.
  static const bool registered = [windowProc] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH));
    windowClass.lpszClassName = kClassName;
    return RegisterClassExW(&windowClass) != 0;
  }();
  if (!registered) {
    throw ToolError("cannot register the host's window class: Windows error " +
                    std::to_string(GetLastError()));
  }
}

std::wstring widened(const std::string& text) {
  return std::wstring(text.begin(), text.end());
}

// The outer size of a window whose client area has `size`.
SIZE outerSize(EditorSize size) {
  RECT rect{0, 0, size.width, size.height};
  // AdjustWindowRectEx grows the rectangle outward by the frame and caption of kStyle, so right
  // minus left is the outer width.
  AdjustWindowRectEx(&rect, kStyle, FALSE, 0);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

bool isWheel(UINT message) {
  return message == WM_MOUSEWHEEL || message == WM_MOUSEHWHEEL;
}

}  // namespace

Win32EditorWindow::Win32EditorWindow(EditorSize clientSize, const std::string& title,
                                     std::function<void()> onTimer)
    : size_(clientSize), onTimer_(std::move(onTimer)) {
  registerClassOnce(&windowProc);
  const SIZE outer = outerSize(clientSize);
  window_ = CreateWindowExW(0, kClassName, widened(title).c_str(), kStyle, kLeft, kTop, outer.cx,
                            outer.cy, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (window_ == nullptr) {
    throw ToolError("cannot create the host's window: Windows error " +
                    std::to_string(GetLastError()));
  }
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

Win32EditorWindow::~Win32EditorWindow() {
  if (!destroyed_) {
    DestroyWindow(window_);
  }
}

POINT Win32EditorWindow::clientOrigin() const {
  POINT origin{0, 0};
  ClientToScreen(window_, &origin);
  return origin;
}

void Win32EditorWindow::show() {
  ShowWindow(window_, SW_SHOWNORMAL);
  UpdateWindow(window_);
  SetForegroundWindow(window_);
  SetFocus(window_);
}

void Win32EditorWindow::resize(EditorSize clientSize) {
  // capture uses size_ for its bitmap, so it follows each resize.
  size_ = clientSize;
  const SIZE outer = outerSize(clientSize);
  SetWindowPos(window_, nullptr, 0, 0, outer.cx, outer.cy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32EditorWindow::startTimer(UINT milliseconds) {
  SetTimer(window_, kIdleTimer, milliseconds, nullptr);
}

void Win32EditorWindow::stopTimer() {
  if (!destroyed_) {
    KillTimer(window_, kIdleTimer);
  }
}

void Win32EditorWindow::runMessageLoop(const std::function<bool()>& finished) {
  MSG message;
  // GetMessageW returns 0 on WM_QUIT and -1 on error, and either ends the loop.
  while (!finished() && !destroyed_ && GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (isWheel(message.message)) {
      // Rewrites message.hwnd so that DispatchMessageW delivers it to the child.
      sendWheelToChildUnderPointer(message);
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

RgbImage Win32EditorWindow::capture() const {
  const int width = size_.width;
  const int height = size_.height;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // rows from the top
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  HDC windowContext = GetDC(window_);
  HDC memoryContext = CreateCompatibleDC(windowContext);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(windowContext, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ previous = SelectObject(memoryContext, bitmap);
  const bool copied = bits != nullptr &&
                      BitBlt(memoryContext, 0, 0, width, height, windowContext, 0, 0, SRCCOPY) != 0;
  // Finishes GDI's queued drawing into the section before its memory is read.
  GdiFlush();
  RgbImage picture{size_, {}};
  if (copied) {
    const auto* pixels = static_cast<const uint8_t*>(bits);
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    picture.pixels.reserve(count * 3);
    for (size_t i = 0; i < count; ++i) {  // blue, green, red, unused
      // Example: a pixel stored as bytes 20, 10, 200, 0 becomes 200, 10, 20, red first.
      picture.pixels.push_back(pixels[4 * i + 2]);
      picture.pixels.push_back(pixels[4 * i + 1]);
      picture.pixels.push_back(pixels[4 * i]);
    }
  }
  // The old bitmap goes back into the memory context before the section is deleted, since a bitmap
  // selected into a DC cannot be deleted.
  SelectObject(memoryContext, previous);
  DeleteObject(bitmap);
  DeleteDC(memoryContext);
  ReleaseDC(window_, windowContext);
  if (!copied) {
    throw ToolError("cannot read the pixels of the editor's window");
  }
  return picture;
}

LRESULT CALLBACK Win32EditorWindow::windowProc(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
  // GWLP_USERDATA stays zero until the constructor stores this, so messages sent during
  // CreateWindowExW get default handling.
  auto* self = reinterpret_cast<Win32EditorWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  return self != nullptr ? self->handle(message, wParam, lParam)
                         : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT Win32EditorWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      // The editor closes first; the window goes afterwards.
      closeRequested_ = true;
      return 0;
    case WM_DESTROY:
      destroyed_ = true;
      return 0;
    case WM_TIMER:
      if (wParam == kIdleTimer) {
        onTimer_();
        return 0;
      }
      break;
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

void Win32EditorWindow::sendWheelToChildUnderPointer(MSG& message) const {
  // Only wheel messages for this window or its descendants are redirected; any other window's stay
  // as they are.
  if (message.hwnd != window_ && IsChild(window_, message.hwnd) == FALSE) {
    return;
  }
  // The wheel's lParam holds screen coordinates as signed 16-bit values; the short cast keeps
  // negative ones, left of or above the primary monitor.
  const POINT pointer{static_cast<short>(LOWORD(message.lParam)),
                      static_cast<short>(HIWORD(message.lParam))};
  HWND under = WindowFromPoint(pointer);
  // Over this window's own background WindowFromPoint gives this window, IsChild is false, and the
  // message stays here.
  if (under != nullptr && IsChild(window_, under) != FALSE) {
    message.hwnd = under;
  }
}
