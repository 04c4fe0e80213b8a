// The effect's editor in real Win32 windows (under Wine in the tests): where
// the window opens, that a paint shows what the editor draws off-screen,
// that host automation shows after the next idle, that clicks reach a
// button, and what happens when the host destroys its window first, opens
// twice or closes two effects with open editors.
#include <gtest/gtest.h>

#include <ole2.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "dsp/ParameterTable.h"
#include "editor/VSTShellGui.h"
#include "host/EffectFactory.h"
#include "tests/editor/EditorFixtures.h"
#include "tests/editor/FramePicture.h"
#include "tests/vstgui/win32/WindowTestSupport.h"
#include "vstgui/CFrame.h"

namespace {

using VSTGUI::testing::childWindowClassExists;
using VSTGUI::testing::clientSize;
using VSTGUI::testing::makeHostWindow;
using VSTGUI::testing::pumpMessages;

constexpr int kWidth = 500;
constexpr int kHeight = 134;

// The largest difference of a colour channel between the pictures; 256 when
// their sizes differ.
int largestDifference(const Picture& a, const Picture& b) {
  if (a.size() != b.size()) {
    return 256;
  }
  int largest = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    for (int shift = 0; shift < 24; shift += 8) {
      const int difference = std::abs(static_cast<int>((a[i] >> shift) & 0xFF) -
                                      static_cast<int>((b[i] >> shift) & 0xFF));
      largest = std::max(largest, difference);
    }
  }
  return largest;
}

class EditorWin32WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetCursorPos(0, 0);
    host = makeHostWindow(100, 80, kWidth, kHeight);
    ASSERT_NE(host, nullptr);
    RecordingHost::reset(0);
    effect = createEffectInstance(RecordingHost::callback);
    record = effect->getAeffect();
  }

  void TearDown() override {
    if (record != nullptr) {
      dispatch(effClose);
    }
    DestroyWindow(host);
    pumpMessages();
  }

  intptr_t dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr) {
    return record->dispatcher(record, opcode, index, value, ptr, 0.0f);
  }
  VSTShellGui* gui() const { return static_cast<VSTShellGui*>(effect->getEditor()); }
  HWND editorWindow() const { return static_cast<HWND>(gui()->getFrame()->getSystemWindow()); }

  // The host's idle and its message loop, as a host runs them.
  void idle() {
    dispatch(effEditIdle);
    pumpMessages();
  }

  Picture screen() {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = kWidth;
    info.bmiHeader.biHeight = -kHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC window = GetDC(editorWindow());
    HDC memory = CreateCompatibleDC(window);
    HBITMAP section = CreateDIBSection(window, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(memory, section);
    BitBlt(memory, 0, 0, kWidth, kHeight, window, 0, 0, SRCCOPY);
    GdiFlush();
    Picture picture;
    const auto* pixels = static_cast<const uint32_t*>(bits);
    for (int i = 0; i < kWidth * kHeight; ++i) {
      picture.push_back(pixels[i] & 0xFFFFFF);
    }
    SelectObject(memory, previous);
    DeleteObject(section);
    DeleteDC(memory);
    ReleaseDC(editorWindow(), window);
    return picture;
  }

  // The editor's frame drawn into an off-screen bitmap of its size.
  Picture offscreen() { return offscreenPicture(*gui()->getFrame(), kWidth, kHeight); }

  void click(int x, int y) {
    const LPARAM where = MAKELPARAM(x, y);
    SendMessageW(editorWindow(), WM_LBUTTONDOWN, MK_LBUTTON, where);
    SendMessageW(editorWindow(), WM_LBUTTONUP, 0, where);
  }

  HWND host = nullptr;
  AudioEffect* effect = nullptr;
  AEffect* record = nullptr;
};

TEST_F(EditorWin32WindowTest, OpensInsideTheHostsWindowAt500By134) {
  ASSERT_EQ(dispatch(effEditOpen, 0, 0, host), 1);
  HWND child = editorWindow();
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(GetParent(child), host);
  EXPECT_TRUE(IsWindowVisible(child));
  const SIZE size = clientSize(child);
  EXPECT_EQ(size.cx, kWidth);
  EXPECT_EQ(size.cy, kHeight);
  POINT corner = {0, 0};
  MapWindowPoints(child, host, &corner, 1);
  EXPECT_EQ(corner.x, 0);
  EXPECT_EQ(corner.y, 0);
}

TEST_F(EditorWin32WindowTest, PaintShowsWhatTheEditorDrawsOffScreenAndFollowsTheHost) {
  ASSERT_EQ(dispatch(effEditOpen, 0, 0, host), 1);
  idle();
  UpdateWindow(editorWindow());
  // GDI+ blends the knobs' edges into the window's surface and into a
  // bitmap with different rounding: a channel may differ by one.
  const Picture first = screen();
  EXPECT_LE(largestDifference(first, offscreen()), 1);

  record->setParameter(record, kBypass, 1.0f);
  record->setParameter(record, kInputGain, 1.0f);
  idle();
  const Picture afterOneIdle = screen();
  EXPECT_GT(largestDifference(afterOneIdle, first), 1);
  EXPECT_LE(largestDifference(afterOneIdle, offscreen()), 1);
}

TEST_F(EditorWin32WindowTest, ClickOnAButtonIsAutomated) {
  ASSERT_EQ(dispatch(effEditOpen, 0, 0, host), 1);
  idle();
  click(414, 104);  // the bypass button
  const std::vector<EditCall> expected = {beginEditOf(kBypass), automationOf(kBypass, 1.0f),
                                          endEditOf(kBypass)};
  EXPECT_EQ(editCalls(), expected);
  EXPECT_EQ(record->getParameter(record, kBypass), 1.0f);
}

TEST_F(EditorWin32WindowTest, HostDestroyingItsWindowFirstClosesTheFrameQuietly) {
  ASSERT_EQ(dispatch(effEditOpen, 0, 0, host), 1);
  idle();
  DestroyWindow(host);
  host = nullptr;
  EXPECT_FALSE(gui()->getFrame()->isOpen());
  EXPECT_EQ(gui()->getFrame()->getParentWindow(), nullptr);
  record->setParameter(record, kDrive, 1.0f);
  idle();
  dispatch(effEditClose);
  EXPECT_EQ(gui()->getFrame(), nullptr);
}

// The editor's window is registered with OLE as a drop target while it is
// open: revoking it here finds the registration, once.
TEST_F(EditorWin32WindowTest, TheEditorsWindowIsADropTargetWhileOpen) {
  ASSERT_EQ(dispatch(effEditOpen, 0, 0, host), 1);
  EXPECT_TRUE(gui()->getFrame()->isDropActive());
  EXPECT_EQ(RevokeDragDrop(editorWindow()), S_OK);
  EXPECT_EQ(RevokeDragDrop(editorWindow()), DRAGDROP_E_NOTREGISTERED);
  dispatch(effEditClose);
  EXPECT_EQ(gui()->getFrame(), nullptr);
}

TEST_F(EditorWin32WindowTest, SecondOpenLeavesOneEditorWindow) {
  ASSERT_EQ(dispatch(effEditOpen, 0, 0, host), 1);
  HWND first = editorWindow();
  ASSERT_EQ(dispatch(effEditOpen, 0, 0, host), 1);
  EXPECT_FALSE(IsWindow(first));
  EXPECT_EQ(GetWindow(host, GW_CHILD), editorWindow());
  EXPECT_EQ(GetWindow(editorWindow(), GW_HWNDNEXT), nullptr);
}

TEST_F(EditorWin32WindowTest, WindowClassLivesWhileAnEditorWindowDoes) {
  HWND otherHost = makeHostWindow(100, 300, kWidth, kHeight);
  AEffect* second = createEffectInstance(RecordingHost::callback)->getAeffect();
  ASSERT_EQ(dispatch(effEditOpen, 0, 0, host), 1);
  ASSERT_EQ(second->dispatcher(second, effEditOpen, 0, 0, otherHost, 0.0f), 1);
  EXPECT_TRUE(childWindowClassExists());
  // Both closed with the effect, as hosts that send no effEditClose do.
  second->dispatcher(second, effClose, 0, 0, nullptr, 0.0f);
  EXPECT_TRUE(childWindowClassExists());
  EXPECT_EQ(dispatch(effClose), 1);
  record = nullptr;
  EXPECT_FALSE(childWindowClassExists());
  DestroyWindow(otherHost);
}

}  // namespace
