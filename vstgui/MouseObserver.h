// An optional observer of the mouse events that reach a frame. The frame
// calls it only while one is set; the plug-in sets none.
//
// Threads: user interface only.
#pragma once

#include "vstgui/CPoint.h"

namespace VSTGUI {

class CFrame;
class CView;

class MouseObserver {
 public:
  MouseObserver() = default;
  MouseObserver(const MouseObserver&) = delete;
  MouseObserver& operator=(const MouseObserver&) = delete;

  // Virtual operations in the order of their slots.
  virtual ~MouseObserver() = default;
  virtual void onMouseEntered(CView* view, CFrame* frame) = 0;
  virtual void onMouseExited(CView* view, CFrame* frame) = 0;
  // The point is in frame coordinates.
  virtual void onMouseMoved(CFrame* frame, const CPoint& where) = 0;
  virtual void onMouseDown(CFrame* frame, const CPoint& where) = 0;
};

}  // namespace VSTGUI
