/*
 * Default behaviour of every view: drawing its background, keeping the dirty mark, passing redraw
 * requests upward, answering input as not handled, and storing flags, sizes and byte attributes.
 * invalidRect, getVisibleSize, frameToLocal and getEditor go through the parent and frame links
 * that attached sets and removed clears, so with no links they do nothing, answer empty, return
 * the point unchanged or answer null.
 */
#include "vstgui/CView.h"

#include <algorithm>
#include <cstring>

#include "vstgui/CBitmap.h"
#include "vstgui/CFrame.h"
#include "vstgui/CViewContainer.h"

namespace VSTGUI {

const char* const kMsgCheckIfViewContainer = "kMsgCheckIfViewContainer";
const char* const kMsgNewFocusView = "kMsgNewFocusView";
const char* const kMsgOldFocusView = "kMsgOldFocusView";

CView::CView(const CRect& size) : viewSize(size), viewMouseArea(size) {}

// Only what describes the view is copied: parent, frame and the attached, dirty and visible flags
// take their defaults, so the copy is detached until it is added to a tree.
CView::CView(const CView& source)
    : CBaseObject(),
      viewSize(source.viewSize),
      viewMouseArea(source.viewMouseArea),
      mouseEnabledFlag(source.mouseEnabledFlag),
      transparentFlag(source.transparentFlag),
      wantsFocusFlag(source.wantsFocusFlag),
      autosize(source.autosize),
      backgroundBitmap(source.backgroundBitmap),
      attributeList(source.attributeList) {
  // The copy shares the bitmap, so it takes its own reference to match the release in each view's
  // destructor.
  if (backgroundBitmap != nullptr) {
    backgroundBitmap->retain();
  }
}

CView::~CView() {
  if (backgroundBitmap != nullptr) {
    backgroundBitmap->release();
  }
}

void CView::draw(CDrawContext* context) {
  if (backgroundBitmap != nullptr) {
    if (transparentFlag) {
      backgroundBitmap->drawTransparent(context, viewSize);
    } else {
      backgroundBitmap->draw(context, viewSize);
    }
  }
  setDirty(false);
}

void CView::drawRect(CDrawContext* context, const CRect&) {
  draw(context);
}

// Edges compare inclusively: a size of (0, 0, 10, 10) and a rectangle starting at x = 10 count as
// overlapping.
bool CView::checkUpdate(const CRect& rect) const {
  return rect.left <= viewSize.right && rect.right >= viewSize.left &&
         rect.top <= viewSize.bottom && rect.bottom >= viewSize.top;
}

bool CView::isDirty() const {
  return dirtyFlag;
}

void CView::setDirty(bool state) {
  dirtyFlag = state;
}

void CView::invalidRect(const CRect& rect) {
  // A hidden or detached view sends nothing up, so its request is dropped, not deferred.
  if (!attachedFlag || !visibleFlag) {
    return;
  }
  if (parentContainer != nullptr) {
    parentContainer->invalidRect(rect);
  } else if (parentFrame != nullptr) {
    parentFrame->invalidRect(rect);
  }
}

void CView::invalid() {
  // Cleared before the request, so the mark is gone even when the request is dropped for a hidden
  // or detached view.
  dirtyFlag = false;
  invalidRect(viewSize);
}

void CView::setVisible(bool state) {
  if (visibleFlag == state) {
    return;
  }
  visibleFlag = state;
  setDirty(true);
}

MouseEventResult CView::onMouseDown(const CPoint&, ButtonState) {
  return MouseNotImplemented;
}

MouseEventResult CView::onMouseUp(const CPoint&, ButtonState) {
  return MouseNotImplemented;
}

MouseEventResult CView::onMouseMoved(const CPoint&, ButtonState) {
  return MouseNotImplemented;
}

MouseEventResult CView::onMouseEntered(const CPoint&, ButtonState) {
  return MouseNotImplemented;
}

MouseEventResult CView::onMouseExited(const CPoint&, ButtonState) {
  return MouseNotImplemented;
}

bool CView::hitTest(const CPoint& where, ButtonState) {
  // Inclusive on every edge: a mouse rectangle of (0, 0, 10, 10) takes x from 0 to 10, eleven
  // columns.
  return where.x >= viewMouseArea.left && where.x <= viewMouseArea.right &&
         where.y >= viewMouseArea.top && where.y <= viewMouseArea.bottom;
}

bool CView::onWheel(const CPoint& where, CMouseWheelAxis axis, float distance,
                    ButtonState buttons) {
  // Horizontal wheels reach the single-axis form with the sign flipped: 3 on the X axis arrives as
  // -3.
  return onWheel(where, axis == kMouseWheelAxisX ? -distance : distance, buttons);
}

bool CView::onWheel(const CPoint&, float, ButtonState) {
  return false;
}

void CView::setMouseEnabled(bool enable) {
  mouseEnabledFlag = enable;
}

bool CView::getMouseEnabled() const {
  return mouseEnabledFlag;
}

void CView::setMouseableArea(const CRect& rect) {
  viewMouseArea = rect;
}

const CRect& CView::getMouseableArea() const {
  return viewMouseArea;
}

CRect& CView::getMouseableArea(CRect& rect) const {
  rect = viewMouseArea;
  return rect;
}

bool CView::onDrop(CDragContainer*, const CPoint&) {
  return false;
}

void CView::onDragEnter(CDragContainer*, const CPoint&) {}

void CView::onDragLeave(CDragContainer*, const CPoint&) {}

void CView::onDragMove(CDragContainer*, const CPoint&) {}

int32_t CView::onKeyDown(VstKeyCode&) {
  return -1;
}

int32_t CView::onKeyUp(VstKeyCode&) {
  return -1;
}

void CView::setViewSize(const CRect& rect, bool invalidate) {
  // The mouse rectangle keeps its old value, so moving a view also needs setMouseableArea, or hits
  // land on the old place.
  viewSize = rect;
  if (invalidate) {
    setDirty(true);
  }
}

const CRect& CView::getViewSize() const {
  return viewSize;
}

CRect& CView::getViewSize(CRect& rect) const {
  rect = viewSize;
  return rect;
}

CRect& CView::getVisibleSize(CRect& rect) const {
  // A parent that fails the container check is passed over for the frame, if there is one.
  if (isContainer(parentContainer)) {
    return static_cast<CViewContainer*>(parentContainer)->getVisibleChildRect(rect, viewSize);
  }
  if (parentFrame != nullptr) {
    return parentFrame->getVisibleChildRect(rect, viewSize);
  }
  rect = CRect();
  return rect;
}

void CView::onParentSizeChanged() {}

CPoint& CView::frameToLocal(CPoint& point) const {
  if (isContainer(parentContainer)) {
    return parentContainer->frameToLocal(point);
  }
  return point;
}

CPoint& CView::localToFrame(CPoint& point) const {
  if (isContainer(parentContainer)) {
    return parentContainer->localToFrame(point);
  }
  return point;
}

void CView::setAutosizeFlags(int32_t flags) {
  autosize = flags;
}

int32_t CView::getAutosizeFlags() const {
  return autosize;
}

void CView::onFocusLost() {}

void CView::onFocusGained() {}

bool CView::getWantsFocus() const {
  return wantsFocusFlag;
}

void CView::setWantsFocus(bool state) {
  wantsFocusFlag = state;
}

void CView::setBackground(CBitmap* newBackground) {
  // Retained before the old one is released, so passing the bitmap already held keeps its count
  // above zero throughout.
  if (newBackground != nullptr) {
    newBackground->retain();
  }
  if (backgroundBitmap != nullptr) {
    backgroundBitmap->release();
  }
  backgroundBitmap = newBackground;
  setDirty(true);
}

CBitmap* CView::getBackground() const {
  return backgroundBitmap;
}

void CView::setTransparency(bool state) {
  transparentFlag = state;
}

bool CView::getTransparency() const {
  return transparentFlag;
}

bool CView::removed(CView*) {
  // The parent argument is not used; a second call answers false and changes nothing.
  if (!attachedFlag) {
    return false;
  }
  parentContainer = nullptr;
  parentFrame = nullptr;
  attachedFlag = false;
  return true;
}

bool CView::attached(CView* parent) {
  if (attachedFlag) {
    return false;
  }
  parentContainer = parent;
  // The frame is taken from the parent at this moment; a null parent attaches the view with no
  // frame.
  parentFrame = parent != nullptr ? parent->getFrame() : nullptr;
  attachedFlag = true;
  return true;
}

VSTGUIEditorInterface* CView::getEditor() const {
  return parentFrame != nullptr ? parentFrame->getEditor() : nullptr;
}

bool CView::isTypeOf(const char* className) const {
  return className != nullptr && std::strcmp(className, "CView") == 0;
}

CView* CView::newCopy() const {
  return new CView(*this);
}

int32_t CView::onModifierClick(ButtonState) {
  return 0;
}

void CView::setAttribute(CViewAttributeID id, int32_t byteCount, const void* data) {
  // Rejects a negative size, and a null pointer with bytes to copy; a size of 0 stores an empty
  // attribute, whose size then reads 0.
  if (byteCount < 0 || (data == nullptr && byteCount > 0)) {
    return;
  }
  const auto* bytes = static_cast<const uint8_t*>(data);
  std::vector<uint8_t> copy(bytes, bytes + byteCount);
  for (Attribute& attribute : attributeList) {
    if (attribute.id == id) {
      attribute.data = std::move(copy);
      return;
    }
  }
  attributeList.push_back(Attribute{id, std::move(copy)});
}

int32_t CView::getAttributeSize(CViewAttributeID id) const {
  for (const Attribute& attribute : attributeList) {
    if (attribute.id == id) {
      return static_cast<int32_t>(attribute.data.size());
    }
  }
  // -1 tells a missing attribute apart from one holding 0 bytes.
  return -1;
}

bool CView::getAttribute(CViewAttributeID id, int32_t byteCount, void* data) const {
  for (const Attribute& attribute : attributeList) {
    if (attribute.id == id) {
      // At most the stored size and at most the requested size, a negative request counting as 0:
      // 8 stored bytes and a request of 4 copy 4.
      const size_t count =
          std::min(attribute.data.size(), static_cast<size_t>(std::max(byteCount, 0)));
      if (count > 0 && data != nullptr) {
        std::memcpy(data, attribute.data.data(), count);
      }
      return true;
    }
  }
  return false;
}

bool CView::removeAttribute(CViewAttributeID id) {
  // The first match is the only one, since setAttribute replaces an existing identifier rather
  // than appending it.
  const auto found = std::find_if(attributeList.begin(), attributeList.end(),
                                  [id](const Attribute& attribute) { return attribute.id == id; });
  if (found == attributeList.end()) {
    return false;
  }
  attributeList.erase(found);
  return true;
}

bool CView::isContainer(CView* view) {
  // Only an answer of exactly 1 counts; the query goes out with no sender.
  return view != nullptr && view->notify(nullptr, kMsgCheckIfViewContainer) == 1;
}

}  // namespace VSTGUI
