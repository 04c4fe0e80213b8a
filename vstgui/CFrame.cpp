#include "vstgui/CFrame.h"

#include <algorithm>
#include <cstring>

#include "vstgui/CDrawContext.h"
#include "vstgui/GDIPlusGlobals.h"
#include "vstgui/MouseObserver.h"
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
  ~ContextReference() { held->release(); }
  CDrawContext* get() const { return held; }

 private:
  CDrawContext* held;
};

}  // namespace

CFrame::CFrame(const CRect& frameSize, platform::NativeWindow parent,
               VSTGUIEditorInterface* frameEditor)
    : CViewContainer(frameSize, nullptr), editorInterface(frameEditor), parentWindow(parent) {
  setFrame(this);
  setAttachedFlag(true);
  GDIPlusGlobals::enter();
}

CFrame::CFrame(const CFrame& source)
    : CViewContainer(source), editorInterface(source.editorInterface), parentWindow(nullptr) {
  setFrame(this);
  setAttachedFlag(true);
  GDIPlusGlobals::enter();
}

CFrame::~CFrame() {
  if (modalView != nullptr) {
    CView* view = modalView;
    modalView = nullptr;
    CViewContainer::removeView(view, false);
  }
  setFrame(nullptr);
  removeAll(true);
  GDIPlusGlobals::leave();
}

void CFrame::draw(CDrawContext* context) {
  drawRect(context, getViewSize());
}

void CFrame::drawRect(CDrawContext* context, const CRect& updateRect) {
  if (context != nullptr) {
    context->retain();
  }
  const ContextReference used(context != nullptr ? context : createDrawContext());
  CDrawContext* target = used.get();

  CRect oldClip;
  target->getClipRect(oldClip);
  CRect newClip(std::max(updateRect.left, oldClip.left), std::max(updateRect.top, oldClip.top),
                std::min(updateRect.right, oldClip.right),
                std::min(updateRect.bottom, oldClip.bottom));
  newClip.bottom = std::max(newClip.bottom, newClip.top);
  newClip.right = std::max(newClip.right, newClip.left);
  target->setClipRect(newClip);
  if (updateRect.getWidth() > 0 && updateRect.getHeight() > 0) {
    CViewContainer::drawRect(target, updateRect);
  }
  target->setClipRect(oldClip);
}

void CFrame::invalidRect(const CRect&) {
  // The frame is the root: its window, when it has one, repaints the area.
  // A frame without a window is drawn by whoever owns it.
}

void CFrame::invalid() {
  invalidRect(getViewSize());
  CView::setDirty(false);
}

MouseEventResult CFrame::onMouseDown(const CPoint& where, ButtonState buttons) {
  setMouseTarget(nullptr);
  if (focusView != nullptr) {
    setFocusView(nullptr);
  }
  clearMouseOverView(where, buttons);
  if (mouseObserver != nullptr) {
    mouseObserver->onMouseDown(this, where);
  }
  if (modalView != nullptr) {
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
  if (mouseObserver != nullptr) {
    mouseObserver->onMouseMoved(this, where);
  }
  if (modalView != nullptr) {
    return modalView->onMouseMoved(where, buttons);
  }
  if (CView* target = getMouseTarget()) {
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
    return view->onMouseMoved(local, 0);
  }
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
  return MouseHandled;
}

bool CFrame::onWheel(const CPoint& where, CMouseWheelAxis axis, float distance,
                     ButtonState buttons) {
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
  if (view != nullptr && view == modalView) {
    modalView = nullptr;
  }
  return CViewContainer::removeView(view, withRelease);
}

void CFrame::removeAll(bool withRelease) {
  modalView = nullptr;
  focusView = nullptr;
  mouseOverView = nullptr;
  CViewContainer::removeAll(withRelease);
}

bool CFrame::focusNext(CView* from, bool reverse) {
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
  if (isChild(start)) {
    if (CViewContainer::focusNext(start, reverse)) {
      return true;
    }
    setFocusView(nullptr);
    return false;
  }
  CView* child = start;
  CView* parent = start->getParentView();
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

bool CFrame::setSize(int32_t width, int32_t height) {
  if (!openFlag) {
    return false;
  }
  const CRect& current = getViewSize();
  if (width == current.getWidth() && height == current.getHeight()) {
    return false;
  }
  setViewSize(CRect(current.left, current.top, current.left + width, current.top + height), true);
  return true;
}

bool CFrame::setModalView(CView* view) {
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

void CFrame::setFocusView(CView* view) {
  if (view == focusView || focusChanging) {
    return;
  }
  focusChanging = true;
  CView* oldFocus = focusView;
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
  if (isInside(mouseOverView, view)) {
    mouseOverView = nullptr;
  }
  if (isInside(focusView, view)) {
    focusView = nullptr;
  }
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
  return new CDrawContext(this, nullptr, nullptr);
}

void CFrame::clearMouseOverView(const CPoint& where, ButtonState buttons) {
  if (mouseOverView == nullptr) {
    return;
  }
  CView* view = mouseOverView;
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

}  // namespace VSTGUI
