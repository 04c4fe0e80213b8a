/*
 * Shows one plug-in editor from start to end: the constructor sizes and titles the window and
 * hands the host a printer for its events, run opens the editor and spins the window's message
 * loop, and finish takes the screenshot and closes the editor. The window's timer calls idle, and
 * the loop asks timeUp and the close flag before each message. editor_, start_ and settings_ are
 * set only inside run, and editor_ is cleared before finish closes the editor.
 */
#include "Win32EditorSession.h"

#include <cstdio>
#include <optional>

#include "tools/plughost/PngFile.h"
#include "tools/plughost/ToolError.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr UINT kIdlePeriodMs = 20;
// Idle passes before a screenshot: editors paint in their idle time.
constexpr int kPaintPasses = 5;
// For plug-ins that know their editor's size only once it is open.
constexpr EditorSize kFallbackSize{400, 300};

// The title and the editor-open line both use this, so they give the same text; 32 chars hold 0x,
// sixteen hex digits and the terminator.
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
      window_(plugin.editorSize().value_or(kFallbackSize), "guihost", [this] { idle(); }) {
  // Set after creation, since the handle in the title exists only once the window does.
  SetWindowTextA(window_.handle(), ("guihost " + handleText(window_.handle())).c_str());
  host_.setEvents(&printer_);
}

Win32EditorSession::~Win32EditorSession() {
  // Unhooks the printer so the host is not left pointing at a member that is about to go.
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
  // The condition is tested before each wait, so closing or running out of time ends the loop at
  // the next message, often the next timer tick.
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
  const bool screenshot = !settings_->screenshotPath.empty();
  // With a screenshot, five idle passes come first: at 20 ms a tick that is at least 100 ms, even
  // when --seconds is shorter.
  if (screenshot && passes_ < kPaintPasses) {
    return false;
  }
  if (!settings_->seconds) {
    // Without --seconds, a screenshot run stops after the paint passes; otherwise only closing the
    // window ends it.
    return screenshot;
  }
  return Clock::now() - start_ >= std::chrono::duration<double>(*settings_->seconds);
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
  editor.close();
  printer_.editorClosed(reasonText());
  if (screenshotPath.empty()) {
    return;
  }
  if (!picture) {
    throw ToolError("no screenshot: the window was destroyed before the editor closed");
  }
  writePngFile(screenshotPath, *picture);
  printer_.screenshotWritten(screenshotPath, picture->size);
}

const char* Win32EditorSession::reasonText() const {
  if (window_.destroyed()) {
    return "window destroyed";
  }
  return window_.closeRequested() ? "window closed" : "time up";
}
