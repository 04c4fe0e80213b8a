// A test plug-in with an X11 editor, for plughost gui; FakeEditorModel.h says
// what it shows and does. The editor is a child window of the host's window,
// on a connection of its own to the display of the Display* that the host
// passes in effEditOpen's value (it refuses to open without one); it reads its
// events only in effEditIdle.
//
// One more setting in the environment:
//   FAKE_EDITOR_X_ERROR=1  effEditOpen also maps a window that does not
//                          exist, an X error on the editor's connection
#include <X11/Xlib.h>

#include "FakeEditorModel.h"
#include "FakeRecord.h"

namespace {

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
  explicit EditorEffect(audioMasterCallback host) : model_(record_, host) {
    FakeRecord<EditorEffect>::fill(
        record_, this,
        {FakeEditorModel::kParameterCount, 2, 2, effFlagsHasEditor | effFlagsCanReplacing,
         fourCharCode("FkEd"), 1, 0});
  }
  ~EditorEffect() { closeEditor(); }
  EditorEffect(const EditorEffect&) = delete;
  EditorEffect& operator=(const EditorEffect&) = delete;

  AEffect* record() { return &record_; }

  intptr_t dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr, float) {
    switch (opcode) {
      case effOpen:
        model_.note("open");
        return 0;
      case effClose:
        model_.note("close");
        return 0;
      case effEditGetRect:
        return model_.giveRect(ptr, child_ != nullptr);
      case effEditOpen:
        return openEditor(reinterpret_cast<Display*>(value), reinterpret_cast<uintptr_t>(ptr));
      case effEditClose:
        if (child_ != nullptr) {
          model_.closed();
          closeEditor();
        }
        return 1;
      case effEditIdle:
        idle();
        return 1;
      case effGetParamName: {
        const char* name = FakeEditorModel::parameterName(index);
        return name != nullptr ? copyText(ptr, name) : 0;
      }
      case effGetEffectName:
        return copyText(ptr, "Fake Editor");
      default:
        return 0;
    }
  }

  void setParameter(int32_t index, float value) { model_.setParameter(index, value); }
  float getParameter(int32_t index) const { return model_.getParameter(index); }

  template <typename Sample>
  void process(Sample** inputs, Sample** outputs, int32_t frames) {
    for (int32_t i = 0; i < frames; ++i) {
      outputs[0][i] = inputs[0][i];
      outputs[1][i] = inputs[1][i];
    }
  }

 private:
  intptr_t openEditor(Display* hostDisplay, uintptr_t parent) {
    closeEditor();
    if (hostDisplay == nullptr || parent == 0) {
      return 0;
    }
    model_.opened();
    child_ =
        new ChildWindow(hostDisplay, static_cast<Window>(parent), model_.width(), model_.height());
    if (!child_->valid()) {
      closeEditor();
      return 0;
    }
    if (!FakeEditorModel::environment("FAKE_EDITOR_X_ERROR").empty()) {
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
    model_.idled();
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
        if (event.xbutton.button == Button1) {
          model_.leftRelease();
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
    if (button.button == Button1) {
      model_.leftPress(button.x);
    } else if (button.button == Button3 && model_.grow()) {
      child_->resize(model_.width(), model_.height());
    } else {
      return;
    }
    paint();
  }

  void paint() { child_->fill(model_.colour(), model_.width(), model_.height()); }

  AEffect record_;
  FakeEditorModel model_;
  ChildWindow* child_ = nullptr;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback host) {
  if (host(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f) == 0) {
    return nullptr;
  }
  return (new EditorEffect(host))->record();
}
