/*
 * Helpers for the Win32 window tests. A recording client turns each callback into one line of
 * text, and paints by filling the area it is given with a solid brush. Host windows of one grey
 * class, which is registered only once, are built under a single shared popup that stands in for
 * the screen. The rest pump the thread's messages, set its key state by hand, build and look up
 * the child window class name, and read window geometry.
 */
#include "WindowTestSupport.h"

#include <cstdio>
#include <iomanip>
#include <sstream>

namespace VSTGUI {
namespace testing {

namespace {

// A caption and a fixed frame, as hosts' editor windows have.
constexpr DWORD kHostStyle = WS_CHILD | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
// The class uses DefWindowProcW, so host windows do nothing beyond the default handling.
const wchar_t kHostClass[] = L"GrumboxTestHost";

// Gives text such as "17,9".
std::string point(int32_t x, int32_t y) {
  return std::to_string(x) + "," + std::to_string(y);
}

// Upper-case hexadecimal with no padding: 0x402 gives "0x402" and 0 gives "0x0".
std::string hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(value));
  return text;
}

void registerHostClass() {
  // A function-local static, so the class is registered once per process, however many windows are
  // made; a second RegisterClassW for the same name would fail.
  static const ATOM registered = [] {
    WNDCLASSW hostClass = {};
    hostClass.lpfnWndProc = DefWindowProcW;
    hostClass.hInstance = GetModuleHandleW(nullptr);
    hostClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    hostClass.lpszClassName = kHostClass;
    return RegisterClassW(&hostClass);
  }();
  (void)registered;
}

// One top-level window for the whole program, standing in for the screen:
// Wine maps and unmaps every top-level window on the X server, and without a
// window manager each unmapping waits for an answer that never comes.
HWND testDesktop() {
  // Made on first use and kept until the program ends, so every host window shares this one
  // top-level parent.
  static const HWND desktop = [] {
    registerHostClass();
    // WS_CLIPCHILDREN stops the desktop's grey background from painting over the host windows
    // inside it.
    return CreateWindowExW(0, kHostClass, L"Desktop", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                           1200, 1000, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  }();
  return desktop;
}

}  // namespace

void RecordingWindowClient::paintWindow(platform::NativeDeviceContext target,
                                        const platform::WindowRect& area) {
  // A paint with no device context is recorded instead of drawn, so a test can see that it
  // happened.
  if (target == nullptr) {
    calls.push_back("paint without a device context");
    return;
  }
  const RECT rect = {area.left, area.top, area.right, area.bottom};
  // A new brush for each paint, deleted right after, so paintColour can change between paints and
  // no GDI objects pile up.
  HBRUSH brush = CreateSolidBrush(paintColour);
  FillRect(static_cast<HDC>(target), &rect, brush);
  DeleteObject(brush);
  calls.push_back("paint " + point(area.left, area.top) + "-" + point(area.right, area.bottom));
}

int32_t RecordingWindowClient::windowMouseDown(int32_t x, int32_t y, uint32_t buttonState) {
  calls.push_back("down " + point(x, y) + " " + hex(buttonState));
  return mouseDownAnswer;
}

void RecordingWindowClient::windowMouseUp(int32_t x, int32_t y, uint32_t buttonState) {
  calls.push_back("up " + point(x, y) + " " + hex(buttonState));
}

void RecordingWindowClient::windowMouseMoved(int32_t x, int32_t y, uint32_t buttonState) {
  calls.push_back("moved " + point(x, y) + " " + hex(buttonState));
}

void RecordingWindowClient::windowMouseLeft() {
  calls.push_back("left");
}

void RecordingWindowClient::windowWheel(int32_t x, int32_t y, float distance,
                                        uint32_t buttonState) {
  // %g drops trailing zeros: 2.0 prints as "2" and -1.5 as "-1.5".
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(distance));
  calls.push_back("wheel " + point(x, y) + " " + text + " " + hex(buttonState));
}

void RecordingWindowClient::windowDestroyed() {
  calls.push_back("destroyed");
}

HWND makeHostWindow(int x, int y, int clientWidth, int clientHeight) {
  registerHostClass();
  RECT frame = {0, 0, clientWidth, clientHeight};
  // Grows the rectangle by the caption and frame of kHostStyle, so the window's outer size from
  // the difference gives a client area of exactly clientWidth x clientHeight.
  AdjustWindowRectEx(&frame, kHostStyle, FALSE, 0);
  // A child of the shared desktop rather than a top-level window, so no new top-level window is
  // mapped for each host.
  return CreateWindowExW(0, kHostClass, L"Host", kHostStyle, x, y, frame.right - frame.left,
                         frame.bottom - frame.top, testDesktop(), nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

HWND makeHostChild(HWND parent, int x, int y, int width, int height) {
  registerHostClass();
  return CreateWindowExW(0, kHostClass, L"Host child", WS_CHILD | WS_VISIBLE, x, y, width, height,
                         parent, nullptr, GetModuleHandleW(nullptr), nullptr);
}

void pumpMessages() {
  MSG message;
  // Takes out and dispatches every message already queued, then returns without waiting for more.
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void setKeysDown(std::initializer_list<int> virtualKeys) {
  // One byte per virtual key: the 0x80 bit marks a key as down. Every other byte stays zero, so
  // other keys are up and their toggle bits clear.
  BYTE state[256] = {};
  for (const int key : virtualKeys) {
    state[key] = 0x80;
  }
  SetKeyboardState(state);
}

std::wstring expectedChildWindowClassName() {
  std::wostringstream name;
  // Pads to two hex digits per pointer byte: a handle of 0x140000000 on a 64-bit build gives
  // "Plugin0000000140000000".
  name << L"Plugin" << std::hex << std::uppercase << std::setfill(L'0')
       << std::setw(2 * sizeof(void*)) << reinterpret_cast<uintptr_t>(GetModuleHandleW(nullptr));
  return name.str();
}

bool childWindowClassExists() {
  WNDCLASSEXW info = {};
  info.cbSize = sizeof info;
  // GetClassInfoExW gives zero when no class of that name is registered for the module.
  return GetClassInfoExW(GetModuleHandleW(nullptr), expectedChildWindowClassName().c_str(),
                         &info) != 0;
}

RECT windowRect(HWND window) {
  RECT rect = {};
  // Screen coordinates of the outer frame; a zero rectangle if the call fails.
  GetWindowRect(window, &rect);
  return rect;
}

SIZE clientSize(HWND window) {
  RECT rect = {};
  GetClientRect(window, &rect);
  // The client rectangle always starts at 0,0, so its right and bottom are the width and height.
  return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace testing
}  // namespace VSTGUI
