// One showing of a plug-in's editor in plughost's own top-level X11 window,
// done the way Linux hosts do it:
//
// 1. The window gets the size that effEditGetRect gives before the editor
//    opens (or a fallback size when the plug-in gives none yet), and is
//    mapped.
// 2. effEditOpen with the window's id in ptr and the host's Display* in
//    value; effEditGetRect again, and the window takes the new size if it
//    changed. Then the "editor open" line.
// 3. effEditIdle about 50 times a second, printing automation and edit
//    gestures as they arrive, until the time is up, the window manager closes
//    the window, another client destroys it, or SIGINT or SIGTERM arrives.
// 4. The screenshot, if asked for, after at least a few idle passes so that
//    the editor has painted; effEditClose; the window goes.
//
// Threads: the user-interface thread.
#pragma once

#include <ostream>

#include "EditorEventPrinter.h"
#include "GuiSettings.h"
#include "HostCallback.h"
#include "OpenEditor.h"
#include "PluginInstance.h"
#include "StopSignals.h"
#include "X11Display.h"
#include "X11EditorWindow.h"

class EditorSession {
 public:
  EditorSession(const X11Display& display, PluginInstance& plugin, HostCallback& host,
                std::ostream& out);
  ~EditorSession();
  EditorSession(const EditorSession&) = delete;
  EditorSession& operator=(const EditorSession&) = delete;

  // Throws ToolError when the window cannot be shown or the screenshot
  // cannot be taken; the editor is closed in every case.
  void run(const GuiSettings& settings);

 private:
  enum class End { TimeUp, WindowClosed, WindowDestroyed, Signal };

  void adoptSizeAfterOpen();
  bool resizeWindow(EditorSize size);
  End idleUntilEnd(OpenEditor& editor, const GuiSettings& settings, const StopSignals& signals);
  void finish(OpenEditor& editor, End end, const std::string& screenshotPath);
  static const char* reasonText(End end);

  const X11Display& display_;
  PluginInstance& plugin_;
  HostCallback& host_;
  EditorEventPrinter printer_;
  X11EditorWindow window_;
};
