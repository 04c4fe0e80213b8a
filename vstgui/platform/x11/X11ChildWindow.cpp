/*
 * Implements the frame's X11 child window on the shared display connection. create checks the
 * size, acquires the connection and builds a mapped window inside an error trap; the window
 * registers as an event target only once the server confirms it exists. Events reach handleEvent
 * while processEvents dispatches. Exposed and invalidated areas collect in pendingArea, and
 * paintPendingArea clips that area, has the client draw it into an ARGB back buffer and copies it
 * to the window. forgetWindow tears everything down and nulls shared; after that, public calls do
 * nothing, return false or give a zero handle.
 */
#include "vstgui/platform/x11/X11ChildWindow.h"

#include <X11/cursorfont.h>
#include <cairo-xlib.h>

#include <algorithm>

#include "vstgui/platform/x11/X11ErrorTrap.h"
#include "vstgui/platform/x11/X11EventMapping.h"

namespace VSTGUI {
namespace platform {

namespace {

// The core protocol's window sizes are 16-bit; keep clear of its limit.
constexpr int32_t kLargestSide = 32767;

// Leave and motion events are always selected, which is why trackMouseLeave has nothing to arm.
// StructureNotify supplies the ConfigureNotify and DestroyNotify events that handleEvent follows.
constexpr long kEventMask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                            LeaveWindowMask | StructureNotifyMask;

// Sizes run from 1 to 32767, so a width of 0 or 40000 is refused. The later casts to unsigned int
// therefore keep their values.
bool isValidSize(int32_t width, int32_t height) {
  return width > 0 && height > 0 && width <= kLargestSide && height <= kLargestSide;
}

bool isEmpty(const WindowRect& area) {
  return area.right <= area.left || area.bottom <= area.top;
}

// Returns the bounding box, skipping an empty side. For example, {10,10,20,20} with {30,5,40,15}
// gives {10,5,40,20}, and {0,0,0,0} with {10,10,20,20} gives the second rectangle rather than
// {0,0,20,20}.
WindowRect unite(const WindowRect& a, const WindowRect& b) {
  if (isEmpty(a)) {
    return b;
  }
  if (isEmpty(b)) {
    return a;
  }
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

// Intersects with the window's bounds and may return an empty rectangle. With a 40x30 window,
// {-5,10,50,60} becomes {0,10,40,30}, and {50,0,60,10} becomes {50,0,40,10}, which is empty.
WindowRect clipToSize(const WindowRect& area, int32_t width, int32_t height) {
  return {std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, width),
          std::min(area.bottom, height)};
}

// The X window id travels in the pointer-sized handle through uintptr_t, and toHandle reverses
// this.
Window toXWindow(NativeWindow handle) {
  return static_cast<Window>(reinterpret_cast<uintptr_t>(handle));
}

NativeWindow toHandle(Window window) {
  return reinterpret_cast<NativeWindow>(static_cast<uintptr_t>(window));
}

}  // namespace

std::unique_ptr<ChildWindow> ChildWindow::create(NativeWindow parent, int32_t width, int32_t height,
                                                 WindowClient& client) {
  return x11::X11ChildWindow::create(toXWindow(parent), width, height, client);
}

// Reports false; this window already paints through its own back buffer in paintPendingArea.
bool frameNeedsBackBuffer() {
  return false;
}

namespace x11 {

// The size and parent are checked before the shared connection is acquired, so a bad request does
// not touch the server.
std::unique_ptr<X11ChildWindow> X11ChildWindow::create(Window parent, int32_t width, int32_t height,
                                                       WindowClient& client) {
  if (parent == 0 || !isValidSize(width, height)) {
    return nullptr;
  }
  SharedDisplay* shared = SharedDisplay::acquire();
  if (shared == nullptr) {
    return nullptr;
  }
  std::unique_ptr<X11ChildWindow> created(
      new X11ChildWindow(*shared, parent, width, height, client));
  // createWindow has already released the connection on failure and nulled shared. The destructor
  // of the discarded object therefore releases nothing a second time.
  if (!created->createWindow()) {
    return nullptr;
  }
  return created;
}

X11ChildWindow::X11ChildWindow(SharedDisplay& display, Window parentWindow, int32_t initialWidth,
                               int32_t initialHeight, WindowClient& windowClient)
    : shared(&display),
      client(windowClient),
      parent(parentWindow),
      width(initialWidth),
      height(initialHeight) {}

// alive is cleared first so that any caller holding a copy sees the deletion. The window is
// destroyed only while the connection works, and forgetWindow then frees the rest.
X11ChildWindow::~X11ChildWindow() {
  *alive = false;
  if (Display* display = liveDisplay()) {
    X11ErrorTrap trap(display);
    XDestroyWindow(display, window);
  }
  forgetWindow();
}

bool X11ChildWindow::createWindow() {
  Display* display = shared->getDisplay();
  bool created = false;
  {
    X11ErrorTrap trap(display);
    // The cursor is made before the window because the creation attributes name it.
    // currentCursorShape lets setCursor skip asking for the same shape again.
    currentCursorShape = cursorShape(0);
    cursor = XCreateFontCursor(display, currentCursorShape);
    XSetWindowAttributes attributes{};
    // No background: the server leaves exposed areas alone until we paint them.
    attributes.background_pixmap = None;
    attributes.event_mask = kEventMask;
    attributes.cursor = cursor;
    window = XCreateWindow(display, parent, 0, 0, static_cast<unsigned int>(width),
                           static_cast<unsigned int>(height), 0, CopyFromParent, InputOutput,
                           CopyFromParent, CWBackPixmap | CWEventMask | CWCursor, &attributes);
    // XGetWindowAttributes and the sync that follows are round trips. Errors such as a parent that
    // is no window arrive before failed() is read.
    XMapWindow(display, window);
    XWindowAttributes attributesMade{};
    created = XGetWindowAttributes(display, window, &attributesMade) != 0;
    trap.sync();
    created = created && !trap.failed() && !shared->isLost();
    // The visual is read even when creation failed, but it is only used for the cairo surface of a
    // made window.
    visual = attributesMade.visual;
    if (!created) {
      // Gone already when the parent is no window: the error stays trapped.
      XDestroyWindow(display, window);
    }
  }
  if (!created) {
    forgetWindow();
    return false;
  }
  // The window becomes an event target only after success, so handleEvent never sees a window that
  // failed.
  shared->addTarget(window, *this);
  return true;
}

// The order matters. The drop target and the surfaces use shared and window, so they go first, and
// the cursor is freed only on a live connection. shared is nulled before release, which makes a
// second call return at once.
void X11ChildWindow::forgetWindow() {
  if (shared == nullptr) {
    return;
  }
  dropTarget.reset();
  freeSurfaces();
  shared->removeTarget(window);
  if (Display* display = liveDisplay(); display != nullptr && cursor != 0) {
    X11ErrorTrap trap(display);
    XFreeCursor(display, cursor);
  }
  cursor = 0;
  window = 0;
  SharedDisplay* released = shared;
  shared = nullptr;
  released->release();
}

Display* X11ChildWindow::liveDisplay() const {
  if (shared == nullptr || window == 0 || shared->isLost()) {
    return nullptr;
  }
  return shared->getDisplay();
}

NativeWindow X11ChildWindow::getHandle() const {
  return toHandle(shared != nullptr ? window : 0);
}

// Only records the area; painting happens in processEvents or processPendingPaint.
void X11ChildWindow::invalidate(const WindowRect& area) {
  if (shared != nullptr) {
    addPendingArea(area);
  }
}

void X11ChildWindow::processEvents() {
  if (shared == nullptr) {
    return;
  }
  if (shared->isDispatching()) {
    // Called back from a client that handles one of the events: reading
    // more would hand it the next event before it finished this one.
    processPendingPaint();
    return;
  }
  // Dispatching may call a client that deletes this object. The copied flag outlives the object,
  // so the paint runs only if the object survived.
  const std::shared_ptr<bool> stillAlive = alive;
  shared->dispatchEvents();
  if (*stillAlive) {
    paintPendingArea();
  }
}

// Pulls this window's queued Expose events straight from the queue without a full dispatch, then
// paints them together with any invalidated area.
void X11ChildWindow::processPendingPaint() {
  if (liveDisplay() == nullptr) {
    return;
  }
  takeWaitingExposes();
  paintPendingArea();
}

void X11ChildWindow::trackMouseLeave() {
  // The window always listens for LeaveNotify: nothing to arm.
}

// An unchanged shape returns early and spends no server request. The new cursor is made and
// defined before the old one is freed.
void X11ChildWindow::setCursor(int32_t type) {
  Display* display = liveDisplay();
  const unsigned int shape = cursorShape(type);
  if (display == nullptr || shape == currentCursorShape) {
    return;
  }
  X11ErrorTrap trap(display);
  const Cursor replaced = cursor;
  cursor = XCreateFontCursor(display, shape);
  currentCursorShape = shape;
  XDefineCursor(display, window, cursor);
  // The window holds the new one now; the server drops the old one.
  XFreeCursor(display, replaced);
}

bool X11ChildWindow::getCurrentLocation(int32_t& x, int32_t& y) {
  // Zeroed first so that a false result still leaves defined values.
  x = 0;
  y = 0;
  Display* display = liveDisplay();
  if (display == nullptr) {
    return false;
  }
  X11ErrorTrap trap(display);
  Window root = 0;
  Window child = 0;
  int rootX = 0;
  int rootY = 0;
  int windowX = 0;
  int windowY = 0;
  unsigned int mask = 0;
  // False when the pointer is on another screen.
  if (!XQueryPointer(display, window, &root, &child, &rootX, &rootY, &windowX, &windowY, &mask)) {
    return false;
  }
  x = windowX;
  y = windowY;
  return true;
}

// Reports only left, middle, right and modifiers from the core mask; extraButtonsHeld is not added
// here.
uint32_t X11ChildWindow::getCurrentMouseButtons() {
  Display* display = liveDisplay();
  if (display == nullptr) {
    return 0;
  }
  X11ErrorTrap trap(display);
  Window root = 0;
  Window child = 0;
  int rootX = 0;
  int rootY = 0;
  int windowX = 0;
  int windowY = 0;
  unsigned int mask = 0;
  XQueryPointer(display, window, &root, &child, &rootX, &rootY, &windowX, &windowY, &mask);
  // The server applies the pointer's button mapping to the mask already:
  // swapped buttons need no correction here.
  return motionState(mask);
}

// These are the window's coordinates within its parent.
bool X11ChildWindow::getPosition(int32_t& x, int32_t& y) {
  Display* display = liveDisplay();
  if (display == nullptr) {
    return false;
  }
  X11ErrorTrap trap(display);
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, window, &attributes) == 0) {
    return false;
  }
  x = attributes.x;
  y = attributes.y;
  return true;
}

// Reads the parent window, not this one. A parent at (5,7) sized 300x200 gives {5,7,305,207}.
bool X11ChildWindow::getSize(WindowRect& size) {
  Display* display = liveDisplay();
  if (display == nullptr) {
    return false;
  }
  X11ErrorTrap trap(display);
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, parent, &attributes) == 0) {
    return false;
  }
  size = {attributes.x, attributes.y, attributes.x + attributes.width,
          attributes.y + attributes.height};
  return true;
}

bool X11ChildWindow::setSize(int32_t newWidth, int32_t newHeight) {
  Display* display = liveDisplay();
  if (display == nullptr || !isValidSize(newWidth, newHeight)) {
    return false;
  }
  X11ErrorTrap trap(display);
  XResizeWindow(display, window, static_cast<unsigned int>(newWidth),
                static_cast<unsigned int>(newHeight));
  // width and height change only after the sync shows no error. ConfigureNotify updates them again
  // when the server applies the new size.
  trap.sync();
  if (trap.failed()) {
    return false;
  }
  width = newWidth;
  height = newHeight;
  return true;
}

bool X11ChildWindow::setDropClient(DropClient* dropClient) {
  if (liveDisplay() == nullptr) {
    return false;
  }
  // Any earlier target goes first. A null client just stops taking drops, while a target that
  // cannot announce itself is dropped and the call reports false.
  dropTarget.reset();
  if (dropClient == nullptr) {
    return true;
  }
  dropTarget = std::make_unique<XdndTarget>(*shared, window, *dropClient);
  if (!dropTarget->isAware()) {
    dropTarget.reset();
    return false;
  }
  return true;
}

void X11ChildWindow::handleEvent(const XEvent& event) {
  switch (event.type) {
    case Expose:
      // An Expose at x=10, y=20, 30x40 becomes {10,20,40,60}.
      addPendingArea({event.xexpose.x, event.xexpose.y, event.xexpose.x + event.xexpose.width,
                      event.xexpose.y + event.xexpose.height});
      break;
    case ButtonPress:
      onButtonPress(event.xbutton);
      break;
    case ButtonRelease:
      onButtonRelease(event.xbutton);
      break;
    case MotionNotify:
      client.windowMouseMoved(event.xmotion.x, event.xmotion.y,
                              motionState(event.xmotion.state) | extraButtonsHeld);
      break;
    case LeaveNotify:
      // Held extra buttons count as well, so holding button 8 keeps a plain crossing from
      // reporting a leave.
      if (pointerLeft(event.xcrossing.mode, event.xcrossing.detail,
                      heldButtonBits(event.xcrossing.state) | extraButtonsHeld)) {
        client.windowMouseLeft();
      }
      break;
    case ConfigureNotify:
      // The new size makes the next paint clip to it and rebuild the back buffer.
      if (event.xconfigure.window == window) {
        width = event.xconfigure.width;
        height = event.xconfigure.height;
      }
      break;
    case DestroyNotify:
      if (event.xdestroywindow.window == window) {
        onDestroyed();
      }
      break;
    case ClientMessage:
    case SelectionNotify:
      if (dropTarget != nullptr) {
        dropTarget->handleWindowEvent(event);
      }
      break;
    default:
      break;
  }
}

void X11ChildWindow::onButtonPress(const XButtonEvent& event) {
  // Wheel presses go to windowWheel and never reach double-click tracking. Buttons without a bit,
  // such as the horizontal wheel 6 and 7, are ignored.
  const int32_t notches = wheelNotches(event.button);
  if (notches != 0) {
    client.windowWheel(event.x, event.y, static_cast<float>(notches), modifierBits(event.state));
    return;
  }
  const uint32_t bit = buttonBit(event.button);
  if (bit == 0) {
    return;
  }
  const bool isDouble =
      doubleClicks.press(event.button, static_cast<uint32_t>(event.time), event.x, event.y);
  const uint32_t state = buttonEventState(event.button, event.state) | extraButtonsHeld |
                         (isDouble ? buttons::kDoubleClick : 0);
  // Only buttons 8 and 9 are remembered, because the server's masks already show the others.
  extraButtonsHeld |= bit & (buttons::kFourth | buttons::kFifth);
  // The server's implicit grab keeps the pointer with the window until the
  // release, whatever the client answers.
  client.windowMouseDown(event.x, event.y, state);
}

void X11ChildWindow::onButtonRelease(const XButtonEvent& event) {
  const uint32_t bit = buttonBit(event.button);
  if (bit == 0) {
    return;
  }
  // The state is read before the bit is cleared, so the release still shows its own button. Wheel
  // releases have no bit and stop above.
  const uint32_t state = buttonEventState(event.button, event.state) | extraButtonsHeld;
  extraButtonsHeld &= ~bit;
  client.windowMouseUp(event.x, event.y, state);
}

void X11ChildWindow::onDestroyed() {
  // Forgetting comes before notifying, so a client that deletes this object in windowDestroyed
  // finds nothing left to free.
  forgetWindow();
  client.windowDestroyed();
}

void X11ChildWindow::connectionLost() {
  // A null shared means the window was already forgotten, so the client hears of it only once.
  if (shared == nullptr) {
    return;
  }
  onDestroyed();
}

void X11ChildWindow::addPendingArea(const WindowRect& area) {
  pendingArea = unite(pendingArea, area);
}

void X11ChildWindow::takeWaitingExposes() {
  Display* display = liveDisplay();
  X11ErrorTrap trap(display);
  XEvent event{};
  // The loop stops once the connection is lost partway through.
  while (!shared->isLost() && XCheckTypedWindowEvent(display, window, Expose, &event)) {
    handleEvent(event);
  }
}

void X11ChildWindow::paintPendingArea() {
  if (liveDisplay() == nullptr) {
    return;
  }
  const WindowRect area = clipToSize(pendingArea, width, height);
  // Cleared before painting, so areas invalidated during paintWindow wait for the next round. When
  // the back buffer cannot be made, the area is dropped.
  pendingArea = {};
  if (isEmpty(area) || !prepareBackBuffer()) {
    return;
  }
  const std::shared_ptr<bool> stillAlive = alive;
  client.paintWindow(backBuffer, area);
  if (*stillAlive) {
    copyToWindow(area);
  }
}

bool X11ChildWindow::prepareBackBuffer() {
  // Rebuilt whenever the window's size changed; for example, a resize from 400x300 to 500x300
  // gives a new 500x300 surface.
  if (backBuffer != nullptr && (cairo_image_surface_get_width(backBuffer) != width ||
                                cairo_image_surface_get_height(backBuffer) != height)) {
    cairo_surface_destroy(backBuffer);
    backBuffer = nullptr;
  }
  if (backBuffer == nullptr) {
    backBuffer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  }
  // cairo returns an error surface rather than null on failure, so the status is checked and the
  // surface destroyed.
  if (cairo_surface_status(backBuffer) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(backBuffer);
    backBuffer = nullptr;
    return false;
  }
  return true;
}

void X11ChildWindow::copyToWindow(const WindowRect& area) {
  Display* display = liveDisplay();
  if (display == nullptr) {
    return;
  }
  X11ErrorTrap trap(display);
  if (windowSurface == nullptr) {
    // Made on first use with the visual read at creation, and resized afterwards because the
    // window may have changed size.
    windowSurface = cairo_xlib_surface_create(display, window, visual, width, height);
  } else {
    cairo_xlib_surface_set_size(windowSurface, width, height);
  }
  // The flush finishes the client's drawing into the image before it is read. SOURCE replaces the
  // window's pixels instead of blending the ARGB alpha over them.
  cairo_surface_flush(backBuffer);
  cairo_t* context = cairo_create(windowSurface);
  cairo_set_operator(context, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(context, backBuffer, 0, 0);
  cairo_rectangle(context, area.left, area.top, area.right - area.left, area.bottom - area.top);
  cairo_fill(context);
  cairo_destroy(context);
  cairo_surface_flush(windowSurface);
}

// Needs shared to be non-null for the trap's display, so forgetWindow calls it before nulling
// shared.
void X11ChildWindow::freeSurfaces() {
  if (windowSurface != nullptr) {
    // May still talk to the server about the window: inside a trap.
    X11ErrorTrap trap(shared->getDisplay());
    cairo_surface_destroy(windowSurface);
    windowSurface = nullptr;
  }
  if (backBuffer != nullptr) {
    cairo_surface_destroy(backBuffer);
    backBuffer = nullptr;
  }
}

}  // namespace x11
}  // namespace platform
}  // namespace VSTGUI
