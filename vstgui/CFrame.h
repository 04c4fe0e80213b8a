// The root of the view tree: a container that is its own frame and is
// attached from construction, so that views added to it are attached at once.
// It keeps the focus view, the modal view and the view under the mouse, runs
// the idle pass, takes the mouse, wheel and key events of its window (or of
// whoever drives it) and passes edit gestures, idle requests and the knob
// mode question on to the editor, when it has one.
//
// Given a parent window, the frame makes a child window of its own in it
// (platform::ChildWindow) and is that window's client: the window's paints,
// presses, releases, moves, leaves and wheel turns become calls on the tree,
// and the frame's redraw requests, cursor and pointer questions go to the
// window. A frame made without a parent window, or whose window could not be
// made (no display), has no window: it is a view tree that draws into the
// contexts it is given, and its redraw requests end at the frame.
//
// Threads: user interface only.
#pragma once

#include <cstdint>
#include <memory>

#include "vstgui/CViewContainer.h"
#include "vstgui/platform/GraphicsFactory.h"
#include "vstgui/platform/OleScope.h"
#include "vstgui/platform/Window.h"

namespace VSTGUI {

class COffscreenContext;
class PlatformDragContainer;
class MouseObserver;
class VSTGUIEditorInterface;

class CFrame : public CViewContainer, public platform::WindowClient, public platform::DropClient {
 public:
  // The editor is not owned and may be null. Initialises OLE for the thread
  // (undone by the destructor only where that succeeded). With a parent
  // window the frame makes its child window there, of the frame's size at
  // (0, 0).
  CFrame(const CRect& size, platform::NativeWindow parentWindow, VSTGUIEditorInterface* editor);

  // Virtual operations of the container that the frame replaces, in the
  // order of their slots. Destroys the whole tree (with release), then the
  // window.
  ~CFrame() override;
  void draw(CDrawContext* context) override;
  // The update rectangle is in frame coordinates. Without a context the
  // frame makes one for itself.
  void drawRect(CDrawContext* context, const CRect& updateRect) override;
  // The end of every redraw request of the tree: the window repaints the
  // area (while the frame is visible).
  void invalidRect(const CRect& rect) override;
  void invalid() override;
  // Takes the focus away first, then asks the modal view or the children.
  MouseEventResult onMouseDown(const CPoint& where, ButtonState buttons) override;
  // Feeds the mouse target, else the view under the pointer, with the
  // entered and exited events as the pointer passes from view to view. The
  // first move after the pointer entered asks the window to tell when it
  // leaves.
  MouseEventResult onMouseMoved(const CPoint& where, ButtonState buttons) override;
  // The pointer left the frame.
  MouseEventResult onMouseExited(const CPoint& where, ButtonState buttons) override;
  using CViewContainer::onWheel;
  // To the modal view or the child under the point, unless the mouse is held
  // by a target.
  bool onWheel(const CPoint& where, CMouseWheelAxis axis, float distance,
               ButtonState buttons) override;
  // The focus view, then the modal view; an unhandled Tab moves the focus
  // (backwards with Shift) and answers 1.
  int32_t onKeyDown(VstKeyCode& keyCode) override;
  int32_t onKeyUp(VstKeyCode& keyCode) override;
  VSTGUIEditorInterface* getEditor() const override;
  // True for "CFrame" and the container's names.
  bool isTypeOf(const char* className) const override;
  // A frame without a window, with the same size, editor and settings and a
  // copy of every child.
  CView* newCopy() const override;
  bool removeView(CView* view, bool withRelease = false) override;
  void removeAll(bool withRelease = true) override;
  bool focusNext(CView* from, bool reverse) override;

  // Operations the frame adds, in the order of their slots.
  virtual bool isOpen() const;
  // The idle pass, while the frame is open.
  virtual void idle();
  // The editor's rate-limited idle, for controls that hold the mouse.
  virtual void throttledIdle();
  // Milliseconds of the platform's clock, wrapping around at 2^32.
  virtual uint32_t getTicks() const;
  // The editor's knob mode; 0 without an editor.
  virtual int32_t getKnobMode() const;
  // The frame does not move itself: answers false.
  virtual bool setPosition(int32_t x, int32_t y);
  // The top-left corner of the editor's outer window in its parent's
  // coordinates; false while closed or without a window.
  virtual bool getPosition(int32_t& x, int32_t& y) const;
  // Resizes the frame (top-left corner kept) and its window while it is
  // open; false when closed or when the size is the same. When the window
  // stops short of the size, the frame keeps its own and answers true.
  virtual bool setSize(int32_t width, int32_t height);
  // The rectangle of the window's parent in its own parent's coordinates;
  // false while closed or without a window. The pointer form passes on to
  // the reference form.
  virtual bool getSize(CRect* size) const;
  virtual bool getSize(CRect& size) const;
  // Makes the view (detached, not a second one) the modal view, added to the
  // frame; null ends the modal view. False when refused.
  virtual bool setModalView(CView* view);
  virtual CView* getModalView() const;
  // The edit gestures of the parameter with that index, to the editor.
  virtual void beginEdit(int32_t index);
  virtual void endEdit(int32_t index);
  // The pointer's position in frame coordinates; false without a window.
  virtual bool getCurrentLocation(CPoint& where);
  // The live mouse buttons and modifiers as a ButtonState; 0 without a
  // window.
  virtual ButtonState getCurrentMouseButtons();
  // The pointer's shape over the window (the types of platform::ChildWindow);
  // false without a window.
  virtual bool setCursor(int32_t type);
  // Moves the focus; the ancestors of the views concerned are told.
  virtual void setFocusView(CView* view);
  virtual CView* getFocusView() const;
  // A view left the tree: the frame forgets it as focus view and as view
  // under the mouse, and likewise any view inside it.
  virtual void onViewRemoved(CView* view);
  // Makes the frame's window take drops (or no more drops); answers false
  // without a window or when the window system refused. Deactivating a frame
  // that takes no drops answers true.
  virtual bool setDropActive(bool active);
  virtual bool isDropActive() const;
  virtual void setOpenFlag(bool state);
  virtual bool getOpenFlag() const;
  // Marks dirty every child whose size overlaps the rectangle (touching
  // edges count).
  virtual void invalidate(const CRect& rect);
  virtual MouseObserver* getMouseObserver() const;
  virtual void setMouseObserver(MouseObserver* observer);

  // A drawing context for the frame, with one reference for the caller.
  // It has no target: windows are painted through paintWindow.
  CDrawContext* createDrawContext();
  // The host's window the frame was made in; null once the window system
  // destroyed the frame's window.
  platform::NativeWindow getParentWindow() const { return parentWindow; }
  // From now on the frame passes nothing on to an editor: for an editor
  // that lets go of a frame that still handles a window event.
  void forgetEditor();
  // Whether the frame has a window of its own.
  bool hasWindow() const { return window != nullptr; }
  // The frame's own window's handle, or null.
  platform::NativeWindow getSystemWindow() const;
  // The editor's idle: the window reads and dispatches the events waiting
  // for it and paints what is invalid (on Linux; on Windows the host's
  // message loop does that).
  void processWindowEvents();
  // The paint step of the throttled idle: at most the one paint that waits.
  void processPendingPaint();

  // What the window tells its client. The frame keeps a reference to itself
  // while it handles each, so that an owner may release it meanwhile.
  void paintWindow(platform::NativeDeviceContext target, const platform::WindowRect& area) override;
  int32_t windowMouseDown(int32_t x, int32_t y, uint32_t buttonState) override;
  void windowMouseUp(int32_t x, int32_t y, uint32_t buttonState) override;
  void windowMouseMoved(int32_t x, int32_t y, uint32_t buttonState) override;
  void windowMouseLeft() override;
  void windowWheel(int32_t x, int32_t y, float distance, uint32_t buttonState) override;
  // The frame is closed from then on and forgets the parent window.
  void windowDestroyed() override;

  // What the window tells of a drag over it: the drag operations of the view
  // tree, with one drag container for the whole drag. A drop is taken only
  // when a view takes it.
  void dragEnter(platform::DragData& data, int32_t x, int32_t y) override;
  void dragMove(platform::DragData& data, int32_t x, int32_t y) override;
  void dragLeave(platform::DragData& data, int32_t x, int32_t y) override;
  bool drop(platform::DragData& data, int32_t x, int32_t y) override;
  // The view that last got onMouseEntered, or null.
  CView* getMouseOverView() const { return mouseOverView; }

 private:
  CFrame(const CFrame& source);

  void clearMouseOverView(const CPoint& where, ButtonState buttons);
  // The off-screen context that paints go through where the window system
  // needs one, made on first use; null elsewhere.
  COffscreenContext* getBackBuffer();
  void releaseBackBuffer();
  // Detaches and releases the drag container of the drag that ended.
  void endDrag();
  void notifyAncestors(CView* view, const char* message);
  bool isInside(CView* view, CView* ancestor) const;

  VSTGUIEditorInterface* editorInterface;
  MouseObserver* mouseObserver = nullptr;
  platform::NativeWindow parentWindow;
  CView* modalView = nullptr;
  CView* focusView = nullptr;
  CView* mouseOverView = nullptr;
  bool openFlag = true;
  bool mouseTracking = false;
  bool dropActive = false;
  // The drag over the window, from dragEnter to dragLeave or drop.
  PlatformDragContainer* currentDrag = nullptr;
  COffscreenContext* backBuffer = nullptr;
  // OLE for the thread while the frame and its window live.
  platform::OleScope ole;
  std::unique_ptr<platform::ChildWindow> window;
};

}  // namespace VSTGUI
