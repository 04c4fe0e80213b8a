// Support for the tests of the Win32 child window: a client that writes each
// call it gets as one line of text, host windows to put the child in, and the
// thread's key state set by hand.
#pragma once

#include <windows.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "vstgui/platform/Window.h"

namespace VSTGUI {
namespace testing {

// Lines such as "down 17,9 0x402", "up 1,2 0x10", "moved 3,4 0x0",
// "wheel 30,40 2 0x10", "paint 10,20-50,60", "left", "destroyed".
class RecordingWindowClient : public platform::WindowClient {
 public:
  RecordingWindowClient() = default;
  virtual ~RecordingWindowClient() = default;

  void paintWindow(platform::NativeDeviceContext target, const platform::WindowRect& area) override;
  int32_t windowMouseDown(int32_t x, int32_t y, uint32_t buttonState) override;
  void windowMouseUp(int32_t x, int32_t y, uint32_t buttonState) override;
  void windowMouseMoved(int32_t x, int32_t y, uint32_t buttonState) override;
  void windowMouseLeft() override;
  void windowWheel(int32_t x, int32_t y, float distance, uint32_t buttonState) override;
  void windowDestroyed() override;

  std::vector<std::string> calls;
  // What windowMouseDown answers.
  int32_t mouseDownAnswer = 2;
  // The colour that paintWindow fills its area with.
  COLORREF paintColour = RGB(255, 0, 0);
};

// A visible window with a caption and a fixed frame, whose client area has the
// given size, at
// the given position in a window that covers the top-left part of the screen.
HWND makeHostWindow(int x, int y, int clientWidth, int clientHeight);
// A visible child window without a caption, at the given place in the
// parent's client area.
HWND makeHostChild(HWND parent, int x, int y, int width, int height);

// Dispatches everything pending for the thread.
void pumpMessages();

// Sets the thread's key state: the given virtual keys down, every other up.
void setKeysDown(std::initializer_list<int> virtualKeys);

// "Plugin" and the test program's module handle in upper-case hexadecimal,
// zero-padded to the pointer's width.
std::wstring expectedChildWindowClassName();
// Whether the child windows' class is registered for the test program.
bool childWindowClassExists();

RECT windowRect(HWND window);
SIZE clientSize(HWND window);

}  // namespace testing
}  // namespace VSTGUI
