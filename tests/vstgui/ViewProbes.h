// Views and a frame that write what reaches them into a shared log, answer
// what the test asks of them, and can paint their rectangle in one colour.
#pragma once

#include <string>
#include <vector>

#include "vstgui/CDrawContext.h"
#include "vstgui/CFrame.h"
#include "vstgui/CView.h"
#include "vstgui/CViewContainer.h"

namespace VSTGUI {
namespace testing {

using EventLog = std::vector<std::string>;

// Gives "x,y", such as "50,50", the form the logs and failure messages use.
inline std::string describePoint(const CPoint& point) {
  return std::to_string(point.x) + "," + std::to_string(point.y);
}

// Gives "left,top,right,bottom", such as "0,0,75,60", the form compared in the drawing and redraw
// logs.
inline std::string describeRect(const CRect& rect) {
  return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," +
         std::to_string(rect.right) + "," + std::to_string(rect.bottom);
}

// Each handler appends "name event details" to the shared log and returns the matching answer
// field. A test sets the answer fields before dispatching to steer the tree's behaviour.
class ProbeView : public CView {
 public:
  ProbeView(const CRect& size, std::string viewName, EventLog& events)
      : CView(size), name(std::move(viewName)), log(events) {}
  ~ProbeView() override {
    // Lets a test learn that the tree destroyed the view without touching the freed object.
    if (deleted != nullptr) {
      *deleted = true;
    }
  }

  void drawRect(CDrawContext* context, const CRect& updateRect) override {
    // The update rectangle is logged as received, before any painting.
    log.push_back(name + " draw " + describeRect(updateRect));
    if (paint.alpha != 0) {
      // Setting both the fill and the frame colour paints the outline in the same colour as the
      // inside.
      context->setFillColor(paint);
      context->setFrameColor(paint);
      context->drawRect(getViewSize());
    }
    // Marks the view as drawn; drawing tests treat a view still dirty afterwards as never drawn.
    setDirty(false);
  }
  MouseEventResult onMouseDown(const CPoint& where, ButtonState buttons) override {
    // Buttons are logged as a number, so a left press shows as "2".
    log.push_back(name + " down " + describePoint(where) + " " + std::to_string(buttons));
    return downAnswer;
  }
  MouseEventResult onMouseUp(const CPoint& where, ButtonState) override {
    log.push_back(name + " up " + describePoint(where));
    return MouseHandled;
  }
  MouseEventResult onMouseMoved(const CPoint& where, ButtonState buttons) override {
    log.push_back(name + " moved " + describePoint(where) + " " + std::to_string(buttons));
    return moveAnswer;
  }
  MouseEventResult onMouseEntered(const CPoint& where, ButtonState) override {
    log.push_back(name + " entered " + describePoint(where));
    return MouseHandled;
  }
  MouseEventResult onMouseExited(const CPoint& where, ButtonState) override {
    log.push_back(name + " exited " + describePoint(where));
    return MouseHandled;
  }
  using CView::onWheel;
  bool onWheel(const CPoint& where, float distance, ButtonState) override {
    // std::to_string prints six decimals, as in "3.000000".
    log.push_back(name + " wheel " + describePoint(where) + " " + std::to_string(distance));
    return true;
  }
  bool onDrop(CDragContainer*, const CPoint& where) override {
    log.push_back(name + " drop " + describePoint(where));
    return true;
  }
  void onDragEnter(CDragContainer*, const CPoint& where) override {
    log.push_back(name + " drag enter " + describePoint(where));
  }
  void onDragLeave(CDragContainer*, const CPoint& where) override {
    log.push_back(name + " drag leave " + describePoint(where));
  }
  void onDragMove(CDragContainer*, const CPoint& where) override {
    log.push_back(name + " drag move " + describePoint(where));
  }
  int32_t onKeyDown(VstKeyCode&) override {
    log.push_back(name + " key down");
    return keyAnswer;
  }
  int32_t onKeyUp(VstKeyCode&) override {
    log.push_back(name + " key up");
    return keyAnswer;
  }
  void onFocusLost() override { log.push_back(name + " focus lost"); }
  void onFocusGained() override { log.push_back(name + " focus gained"); }
  int32_t onModifierClick(ButtonState buttons) override {
    log.push_back(name + " modifier click " + std::to_string(buttons));
    return modifierAnswer;
  }

  std::string name;
  EventLog& log;
  // The answers returned by the handlers; a key answer of -1 is what the tests treat as not
  // handled.
  MouseEventResult downAnswer = MouseHandled;
  MouseEventResult moveAnswer = MouseHandled;
  int32_t keyAnswer = -1;
  int32_t modifierAnswer = 0;
  // Painted over the view's size when not fully transparent.
  CColor paint;
  // Set when the view is destroyed.
  bool* deleted = nullptr;
};

// A container that logs the messages it is sent.
class ProbeContainer : public CViewContainer {
 public:
  ProbeContainer(const CRect& size, std::string containerName, EventLog& events)
      : CViewContainer(size, nullptr), name(std::move(containerName)), log(events) {}
  // Messages are compared by address, not text. The sender is cast to ProbeView, so only probe
  // views may move the focus inside this container.
  int32_t notify(CBaseObject* sender, const char* message) override {
    if (message == kMsgNewFocusView || message == kMsgOldFocusView) {
      log.push_back(name + " " + message + " from " + static_cast<ProbeView*>(sender)->name);
    }
    // The message is forwarded after logging, so the container keeps its usual answer.
    return CViewContainer::notify(sender, message);
  }

  std::string name;
  EventLog& log;
};

// A frame without a window that logs the redraw requests reaching it.
class ProbeFrame : public CFrame {
 public:
  ProbeFrame(const CRect& size, EventLog& events, VSTGUIEditorInterface* editor = nullptr)
      : CFrame(size, nullptr, editor), log(events) {}
  // Logs each request in frame coordinates, then lets the frame handle it.
  void invalidRect(const CRect& rect) override {
    log.push_back("frame invalid " + describeRect(rect));
    CFrame::invalidRect(rect);
  }

  EventLog& log;
};

}  // namespace testing
}  // namespace VSTGUI
