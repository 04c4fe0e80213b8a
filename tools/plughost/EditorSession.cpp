/*
 * Runs one showing of the editor. The constructor creates the window at the size the plug-in gives
 * before opening, and routes the host's events to the printer; the destructor unhooks them. run
 * maps the window, opens the editor, takes the size it gives once open, and idles until an end
 * condition. It then captures a screenshot if one was asked for and closes the editor. The
 * printer's resizer calls back into resizeWindow, so resize requests act on this session's window.
 */
#include "EditorSession.h"

#include <chrono>
#include <cstdio>
#include <optional>

#include "PngFile.h"
#include "ToolError.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kIdlePeriod = std::chrono::milliseconds(20);
// Idle passes before a screenshot: editors paint in their idle time.
constexpr int kPaintPasses = 5;
// For plug-ins that know their editor's size only once it is open.
constexpr EditorSize kFallbackSize{400, 300};

std::string windowTitle(const PluginInstance& plugin) {
  const std::string name = plugin.effectName();
  return "plughost: " + (name.empty() ? std::string("plug-in editor") : name);
}

// The X window id is an unsigned long, printed in hex, for example 0x1a00002.
std::string windowText(Window window) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%lx", window);
  return text;
}

}  // namespace

EditorSession::EditorSession(const X11Display& display, PluginInstance& plugin, HostCallback& host,
                             std::ostream& out)
    : display_(display),
      plugin_(plugin),
      host_(host),
      printer_(out, [this](EditorSize size) { return resizeWindow(size); }),
      window_(display, plugin.editorSize().value_or(kFallbackSize), windowTitle(plugin)) {
  // Host callbacks now reach printer_; the destructor clears this so that the host keeps no
  // pointer to a printer that is gone.
  host_.setEvents(&printer_);
}

EditorSession::~EditorSession() {
  host_.setEvents(nullptr);
}

void EditorSession::run(const GuiSettings& settings) {
  // Lives through the whole run; idleUntilEnd polls it on every loop pass.
  const StopSignals signals;
  window_.showAndWaitUntilMapped();
  // The window must already be mapped. The OpenEditor object stays alive through idling and
  // finish, which closes it explicitly.
  OpenEditor editor(plugin_, reinterpret_cast<void*>(window_.id()),
                    reinterpret_cast<intptr_t>(display_.handle()));
  adoptSizeAfterOpen();
  display_.sync();
  printer_.editorOpened(window_.size(), windowText(window_.id()));
  const End end = idleUntilEnd(editor, settings, signals);
  finish(editor, end, settings.screenshotPath);
}

void EditorSession::adoptSizeAfterOpen() {
  const std::optional<EditorSize> size = plugin_.editorSize();
  // Resizes only when the plug-in now reports a size that differs from the window's; reporting
  // none keeps the size the window already has.
  if (size && *size != window_.size()) {
    window_.resize(*size);
  }
}

bool EditorSession::resizeWindow(EditorSize size) {
  // Once another client has destroyed the window there is nothing to resize; answering false keeps
  // a resize from being printed.
  if (window_.destroyed()) {
    return false;
  }
  window_.resize(size);
  return true;
}

EditorSession::End EditorSession::idleUntilEnd(OpenEditor& editor, const GuiSettings& settings,
                                               const StopSignals& signals) {
  const auto start = Clock::now();
  const bool screenshot = !settings.screenshotPath.empty();
  const auto runTime = std::chrono::duration<double>(settings.seconds.value_or(0.0));
  // Starts due, so the first loop pass idles at once.
  auto nextIdle = start;
  int passes = 0;
  while (true) {
    // Events are handled before the checks. When several ends happen together the order decides
    // the reason: destroyed beats closed, which beats a signal.
    window_.handleEvents();
    if (window_.destroyed()) {
      return End::WindowDestroyed;
    }
    if (window_.closeRequested()) {
      return End::WindowClosed;
    }
    if (signals.requested()) {
      return End::Signal;
    }
    const auto now = Clock::now();
    if (now >= nextIdle) {
      editor.idle();
      ++passes;
      // Adding to the due time, not to now, keeps 50 passes a second on average: due at 100 ms,
      // run at 103 ms, next due at 120 ms. Run at 145 ms instead, and 120 is already past, so the
      // next becomes 165 ms.
      nextIdle += kIdlePeriod;
      if (nextIdle <= now) {
        nextIdle = now + kIdlePeriod;  // more than a period late: no burst of passes
      }
      // After every idle pass, window events are checked again before any waiting.
      continue;
    }
    const bool painted = !screenshot || passes >= kPaintPasses;
    // The end is tested only when no idle is due. With a screenshot and no --seconds it comes
    // after the fifth pass; with neither, only a close, a destroy or a signal ends the loop.
    const bool timeUp = settings.seconds ? now - start >= runTime : screenshot;
    if (painted && timeUp) {
      return End::TimeUp;
    }
    // Rounding up means the wait never ends before the idle is due, so it cannot spin on a wait
    // that rounds to zero.
    display_.waitForInput(std::chrono::ceil<std::chrono::milliseconds>(nextIdle - now));
  }
}

void EditorSession::finish(OpenEditor& editor, End end, const std::string& screenshotPath) {
  std::optional<RgbImage> picture;
  // The picture is taken while the editor is still open in the window, which is impossible once
  // the window is destroyed; picture then stays empty and the throw below reports it.
  if (!screenshotPath.empty() && end != End::WindowDestroyed) {
    picture = window_.capture();
  }
  // The editor is closed and the reason printed before any screenshot error is thrown.
  editor.close();
  printer_.editorClosed(reasonText(end));
  if (screenshotPath.empty()) {
    return;
  }
  if (!picture) {
    throw ToolError("no screenshot: the window was destroyed before the editor closed");
  }
  writePngFile(screenshotPath, *picture);
  printer_.screenshotWritten(screenshotPath, picture->size);
}

const char* EditorSession::reasonText(End end) {
  switch (end) {
    case End::TimeUp:
      return "time up";
    case End::WindowClosed:
      return "window closed";
    case End::WindowDestroyed:
      return "window destroyed";
    case End::Signal:
      return "signal";
  }
  // Reached only for a value outside the enum.
  return "";
}
