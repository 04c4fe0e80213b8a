// The frame as its window's client: what the window reports (presses,
// moves, releases, wheel turns, the pointer leaving, its own destruction)
// reaches the views as the frame's own mouse and wheel calls would. The
// frame here has no window; the window's side is tested with real windows in
// the backends' and the editor's suites.
#include <gtest/gtest.h>

#include <string>

#include "TestPng.h"
#include "ViewProbes.h"

namespace VSTGUI {
namespace testing {
namespace {

class FrameWindowClient : public ::testing::Test {
 protected:
  FrameWindowClient()
      : frame(own(new ProbeFrame(CRect(0, 0, 200, 100), log))),
        client(*frame),
        view(new ProbeView(CRect(10, 10, 30, 30), "a", log)) {
    frame->addView(view);
    log.clear();
  }

  EventLog log;
  Owned<ProbeFrame> frame;
  platform::WindowClient& client;
  ProbeView* view;
};

TEST_F(FrameWindowClient, PressDragAndReleaseReachTheViewUnderThePointer) {
  view->downAnswer = MouseHandled;
  EXPECT_EQ(client.windowMouseDown(15, 12, 0x402), MouseHandled);
  client.windowMouseMoved(40, 50, 0x2);  // outside the view: still its drag
  client.windowMouseUp(41, 51, 0);
  const EventLog expected = {"a down 15,12 1026", "a moved 40,50 2", "a up 41,51"};
  EXPECT_EQ(log, expected);
}

TEST_F(FrameWindowClient, PressAnswerIsTheFramesResult) {
  for (MouseEventResult answer : {MouseHandled, MouseNotHandled, MouseHandledNoTracking}) {
    view->downAnswer = answer;
    EXPECT_EQ(client.windowMouseDown(20, 20, 0x2), answer);
    client.windowMouseUp(20, 20, 0);
  }
  EXPECT_EQ(client.windowMouseDown(100, 80, 0x2), MouseNotHandled);  // no view there
}

TEST_F(FrameWindowClient, WheelGoesToTheViewUnderThePointerWithItsDistance) {
  client.windowWheel(12, 20, -2.0f, 0x10);
  client.windowWheel(100, 80, 1.0f, 0);  // no view there
  const EventLog expected = {"a wheel 12,20 -2.000000"};
  EXPECT_EQ(log, expected);
}

TEST_F(FrameWindowClient, PointerLeavingTheWindowLeavesTheViewUnderIt) {
  client.windowMouseMoved(12, 12, 0);
  EXPECT_EQ(frame->getMouseOverView(), view);
  client.windowMouseLeft();
  EXPECT_EQ(frame->getMouseOverView(), nullptr);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], "a entered 12,12");
  EXPECT_EQ(log[1].rfind("a exited ", 0), 0u) << log[1];
}

TEST_F(FrameWindowClient, DestroyedWindowClosesTheFrame) {
  client.windowDestroyed();
  EXPECT_FALSE(frame->isOpen());
  EXPECT_EQ(frame->getParentWindow(), nullptr);
  view->setDirty(true);
  log.clear();
  frame->idle();
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(view->isDirty());
  EXPECT_FALSE(frame->setSize(300, 200));
}

TEST_F(FrameWindowClient, WithoutAWindowTheWindowQuestionsAnswerNothing) {
  EXPECT_FALSE(frame->hasWindow());
  EXPECT_EQ(frame->getSystemWindow(), nullptr);
  CPoint where(7, 7);
  EXPECT_FALSE(frame->getCurrentLocation(where));
  EXPECT_EQ(where, CPoint(7, 7));
  EXPECT_EQ(frame->getCurrentMouseButtons(), 0u);
  EXPECT_FALSE(frame->setCursor(2));
  int32_t x = 0;
  int32_t y = 0;
  EXPECT_FALSE(frame->getPosition(x, y));
  CRect size;
  EXPECT_FALSE(frame->getSize(size));
  EXPECT_FALSE(frame->getSize(nullptr));
  frame->processWindowEvents();
  frame->processPendingPaint();
}

}  // namespace
}  // namespace testing
}  // namespace VSTGUI
