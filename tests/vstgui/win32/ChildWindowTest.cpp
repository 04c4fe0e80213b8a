// The frame's child window on Windows, in real windows: what the window
// procedure tells its client, the window class's lifetime, painting, capture,
// cursors and the window's place among the host's windows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "vstgui/platform/Window.h"
#include "vstgui/platform/win32/SystemFacts.h"

namespace VSTGUI {
namespace testing {
namespace {

using platform::ChildWindow;
using Calls = std::vector<std::string>;

// LoadCursorW with a null instance returns the shared system cursor, so the same handle comes back
// on every call and can be compared with what GetCursor reports. The IDC_ identifiers are integer
// resource ids, hence the cast to the wide string type.
HCURSOR systemCursor(LPCSTR identifier) {
  return LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(identifier));
}

// A host window with the child inside, at the editor's size, the pointer away
// from both and every message of their creation handled.
class ChildWindowTest : public ::testing::Test {
 protected:
  // The pointer is moved to (0, 0), outside the host placed at (100, 80), so no real mouse move
  // reaches the child while a test runs. The creation messages are pumped before the calls are
  // cleared, so each test sees only the calls its own steps cause.
  void SetUp() override {
    SetCursorPos(0, 0);
    host = makeHostWindow(100, 80, 640, 400);
    ASSERT_NE(host, nullptr);
    child = ChildWindow::create(host, 500, 134, client);
    ASSERT_NE(child, nullptr);
    window = static_cast<HWND>(child->getHandle());
    pumpMessages();
    client.calls.clear();
  }

  // The child object is reset before its host is destroyed, so the object destroys its own window.
  // Keys and capture are reset so that held keys or a capture do not carry into the next test.
  void TearDown() override {
    child.reset();
    DestroyWindow(host);
    setKeysDown({});
    ReleaseCapture();
    pumpMessages();
  }

  // SendMessageW runs the window procedure before it returns, so the client's calls are already
  // recorded when a test checks them.
  LRESULT send(UINT message, WPARAM wParam, LPARAM lParam) {
    return SendMessageW(window, message, wParam, lParam);
  }

  // The client is declared before the child, so the client is destroyed after it; the child keeps
  // calling the client it was created with until it goes.
  RecordingWindowClient client;
  HWND host = nullptr;
  std::unique_ptr<ChildWindow> child;
  HWND window = nullptr;
};

TEST_F(ChildWindowTest, IsAVisibleChildOfTheHostAtTheGivenSize) {
  EXPECT_EQ(GetParent(window), host);
  const LONG style = GetWindowLongW(window, GWL_STYLE);
  const LONG expectedStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  EXPECT_EQ(style & expectedStyle, expectedStyle);
  EXPECT_EQ(style & WS_CAPTION, 0);
  EXPECT_TRUE(IsWindowVisible(window));

  // MapWindowPoints turns the screen rectangle into host client coordinates, so a top-left of 0, 0
  // puts the child at the host's client origin.
  RECT place = windowRect(window);
  MapWindowPoints(HWND_DESKTOP, host, reinterpret_cast<POINT*>(&place), 2);
  EXPECT_EQ(place.left, 0);
  EXPECT_EQ(place.top, 0);
  EXPECT_EQ(clientSize(window).cx, 500);
  EXPECT_EQ(clientSize(window).cy, 134);

  wchar_t text[64] = {};
  GetWindowTextW(window, text, 64);
  EXPECT_EQ(std::wstring(text), L"Window");
  GetClassNameW(window, text, 64);
  EXPECT_EQ(std::wstring(text), expectedChildWindowClassName());
  // The class style and class cursor are checked as the class was registered, with the shared
  // arrow as the class cursor.
  EXPECT_EQ(GetClassLongW(window, GCL_STYLE), 0x4008u);
  EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtrW(window, GCLP_HCURSOR)),
            systemCursor(IDC_ARROW));
}

// The host is shared by all cases, while each child is destroyed at the end of its loop pass.
// Version 5 gets no WS_EX_COMPOSITED but needs a back buffer; versions 6 and 10 get the opposite.
TEST(ChildWindowVersion, SystemsBeforeVersionSixGetNoCompositionButABackBuffer) {
  struct Case {
    DWORD majorVersion;
    bool composited;
    bool backBuffer;
  };
  const Case cases[] = {{5, false, true}, {6, true, false}, {10, true, false}};
  HWND host = makeHostWindow(100, 80, 640, 400);
  for (const Case& c : cases) {
    platform::standInSystemMajorVersion(c.majorVersion);
    RecordingWindowClient client;
    auto child = ChildWindow::create(host, 500, 134, client);
    ASSERT_NE(child, nullptr);
    const LONG extendedStyle = GetWindowLongW(static_cast<HWND>(child->getHandle()), GWL_EXSTYLE);
    EXPECT_EQ((extendedStyle & WS_EX_COMPOSITED) != 0, c.composited) << c.majorVersion;
    EXPECT_EQ(platform::frameNeedsBackBuffer(), c.backBuffer) << c.majorVersion;
  }
  // Passing nullopt clears the version set above, so later tests see the system's own.
  platform::standInSystemMajorVersion(std::nullopt);
  DestroyWindow(host);
}

// The swapped-buttons setting is read when the class is registered: a second
// window that registered the class again would read the changed setting.
TEST(ChildWindowClass, IsRegisteredByTheFirstWindowAndUnregisteredAfterTheLast) {
  // The first window registers the class while buttons are swapped. The second reuses that
  // registration, so a held VK_LBUTTON reports 0x8, the right-button bit, although swapping is off
  // by then.
  HWND host = makeHostWindow(100, 80, 640, 400);
  ASSERT_FALSE(childWindowClassExists());
  RecordingWindowClient firstClient;
  RecordingWindowClient secondClient;
  platform::standInMouseButtonsSwapped(true);
  auto first = ChildWindow::create(host, 500, 134, firstClient);
  platform::standInMouseButtonsSwapped(false);
  auto second = ChildWindow::create(host, 500, 134, secondClient);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  setKeysDown({VK_LBUTTON});
  EXPECT_EQ(second->getCurrentMouseButtons(), 0x8u);

  // The class outlives the first window because the second still uses it.
  first.reset();
  EXPECT_TRUE(childWindowClassExists());
  // The move message carries no button bits, so the result is 0x0 even with VK_LBUTTON held:
  // messages take their buttons from wParam, not from the key state.
  SendMessageW(static_cast<HWND>(second->getHandle()), WM_MOUSEMOVE, 0, MAKELPARAM(5, 6));
  EXPECT_EQ(secondClient.calls, Calls{"moved 5,6 0x0"});
  second.reset();
  EXPECT_FALSE(childWindowClassExists());

  // A new registration reads the setting, now unswapped, so VK_LBUTTON reports 0x2.
  auto third = ChildWindow::create(host, 500, 134, firstClient);
  ASSERT_NE(third, nullptr);
  EXPECT_TRUE(childWindowClassExists());
  EXPECT_EQ(third->getCurrentMouseButtons(), 0x2u);
  third.reset();
  EXPECT_FALSE(childWindowClassExists());

  platform::standInMouseButtonsSwapped(std::nullopt);
  setKeysDown({});
  DestroyWindow(host);
}

TEST(ChildWindowClass, NoWindowAndNoClassWithoutALiveParent) {
  HWND gone = makeHostWindow(100, 80, 640, 400);
  DestroyWindow(gone);
  RecordingWindowClient client;
  // A null parent and a destroyed parent both make create fail without leaving the class
  // registered.
  for (HWND parent : {static_cast<HWND>(nullptr), gone}) {
    EXPECT_EQ(ChildWindow::create(parent, 500, 134, client), nullptr);
    EXPECT_FALSE(childWindowClassExists());
  }
  EXPECT_TRUE(client.calls.empty());
}

// Each string is the event, the point and the button bits. Left is 0x2, middle 0x4, right 0x8,
// shift 0x10, control 0x20, alt 0x40, X1 0x100, X2 0x200, and a double click adds 0x400. For
// example, a left double click gives 0x2 + 0x400 = 0x402. Points are signed, so (-3, -7) stays
// negative.
TEST_F(ChildWindowTest, MouseMessagesCarryThePointAndTheButtonBits) {
  struct Case {
    UINT message;
    WPARAM wParam;
    LPARAM position;
    bool altDown;
    const char* expected;
  };
  const LPARAM inside = MAKELPARAM(17, 9);
  const Case cases[] = {
      {WM_LBUTTONDOWN, MK_LBUTTON, inside, false, "down 17,9 0x2"},
      {WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, inside, false, "down 17,9 0x12"},
      {WM_LBUTTONDBLCLK, MK_LBUTTON, inside, false, "down 17,9 0x402"},
      {WM_RBUTTONDOWN, MK_RBUTTON | MK_CONTROL, inside, false, "down 17,9 0x28"},
      {WM_MBUTTONDBLCLK, MK_MBUTTON, inside, false, "down 17,9 0x404"},
      {WM_XBUTTONDOWN, MAKEWPARAM(MK_XBUTTON1, XBUTTON1), inside, false, "down 17,9 0x100"},
      {WM_XBUTTONDBLCLK, MAKEWPARAM(MK_XBUTTON2, XBUTTON2), inside, false, "down 17,9 0x600"},
      {WM_LBUTTONDOWN, MK_LBUTTON, inside, true, "down 17,9 0x42"},
      {WM_LBUTTONUP, MK_SHIFT, MAKELPARAM(-3, -7), false, "up -3,-7 0x10"},
      {WM_RBUTTONUP, 0, inside, true, "up 17,9 0x40"},
      {WM_XBUTTONUP, MAKEWPARAM(0, XBUTTON2), inside, false, "up 17,9 0x0"},
      {WM_MOUSEMOVE, MK_LBUTTON | MK_RBUTTON, MAKELPARAM(499, 133), false, "moved 499,133 0xA"},
      {WM_MOUSELEAVE, 0, 0, false, "left"},
  };
  for (const Case& c : cases) {
    // The key state is set on every pass so that the alt key of one case does not carry into the
    // next; alt comes only from this state, never from wParam.
    setKeysDown(c.altDown ? std::initializer_list<int>{VK_MENU} : std::initializer_list<int>{});
    EXPECT_EQ(send(c.message, c.wParam, c.position), 0) << c.expected;
    EXPECT_EQ(client.calls, Calls{c.expected});
    client.calls.clear();
  }
}

// Only an answer of 1 from the client's press handler takes the capture; 0, 2 and 3 leave the
// pointer free. A release always ends with no window holding the capture.
TEST_F(ChildWindowTest, CapturesThePointerOnlyForAHandledPressUntilTheRelease) {
  struct Case {
    int32_t mouseDownAnswer;
    bool captured;
  };
  const Case cases[] = {{0, false}, {1, true}, {2, false}, {3, false}};
  for (const Case& c : cases) {
    client.mouseDownAnswer = c.mouseDownAnswer;
    send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 30));
    EXPECT_EQ(GetCapture() == window, c.captured) << "answer " << c.mouseDownAnswer;
    send(WM_LBUTTONUP, 0, MAKELPARAM(20, 30));
    EXPECT_EQ(GetCapture(), nullptr) << "answer " << c.mouseDownAnswer;
  }
}

// Wheel units are divided into whole notches of 120 and the remainder is dropped: 240 gives 2, 60
// gives 0, -120 gives -1 and 360 gives 3. A held left button is left out, so control with alt
// gives 0x20 + 0x40 = 0x60.
TEST_F(ChildWindowTest, WheelTurnsWholeNotchesAtThePointWithOnlyTheModifierKeys) {
  struct Case {
    int16_t units;
    WORD keyFlags;
    std::initializer_list<int> keysDown;
    const char* expected;
  };
  const Case cases[] = {
      {240, 0, {}, "wheel 30,40 2 0x0"},
      {60, MK_SHIFT, {VK_SHIFT}, "wheel 30,40 0 0x10"},
      {-120, MK_CONTROL | MK_LBUTTON, {VK_CONTROL, VK_MENU, VK_LBUTTON}, "wheel 30,40 -1 0x60"},
      // The key flags of the message do not count, only the keys' state.
      {360, MK_SHIFT, {}, "wheel 30,40 3 0x0"},
  };
  // The wheel message carries its point in screen coordinates; adding the window's screen origin
  // makes the expected point 30, 40 in window coordinates.
  const RECT onScreen = windowRect(window);
  for (const Case& c : cases) {
    setKeysDown(c.keysDown);
    send(WM_MOUSEWHEEL, MAKEWPARAM(c.keyFlags, static_cast<WORD>(c.units)),
         MAKELPARAM(onScreen.left + 30, onScreen.top + 40));
    EXPECT_EQ(client.calls, Calls{c.expected});
    client.calls.clear();
  }
}

// Answering 1 tells the system the background is handled, so nothing is erased under the client's
// painting, and the client is not called.
TEST_F(ChildWindowTest, ErasingTheBackgroundAnswersOneAndPaintsNothing) {
  HDC deviceContext = GetDC(window);
  EXPECT_EQ(send(WM_ERASEBKGND, reinterpret_cast<WPARAM>(deviceContext), 0), 1);
  ReleaseDC(window, deviceContext);
  EXPECT_TRUE(client.calls.empty());
}

// This window is made from the class directly, not through ChildWindow::create, so no object is
// attached to it. Erasing still answers 1, and its mouse messages reach no client.
TEST_F(ChildWindowTest, AWindowOfTheClassWithoutItsObjectGetsDefaultProcessing) {
  HWND bare = CreateWindowExW(0, expectedChildWindowClassName().c_str(), L"Bare", WS_CHILD, 0, 0,
                              10, 10, host, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(bare, nullptr);
  HDC deviceContext = GetDC(bare);
  EXPECT_EQ(SendMessageW(bare, WM_ERASEBKGND, reinterpret_cast<WPARAM>(deviceContext), 0), 1);
  ReleaseDC(bare, deviceContext);
  SendMessageW(bare, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
  SendMessageW(bare, WM_MOUSELEAVE, 0, 0);
  DestroyWindow(bare);
  EXPECT_TRUE(client.calls.empty());
}

// ValidateRect empties the update region, so the WM_PAINT sent next finds nothing to paint and the
// client is not called.
TEST_F(ChildWindowTest, PaintsTheInvalidAreaAndNothingWhenNothingIsInvalid) {
  ValidateRect(window, nullptr);
  EXPECT_EQ(send(WM_PAINT, 0, 0), 0);
  EXPECT_TRUE(client.calls.empty());

  // UpdateWindow sends the paint at once. The client gets the invalid rectangle, the update region
  // is empty afterwards, and the pixel at 30, 40 inside the rectangle holds the client's colour.
  child->invalidate(platform::WindowRect{10, 20, 50, 60});
  UpdateWindow(window);
  EXPECT_EQ(client.calls, Calls{"paint 10,20-50,60"});
  EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE));
  HDC deviceContext = GetDC(window);
  EXPECT_EQ(GetPixel(deviceContext, 30, 40), client.paintColour);
  ReleaseDC(window, deviceContext);
}

// Both windows have pending paints, but each processPendingPaint call on the first object
// dispatches just one paint of the thread, whichever window it belongs to. The second call
// therefore paints the second window, and the third finds nothing left.
TEST(ChildWindowPaint, APendingPaintStepDispatchesOnePaintOfTheThread) {
  HWND firstHost = makeHostWindow(100, 80, 640, 400);
  HWND secondHost = makeHostWindow(100, 500, 640, 400);
  RecordingWindowClient firstClient;
  RecordingWindowClient secondClient;
  auto first = ChildWindow::create(firstHost, 500, 134, firstClient);
  auto second = ChildWindow::create(secondHost, 500, 134, secondClient);
  pumpMessages();
  firstClient.calls.clear();
  secondClient.calls.clear();

  first->invalidate(platform::WindowRect{0, 0, 8, 8});
  second->invalidate(platform::WindowRect{0, 0, 8, 8});
  const auto paints = [&] { return firstClient.calls.size() + secondClient.calls.size(); };
  first->processPendingPaint();
  EXPECT_EQ(paints(), 1u);
  first->processPendingPaint();
  EXPECT_EQ(paints(), 2u);
  first->processPendingPaint();
  EXPECT_EQ(paints(), 2u);
  EXPECT_EQ(firstClient.calls, Calls{"paint 0,0-8,8"});
  EXPECT_EQ(secondClient.calls, Calls{"paint 0,0-8,8"});

  first.reset();
  second.reset();
  DestroyWindow(firstHost);
  DestroyWindow(secondHost);
}

// The I-beam set before the first setCursor is the one remembered. Types 0, 7 and 10 restore it,
// as does -1, which falls outside the table.
TEST_F(ChildWindowTest, CursorTypesShowTheirSystemCursorOrTheOneInForceAtFirst) {
  HCURSOR inForce = systemCursor(IDC_IBEAM);
  SetCursor(inForce);
  struct Case {
    int32_t type;
    LPCSTR cursor;  // null: the cursor in force at the first call
  };
  const Case cases[] = {
      {9, IDC_HAND},   {0, nullptr},     {1, IDC_WAIT},     {2, IDC_SIZEWE},
      {3, IDC_SIZENS}, {4, IDC_SIZEALL}, {5, IDC_SIZENESW}, {6, IDC_SIZENWSE},
      {7, nullptr},    {8, IDC_NO},      {10, nullptr},     {-1, nullptr},
  };
  for (const Case& c : cases) {
    child->setCursor(c.type);
    EXPECT_EQ(GetCursor(), c.cursor != nullptr ? systemCursor(c.cursor) : inForce)
        << "type " << c.type;
  }
  // The cursor is now the cross, yet type 0 still restores the I-beam, so what is remembered is
  // the cursor at the first call, not the current one.
  SetCursor(systemCursor(IDC_CROSS));
  child->setCursor(0);
  EXPECT_EQ(GetCursor(), inForce);

  // Destroying the child after it set the wait cursor puts the remembered I-beam back.
  child->setCursor(1);
  child.reset();
  EXPECT_EQ(GetCursor(), inForce);
}

// Handles the thread's messages until the client was called or two seconds
// passed.
void pumpUntilCalled(const RecordingWindowClient& client) {
  // There are at most 200 passes of 10 ms each, which makes the two seconds.
  for (int wait = 0; wait < 200 && client.calls.empty(); ++wait) {
    Sleep(10);
    pumpMessages();
  }
}

TEST_F(ChildWindowTest, ReportsTheMouseLeavingOnceAskedTo) {
  const RECT onScreen = windowRect(window);
  // Moving the real pointer inside makes the system send a move, which the client gets as 5, 5 in
  // window coordinates.
  SetCursorPos(onScreen.left + 5, onScreen.top + 5);
  pumpUntilCalled(client);
  ASSERT_EQ(client.calls, Calls{"moved 5,5 0x0"});
  client.calls.clear();

  child->trackMouseLeave();
  // TME_QUERY fills the request with the tracking now in force, showing that trackMouseLeave asked
  // for TME_LEAVE on this window.
  TRACKMOUSEEVENT request = {static_cast<DWORD>(sizeof request), TME_QUERY, nullptr, 0};
  ASSERT_TRUE(TrackMouseEvent(&request));
  EXPECT_EQ(request.hwndTrack, window);
  EXPECT_EQ(request.dwFlags, static_cast<DWORD>(TME_LEAVE));
  SetCursorPos(0, 0);
  pumpUntilCalled(client);
  EXPECT_EQ(client.calls, Calls{"left"});
}

TEST_F(ChildWindowTest, ReportsThePointerInWindowCoordinatesAndTheLiveButtons) {
  const RECT onScreen = windowRect(window);
  ASSERT_TRUE(SetCursorPos(onScreen.left + 12, onScreen.top + 34));
  int32_t x = 0;
  int32_t y = 0;
  // The location is the screen position less the window's screen origin, here 12, 34.
  EXPECT_TRUE(child->getCurrentLocation(x, y));
  EXPECT_EQ(x, 12);
  EXPECT_EQ(y, 34);

  struct Case {
    std::initializer_list<int> keysDown;
    uint32_t expected;
  };
  // Shift, control and alt give 0x10 + 0x20 + 0x40 = 0x70. The X buttons give 0 here, although
  // mouse messages report them.
  const Case cases[] = {
      {{VK_LBUTTON}, 0x2},
      {{VK_MBUTTON}, 0x4},
      {{VK_RBUTTON}, 0x8},
      {{VK_SHIFT, VK_CONTROL, VK_MENU}, 0x70},
      {{VK_XBUTTON1, VK_XBUTTON2}, 0},
  };
  for (const Case& c : cases) {
    setKeysDown(c.keysDown);
    EXPECT_EQ(child->getCurrentMouseButtons(), c.expected);
  }
}

// A captioned host at (100, 80) whose client area holds a container at
// (x, y), which holds the child. The walk up from the child stops at the
// first window with a caption, or whose parent differs from the child's size
// by more than 60 pixels either way.
TEST(ChildWindowGeometry, FindsTheOuterWindowByCaptionOrByTheSizeAroundTheEditor) {
  enum class Outer { host, container, child };
  struct Case {
    SIZE hostClient;
    RECT container;
    Outer outer;
  };
  // The child is 500 by 134. The first container is 520 by 150, within 60, while the 700 by 400
  // host is 200 wider. The walk stops at the container, so the position is its place, 30, 40. A
  // container 561 wide or 195 high is 61 too large, so the walk stops at the child and reports 0,
  // 0. In the last case everything is close in size, and the captioned host stops the walk at 100,
  // 80.
  const Case cases[] = {
      {{700, 400}, {30, 40, 550, 190}, Outer::container},
      {{700, 400}, {30, 40, 590, 234}, Outer::container},  // 60 larger each way
      {{700, 400}, {30, 40, 591, 190}, Outer::child},
      {{700, 400}, {30, 40, 550, 235}, Outer::child},
      {{520, 150}, {10, 8, 520, 148}, Outer::host},
  };
  for (const Case& c : cases) {
    const RECT& place = c.container;
    HWND host = makeHostWindow(100, 80, c.hostClient.cx, c.hostClient.cy);
    HWND container = makeHostChild(host, place.left, place.top, place.right - place.left,
                                   place.bottom - place.top);
    RecordingWindowClient client;
    auto child = ChildWindow::create(container, 500, 134, client);
    ASSERT_NE(child, nullptr);

    int32_t x = -1;
    int32_t y = -1;
    ASSERT_TRUE(child->getPosition(x, y));
    const POINT expected = c.outer == Outer::host        ? POINT{100, 80}
                           : c.outer == Outer::container ? POINT{place.left, place.top}
                                                         : POINT{0, 0};
    EXPECT_EQ(x, expected.x) << "container right " << place.right << " bottom " << place.bottom;
    EXPECT_EQ(y, expected.y) << "container right " << place.right << " bottom " << place.bottom;

    // getSize reports the container's rectangle in every case, whatever window the position came
    // from.
    platform::WindowRect size;
    ASSERT_TRUE(child->getSize(size));
    EXPECT_EQ(size.left, place.left);
    EXPECT_EQ(size.top, place.top);
    EXPECT_EQ(size.right, place.right);
    EXPECT_EQ(size.bottom, place.bottom);

    child.reset();
    DestroyWindow(host);
  }
}

TEST(ChildWindowGeometry, ResizingGrowsAHostWindowThatFitsTheEditorClosely) {
  HWND host = makeHostWindow(100, 80, 500, 134);
  RecordingWindowClient client;
  auto child = ChildWindow::create(host, 500, 134, client);
  HWND window = static_cast<HWND>(child->getHandle());

  const RECT hostOnScreen = windowRect(host);
  const SIZE aroundHost = clientSize(GetParent(host));

  // Asking for the current size changes nothing and returns false.
  EXPECT_FALSE(child->setSize(500, 134));
  // The host's client area fits the editor, so it grows with the child by the same 100 by 66.
  EXPECT_TRUE(child->setSize(600, 200));
  EXPECT_EQ(clientSize(window).cx, 600);
  EXPECT_EQ(clientSize(window).cy, 200);
  EXPECT_EQ(clientSize(host).cx, 600);
  EXPECT_EQ(clientSize(host).cy, 200);
  // The host grows from where it was; nothing beyond its frame changes.
  EXPECT_EQ(windowRect(host).left, hostOnScreen.left);
  EXPECT_EQ(windowRect(host).top, hostOnScreen.top);
  EXPECT_EQ(clientSize(GetParent(host)).cx, aroundHost.cx);
  EXPECT_EQ(clientSize(GetParent(host)).cy, aroundHost.cy);

  child.reset();
  DestroyWindow(host);
}

TEST(ChildWindowGeometry, ResizingLeavesALargerHostAloneAndStopsAtAnMdiClient) {
  HWND roomyHost = makeHostWindow(100, 80, 800, 600);
  RecordingWindowClient client;
  auto child = ChildWindow::create(roomyHost, 500, 134, client);
  // The 800 by 600 host is more than 60 larger than the editor, so it is not resized and setSize
  // returns false.
  EXPECT_FALSE(child->setSize(600, 200));
  EXPECT_EQ(clientSize(roomyHost).cx, 800);
  EXPECT_EQ(clientSize(roomyHost).cy, 600);
  child.reset();
  DestroyWindow(roomyHost);

  HWND mdiHost = makeHostWindow(100, 80, 500, 134);
  // This is the MDI client's creation data: no window menu, and a first child id of 1.
  CLIENTCREATESTRUCT mdiSettings = {nullptr, 1};
  HWND mdiClient = CreateWindowExW(0, L"MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 500, 134,
                                   mdiHost, nullptr, GetModuleHandleW(nullptr), &mdiSettings);
  ASSERT_NE(mdiClient, nullptr);
  child = ChildWindow::create(mdiClient, 500, 134, client);
  // The child grows, but the walk stops at the MDI client, which keeps its 500 by 134 size, as
  // does the host around it.
  EXPECT_TRUE(child->setSize(600, 200));
  EXPECT_EQ(clientSize(static_cast<HWND>(child->getHandle())).cx, 600);
  EXPECT_EQ(clientSize(static_cast<HWND>(child->getHandle())).cy, 200);
  const RECT mdiOnScreen = windowRect(mdiClient);
  EXPECT_EQ(mdiOnScreen.right - mdiOnScreen.left, 500);
  EXPECT_EQ(mdiOnScreen.bottom - mdiOnScreen.top, 134);
  EXPECT_EQ(clientSize(mdiHost).cx, 500);
  child.reset();
  DestroyWindow(mdiHost);
}

TEST_F(ChildWindowTest, AHostThatDestroysItsWindowFirstLeavesASafeObject) {
  // Destroying the host also destroys the child window. The client is told once, and the object
  // drops its handle, while the class stays registered until the object itself goes.
  DestroyWindow(host);
  EXPECT_EQ(client.calls, Calls{"destroyed"});
  EXPECT_EQ(child->getHandle(), nullptr);
  EXPECT_TRUE(childWindowClassExists());

  // With no window, every call here does nothing and every query returns false.
  child->invalidate(platform::WindowRect{0, 0, 10, 10});
  child->trackMouseLeave();
  child->processPendingPaint();
  child->setCursor(3);
  int32_t x = 0;
  int32_t y = 0;
  platform::WindowRect size;
  EXPECT_FALSE(child->getCurrentLocation(x, y));
  EXPECT_FALSE(child->getPosition(x, y));
  EXPECT_FALSE(child->getSize(size));
  EXPECT_FALSE(child->setSize(600, 200));

  // Resetting the object unregisters the class and does not call the client again.
  child.reset();
  EXPECT_FALSE(childWindowClassExists());
  EXPECT_EQ(client.calls, Calls{"destroyed"});
}

}  // namespace
}  // namespace testing
}  // namespace VSTGUI
