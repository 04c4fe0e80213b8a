// The top-level Win32 window in which the Windows test host shows a plug-in's
// editor: a captioned window of fixed client size that the user may close,
// with a timer for the editor's idle time.
//
// The mouse wheel: Windows sends WM_MOUSEWHEEL to the window with the
// keyboard focus, which is this window, not the editor's child window that
// the pointer is over. Before dispatching, the message loop hands a wheel
// message meant for this window or one of its children to the child window
// under the pointer, as hosts do (and as Windows itself does for windows
// under the pointer since version 10). The child's default processing passes
// it back up to this window, which then leaves it alone.
//
// Threads: the user-interface thread, which created the window.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "tools/plughost/EditorSize.h"
#include "tools/plughost/RgbImage.h"

class Win32EditorWindow {
 public:
  // `onTimer` runs on each tick of the idle timer once it is started.
  Win32EditorWindow(EditorSize clientSize, const std::string& title, std::function<void()> onTimer);
  ~Win32EditorWindow();
  Win32EditorWindow(const Win32EditorWindow&) = delete;
  Win32EditorWindow& operator=(const Win32EditorWindow&) = delete;

  HWND handle() const { return window_; }
  EditorSize size() const { return size_; }
  // The client area's top-left corner in screen coordinates.
  POINT clientOrigin() const;

  void show();
  // Gives the client area the new size; the frame grows around it.
  void resize(EditorSize clientSize);
  void startTimer(UINT milliseconds);
  void stopTimer();
  // Dispatches messages until `finished` answers true, the window has gone
  // or the thread's queue is told to quit.
  void runMessageLoop(const std::function<bool()>& finished);

  bool closeRequested() const { return closeRequested_; }
  bool destroyed() const { return destroyed_; }
  // The client area's pixels, child windows included; throws ToolError when
  // they cannot be read.
  RgbImage capture() const;

 private:
  static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
  void sendWheelToChildUnderPointer(MSG& message) const;

  HWND window_ = nullptr;
  EditorSize size_;
  std::function<void()> onTimer_;
  bool closeRequested_ = false;
  bool destroyed_ = false;
};
