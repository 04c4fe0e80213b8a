// The frame's child window on Linux: an X11 window inside the host's window,
// on the connection that all editor windows of the process share.
//
// Events are read only when the host's idle call reaches processEvents and
// are handed to the client there. Exposed and invalidated areas are painted
// through a back buffer of the window's size: the client draws the area into
// it, then one copy puts the area on the window, so nothing flickers.
//
// The pointer needs no explicit grab while a button is held: the server
// gives the window an implicit grab from a press until the last button is
// released, so moves and the release reach the window even outside it.
// Nor does the leave notification need arming: the window always listens for
// the pointer leaving it.
//
// X errors on our connection are trapped around our own calls and never
// reach the host's handler. When the server destroys the window (with the
// host's window around it), or the connection is lost, the client hears of
// it once; from then on every call answers without touching a window.
//
// Threads: user interface only.
#pragma once

#include <X11/Xlib.h>
#include <cairo.h>

#include <cstdint>
#include <memory>

#include "vstgui/platform/Window.h"
#include "vstgui/platform/x11/DoubleClickDetector.h"
#include "vstgui/platform/x11/SharedDisplay.h"
#include "vstgui/platform/x11/XdndTarget.h"

namespace VSTGUI {
namespace platform {
namespace x11 {

class X11ChildWindow final : public ChildWindow, private X11EventTarget {
 public:
  // Null when the window cannot be made: no server, or a parent that is no
  // window of it.
  static std::unique_ptr<X11ChildWindow> create(Window parent, int32_t width, int32_t height,
                                                WindowClient& client);
  ~X11ChildWindow() override;

  NativeWindow getHandle() const override;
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
  // Makes the window an XDND target for the client.
  bool setDropClient(DropClient* client) override;

  // Whether a drag is over the window now.
  bool hasCurrentDrag() const { return dropTarget != nullptr && dropTarget->hasCurrentDrag(); }

 private:
  X11ChildWindow(SharedDisplay& display, Window parent, int32_t width, int32_t height,
                 WindowClient& client);

  bool createWindow();
  // Frees what belongs to the window on our side and lets go of the
  // connection; the window itself is gone or destroyed by the caller.
  void forgetWindow();
  Display* liveDisplay() const;

  void handleEvent(const XEvent& event) override;
  void connectionLost() override;
  void onButtonPress(const XButtonEvent& event);
  void onButtonRelease(const XButtonEvent& event);
  void onDestroyed();

  void addPendingArea(const WindowRect& area);
  void takeWaitingExposes();
  void paintPendingArea();
  bool prepareBackBuffer();
  void copyToWindow(const WindowRect& area);
  void freeSurfaces();

  SharedDisplay* shared;
  WindowClient& client;
  Window parent;
  Window window = 0;
  Visual* visual = nullptr;
  int32_t width;
  int32_t height;
  Cursor cursor = 0;
  unsigned int currentCursorShape = 0;
  cairo_surface_t* backBuffer = nullptr;
  cairo_surface_t* windowSurface = nullptr;
  WindowRect pendingArea;
  DoubleClickDetector doubleClicks;
  // Buttons 8 and 9 held: the server's state masks do not show them.
  uint32_t extraButtonsHeld = 0;
  // Cleared when this object is deleted; a caller that hands control to the
  // client keeps a copy to know whether the client deleted the window.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  // While the window takes drops.
  std::unique_ptr<XdndTarget> dropTarget;
};

}  // namespace x11
}  // namespace platform
}  // namespace VSTGUI
