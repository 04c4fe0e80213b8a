// What every host window for an editor does alike, whatever its windowing
// system (plughost's X11 session and the Windows test host's Win32 one): the
// size before the plug-in knows its own, the idle period, when the showing
// is over, and its last step.
//
// Threads: the user-interface thread.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "EditorEventPrinter.h"
#include "EditorSize.h"
#include "GuiSettings.h"
#include "OpenEditor.h"
#include "RgbImage.h"

// For plug-ins that know their editor's size only once it is open.
constexpr EditorSize kFallbackEditorSize{400, 300};
// Between two effEditIdle calls.
constexpr std::chrono::milliseconds kEditorIdlePeriod{20};

// Whether the showing is over after the given idle passes and time: the
// editor has painted (a few idle passes) when a screenshot is asked for, and
// the time asked for has passed; without a time, as soon as the screenshot
// can be taken, or never when none is asked for.
bool editorShowingTimeUp(const GuiSettings& settings, int idlePasses,
                         std::chrono::steady_clock::duration elapsed);

// Closes the editor, prints why, and writes the picture taken before as the
// screenshot when one is asked for. Throws ToolError when a screenshot is
// asked for but there is no picture (the window went first) or it cannot be
// written; the editor is closed in every case.
void closeEditorAndWriteScreenshot(OpenEditor& editor, EditorEventPrinter& printer,
                                   const std::string& reason, const std::string& screenshotPath,
                                   const std::optional<RgbImage>& picture);
