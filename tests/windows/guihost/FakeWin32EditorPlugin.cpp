// A test plug-in DLL with a Win32 editor, for the Windows test host;
// tests/plughost/FakeEditorModel.h says what it shows and does. The editor
// is a child window of the HWND that the host passes in effEditOpen's ptr.
// It takes no keyboard focus: the wheel reaches it only when the host hands
// it on.
#include <windows.h>

#include "tests/plughost/FakeEditorModel.h"
#include "tests/plughost/FakeRecord.h"

namespace {

constexpr wchar_t kClassName[] = L"FakeWin32Editor";

// Looks up the DLL that holds this function by its address, without adding a reference. The window
// class and window then belong to the plug-in, not to the host program.
HINSTANCE module() {
  HMODULE handle = nullptr;
  GetModuleHandleExW(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCWSTR>(&module), &handle);
  return handle;
}

class EditorEffect {
 public:
  // record_ is declared before model_, so it exists when the model takes it. fill then sets the
  // record's values and ties it to this object.
  explicit EditorEffect(audioMasterCallback host) : model_(record_, host) {
    FakeRecord<EditorEffect>::fill(
        record_, this,
        {FakeEditorModel::kParameterCount, 2, 2, effFlagsHasEditor | effFlagsCanReplacing,
         fourCharCode("FkWe"), 1, 0});
  }
  ~EditorEffect() { closeEditor(); }
  EditorEffect(const EditorEffect&) = delete;
  EditorEffect& operator=(const EditorEffect&) = delete;

  AEffect* record() { return &record_; }

  intptr_t dispatch(int32_t opcode, int32_t index, intptr_t, void* ptr, float) {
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
        // The parent HWND arrives in ptr. A null parent opens nothing and returns 0.
        return openEditor(static_cast<HWND>(ptr));
      case effEditClose:
        // The model hears of a close only when a window is open, but the answer is 1 either way.
        if (child_ != nullptr) {
          model_.closed();
          closeEditor();
        }
        return 1;
      case effEditIdle:
        if (child_ != nullptr) {
          model_.idled();
        }
        return 1;
      case effGetParamName: {
        const char* name = FakeEditorModel::parameterName(index);
        // An unknown parameter index writes nothing and returns 0.
        return name != nullptr ? copyText(ptr, name) : 0;
      }
      case effGetEffectName:
        return copyText(ptr, "Fake Win32 Editor");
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
  static void registerClass() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &EditorEffect::windowProc;
    windowClass.hInstance = module();
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.lpszClassName = kClassName;
    RegisterClassExW(&windowClass);
  }

  intptr_t openEditor(HWND parent) {
    // Opening again first destroys the current window, so there is at most one editor window.
    closeEditor();
    if (parent == nullptr) {
      return 0;
    }
    model_.opened();
    registerClass();
    child_ = CreateWindowExW(0, kClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0, model_.width(),
                             model_.height(), parent, nullptr, module(), nullptr);
    if (child_ == nullptr) {
      return 0;
    }
    // GWLP_USERDATA is set only after creation. Messages sent during CreateWindowExW find no
    // object in windowProc and go to DefWindowProcW.
    SetWindowLongPtrW(child_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    return 1;
  }

  void closeEditor() {
    if (child_ != nullptr) {
      DestroyWindow(child_);
      child_ = nullptr;
      // The class is unregistered only after its window is gone, and openEditor registers it again
      // on every open.
      UnregisterClassW(kClassName, module());
    }
  }

  static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<EditorEffect*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return self != nullptr ? self->handle(message, wParam, lParam)
                           : DefWindowProcW(window, message, wParam, lParam);
  }

  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_PAINT:
        paint();
        return 0;
      case WM_LBUTTONDOWN:
        // The capture keeps the button release coming to this window when the pointer leaves it.
        // The short cast keeps a captured x to the left of the window negative.
        SetCapture(child_);
        model_.leftPress(static_cast<short>(LOWORD(lParam)));
        InvalidateRect(child_, nullptr, FALSE);
        return 0;
      case WM_LBUTTONUP:
        ReleaseCapture();
        model_.leftRelease();
        return 0;
      case WM_RBUTTONDOWN:
        // The window is resized only when grow reports a change, to the model's new size.
        if (model_.grow()) {
          SetWindowPos(child_, nullptr, 0, 0, model_.width(), model_.height(),
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
          InvalidateRect(child_, nullptr, FALSE);
        }
        return 0;
      case WM_MOUSEWHEEL:
        // The delta is counted in whole notches: +120 gives 1 and -240 gives -2. Any part of a
        // notch is dropped by the integer division, so a delta of 60 gives 0.
        model_.wheel(GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA);
        InvalidateRect(child_, nullptr, FALSE);
        return 0;
      default:
        return DefWindowProcW(child_, message, wParam, lParam);
    }
  }

  void paint() {
    PAINTSTRUCT paint;
    HDC context = BeginPaint(child_, &paint);
    // The colour is read as 0xRRGGBB, so 0x336699 paints RGB(0x33, 0x66, 0x99).
    const unsigned long colour = model_.colour();
    HBRUSH brush =
        CreateSolidBrush(RGB((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF));
    const RECT all{0, 0, model_.width(), model_.height()};
    FillRect(context, &all, brush);
    // A new brush is made and deleted on every paint.
    DeleteObject(brush);
    EndPaint(child_, &paint);
  }

  AEffect record_;
  FakeEditorModel model_;
  HWND child_ = nullptr;
};

}  // namespace

extern "C" __declspec(dllexport) AEffect* VSTPluginMain(audioMasterCallback host) {
  // A host that answers the version request with 0 gets no plug-in. Otherwise the effect lives on
  // the heap and is reached through its record.
  if (host(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f) == 0) {
    return nullptr;
  }
  return (new EditorEffect(host))->record();
}
