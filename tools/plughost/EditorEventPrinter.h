// The lines that a host showing an editor prints, one per event, each flushed
// at once so that a program reading the host's output through a pipe sees it
// as it happens:
//
//   editor open 500x134 window 0x1a00002   the window, once the editor is in it
//   begin-edit 0                           audioMasterBeginEdit, index
//   automate 0 0.25                        audioMasterAutomate, index and value
//   end-edit 0                             audioMasterEndEdit, index
//   editor size 600x200                    the plug-in resized the window
//   editor closed (time up)                effEditClose is done, and why
//   wrote FILE.png 500x134                 the screenshot
//
// Values print in the shortest form that reads back as the same float.
//
// Threads: the user-interface thread.
#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "EditorSize.h"
#include "HostEvents.h"

class EditorEventPrinter : public HostEvents {
 public:
  // Resizes the host's window; answers true when it did.
  using Resizer = std::function<bool(EditorSize)>;

  EditorEventPrinter(std::ostream& out, Resizer resizer);

  void automated(int32_t index, float value) override;
  void editBegun(int32_t index) override;
  void editEnded(int32_t index) override;
  bool resizeRequested(int32_t width, int32_t height) override;

  // `window` names the host's window: "0x1a00002", or more (the Windows
  // host adds where the window is on the screen).
  void editorOpened(EditorSize size, const std::string& window);
  void editorClosed(const std::string& reason);
  void screenshotWritten(const std::string& path, EditorSize size);

  // The shortest text that reads back as exactly `value`: "0.25", "1", "0.1".
  static std::string valueText(float value);

 private:
  void line(const std::string& text);
  static std::string sizeText(EditorSize size);

  std::ostream& out_;
  Resizer resizer_;
};
