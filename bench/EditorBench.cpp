// Cost of the editor, as a host sees it through the plug-in record:
// - creating and closing the effect, which loads the editor's background;
// - opening and closing the editor without a window (the frame, the eight
//   controls and their three images decoded);
// - opening the editor in an X11 window, painting it once and closing it;
// - an idle call with nothing to redraw, without and with a window.
// The window cases need an X server (DISPLAY, for example under xvfb-run);
// without one they are left out with a message.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>

#include "editor/VSTShellGui.h"
#include "host/EffectFactory.h"
#include "vstgui/CFrame.h"

// After the project's headers, whose names Xlib's macros would spoil.
#include <X11/Xlib.h>

namespace {

constexpr int kWidth = 500;
constexpr int kHeight = 134;

intptr_t dispatch(AEffect* record, int32_t opcode, void* ptr = nullptr) {
  return record->dispatcher(record, opcode, 0, 0, ptr, 0.0f);
}

// The host's side: its own connection and a top-level window to embed in.
struct HostWindow {
  Display* display = nullptr;
  Window window = 0;

  bool open() {
    display = XOpenDisplay(nullptr);
    if (display == nullptr) {
      return false;
    }
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    window =
        XCreateWindow(display, DefaultRootWindow(display), 0, 0, kWidth, kHeight, 0, CopyFromParent,
                      InputOutput, CopyFromParent, CWOverrideRedirect, &attributes);
    XMapWindow(display, window);
    XSync(display, False);
    return true;
  }
  void close() {
    if (display != nullptr) {
      XDestroyWindow(display, window);
      XCloseDisplay(display);
      display = nullptr;
    }
  }
  void* handle() const { return reinterpret_cast<void*>(static_cast<uintptr_t>(window)); }
};

HostWindow hostWindow;

void BM_EffectCreateAndClose(benchmark::State& state) {
  for (auto _ : state) {
    AEffect* record = createEffectInstance(nullptr)->getAeffect();
    benchmark::DoNotOptimize(record);
    dispatch(record, effClose);
  }
}
BENCHMARK(BM_EffectCreateAndClose)->Unit(benchmark::kMillisecond);

void BM_EditorOpenCloseWithoutWindow(benchmark::State& state) {
  AEffect* record = createEffectInstance(nullptr)->getAeffect();
  for (auto _ : state) {
    dispatch(record, effEditOpen);
    dispatch(record, effEditClose);
  }
  dispatch(record, effClose);
}
BENCHMARK(BM_EditorOpenCloseWithoutWindow)->Unit(benchmark::kMillisecond);

void BM_EditorIdleNothingDirty(benchmark::State& state, bool inWindow) {
  AudioEffect* effect = createEffectInstance(nullptr);
  AEffect* record = effect->getAeffect();
  dispatch(record, effEditOpen, inWindow ? hostWindow.handle() : nullptr);
  // The first idle draws everything; a frame without a window is drawn here.
  dispatch(record, effEditIdle);
  VSTGUI::CFrame* frame = static_cast<VSTShellGui*>(effect->getEditor())->getFrame();
  if (!inWindow) {
    frame->draw(nullptr);
  }
  dispatch(record, effEditIdle);
  for (auto _ : state) {
    dispatch(record, effEditIdle);
  }
  if (frame->isDirty()) {
    state.SkipWithError("the editor was still dirty");
  }
  dispatch(record, effClose);
}

// The first idle after open paints the whole window: the frame starts dirty.
void BM_EditorOpenPaintCloseInWindow(benchmark::State& state) {
  AEffect* record = createEffectInstance(nullptr)->getAeffect();
  for (auto _ : state) {
    if (dispatch(record, effEditOpen, hostWindow.handle()) != 1) {
      state.SkipWithError("the editor's window could not be made");
      break;
    }
    dispatch(record, effEditIdle);
    dispatch(record, effEditClose);
  }
  XSync(hostWindow.display, False);
  dispatch(record, effClose);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RegisterBenchmark("BM_EditorIdleNothingDirty/withoutWindow", BM_EditorIdleNothingDirty,
                               false)
      ->Unit(benchmark::kMicrosecond);
  if (hostWindow.open()) {
    benchmark::RegisterBenchmark("BM_EditorOpenPaintCloseInWindow", BM_EditorOpenPaintCloseInWindow)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_EditorIdleNothingDirty/inWindow", BM_EditorIdleNothingDirty,
                                 true)
        ->Unit(benchmark::kMicrosecond);
  } else {
    std::fprintf(stderr,
                 "No X display (DISPLAY unset or no server): the window benchmarks are left "
                 "out. Run under xvfb-run for them.\n");
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  hostWindow.close();
  return 0;
}
