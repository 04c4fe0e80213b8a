// The value model shared by all controls, the default click, the edit
// gestures and the on/off button, driven directly and through a frame
// without a window.
#include <gtest/gtest.h>

#include <limits>

#include "ControlRecorders.h"
#include "TestPng.h"
#include "resources/ResourceIds.h"
#include "vstgui/CAnimKnob.h"
#include "vstgui/CBitmap.h"
#include "vstgui/CControl.h"
#include "vstgui/CFrame.h"
#include "vstgui/CKnob.h"
#include "vstgui/COnOffButton.h"

namespace VSTGUI {
namespace testing {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();
const CRect kButtonRect(154, 94, 194, 115);

// Each test gets a fresh log, with one listener and one editor both writing to it. It also gets a
// 500×134 frame whose editor is the recording editor, so beginEdit, endEdit and idle land in the
// same log as the listener calls.
class ControlTest : public ::testing::Test {
 protected:
  // The frame owns the view from here on and releases it when destroyed.
  template <typename View>
  View* attach(View* view) {
    frame->addView(view);
    // Cleared after adding, so nothing addView causes appears in the expected sequences.
    events.clear();
    return view;
  }

  EventLog events;
  RecordingListener listener{events};
  RecordingEditor editor{events};
  // Declared after listener and editor, so the frame, which holds a pointer to editor, is
  // destroyed before them.
  Owned<CFrame> frame = own(new CFrame(CRect(0, 0, 500, 134), nullptr, &editor));
};

TEST_F(ControlTest, ANewControlHoldsTheDefaultsAndIsDirty) {
  auto control = own(new CControl(CRect(0, 0, 10, 10), &listener, 3, nullptr));
  EXPECT_EQ(control->getValue(), 0.0f);
  EXPECT_EQ(control->getMin(), 0.0f);
  EXPECT_EQ(control->getMax(), 1.0f);
  EXPECT_EQ(control->getDefaultValue(), 0.5f);
  // oldValue starts at -1, different from the value 0, which matches isDirty being true below.
  EXPECT_EQ(control->getOldValue(), -1.0f);
  // The float 0.1f widened to double; comparing as a double pins the exact stored float.
  EXPECT_EQ(static_cast<double>(control->getWheelIncrement()), 0.10000000149011612);
  EXPECT_EQ(control->getTag(), 3);
  EXPECT_EQ(control->getListener(), &listener);
  EXPECT_TRUE(control->getMouseEnabled());
  EXPECT_FALSE(control->getTransparency());
  EXPECT_TRUE(control->isDirty());
}

// setDirty(false) copies the value into oldValue. setDirty(true) sets oldValue to something
// unequal: -1, or 0 when the value itself is -1. A later setValue to a different value makes the
// control dirty with no mark.
TEST_F(ControlTest, DirtyFollowsTheValueLastDrawn) {
  struct Case {
    const char* name;
    float value;
    float oldValueWhenMarked;
  };
  const Case cases[] = {
      {"ordinary value", 0.3f, -1.0f},
      {"value -1 gets old value 0", -1.0f, 0.0f},
      {"value 0", 0.0f, -1.0f},
  };
  for (const Case& c : cases) {
    auto control = own(new CControl(CRect(0, 0, 10, 10), nullptr, 0, nullptr));
    control->setValue(c.value);
    control->setDirty(false);
    EXPECT_FALSE(control->isDirty()) << c.name;
    EXPECT_EQ(control->getOldValue(), c.value) << c.name;
    control->setDirty(true);
    EXPECT_TRUE(control->isDirty()) << c.name;
    EXPECT_EQ(control->getOldValue(), c.oldValueWhenMarked) << c.name;
    control->setDirty(false);
    control->setValue(c.value + 0.25f);
    EXPECT_TRUE(control->isDirty()) << c.name << ": a new value is dirty without a mark";
  }
}

// NaN never equals itself, so even after setDirty(false) copies it into oldValue, isDirty stays
// true.
TEST_F(ControlTest, ANaNValueNeverMatchesTheValueLastDrawn) {
  auto control = own(new CControl(CRect(0, 0, 10, 10), nullptr, 0, nullptr));
  control->setValue(kNaN);
  control->setDirty(false);
  EXPECT_TRUE(control->isDirty());
}

// Values outside the range go to the nearest bound, infinities included, and NaN goes to the
// minimum 0.
TEST_F(ControlTest, ClampValueBringsAnyValueIntoTheRange) {
  struct Case {
    float value;
    float clamped;
  };
  const Case cases[] = {
      {0.4f, 0.4f},       {1.7f, 1.0f}, {-0.2f, 0.0f}, {kInfinity, 1.0f},
      {-kInfinity, 0.0f}, {kNaN, 0.0f}, {1e30f, 1.0f}, {-1e30f, 0.0f},
  };
  for (const Case& c : cases) {
    auto control = own(new CControl(CRect(0, 0, 10, 10), nullptr, 0, nullptr));
    control->setValue(c.value);
    control->clampValue();
    EXPECT_EQ(control->getValue(), c.clamped) << c.value;
  }
}

// setValue neither clamps nor notifies, so values outside 0..1 come back unchanged and the log
// stays empty.
TEST_F(ControlTest, SetValueStoresAnyValueAsItIsAndTellsNobody) {
  auto* control = attach(new CControl(CRect(0, 0, 10, 10), &listener, 0, nullptr));
  for (float value : {1.7f, -3.0f, kInfinity, 0.25f}) {
    control->setValue(value);
    EXPECT_EQ(control->getValue(), value);
  }
  EXPECT_TRUE(events.empty());
}

// Only the exact left-plus-Control state of the first case is accepted. Any extra or different
// bit, as in the other named cases, leaves the value and the log alone. An accepted click resets
// to the default 0.5 between editStarted/beginEdit and endEdit/editEnded, and moves the frame's
// focus to the control.
TEST_F(ControlTest, OnlyTheLeftButtonWithControlIsADefaultClick) {
  struct Case {
    const char* name;
    ButtonState buttons;
    float valueBefore;
    bool drawnBefore;
    bool taken;
    EventLog expected;
  };
  const Case cases[] = {
      {"left and Control",
       0x22,
       0.8f,
       true,
       true,
       {"editStarted", "beginEdit 5", "valueChanged 0.5", "endEdit 5", "editEnded"}},
      {"already at the default",
       0x22,
       0.5f,
       true,
       true,
       {"editStarted", "beginEdit 5", "endEdit 5", "editEnded"}},
      {"left, Control and Shift", 0x32, 0.8f, true, false, {}},
      {"left alone", 0x02, 0.8f, true, false, {}},
      {"Control alone", 0x20, 0.8f, true, false, {}},
      {"left and Control, double click", 0x422, 0.8f, true, false, {}},
      {"right and Control", 0x28, 0.8f, true, false, {}},
  };
  for (const Case& c : cases) {
    auto* control = attach(new CControl(CRect(0, 0, 10, 10), &listener, 5, nullptr));
    control->setValue(c.valueBefore);
    // Starts the control clean, so only the click can make it dirty.
    if (c.drawnBefore) {
      control->setDirty(false);
    }
    EXPECT_EQ(control->handleDefaultClick(c.buttons), c.taken) << c.name;
    // A taken click always lands on the default 0.5; a refused one keeps the earlier value.
    EXPECT_EQ(control->getValue(), c.taken ? 0.5f : c.valueBefore) << c.name;
    EXPECT_EQ(events, c.expected) << c.name;
    if (c.taken) {
      EXPECT_EQ(frame->getFocusView(), control) << c.name;
    }
  }
}

// Each missing piece drops only its own entries. A control outside any frame gets no
// beginEdit/endEdit. A control without a listener gets only the editor's pair. A frame without an
// editor leaves only the listener entries. doIdle adds no "idle" entry in either case.
TEST_F(ControlTest, GesturesWithoutFrameOrListenerSkipWhatIsMissing) {
  auto detached = own(new CControl(CRect(0, 0, 10, 10), &listener, 5, nullptr));
  detached->setValue(0.8f);
  EXPECT_TRUE(detached->handleDefaultClick(0x22));
  detached->doIdle();
  EXPECT_EQ(events, (EventLog{"editStarted", "valueChanged 0.5", "editEnded"}));

  events.clear();
  auto* silent = attach(new CControl(CRect(0, 0, 10, 10), nullptr, 6, nullptr));
  silent->setValue(0.8f);
  EXPECT_TRUE(silent->handleDefaultClick(0x22));
  EXPECT_EQ(silent->getValue(), 0.5f);
  EXPECT_EQ(events, (EventLog{"beginEdit 6", "endEdit 6"}));

  events.clear();
  auto withoutEditor = own(new CFrame(CRect(0, 0, 50, 50), nullptr, nullptr));
  auto* orphan = new CControl(CRect(0, 0, 10, 10), &listener, 7, nullptr);
  withoutEditor->addView(orphan);
  orphan->setValue(0.8f);
  EXPECT_TRUE(orphan->handleDefaultClick(0x22));
  orphan->doIdle();
  EXPECT_EQ(events, (EventLog{"editStarted", "valueChanged 0.5", "editEnded"}));
}

// A left press sets 1 when the value truncates to 0 (0, 0.5, -0.5) and 0 otherwise (1, 1.7, -7,
// 1e30, infinity, NaN), with any of the modifiers shown. Without the left button the result is
// MouseNotHandled and the value stays.
TEST_F(ControlTest, AButtonPressTogglesOnTheIntegerPartOfTheValue) {
  struct Case {
    float before;
    ButtonState buttons;
    MouseEventResult result;
    float after;
  };
  const Case cases[] = {
      {0.0f, kLButton, MouseHandledNoTracking, 1.0f},
      {1.0f, kLButton, MouseHandledNoTracking, 0.0f},
      {0.5f, kLButton, MouseHandledNoTracking, 1.0f},
      {1.7f, kLButton, MouseHandledNoTracking, 0.0f},
      {-0.5f, kLButton, MouseHandledNoTracking, 1.0f},
      {-7.0f, kLButton, MouseHandledNoTracking, 0.0f},
      {kNaN, kLButton, MouseHandledNoTracking, 0.0f},
      {kInfinity, kLButton, MouseHandledNoTracking, 0.0f},
      {1e30f, kLButton, MouseHandledNoTracking, 0.0f},
      {0.0f, kLButton | kControl, MouseHandledNoTracking, 1.0f},
      {0.0f, kLButton | kShift | kAlt, MouseHandledNoTracking, 1.0f},
      {0.0f, kRButton, MouseNotHandled, 0.0f},
      {1.0f, kMButton, MouseNotHandled, 1.0f},
      {0.5f, 0, MouseNotHandled, 0.5f},
  };
  for (const Case& c : cases) {
    auto* button = attach(new COnOffButton(kButtonRect, &listener, 4, nullptr, 0));
    button->setValue(c.before);
    EXPECT_EQ(button->onMouseDown(CPoint(160, 100), c.buttons), c.result)
        << c.before << " with " << c.buttons;
    EXPECT_EQ(button->getValue(), c.after) << c.before << " with " << c.buttons;
  }
}

// Style 0 logs idle before the edit gesture and style 1 after it. Style 2 logs only idle, with no
// listener or edit calls even though the press is handled.
TEST_F(ControlTest, TheButtonStyleOrdersTheListenerAgainstTheIdle) {
  struct Case {
    int32_t style;
    EventLog expected;
  };
  const Case cases[] = {
      {0, {"idle", "editStarted", "beginEdit 4", "valueChanged 1", "endEdit 4", "editEnded"}},
      {1, {"editStarted", "beginEdit 4", "valueChanged 1", "endEdit 4", "editEnded", "idle"}},
      {2, {"idle"}},
  };
  for (const Case& c : cases) {
    auto* button = attach(new COnOffButton(kButtonRect, &listener, 4, nullptr, c.style));
    button->setDirty(false);
    EXPECT_EQ(button->onMouseDown(CPoint(160, 100), kLButton), MouseHandledNoTracking);
    EXPECT_EQ(events, c.expected) << "style " << c.style;
  }
}

// Through the frame, a Control click first reaches the listener's modifierClicked. An answer of 0
// lets the button toggle and run its gesture as usual.
TEST_F(ControlTest, AControlClickThroughTheFrameTogglesAButton) {
  auto* button = attach(new COnOffButton(kButtonRect, &listener, 4, nullptr, 0));
  EXPECT_EQ(frame->onMouseDown(CPoint(160, 100), kLButton | kControl), MouseHandledNoTracking);
  EXPECT_EQ(button->getValue(), 1.0f);
  EXPECT_EQ(events.front(), "modifierClicked 22");
  EXPECT_EQ(events.back(), "editEnded");

  // A listener that takes the modifier click leaves the button alone.
  events.clear();
  // A non-zero answer ends the press at the frame with MouseHandled, and the button keeps its
  // value.
  listener.modifierAnswer = 1;
  EXPECT_EQ(frame->onMouseDown(CPoint(160, 100), kLButton | kControl), MouseHandled);
  EXPECT_EQ(button->getValue(), 1.0f);
  EXPECT_EQ(events, (EventLog{"modifierClicked 22"}));
}

// Toggling needs neither frame nor listener; the value still goes from 0 to 1.
TEST_F(ControlTest, AButtonPressedWithoutFrameOrListenerStillToggles) {
  auto button = own(new COnOffButton(kButtonRect, nullptr, 4, nullptr, 0));
  EXPECT_EQ(button->onMouseDown(CPoint(160, 100), kLButton), MouseHandledNoTracking);
  EXPECT_EQ(button->getValue(), 1.0f);
}

// isTypeOf is true for the class itself and each base up to CView, and false for subclasses,
// unrelated classes and a null name.
TEST_F(ControlTest, EachClassNamesItselfAndItsBases) {
  auto control = own(new CControl(CRect(0, 0, 10, 10), nullptr, 0, nullptr));
  auto button = own(new COnOffButton(kButtonRect, nullptr, 0, nullptr, 0));
  auto knob = own(new CKnob(CRect(0, 0, 44, 44), nullptr, 0, nullptr, CPoint()));
  auto strip = own(new CAnimKnob(CRect(0, 0, 44, 44), nullptr, 0, 103, 44, nullptr, CPoint()));
  struct Case {
    const CView* view;
    const char* name;
    bool answer;
  };
  const Case cases[] = {
      {control.get(), "CView", true},
      {control.get(), "CControl", true},
      {control.get(), "CKnob", false},
      {control.get(), "COnOffButton", false},
      {button.get(), "COnOffButton", true},
      {button.get(), "CControl", true},
      {button.get(), "CView", true},
      {button.get(), "CKnob", false},
      {knob.get(), "CKnob", true},
      {knob.get(), "CControl", true},
      {knob.get(), "CView", true},
      {knob.get(), "CAnimKnob", false},
      {strip.get(), "CAnimKnob", true},
      {strip.get(), "CKnob", true},
      {strip.get(), "CControl", true},
      {strip.get(), "CView", true},
      {strip.get(), "CViewContainer", false},
      {strip.get(), nullptr, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.view->isTypeOf(c.name), c.answer) << (c.name ? c.name : "null");
  }
}

// newCopy carries over value, oldValue, range, default, wheel increment, style and listener, and
// shares the bitmap by adding one reference. The back offset comes out as (0, 0) and the copy is
// not attached. Releasing each owner drops one reference.
TEST_F(ControlTest, ACopiedButtonKeepsItsSettingsAndSharesItsBitmap) {
  auto bitmap = own(new CBitmap(grumbox::kButtonImage));
  auto button = own(new COnOffButton(kButtonRect, &listener, 4, bitmap.get(), 1));
  // One reference comes from the test's own handle and one from the button.
  EXPECT_EQ(bitmap->getNbReference(), 2);
  button->setValue(0.7f);
  button->setMin(-1.0f);
  button->setMax(2.0f);
  button->setDefaultValue(0.25f);
  button->setWheelIncrement(0.2f);
  button->setBackOffset(CPoint(3, 4));
  button->setDirty(false);

  auto copy = own(static_cast<COnOffButton*>(button->newCopy()));
  EXPECT_EQ(bitmap->getNbReference(), 3);
  EXPECT_EQ(copy->getBackground(), bitmap.get());
  EXPECT_EQ(copy->getViewSize(), kButtonRect);
  EXPECT_EQ(copy->getListener(), &listener);
  EXPECT_EQ(copy->getTag(), 4);
  EXPECT_EQ(copy->getValue(), 0.7f);
  // oldValue equals the value, as on the original after setDirty(false).
  EXPECT_EQ(copy->getOldValue(), 0.7f);
  EXPECT_EQ(copy->getMin(), -1.0f);
  EXPECT_EQ(copy->getMax(), 2.0f);
  EXPECT_EQ(copy->getDefaultValue(), 0.25f);
  EXPECT_EQ(copy->getWheelIncrement(), 0.2f);
  EXPECT_EQ(copy->getStyle(), 1);
  EXPECT_EQ(copy->getBackOffset(), CPoint(0, 0));
  EXPECT_FALSE(copy->isAttached());

  button.reset();
  EXPECT_EQ(bitmap->getNbReference(), 2);
  copy.reset();
  EXPECT_EQ(bitmap->getNbReference(), 1);
}

// copyBackOffset sets the back offset to the top-left corner of the view rectangle, (154, 94)
// here.
TEST_F(ControlTest, CopyBackOffsetTakesTheControlsCorner) {
  auto control = own(new CControl(kButtonRect, nullptr, 0, nullptr));
  control->copyBackOffset();
  EXPECT_EQ(control->getBackOffset(), CPoint(154, 94));
}

// With no background bitmap, draw accepts a null context and still clears the dirty state.
TEST_F(ControlTest, AControlWithoutBitmapDrawsNothingButIsClean) {
  auto button = own(new COnOffButton(kButtonRect, nullptr, 0, nullptr, 0));
  button->setValue(1.0f);
  button->draw(nullptr);
  EXPECT_FALSE(button->isDirty());
}

}  // namespace
}  // namespace testing
}  // namespace VSTGUI
