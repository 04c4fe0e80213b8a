// The effect's editor in a real X11 window, on a private Xvfb: where the
// window opens, that the idle paints it as the editor draws off-screen, that
// host automation shows after the next idle, that a real click reaches a
// button, and what happens without a display, when the host destroys its
// window first and when the host opens twice.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dsp/ParameterTable.h"
#include "editor/VSTShellGui.h"
#include "host/EffectFactory.h"
#include "tests/editor/EditorFixtures.h"
#include "tests/editor/FramePicture.h"
#include "vstgui/CBitmap.h"
#include "vstgui/CFrame.h"

// After the project's headers and GoogleTest, whose names Xlib's macros would spoil.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "tests/support/XvfbServer.h"
#include "tests/vstgui/x11/X11Host.h"
#include "tests/vstgui/x11/XdndSource.h"
#include "vstgui/platform/x11/SharedDisplay.h"

namespace {

using VSTGUI::testing::X11Host;
using VSTGUI::testing::XdndReport;
using VSTGUI::testing::XdndScript;

// The editor's size in pixels. The window check, the screen grab and the off-screen bitmap all use
// it, so a change to the editor's size must change these too.
constexpr int kWidth = 500;
constexpr int kHeight = 134;
// The host's window on the screen.
constexpr int kHostX = 20;
// Pointer positions are given in root coordinates. Since the editor opens at 0,0 inside the host's
// window, a point in the editor is reached by adding this origin.
constexpr int kHostY = 40;

// An X window is an integer id while effEditOpen takes a pointer, so the id is widened through
// uintptr_t; xWindowOf below undoes it.
void* handleOf(Window window) {
  return reinterpret_cast<void*>(static_cast<uintptr_t>(window));
}

Window xWindowOf(void* handle) {
  return static_cast<Window>(reinterpret_cast<uintptr_t>(handle));
}

class EditorWindowTest : public ::testing::Test {
 protected:
  // One Xvfb serves the whole suite, while every test gets its own host connection, top-level
  // window and effect in SetUp.
  static void SetUpTestSuite() { server = new XvfbServer(); }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }

  void SetUp() override {
    // The editor opens its own connection from DISPLAY, so it must name the private server; the
    // no-display test changes this and puts it back.
    setenv("DISPLAY", server->name().c_str(), 1);
    host = std::make_unique<X11Host>(server->name());
    // Parks the pointer at 799,599, outside the host's window (20..520 by 40..174), so no test
    // starts with the pointer over the editor.
    host->movePointer(799, 599);
    parent = host->createTopLevel(kHostX, kHostY, kWidth, kHeight);
    RecordingHost::reset(0);
    effect = createEffectInstance(RecordingHost::callback);
    record = effect->getAeffect();
  }

  void TearDown() override {
    // Null when a test has already sent effClose itself, so the effect is not closed twice.
    if (record != nullptr) {
      dispatch(effClose);
    }
    // The host's connection goes last, after the effect has closed its editor inside the host's
    // window.
    host.reset();
  }

  intptr_t dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr) {
    return record->dispatcher(record, opcode, index, value, ptr, 0.0f);
  }
  // Assumes the effect's editor is a VSTShellGui; every test here goes through
  // createEffectInstance.
  VSTShellGui* gui() const { return static_cast<VSTShellGui*>(effect->getEditor()); }
  Window editorWindow() const { return xWindowOf(gui()->getFrame()->getSystemWindow()); }

  // Runs the host's idle until the condition holds, for at most 3 s: events
  // reach the editor's connection at the server's pace.
  bool idleUntil(const std::function<bool()>& done) {
    // 300 rounds with a 10 ms pause each give about 3 s, plus the time the idles themselves take.
    for (int round = 0; round < 300; ++round) {
      dispatch(effEditIdle);
      if (done()) {
        return true;
      }
      usleep(10000);
    }
    return false;
  }

  // Idles until the window shows the same picture twice in a row.
  Picture settledScreen() {
    Picture previous;
    Picture current = screen();
    // Stops once two grabs match, or after 50 rounds of 20 ms. If the grab fails, both pictures
    // are empty and equal, so no round runs and an empty picture comes back.
    for (int round = 0; round < 50 && current != previous; ++round) {
      dispatch(effEditIdle);
      usleep(20000);
      previous = current;
      current = screen();
    }
    return current;
  }

  Picture screen() {
    // Reads the whole editor window; a failed read yields an empty picture, which compares unequal
    // to any real one.
    XImage* image =
        XGetImage(host->display(), editorWindow(), 0, 0, kWidth, kHeight, AllPlanes, ZPixmap);
    Picture picture;
    if (image == nullptr) {
      return picture;
    }
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        // Keeps only the low 24 colour bits, so whatever sits above them in the pixel value cannot
        // spoil the comparison with the off-screen picture.
        picture.push_back(static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF);
      }
    }
    XDestroyImage(image);
    return picture;
  }

  // The editor's frame drawn into an off-screen bitmap of its size.
  Picture offscreen() { return offscreenPicture(*gui()->getFrame(), kWidth, kHeight); }

  static XvfbServer* server;
  std::unique_ptr<X11Host> host;
  Window parent = 0;
  AudioEffect* effect = nullptr;
  AEffect* record = nullptr;
};

XvfbServer* EditorWindowTest::server = nullptr;

TEST_F(EditorWindowTest, OpensInsideTheHostsWindowAt500By134) {
  ASSERT_EQ(dispatch(effEditOpen, 0, 0, handleOf(parent)), 1);
  const Window child = editorWindow();
  ASSERT_NE(child, 0u);
  EXPECT_EQ(host->parentOf(child), parent);
  XWindowAttributes attributes{};
  ASSERT_TRUE(XGetWindowAttributes(host->display(), child, &attributes));
  // The editor's window must sit at the parent's origin and fill the 500 x 134 size.
  EXPECT_EQ(attributes.x, 0);
  EXPECT_EQ(attributes.y, 0);
  EXPECT_EQ(attributes.width, kWidth);
  EXPECT_EQ(attributes.height, kHeight);
  EXPECT_EQ(attributes.map_state, IsViewable);
}

TEST_F(EditorWindowTest, IdlePaintsWhatTheEditorDrawsOffScreenAndFollowsTheHost) {
  ASSERT_EQ(dispatch(effEditOpen, 0, 0, handleOf(parent)), 1);
  const Picture first = settledScreen();
  EXPECT_EQ(first, offscreen());

  // Automation arrives through the AEffect record as a host sends it; a single idle must then
  // bring both changes to the screen.
  record->setParameter(record, kBypass, 1.0f);
  record->setParameter(record, kInputGain, 1.0f);
  dispatch(effEditIdle);
  // Waits until the server has carried out the editor's drawing before the grab.
  XSync(host->display(), False);
  const Picture afterOneIdle = screen();
  EXPECT_NE(afterOneIdle, first);
  EXPECT_EQ(afterOneIdle, offscreen());
}

TEST_F(EditorWindowTest, RealClickOnAButtonIsAutomated) {
  ASSERT_EQ(dispatch(effEditOpen, 0, 0, handleOf(parent)), 1);
  settledScreen();
  // Editor point 414,104 shifted by the host's origin into root coordinates.
  host->movePointer(kHostX + 414, kHostY + 104);  // the bypass button
  host->click(1);
  const std::vector<EditCall> expected = {beginEditOf(kBypass), automationOf(kBypass, 1.0f),
                                          endEditOf(kBypass)};
  // The click reaches the editor's connection at the server's pace, so idles run until all three
  // host calls are recorded.
  EXPECT_TRUE(idleUntil([&] { return editCalls().size() >= expected.size(); }));
  EXPECT_EQ(editCalls(), expected);
  EXPECT_EQ(record->getParameter(record, kBypass), 1.0f);
}

TEST_F(EditorWindowTest, WithoutADisplayOpenAnswersZeroAndBuildsNothing) {
  const VSTGUI::platform::x11::SharedDisplay::Counts before =
      VSTGUI::platform::x11::SharedDisplay::counts();
  // Two failures: no DISPLAY at all, and a display name that this test expects no server to
  // answer.
  for (const char* display : {static_cast<const char*>(nullptr), ":4321"}) {
    if (display == nullptr) {
      unsetenv("DISPLAY");
    } else {
      setenv("DISPLAY", display, 1);
    }
    EXPECT_EQ(dispatch(effEditOpen, 0, 0, handleOf(parent)), 0);
    EXPECT_EQ(gui()->getFrame(), nullptr);
    EXPECT_FALSE(gui()->isOpen());
    // A failed open must leave the background bitmap with a single reference.
    EXPECT_EQ(gui()->getBackground()->getNbReference(), 1);
    EXPECT_EQ(dispatch(effEditIdle), 0);
    EXPECT_EQ(dispatch(effEditClose), 0);
  }
  const VSTGUI::platform::x11::SharedDisplay::Counts after =
      VSTGUI::platform::x11::SharedDisplay::counts();
  // Neither failed open may count as a connection opened.
  EXPECT_EQ(after.opened, before.opened);
  // With DISPLAY restored, the same effect opens normally after the failures.
  setenv("DISPLAY", server->name().c_str(), 1);
  EXPECT_EQ(dispatch(effEditOpen, 0, 0, handleOf(parent)), 1);
}

TEST_F(EditorWindowTest, HostDestroyingItsWindowFirstClosesTheFrameQuietly) {
  ASSERT_EQ(dispatch(effEditOpen, 0, 0, handleOf(parent)), 1);
  settledScreen();
  // The parent goes away while the editor still lives in it; the editor has to notice on a later
  // idle.
  XDestroyWindow(host->display(), parent);
  XSync(host->display(), False);
  EXPECT_TRUE(idleUntil([&] { return !gui()->getFrame()->isOpen(); }));
  EXPECT_EQ(gui()->getFrame()->getParentWindow(), nullptr);
  // Automation and an idle after the frame has closed must not touch the dead window, and
  // effEditClose must still drop the frame.
  record->setParameter(record, kDrive, 1.0f);
  dispatch(effEditIdle);
  dispatch(effEditClose);
  EXPECT_EQ(gui()->getFrame(), nullptr);
}

TEST_F(EditorWindowTest, SecondOpenLeavesOneEditorWindow) {
  ASSERT_EQ(dispatch(effEditOpen, 0, 0, handleOf(parent)), 1);
  // A second open with the same parent answers 1; the tree check below shows that the parent then
  // holds just the current editor window.
  ASSERT_EQ(dispatch(effEditOpen, 0, 0, handleOf(parent)), 1);
  XSync(host->display(), False);
  Window root = 0;
  Window itsParent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  ASSERT_TRUE(XQueryTree(host->display(), parent, &root, &itsParent, &children, &count));
  ASSERT_EQ(count, 1u);
  EXPECT_EQ(children[0], editorWindow());
  // XQueryTree allocates the child list, and the caller frees it.
  XFree(children);
}

// No view of the editor takes a drop: the source is offered copy while it
// drags and is told at the end that nothing was taken, and the editor goes on.
TEST_F(EditorWindowTest, TextDroppedOnTheEditorIsNotTaken) {
  ASSERT_EQ(dispatch(effEditOpen, 0, 0, handleOf(parent)), 1);
  XdndScript script;
  script.types = {"text/plain;charset=utf-8"};
  script.data["text/plain;charset=utf-8"] = "hello";
  script.action = "XdndActionMove";
  script.actionList = {"XdndActionMove", "XdndActionCopy"};
  script.steps = {{XdndScript::Step::enter},
                  {XdndScript::Step::position, kHostX + 100, kHostY + 50},
                  {XdndScript::Step::position, kHostX + 300, kHostY + 60},
                  {XdndScript::Step::drop}};
  // The source calls back into the editor's idle while it waits, so the editor can answer the XDND
  // messages.
  const XdndReport report =
      runXdndSource(server->name(), editorWindow(), script, [this] { dispatch(effEditIdle); });
  // One data request, a copy status for each position even though move was asked, and a finish
  // that reports nothing taken.
  EXPECT_EQ(report, (XdndReport{"request text/plain;charset=utf-8", "status 1 XdndActionCopy",
                                "status 1 XdndActionCopy", "finished 0 None"}));
  // Parameter 0 still reads 0.5 after the drop, so the drop did not reach any parameter.
  EXPECT_EQ(record->getParameter(record, 0), 0.5f);
  dispatch(effEditClose);
}

TEST_F(EditorWindowTest, TwoOpenEditorsShareOneConnectionClosedOnce) {
  const VSTGUI::platform::x11::SharedDisplay::Counts before =
      VSTGUI::platform::x11::SharedDisplay::counts();
  AEffect* second = createEffectInstance(RecordingHost::callback)->getAeffect();
  const Window otherParent = host->createTopLevel(kHostX, kHostY + 200, kWidth, kHeight);
  ASSERT_EQ(dispatch(effEditOpen, 0, 0, handleOf(parent)), 1);
  ASSERT_EQ(second->dispatcher(second, effEditOpen, 0, 0, handleOf(otherParent), 0.0f), 1);
  dispatch(effEditIdle);
  second->dispatcher(second, effEditIdle, 0, 0, nullptr, 0.0f);
  // Both closed with the effect, as hosts that send no effEditClose do.
  second->dispatcher(second, effClose, 0, 0, nullptr, 0.0f);
  EXPECT_EQ(dispatch(effClose), 1);
  // Already closed, so TearDown must not send effClose again.
  record = nullptr;
  const VSTGUI::platform::x11::SharedDisplay::Counts after =
      VSTGUI::platform::x11::SharedDisplay::counts();
  // Two editors open at once use one connection, which is opened once and closed once.
  EXPECT_EQ(after.opened - before.opened, 1u);
  EXPECT_EQ(after.closed - before.closed, 1u);
}

}  // namespace
