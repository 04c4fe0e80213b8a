// A test plug-in with an X11 editor, for plughost gui. Two parameters,
// "Level" (default 0.25) and "Switch" (default 0). The editor is a 200 x 100
// child window of the host's window, on a connection of its own to the
// display of the Display* that the host passes in effEditOpen's value; it
// reads its events only in effEditIdle. It paints itself in one colour:
// red = Level x 255 rounded, green 0x80, blue 0xFF with Switch on, else 0.
//
// Mouse, in the editor's coordinates:
//   button 1 at x < 100   begin-edit 0, Level = x / 100 (automated); end-edit 0
//                         on release
//   button 1 at x >= 100  begin-edit 1, Switch toggled (automated); end-edit 1
//                         on release
//   button 3              asks the host for a 300 x 100 window
//                         (audioMasterSizeWindow) and grows to it if allowed
//
// Environment, read at the entry point:
//   FAKE_EDITOR_RECT=after-open  effEditGetRect gives no rectangle until the
//                                editor is open
//   FAKE_EDITOR_RECT=grows       120 x 60 until the editor is open, then 200 x 100
//   FAKE_EDITOR_X_ERROR=1        effEditOpen also maps a window that does not
//                                exist, an X error on the editor's connection
//   FAKE_PLUGIN_LOG=FILE         one line per call of the plug-in's and the
//                                editor's life: open, edit-get-rect, edit-open,
//                                edit-close idle=N (N: idle calls while open),
//                                close
#include <X11/Xlib.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FakeRecord.h"

namespace {

constexpr const char* kNames[] = {"Level", "Switch"};
constexpr int32_t kParameterCount = 2;
constexpr int16_t kWidth = 200;
constexpr int16_t kHeight = 100;
constexpr int16_t kGrownWidth = 300;
// Level's part of the editor: x from 0 to 99 gives 0.00 to 0.99.
constexpr int kLevelWidth = 100;

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// Like a real editor, the fake keeps X errors of its own calls to itself:
// its window may go at any moment with the host's. The host's handler comes
// back once the server has answered the calls.
class ErrorTrap {
 public:
  explicit ErrorTrap(Display* display)
      : display_(display), previous_(XSetErrorHandler(&ErrorTrap::ignore)) {}
  ~ErrorTrap() {
    XSync(display_, False);
    XSetErrorHandler(previous_);
  }
  ErrorTrap(const ErrorTrap&) = delete;
  ErrorTrap& operator=(const ErrorTrap&) = delete;

 private:
  static int ignore(Display*, XErrorEvent*) { return 0; }

  Display* display_;
  XErrorHandler previous_;
};

// The window inside the host's window, on the editor's own connection.
class ChildWindow {
 public:
  ChildWindow(Display* hostDisplay, Window parent, int width, int height)
      : display_(XOpenDisplay(DisplayString(hostDisplay))) {
    if (display_ == nullptr) {
      return;
    }
    window_ = XCreateSimpleWindow(display_, parent, 0, 0, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height), 0, 0, 0);
    XSelectInput(display_, window_,
                 ExposureMask | ButtonPressMask | ButtonReleaseMask | StructureNotifyMask);
    XMapWindow(display_, window_);
    XFlush(display_);
  }
  ~ChildWindow() {
    if (display_ == nullptr) {
      return;
    }
    // The host may have destroyed its window, and ours with it, before
    // closing the editor: the DestroyNotify says so.
    XSync(display_, False);
    XEvent event;
    while (XCheckTypedWindowEvent(display_, window_, DestroyNotify, &event) != 0) {
      gone_ = true;
    }
    if (!gone_) {
      const ErrorTrap trap(display_);
      XDestroyWindow(display_, window_);
    }
    XCloseDisplay(display_);
  }
  ChildWindow(const ChildWindow&) = delete;
  ChildWindow& operator=(const ChildWindow&) = delete;

  bool valid() const { return display_ != nullptr; }
  Display* display() const { return display_; }
  void markGone() { gone_ = true; }

  void fill(unsigned long colour, int width, int height) {
    if (gone_) {
      return;
    }
    const ErrorTrap trap(display_);
    XSetForeground(display_, DefaultGC(display_, DefaultScreen(display_)), colour);
    XFillRectangle(display_, window_, DefaultGC(display_, DefaultScreen(display_)), 0, 0,
                   static_cast<unsigned>(width), static_cast<unsigned>(height));
  }
  void resize(int width, int height) {
    const ErrorTrap trap(display_);
    XResizeWindow(display_, window_, static_cast<unsigned>(width), static_cast<unsigned>(height));
  }
  // A request about a window that does not exist, answered at once: the
  // error reaches the process's handler, the host's.
  void makeError() {
    XMapWindow(display_, 0x1);
    XSync(display_, False);
  }

 private:
  Display* display_;
  Window window_ = 0;
  bool gone_ = false;
};

class EditorEffect {
 public:
  explicit EditorEffect(audioMasterCallback host)
      : host_(host), rectMode_(environment("FAKE_EDITOR_RECT")) {
    FakeRecord<EditorEffect>::fill(record_, this,
                                   {kParameterCount, 2, 2, effFlagsHasEditor | effFlagsCanReplacing,
                                    fourCharCode("FkEd"), 1, 0});
    const std::string logPath = environment("FAKE_PLUGIN_LOG");
    log_ = logPath.empty() ? nullptr : std::fopen(logPath.c_str(), "a");
    rect_ = {0, 0, rectMode_ == "grows" ? int16_t{60} : kHeight,
             rectMode_ == "grows" ? int16_t{120} : kWidth};
  }
  ~EditorEffect() {
    closeEditor();
    if (log_ != nullptr) {
      std::fclose(log_);
    }
  }
  EditorEffect(const EditorEffect&) = delete;
  EditorEffect& operator=(const EditorEffect&) = delete;

  AEffect* record() { return &record_; }

  intptr_t dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr, float) {
    switch (opcode) {
      case effOpen:
        note("open");
        return 0;
      case effClose:
        note("close");
        return 0;
      case effEditGetRect:
        note("edit-get-rect");
        return giveRect(ptr);
      case effEditOpen:
        note("edit-open");
        return openEditor(reinterpret_cast<Display*>(value), reinterpret_cast<uintptr_t>(ptr));
      case effEditClose:
        note("edit-close idle=" + std::to_string(idleCalls_));
        closeEditor();
        return 1;
      case effEditIdle:
        idle();
        return 1;
      case effGetParamName:
        return index >= 0 && index < kParameterCount ? copyText(ptr, kNames[index]) : 0;
      case effGetEffectName:
        return copyText(ptr, "Fake Editor");
      default:
        return 0;
    }
  }

  void setParameter(int32_t index, float value) {
    if (index >= 0 && index < kParameterCount) {
      values_[index] = value;
    }
  }
  float getParameter(int32_t index) const {
    return index >= 0 && index < kParameterCount ? values_[index] : 0.0f;
  }

  template <typename Sample>
  void process(Sample** inputs, Sample** outputs, int32_t frames) {
    for (int32_t i = 0; i < frames; ++i) {
      outputs[0][i] = inputs[0][i];
      outputs[1][i] = inputs[1][i];
    }
  }

 private:
  void note(const std::string& line) {
    if (log_ != nullptr) {
      std::fprintf(log_, "%s\n", line.c_str());
      std::fflush(log_);
    }
  }

  intptr_t giveRect(void* ptr) {
    if (ptr == nullptr) {
      return 0;
    }
    const bool known = child_ != nullptr || rectMode_ != "after-open";
    *static_cast<ERect**>(ptr) = known ? &rect_ : nullptr;
    return known ? 1 : 0;
  }

  intptr_t openEditor(Display* hostDisplay, uintptr_t parent) {
    closeEditor();
    if (hostDisplay == nullptr || parent == 0) {
      return 0;
    }
    rect_ = {0, 0, kHeight, kWidth};
    child_ = new ChildWindow(hostDisplay, static_cast<Window>(parent), width(), height());
    if (!child_->valid()) {
      closeEditor();
      return 0;
    }
    idleCalls_ = 0;
    if (!environment("FAKE_EDITOR_X_ERROR").empty()) {
      child_->makeError();
    }
    return 1;
  }

  void closeEditor() {
    delete child_;
    child_ = nullptr;
  }

  void idle() {
    if (child_ == nullptr) {
      return;
    }
    ++idleCalls_;
    while (XPending(child_->display()) > 0) {
      XEvent event;
      XNextEvent(child_->display(), &event);
      handle(event);
    }
  }

  void handle(const XEvent& event) {
    switch (event.type) {
      case Expose:
        if (event.xexpose.count == 0) {
          paint();
        }
        break;
      case ButtonPress:
        press(event.xbutton);
        break;
      case ButtonRelease:
        if (event.xbutton.button == Button1 && gesture_ >= 0) {
          host_(&record_, audioMasterEndEdit, gesture_, 0, nullptr, 0.0f);
          gesture_ = -1;
        }
        break;
      case DestroyNotify:
        child_->markGone();
        break;
      default:
        break;
    }
  }

  void press(const XButtonEvent& button) {
    if (button.button == Button3) {
      grow();
      return;
    }
    if (button.button != Button1) {
      return;
    }
    gesture_ = button.x < kLevelWidth ? 0 : 1;
    host_(&record_, audioMasterBeginEdit, gesture_, 0, nullptr, 0.0f);
    const float value = gesture_ == 0 ? static_cast<float>(button.x) / kLevelWidth
                                      : (values_[1] > 0.5f ? 0.0f : 1.0f);
    setParameterAutomated(gesture_, value);
    paint();
  }

  void setParameterAutomated(int32_t index, float value) {
    setParameter(index, value);
    host_(&record_, audioMasterAutomate, index, 0, nullptr, value);
  }

  void grow() {
    if (host_(&record_, audioMasterSizeWindow, kGrownWidth, kHeight, nullptr, 0.0f) == 0) {
      return;
    }
    rect_.right = kGrownWidth;
    child_->resize(width(), height());
    paint();
  }

  void paint() {
    const float level = values_[0] < 0.0f ? 0.0f : (values_[0] > 1.0f ? 1.0f : values_[0]);
    const auto red = static_cast<unsigned long>(std::lround(level * 255.0f));
    const unsigned long blue = values_[1] > 0.5f ? 0xFFu : 0x00u;
    child_->fill((red << 16) | (0x80u << 8) | blue, width(), height());
  }

  int width() const { return rect_.right - rect_.left; }
  int height() const { return rect_.bottom - rect_.top; }

  AEffect record_;
  audioMasterCallback host_;
  std::string rectMode_;
  FILE* log_ = nullptr;
  ERect rect_;
  ChildWindow* child_ = nullptr;
  float values_[kParameterCount] = {0.25f, 0.0f};
  int32_t gesture_ = -1;
  int idleCalls_ = 0;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback host) {
  if (host(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f) == 0) {
    return nullptr;
  }
  return (new EditorEffect(host))->record();
}
