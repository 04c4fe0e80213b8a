#include "Win32EditorSession.h"

#include <cstdio>
#include <optional>

#include "tools/plughost/EditorSessionSteps.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr UINT kIdlePeriodMs = static_cast<UINT>(kEditorIdlePeriod.count());

std::string handleText(HWND window) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%llx",
                static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(window)));
  return text;
}

}  // namespace

Win32EditorSession::Win32EditorSession(PluginInstance& plugin, HostCallback& host,
                                       std::ostream& out)
    : plugin_(plugin),
      host_(host),
      printer_(out, [this](EditorSize size) { return resizeWindow(size); }),
      window_(plugin.editorSize().value_or(kFallbackEditorSize), "guihost", [this] { idle(); }) {
  SetWindowTextA(window_.handle(), ("guihost " + handleText(window_.handle())).c_str());
  host_.setEvents(&printer_);
}

Win32EditorSession::~Win32EditorSession() {
  host_.setEvents(nullptr);
}

void Win32EditorSession::run(const GuiSettings& settings) {
  settings_ = &settings;
  window_.show();
  OpenEditor editor(plugin_, window_.handle(), 0);
  adoptSizeAfterOpen();
  printer_.editorOpened(window_.size(), windowText());
  editor_ = &editor;
  start_ = Clock::now();
  window_.startTimer(kIdlePeriodMs);
  window_.runMessageLoop([this] { return window_.closeRequested() || timeUp(); });
  window_.stopTimer();
  editor_ = nullptr;
  finish(editor, settings.screenshotPath);
}

void Win32EditorSession::adoptSizeAfterOpen() {
  const std::optional<EditorSize> size = plugin_.editorSize();
  if (size && *size != window_.size()) {
    window_.resize(*size);
  }
}

bool Win32EditorSession::resizeWindow(EditorSize size) {
  if (window_.destroyed()) {
    return false;
  }
  window_.resize(size);
  return true;
}

// A plug-in that runs a message loop of its own inside its idle (a modal
// dialog, a drag) lets the timer fire again: that tick is skipped.
void Win32EditorSession::idle() {
  if (editor_ == nullptr || idling_) {
    return;
  }
  idling_ = true;
  editor_->idle();
  ++passes_;
  idling_ = false;
}

bool Win32EditorSession::timeUp() const {
  return editorShowingTimeUp(*settings_, passes_, Clock::now() - start_);
}

std::string Win32EditorSession::windowText() const {
  const POINT origin = window_.clientOrigin();
  return handleText(window_.handle()) + " at " + std::to_string(origin.x) + "," +
         std::to_string(origin.y);
}

void Win32EditorSession::finish(OpenEditor& editor, const std::string& screenshotPath) {
  std::optional<RgbImage> picture;
  if (!screenshotPath.empty() && !window_.destroyed()) {
    picture = window_.capture();
  }
  closeEditorAndWriteScreenshot(editor, printer_, reasonText(), screenshotPath, picture);
}

const char* Win32EditorSession::reasonText() const {
  if (window_.destroyed()) {
    return "window destroyed";
  }
  return window_.closeRequested() ? "window closed" : "time up";
}
