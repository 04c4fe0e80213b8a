// The frame's child window on Windows: a window of the shared class inside
// the host's window, whose procedure turns paint, mouse and wheel messages
// into calls on the window's client. The window's user data points to its
// Win32ChildWindow while the object lives.
//
// Threads: user interface only, the thread that created the window.
#pragma once

#include <windows.h>

#include "vstgui/platform/Window.h"

namespace VSTGUI {
namespace platform {

class CDropTarget;

class Win32ChildWindow final : public ChildWindow {
 public:
  // Takes over a window of the shared class, which counted it, and binds it
  // to the client.
  Win32ChildWindow(HWND window, WindowClient& client);
  // Restores the default cursor, destroys the window unless the system did
  // already, and counts the class's user off.
  ~Win32ChildWindow() override;

  NativeWindow getHandle() const override { return window; }
  void invalidate(const WindowRect& area) override;
  void processEvents() override;
  void processPendingPaint() override;
  void trackMouseLeave() override;
  void setCursor(int32_t type) override;
  bool getCurrentLocation(int32_t& x, int32_t& y) override;
  uint32_t getCurrentMouseButtons() override;
  bool getPosition(int32_t& x, int32_t& y) override;
  bool getSize(WindowRect& size) override;
  bool setSize(int32_t width, int32_t height) override;
  // Registers a drop target for the window with OLE, which the thread must
  // have initialised; the window system's destruction of the window revokes
  // it.
  bool setDropClient(DropClient* client) override;

  static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  LRESULT handleMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
  void destroyed(HWND handle);
  void paint(HWND handle);
  void mouseDown(HWND handle, LPARAM position, uint32_t buttonState);
  void mouseUp(LPARAM position, uint32_t buttonState);
  void wheel(HWND handle, WPARAM wParam, LPARAM position);
  HCURSOR getDefaultCursor();
  void revokeDropTarget(HWND handle);
  // The window with the host's frame around the editor: the first window
  // upward with a caption or without a parent, or whose parent is more than
  // a little larger or smaller than this window.
  HWND getOuterWindow() const;

  HWND window;
  WindowClient& client;
  // The cursor in force the first time a cursor was set; null until then.
  HCURSOR defaultCursor = nullptr;
  // Registered for the window, with one reference of ours.
  CDropTarget* dropTarget = nullptr;
};

}  // namespace platform
}  // namespace VSTGUI
