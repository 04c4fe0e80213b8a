// The host's side of an X server in the window tests: a connection of its
// own, as a real host has, top-level windows for the editor to live in, fake
// pointer and key input through the XTest extension, and pixel reads.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <string>

namespace VSTGUI {
namespace testing {

class X11Host {
 public:
  // Throws when the server cannot be reached or lacks XTest.
  explicit X11Host(const std::string& displayName);
  ~X11Host();
  X11Host(const X11Host&) = delete;
  X11Host& operator=(const X11Host&) = delete;

  Display* display() const { return connection; }

  // A mapped top-level window on white, at a screen position, left alone by
  // any window manager.
  Window createTopLevel(int x, int y, int width, int height);

  // Screen coordinates.
  void movePointer(int x, int y);
  void pressButton(unsigned int button, unsigned long delayMilliseconds = 0);
  void releaseButton(unsigned int button);
  void click(unsigned int button);
  void pressKey(unsigned long keysym);
  void releaseKey(unsigned long keysym);

  // The window's parent on the server; 0 when the server does not know it.
  Window parentOf(Window window);

  // 0xRRGGBB of one pixel of a window.
  uint32_t pixel(Window window, int x, int y);

  // Keeps the host's windows on the server after its connection closes.
  void keepWindowsAfterClose();

 private:
  Display* connection;
};

}  // namespace testing
}  // namespace VSTGUI
