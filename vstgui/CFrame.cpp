/*
 * Makes the root container that links a native child window to the view tree. Window callbacks
 * (painting, mouse, wheel and drag events) enter here, are turned into toolkit points and go to
 * the modal view, the focus view, the view under the mouse or the container's own handling. The
 * frame keeps raw pointers to the modal, focus, mouse-over and drag objects and clears them as
 * views are removed. Painting uses a lazily made back buffer when the platform asks for one. Edit
 * gestures, throttled idle and knob mode go to the editor interface, which may be absent.
 */
#include "vstgui/CFrame.h"

#include <algorithm>
#include <cstring>

#include "vstgui/CBitmap.h"
#include "vstgui/CDrawContext.h"
#include "vstgui/COffscreenContext.h"
#include "vstgui/GDIPlusGlobals.h"
#include "vstgui/MouseObserver.h"
#include "vstgui/PlatformDragContainer.h"
#include "vstgui/VSTGUIEditorInterface.h"
#include "vstgui/platform/Timing.h"

namespace VSTGUI {
namespace {

// Set while setFocusView runs, for every frame of the process: a focus
// change that a notified view starts meanwhile is ignored.
bool focusChanging = false;

// Holds one reference to a drawing context for the length of a scope.
class ContextReference {
 public:
  explicit ContextReference(CDrawContext* context) : held(context) {}
  ContextReference(const ContextReference&) = delete;
  ContextReference& operator=(const ContextReference&) = delete;
  // Gives back the reference that drawRect took, or the first reference of a context that
  // createDrawContext made.
  ~ContextReference() { held->release(); }
  CDrawContext* get() const { return held; }

 private:
  CDrawContext* held;
};

// Keeps an object alive for the length of a scope: a window event may lead
// its owner to let go of the frame (an editor closed from inside a click),
// and the frame and its views must outlive the event's handling.
class KeepAlive {
 public:
  explicit KeepAlive(CBaseObject* object) : kept(object) { kept->retain(); }
  KeepAlive(const KeepAlive&) = delete;
  KeepAlive& operator=(const KeepAlive&) = delete;
  ~KeepAlive() { kept->release(); }

 private:
  CBaseObject* kept;
};

platform::WindowRect toWindowRect(const CRect& rect) {
  return {rect.left, rect.top, rect.right, rect.bottom};
}

CRect toCRect(const platform::WindowRect& rect) {
  return CRect(rect.left, rect.top, rect.right, rect.bottom);
}

// The back buffer's colour before anything is drawn into it.
constexpr CColor kBackBufferColor = {0, 0, 0, 255};

}  // namespace

CFrame::CFrame(const CRect& frameSize, platform::NativeWindow parent,
               VSTGUIEditorInterface* frameEditor)
    : CViewContainer(frameSize, nullptr), editorInterface(frameEditor), parentWindow(parent) {
  // The frame is its own frame and counts as attached from the start; the graphics library is
  // entered here and left as the destructor's last step.
  setFrame(this);
  setAttachedFlag(true);
  GDIPlusGlobals::enter();
  if (parentWindow != nullptr) {
    // Only a frame with a parent window gets a window of its own, and only then does it accept
    // drops.
    window = platform::ChildWindow::create(parentWindow, frameSize.getWidth(),
                                           frameSize.getHeight(), *this);
    setDropActive(true);
  }
}

CFrame::CFrame(const CFrame& source)
    : CViewContainer(source), editorInterface(source.editorInterface), parentWindow(nullptr) {
  setFrame(this);
  setAttachedFlag(true);
  GDIPlusGlobals::enter();
}

CFrame::~CFrame() {
  // The modal view leaves first without its reference being released, with modalView cleared
  // before the removal.
  if (modalView != nullptr) {
    CView* view = modalView;
    modalView = nullptr;
    CViewContainer::removeView(view, false);
  }
  if (window != nullptr) {
    window->setCursor(0);
  }
  // Drops are turned off and any drag ended before the children go, and the back buffer is
  // released before the window is destroyed.
  setDropActive(false);
  endDrag();
  setFrame(nullptr);
  removeAll(true);
  releaseBackBuffer();
  window.reset();
  GDIPlusGlobals::leave();
}

void CFrame::draw(CDrawContext* context) {
  drawRect(context, getViewSize());
}

void CFrame::drawRect(CDrawContext* context, const CRect& updateRect) {
  if (context != nullptr) {
    context->retain();
  }
  // A given context gets one extra reference, a created one keeps its first, and ContextReference
  // gives one back in either case.
  const ContextReference used(context != nullptr ? context : createDrawContext());
  CDrawContext* target = used.get();

  CRect oldClip;
  target->getClipRect(oldClip);
  // The update rectangle intersected with the current clip; example: update (10, 10, 50, 50) and
  // clip (0, 0, 30, 30) give (10, 10, 30, 30).
  CRect newClip(std::max(updateRect.left, oldClip.left), std::max(updateRect.top, oldClip.top),
                std::min(updateRect.right, oldClip.right),
                std::min(updateRect.bottom, oldClip.bottom));
  // Disjoint rectangles would invert: update (40, 40, 60, 60) with that clip gives left 40 and
  // right 30, raised here to an empty 40 to 40.
  newClip.bottom = std::max(newClip.bottom, newClip.top);
  newClip.right = std::max(newClip.right, newClip.left);
  target->setClipRect(newClip);
  if (updateRect.getWidth() > 0 && updateRect.getHeight() > 0) {
    CViewContainer::drawRect(target, updateRect);
  }
  target->setClipRect(oldClip);
}

void CFrame::invalidRect(const CRect& rect) {
  // A frame without a window is drawn by whoever owns it.
  if (window != nullptr && isVisible()) {
    window->invalidate(toWindowRect(rect));
  }
}

void CFrame::invalid() {
  invalidRect(getViewSize());
  CView::setDirty(false);
}

MouseEventResult CFrame::onMouseDown(const CPoint& where, ButtonState buttons) {
  // A press starts afresh: no mouse target, no focus and no hovered view before any view sees it.
  setMouseTarget(nullptr);
  if (focusView != nullptr) {
    setFocusView(nullptr);
  }
  clearMouseOverView(where, buttons);
  if (mouseObserver != nullptr) {
    mouseObserver->onMouseDown(this, where);
  }
  if (modalView != nullptr) {
    // While a modal view exists it alone receives presses; a press outside it is not handled, and
    // it becomes the mouse target only if it handled the press and is still the modal view
    // afterwards.
    CView* modal = modalView;
    if (!modal->hitTest(where, buttons)) {
      return MouseNotHandled;
    }
    if (modal->onMouseDown(where, buttons) == MouseHandled && modalView == modal) {
      setMouseTarget(modal);
      return MouseHandled;
    }
    return MouseNotHandled;
  }
  return CViewContainer::onMouseDown(where, buttons);
}

MouseEventResult CFrame::onMouseMoved(const CPoint& where, ButtonState buttons) {
  // Leave tracking is requested from the window once, and again only after onMouseExited has reset
  // the flag.
  if (!mouseTracking) {
    if (window != nullptr) {
      window->trackMouseLeave();
    }
    mouseTracking = true;
  }
  if (mouseObserver != nullptr) {
    mouseObserver->onMouseMoved(this, where);
  }
  if (modalView != nullptr) {
    return modalView->onMouseMoved(where, buttons);
  }
  if (CView* target = getMouseTarget()) {
    // The mouse target gets the point relative to the frame's top-left corner; any answer other
    // than handled ends its capture.
    const CPoint local(where.x - getViewSize().left, where.y - getViewSize().top);
    if (target->onMouseMoved(local, buttons) == MouseHandled) {
      return MouseHandled;
    }
    setMouseTarget(nullptr);
  }
  CView* view = getViewAt(where, true);
  if (view == mouseOverView) {
    if (view == nullptr) {
      return MouseNotHandled;
    }
    CPoint local = where;
    view->frameToLocal(local);
    // A move over the same hovered view is passed on with no buttons.
    return view->onMouseMoved(local, 0);
  }
  // The hover changes: the old view is told it was left before the new one is told it was entered.
  clearMouseOverView(where, buttons);
  if (view == nullptr) {
    return MouseHandled;
  }
  CPoint local = where;
  view->frameToLocal(local);
  view->onMouseEntered(local, buttons);
  mouseOverView = view;
  if (mouseObserver != nullptr) {
    mouseObserver->onMouseEntered(view, this);
  }
  return MouseHandled;
}

MouseEventResult CFrame::onMouseExited(const CPoint& where, ButtonState buttons) {
  clearMouseOverView(where, buttons);
  mouseTracking = false;
  return MouseHandled;
}

bool CFrame::onWheel(const CPoint& where, CMouseWheelAxis axis, float distance,
                     ButtonState buttons) {
  // While a view holds the mouse, wheel turns are not handled at all.
  if (getMouseTarget() != nullptr) {
    return false;
  }
  CView* target = modalView != nullptr ? modalView : getViewAt(where, false);
  if (target == nullptr) {
    return false;
  }
  return target->onWheel(where, axis, distance, buttons);
}

int32_t CFrame::onKeyDown(VstKeyCode& keyCode) {
  // -1 means a key was not taken: the focus view is asked first, then the modal view, and a Tab
  // nobody took moves the focus, backwards with Shift.
  if (focusView != nullptr) {
    const int32_t result = focusView->onKeyDown(keyCode);
    if (result != -1) {
      return result;
    }
  }
  if (modalView != nullptr) {
    const int32_t result = modalView->onKeyDown(keyCode);
    if (result != -1) {
      return result;
    }
  }
  if (keyCode.virt == VKEY_TAB && focusNext(focusView, (keyCode.modifier & MODIFIER_SHIFT) != 0)) {
    return 1;
  }
  return -1;
}

int32_t CFrame::onKeyUp(VstKeyCode& keyCode) {
  if (focusView != nullptr) {
    const int32_t result = focusView->onKeyUp(keyCode);
    if (result != -1) {
      return result;
    }
  }
  if (modalView != nullptr) {
    return modalView->onKeyUp(keyCode);
  }
  return -1;
}

VSTGUIEditorInterface* CFrame::getEditor() const {
  return editorInterface;
}

bool CFrame::isTypeOf(const char* className) const {
  return (className != nullptr && std::strcmp(className, "CFrame") == 0) ||
         CViewContainer::isTypeOf(className);
}

CView* CFrame::newCopy() const {
  auto* copy = new CFrame(*this);
  copy->copyChildrenOf(*this);
  return copy;
}

bool CFrame::removeView(CView* view, bool withRelease) {
  // A removed modal view stops being modal, so setModalView can accept a new one.
  if (view != nullptr && view == modalView) {
    modalView = nullptr;
  }
  return CViewContainer::removeView(view, withRelease);
}

void CFrame::removeAll(bool withRelease) {
  // The pointers into the tree are cleared before the children are removed.
  modalView = nullptr;
  focusView = nullptr;
  mouseOverView = nullptr;
  CViewContainer::removeAll(withRelease);
}

bool CFrame::focusNext(CView* from, bool reverse) {
  // With a modal view the focus stays inside it: a modal container moves focus among its own
  // views, and a plain modal view gets the focus once and then answers false.
  if (modalView != nullptr) {
    if (isContainer(modalView)) {
      return static_cast<CViewContainer*>(modalView)->focusNext(from, reverse);
    }
    if (from == modalView) {
      return false;
    }
    setFocusView(modalView);
    return true;
  }
  CView* start = from != nullptr ? from : focusView;
  if (start == nullptr) {
    return CViewContainer::focusNext(nullptr, reverse);
  }
  // From a direct child the frame's own order is used; past its end the focus is cleared and false
  // is answered.
  if (isChild(start)) {
    if (CViewContainer::focusNext(start, reverse)) {
      return true;
    }
    setFocusView(nullptr);
    return false;
  }
  CView* child = start;
  CView* parent = start->getParentView();
  // From a nested view each enclosing container in turn is asked to move past that branch,
  // climbing up to the frame.
  while (isContainer(parent)) {
    if (static_cast<CViewContainer*>(parent)->focusNext(child, reverse)) {
      return true;
    }
    child = parent;
    parent = parent->getParentView();
  }
  return CViewContainer::focusNext(start, reverse);
}

bool CFrame::isOpen() const {
  return openFlag;
}

void CFrame::idle() {
  if (getOpenFlag()) {
    invalidateDirtyChildren();
  }
}

void CFrame::throttledIdle() {
  if (editorInterface != nullptr) {
    editorInterface->throttledIdle();
  }
}

uint32_t CFrame::getTicks() const {
  return platform::tickCount();
}

int32_t CFrame::getKnobMode() const {
  return editorInterface != nullptr ? editorInterface->getKnobMode() : 0;
}

bool CFrame::setPosition(int32_t, int32_t) {
  return false;
}

bool CFrame::getPosition(int32_t& x, int32_t& y) const {
  if (!openFlag || window == nullptr) {
    return false;
  }
  return window->getPosition(x, y);
}

bool CFrame::setSize(int32_t width, int32_t height) {
  if (!openFlag) {
    return false;
  }
  const CRect& current = getViewSize();
  if (width == current.getWidth() && height == current.getHeight()) {
    return false;
  }
  // The back buffer was made at the old size, and getBackBuffer makes a new one when next needed.
  // A window that refuses the size leaves the view size as it was, yet the answer is true.
  releaseBackBuffer();
  if (window != nullptr && !window->setSize(width, height)) {
    return true;
  }
  setViewSize(CRect(current.left, current.top, current.left + width, current.top + height), true);
  return true;
}

bool CFrame::getSize(CRect* size) const {
  return size != nullptr && getSize(*size);
}

bool CFrame::getSize(CRect& size) const {
  if (!openFlag || window == nullptr) {
    return false;
  }
  platform::WindowRect parentRect;
  if (!window->getSize(parentRect)) {
    return false;
  }
  size = toCRect(parentRect);
  return true;
}

bool CFrame::setModalView(CView* view) {
  // A view is refused while another is modal or when it already sits in a view tree; null only
  // removes the current modal view.
  if (view != nullptr && (modalView != nullptr || view->isAttached())) {
    return false;
  }
  if (modalView != nullptr) {
    CView* previous = modalView;
    modalView = nullptr;
    CViewContainer::removeView(previous, false);
  }
  modalView = view;
  if (view == nullptr) {
    return true;
  }
  // If the container refuses the view, nothing stays modal.
  if (!addView(view)) {
    modalView = nullptr;
    return false;
  }
  return true;
}

CView* CFrame::getModalView() const {
  return modalView;
}

void CFrame::beginEdit(int32_t index) {
  if (editorInterface != nullptr) {
    editorInterface->beginEdit(index);
  }
}

void CFrame::endEdit(int32_t index) {
  if (editorInterface != nullptr) {
    editorInterface->endEdit(index);
  }
}

bool CFrame::getCurrentLocation(CPoint& where) {
  if (window == nullptr) {
    return false;
  }
  int32_t x = 0;
  int32_t y = 0;
  if (!window->getCurrentLocation(x, y)) {
    return false;
  }
  where = CPoint(x, y);
  return true;
}

ButtonState CFrame::getCurrentMouseButtons() {
  return window != nullptr ? window->getCurrentMouseButtons() : 0;
}

bool CFrame::setCursor(int32_t type) {
  if (window == nullptr) {
    return false;
  }
  window->setCursor(type);
  return true;
}

void CFrame::setFocusView(CView* view) {
  if (view == focusView || focusChanging) {
    return;
  }
  focusChanging = true;
  CView* oldFocus = focusView;
  // The focus field changes before any notification, so views told of the change already see the
  // new focus view.
  focusView = view;
  if (view != nullptr && view->getWantsFocus()) {
    view->setDirty(true);
    notifyAncestors(view, kMsgNewFocusView);
  }
  if (oldFocus != nullptr) {
    if (oldFocus->getWantsFocus()) {
      oldFocus->setDirty(true);
      notifyAncestors(oldFocus, kMsgOldFocusView);
    }
    // The old focus view hears onFocusLost even when it does not want focus; only views that want
    // focus are redrawn and announced.
    oldFocus->onFocusLost();
  }
  focusChanging = false;
}

CView* CFrame::getFocusView() const {
  return focusView;
}

void CFrame::onViewRemoved(CView* view) {
  if (view == nullptr) {
    return;
  }
  // A removed view takes its whole subtree with it, so any hovered or focused view inside it is
  // forgotten.
  if (isInside(mouseOverView, view)) {
    mouseOverView = nullptr;
  }
  if (isInside(focusView, view)) {
    focusView = nullptr;
  }
}

bool CFrame::setDropActive(bool active) {
  // Turning off drops that are already off succeeds even without a window.
  if (!dropActive && !active) {
    return true;
  }
  if (window == nullptr) {
    return false;
  }
  const bool done = window->setDropClient(active ? this : nullptr);
  // Drops count as active only when asked for and accepted by the window; otherwise any drag in
  // progress is ended.
  dropActive = active && done;
  if (!dropActive) {
    endDrag();
  }
  return done;
}

bool CFrame::isDropActive() const {
  return dropActive;
}

void CFrame::setOpenFlag(bool state) {
  openFlag = state;
}

bool CFrame::getOpenFlag() const {
  return openFlag;
}

void CFrame::invalidate(const CRect& rect) {
  for (int32_t i = 0; i < getViewCount(); ++i) {
    CView* child = getView(i);
    const CRect& size = child->getViewSize();
    // Touching edges count: a child from 0 to 10 is marked for a rectangle starting at 10. Only
    // direct children are tested.
    if (rect.left <= size.right && rect.right >= size.left && rect.top <= size.bottom &&
        rect.bottom >= size.top) {
      child->setDirty(true);
    }
  }
}

MouseObserver* CFrame::getMouseObserver() const {
  return mouseObserver;
}

void CFrame::setMouseObserver(MouseObserver* observer) {
  mouseObserver = observer;
}

CDrawContext* CFrame::createDrawContext() {
  // Without a device context the new context has no target: drawing through it keeps state but
  // draws nothing.
  return new CDrawContext(this, nullptr, nullptr);
}

platform::NativeWindow CFrame::getSystemWindow() const {
  return window != nullptr ? window->getHandle() : nullptr;
}

void CFrame::processWindowEvents() {
  if (window != nullptr) {
    window->processEvents();
  }
}

void CFrame::processPendingPaint() {
  if (window != nullptr) {
    window->processPendingPaint();
  }
}

void CFrame::paintWindow(platform::NativeDeviceContext target, const platform::WindowRect& area) {
  const KeepAlive keep(this);
  const CRect updateRect = toCRect(area);
  const platform::NativeWindow handle = getSystemWindow();
  auto* screen = new CDrawContext(this, target, handle);
  // With a back buffer the update area is drawn off-screen first, then that same area of the
  // buffer is copied to the window in place, using the area's top-left corner as source offset.
  if (COffscreenContext* buffer = getBackBuffer()) {
    drawRect(buffer, updateRect);
    buffer->getBitmap()->draw(screen, updateRect, CPoint(updateRect.left, updateRect.top));
  } else {
    drawRect(screen, updateRect);
  }
  // The screen context is made for each paint and released here; the device context stays the
  // window's.
  screen->release();
}

int32_t CFrame::windowMouseDown(int32_t x, int32_t y, uint32_t buttonState) {
  const KeepAlive keep(this);
  return onMouseDown(CPoint(x, y), buttonState);
}

void CFrame::windowMouseUp(int32_t x, int32_t y, uint32_t buttonState) {
  const KeepAlive keep(this);
  onMouseUp(CPoint(x, y), buttonState);
}

void CFrame::windowMouseMoved(int32_t x, int32_t y, uint32_t buttonState) {
  const KeepAlive keep(this);
  onMouseMoved(CPoint(x, y), buttonState);
}

void CFrame::windowMouseLeft() {
  const KeepAlive keep(this);
  CPoint where;
  // The leave callback carries no point, so the window's current cursor location is used.
  getCurrentLocation(where);
  onMouseExited(where, getCurrentMouseButtons());
}

void CFrame::windowWheel(int32_t x, int32_t y, float distance, uint32_t buttonState) {
  const KeepAlive keep(this);
  onWheel(CPoint(x, y), distance, buttonState);
}

void CFrame::forgetEditor() {
  // From here on the frame calls no editor: gestures and throttled idle do nothing, and knob mode
  // answers 0.
  editorInterface = nullptr;
}

void CFrame::windowDestroyed() {
  // A closed frame stops idle work, resizing and position and size queries.
  setOpenFlag(false);
  parentWindow = nullptr;
}

COffscreenContext* CFrame::getBackBuffer() {
  // Made on first need, only when the platform asks for one, at the frame's size, and kept until
  // released.
  if (backBuffer == nullptr && platform::frameNeedsBackBuffer()) {
    const CRect& size = getViewSize();
    backBuffer = new COffscreenContext(this, size.getWidth(), size.getHeight(), kBackBufferColor);
  }
  return backBuffer;
}

void CFrame::releaseBackBuffer() {
  if (backBuffer != nullptr) {
    backBuffer->release();
    backBuffer = nullptr;
  }
}

void CFrame::clearMouseOverView(const CPoint& where, ButtonState buttons) {
  if (mouseOverView == nullptr) {
    return;
  }
  CView* view = mouseOverView;
  // Cleared before the callbacks, so an event handled meanwhile sees no hovered view.
  mouseOverView = nullptr;
  CPoint local = where;
  view->frameToLocal(local);
  view->onMouseExited(local, buttons);
  if (mouseObserver != nullptr) {
    mouseObserver->onMouseExited(view, this);
  }
}

void CFrame::notifyAncestors(CView* view, const char* message) {
  CView* ancestor = view->getParentView();
  // The frame itself is not notified: the walk stops at it.
  while (ancestor != nullptr && ancestor != this) {
    ancestor->notify(view, message);
    ancestor = ancestor->getParentView();
  }
}

bool CFrame::isInside(CView* view, CView* ancestor) const {
  for (CView* current = view; current != nullptr; current = current->getParentView()) {
    if (current == ancestor) {
      return true;
    }
  }
  return false;
}

void CFrame::dragEnter(platform::DragData& data, int32_t x, int32_t y) {
  // A new drag first ends any earlier one, so at most one container exists at a time.
  endDrag();
  currentDrag = new PlatformDragContainer(&data);
  onDragEnter(currentDrag, CPoint(x, y));
}

void CFrame::dragMove(platform::DragData&, int32_t x, int32_t y) {
  if (currentDrag != nullptr) {
    onDragMove(currentDrag, CPoint(x, y));
  }
}

void CFrame::dragLeave(platform::DragData&, int32_t x, int32_t y) {
  if (currentDrag != nullptr) {
    onDragLeave(currentDrag, CPoint(x, y));
    endDrag();
  }
}

bool CFrame::drop(platform::DragData&, int32_t x, int32_t y) {
  if (currentDrag == nullptr) {
    return false;
  }
  // The drag is ended after the drop whether or not a view took it.
  const bool taken = onDrop(currentDrag, CPoint(x, y));
  endDrag();
  return taken;
}

void CFrame::endDrag() {
  if (currentDrag != nullptr) {
    PlatformDragContainer* ended = currentDrag;
    currentDrag = nullptr;
    ended->detach();
    ended->release();
  }
}

}  // namespace VSTGUI
