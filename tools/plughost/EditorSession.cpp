#include "EditorSession.h"

#include <chrono>
#include <cstdio>
#include <optional>

#include "EditorSessionSteps.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string windowTitle(const PluginInstance& plugin) {
  const std::string name = plugin.effectName();
  return "plughost: " + (name.empty() ? std::string("plug-in editor") : name);
}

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
      window_(display, plugin.editorSize().value_or(kFallbackEditorSize), windowTitle(plugin)) {
  host_.setEvents(&printer_);
}

EditorSession::~EditorSession() {
  host_.setEvents(nullptr);
}

void EditorSession::run(const GuiSettings& settings) {
  const StopSignals signals;
  window_.showAndWaitUntilMapped();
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
  if (size && *size != window_.size()) {
    window_.resize(*size);
  }
}

bool EditorSession::resizeWindow(EditorSize size) {
  if (window_.destroyed()) {
    return false;
  }
  window_.resize(size);
  return true;
}

EditorSession::End EditorSession::idleUntilEnd(OpenEditor& editor, const GuiSettings& settings,
                                               const StopSignals& signals) {
  const auto start = Clock::now();
  auto nextIdle = start;
  int passes = 0;
  while (true) {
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
      nextIdle += kEditorIdlePeriod;
      if (nextIdle <= now) {
        nextIdle = now + kEditorIdlePeriod;  // more than a period late: no burst of passes
      }
      continue;
    }
    if (editorShowingTimeUp(settings, passes, now - start)) {
      return End::TimeUp;
    }
    display_.waitForInput(std::chrono::ceil<std::chrono::milliseconds>(nextIdle - now));
  }
}

void EditorSession::finish(OpenEditor& editor, End end, const std::string& screenshotPath) {
  std::optional<RgbImage> picture;
  if (!screenshotPath.empty() && end != End::WindowDestroyed) {
    picture = window_.capture();
  }
  closeEditorAndWriteScreenshot(editor, printer_, reasonText(end), screenshotPath, picture);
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
  return "";
}
