/*
 * The end test and the last step of an editor showing, decided from the pass count and elapsed
 * time the caller passes in, without reading a clock.
 */
#include "EditorSessionSteps.h"

#include "PngFile.h"
#include "ToolError.h"

namespace {

// Idle passes before a screenshot: editors paint in their idle time.
constexpr int kPaintPasses = 5;

}  // namespace

bool editorShowingTimeUp(const GuiSettings& settings, int idlePasses,
                         std::chrono::steady_clock::duration elapsed) {
  const bool screenshot = !settings.screenshotPath.empty();
  // For example, with a screenshot asked for and 3 passes done, the answer is false however much
  // time has passed.
  if (screenshot && idlePasses < kPaintPasses) {
    return false;
  }
  if (!settings.seconds) {
    // Without a time, true once painted if a screenshot is wanted; false on every call otherwise.
    return screenshot;
  }
  // Compared in seconds as double: --seconds 1.5 needs at least 1500 ms elapsed.
  return elapsed >= std::chrono::duration<double>(*settings.seconds);
}

void closeEditorAndWriteScreenshot(OpenEditor& editor, EditorEventPrinter& printer,
                                   const std::string& reason, const std::string& screenshotPath,
                                   const std::optional<RgbImage>& picture) {
  // The editor is closed first, so the throw below still leaves it closed.
  editor.close();
  printer.editorClosed(reason);
  if (screenshotPath.empty()) {
    return;
  }
  if (!picture) {
    throw ToolError("no screenshot: the window was destroyed before the editor closed");
  }
  writePngFile(screenshotPath, *picture);
  printer.screenshotWritten(screenshotPath, picture->size);
}
