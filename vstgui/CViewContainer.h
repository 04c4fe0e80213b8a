// A view that owns an ordered list of child views: it draws them first to
// last over its background (so later children paint over earlier ones), hands
// the mouse to the topmost child under the pointer, passes redraw requests up
// and keeps its children placed when it is resized. Children's rectangles are
// in the container's own coordinates, its top-left corner being 0, 0.
//
// The container holds one reference to each child. It forgets its mouse
// target and its drag target when that child leaves it.
//
// Threads: user interface only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "vstgui/CColor.h"
#include "vstgui/CView.h"

namespace VSTGUI {

class COffscreenContext;

class CViewContainer : public CView {
 public:
  // No children, opaque black background colour, background offset 0, 0,
  // no off-screen drawing; the container starts dirty. The frame is the tree
  // the container is made for (the frame passes itself).
  CViewContainer(const CRect& size, CFrame* frame);

  // Virtual operations of CView that the container replaces, in the order of
  // their slots. Removes and releases every child.
  ~CViewContainer() override;
  // 1 for kMsgCheckIfViewContainer, otherwise 0.
  int32_t notify(CBaseObject* sender, const char* message) override;
  void draw(CDrawContext* context) override;
  // Draws the background and the children that the update rectangle (in the
  // parent's coordinates) touches, each clipped to its own rectangle.
  void drawRect(CDrawContext* context, const CRect& updateRect) override;
  // Dirty itself, or a child that is dirty and shows inside the container.
  bool isDirty() const override;
  // The rectangle is in the container's own coordinates.
  void invalidRect(const CRect& rect) override;
  void invalid() override;
  MouseEventResult onMouseDown(const CPoint& where, ButtonState buttons) override;
  MouseEventResult onMouseUp(const CPoint& where, ButtonState buttons) override;
  MouseEventResult onMouseMoved(const CPoint& where, ButtonState buttons) override;
  bool onWheel(const CPoint& where, CMouseWheelAxis axis, float distance,
               ButtonState buttons) override;
  // The form with an axis, on the Y axis.
  bool onWheel(const CPoint& where, float distance, ButtonState buttons) override;
  bool onDrop(CDragContainer* drag, const CPoint& where) override;
  void onDragEnter(CDragContainer* drag, const CPoint& where) override;
  void onDragLeave(CDragContainer* drag, const CPoint& where) override;
  void onDragMove(CDragContainer* drag, const CPoint& where) override;
  // Children last to first until one handles the key.
  int32_t onKeyDown(VstKeyCode& keyCode) override;
  int32_t onKeyUp(VstKeyCode& keyCode) override;
  // Places the children by their autosize flags and the container's.
  void setViewSize(const CRect& rect, bool invalidate = true) override;
  void onParentSizeChanged() override;
  CPoint& frameToLocal(CPoint& point) const override;
  CPoint& localToFrame(CPoint& point) const override;
  void onFocusLost() override;
  void onFocusGained() override;
  bool removed(CView* parent) override;
  bool attached(CView* parent) override;
  // True for "CViewContainer" and "CView".
  bool isTypeOf(const char* className) const override;
  // Copies the container's settings and a copy of every child, in order.
  CView* newCopy() const override;

  // Operations the container adds, in the order of their slots.
  // Each addView refuses (false) a null or attached view; otherwise the
  // container retains the view, attaches it when the container is attached,
  // and asks for it to be drawn.
  // Inserts the view before the given child; at the end when that is no child.
  virtual bool addView(CView* view, CView* before);
  virtual bool addView(CView* view, const CRect& mouseableArea, bool mouseEnabled = true);
  virtual bool addView(CView* view);
  // False when the view is no child. Otherwise the container lets go of its
  // reference, and with release of the creator's too.
  virtual bool removeView(CView* view, bool withRelease = false);
  virtual void removeAll(bool withRelease = true);
  // Direct children only.
  virtual bool isChild(CView* view) const;
  virtual int32_t getViewCount() const;
  // The child at that position from the first, or null.
  virtual CView* getView(int32_t index) const;
  // The topmost visible child whose mouse rectangle holds the point (in the
  // parent's coordinates), or with deep the innermost view there. Null
  // without a frame or while invisible.
  virtual CView* getViewAt(const CPoint& where, bool deep = false) const;
  // The innermost container at the point (this one when no child container
  // is hit, or without deep); null only without a frame.
  virtual CViewContainer* getContainerAt(const CPoint& where, bool deep = true) const;
  // Stores the colour and marks the container dirty.
  virtual void setBackgroundColor(const CColor& color);
  virtual CPoint& getBackgroundOffset(CPoint& offset) const;
  // Where in the background bitmap the container's top-left is taken from.
  virtual void setBackgroundOffset(const CPoint& offset);
  virtual const CPoint& getBackgroundOffset() const;
  // The rectangle is in the container's own coordinates.
  virtual void drawBackgroundRect(CDrawContext* context, const CRect& rect);
  // Switching it off lets go of the off-screen context.
  virtual void setOffscreenDrawing(bool state);
  // Gives the focus to the next child that wants it after the given one (any
  // child when null), walking backwards with reverse. True when it moved.
  virtual bool focusNext(CView* from, bool reverse);
  // The idle pass: asks for a redraw of what is dirty.
  virtual void invalidateDirtyChildren();
  // The part of the rectangle (in the container's coordinates) that the
  // container and its ancestors leave visible, in the container's
  // coordinates.
  virtual CRect& getVisibleChildRect(CRect& result, const CRect& rect) const;
  // The child's checkUpdate, and the child is visible.
  virtual bool childNeedsUpdate(CView* child, const CRect& rect) const;
  // Any mouse-enabled child hit at the point (in the parent's coordinates).
  virtual bool hitTestChildren(const CPoint& where, ButtonState buttons);

  const CColor& getBackgroundColor() const { return backgroundColor; }
  bool getOffscreenDrawing() const { return offscreenDrawing; }
  // The child that took the last press and gets the moves and the release,
  // or null.
  CView* getMouseTarget() const { return mouseTarget; }
  // The child that the current drag is over, or null.
  CView* getDragTarget() const { return dragTarget; }

 protected:
  // For newCopy: the settings of the source, no children, no off-screen
  // context, count 1.
  CViewContainer(const CViewContainer& source);

  void setMouseTarget(CView* view) { mouseTarget = view; }
  // Adds a copy of each child of the source, in order.
  void copyChildrenOf(const CViewContainer& source);
  // Lets go of a child that has left the list: the frame's and this
  // container's references to it, then the container's count on it.
  void forgetChild(CView* view, bool withRelease);

 private:
  bool insertView(CView* view, size_t position);
  int32_t indexOf(CView* view) const;
  CPoint toLocal(const CPoint& where) const;
  CView* childAt(const CPoint& localPoint) const;
  // Asks the parent (or the frame) to redraw the container's whole size.
  void invalidateWholeSize();
  void makeOffscreenContext();
  void releaseOffscreenContext();
  void placeChildren(int32_t dw, int32_t dh);
  void setDragTarget(CDragContainer* drag, CView* view, const CPoint& where, bool enter);

  std::vector<CView*> children;
  COffscreenContext* offscreenContext = nullptr;
  CColor backgroundColor = kBlackCColor;
  CPoint backgroundOffset;
  bool offscreenDrawing = false;
  CView* dragTarget = nullptr;
  CView* mouseTarget = nullptr;
};

}  // namespace VSTGUI
