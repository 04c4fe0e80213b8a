// The editor base: rectangle, idle and its guard against the host's idle
// callback, the rate limit of throttledIdle, keys, the shared knob mode, edit
// gestures and drawing a region, on a frame without a window.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "editor/AEffGUIEditor.h"
#include "tests/editor/EditorFixtures.h"
#include "vstgui/CDrawContext.h"
#include "vstgui/CFrame.h"
#include "vstgui/CView.h"

namespace {

using VSTGUI::CRect;

// A plain view that answers keys with a fixed result and counts its draws.
class ProbeView : public VSTGUI::CView {
 public:
  explicit ProbeView(const CRect& size) : CView(size) {}

  void draw(VSTGUI::CDrawContext* context) override {
    ++draws;
    CView::draw(context);
  }
  int32_t onKeyDown(VSTGUI::VstKeyCode&) override { return keyAnswer; }
  int32_t onKeyUp(VSTGUI::VstKeyCode&) override { return keyAnswer; }

  int32_t keyAnswer = -1;
  int draws = 0;
};

// An editor of 200 x 100 whose frame, without a window, holds two probes.
class ProbeEditor : public AEffGUIEditor {
 public:
  ProbeEditor(AudioEffectX* owner, IdleClock& pace) : AEffGUIEditor(owner, pace) {
    rect = ERect{0, 0, 100, 200};
  }
  ~ProbeEditor() override { close(); }

  bool open(void* parentWindow) override {
    AEffEditor::open(parentWindow);
    auto* probeFrame = new VSTGUI::CFrame(CRect(0, 0, 200, 100), nullptr, this);
    left = new ProbeView(CRect(10, 10, 30, 30));
    right = new ProbeView(CRect(150, 60, 170, 80));
    probeFrame->addView(left);
    probeFrame->addView(right);
    setFrame(probeFrame);
    return true;
  }
  void close() override {
    delete getFrame();
    setFrame(nullptr);
    AEffEditor::close();
  }

  ProbeView* left = nullptr;
  ProbeView* right = nullptr;
};

class EditorBaseTest : public ::testing::Test {
 protected:
  EditorBaseTest() : clock(1000), editor(new ProbeEditor(&effect, clock)) {
    RecordingHost::reset(0);
  }

  // Opens the editor and draws it once, so that nothing is dirty.
  void openClean() {
    editor->open(nullptr);
    editor->drawRegion(nullptr);
  }

  ManualClock clock;
  ParameterEffect effect;
  ProbeEditor* editor;  // owned by the effect
};

TEST_F(EditorBaseTest, RegistersWithTheEffectWhichOwnsIt) {
  EXPECT_EQ(effect.getEditor(), editor);
  EXPECT_EQ(effect.getAeffect()->flags & effFlagsHasEditor, effFlagsHasEditor);
}

TEST_F(EditorBaseTest, RectangleIsAnsweredBeforeOpen) {
  ERect* rect = nullptr;
  EXPECT_EQ(effect.dispatch(effEditGetRect, 0, 0, &rect), 1);
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->top, 0);
  EXPECT_EQ(rect->left, 0);
  EXPECT_EQ(rect->bottom, 100);
  EXPECT_EQ(rect->right, 200);
}

TEST_F(EditorBaseTest, ClosedEditorIgnoresIdleKeysAndDrawing) {
  VstKeyCode key{'a', 0, 0};
  EXPECT_FALSE(editor->onKeyDown(key));
  EXPECT_FALSE(editor->onKeyUp(key));
  EXPECT_EQ(effect.dispatch(effEditKeyDown, 'a', 0, nullptr, 0.0f), 0);
  EXPECT_EQ(effect.dispatch(effEditIdle), 0);
  editor->drawRegion(nullptr);
  editor->throttledIdle();
  EXPECT_EQ(editor->getFrame(), nullptr);
}

TEST_F(EditorBaseTest, IdlePassRedrawsWhatIsDirty) {
  openClean();
  editor->left->setDirty(true);
  effect.dispatch(effEditIdle);
  EXPECT_FALSE(editor->left->isDirty());
}

// The frame's key handler answers > 0 for handled; 0 and -1 are not handled.
TEST_F(EditorBaseTest, KeyIsHandledOnlyForAPositiveAnswer) {
  openClean();
  editor->getFrame()->setFocusView(editor->left);
  const struct {
    int32_t viewAnswer;
    intptr_t hostAnswer;
  } cases[] = {{1, 1}, {2, 1}, {0, 0}, {-1, 0}, {-5, 0}};
  for (const auto& c : cases) {
    editor->left->keyAnswer = c.viewAnswer;
    EXPECT_EQ(effect.dispatch(effEditKeyDown, 'x', 0, nullptr, 0.0f), c.hostAnswer) << c.viewAnswer;
    EXPECT_EQ(effect.dispatch(effEditKeyUp, 'x', 0, nullptr, 0.0f), c.hostAnswer) << c.viewAnswer;
  }
}

TEST_F(EditorBaseTest, EditGesturesReachTheHost) {
  editor->beginEdit(5);
  editor->endEdit(5);
  const std::vector<EditCall> expected = {beginEditOf(5), endEditOf(5)};
  EXPECT_EQ(editCalls(), expected);
}

TEST_F(EditorBaseTest, KnobModeIsSharedByEveryEditor) {
  ManualClock otherClock(0);
  ParameterEffect other;
  auto* otherEditor = new ProbeEditor(&other, otherClock);
  EXPECT_EQ(effect.dispatch(effSetEditKnobMode, 0, 2), 1);
  EXPECT_EQ(otherEditor->getKnobMode(), 2);
  EXPECT_EQ(editor->getKnobMode(), 2);
  EXPECT_EQ(other.dispatch(effSetEditKnobMode, 0, 1), 1);
  EXPECT_EQ(editor->getKnobMode(), 1);
  other.dispatch(effSetEditKnobMode, 0, 0);
}

TEST_F(EditorBaseTest, DrawRegionDrawsOnlyTheGivenArea) {
  openClean();
  editor->left->draws = 0;
  editor->right->draws = 0;
  // Corners in either order give the same area, around the right probe only.
  const ERect swapped{90, 175, 50, 140};
  editor->drawRegion(&swapped);
  EXPECT_EQ(editor->left->draws, 0);
  EXPECT_EQ(editor->right->draws, 1);
  editor->drawRegion(nullptr);
  EXPECT_EQ(editor->left->draws, 1);
  EXPECT_EQ(editor->right->draws, 2);
}

// A host that calls effEditIdle from its idle callback gets no frame pass
// from that nested call; the next idle runs it.
TEST_F(EditorBaseTest, HostIdleCallbackCannotReenterTheIdlePass) {
  openClean();
  bool stillDirtyInCallback = false;
  RecordingHost::answerFor = [&](const HostCall& call) -> intptr_t {
    if (call.opcode == audioMasterIdle) {
      editor->left->setDirty(true);
      effect.dispatch(effEditIdle);
      stillDirtyInCallback = editor->left->isDirty();
    }
    return 0;
  };
  editor->throttledIdle();
  EXPECT_EQ(countHostCalls(audioMasterIdle), 1);
  EXPECT_TRUE(stillDirtyInCallback);
  effect.dispatch(effEditIdle);
  EXPECT_FALSE(editor->left->isDirty());
}

struct ThrottleCase {
  const char* name;
  // Milliseconds after the first pass at which throttledIdle is called again.
  std::vector<uint32_t> callsAfterPass;
  // Whether each call runs the pass (idle and a host idle request).
  std::vector<bool> runs;
  // The sleeps the calls make, all together.
  std::vector<uint32_t> sleeps;
};

void PrintTo(const ThrottleCase& c, std::ostream* os) {
  *os << c.name;
}

class ThrottleTest : public EditorBaseTest, public ::testing::WithParamInterface<ThrottleCase> {};

TEST_P(ThrottleTest, RunsThePassOnlyAtItsPace) {
  const ThrottleCase& c = GetParam();
  openClean();
  const uint32_t firstPass = clock.time;
  editor->throttledIdle();
  ASSERT_EQ(countHostCalls(audioMasterIdle), 1);
  ASSERT_TRUE(clock.sleeps.empty());
  for (size_t i = 0; i < c.callsAfterPass.size(); ++i) {
    clock.time = firstPass + c.callsAfterPass[i];
    const int hostIdlesBefore = countHostCalls(audioMasterIdle);
    editor->left->setDirty(true);
    editor->throttledIdle();
    const bool ran = countHostCalls(audioMasterIdle) > hostIdlesBefore;
    EXPECT_EQ(ran, c.runs[i]) << "call " << i;
    EXPECT_EQ(editor->left->isDirty(), !c.runs[i]) << "call " << i;
  }
  EXPECT_EQ(clock.sleeps, c.sleeps);
}

// The deadline is the pass's tick + 100. A call before it pauses 4 ms and
// runs the pass if that brings it within 50 ms of the deadline; the next
// deadline counts from the tick after the pause.
INSTANTIATE_TEST_SUITE_P(
    Calls, ThrottleTest,
    ::testing::Values(ThrottleCase{"10 ms later", {10}, {false}, {4}},
                      ThrottleCase{"45 ms later", {45}, {false}, {4}},
                      ThrottleCase{"46 ms later", {46}, {true}, {4}},
                      ThrottleCase{"60 ms later", {60}, {true}, {4}},
                      ThrottleCase{"99 ms later", {99}, {true}, {4}},
                      ThrottleCase{"100 ms later", {100}, {true}, {}},
                      ThrottleCase{"250 ms later", {250}, {true}, {}},
                      // After the pass at 60 + 4 the deadline is 164: a call at 163
                      // still pauses, one at 164 does not.
                      ThrottleCase{"60 then 163", {60, 163}, {true, true}, {4, 4}},
                      ThrottleCase{"60 then 164", {60, 164}, {true, true}, {4}},
                      ThrottleCase{"every 10 ms",
                                   {10, 20, 30, 40, 50, 60},
                                   {false, false, false, false, true, false},
                                   {4, 4, 4, 4, 4, 4}}));

// The ticks compare unsigned: a deadline that wrapped past 2^32 is below the
// ticks just before the wrap, so a call there runs the pass at once.
TEST_F(EditorBaseTest, ThrottleComparesTicksUnsigned) {
  openClean();
  clock.time = 0xFFFFFFECu;  // 20 ms before the wrap
  editor->throttledIdle();   // deadline 80
  clock.time = 0xFFFFFFF6u;  // 10 ms later
  editor->throttledIdle();
  EXPECT_EQ(countHostCalls(audioMasterIdle), 2);
  EXPECT_TRUE(clock.sleeps.empty());
}

}  // namespace
