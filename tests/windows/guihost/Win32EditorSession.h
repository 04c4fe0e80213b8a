// One showing of a plug-in's editor in a top-level Win32 window, done the way
// Windows hosts do it:
//
// 1. The window's client area gets the size that effEditGetRect gives before
//    the editor opens (or a fallback size), and the window is shown.
// 2. effEditOpen with the window's HWND in ptr; effEditGetRect again, and the
//    window takes the new size if it changed. Then the "editor open" line,
//    which gives the window's handle and the client area's position on the
//    screen: "editor open 200x100 window 0x10062 at 43,69". The window's
//    title is "guihost 0x10062", the same handle, to find it by name.
// 3. effEditIdle from a 20 ms timer, printing automation and edit gestures as
//    they arrive, until the time is up or the window is closed.
// 4. The screenshot, if asked for, after at least a few idle passes;
//    effEditClose; the window goes.
//
// Threads: the user-interface thread.
#pragma once

#include <chrono>
#include <ostream>

#include "Win32EditorWindow.h"
#include "tools/plughost/EditorEventPrinter.h"
#include "tools/plughost/GuiSettings.h"
#include "tools/plughost/HostCallback.h"
#include "tools/plughost/OpenEditor.h"
#include "tools/plughost/PluginInstance.h"

class Win32EditorSession {
 public:
  Win32EditorSession(PluginInstance& plugin, HostCallback& host, std::ostream& out);
  ~Win32EditorSession();
  Win32EditorSession(const Win32EditorSession&) = delete;
  Win32EditorSession& operator=(const Win32EditorSession&) = delete;

  // Throws ToolError when the screenshot cannot be taken; the editor is
  // closed in every case.
  void run(const GuiSettings& settings);

 private:
  void adoptSizeAfterOpen();
  bool resizeWindow(EditorSize size);
  void idle();
  bool timeUp() const;
  std::string windowText() const;
  void finish(OpenEditor& editor, const std::string& screenshotPath);
  const char* reasonText() const;

  PluginInstance& plugin_;
  HostCallback& host_;
  EditorEventPrinter printer_;
  Win32EditorWindow window_;
  const GuiSettings* settings_ = nullptr;
  OpenEditor* editor_ = nullptr;
  std::chrono::steady_clock::time_point start_;
  int passes_ = 0;
  bool idling_ = false;
};
