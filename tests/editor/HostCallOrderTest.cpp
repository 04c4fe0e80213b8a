// The call orders that real hosts use on the editor, through the plug-in
// record of the real effect: the rectangle before and after open, idle while
// closed, close without open, open twice without a close, and closing the
// effect with its editor open.
#include <gtest/gtest.h>

#include <cstdint>

#include "dsp/ParameterTable.h"
#include "editor/VSTShellGui.h"
#include "host/EffectFactory.h"
#include "vstgui/CBitmap.h"
#include "vstgui/CControl.h"

namespace {

class HostCallOrderTest : public ::testing::Test {
 protected:
  // The effect is made with no host callback, and the record is its own AEffect, so every call
  // goes through the plug-in's dispatcher as a host's would.
  HostCallOrderTest() : effect(createEffectInstance(nullptr)), record(effect->getAeffect()) {}
  // A test that closes the effect itself sets record to null, so the effect is not closed twice.
  ~HostCallOrderTest() override {
    if (record != nullptr) {
      dispatch(effClose);
    }
  }

  // Index and opt are always 0 here; a test passes only the value and the pointer.
  intptr_t dispatch(int32_t opcode, intptr_t value = 0, void* ptr = nullptr) {
    return record->dispatcher(record, opcode, 0, value, ptr, 0.0f);
  }
  VSTShellGui* gui() const { return static_cast<VSTShellGui*>(effect->getEditor()); }

  AudioEffect* effect;
  AEffect* record;
};

TEST_F(HostCallOrderTest, RectangleBeforeAndAfterOpenIsTheSame) {
  ERect* before = nullptr;
  // effEditGetRect writes a pointer to the editor's rectangle into before; comparing the pointers
  // later shows that open hands out the same ERect object.
  ASSERT_EQ(dispatch(effEditGetRect, 0, &before), 1);
  ASSERT_EQ(dispatch(effEditOpen), 1);
  ERect* after = nullptr;
  ASSERT_EQ(dispatch(effEditGetRect, 0, &after), 1);
  EXPECT_EQ(before, after);
  EXPECT_EQ(after->top, 0);
  EXPECT_EQ(after->left, 0);
  EXPECT_EQ(after->bottom, 134);
  EXPECT_EQ(after->right, 500);
}

TEST_F(HostCallOrderTest, IdleAndCloseWithoutOpenDoNothing) {
  EXPECT_EQ(dispatch(effEditIdle), 0);
  EXPECT_EQ(dispatch(effEditClose), 0);
  EXPECT_EQ(dispatch(effEditClose), 0);
  EXPECT_EQ(dispatch(effEditIdle), 0);
  EXPECT_EQ(gui()->getFrame(), nullptr);
  // A count of 1 means only the editor holds the background, because idle and close built no
  // frame.
  EXPECT_EQ(gui()->getBackground()->getNbReference(), 1);
  ASSERT_EQ(dispatch(effEditOpen), 1);
  EXPECT_NE(gui()->getFrame(), nullptr);
}

TEST_F(HostCallOrderTest, SecondOpenClosesTheFirstFrame) {
  ASSERT_EQ(dispatch(effEditOpen), 1);
  VSTGUI::CBitmap* firstKnobs = gui()->getControl(kInputGain)->getBackground();
  // The extra reference keeps the first frame's knob image alive, so its count can still be read
  // after the second open frees that frame.
  firstKnobs->retain();
  ASSERT_EQ(dispatch(effEditOpen), 1);
  EXPECT_EQ(firstKnobs->getNbReference(), 1);
  firstKnobs->release();
  // 2 is the editor plus the second frame; the first frame gave its reference back.
  EXPECT_EQ(gui()->getBackground()->getNbReference(), 2);
  dispatch(effEditClose);
  EXPECT_EQ(gui()->getBackground()->getNbReference(), 1);
}

TEST_F(HostCallOrderTest, EffectClosedWithItsEditorOpen) {
  record->setParameter(record, kBypass, 1.0f);
  ASSERT_EQ(dispatch(effEditOpen), 1);
  dispatch(effEditIdle);
  VSTGUI::CBitmap* buttons = gui()->getControl(kBypass)->getBackground();
  buttons->retain();
  // effClose deletes the effect and its editor, so the record must not be used again.
  EXPECT_EQ(dispatch(effClose), 1);
  record = nullptr;
  // 1 is this test's own reference, so the open frame was torn down with the effect.
  EXPECT_EQ(buttons->getNbReference(), 1);
  buttons->release();
}

TEST_F(HostCallOrderTest, ParametersSetBeforeOpenAreShown) {
  // One value per parameter index; the loops below read it by index up to kNumParameters.
  const float values[] = {0.1f, 0.5f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.2f};
  for (int32_t index = 0; index < kNumParameters; ++index) {
    record->setParameter(record, index, values[index]);
  }
  ASSERT_EQ(dispatch(effEditOpen), 1);
  for (int32_t index = 0; index < kNumParameters; ++index) {
    EXPECT_EQ(gui()->getControl(index)->getValue(), values[index]) << index;
  }
}

}  // namespace
