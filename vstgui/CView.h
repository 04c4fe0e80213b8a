// A view: a rectangle of the tree under a frame that draws itself, takes the
// mouse, keys, the wheel and drags, and asks to be redrawn. Views are counted
// by reference; a container holds one reference to each of its children.
//
// A view's size and mouse rectangle are in the coordinates of its parent
// container. A view is attached while it is in a tree whose root is attached
// (the frame); then it knows its parent and its frame.
//
// Subclasses that replace one form of an overloaded operation (onWheel,
// getViewSize, getMouseableArea) bring the other forms into scope with a
// using-declaration.
//
// Threads: user interface only.
#pragma once

#include <cstdint>
#include <vector>

#include "vstgui/CBaseObject.h"
#include "vstgui/CPoint.h"
#include "vstgui/CRect.h"
#include "vstgui/MouseEvents.h"
#include "vstgui/VstKeyCode.h"

namespace VSTGUI {

class CBitmap;
class CDragContainer;
class CDrawContext;
class CFrame;
class VSTGUIEditorInterface;

// Autosize flags: which edges of a child follow its container's resizing,
// and whether a container spreads its children over a row or a column.
constexpr int32_t kAutosizeLeft = 1;
constexpr int32_t kAutosizeTop = 2;
constexpr int32_t kAutosizeRight = 4;
constexpr int32_t kAutosizeBottom = 8;
constexpr int32_t kAutosizeRow = 16;
constexpr int32_t kAutosizeColumn = 32;

// Messages of notify, recognised by their address.
extern const char* const kMsgCheckIfViewContainer;
extern const char* const kMsgNewFocusView;
extern const char* const kMsgOldFocusView;

using CViewAttributeID = uint32_t;

class CView : public CBaseObject {
 public:
  // Count 1, size and mouse rectangle from the rectangle, detached, visible,
  // mouse-enabled, opaque, not dirty, no background.
  explicit CView(const CRect& size);

  // Virtual operations in the order of their slots, after those of
  // CBaseObject. Releases the background.
  ~CView() override;

  // Draws the background bitmap into the size rectangle (transparently when
  // the view is transparent), then clears dirty.
  virtual void draw(CDrawContext* context);
  // The update rectangle is in the parent's coordinates; the default draws.
  virtual void drawRect(CDrawContext* context, const CRect& updateRect);
  // True when the rectangle overlaps the size; touching edges overlap.
  virtual bool checkUpdate(const CRect& rect) const;
  virtual bool isDirty() const;
  virtual void setDirty(bool state = true);
  // The rectangle is in the parent's coordinates. Passed to the parent (or
  // the frame without one) while attached and visible.
  virtual void invalidRect(const CRect& rect);
  // Clears dirty and asks for the whole size to be redrawn.
  virtual void invalid();
  // A change marks the view dirty.
  virtual void setVisible(bool state);

  // Points are in the parent's coordinates. The defaults answer
  // MouseNotImplemented.
  virtual MouseEventResult onMouseDown(const CPoint& where, ButtonState buttons);
  virtual MouseEventResult onMouseUp(const CPoint& where, ButtonState buttons);
  virtual MouseEventResult onMouseMoved(const CPoint& where, ButtonState buttons);
  virtual MouseEventResult onMouseEntered(const CPoint& where, ButtonState buttons);
  virtual MouseEventResult onMouseExited(const CPoint& where, ButtonState buttons);
  // The point inside the mouse rectangle, all four edges included.
  virtual bool hitTest(const CPoint& where, ButtonState buttons = 0);
  // The X axis passes the distance negated to the form without an axis, any
  // other axis passes it unchanged.
  virtual bool onWheel(const CPoint& where, CMouseWheelAxis axis, float distance,
                       ButtonState buttons);
  // Answers false: the view takes no wheel.
  virtual bool onWheel(const CPoint& where, float distance, ButtonState buttons);

  virtual void setMouseEnabled(bool enable);
  virtual bool getMouseEnabled() const;
  virtual void setMouseableArea(const CRect& rect);
  virtual const CRect& getMouseableArea() const;
  virtual CRect& getMouseableArea(CRect& rect) const;

  // Drag operations; the point is in the parent's coordinates. The view
  // takes no drop.
  virtual bool onDrop(CDragContainer* drag, const CPoint& where);
  virtual void onDragEnter(CDragContainer* drag, const CPoint& where);
  virtual void onDragLeave(CDragContainer* drag, const CPoint& where);
  virtual void onDragMove(CDragContainer* drag, const CPoint& where);

  // A positive or zero answer is the handler's result; -1 is not handled.
  virtual int32_t onKeyDown(VstKeyCode& keyCode);
  virtual int32_t onKeyUp(VstKeyCode& keyCode);

  // Stores the size (not the mouse rectangle); with invalidate, marks the
  // view dirty.
  virtual void setViewSize(const CRect& rect, bool invalidate = true);
  virtual const CRect& getViewSize() const;
  virtual CRect& getViewSize(CRect& rect) const;
  // The part of the size that the ancestors leave visible, in the parent's
  // coordinates; empty without a parent and a frame.
  virtual CRect& getVisibleSize(CRect& rect) const;
  virtual void onParentSizeChanged();
  // Between frame coordinates and the coordinates of this view's rectangles.
  virtual CPoint& frameToLocal(CPoint& point) const;
  virtual CPoint& localToFrame(CPoint& point) const;
  virtual void setAutosizeFlags(int32_t flags);
  virtual int32_t getAutosizeFlags() const;
  virtual void onFocusLost();
  virtual void onFocusGained();
  virtual bool getWantsFocus() const;
  virtual void setWantsFocus(bool state);
  // Holds one reference to the bitmap (or none for null) and marks the view
  // dirty.
  virtual void setBackground(CBitmap* background);
  virtual CBitmap* getBackground() const;
  virtual void setTransparency(bool state);
  virtual bool getTransparency() const;
  // Detaches the view; false when it was not attached.
  virtual bool removed(CView* parent);
  // Attaches the view under the parent and the parent's frame; false when it
  // was attached already.
  virtual bool attached(CView* parent);
  // The frame's editor, or null without a frame.
  virtual VSTGUIEditorInterface* getEditor() const;
  // True for the name of this class and of each base class: "CView" here.
  virtual bool isTypeOf(const char* className) const;
  // A new view (count 1) with the same size, mouse rectangle, flags,
  // background (retained) and attributes; detached, not dirty, visible.
  virtual CView* newCopy() const;

  // A press with the right button or a modifier key (a bit of
  // kModifierClickMask) that a container is about to hand this view:
  // answering non-zero takes the press, and the view gets no onMouseDown for
  // it. A plain view answers 0; a control asks its listener's modifierClicked.
  virtual int32_t onModifierClick(ButtonState buttons);

  bool isAttached() const { return attachedFlag; }
  bool isVisible() const { return visibleFlag; }
  // The frame of the tree, or null while the view has none.
  CFrame* getFrame() const { return parentFrame; }
  // The parent container, or null while detached.
  CView* getParentView() const { return parentContainer; }

  // Attributes: private copies of bytes under an identifier. Setting an
  // identifier again replaces its bytes.
  void setAttribute(CViewAttributeID id, int32_t size, const void* data);
  // The size of the attribute's bytes, or -1 when it has none.
  int32_t getAttributeSize(CViewAttributeID id) const;
  // Copies at most size bytes of the attribute to data; false when it has none.
  bool getAttribute(CViewAttributeID id, int32_t size, void* data) const;
  bool removeAttribute(CViewAttributeID id);

 protected:
  // For newCopy: count 1 and what a copy keeps of the source.
  CView(const CView& source);

  void setFrame(CFrame* newFrame) { parentFrame = newFrame; }
  void setParentView(CView* parent) { parentContainer = parent; }
  void setAttachedFlag(bool state) { attachedFlag = state; }
  // The dirty mark alone, whatever a subclass adds to isDirty.
  bool getDirtyFlag() const { return dirtyFlag; }
  // Parent containers answer 1 to kMsgCheckIfViewContainer.
  static bool isContainer(CView* view);

 private:
  struct Attribute {
    CViewAttributeID id;
    std::vector<uint8_t> data;
  };

  CRect viewSize;
  CRect viewMouseArea;
  CFrame* parentFrame = nullptr;
  CView* parentContainer = nullptr;
  bool dirtyFlag = false;
  bool mouseEnabledFlag = true;
  bool transparentFlag = false;
  bool wantsFocusFlag = false;
  bool attachedFlag = false;
  bool visibleFlag = true;
  int32_t autosize = 0;
  CBitmap* backgroundBitmap = nullptr;
  std::vector<Attribute> attributeList;
};

}  // namespace VSTGUI
