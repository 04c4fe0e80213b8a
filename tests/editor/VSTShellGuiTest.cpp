// The effect's editor on a frame without a window: the eight controls and
// their images, the binding of each control to its parameter in both
// directions, and what a drag repaints.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "editor/VSTShellGui.h"
#include "tests/editor/EditorFixtures.h"
#include "vstgui/CAnimKnob.h"
#include "vstgui/CBitmap.h"
#include "vstgui/CControl.h"
#include "vstgui/CFrame.h"
#include "vstgui/COnOffButton.h"

namespace {

using VSTGUI::CPoint;
using VSTGUI::CRect;
using VSTGUI::kLButton;

// Stands in for a window: records every rectangle the tree asks to have
// repainted and paints it at once.
class PaintingFrame : public VSTGUI::CFrame {
 public:
  using CFrame::CFrame;

  // Painting at once, inside the call that invalidates, means a test sees both the requested
  // rectangles and the drawing they cause without any window.
  void invalidRect(const CRect& rect) override {
    invalidated.push_back(rect);
    drawRect(nullptr, rect);
  }

  // In request order, duplicates kept; tests clear it before the step they measure.
  std::vector<CRect> invalidated;
};

// Overrides only createFrame, so open builds its controls on a PaintingFrame.
class PaintingEditor : public VSTShellGui {
 public:
  using VSTShellGui::VSTShellGui;

  // Valid only for frames made by createFrame below; it is null while the editor is closed.
  PaintingFrame* frame() const { return static_cast<PaintingFrame*>(getFrame()); }

 protected:
  VSTGUI::CFrame* createFrame(const CRect& size, void* parentWindow) override {
    return new PaintingFrame(size, parentWindow, this);
  }
};

class ShellGuiTest : public ::testing::Test {
 protected:
  // The clock starts at 5000. The editor is created with new and handed to the effect, which
  // deletes it.
  ShellGuiTest() : clock(5000), editor(new PaintingEditor(&effect, clock)) {
    RecordingHost::reset(0);
  }

  // Opens the editor and lets one idle pass paint it, so that nothing is
  // dirty and no request is pending.
  void openPainted() {
    // Open, then one idle, so the first paint and any pending updates are done before the
    // fixture's lists are emptied.
    ASSERT_EQ(effect.dispatch(effEditOpen), 1);
    effect.dispatch(effEditIdle);
    editor->frame()->invalidated.clear();
    RecordingHost::reset(0);
  }
  VSTGUI::CControl* control(int32_t tag) const { return editor->getControl(tag); }
  // Points are in frame coordinates and go straight to the frame, not through a window.
  void press(int32_t x, int32_t y) { editor->getFrame()->onMouseDown(CPoint(x, y), kLButton); }
  void drag(int32_t x, int32_t y) { editor->getFrame()->onMouseMoved(CPoint(x, y), kLButton); }
  // The release carries no button state.
  void release(int32_t x, int32_t y) { editor->getFrame()->onMouseUp(CPoint(x, y), 0); }

  ManualClock clock;
  ParameterEffect effect;
  PaintingEditor* editor;  // owned by the effect
};

TEST_F(ShellGuiTest, RectangleIsTheBackgroundsBeforeOpen) {
  ERect* rect = nullptr;
  // Before open there is no frame, yet the rectangle already has the background's size, 500 by
  // 134.
  ASSERT_EQ(effect.dispatch(effEditGetRect, 0, 0, &rect), 1);
  EXPECT_EQ(rect->top, 0);
  EXPECT_EQ(rect->left, 0);
  EXPECT_EQ(rect->bottom, 134);
  EXPECT_EQ(rect->right, 500);
  EXPECT_EQ(editor->getFrame(), nullptr);
}

// Expected data for one control: its tag, rectangle, VSTGUI class name and, for knobs, its strip
// layout.
struct Placement {
  int32_t tag;
  CRect size;
  const char* className;
  // For the strip knobs: sub-images and their height.
  int32_t subImages;
  int32_t subImageHeight;
};

// Listed in tag order. Rectangles are left, top, right, bottom, so the gain knobs are 44 by 44 and
// match their 44-pixel sub-images, the mode selector is 56 by 56 with five sub-images of 56, and
// each button is 40 by 21.
const Placement kPlacements[] = {
    {kInputGain, CRect(64, 34, 108, 78), "CAnimKnob", 103, 44},
    {kInputMode, CRect(222, 28, 278, 84), "CAnimKnob", 5, 56},
    {kDrive, CRect(154, 94, 194, 115), "COnOffButton", 0, 0},
    {kOverdrive, CRect(197, 94, 237, 115), "COnOffButton", 0, 0},
    {kLowBoost, CRect(263, 94, 303, 115), "COnOffButton", 0, 0},
    {kHighBoost, CRect(306, 94, 346, 115), "COnOffButton", 0, 0},
    {kBypass, CRect(394, 94, 434, 115), "COnOffButton", 0, 0},
    {kOutputGain, CRect(392, 34, 436, 78), "CAnimKnob", 103, 44},
};

TEST_F(ShellGuiTest, OpenBuildsTheEightControlsShowingTheEffectsValues) {
  // The buttons also get values that are not 0 or 1, such as 0.7, to show they keep the exact
  // value.
  const float values[] = {0.25f, 0.75f, 1.0f, 0.0f, 0.7f, 1.0f, 0.0f, 0.9f};
  for (int32_t tag = 0; tag < kNumParameters; ++tag) {
    effect.setParameter(tag, values[tag]);
  }
  ASSERT_EQ(effect.dispatch(effEditOpen), 1);
  VSTGUI::CFrame* frame = editor->getFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->getViewSize(), CRect(0, 0, 500, 134));
  EXPECT_EQ(frame->getBackground(), editor->getBackground());
  // Exactly kNumParameters views, so the frame holds only the controls.
  ASSERT_EQ(frame->getViewCount(), kNumParameters);
  for (const Placement& p : kPlacements) {
    SCOPED_TRACE("tag " + std::to_string(p.tag));
    VSTGUI::CControl* c = control(p.tag);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(frame->getView(p.tag), c);  // added in tag order
    EXPECT_EQ(c->getTag(), p.tag);
    EXPECT_TRUE(c->isTypeOf(p.className));
    EXPECT_EQ(c->getViewSize(), p.size);
    // The whole control rectangle takes the mouse, no more and no less.
    EXPECT_EQ(c->getMouseableArea(), p.size);
    EXPECT_EQ(c->getListener(), editor);
    EXPECT_EQ(c->getValue(), values[p.tag]);  // not rounded, also for the buttons
    // Knobs are picked out by dynamic_cast; anything else is cast to COnOffButton unchecked, which
    // is sound only because isTypeOf passed above.
    if (auto* knob = dynamic_cast<VSTGUI::CAnimKnob*>(c)) {
      EXPECT_EQ(knob->getSubImageCount(), p.subImages);
      EXPECT_EQ(knob->getSubImageHeight(), p.subImageHeight);
      EXPECT_EQ(knob->getInset(), 0);
    } else {
      EXPECT_EQ(static_cast<VSTGUI::COnOffButton*>(c)->getStyle(), 0);
    }
  }
}

TEST_F(ShellGuiTest, ImagesAreSharedWhileOpenAndFreedByClose) {
  VSTGUI::CBitmap* background = editor->getBackground();
  // Before open only the editor holds the background.
  EXPECT_EQ(background->getNbReference(), 1);
  ASSERT_EQ(effect.dispatch(effEditOpen), 1);
  // The frame takes a second reference.
  EXPECT_EQ(background->getNbReference(), 2);
  VSTGUI::CBitmap* knobImage = control(kInputGain)->getBackground();
  VSTGUI::CBitmap* selectorImage = control(kInputMode)->getBackground();
  VSTGUI::CBitmap* buttonImage = control(kDrive)->getBackground();
  EXPECT_EQ(control(kOutputGain)->getBackground(), knobImage);
  for (int32_t tag = kOverdrive; tag <= kBypass; ++tag) {
    EXPECT_EQ(control(tag)->getBackground(), buttonImage);
  }
  // The counts equal the number of controls that use each image: two gain knobs, one selector and
  // the five buttons from kDrive to kBypass, so only the controls hold these images.
  EXPECT_EQ(knobImage->getNbReference(), 2);
  EXPECT_EQ(selectorImage->getNbReference(), 1);
  EXPECT_EQ(buttonImage->getNbReference(), 5);
  // The strip is 103 sub-images of 44 pixels stacked: 103 × 44 = 4532.
  EXPECT_EQ(knobImage->getHeight(), 4532);

  // Held here across the close, each image is left with this one reference.
  for (VSTGUI::CBitmap* image : {knobImage, selectorImage, buttonImage}) {
    image->retain();
  }
  effect.dispatch(effEditClose);
  EXPECT_EQ(editor->getFrame(), nullptr);
  // getControl gives null once the frame is gone.
  EXPECT_EQ(control(kInputGain), nullptr);
  // Back to the editor's single reference.
  EXPECT_EQ(background->getNbReference(), 1);
  for (VSTGUI::CBitmap* image : {knobImage, selectorImage, buttonImage}) {
    EXPECT_EQ(image->getNbReference(), 1);
    image->release();
  }
}

TEST_F(ShellGuiTest, SecondOpenWithoutCloseReplacesTheFirstFrame) {
  ASSERT_EQ(effect.dispatch(effEditOpen), 1);
  VSTGUI::CBitmap* firstButtons = control(kDrive)->getBackground();
  firstButtons->retain();
  ASSERT_EQ(effect.dispatch(effEditOpen), 1);
  EXPECT_EQ(firstButtons->getNbReference(), 1);  // the first frame's buttons are gone
  firstButtons->release();
  // 2 is the editor plus the second frame only.
  EXPECT_EQ(editor->getBackground()->getNbReference(), 2);
  // The second frame was built from scratch, not added to the first.
  EXPECT_EQ(editor->getFrame()->getViewCount(), kNumParameters);
}

TEST_F(ShellGuiTest, DestroyingTheEffectClosesAnOpenEditor) {
  // A separate owner is used because the fixture's effect owns the fixture's editor. open is
  // called directly, without the dispatcher.
  auto* owner = new ParameterEffect();
  auto* openEditor = new VSTShellGui(owner, clock);
  ASSERT_TRUE(openEditor->open(nullptr));
  VSTGUI::CBitmap* buttons = openEditor->getControl(kBypass)->getBackground();
  buttons->retain();
  delete owner;
  // 1 is this test's reference, so deleting the owner freed the open frame.
  EXPECT_EQ(buttons->getNbReference(), 1);
  buttons->release();
}

TEST_F(ShellGuiTest, HostParameterShowsAfterTheNextIdle) {
  openPainted();
  // The effect stores the values at once, but the controls wait for the idle.
  effect.setParameter(kDrive, 0.7f);
  effect.setParameter(kInputGain, 0.8f);
  EXPECT_EQ(control(kDrive)->getValue(), 0.0f);
  EXPECT_EQ(control(kInputGain)->getValue(), 0.0f);
  effect.dispatch(effEditIdle);
  EXPECT_EQ(control(kDrive)->getValue(), 0.7f);  // not rounded to a switch position
  EXPECT_EQ(control(kInputGain)->getValue(), 0.8f);
  // Only the two changed controls are repainted, in tag order (input gain is tag 0, drive tag 2),
  // not in the order they were set.
  const std::vector<CRect> repainted = {CRect(64, 34, 108, 78), CRect(154, 94, 194, 115)};
  EXPECT_EQ(editor->frame()->invalidated, repainted);
}

TEST_F(ShellGuiTest, ControlShowsWhatTheEffectReportsNotTheValuePassed) {
  openPainted();
  // Writing values directly bypasses any notification; the editor's setParameter then marks the
  // parameter, and the idle reads the effect's 1.0, not the 0.25 passed.
  effect.values[kHighBoost] = 1.0f;
  editor->setParameter(kHighBoost, 0.25f);
  effect.dispatch(effEditIdle);
  EXPECT_EQ(control(kHighBoost)->getValue(), 1.0f);
}

TEST_F(ShellGuiTest, ParametersOutsideTheEightAndWhileClosedChangeNoControl) {
  // Indices outside 0 to 7, including the int32_t extremes, must be ignored without touching any
  // control or reading out of range.
  for (int32_t index : {-1, 8, 31, 32, INT32_MIN, INT32_MAX}) {
    editor->setParameter(index, 1.0f);
  }
  effect.setParameter(kOverdrive, 1.0f);  // while closed: shown by the next open
  openPainted();
  EXPECT_EQ(control(kOverdrive)->getValue(), 1.0f);
  for (int32_t index : {-1, 8, 31, 32, INT32_MIN, INT32_MAX}) {
    editor->setParameter(index, 1.0f);
  }
  effect.dispatch(effEditIdle);
  // Out-of-range indices produce no repaint.
  EXPECT_TRUE(editor->frame()->invalidated.empty());
  effect.dispatch(effEditClose);
  // After close, neither a parameter change nor an idle may build a frame again.
  effect.setParameter(kOverdrive, 0.0f);
  effect.dispatch(effEditIdle);
  EXPECT_EQ(editor->getFrame(), nullptr);
}

TEST_F(ShellGuiTest, ButtonClickSendsOneGestureWithTheNewValue) {
  openPainted();
  for (int32_t tag = kDrive; tag <= kBypass; ++tag) {
    SCOPED_TRACE("tag " + std::to_string(tag));
    const CRect& size = control(tag)->getViewSize();
    // The button's centre in integer pixels.
    const int32_t x = (size.left + size.right) / 2;
    const int32_t y = (size.top + size.bottom) / 2;
    // Two clicks turn each button on and then off, so it must start off.
    for (float expected : {1.0f, 0.0f}) {
      RecordingHost::reset(0);
      editor->frame()->invalidated.clear();
      press(x, y);
      release(x, y);
      // One gesture per click: begin, one automation with the new value, end.
      const std::vector<EditCall> calls = {beginEditOf(tag), automationOf(tag, expected),
                                           endEditOf(tag)};
      EXPECT_EQ(editCalls(), calls);
      // The click updates the effect and the control before any idle.
      EXPECT_EQ(effect.values[tag], expected);
      EXPECT_EQ(control(tag)->getValue(), expected);
      effect.dispatch(effEditIdle);
      // After the idle every repaint is exactly this button's rectangle, and there is at least
      // one.
      for (const CRect& rect : editor->frame()->invalidated) {
        EXPECT_EQ(rect, size);
      }
      EXPECT_FALSE(editor->frame()->invalidated.empty());
    }
  }
}

// A host that closes the editor from its own callback while a click is
// being handled: the frame and the button outlive the click, and nothing
// reaches the closed editor afterwards.
TEST_F(ShellGuiTest, HostClosingTheEditorInsideAClickIsSafe) {
  // Each case closes the editor when a different host request arrives; before is the edit calls
  // recorded up to that close.
  const struct {
    int32_t closingRequest;
    std::vector<EditCall> before;
  } cases[] = {
      {audioMasterIdle, {}},
      {audioMasterAutomate, {beginEditOf(kBypass), automationOf(kBypass, 1.0f)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.closingRequest);
    // Bypass is reset to off each round, so the click always turns it on.
    effect.setParameter(kBypass, 0.0f);
    openPainted();
    clock.time += 1000;  // the click's idle runs the pass and asks the host
    VSTGUI::CBitmap* buttons = control(kBypass)->getBackground();
    buttons->retain();
    // Captures the case and the fixture by reference; any other request is answered 0.
    RecordingHost::answerFor = [&](const HostCall& call) -> intptr_t {
      if (call.opcode == c.closingRequest) {
        effect.dispatch(effEditClose);
      }
      return 0;
    };
    // The click enters through the platform window interface, as a real window delivers it. (414,
    // 104) is the bypass button's centre: (394 + 434) / 2 and (94 + 115) / 2 in integers.
    VSTGUI::platform::WindowClient& window = *editor->getFrame();
    window.windowMouseDown(414, 104, kLButton);
    EXPECT_EQ(editor->getFrame(), nullptr);
    // 1 is this test's reference: the frame and button are gone once the click has returned.
    EXPECT_EQ(buttons->getNbReference(), 1);
    buttons->release();
    // Recording stops at the close: nothing when idle closes, and begin plus automation without an
    // end when automation closes.
    EXPECT_EQ(editCalls(), c.before);
    // Clears the recorded calls before the next case.
    RecordingHost::reset(0);
  }
}

// Knob mode 0: the press jumps to the pointer's angle and the drag follows
// it. Relative to the input-gain knob (radius 22): left of the centre is
// 1/6, straight up 1/2, right of the centre 5/6.
TEST_F(ShellGuiTest, KnobDragAutomatesTheAnglesValuesAndRepaintsOnlyTheKnob) {
  openPainted();
  // The knob's centre is (86, 56); this press is 22 pixels left of it, then the drags go straight
  // up and to the right.
  press(64, 56);
  drag(86, 34);
  drag(108, 56);
  drag(108, 56);  // no change: nothing sent
  release(108, 56);
  const std::vector<EditCall> expected = {beginEditOf(0), automationOf(0, 0.166666641831398f),
                                          automationOf(0, 0.5f),
                                          automationOf(0, 0.8333333134651184f), endEditOf(0)};
  EXPECT_EQ(editCalls(), expected);
  effect.dispatch(effEditIdle);
  // After the idle the control matches the stored value.
  EXPECT_EQ(control(kInputGain)->getValue(), effect.values[kInputGain]);
  const CRect knob(64, 34, 108, 78);
  // Three repaints, one per changed value; the repeated drag, the release and the idle add none.
  const std::vector<CRect> repainted = {knob, knob, knob};
  EXPECT_EQ(editor->frame()->invalidated, repainted);
}

TEST_F(ShellGuiTest, ArrowKeysMoveTheFocusedKnob) {
  effect.setParameter(kOutputGain, 0.5f);
  openPainted();
  press(414, 34);  // straight up on the output-gain knob: 0.5, and the focus
  release(414, 34);
  RecordingHost::reset(0);
  // The key goes in value and a modifier flag in opt: up with opt 0 is a full step, 0.5 to 0.6.
  EXPECT_EQ(effect.dispatch(effEditKeyDown, 0, VSTGUI::VKEY_UP, nullptr, 0.0f), 1);
  // With opt 1.0 the step is a tenth: 0.6 − 0.1 × 0.1f, worked out in double and rounded to float,
  // as fineLeft does.
  EXPECT_EQ(effect.dispatch(effEditKeyDown, 0, VSTGUI::VKEY_LEFT, nullptr, 1.0f), 1);
  // A character key with no virtual key is not handled: the result is 0 and nothing is sent.
  EXPECT_EQ(effect.dispatch(effEditKeyDown, 'q', 0, nullptr, 0.0f), 0);
  const float up = 0.6f;
  const float fineLeft = static_cast<float>(up - 0.1 * static_cast<double>(0.1f));
  const std::vector<EditCall> expected = {beginEditOf(7), automationOf(7, up),       endEditOf(7),
                                          beginEditOf(7), automationOf(7, fineLeft), endEditOf(7)};
  EXPECT_EQ(editCalls(), expected);
}

// Knob mode 2, set through any instance, makes every knob drag linearly:
// 100 pixels upward move it by half the range.
TEST_F(ShellGuiTest, KnobModeOfAnotherInstanceMakesDragsLinear) {
  ManualClock otherClock(0);
  ParameterEffect other;
  // This editor belongs to other, which deletes it.
  new VSTShellGui(&other, otherClock);
  ASSERT_EQ(other.dispatch(effSetEditKnobMode, 0, 2), 1);
  effect.setParameter(kInputGain, 0.25f);
  openPainted();
  // Pressing at the centre, then 50 and 100 pixels upward, moves 0.25 to 0.5 and then to 0.75.
  press(86, 56);
  drag(86, 6);
  drag(86, -44);
  release(86, -44);
  // The mode is shared by all instances, so it is set back to 0 before later tests run.
  other.dispatch(effSetEditKnobMode, 0, 0);
  const std::vector<EditCall> expected = {beginEditOf(kInputGain), automationOf(kInputGain, 0.5f),
                                          automationOf(kInputGain, 0.75f), endEditOf(kInputGain)};
  EXPECT_EQ(editCalls(), expected);
}

}  // namespace
