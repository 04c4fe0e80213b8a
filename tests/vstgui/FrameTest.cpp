// The frame without a window: the editor's interface, the modal view, the
// view under the mouse, the wheel, resizing and drawing contexts.
#include <gtest/gtest.h>

#include <string>

#include "TestPng.h"
#include "ViewProbes.h"
#include "vstgui/MouseObserver.h"
#include "vstgui/VSTGUIEditorInterface.h"

namespace VSTGUI {
namespace testing {
namespace {

// Records every call it gets into the shared log and answers the knob mode from its field.
class ProbeEditor : public VSTGUIEditorInterface {
 public:
  explicit ProbeEditor(EventLog& events) : log(events) {}
  void throttledIdle() override { log.push_back("editor idle"); }
  int32_t getKnobMode() const override { return knobMode; }
  void beginEdit(int32_t index) override { log.push_back("editor begin " + std::to_string(index)); }
  void endEdit(int32_t index) override { log.push_back("editor end " + std::to_string(index)); }

  EventLog& log;
  int32_t knobMode = 2;
};

class ProbeObserver : public MouseObserver {
 public:
  explicit ProbeObserver(EventLog& events) : log(events) {}
  void onMouseEntered(CView* view, CFrame*) override {
    // Casts each view to ProbeView for its name, so while this observer is set only probe views
    // may be hovered.
    log.push_back("observer entered " + static_cast<ProbeView*>(view)->name);
  }
  void onMouseExited(CView* view, CFrame*) override {
    log.push_back("observer exited " + static_cast<ProbeView*>(view)->name);
  }
  void onMouseMoved(CFrame*, const CPoint& where) override {
    log.push_back("observer moved " + describePoint(where));
  }
  void onMouseDown(CFrame*, const CPoint& where) override {
    log.push_back("observer down " + describePoint(where));
  }

  EventLog& log;
};

// The members are declared so that the frame is destroyed before the editor and the log, which it
// can still reach while it is taken apart.
class Frame : public ::testing::Test {
 protected:
  Frame() : frame(own(new ProbeFrame(CRect(0, 0, 200, 100), log, &editor))) {}

  // The container takes over the view; the pointer returned does not own it.
  ProbeView* add(CViewContainer* container, const CRect& size, const std::string& name) {
    auto* view = new ProbeView(size, name, log);
    container->addView(view);
    return view;
  }

  EventLog log;
  ProbeEditor editor{log};
  Owned<ProbeFrame> frame;
};

TEST_F(Frame, IsTheRootOfItsTreeFromConstruction) {
  EXPECT_TRUE(frame->isAttached());
  EXPECT_EQ(frame->getFrame(), frame.get());
  EXPECT_EQ(frame->getParentView(), nullptr);
  EXPECT_TRUE(frame->isOpen());
  // A new frame starts open and dirty, with no parent window.
  EXPECT_TRUE(frame->isDirty());
  EXPECT_EQ(frame->getEditor(), &editor);
  EXPECT_EQ(frame->getParentWindow(), nullptr);
}

TEST_F(Frame, PassesEditGesturesIdleAndTheKnobModeToTheEditor) {
  ProbeView* view = add(frame.get(), CRect(0, 0, 10, 10), "view");
  EXPECT_EQ(view->getEditor(), &editor);
  EXPECT_EQ(frame->getKnobMode(), 2);
  log.clear();
  frame->beginEdit(4);
  frame->throttledIdle();
  frame->endEdit(4);
  const EventLog expected = {"editor begin 4", "editor idle", "editor end 4"};
  EXPECT_EQ(log, expected);
}

TEST(FrameWithoutEditor, AnswersKnobModeZeroAndDropsEditRequests) {
  auto frame = own(new CFrame(CRect(0, 0, 10, 10), nullptr, nullptr));
  auto view = own(new CView(CRect(0, 0, 5, 5)));
  EXPECT_EQ(view->getEditor(), nullptr) << "detached";
  frame->addView(view.get());
  EXPECT_EQ(view->getEditor(), nullptr);
  // With no editor the knob mode is 0, and edit gestures and idle are dropped without failing.
  EXPECT_EQ(frame->getKnobMode(), 0);
  frame->beginEdit(1);
  frame->endEdit(1);
  frame->throttledIdle();
  frame->removeView(view.get());
}

TEST(EditorInterface, DefaultsDoNothingAndAnswerKnobModeZero) {
  VSTGUIEditorInterface editor;
  EXPECT_EQ(editor.getKnobMode(), 0);
  EXPECT_EQ(editor.getFrame(), nullptr);
  editor.beginEdit(3);
  editor.endEdit(3);
  editor.throttledIdle();
}

TEST_F(Frame, TicksComeFromThePlatformsClock) {
  const uint32_t first = frame->getTicks();
  const uint32_t second = frame->getTicks();
  // Unsigned subtraction keeps the difference right even if the tick count wraps between the two
  // reads.
  EXPECT_LE(second - first, 1000u);
}

TEST_F(Frame, TakesOneModalViewAtATimeAndGivesItThePressesAndKeys) {
  ProbeView* under = add(frame.get(), CRect(0, 0, 200, 100), "under");
  under->keyAnswer = 3;
  auto modal = own(new ProbeView(CRect(50, 20, 100, 60), "modal", log));
  auto second = own(new ProbeView(CRect(0, 0, 10, 10), "second", log));
  ASSERT_TRUE(frame->setModalView(modal.get()));
  EXPECT_EQ(frame->getModalView(), modal.get());
  EXPECT_TRUE(frame->isChild(modal.get()));
  // Setting the modal view adds the frame's own reference to the creator's one.
  EXPECT_EQ(modal->getNbReference(), 2);

  // A second modal view is refused while one is set; it is neither attached nor retained.
  EXPECT_FALSE(frame->setModalView(second.get())) << "one at a time";
  EXPECT_EQ(frame->getModalView(), modal.get());
  EXPECT_FALSE(second->isAttached());
  EXPECT_EQ(second->getNbReference(), 1);

  log.clear();
  // A press outside the modal view is not handled, even though "under" lies beneath it.
  EXPECT_EQ(frame->onMouseDown(CPoint(10, 10), kLButton), MouseNotHandled);
  EXPECT_EQ(frame->onMouseDown(CPoint(60, 30), kLButton), MouseHandled);
  EXPECT_EQ(frame->getMouseTarget(), modal.get());
  EXPECT_EQ(frame->onMouseMoved(CPoint(61, 31), kLButton), MouseHandled);
  EXPECT_EQ(frame->onMouseUp(CPoint(62, 32), kLButton), MouseHandled);
  VstKeyCode key{'k', 0, 0};
  // The modal view logs the key but answers -1, and the key does not fall through to "under",
  // which would answer 3.
  EXPECT_EQ(frame->onKeyDown(key), -1) << "the modal view does not take it";
  EXPECT_EQ(frame->onWheel(CPoint(5, 5), 1.0f, 0), true) << "to the modal view";
  const EventLog expected = {"modal down 60,30 2", "modal moved 61,31 2", "modal up 62,32",
                             "modal key down", "modal wheel 5,5 1.000000"};
  EXPECT_EQ(log, expected);

  EXPECT_TRUE(frame->setModalView(nullptr));
  EXPECT_EQ(frame->getModalView(), nullptr);
  EXPECT_FALSE(frame->isChild(modal.get()));
  EXPECT_EQ(modal->getNbReference(), 1);
  // A view that is already attached cannot become the modal view.
  EXPECT_FALSE(frame->setModalView(under)) << "attached already";
  EXPECT_EQ(frame->onKeyDown(key), -1) << "keys reach only the focus and modal views";
}

TEST_F(Frame, DestructionRemovesTheModalViewWithoutTheCreatorsReference) {
  auto modal = own(new ProbeView(CRect(50, 20, 100, 60), "modal", log));
  frame->setModalView(modal.get());
  // Destroying the frame gives back only the frame's reference to the modal view and detaches it;
  // the creator's reference remains.
  frame.reset();
  EXPECT_EQ(modal->getNbReference(), 1);
  EXPECT_FALSE(modal->isAttached());
}

TEST_F(Frame, RemovingTheModalViewEndsIt) {
  auto modal = own(new ProbeView(CRect(50, 20, 100, 60), "modal", log));
  frame->setModalView(modal.get());
  // Removing the modal view like any child also clears the modal view, so a new one can be set.
  EXPECT_TRUE(frame->removeView(modal.get()));
  EXPECT_EQ(frame->getModalView(), nullptr);
  auto next = own(new ProbeView(CRect(0, 0, 10, 10), "next", log));
  EXPECT_TRUE(frame->setModalView(next.get()));
  frame->setModalView(nullptr);
}

TEST_F(Frame, TellsViewsAndTheObserverWhenThePointerEntersAndLeavesThem) {
  ProbeObserver observer(log);
  frame->setMouseObserver(&observer);
  EXPECT_EQ(frame->getMouseObserver(), &observer);
  add(frame.get(), CRect(0, 0, 50, 50), "a");
  auto* container = new CViewContainer(CRect(100, 0, 200, 100), nullptr);
  frame->addView(container);
  add(container, CRect(10, 10, 50, 50), "b");
  log.clear();

  EXPECT_EQ(frame->onMouseMoved(CPoint(10, 10), 0), MouseHandled);
  EXPECT_EQ(frame->onMouseMoved(CPoint(12, 10), kShift), MouseHandled);
  EXPECT_EQ(frame->onMouseMoved(CPoint(120, 20), 0), MouseHandled);
  EXPECT_EQ(frame->onMouseMoved(CPoint(80, 80), 0), MouseHandled);
  EXPECT_EQ(frame->onMouseMoved(CPoint(81, 80), 0), MouseNotHandled) << "nothing there";
  EXPECT_EQ(frame->onMouseMoved(CPoint(130, 30), 0), MouseHandled);
  EXPECT_EQ(frame->onMouseExited(CPoint(300, 30), 0), MouseHandled);
  EXPECT_EQ(frame->getMouseOverView(), nullptr);
  // The observer hears of each move before the views react; views get points relative to their
  // container, so 120,20 over the container at x 100 reaches b as 20,20, and leaving it at 80,80
  // reports -20,80. A move onto empty space after the hover ended is not handled.
  const EventLog expected = {
      "observer moved 10,10", "a entered 10,10",      "observer entered a",
      "observer moved 12,10", "a moved 12,10 0",      "observer moved 120,20",
      "a exited 120,20",      "observer exited a",    "b entered 20,20",
      "observer entered b",   "observer moved 80,80", "b exited -20,80",
      "observer exited b",    "observer moved 81,80", "observer moved 130,30",
      "b entered 30,30",      "observer entered b",   "b exited 200,30",
      "observer exited b",
  };
  EXPECT_EQ(log, expected);
}

TEST_F(Frame, APressEndsTheHoverAndTellsTheObserver) {
  ProbeObserver observer(log);
  frame->setMouseObserver(&observer);
  add(frame.get(), CRect(0, 0, 50, 50), "a");
  frame->onMouseMoved(CPoint(10, 10), 0);
  log.clear();
  frame->onMouseDown(CPoint(11, 10), kLButton);
  // A press first ends the hover, then tells the observer, and only then reaches the view.
  const EventLog expected = {"a exited 11,10", "observer exited a", "observer down 11,10",
                             "a down 11,10 2"};
  EXPECT_EQ(log, expected);
  frame->onMouseUp(CPoint(11, 10), kLButton);
}

TEST_F(Frame, TheWheelGoesToTheViewUnderThePointerUnlessTheMouseIsHeld) {
  ProbeView* view = add(frame.get(), CRect(10, 10, 50, 50), "view");
  log.clear();
  EXPECT_TRUE(frame->onWheel(CPoint(20, 20), kMouseWheelAxisY, -1.0f, kShift));
  EXPECT_TRUE(frame->onWheel(CPoint(20, 20), 2.0f, 0));
  EXPECT_FALSE(frame->onWheel(CPoint(80, 80), 2.0f, 0));
  frame->onMouseDown(CPoint(20, 20), kLButton);
  ASSERT_EQ(frame->getMouseTarget(), view);
  // While a press holds a mouse target, the wheel goes to nobody and answers false; a wheel over
  // empty space also answers false.
  EXPECT_FALSE(frame->onWheel(CPoint(20, 20), 2.0f, 0));
  frame->onMouseUp(CPoint(20, 20), kLButton);
  const EventLog expected = {"view wheel 20,20 -1.000000", "view wheel 20,20 2.000000",
                             "view down 20,20 2", "view up 20,20"};
  EXPECT_EQ(log, expected);
}

TEST_F(Frame, MarksTheChildrenThatARectangleTouchesDirty) {
  ProbeView* left = add(frame.get(), CRect(0, 0, 50, 50), "left");
  ProbeView* right = add(frame.get(), CRect(100, 0, 150, 50), "right");
  left->setDirty(false);
  right->setDirty(false);
  // The rectangle only touches the left view at its corner 50,50, which is still enough to mark it
  // dirty.
  frame->invalidate(CRect(50, 50, 60, 60));
  EXPECT_TRUE(left->isDirty()) << "a touching corner counts";
  EXPECT_FALSE(right->isDirty());
}

TEST_F(Frame, ResizesItselfOnlyWhileOpenAndOnlyToANewSize) {
  ProbeView* stretched = add(frame.get(), CRect(0, 0, 200, 50), "stretched");
  stretched->setAutosizeFlags(kAutosizeLeft | kAutosizeRight);
  // Asking for the current size changes nothing and answers false; a new size stretches the child
  // that is autosized at both sides from 200 to 300 wide and leaves its height unchanged.
  EXPECT_FALSE(frame->setSize(200, 100));
  EXPECT_TRUE(frame->setSize(300, 120));
  EXPECT_EQ(frame->getViewSize(), CRect(0, 0, 300, 120));
  EXPECT_EQ(stretched->getViewSize(), CRect(0, 0, 300, 50));
  frame->setOpenFlag(false);
  EXPECT_FALSE(frame->getOpenFlag());
  // Once the open flag is cleared, size and position changes are refused.
  EXPECT_FALSE(frame->setSize(400, 120));
  EXPECT_EQ(frame->getViewSize(), CRect(0, 0, 300, 120));
  EXPECT_FALSE(frame->setPosition(10, 10));
}

TEST_F(Frame, RedrawsOfTheWholeFrameEndAtTheFrameAndClearItsDirtyMark) {
  log.clear();
  // Invalidating the whole frame stops at the frame, which logs its full rectangle and clears its
  // own dirty mark; a plain frame with no window also ends up clean.
  frame->invalid();
  const EventLog expected = {"frame invalid 0,0,200,100"};
  EXPECT_EQ(log, expected);
  EXPECT_FALSE(frame->isDirty());
  auto plain = own(new CFrame(CRect(0, 0, 10, 10), nullptr, nullptr));
  plain->invalidRect(CRect(0, 0, 10, 10));
  plain->invalid();
  EXPECT_FALSE(plain->isDirty());
}

TEST_F(Frame, MakesDrawingContextsClippedToItsSize) {
  auto context = own(frame->createDrawContext());
  // The caller receives the only reference to the new context.
  EXPECT_EQ(context->getNbReference(), 1);
  EXPECT_EQ(context->getFrame(), frame.get());
  EXPECT_EQ(context->getGraphics(), nullptr) << "no window to draw on";
  CRect clip;
  EXPECT_EQ(context->getClipRect(clip), CRect(0, 0, 200, 100));

  ProbeView* view = add(frame.get(), CRect(10, 10, 20, 20), "view");
  log.clear();
  // Drawing with no context still draws each child, with the frame's whole rectangle as the update
  // area, and leaves the children and the frame clean.
  frame->draw(nullptr);
  const EventLog expected = {"view draw 0,0,200,100"};
  EXPECT_EQ(log, expected);
  EXPECT_FALSE(view->isDirty());
  EXPECT_FALSE(frame->isDirty());
}

TEST_F(Frame, ACopyIsAWindowlessFrameWithCopiesOfTheChildren) {
  add(frame.get(), CRect(10, 10, 20, 20), "view");
  frame->setBackgroundColor(CColor{1, 2, 3, 255});
  auto copy = own(static_cast<CFrame*>(frame->newCopy()));
  EXPECT_TRUE(copy->isAttached());
  EXPECT_EQ(copy->getFrame(), copy.get());
  EXPECT_EQ(copy->getEditor(), &editor);
  EXPECT_EQ(copy->getBackgroundColor(), (CColor{1, 2, 3, 255}));
  ASSERT_EQ(copy->getViewCount(), 1);
  // The copy holds its own copy of the child, attached to the copy and not to the original frame,
  // and shares the editor and the background colour.
  EXPECT_NE(copy->getView(0), frame->getView(0));
  EXPECT_EQ(copy->getView(0)->getFrame(), copy.get());
}

}  // namespace
}  // namespace testing
}  // namespace VSTGUI
