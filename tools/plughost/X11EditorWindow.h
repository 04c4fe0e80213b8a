// The top-level X11 window in which plughost shows a plug-in's editor: a
// window of fixed size that the window manager may close (WM_DELETE_WINDOW)
// and that other clients may destroy, and whose contents can be read back.
//
// Only events of this window are taken from the connection: a plug-in that
// uses the host's connection for windows of its own finds its events there.
//
// Threads: the user-interface thread.
#pragma once

#include <X11/Xlib.h>

#include <string>

#include "EditorSize.h"
#include "RgbImage.h"
#include "X11Display.h"

class X11EditorWindow {
 public:
  X11EditorWindow(const X11Display& display, EditorSize size, const std::string& title);
  ~X11EditorWindow();
  X11EditorWindow(const X11EditorWindow&) = delete;
  X11EditorWindow& operator=(const X11EditorWindow&) = delete;

  Window id() const { return window_; }
  EditorSize size() const { return size_; }

  // Maps the window and waits until the server has mapped it; throws
  // ToolError when that does not happen within a few seconds.
  void showAndWaitUntilMapped();
  void resize(EditorSize size);
  // Takes the events that have arrived for this window.
  void handleEvents();
  bool closeRequested() const { return closeRequested_; }
  bool destroyed() const { return destroyed_; }
  // The window's pixels, children included; throws ToolError when the
  // server cannot give them.
  RgbImage capture() const;

 private:
  void setFixedSize();
  void handle(const XEvent& event);
  static Bool isFor(Display* display, XEvent* event, XPointer window);

  const X11Display& display_;
  EditorSize size_;
  Window window_;
  Atom protocols_;
  Atom deleteWindow_;
  bool mapped_ = false;
  bool closeRequested_ = false;
  bool destroyed_ = false;
};
