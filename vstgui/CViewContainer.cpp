/*
 * Implements a view that keeps an ordered vector of retained child views and passes drawing,
 * mouse, wheel, drag, key and focus calls on to them. Drawing walks the children first to last,
 * each inside its own clip rectangle, and can go through an off-screen context whose bitmap is
 * then drawn to the caller's context. Lookups by point walk last to first, so the topmost child
 * wins. Points and rectangles arrive in the parent's coordinates and are shifted by the
 * container's top-left before they reach the children. The mouseTarget and dragTarget fields
 * remember which child holds the current press or drag, and forgetChild clears them when that
 * child leaves.
 */
#include "vstgui/CViewContainer.h"

#include <algorithm>
#include <cstring>

#include "vstgui/CBitmap.h"
#include "vstgui/CDrawContext.h"
#include "vstgui/CFrame.h"
#include "vstgui/COffscreenContext.h"

namespace VSTGUI {
namespace {

// The part of a rectangle inside another; an empty result keeps its edges
// in order (right not left of left, bottom not above top).
CRect clipped(const CRect& rect, const CRect& bounds) {
  // The larger left and top edges and the smaller right and bottom edges. Example: rect 0,0,10,10
  // and bounds 20,20,30,30 give 20,20,10,10, which the next two lines turn into the empty
  // 20,20,20,20.
  CRect result(std::max(rect.left, bounds.left), std::max(rect.top, bounds.top),
               std::min(rect.right, bounds.right), std::min(rect.bottom, bounds.bottom));
  result.right = std::max(result.right, result.left);
  result.bottom = std::max(result.bottom, result.top);
  return result;
}

bool isEmpty(const CRect& rect) {
  // Zero width or zero height counts as empty.
  return rect.left >= rect.right || rect.top >= rect.bottom;
}

bool contains(const CRect& rect, const CPoint& point) {
  // Edges are inclusive, so a point on the right or bottom edge is inside.
  return point.x >= rect.left && point.x <= rect.right && point.y >= rect.top &&
         point.y <= rect.bottom;
}

}  // namespace

CViewContainer::CViewContainer(const CRect& containerSize, CFrame* containerFrame)
    : CView(containerSize) {
  setFrame(containerFrame);
  // Starting dirty makes the first idle pass ask for a full redraw.
  setDirty(true);
}

CViewContainer::CViewContainer(const CViewContainer& source)
    : CView(source),
      backgroundColor(source.backgroundColor),
      backgroundOffset(source.backgroundOffset),
      offscreenDrawing(source.offscreenDrawing) {}

CViewContainer::~CViewContainer() {
  CViewContainer::removeAll(true);
  releaseOffscreenContext();
}

int32_t CViewContainer::notify(CBaseObject* sender, const char* message) {
  // Compares the pointers, not the text, so only that constant matches and an equal string
  // elsewhere does not.
  if (message == kMsgCheckIfViewContainer) {
    return 1;
  }
  return CView::notify(sender, message);
}

void CViewContainer::draw(CDrawContext* context) {
  drawRect(context, getViewSize());
}

void CViewContainer::drawRect(CDrawContext* context, const CRect& updateRect) {
  if (context == nullptr) {
    return;
  }
  const CRect& size = getViewSize();
  // The off-screen context is made lazily, on the first draw after off-screen drawing was switched
  // on.
  if (offscreenDrawing && offscreenContext == nullptr) {
    makeOffscreenContext();
  }
  CDrawContext* target = offscreenContext != nullptr ? offscreenContext : context;
  // Without an off-screen context, the shared context's origin moves to the container's top-left
  // so that children draw in local coordinates; it is moved back at the end. The off-screen bitmap
  // already has its origin at the container's corner.
  if (offscreenContext == nullptr) {
    context->offset.offset(size.left, size.top);
  }

  CRect localUpdate = clipped(updateRect, size);
  // Example: the container at 100,50,300,150 and an update of 0,0,150,100 give 100,50,150,100,
  // then 0,0,50,50 locally.
  localUpdate.offset(-size.left, -size.top);

  CRect oldClip;
  target->getClipRect(oldClip);
  // Narrows, never widens, whatever clip the caller had set.
  const CRect newClip = clipped(localUpdate, oldClip);
  target->setClipRect(newClip);

  drawBackgroundRect(target, localUpdate);
  for (size_t i = 0; i < children.size(); ++i) {
    CView* child = children[i];
    // Children outside the update rectangle, or invisible, are skipped.
    if (!childNeedsUpdate(child, localUpdate)) {
      continue;
    }
    const CRect childClip = clipped(child->getViewSize(), newClip);
    // A child whose rectangle falls wholly outside the clip gets a zero width or height here and
    // is not drawn.
    if (childClip.getWidth() != 0 && childClip.getHeight() != 0) {
      target->setClipRect(childClip);
      // The child gets the update rectangle in the container's coordinates, which are the child's
      // parent coordinates.
      child->drawRect(target, localUpdate);
    }
  }

  CRect currentClip;
  // The loop may have left a child's clip in place, so the caller's clip is put back.
  if (target->getClipRect(currentClip) != oldClip) {
    target->setClipRect(oldClip);
  }
  if (offscreenContext != nullptr) {
    CBitmap* image = offscreenContext->getBitmap();
    if (image != nullptr) {
      // Copies the bitmap into the update area, in the parent's coordinates, taking the source
      // from the same place in local coordinates.
      image->draw(context, clipped(updateRect, size), CPoint(localUpdate.left, localUpdate.top));
    }
  } else {
    context->offset.offset(-size.left, -size.top);
  }
  // Clears only the container's own flag; children clear theirs in their own drawRect.
  setDirty(false);
}

bool CViewContainer::isDirty() const {
  if (getDirtyFlag()) {
    return true;
  }
  const CRect& size = getViewSize();
  // Children's rectangles are local, so they are tested against the container's size with its
  // origin at 0, 0.
  const CRect bounds(0, 0, size.getWidth(), size.getHeight());
  for (CView* child : children) {
    // A dirty child that lies wholly outside the container is not counted.
    if (child->isDirty() && !isEmpty(clipped(child->getViewSize(), bounds))) {
      return true;
    }
  }
  return false;
}

void CViewContainer::invalidRect(const CRect& rect) {
  if (!isVisible()) {
    return;
  }
  const CRect& size = getViewSize();
  CRect inParent = rect;
  // Converts from local coordinates to the parent's. Example: the container at 100,50,300,150 and
  // a rect of 10,10,20,20 give 110,60,120,70, then clipped to the container.
  inParent.offset(size.left, size.top);
  inParent = clipped(inParent, size);
  if (isEmpty(inParent)) {
    return;
  }
  // The parent takes precedence over the frame, so a request climbs the tree one container at a
  // time.
  if (getParentView() != nullptr) {
    getParentView()->invalidRect(inParent);
  } else if (getFrame() != nullptr) {
    getFrame()->invalidRect(inParent);
  }
}

void CViewContainer::invalid() {
  invalidateWholeSize();
}

MouseEventResult CViewContainer::onMouseDown(const CPoint& where, ButtonState buttons) {
  const CPoint local = toLocal(where);
  // Counts down from the last child, so the topmost child under the point gets the press.
  for (size_t i = children.size(); i-- > 0;) {
    CView* child = children[i];
    if (child == nullptr || !child->isVisible() || !child->getMouseEnabled() ||
        !child->hitTest(local, buttons)) {
      continue;
    }
    // When a click with a modifier is taken by onModifierClick, the child's onMouseDown is not
    // called.
    if ((buttons & kModifierClickMask) != 0 && child->onModifierClick(buttons) != 0) {
      return MouseHandled;
    }
    const MouseEventResult result = child->onMouseDown(local, buttons);
    // The handler may have removed the child; it is remembered only while it is still in the list,
    // so mouseTarget never points at a removed view.
    if (result == MouseHandled && isChild(child)) {
      mouseTarget = child;
    }
    // The first child hit ends the search whatever it returned, so children below it never see the
    // press.
    return result;
  }
  return MouseNotHandled;
}

MouseEventResult CViewContainer::onMouseUp(const CPoint& where, ButtonState buttons) {
  if (mouseTarget == nullptr) {
    return MouseNotHandled;
  }
  CView* target = mouseTarget;
  // Cleared before the call, so the target may remove itself or start a new press during its
  // release handler. The release counts as handled even when the target ignores it.
  mouseTarget = nullptr;
  target->onMouseUp(toLocal(where), buttons);
  return MouseHandled;
}

MouseEventResult CViewContainer::onMouseMoved(const CPoint& where, ButtonState buttons) {
  if (mouseTarget == nullptr) {
    return MouseNotHandled;
  }
  if (mouseTarget->onMouseMoved(toLocal(where), buttons) == MouseHandled) {
    return MouseHandled;
  }
  // A target that stops handling moves loses the press, and later moves and the release go
  // unanswered.
  mouseTarget = nullptr;
  return MouseNotHandled;
}

bool CViewContainer::onWheel(const CPoint& where, CMouseWheelAxis axis, float distance,
                             ButtonState buttons) {
  // getViewAt expects the parent's coordinates and converts them itself; the child then gets local
  // ones.
  CView* view = getViewAt(where, false);
  if (view == nullptr) {
    return false;
  }
  return view->onWheel(toLocal(where), axis, distance, buttons);
}

bool CViewContainer::onWheel(const CPoint& where, float distance, ButtonState buttons) {
  return onWheel(where, kMouseWheelAxisY, distance, buttons);
}

bool CViewContainer::onDrop(CDragContainer* drag, const CPoint& where) {
  if (getFrame() == nullptr) {
    return false;
  }
  const CPoint local = toLocal(where);
  CView* view = getViewAt(where, false);
  // A drop over a view other than the current target moves the target without an enter call.
  if (view != dragTarget) {
    setDragTarget(drag, view, local, false);
  }
  if (dragTarget == nullptr) {
    return false;
  }
  CView* target = dragTarget;
  // The target gets a leave before the drop and is cleared first, so a later drag starts with no
  // stale target.
  target->onDragLeave(drag, local);
  dragTarget = nullptr;
  return target->onDrop(drag, local);
}

void CViewContainer::onDragEnter(CDragContainer* drag, const CPoint& where) {
  if (getFrame() == nullptr) {
    return;
  }
  setDragTarget(drag, getViewAt(where, false), toLocal(where), true);
}

void CViewContainer::onDragLeave(CDragContainer* drag, const CPoint& where) {
  if (getFrame() == nullptr) {
    return;
  }
  setDragTarget(drag, nullptr, toLocal(where), false);
}

void CViewContainer::onDragMove(CDragContainer* drag, const CPoint& where) {
  if (getFrame() == nullptr) {
    return;
  }
  const CPoint local = toLocal(where);
  CView* view = getViewAt(where, false);
  // On a change of child, the old target gets a leave and the new one an enter; otherwise the
  // current target gets the move.
  if (view != dragTarget) {
    setDragTarget(drag, view, local, true);
  } else if (dragTarget != nullptr) {
    dragTarget->onDragMove(drag, local);
  }
}

int32_t CViewContainer::onKeyDown(VstKeyCode& keyCode) {
  for (size_t i = children.size(); i-- > 0;) {
    // A handler may have removed children, shrinking the vector; indices past its end are skipped.
    if (i >= children.size()) {
      continue;
    }
    const int32_t result = children[i]->onKeyDown(keyCode);
    // -1 means not handled; any other value stops the search and is returned.
    if (result != -1) {
      return result;
    }
  }
  return -1;
}

int32_t CViewContainer::onKeyUp(VstKeyCode& keyCode) {
  for (size_t i = children.size(); i-- > 0;) {
    if (i >= children.size()) {
      continue;
    }
    const int32_t result = children[i]->onKeyUp(keyCode);
    if (result != -1) {
      return result;
    }
  }
  return -1;
}

void CViewContainer::setViewSize(const CRect& rect, bool invalidate) {
  const CRect oldSize = getViewSize();
  if (rect == oldSize) {
    return;
  }
  CView::setViewSize(rect, invalidate);
  // Only changes of width or height re-place the children; a pure move keeps them where they are
  // in local coordinates.
  const int32_t dw = rect.getWidth() - oldSize.getWidth();
  const int32_t dh = rect.getHeight() - oldSize.getHeight();
  if (dw != 0 || dh != 0) {
    placeChildren(dw, dh);
  }
  onParentSizeChanged();
  // The context is rebuilt at the new size only when one exists; otherwise the next draw makes it.
  if (offscreenDrawing && offscreenContext != nullptr) {
    releaseOffscreenContext();
    makeOffscreenContext();
  }
}

void CViewContainer::onParentSizeChanged() {
  for (size_t i = 0; i < children.size(); ++i) {
    children[i]->onParentSizeChanged();
  }
}

CPoint& CViewContainer::frameToLocal(CPoint& point) const {
  // Removes the container's own offset, then each ancestor container removes its own, up to the
  // frame.
  point.offset(-getViewSize().left, -getViewSize().top);
  if (isContainer(getParentView())) {
    return getParentView()->frameToLocal(point);
  }
  return point;
}

CPoint& CViewContainer::localToFrame(CPoint& point) const {
  point.offset(getViewSize().left, getViewSize().top);
  if (isContainer(getParentView())) {
    return getParentView()->localToFrame(point);
  }
  return point;
}

void CViewContainer::onFocusLost() {
  for (size_t i = 0; i < children.size(); ++i) {
    children[i]->onFocusLost();
  }
}

void CViewContainer::onFocusGained() {
  for (size_t i = 0; i < children.size(); ++i) {
    children[i]->onFocusGained();
  }
}

bool CViewContainer::removed(CView* parent) {
  // Releases the off-screen context while the old frame is still set.
  releaseOffscreenContext();
  setFrame(nullptr);
  for (size_t i = 0; i < children.size(); ++i) {
    children[i]->removed(this);
  }
  return CView::removed(parent);
}

bool CViewContainer::attached(CView* parent) {
  if (offscreenDrawing && offscreenContext == nullptr) {
    makeOffscreenContext();
  }
  // Children attach after the frame is set, so they see the container's new frame.
  setFrame(parent != nullptr ? parent->getFrame() : nullptr);
  for (size_t i = 0; i < children.size(); ++i) {
    children[i]->attached(this);
  }
  return CView::attached(parent);
}

bool CViewContainer::isTypeOf(const char* className) const {
  return (className != nullptr && std::strcmp(className, "CViewContainer") == 0) ||
         CView::isTypeOf(className);
}

CView* CViewContainer::newCopy() const {
  // The copy constructor copies only the settings; children are added afterwards so each is
  // retained and attached through the usual path.
  auto* copy = new CViewContainer(*this);
  copy->copyChildrenOf(*this);
  return copy;
}

bool CViewContainer::addView(CView* view, CView* before) {
  // A null or absent "before" gives -1, which appends the view.
  const int32_t position = indexOf(before);
  return insertView(view, position < 0 ? children.size() : static_cast<size_t>(position));
}

bool CViewContainer::addView(CView* view, const CRect& mouseableArea, bool mouseEnabled) {
  if (!addView(view)) {
    return false;
  }
  // The mouse settings are applied only after the view has been accepted.
  view->setMouseEnabled(mouseEnabled);
  view->setMouseableArea(mouseableArea);
  return true;
}

bool CViewContainer::addView(CView* view) {
  return insertView(view, children.size());
}

bool CViewContainer::removeView(CView* view, bool withRelease) {
  const int32_t position = indexOf(view);
  if (position < 0) {
    return false;
  }
  // invalid runs while the view is still listed, so the redraw request can still go through the
  // container.
  view->invalid();
  // The view may have left the list while it asked for its redraw.
  const auto found = std::find(children.begin(), children.end(), view);
  if (found == children.end()) {
    return false;
  }
  children.erase(found);
  forgetChild(view, withRelease);
  return true;
}

void CViewContainer::removeAll(bool withRelease) {
  while (!children.empty()) {
    // Each view leaves the list before forgetChild runs, so callbacks made during the release
    // never see it there.
    CView* view = children.front();
    children.erase(children.begin());
    forgetChild(view, withRelease);
  }
}

bool CViewContainer::isChild(CView* view) const {
  return view != nullptr && indexOf(view) >= 0;
}

int32_t CViewContainer::getViewCount() const {
  return static_cast<int32_t>(children.size());
}

CView* CViewContainer::getView(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= children.size()) {
    return nullptr;
  }
  return children[static_cast<size_t>(index)];
}

CView* CViewContainer::getViewAt(const CPoint& where, bool deep) const {
  if (getFrame() == nullptr || !isVisible()) {
    return nullptr;
  }
  const CPoint local = toLocal(where);
  // childAt expects local coordinates; the recursion passes the same local point, which is the
  // child's parent coordinates.
  CView* view = childAt(local);
  if (deep && isContainer(view)) {
    return static_cast<CViewContainer*>(view)->getViewAt(local, true);
  }
  return view;
}

CViewContainer* CViewContainer::getContainerAt(const CPoint& where, bool deep) const {
  if (getFrame() == nullptr) {
    return nullptr;
  }
  auto* self = const_cast<CViewContainer*>(this);
  if (!isVisible() || !deep) {
    return self;
  }
  const CPoint local = toLocal(where);
  CView* view = childAt(local);
  if (!isContainer(view)) {
    return self;
  }
  CViewContainer* inner = static_cast<CViewContainer*>(view)->getContainerAt(local, true);
  // A child container without a frame returns null, and this container is then the answer.
  return inner != nullptr ? inner : self;
}

void CViewContainer::setBackgroundColor(const CColor& color) {
  backgroundColor = color;
  setDirty(true);
}

CPoint& CViewContainer::getBackgroundOffset(CPoint& offset) const {
  offset = backgroundOffset;
  return offset;
}

void CViewContainer::setBackgroundOffset(const CPoint& offset) {
  backgroundOffset = offset;
}

const CPoint& CViewContainer::getBackgroundOffset() const {
  return backgroundOffset;
}

void CViewContainer::drawBackgroundRect(CDrawContext* context, const CRect& rect) {
  CBitmap* background = getBackground();
  const CRect& size = getViewSize();
  if (background != nullptr) {
    CRect oldClip;
    context->getClipRect(oldClip);
    // Background drawing is kept to the requested rectangle inside the existing clip.
    context->setClipRect(clipped(rect, oldClip));
    // The whole bitmap is drawn with backgroundOffset as its source point; the clip keeps the
    // drawing to the update.
    const CRect whole(0, 0, background->getWidth(), background->getHeight());
    if (getTransparency()) {
      background->drawTransparent(context, whole, backgroundOffset);
    } else {
      background->draw(context, whole, backgroundOffset);
    }
    context->setClipRect(oldClip);
  } else if (!getTransparency() || backgroundColor.alpha != 255) {
    context->setFillColor(backgroundColor);
    context->setFrameColor(backgroundColor);
    context->drawRect(CRect(0, 0, size.getWidth(), size.getHeight()));
  }
}

void CViewContainer::setOffscreenDrawing(bool state) {
  // Switching on makes no context yet; drawRect or attached makes it.
  offscreenDrawing = state;
  if (!state) {
    releaseOffscreenContext();
  }
}

bool CViewContainer::focusNext(CView* from, bool reverse) {
  CFrame* frame = getFrame();
  // A null "from" makes the search start at the first child in walking order.
  bool passed = from == nullptr;
  const size_t count = children.size();
  // Stops early if a focus callback shrinks the list, so no index goes past its end.
  for (size_t step = 0; step < count && step < children.size(); ++step) {
    CView* child = children[reverse ? children.size() - 1 - step : step];
    if (!passed) {
      passed = child == from;
      continue;
    }
    if (child->getWantsFocus()) {
      if (frame != nullptr) {
        frame->setFocusView(child);
      }
      child->onFocusGained();
      return true;
    }
    // A child container that does not want the focus itself is searched from its start.
    if (isContainer(child) && static_cast<CViewContainer*>(child)->focusNext(nullptr, reverse)) {
      return true;
    }
  }
  return false;
}

void CViewContainer::invalidateDirtyChildren() {
  if (!isVisible()) {
    return;
  }
  // A dirty container asks for its whole area and does not look further, since that covers every
  // child.
  if (getDirtyFlag()) {
    invalidateWholeSize();
    return;
  }
  for (size_t i = 0; i < children.size(); ++i) {
    CView* child = children[i];
    if (!child->isDirty() || !child->isVisible()) {
      continue;
    }
    if (isContainer(child)) {
      // Dirty child containers are walked further down instead of being redrawn whole.
      static_cast<CViewContainer*>(child)->invalidateDirtyChildren();
    } else {
      child->invalid();
    }
  }
}

CRect& CViewContainer::getVisibleChildRect(CRect& result, const CRect& rect) const {
  const CRect& size = getViewSize();
  result = rect;
  result.offset(size.left, size.top);
  result = clipped(result, size);
  // The frame is the root, so the climb stops there.
  if (static_cast<const CView*>(getFrame()) != this) {
    CView* parent = getParentView();
    if (isContainer(parent)) {
      // The result is already in the parent's coordinates, as the parent expects; each level clips
      // to its own size.
      static_cast<CViewContainer*>(parent)->getVisibleChildRect(result, result);
    } else if (getFrame() != nullptr) {
      getFrame()->getVisibleChildRect(result, result);
    }
  }
  // Back to this container's coordinates before returning.
  result.offset(-size.left, -size.top);
  return result;
}

bool CViewContainer::childNeedsUpdate(CView* child, const CRect& rect) const {
  return child->checkUpdate(rect) && child->isVisible();
}

bool CViewContainer::hitTestChildren(const CPoint& where, ButtonState buttons) {
  const CPoint local = toLocal(where);
  for (size_t i = children.size(); i-- > 0;) {
    CView* child = children[i];
    if (child->isVisible() && child->getMouseEnabled() && child->hitTest(local, buttons)) {
      return true;
    }
  }
  return false;
}

void CViewContainer::copyChildrenOf(const CViewContainer& source) {
  for (CView* child : source.children) {
    // Handed over for good, like every view of a tree: removal with release
    // (at the latest the container's destruction) gives back both references.
    addView(child->newCopy());
  }
}

void CViewContainer::forgetChild(CView* view, bool withRelease) {
  if (mouseTarget == view) {
    mouseTarget = nullptr;
  }
  if (dragTarget == view) {
    dragTarget = nullptr;
  }
  if (getFrame() != nullptr) {
    getFrame()->onViewRemoved(view);
  }
  if (isAttached()) {
    view->removed(this);
  }
  if (withRelease) {
    // The extra release gives back the reference the caller handed over with the view.
    view->release();
  }
  // This release matches the retain in insertView.
  view->release();
}

bool CViewContainer::insertView(CView* view, size_t position) {
  // A view already attached elsewhere, or already listed here, is refused, so each child appears
  // once in one container.
  if (view == nullptr || view->isAttached() || isChild(view)) {
    return false;
  }
  children.insert(children.begin() + static_cast<std::ptrdiff_t>(position), view);
  view->retain();
  if (isAttached()) {
    view->attached(this);
    // A detached container asks for no redraw; attaching it later attaches its children.
    view->invalid();
  }
  return true;
}

int32_t CViewContainer::indexOf(CView* view) const {
  if (view == nullptr) {
    return -1;
  }
  const auto found = std::find(children.begin(), children.end(), view);
  // The index of the first match, or -1.
  return found == children.end() ? -1 : static_cast<int32_t>(found - children.begin());
}

CPoint CViewContainer::toLocal(const CPoint& where) const {
  return CPoint(where.x - getViewSize().left, where.y - getViewSize().top);
}

CView* CViewContainer::childAt(const CPoint& localPoint) const {
  for (size_t i = children.size(); i-- > 0;) {
    CView* child = children[i];
    if (child->isVisible() && contains(child->getMouseableArea(), localPoint)) {
      return child;
    }
  }
  return nullptr;
}

void CViewContainer::invalidateWholeSize() {
  // An invisible container asks for no redraw.
  if (!isVisible()) {
    return;
  }
  if (getParentView() != nullptr) {
    // getViewSize is already in the parent's coordinates, so it is passed unchanged.
    getParentView()->invalidRect(getViewSize());
  } else if (getFrame() != nullptr) {
    getFrame()->invalidRect(getViewSize());
  }
}

void CViewContainer::makeOffscreenContext() {
  const CRect& size = getViewSize();
  // Sized to the container's width and height and cleared to black, using the current frame.
  offscreenContext =
      new COffscreenContext(getFrame(), size.getWidth(), size.getHeight(), kBlackCColor);
}

void CViewContainer::releaseOffscreenContext() {
  if (offscreenContext != nullptr) {
    offscreenContext->release();
    // Reset so a second release, from the destructor or removed, does nothing.
    offscreenContext = nullptr;
  }
}

void CViewContainer::placeChildren(int32_t dw, int32_t dh) {
  const int32_t flags = getAutosizeFlags();
  const auto count = static_cast<int32_t>(children.size());
  // The division by count happens only inside the loop, so an empty container never divides by
  // zero. The size check stops early if a resize callback shrinks the list.
  for (int32_t i = 0; i < count && static_cast<size_t>(i) < children.size(); ++i) {
    CView* child = children[static_cast<size_t>(i)];
    const int32_t childFlags = child->getAutosizeFlags();
    CRect size = child->getViewSize();
    CRect mouseArea = child->getMouseableArea();
    if (flags & kAutosizeRow) {
      // In a row each child moves by its share times its index and widens by one share. Example:
      // dw 10 over 3 children gives a share of 3, so the children move by 0, 3 and 6 and each
      // grows by 3; the remaining 1 is not handed out.
      const int32_t share = dw / count;
      size.offset(share * i, 0);
      mouseArea.offset(share * i, 0);
      size.right += share;
      mouseArea.right += share;
    } else if (dw != 0 && (childFlags & kAutosizeRight)) {
      size.right += dw;
      mouseArea.right += dw;
      // A child fixed to the right but not to the left moves by dw; fixed to both sides, it widens
      // by dw.
      if (!(childFlags & kAutosizeLeft)) {
        size.left += dw;
        mouseArea.left += dw;
      }
    }
    if (flags & kAutosizeColumn) {
      const int32_t share = dh / count;
      size.offset(0, share * i);
      mouseArea.offset(0, share * i);
      size.bottom += share;
      mouseArea.bottom += share;
    } else if (dh != 0 && (childFlags & kAutosizeBottom)) {
      size.bottom += dh;
      mouseArea.bottom += dh;
      if (!(childFlags & kAutosizeTop)) {
        size.top += dh;
        mouseArea.top += dh;
      }
    }
    // The mouse area is updated only when the view rectangle actually changed.
    if (size != child->getViewSize()) {
      child->setViewSize(size, true);
      child->setMouseableArea(mouseArea);
    }
  }
}

void CViewContainer::setDragTarget(CDragContainer* drag, CView* view, const CPoint& where,
                                   bool enter) {
  // The old target always gets a leave first, even when the new target is null.
  if (dragTarget != nullptr) {
    dragTarget->onDragLeave(drag, where);
  }
  dragTarget = view;
  if (enter && dragTarget != nullptr) {
    dragTarget->onDragEnter(drag, where);
  }
}

}  // namespace VSTGUI
