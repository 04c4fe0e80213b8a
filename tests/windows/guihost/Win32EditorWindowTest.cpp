// The Windows test host's window with a child window standing in for an
// editor: where wheel messages end up, closing, the idle timer, resizing and
// reading the pixels back.
#include "Win32EditorWindow.h"

#include <gtest/gtest.h>

namespace {

constexpr wchar_t kChildClass[] = L"Win32EditorWindowTestChild";
constexpr COLORREF kChildColour = RGB(200, 10, 20);
constexpr EditorSize kSize{200, 100};
// The child covers the left half of the client area.
constexpr int kChildWidth = 100;

// Counts the wheel messages that reach it and passes them on, as
// DefWindowProc does, to its parent.
class Child {
 public:
  explicit Child(HWND parent) {
    static const bool registered = [] {
      WNDCLASSEXW windowClass{};
      windowClass.cbSize = sizeof windowClass;
      windowClass.lpfnWndProc = &Child::windowProc;
      windowClass.hInstance = GetModuleHandleW(nullptr);
      windowClass.hbrBackground = CreateSolidBrush(kChildColour);
      windowClass.lpszClassName = kChildClass;
      return RegisterClassExW(&windowClass) != 0;
    }();
    EXPECT_TRUE(registered);
    window_ = CreateWindowExW(0, kChildClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, kChildWidth,
                              kSize.height, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
  }
  ~Child() { DestroyWindow(window_); }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  HWND handle() const { return window_; }
  static int wheels() { return wheels_; }
  static void forgetWheels() { wheels_ = 0; }

 private:
  static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_MOUSEWHEEL) {
      ++wheels_;
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }

  static int wheels_;
  HWND window_ = nullptr;
};

int Child::wheels_ = 0;

// One window for all tests: under Wine without a window manager, hiding or
// destroying a captioned window waits two seconds for a manager that never
// answers. Tests that change the window put it back.
class Win32EditorWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    window_ = new Win32EditorWindow(kSize, "window test", [] { ++ticks_; });
    window_->show();
    child_ = new Child(window_->handle());
  }
  static void TearDownTestSuite() {
    delete child_;
    delete window_;
  }

  // Handles what is queued now, then stops.
  static void handleQueuedMessages() {
    PostQuitMessage(0);
    window_->runMessageLoop([] { return false; });
  }

  // A point of the client area in screen coordinates, as wheel messages
  // carry it.
  static LPARAM screenPoint(int x, int y) {
    const POINT origin = window_->clientOrigin();
    return MAKELPARAM(origin.x + x, origin.y + y);
  }

  static Win32EditorWindow* window_;
  static Child* child_;
  static int ticks_;
};

Win32EditorWindow* Win32EditorWindowTest::window_ = nullptr;
Child* Win32EditorWindowTest::child_ = nullptr;
int Win32EditorWindowTest::ticks_ = 0;

struct WheelCase {
  const char* label;
  bool toChild;  // else to the host's window, which has the focus
  int x;
  int childWheels;
};

void PrintTo(const WheelCase& wheelCase, std::ostream* out) {
  *out << wheelCase.label;
}

class Win32EditorWindowWheel : public Win32EditorWindowTest,
                               public ::testing::WithParamInterface<WheelCase> {};

TEST_P(Win32EditorWindowWheel, ReachesTheChildUnderThePointerOnce) {
  Child::forgetWheels();
  const HWND target = GetParam().toChild ? child_->handle() : window_->handle();
  PostMessageW(target, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), screenPoint(GetParam().x, 50));
  handleQueuedMessages();
  EXPECT_EQ(Child::wheels(), GetParam().childWheels);
}

INSTANTIATE_TEST_SUITE_P(Cases, Win32EditorWindowWheel,
                         ::testing::Values(WheelCase{"ToHostWindowOverChild", false, 30, 1},
                                           WheelCase{"ToChildOverChild", true, 30, 1},
                                           WheelCase{"ToHostWindowBesideChild", false, 150, 0}),
                         [](const ::testing::TestParamInfo<WheelCase>& testCase) {
                           return testCase.param.label;
                         });

TEST_F(Win32EditorWindowTest, CloseRequestLeavesTheWindowForTheEditorToClose) {
  SendMessageW(window_->handle(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(window_->closeRequested());
  EXPECT_FALSE(window_->destroyed());
  EXPECT_NE(IsWindow(window_->handle()), FALSE);
}

TEST_F(Win32EditorWindowTest, MessageLoopRunsTheTimerUntilFinished) {
  ticks_ = 0;
  window_->startTimer(10);
  window_->runMessageLoop([] { return ticks_ >= 3; });
  window_->stopTimer();
  EXPECT_EQ(ticks_, 3);
}

TEST_F(Win32EditorWindowTest, ResizeGivesTheClientAreaTheNewSize) {
  window_->resize({300, 120});
  RECT client{};
  GetClientRect(window_->handle(), &client);
  window_->resize(kSize);
  EXPECT_EQ(client.right - client.left, 300);
  EXPECT_EQ(client.bottom - client.top, 120);
}

TEST_F(Win32EditorWindowTest, CaptureReadsTheChildAndTheBackground) {
  UpdateWindow(window_->handle());
  UpdateWindow(child_->handle());
  const RgbImage picture = window_->capture();
  ASSERT_EQ(picture.size.width, kSize.width);
  ASSERT_EQ(picture.pixels.size(), static_cast<size_t>(kSize.width * kSize.height * 3));
  const auto at = [&picture](int x, int y) {
    const size_t index = (static_cast<size_t>(y) * 200 + static_cast<size_t>(x)) * 3;
    return RGB(picture.pixels[index], picture.pixels[index + 1], picture.pixels[index + 2]);
  };
  EXPECT_EQ(at(10, 10), kChildColour);
  EXPECT_EQ(at(99, 99), kChildColour);
  // The stock dark grey brush behind the child: 0x40 in every channel.
  EXPECT_EQ(at(100, 0), RGB(0x40, 0x40, 0x40));
  EXPECT_EQ(at(199, 99), RGB(0x40, 0x40, 0x40));
}

}  // namespace
