// The platform seam: the frame's own child window inside the host's window.
// The backend creates the window, turns the window system's events into calls
// on the window's client (the frame) with the toolkit's button bits, and
// answers the frame's questions about the pointer, the cursor and the
// window's place. Coordinates are pixels of the window's client area, (0, 0)
// at its top-left corner, unless a comment says otherwise.
//
// Threads: user interface only. Events reach the client only from inside a
// call that the host makes on the user-interface thread: on Windows from the
// host's message loop, on Linux from processEvents or processPendingPaint.
#pragma once

#include <cstdint>
#include <memory>

#include "vstgui/platform/DragData.h"
#include "vstgui/platform/GraphicsFactory.h"

namespace VSTGUI {
namespace platform {

// Mouse-button and modifier bits, the values of the toolkit's ButtonState.
namespace buttons {
constexpr uint32_t kLeft = 0x2;
constexpr uint32_t kMiddle = 0x4;
constexpr uint32_t kRight = 0x8;
constexpr uint32_t kShift = 0x10;
constexpr uint32_t kControl = 0x20;
constexpr uint32_t kAlt = 0x40;
constexpr uint32_t kFourth = 0x100;
constexpr uint32_t kFifth = 0x200;
constexpr uint32_t kDoubleClick = 0x400;
}  // namespace buttons

// Left, top, right, bottom; right and bottom exclusive.
struct WindowRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

// What a child window tells its client.
class WindowClient {
 public:
  // Draws the area of the window onto the target, a device context on
  // Windows or a cairo surface on Linux, whose origin is the window's
  // top-left corner. The backend prepares the target before the call and
  // shows it afterwards.
  virtual void paintWindow(NativeDeviceContext target, const WindowRect& area) = 0;
  // A button went down; a double click has kDoubleClick set. Answers the
  // toolkit's MouseEventResult: on 1 (handled) the backend captures the
  // pointer for the window until the next button release.
  virtual int32_t windowMouseDown(int32_t x, int32_t y, uint32_t buttonState) = 0;
  // A button went up; the backend releases the capture after the call.
  virtual void windowMouseUp(int32_t x, int32_t y, uint32_t buttonState) = 0;
  virtual void windowMouseMoved(int32_t x, int32_t y, uint32_t buttonState) = 0;
  // The pointer left the window (after trackMouseLeave on Windows).
  virtual void windowMouseLeft() = 0;
  // The wheel turned by distance notches, whole notches only; the point is in
  // window coordinates and the button state holds only shift, control and alt.
  virtual void windowWheel(int32_t x, int32_t y, float distance, uint32_t buttonState) = 0;
  // The window system destroyed the window, for example with the host's
  // window around it. The window's handle is gone; the ChildWindow object
  // stays until its owner deletes it and then touches no window.
  virtual void windowDestroyed() = 0;

 protected:
  WindowClient() = default;
  WindowClient(const WindowClient&) = default;
  WindowClient& operator=(const WindowClient&) = default;
  ~WindowClient() = default;
};

// What a child window that takes drops tells about a drag over it. One drag
// at a time: dragEnter (at the first pointer position inside the window),
// any number of dragMove, then dragLeave or drop. The data is the same
// object from dragEnter to the end of the drag and is gone after it.
class DropClient {
 public:
  virtual void dragEnter(DragData& data, int32_t x, int32_t y) = 0;
  virtual void dragMove(DragData& data, int32_t x, int32_t y) = 0;
  virtual void dragLeave(DragData& data, int32_t x, int32_t y) = 0;
  // Whether a view took the drop: only then is the source told that its
  // data was taken.
  virtual bool drop(DragData& data, int32_t x, int32_t y) = 0;

 protected:
  DropClient() = default;
  DropClient(const DropClient&) = default;
  DropClient& operator=(const DropClient&) = default;
  ~DropClient() = default;
};

class ChildWindow {
 public:
  // A visible child window of the parent with the given size, its events
  // going to the client; null when no window can be made (no parent, no
  // display). The client must outlive the window.
  static std::unique_ptr<ChildWindow> create(NativeWindow parent, int32_t width, int32_t height,
                                             WindowClient& client);

  ChildWindow() = default;
  ChildWindow(const ChildWindow&) = delete;
  ChildWindow& operator=(const ChildWindow&) = delete;
  // Destroys the window, if the window system has not done so already.
  virtual ~ChildWindow() = default;

  // The window's handle, null once the window system destroyed it.
  virtual NativeWindow getHandle() const = 0;

  // Asks for the area to be painted (with the background erased on Windows).
  // Windows paints it from the host's message loop; Linux collects the areas
  // and paints them in the next processEvents.
  virtual void invalidate(const WindowRect& area) = 0;

  // The editor's idle: on Linux reads the window system's pending events,
  // dispatches them to their windows' clients and paints what is invalid.
  // Does nothing on Windows, where the host's message loop delivers.
  virtual void processEvents() = 0;

  // The paint step of the throttled idle while a control holds the mouse:
  // on Windows removes at most one pending WM_PAINT of the thread and
  // dispatches it; on Linux paints only a pending expose of this window.
  virtual void processPendingPaint() = 0;

  // Asks for one windowMouseLeft the next time the pointer leaves the window.
  virtual void trackMouseLeave() = 0;

  // Cursor types: 0 default, 1 wait, 2 size west-east, 3 size north-south,
  // 4 size all, 5 size north-east-south-west, 6 size north-west-south-east,
  // 7 default, 8 not allowed, 9 hand; any other type is the default cursor.
  virtual void setCursor(int32_t type) = 0;

  // The pointer's position relative to the window.
  virtual bool getCurrentLocation(int32_t& x, int32_t& y) = 0;
  // The live state of the mouse buttons and modifiers as button bits.
  virtual uint32_t getCurrentMouseButtons() = 0;

  // The top-left corner of the editor's outer window in its parent's
  // coordinates.
  virtual bool getPosition(int32_t& x, int32_t& y) = 0;
  // The rectangle of the window's parent in its own parent's coordinates.
  virtual bool getSize(WindowRect& size) = 0;
  // Resizes the window and the host windows around it that fit it closely.
  // Answers false when it stopped before reaching the window's final size
  // (the frame then keeps its own size).
  virtual bool setSize(int32_t width, int32_t height) = 0;

  // Makes the window take drops for the client (OLE registration on
  // Windows, XDND awareness on Linux), or no more drops with null; a drag
  // in progress ends without a word to the old client. False when the
  // window cannot take drops (no window, registration refused). The client
  // must outlive the registration.
  virtual bool setDropClient(DropClient* client) = 0;
};

// Whether the frame should paint into a back buffer of its own and copy it to
// the window: only on window systems that neither compose nor double-buffer
// child windows (Windows before major version 6). The X11 backend paints
// through its own back buffer, so the answer is false there.
bool frameNeedsBackBuffer();

}  // namespace platform
}  // namespace VSTGUI
