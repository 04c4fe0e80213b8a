// The editor's child window on a real X server (a private Xvfb): creation
// inside the host's window, painting through the back buffer, pointer input
// made with XTest, the shared connection, and the host's window or the whole
// server going away first.
#include <gtest/gtest.h>

// After GoogleTest, whose names Xlib's macros (None, Bool) would spoil.
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <stdlib.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RecordingClient.h"
#include "X11Host.h"
#include "tests/support/XvfbServer.h"
#include "vstgui/platform/Window.h"
#include "vstgui/platform/x11/SharedDisplay.h"

namespace VSTGUI {
namespace testing {
namespace {

using platform::ChildWindow;
using platform::NativeWindow;
using platform::WindowRect;
using platform::x11::SharedDisplay;
using Calls = std::vector<std::string>;

// The host's window: a top-level window at this screen position and size.
constexpr int kParentX = 40;
constexpr int kParentY = 30;
constexpr int kParentWidth = 500;
// A parent 500 x 134 leaves room to the right of and below the 300 x 100 child, so the pointer can
// be inside the host's window but outside ours.
constexpr int kParentHeight = 134;
// The editor's window inside it.
constexpr int kWidth = 300;
constexpr int kHeight = 100;

// In RecordingClient's 0xRRGGBB form, the same form the pixel checks compare against.
constexpr uint32_t kRed = 0xff0000;
constexpr uint32_t kBlue = 0x0000ff;

// An X window id is an integer; it is carried in the pointer-typed NativeWindow by widening it
// through uintptr_t.
NativeWindow handleOf(Window window) {
  return reinterpret_cast<NativeWindow>(static_cast<uintptr_t>(window));
}

// The reverse of handleOf, for the window's own handle.
Window xWindowOf(const ChildWindow& window) {
  return static_cast<Window>(reinterpret_cast<uintptr_t>(window.getHandle()));
}

// Handlers that a host installs; the window must leave them in place.
int hostErrors = 0;
// Counts X errors that reach the host's handler; TearDown expects none, so errors from the
// window's own requests must go to handling of its own.
int countHostError(Display*, XErrorEvent*) {
  ++hostErrors;
  return 0;
}
// Does nothing; it exists only so TearDown can check that it is still installed.
int hostIOErrorHandler(Display*) {
  return 0;
}

// Events travel from the host's connection through the server to ours at
// their own pace: run the idle until the condition holds, for at most 3 s.
bool idleUntil(ChildWindow& window, const std::function<bool()>& done) {
  // 600 rounds of 5 ms give the 3 s limit. It runs at least one idle before the first check, and
  // on timeout it returns false and leaves failing to the caller.
  for (int round = 0; round < 600; ++round) {
    window.processEvents();
    if (done()) {
      return true;
    }
    usleep(5000);
  }
  return false;
}

class X11ChildWindowTest : public ::testing::Test {
 protected:
  // One Xvfb serves the whole suite, and each test builds its own host and windows on it.
  static void SetUpTestSuite() { server = new XvfbServer(); }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }

  void SetUp() override {
    // Set again for each test because some tests unset or change DISPLAY, and ChildWindow::create
    // reads it.
    setenv("DISPLAY", server->name().c_str(), 1);
    host = std::make_unique<X11Host>(server->name());
    // Pointer away from every window: what an earlier test left there
    // crosses no window of this one.
    host->movePointer(799, 599);
    parent = host->createTopLevel(kParentX, kParentY, kParentWidth, kParentHeight);
    hostErrors = 0;
    // The previous handlers are kept so TearDown can put them back; Xlib's handlers are
    // process-wide, so these stand for what a host would have installed.
    hostsErrorHandlerBefore = XSetErrorHandler(countHostError);
    hostsIOErrorHandlerBefore = XSetIOErrorHandler(hostIOErrorHandler);
  }

  void TearDown() override {
    // XSetErrorHandler returns the handler that was in place, so if the window left its own
    // handler installed, that one comes back instead of countHostError.
    EXPECT_EQ(XSetErrorHandler(hostsErrorHandlerBefore), countHostError)
        << "the host's error handler was left replaced";
    EXPECT_EQ(XSetIOErrorHandler(hostsIOErrorHandlerBefore), hostIOErrorHandler)
        << "the host's I/O error handler was left replaced";
    EXPECT_EQ(hostErrors, 0) << "errors reached the host's handler";
    // Closing the host's connection last also removes its windows from the server.
    host.reset();
  }

  // A child window of the parent, shown and painted once.
  std::unique_ptr<ChildWindow> open(RecordingClient& client, Window inside = 0) {
    // A parent of 0 means the fixture's own parent window.
    auto window =
        ChildWindow::create(handleOf(inside != 0 ? inside : parent), kWidth, kHeight, client);
    if (window == nullptr) {
      ADD_FAILURE() << "no window";
      // Gives null, so the caller's ASSERT_NE ends the test.
      return nullptr;
    }
    // The first paint covers the whole window, "paint 0 0 300 100". The calls are then cleared, so
    // every test starts with an empty list.
    const std::string firstPaint =
        "paint 0 0 " + std::to_string(kWidth) + " " + std::to_string(kHeight);
    EXPECT_TRUE(idleUntil(*window, [&] { return client.calls == Calls{firstPaint}; }))
        << "first paint missing";
    client.calls.clear();
    return window;
  }

  // The calls that the idle delivers next, at least as many as expected.
  static void expectCalls(ChildWindow& window, RecordingClient& client, const Calls& expected) {
    // Waits only until enough calls have arrived, then compares them exactly, so any extra call
    // that arrived in that time also fails the test.
    idleUntil(window, [&] { return client.calls.size() >= expected.size(); });
    EXPECT_EQ(client.calls, expected);
    client.calls.clear();
  }

  // The child sits at 0,0 in the parent, so window coordinates become screen ones by adding the
  // parent's position: 30,40 is 70,70 on the screen.
  void movePointerTo(int x, int y) { host->movePointer(kParentX + x, kParentY + y); }

  static XvfbServer* server;
  std::unique_ptr<X11Host> host;
  Window parent = 0;
  XErrorHandler hostsErrorHandlerBefore = nullptr;
  XIOErrorHandler hostsIOErrorHandlerBefore = nullptr;
};

XvfbServer* X11ChildWindowTest::server = nullptr;

TEST_F(X11ChildWindowTest, MakesAVisibleChildOfTheHostsWindowWithTheGivenSize) {
  RecordingClient client;
  auto window = open(client);
  ASSERT_NE(window, nullptr);
  const Window child = xWindowOf(*window);

  // The window is a direct child of the parent, at 0,0 in it, with the size asked for.
  EXPECT_EQ(host->parentOf(child), parent);
  XWindowAttributes attributes{};
  ASSERT_TRUE(XGetWindowAttributes(host->display(), child, &attributes));
  EXPECT_EQ(attributes.x, 0);
  EXPECT_EQ(attributes.y, 0);
  EXPECT_EQ(attributes.width, kWidth);
  EXPECT_EQ(attributes.height, kHeight);
  EXPECT_EQ(attributes.map_state, IsViewable);

  int32_t x = -1;
  int32_t y = -1;
  EXPECT_TRUE(window->getPosition(x, y));
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  WindowRect size;
  EXPECT_TRUE(window->getSize(size));
  // getSize gives the host's top-level window on the screen, not our window: 40,30 to 540,164.
  EXPECT_EQ(size.left, kParentX);
  EXPECT_EQ(size.top, kParentY);
  EXPECT_EQ(size.right, kParentX + kParentWidth);
  EXPECT_EQ(size.bottom, kParentY + kParentHeight);
}

TEST_F(X11ChildWindowTest, NoWindowAndNoConnectionLeftOpenWithoutAServerOrAParent) {
  struct Case {
    const char* what;
    const char* display;  // null: DISPLAY unset
    bool realParent;
    Window otherParent;
    int32_t width;
    int32_t height;
  };
  // Kept in a variable so the c_str pointers in the table stay valid for the whole loop.
  const std::string name = server->name();
  const Case cases[] = {
      {"DISPLAY unset", nullptr, true, 0, kWidth, kHeight},
      {"no server at DISPLAY", ":4321", true, 0, kWidth, kHeight},
      {"null parent", name.c_str(), false, 0, kWidth, kHeight},
      {"parent that is no window", name.c_str(), false, 0x1fffff, kWidth, kHeight},
      {"zero width", name.c_str(), true, 0, 0, kHeight},
      {"negative height", name.c_str(), true, 0, kWidth, -5},
      {"beyond the protocol's sizes", name.c_str(), true, 0, 40000, kHeight},
  };
  for (const auto& c : cases) {
    if (c.display == nullptr) {
      unsetenv("DISPLAY");
    } else {
      setenv("DISPLAY", c.display, 1);
    }
    RecordingClient client;
    const SharedDisplay::Counts before = SharedDisplay::counts();
    // A parent id of 0x1fffff is one that no window has.
    const auto window = ChildWindow::create(handleOf(c.realParent ? parent : c.otherParent),
                                            c.width, c.height, client);
    const SharedDisplay::Counts after = SharedDisplay::counts();
    EXPECT_EQ(window, nullptr) << c.what;
    // A connection opened during a failed create must be closed again, so the counts of
    // connections opened and closed rise by the same amount.
    EXPECT_EQ(after.opened - before.opened, after.closed - before.closed) << c.what;
    EXPECT_TRUE(client.calls.empty()) << c.what;
  }
  // The tests that follow, and TearDown, need DISPLAY set to the suite's server again.
  setenv("DISPLAY", server->name().c_str(), 1);
}

TEST_F(X11ChildWindowTest, AnExposedWindowShowsWhatTheClientDrewIntoTheBackBuffer) {
  RecordingClient client;
  client.paintColour = kRed;
  auto window = open(client);
  ASSERT_NE(window, nullptr);
  const Window child = xWindowOf(*window);
  // Two corners and a point in the middle, all red after the first paint.
  for (const auto& [x, y] : {std::pair{0, 0}, {kWidth - 1, kHeight - 1}, {150, 50}}) {
    EXPECT_EQ(host->pixel(child, x, y), kRed) << x << ", " << y;
  }

  // The host asks for a repaint of part of the window, as an uncovered
  // window would.
  client.paintColour = kBlue;
  // The client now fills its whole back buffer with blue, but only the exposed area changes on the
  // screen. This shows the window copies just that area from the back buffer.
  client.paintEverything = true;
  // Clearing with exposures on makes the server send an Expose for x 20, y 10, 30 wide and 40
  // high, which arrives as "paint 20 10 50 50".
  XClearArea(host->display(), child, 20, 10, 30, 40, True);
  // Flushes the host's connection so the request reaches the server before the idle runs.
  XSync(host->display(), False);
  expectCalls(*window, client, {"paint 20 10 50 50"});
  EXPECT_EQ(host->pixel(child, 20, 10), kBlue);
  EXPECT_EQ(host->pixel(child, 49, 49), kBlue);
  EXPECT_EQ(host->pixel(child, 19, 10), kRed);
  EXPECT_EQ(host->pixel(child, 50, 49), kRed);
  EXPECT_EQ(host->pixel(child, 49, 50), kRed);
}

TEST_F(X11ChildWindowTest, InvalidatedAreasArePaintedTogetherAtTheNextIdleAndNowhereElse) {
  RecordingClient client;
  client.paintColour = kRed;
  auto window = open(client);
  ASSERT_NE(window, nullptr);
  const Window child = xWindowOf(*window);
  client.paintColour = kBlue;
  client.paintEverything = true;

  // Two areas merge into one rectangle around both: 10,10-20,20 and 50,30-60,40 give 10,10-60,40,
  // painted once. The pixels just outside that rectangle stay red.
  window->invalidate({10, 10, 20, 20});
  window->invalidate({50, 30, 60, 40});
  EXPECT_TRUE(client.calls.empty()) << "painted before the idle";
  window->processEvents();
  EXPECT_EQ(client.calls, Calls{"paint 10 10 60 40"});
  EXPECT_EQ(host->pixel(child, 10, 10), kBlue);
  EXPECT_EQ(host->pixel(child, 59, 39), kBlue);
  EXPECT_EQ(host->pixel(child, 9, 10), kRed);
  EXPECT_EQ(host->pixel(child, 60, 39), kRed);
  EXPECT_EQ(host->pixel(child, 59, 40), kRed);

  // Areas reaching past the window are cut to it; one wholly outside and an
  // empty one paint nothing.
  struct Case {
    WindowRect area;
    Calls paints;
  };
  // -10,-20,5,6 is cut to 0,0,5,6, and 290,90,400,300 to 290,90,300,100. An area that starts at
  // the right edge, x 300, lies outside, and one with zero width is empty.
  const Case cases[] = {
      {{-10, -20, 5, 6}, {"paint 0 0 5 6"}},
      {{290, 90, 400, 300}, {"paint 290 90 300 100"}},
      {{300, 0, 320, 10}, {}},
      {{30, 30, 30, 50}, {}},
  };
  for (const auto& c : cases) {
    client.calls.clear();
    window->invalidate(c.area);
    window->processEvents();
    EXPECT_EQ(client.calls, c.paints);
  }
  client.calls.clear();
  // Every case's idle used up what it asked for, so nothing is left to paint.
  window->processEvents();
  EXPECT_TRUE(client.calls.empty()) << "painted the same area twice";
}

TEST_F(X11ChildWindowTest, PointerEventsReachTheClientWithTheirButtonAndModifierBits) {
  RecordingClient client;
  auto window = open(client);
  ASSERT_NE(window, nullptr);

  // From the expectations: left button 0x2, middle 0x4, right 0x8, shift 0x10, control 0x20, alt
  // 0x40, button 8 0x100, button 9 0x200; 0x18 is shift plus right.
  movePointerTo(30, 40);
  expectCalls(*window, client, {"move 30 40 0x0"});
  host->pressButton(1);
  expectCalls(*window, client, {"down 30 40 0x2"});
  movePointerTo(35, 45);
  expectCalls(*window, client, {"move 35 45 0x2"});
  host->releaseButton(1);
  // The release still carries the released button's bit.
  expectCalls(*window, client, {"up 35 45 0x2"});

  // Each button once: a second quick press of one would be a double click.
  host->pressKey(XK_Shift_L);
  host->click(3);
  host->releaseKey(XK_Shift_L);
  expectCalls(*window, client, {"down 35 45 0x18", "up 35 45 0x18"});
  host->pressKey(XK_Control_L);
  host->click(2);
  host->releaseKey(XK_Control_L);
  expectCalls(*window, client, {"down 35 45 0x24", "up 35 45 0x24"});
  host->pressKey(XK_Alt_L);
  host->click(8);
  host->releaseKey(XK_Alt_L);
  expectCalls(*window, client, {"down 35 45 0x140", "up 35 45 0x140"});
  host->pressButton(9);
  movePointerTo(36, 46);
  host->releaseButton(9);
  // A move while button 9 is held carries its bit, 0x200.
  expectCalls(*window, client, {"down 35 45 0x200", "move 36 46 0x200", "up 36 46 0x200"});
}

TEST_F(X11ChildWindowTest, MovesThatQueuedUpSinceTheLastIdleArriveAsTheLastOfThem) {
  RecordingClient client;
  auto window = open(client);
  ASSERT_NE(window, nullptr);
  // Only the last queued move before each press or release reaches the client: 10,10, 20,20 and
  // 31,41 are dropped.
  movePointerTo(10, 10);
  movePointerTo(20, 20);
  movePointerTo(30, 40);
  host->pressButton(1);
  movePointerTo(31, 41);
  movePointerTo(32, 42);
  host->releaseButton(1);
  // Everything is waiting by the time the idle comes.
  usleep(100000);
  expectCalls(*window, client,
              {"move 30 40 0x0", "down 30 40 0x2", "move 32 42 0x2", "up 32 42 0x2"});
}

TEST_F(X11ChildWindowTest, ASecondQuickPressOfTheSameButtonIsADoubleClick) {
  RecordingClient client;
  auto window = open(client);
  ASSERT_NE(window, nullptr);
  movePointerTo(30, 40);
  expectCalls(*window, client, {"move 30 40 0x0"});

  // The second quick press carries the double-click bit 0x400. The third counts as a plain press
  // again rather than a further double click.
  host->click(1);
  host->click(1);
  host->click(1);
  expectCalls(*window, client,
              {"down 30 40 0x2", "up 30 40 0x2", "down 30 40 0x402", "up 30 40 0x2",
               "down 30 40 0x2", "up 30 40 0x2"});
  // Too late: the server holds the press back for 450 ms.
  host->pressButton(1, 450);
  host->releaseButton(1);
  expectCalls(*window, client, {"down 30 40 0x2", "up 30 40 0x2"});
  // Too far.
  movePointerTo(35, 40);
  host->click(1);
  expectCalls(*window, client, {"move 35 40 0x0", "down 35 40 0x2", "up 35 40 0x2"});
}

TEST_F(X11ChildWindowTest, TheWheelTurnsOneNotchPerClickAndTheHorizontalWheelNothing) {
  RecordingClient client;
  auto window = open(client);
  ASSERT_NE(window, nullptr);
  movePointerTo(30, 40);
  expectCalls(*window, client, {"move 30 40 0x0"});

  // Button 4 turns +1 and button 5 turns -1, with shift's 0x10 on the second. Buttons 6 and 7, the
  // horizontal wheel, give no call.
  host->click(4);
  host->pressKey(XK_Shift_L);
  host->click(5);
  host->releaseKey(XK_Shift_L);
  host->click(6);
  host->click(7);
  // A last click shows that nothing came of the horizontal wheel before it.
  host->click(1);
  expectCalls(*window, client,
              {"wheel 30 40 1 0x0", "wheel 30 40 -1 0x10", "down 30 40 0x2", "up 30 40 0x2"});
}

TEST_F(X11ChildWindowTest, LeavingTheWindowTellsTheClientOnceNoButtonHoldsThePointer) {
  RecordingClient client;
  auto window = open(client);
  ASSERT_NE(window, nullptr);
  // Inside the host's window, outside ours.
  const int outsideX = 400;
  const int outsideY = 120;

  movePointerTo(30, 40);
  expectCalls(*window, client, {"move 30 40 0x0"});
  movePointerTo(outsideX, outsideY);
  // Leaving with no button held gives only "left", with no move outside.
  expectCalls(*window, client, {"left"});

  // While the button is down the window keeps the pointer, and hears of
  // leaving when the button goes up outside.
  movePointerTo(30, 40);
  host->pressButton(1);
  expectCalls(*window, client, {"move 30 40 0x0", "down 30 40 0x2"});
  movePointerTo(outsideX, outsideY);
  // While the button is held, motion outside is still reported, in window coordinates: 400,120
  // because the child is at 0,0.
  expectCalls(*window, client, {"move 400 120 0x2"});
  host->releaseButton(1);
  expectCalls(*window, client, {"up 400 120 0x2", "left"});
}

TEST_F(X11ChildWindowTest, ThePointerIsFoundRelativeToTheWindowWithItsButtons) {
  RecordingClient client;
  auto window = open(client);
  ASSERT_NE(window, nullptr);
  movePointerTo(30, 40);
  host->pressKey(XK_Shift_L);
  host->pressButton(1);
  int32_t x = -1;
  int32_t y = -1;
  EXPECT_TRUE(window->getCurrentLocation(x, y));
  EXPECT_EQ(x, 30);
  EXPECT_EQ(y, 40);
  // Shift 0x10 plus left button 0x2.
  EXPECT_EQ(window->getCurrentMouseButtons(), 0x12u);
  host->releaseButton(1);
  host->releaseKey(XK_Shift_L);
  // Outside both windows: the location is still given relative to ours, and may be negative or
  // beyond its size.
  movePointerTo(-20, 410);
  EXPECT_TRUE(window->getCurrentLocation(x, y));
  EXPECT_EQ(x, -20);
  EXPECT_EQ(y, 410);
  EXPECT_EQ(window->getCurrentMouseButtons(), 0u);
}

TEST_F(X11ChildWindowTest, APendingPaintIsHandledInsideAClickWithoutDispatchingOtherEvents) {
  RecordingClient client;
  auto window = open(client);
  ASSERT_NE(window, nullptr);
  const Window child = xWindowOf(*window);
  movePointerTo(30, 40);
  expectCalls(*window, client, {"move 30 40 0x0"});

  // What a control does while it handles a press: it asks for a repaint and
  // runs the throttled idle. Meanwhile the button's release is waiting.
  client.whileMouseDown = [&] {
    XClearArea(host->display(), child, 5, 6, 10, 10, True);
    host->releaseButton(1);
    // 50 ms for the Expose to arrive before the paint is processed.
    usleep(50000);
    // Paints the waiting Expose, 5,6 10 x 10, as "paint 5 6 15 16". The processEvents after it
    // paints the invalidated area, but the queued release is held back until the click has been
    // handled.
    window->processPendingPaint();
    window->invalidate({100, 50, 110, 60});
    window->processEvents();
    client.calls.push_back("click handled");
  };
  host->pressButton(1);
  expectCalls(*window, client,
              {"down 30 40 0x2", "paint 5 6 15 16", "paint 100 50 110 60", "click handled",
               "up 30 40 0x2"});
}

TEST_F(X11ChildWindowTest, AClientMayCloseTheWindowWhileItHandlesAClick) {
  const SharedDisplay::Counts before = SharedDisplay::counts();
  RecordingClient client;
  auto window = open(client);
  ASSERT_NE(window, nullptr);
  movePointerTo(30, 40);
  // The hook destroys the window from inside its own mouse-down callback; the loop below stops
  // once the pointer is null.
  client.whileMouseDown = [&] { window.reset(); };
  host->click(1);
  // The idle call that delivers the press ends with the window gone.
  for (int round = 0; round < 600 && window != nullptr; ++round) {
    window->processEvents();
    usleep(5000);
  }
  EXPECT_EQ(window, nullptr);
  EXPECT_EQ(client.calls.back(), "down 30 40 0x2");
  // The only window was gone, so its connection was closed exactly once.
  EXPECT_EQ(SharedDisplay::counts().closed, before.closed + 1);
}

TEST_F(X11ChildWindowTest, EveryEditorWindowGetsItsOwnEventsWhicheverIdleReadsThem) {
  const Window secondParent =
      host->createTopLevel(kParentX, kParentY + 200, kParentWidth, kParentHeight);
  RecordingClient first;
  RecordingClient second;
  auto firstWindow = open(first);
  auto secondWindow = open(second, secondParent);
  ASSERT_NE(firstWindow, nullptr);
  ASSERT_NE(secondWindow, nullptr);

  // The second parent's screen position, 40,230, plus 30,40 in the window.
  host->movePointer(kParentX + 30, kParentY + 200 + 40);
  host->click(1);
  // The idle runs only through the first window, yet the events go to the second's client, since
  // both read the one shared connection.
  idleUntil(*firstWindow, [&] { return second.calls.size() >= 3; });
  EXPECT_EQ(second.calls, (Calls{"move 30 40 0x0", "down 30 40 0x2", "up 30 40 0x2"}));
  EXPECT_TRUE(first.calls.empty());
}

TEST_F(X11ChildWindowTest, TwoWindowsShareOneConnectionThatTheLastOneCloses) {
  const SharedDisplay::Counts before = SharedDisplay::counts();
  RecordingClient firstClient;
  RecordingClient secondClient;
  // Made without open, so no waiting for first paints; only the connection counts matter.
  auto first = ChildWindow::create(handleOf(parent), kWidth, kHeight, firstClient);
  auto second = ChildWindow::create(handleOf(parent), kWidth, kHeight, secondClient);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(SharedDisplay::counts().opened, before.opened + 1);
  first.reset();
  // The second window still uses the connection, so closing the first leaves it open.
  EXPECT_EQ(SharedDisplay::counts().closed, before.closed);
  second.reset();
  EXPECT_EQ(SharedDisplay::counts().opened, before.opened + 1);
  EXPECT_EQ(SharedDisplay::counts().closed, before.closed + 1);

  // The next window opens a new one.
  auto third = ChildWindow::create(handleOf(parent), kWidth, kHeight, firstClient);
  EXPECT_NE(third, nullptr);
  EXPECT_EQ(SharedDisplay::counts().opened, before.opened + 2);
}

TEST_F(X11ChildWindowTest, ResizingChangesOurWindowOnlyAndThePaintsFollow) {
  RecordingClient client;
  auto window = open(client);
  ASSERT_NE(window, nullptr);
  const Window child = xWindowOf(*window);

  EXPECT_TRUE(window->setSize(200, 80));
  // Zero, negative and 40000 sizes are refused, and the 200 x 80 size stays in place.
  for (const auto& [width, height] : {std::pair{0, 80}, {200, -1}, {40000, 80}}) {
    EXPECT_FALSE(window->setSize(width, height)) << width << " x " << height;
  }
  XWindowAttributes attributes{};
  ASSERT_TRUE(XGetWindowAttributes(host->display(), child, &attributes));
  EXPECT_EQ(attributes.width, 200);
  EXPECT_EQ(attributes.height, 80);
  // Only our window changes size; the host's window keeps its own.
  ASSERT_TRUE(XGetWindowAttributes(host->display(), parent, &attributes));
  EXPECT_EQ(attributes.width, kParentWidth);
  EXPECT_EQ(attributes.height, kParentHeight);

  // An area of the old full size is cut to the new 200 x 80.
  window->invalidate({0, 0, kWidth, kHeight});
  window->processEvents();
  EXPECT_EQ(client.calls, Calls{"paint 0 0 200 80"});
}

// Every call that the frame may still make on a window that is gone.
void expectNothingTouchesTheWindow(ChildWindow& window) {
  window.invalidate({0, 0, kWidth, kHeight});
  window.processEvents();
  window.processPendingPaint();
  window.trackMouseLeave();
  window.setCursor(9);
  int32_t x = 0;
  int32_t y = 0;
  EXPECT_FALSE(window.getCurrentLocation(x, y));
  EXPECT_EQ(window.getCurrentMouseButtons(), 0u);
  EXPECT_FALSE(window.getPosition(x, y));
  WindowRect size;
  EXPECT_FALSE(window.getSize(size));
  EXPECT_FALSE(window.setSize(200, 80));
}

TEST_F(X11ChildWindowTest, AHostThatDestroysItsWindowFirstEndsOursQuietly) {
  const SharedDisplay::Counts before = SharedDisplay::counts();
  RecordingClient client;
  auto window = open(client);
  ASSERT_NE(window, nullptr);

  // Destroyed through the host's connection; the server destroys our child with it.
  XDestroyWindow(host->display(), parent);
  XSync(host->display(), False);
  // Before the idle has read the news, calls on the window meet an X error
  // each, which must stay ours.
  window->setCursor(1);
  window->invalidate({0, 0, 10, 10});
  window->processPendingPaint();
  WindowRect size;
  EXPECT_FALSE(window->getSize(size));
  // Cleared so only what the idle delivers is checked.
  client.calls.clear();

  EXPECT_TRUE(idleUntil(*window, [&] { return !client.calls.empty(); }));
  // The idle sees the destruction, tells the client once, drops the handle and closes the
  // connection, the last window's.
  EXPECT_EQ(client.calls, Calls{"destroyed"});
  EXPECT_EQ(window->getHandle(), nullptr);
  EXPECT_EQ(SharedDisplay::counts().closed, before.closed + 1) << "connection kept";
  expectNothingTouchesTheWindow(*window);
  window.reset();
  // Destroying the object afterwards does not report "destroyed" a second time.
  EXPECT_EQ(client.calls, Calls{"destroyed"});
  EXPECT_EQ(SharedDisplay::counts().closed, before.closed + 1);
}

TEST_F(X11ChildWindowTest, AWindowClosedAfterItsHostWindowWasDestroyedUnseenLeavesNoError) {
  const SharedDisplay::Counts before = SharedDisplay::counts();
  RecordingClient client;
  auto window = open(client);
  ASSERT_NE(window, nullptr);
  XDestroyWindow(host->display(), parent);
  XSync(host->display(), False);
  // Closed before any idle saw the destruction: no call to the client, and the connection still
  // closes.
  window.reset();
  EXPECT_TRUE(client.calls.empty());
  EXPECT_EQ(SharedDisplay::counts().closed, before.closed + 1);
}

TEST_F(X11ChildWindowTest, LosingTheServerEndsTheWindowAndTheProcessGoesOn) {
  // A separate server just for this test, so the suite's server lives on after this one stops.
  XvfbServer doomed;
  setenv("DISPLAY", doomed.name().c_str(), 1);
  const SharedDisplay::Counts before = SharedDisplay::counts();
  RecordingClient client;
  std::unique_ptr<ChildWindow> window;
  {
    // The host's own connection ends before the server does, its window
    // kept.
    X11Host doomedHost(doomed.name());
    const Window doomedParent = doomedHost.createTopLevel(0, 0, kParentWidth, kParentHeight);
    // The parent outlives the host's connection, so when the server stops, only our connection to
    // it is still open.
    doomedHost.keepWindowsAfterClose();
    window = open(client, doomedParent);
    ASSERT_NE(window, nullptr);
  }
  doomed.stop();

  // The window finds the lost server at an idle, and the process goes on.
  EXPECT_TRUE(idleUntil(*window, [&] { return !client.calls.empty(); }));
  EXPECT_EQ(client.calls, Calls{"destroyed"});
  EXPECT_EQ(window->getHandle(), nullptr);
  expectNothingTouchesTheWindow(*window);
  window.reset();
  EXPECT_EQ(client.calls, Calls{"destroyed"});
  EXPECT_EQ(SharedDisplay::counts().closed, before.closed + 1);

  // A new server, a new connection.
  setenv("DISPLAY", server->name().c_str(), 1);
  RecordingClient next;
  EXPECT_NE(open(next), nullptr);
}

}  // namespace
}  // namespace testing
}  // namespace VSTGUI
