// The view tree without drawing: ownership, redraw requests, input dispatch,
// geometry, resizing and focus.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "TestPng.h"
#include "ViewProbes.h"
#include "vstgui/CBitmap.h"

namespace VSTGUI {
namespace testing {
namespace {

// Matches whole entries only.
bool contains(const EventLog& log, const std::string& event) {
  return std::find(log.begin(), log.end(), event) != log.end();
}

// How many entries of the log start with the prefix.
size_t countStarting(const EventLog& log, const std::string& prefix) {
  return static_cast<size_t>(std::count_if(log.begin(), log.end(), [&](const std::string& entry) {
    // compare with a count returns nonzero for an entry shorter than the prefix, so such entries
    // are not counted.
    return entry.compare(0, prefix.size(), prefix) == 0;
  }));
}

class ViewTree : public ::testing::Test {
 protected:
  // A 200 x 100 frame whose probes log into the fixture's log.
  ViewTree() : frame(own(new ProbeFrame(CRect(0, 0, 200, 100), log))) {}

  // Probes handed over to the tree for good, as the editor hands over its
  // controls: the creator's reference goes with the removal with release that
  // destroying the frame does.
  ProbeView* addToFrame(const CRect& size, const std::string& name) {
    return addTo(frame.get(), size, name);
  }
  // The returned pointer is owned by the tree, and the test must not release it.
  ProbeView* addTo(CViewContainer* container, const CRect& size, const std::string& name) {
    auto* view = new ProbeView(size, name, log);
    container->addView(view);
    return view;
  }
  ProbeContainer* addContainer(const CRect& size, const std::string& name) {
    auto* container = new ProbeContainer(size, name, log);
    frame->addView(container);
    return container;
  }

  EventLog log;
  Owned<ProbeFrame> frame;
};

// Ownership

struct RemovalCase {
  const char* name;
  bool withRelease;
  bool deleted;
};

// A new view has one reference and adding takes a second. Removal without release gives back only
// the container's, while removal with release drops both and destroys the view at once.
TEST_F(ViewTree, RemovalGivesBackTheContainersReferenceAndTheCreatorsOnlyWithRelease) {
  const RemovalCase cases[] = {
      {"without release the creator's reference stays", false, false},
      {"with release both references go", true, true},
  };
  for (const RemovalCase& c : cases) {
    SCOPED_TRACE(c.name);
    bool deleted = false;
    auto* view = new ProbeView(CRect(0, 0, 10, 10), "view", log);
    view->deleted = &deleted;
    EXPECT_EQ(view->getNbReference(), 1);
    ASSERT_TRUE(frame->addView(view));
    EXPECT_EQ(view->getNbReference(), 2);
    EXPECT_TRUE(view->isAttached());
    EXPECT_EQ(view->getFrame(), frame.get());
    EXPECT_EQ(view->getParentView(), frame.get());

    EXPECT_TRUE(frame->removeView(view, c.withRelease));
    EXPECT_EQ(deleted, c.deleted);
    // The view may be touched only while it still exists.
    if (!deleted) {
      EXPECT_EQ(view->getNbReference(), 1);
      EXPECT_FALSE(view->isAttached());
      EXPECT_EQ(view->getFrame(), nullptr);
      EXPECT_EQ(view->getParentView(), nullptr);
      // A view that is no longer a child is refused, and its count stays unchanged.
      EXPECT_FALSE(frame->removeView(view, true)) << "no child any more";
      EXPECT_EQ(view->getNbReference(), 1);
      view->release();
      EXPECT_TRUE(deleted);
    }
  }
}

TEST_F(ViewTree, AViewInATreeIsRefusedByASecondContainerWithItsCountUnchanged) {
  ProbeContainer* first = addContainer(CRect(0, 0, 50, 50), "first");
  ProbeContainer* second = addContainer(CRect(50, 0, 100, 50), "second");
  // The view is owned by the test, so the tree's reference is the second one.
  auto view = own(new ProbeView(CRect(0, 0, 10, 10), "view", log));
  ASSERT_TRUE(first->addView(view.get()));
  EXPECT_EQ(view->getNbReference(), 2);

  // A view with a parent is refused everywhere: by another container, before another child, and by
  // its own container again. A null view is refused too.
  EXPECT_FALSE(second->addView(view.get()));
  EXPECT_FALSE(second->addView(view.get(), frame->getView(0)));
  EXPECT_FALSE(first->addView(view.get()));
  EXPECT_FALSE(frame->addView(nullptr));
  EXPECT_EQ(view->getNbReference(), 2);
  EXPECT_EQ(second->getViewCount(), 0);
  EXPECT_EQ(view->getParentView(), first);
  // Removal without release gives back the first container's reference, leaving the test's to end
  // the view.
  first->removeView(view.get());
}

TEST_F(ViewTree, DestroyingTheFrameDestroysTheViewsHandedToIt) {
  bool nestedDeleted = false;
  bool directDeleted = false;
  ProbeContainer* container = addContainer(CRect(0, 0, 50, 50), "container");
  ProbeView* nested = addTo(container, CRect(0, 0, 10, 10), "nested");
  nested->deleted = &nestedDeleted;
  // The creator keeps its reference and never gives it back: removal with
  // release at destruction takes it too.
  auto* direct = new ProbeView(CRect(60, 0, 70, 10), "direct", log);
  direct->deleted = &directDeleted;
  frame->addView(direct);
  // Releasing the frame's last reference destroys the frame. Its children are removed with
  // release, which takes the creator's reference too, and the nested view goes with its container.
  frame.reset();
  EXPECT_TRUE(nestedDeleted);
  EXPECT_TRUE(directDeleted);
}

TEST_F(ViewTree, AddingBeforeAChildPutsTheViewInFrontOfIt) {
  ProbeView* a = addToFrame(CRect(0, 0, 10, 10), "a");
  ProbeView* c = addToFrame(CRect(0, 0, 10, 10), "c");
  auto* b = new ProbeView(CRect(0, 0, 10, 10), "b", log);
  auto* first = new ProbeView(CRect(0, 0, 10, 10), "first", log);
  auto* last = new ProbeView(CRect(0, 0, 10, 10), "last", log);
  // Inserting b before c gives a, b, c; inserting first before a then gives first, a, b, c.
  EXPECT_TRUE(frame->addView(b, c));
  EXPECT_TRUE(frame->addView(first, a));
  auto stranger = own(new ProbeView(CRect(0, 0, 10, 10), "stranger", log));
  // A before-view that is not a child puts the new view at the end.
  EXPECT_TRUE(frame->addView(last, stranger.get())) << "lands at the end";
  const CView* expected[] = {first, a, b, c, last};
  ASSERT_EQ(frame->getViewCount(), 5);
  for (int32_t i = 0; i < 5; ++i) {
    EXPECT_EQ(frame->getView(i), expected[i]) << i;
  }
  // Indexes past either end give null.
  EXPECT_EQ(frame->getView(5), nullptr);
  EXPECT_EQ(frame->getView(-1), nullptr);
  EXPECT_TRUE(frame->isChild(b));
  EXPECT_FALSE(frame->isChild(stranger.get()));
}

TEST_F(ViewTree, AddingWithAMouseRectangleSetsItAndTheEnabledFlag) {
  auto view = own(new ProbeView(CRect(0, 0, 40, 40), "view", log));
  // The mouse rectangle replaces the default taken from the view's size, and false disables the
  // mouse.
  ASSERT_TRUE(frame->addView(view.get(), CRect(10, 10, 20, 20), false));
  EXPECT_EQ(view->getMouseableArea(), CRect(10, 10, 20, 20));
  EXPECT_FALSE(view->getMouseEnabled());
  frame->removeView(view.get());
}

TEST_F(ViewTree, AContainerAddedToTheFrameAttachesItsChildren) {
  auto container = own(new ProbeContainer(CRect(10, 10, 60, 60), "container", log));
  ProbeView* child = addTo(container.get(), CRect(0, 0, 10, 10), "child");
  // Children of a container outside the tree are not attached.
  EXPECT_FALSE(child->isAttached());
  frame->addView(container.get());
  EXPECT_TRUE(child->isAttached());
  EXPECT_EQ(child->getFrame(), frame.get());
  EXPECT_EQ(child->getParentView(), container.get());
  // Removing without release detaches the container and its children but leaves the test's
  // reference alive.
  frame->removeView(container.get());
  EXPECT_FALSE(child->isAttached());
  EXPECT_EQ(child->getFrame(), nullptr);
}

TEST_F(ViewTree, ACopyKeepsTheSettingsAndCopiesTheChildrenInOrder) {
  auto background = own(new CBitmap(8, 8));
  auto container = own(new CViewContainer(CRect(10, 10, 60, 60), nullptr));
  container->setBackgroundColor(CColor{1, 2, 3, 4});
  container->setBackgroundOffset(CPoint(5, 6));
  container->setAutosizeFlags(kAutosizeRow);
  auto* first = new CView(CRect(0, 0, 10, 10));
  first->setBackground(background.get());
  first->setMouseableArea(CRect(1, 1, 5, 5));
  first->setTransparency(true);
  first->setWantsFocus(true);
  const uint8_t bytes[] = {7, 8, 9};
  first->setAttribute(42, 3, bytes);
  container->addView(first);
  container->addView(new CView(CRect(20, 0, 30, 10)));
  frame->addView(container.get());
  // The test's reference plus the one the first child took.
  EXPECT_EQ(background->getNbReference(), 2);

  // The copy starts with one reference, held by the test, and with no parent.
  auto copy = own(static_cast<CViewContainer*>(container->newCopy()));
  EXPECT_EQ(copy->getNbReference(), 1);
  EXPECT_FALSE(copy->isAttached());
  EXPECT_EQ(copy->getViewSize(), CRect(10, 10, 60, 60));
  EXPECT_EQ(copy->getBackgroundColor(), (CColor{1, 2, 3, 4}));
  EXPECT_EQ(copy->getBackgroundOffset(), CPoint(5, 6));
  EXPECT_EQ(copy->getAutosizeFlags(), kAutosizeRow);
  ASSERT_EQ(copy->getViewCount(), 2);
  CView* firstCopy = copy->getView(0);
  EXPECT_NE(firstCopy, first);
  EXPECT_EQ(firstCopy->getViewSize(), CRect(0, 0, 10, 10));
  EXPECT_EQ(firstCopy->getMouseableArea(), CRect(1, 1, 5, 5));
  EXPECT_TRUE(firstCopy->getTransparency());
  EXPECT_TRUE(firstCopy->getWantsFocus());
  // A copy of a clean or dirty view starts clean.
  EXPECT_FALSE(firstCopy->isDirty());
  // The copy shares the same bitmap and takes its own reference, giving three.
  EXPECT_EQ(firstCopy->getBackground(), background.get());
  EXPECT_EQ(background->getNbReference(), 3);
  uint8_t copied[3] = {};
  EXPECT_TRUE(firstCopy->getAttribute(42, 3, copied));
  EXPECT_EQ(std::memcmp(copied, bytes, 3), 0);
  EXPECT_EQ(copy->getView(1)->getViewSize(), CRect(20, 0, 30, 10));
  EXPECT_EQ(firstCopy->getNbReference(), 2) << "handed over to the copy for good";

  copy.reset();
  // Destroying the copy destroys its children, and the copied child's reference to the bitmap goes
  // with it.
  EXPECT_EQ(background->getNbReference(), 2);
  frame->removeView(container.get());
}

TEST(ViewClasses, AnswerTheirOwnNamesAndTheirBasesNames) {
  EventLog log;
  auto view = own(new CView(CRect()));
  auto container = own(new CViewContainer(CRect(), nullptr));
  auto frame = own(new CFrame(CRect(), nullptr, nullptr));
  struct Case {
    const CView* object;
    const char* name;
    bool expected;
  };
  const Case cases[] = {
      {view.get(), "CView", true},
      {view.get(), "CViewContainer", false},
      {view.get(), nullptr, false},
      {container.get(), "CView", true},
      {container.get(), "CViewContainer", true},
      {container.get(), "CFrame", false},
      {frame.get(), "CFrame", true},
      {frame.get(), "CViewContainer", true},
      {frame.get(), "CView", true},
      {frame.get(), "CControl", false},
  };
  for (const Case& c : cases) {
    // A class answers its own name and every base's name; a null name matches nothing.
    EXPECT_EQ(c.object->isTypeOf(c.name), c.expected) << (c.name ? c.name : "null");
  }
  // Messages are known by their address, not their text.
  const std::string sameText = kMsgCheckIfViewContainer;
  EXPECT_EQ(container->notify(nullptr, kMsgCheckIfViewContainer), 1);
  // The same text at another address is not recognised.
  EXPECT_EQ(container->notify(nullptr, sameText.c_str()), 0);
  EXPECT_EQ(frame->notify(nullptr, kMsgCheckIfViewContainer), 1);
  EXPECT_EQ(view->notify(nullptr, kMsgCheckIfViewContainer), 0);
  // A container answers 0 to a focus message.
  EXPECT_EQ(container->notify(nullptr, kMsgNewFocusView), 0);
}

// Redraw requests

TEST_F(ViewTree, RedrawRequestsReachTheFrameInFrameCoordinatesClippedToEachContainer) {
  // The container sits at 100,10 in the frame and is 100 x 50.
  ProbeContainer* container = addContainer(CRect(100, 10, 200, 60), "container");
  ProbeView* inside = addTo(container, CRect(5, 5, 20, 20), "inside");
  ProbeView* overEdge = addTo(container, CRect(90, 40, 120, 70), "over the edge");
  ProbeView* outside = addTo(container, CRect(110, 0, 130, 10), "outside");
  log.clear();

  // Inside maps to 105,15..120,30. Over the edge maps to 190,50..220,80 and is cut to
  // 190,50..200,60. Outside maps to 210,10..230,20, which lies wholly outside the container, so it
  // asks for nothing.
  inside->invalid();
  overEdge->invalid();
  outside->invalid();
  const EventLog expected = {"frame invalid 105,15,120,30", "frame invalid 190,50,200,60"};
  EXPECT_EQ(log, expected);
}

// The child of a hidden container, the hidden container itself, a hidden view and a view without a
// frame all produce no request.
TEST_F(ViewTree, HiddenViewsAndContainersAskForNoRedraw) {
  ProbeContainer* container = addContainer(CRect(100, 10, 200, 60), "container");
  ProbeView* child = addTo(container, CRect(5, 5, 20, 20), "child");
  ProbeView* hidden = addToFrame(CRect(0, 0, 20, 20), "hidden");
  hidden->setVisible(false);
  container->setVisible(false);
  log.clear();

  child->invalid();
  container->invalidRect(CRect(0, 0, 10, 10));
  container->invalid();
  hidden->invalid();
  auto detached = own(new ProbeView(CRect(0, 0, 5, 5), "detached", log));
  detached->invalid();
  // The streamed front() runs only on failure, when the log has at least one entry.
  EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(ViewTree, TheIdlePassAsksForARedrawOfTheDirtyVisibleViewsOnly) {
  ProbeView* dirty = addToFrame(CRect(0, 0, 10, 10), "dirty");
  ProbeView* clean = addToFrame(CRect(20, 0, 30, 10), "clean");
  ProbeView* hiddenDirty = addToFrame(CRect(40, 0, 50, 10), "hidden");
  ProbeContainer* container = addContainer(CRect(100, 50, 200, 100), "container");
  ProbeView* nestedDirty = addTo(container, CRect(10, 10, 20, 20), "nested");
  ProbeView* nestedClean = addTo(container, CRect(30, 10, 40, 20), "nested clean");
  // Only the views meant to be dirty stay dirty; everything else is cleaned first.
  for (CView* view : {static_cast<CView*>(frame.get()), static_cast<CView*>(container),
                      static_cast<CView*>(clean), static_cast<CView*>(nestedClean)}) {
    view->setDirty(false);
  }
  dirty->setDirty(true);
  hiddenDirty->setVisible(false);
  nestedDirty->setDirty(true);
  EXPECT_TRUE(container->isDirty()) << "through its child";
  log.clear();

  // Dirty asks for 0,0,10,10. The nested view at 10,10..20,20 inside the container at 100,50 asks
  // for 110,60,120,70. The hidden view is skipped and stays dirty.
  frame->idle();
  const EventLog expected = {"frame invalid 0,0,10,10", "frame invalid 110,60,120,70"};
  EXPECT_EQ(log, expected);
  EXPECT_FALSE(dirty->isDirty());
  EXPECT_FALSE(nestedDirty->isDirty());
  EXPECT_TRUE(hiddenDirty->isDirty());

  log.clear();
  dirty->setDirty(true);
  // With the open flag cleared, idle asks for nothing even though a view is dirty.
  frame->setOpenFlag(false);
  frame->idle();
  EXPECT_TRUE(log.empty());
}

TEST_F(ViewTree, ADirtyContainerAsksForItsWholeSize) {
  ProbeContainer* container = addContainer(CRect(100, 50, 200, 100), "container");
  ProbeView* child = addTo(container, CRect(10, 10, 20, 20), "child");
  frame->setDirty(false);
  child->setDirty(true);
  container->setDirty(true);
  log.clear();
  frame->idle();
  // One request covers the whole container; its dirty child gets no separate request.
  const EventLog expected = {"frame invalid 100,50,200,100"};
  EXPECT_EQ(log, expected);
}

TEST_F(ViewTree, AContainerIsNotDirtyThroughAChildOutsideIt) {
  auto container = own(new CViewContainer(CRect(100, 50, 200, 100), nullptr));
  // The container is 100 wide, so its local x runs from 0 to 100. A child starting at 100 lies
  // just outside it and is not counted.
  auto child = own(new CView(CRect(100, 0, 120, 10)));
  container->addView(child.get());
  container->setDirty(false);
  child->setDirty(true);
  EXPECT_FALSE(container->isDirty());
  // Starting at 99 the child overlaps the container, and its dirty flag now makes the container
  // dirty.
  child->setViewSize(CRect(99, 0, 120, 10));
  EXPECT_TRUE(container->isDirty());
  container->removeView(child.get());
}

// Hit testing and update checks

TEST(ViewGeometry, HitTestIncludesAllFourEdgesOfTheMouseRectangle) {
  auto view = own(new CView(CRect(10, 20, 30, 40)));
  struct Case {
    CPoint point;
    bool hit;
  };
  // All four edges count: 30,40 hits a view spanning 10..30 and 20..40, while one pixel beyond any
  // edge misses.
  const Case cases[] = {
      {{10, 20}, true}, {{30, 40}, true},  {{30, 20}, true},  {{10, 40}, true},  {{20, 30}, true},
      {{9, 30}, false}, {{31, 30}, false}, {{20, 19}, false}, {{20, 41}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(view->hitTest(c.point), c.hit) << describePoint(c.point);
  }
  // Once set, the mouse rectangle replaces the view's size for hit testing.
  view->setMouseableArea(CRect(0, 0, 5, 5));
  EXPECT_TRUE(view->hitTest(CPoint(5, 5)));
  EXPECT_FALSE(view->hitTest(CPoint(10, 20)));
}

TEST(ViewGeometry, CheckUpdateCountsTouchingEdgesAsOverlap) {
  auto view = own(new CView(CRect(10, 20, 30, 40)));
  struct Case {
    CRect rect;
    bool update;
  };
  // A rectangle whose edge touches the view's edge, such as right 10 against left 10, counts. A
  // gap of one pixel does not.
  const Case cases[] = {
      {{0, 25, 10, 30}, true},   {{0, 25, 9, 30}, false},   {{30, 25, 50, 30}, true},
      {{31, 25, 50, 30}, false}, {{15, 0, 20, 20}, true},   {{15, 0, 20, 19}, false},
      {{15, 40, 20, 60}, true},  {{15, 41, 20, 60}, false}, {{0, 0, 100, 100}, true},
      {{12, 22, 14, 24}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(view->checkUpdate(c.rect), c.update) << describeRect(c.rect);
  }
}

TEST_F(ViewTree, GetViewAtFindsTheTopmostVisibleChildOrWithDeepTheInnermostView) {
  ProbeView* under = addToFrame(CRect(40, 40, 160, 160), "under");
  ProbeContainer* container = addContainer(CRect(50, 50, 150, 150), "container");
  ProbeView* inner = addTo(container, CRect(10, 10, 30, 30), "inner");
  ProbeView* hidden = addToFrame(CRect(60, 60, 70, 70), "hidden");
  hidden->setVisible(false);

  struct Case {
    CPoint point;
    bool deep;
    CView* view;
    CViewContainer* container;
  };
  // Inner lies at 60..80 in the frame, and 65,65 reaches it despite the hidden view at 60..70.
  // Shallow searches stop at the container, the topmost child. At 90,90 a deep search finds the
  // container but no view in it, and 150,150 is on the container's inclusive edge.
  const Case cases[] = {
      {{65, 65}, true, inner, container},          {{65, 65}, false, container, frame.get()},
      {{60, 60}, true, inner, container},          {{90, 90}, false, container, frame.get()},
      {{90, 90}, true, nullptr, container},        {{45, 45}, true, under, frame.get()},
      {{150, 150}, false, container, frame.get()}, {{170, 10}, true, nullptr, frame.get()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(describePoint(c.point) + (c.deep ? " deep" : " shallow"));
    EXPECT_EQ(frame->getViewAt(c.point, c.deep), c.view);
    // A shallow container search always answers the frame itself.
    EXPECT_EQ(frame->getContainerAt(c.point, c.deep), c.deep ? c.container : frame.get());
  }

  auto loose = own(new CViewContainer(CRect(0, 0, 100, 100), nullptr));
  auto child = own(new CView(CRect(0, 0, 100, 100)));
  loose->addView(child.get());
  // A container outside any frame finds nothing.
  EXPECT_EQ(loose->getViewAt(CPoint(5, 5)), nullptr) << "no frame";
  EXPECT_EQ(loose->getContainerAt(CPoint(5, 5)), nullptr);
  loose->removeView(child.get());
}

TEST_F(ViewTree, CoordinatesConvertThroughEveryContainer) {
  ProbeContainer* outer = addContainer(CRect(100, 10, 200, 90), "outer");
  auto inner = own(new ProbeContainer(CRect(20, 30, 80, 70), "inner", log));
  outer->addView(inner.get());
  ProbeView* view = addTo(inner.get(), CRect(5, 5, 15, 15), "view");
  CPoint point(130, 50);
  // Each container's origin is subtracted in turn: 130,50 minus 100,10 is 30,40, and minus 20,30
  // is 10,10. The view's own origin is not subtracted.
  view->frameToLocal(point);
  EXPECT_EQ(point, CPoint(10, 10));
  view->localToFrame(point);
  EXPECT_EQ(point, CPoint(130, 50));

  CRect visible;
  view->getVisibleSize(visible);
  EXPECT_EQ(visible, CRect(5, 5, 15, 15));
  view->setViewSize(CRect(30, 5, 90, 15));
  view->getVisibleSize(visible);
  // The inner container is 60 wide, so the view's 30..90 is cut to 30..60.
  EXPECT_EQ(visible, CRect(30, 5, 60, 15)) << "cut by the inner container";
  inner->setViewSize(CRect(50, 30, 110, 70));
  view->getVisibleSize(visible);
  // The inner container now spans 50..110 in the outer one, whose width is 100. The view is cut at
  // inner x 50.
  EXPECT_EQ(visible, CRect(30, 5, 50, 15)) << "cut by the outer container too";

  auto detached = own(new CView(CRect(0, 0, 5, 5)));
  detached->getVisibleSize(visible);
  // A view without a parent has an empty visible size.
  EXPECT_EQ(visible, CRect());
  outer->removeView(inner.get());
}

// Mouse dispatch

TEST_F(ViewTree, APressInTheOverlapGoesToTheLaterChildAloneWhateverItAnswers) {
  addToFrame(CRect(10, 10, 60, 60), "earlier");
  ProbeView* later = addToFrame(CRect(40, 40, 90, 90), "later");
  // The later child gets the press alone. Its answer is passed back unchanged, and the earlier
  // child is never asked, even when the later one declines.
  for (MouseEventResult answer :
       {MouseHandled, MouseNotHandled, MouseHandledNoTracking, MouseNotImplemented}) {
    SCOPED_TRACE(answer);
    later->downAnswer = answer;
    log.clear();
    EXPECT_EQ(frame->onMouseDown(CPoint(50, 50), kLButton), answer);
    const EventLog expected = {"later down 50,50 2"};
    EXPECT_EQ(log, expected);
    frame->onMouseUp(CPoint(50, 50), kLButton);
  }
  log.clear();
  EXPECT_EQ(frame->onMouseDown(CPoint(20, 20), kLButton), MouseHandled);
  EXPECT_TRUE(contains(log, "earlier down 20,20 2"));
  frame->onMouseUp(CPoint(20, 20), kLButton);
}

// Only MouseHandled makes the view the target, and only the target receives moves and the release.
TEST_F(ViewTree, OnlyAPressAnsweredHandledBringsTheMovesAndTheRelease) {
  auto container = own(new CViewContainer(CRect(10, 20, 110, 120), nullptr));
  auto view = own(new ProbeView(CRect(0, 0, 50, 50), "view", log));
  container->addView(view.get());
  struct Case {
    MouseEventResult press;
    bool tracked;
  };
  const Case cases[] = {
      {MouseHandled, true},
      {MouseHandledNoTracking, false},
      {MouseNotHandled, false},
      {MouseNotImplemented, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.press);
    view->downAnswer = c.press;
    log.clear();
    // The container sits at 10,20, so 15,25 arrives as 5,5, and the move to 30,40 arrives as
    // 20,20.
    EXPECT_EQ(container->onMouseDown(CPoint(15, 25), kLButton), c.press);
    EXPECT_EQ(container->getMouseTarget(), c.tracked ? view.get() : nullptr);
    EXPECT_EQ(container->onMouseMoved(CPoint(30, 40), kLButton),
              c.tracked ? MouseHandled : MouseNotHandled);
    EXPECT_EQ(container->onMouseUp(CPoint(31, 41), kLButton),
              c.tracked ? MouseHandled : MouseNotHandled);
    EventLog expected = {"view down 5,5 2"};
    if (c.tracked) {
      expected.push_back("view moved 20,20 2");
      expected.push_back("view up 21,21");
    }
    EXPECT_EQ(log, expected);
    // The target is cleared after the release, and a press that made none leaves none.
    EXPECT_EQ(container->getMouseTarget(), nullptr);
  }
  container->removeView(view.get());
}

TEST_F(ViewTree, AMoveThatTheTargetDoesNotHandleEndsTheTracking) {
  auto container = own(new CViewContainer(CRect(0, 0, 100, 100), nullptr));
  auto view = own(new ProbeView(CRect(0, 0, 50, 50), "view", log));
  container->addView(view.get());
  container->onMouseDown(CPoint(5, 5), kLButton);
  view->moveAnswer = MouseNotHandled;
  // A move the target declines ends the tracking. Later moves and the release reach no one and
  // answer MouseNotHandled.
  EXPECT_EQ(container->onMouseMoved(CPoint(6, 6), kLButton), MouseNotHandled);
  EXPECT_EQ(container->getMouseTarget(), nullptr);
  log.clear();
  EXPECT_EQ(container->onMouseMoved(CPoint(7, 7), kLButton), MouseNotHandled);
  EXPECT_EQ(container->onMouseUp(CPoint(7, 7), kLButton), MouseNotHandled);
  EXPECT_TRUE(log.empty());
  container->removeView(view.get());
}

TEST_F(ViewTree, APressPassesOverChildrenThatCannotTakeIt) {
  ProbeView* below = addToFrame(CRect(0, 0, 100, 100), "below");
  ProbeView* above = addToFrame(CRect(0, 0, 100, 100), "above");
  struct Case {
    const char* name;
    bool visible;
    bool enabled;
    CRect mouseArea;
  };
  // Each case makes the view above unable to take the press in one way: hidden, disabled, or with
  // the pointer outside its mouse rectangle.
  const Case cases[] = {
      {"hidden", false, true, CRect(0, 0, 100, 100)},
      {"mouse disabled", true, false, CRect(0, 0, 100, 100)},
      {"pointer outside its mouse rectangle", true, true, CRect(60, 60, 100, 100)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    above->setVisible(c.visible);
    above->setMouseEnabled(c.enabled);
    above->setMouseableArea(c.mouseArea);
    log.clear();
    EXPECT_EQ(frame->onMouseDown(CPoint(50, 50), kLButton), MouseHandled);
    const EventLog expected = {"below down 50,50 2"};
    EXPECT_EQ(log, expected);
    frame->onMouseUp(CPoint(50, 50), kLButton);
  }
  below->setVisible(false);
  above->setVisible(false);
  // With both views hidden, nothing takes the press.
  EXPECT_EQ(frame->onMouseDown(CPoint(50, 50), kLButton), MouseNotHandled);
  EXPECT_FALSE(frame->hitTestChildren(CPoint(50, 50), kLButton));
  above->setVisible(true);
  // The view above still has the mouse rectangle 60..100 from the last case, so 70,70 hits it and
  // 50,50 does not.
  EXPECT_TRUE(frame->hitTestChildren(CPoint(70, 70), kLButton));
  EXPECT_FALSE(frame->hitTestChildren(CPoint(50, 50), kLButton));
}

TEST_F(ViewTree, ARightButtonOrModifierPressIsOfferedBeforeThePress) {
  ProbeView* view = addToFrame(CRect(0, 0, 100, 100), "view");
  struct Case {
    ButtonState buttons;
    bool offered;
  };
  // A right press, or a left press with shift, control, alt or the 0x80 bit, is offered as a
  // modifier click first. Button 4, a double click or the middle button alone are not.
  const Case cases[] = {
      {kLButton, false},
      {kRButton, true},
      {kLButton | kShift, true},
      {kLButton | kControl, true},
      {kLButton | kAlt, true},
      {kLButton | 0x80, true},
      {kLButton | kButton4, false},
      {kLButton | kDoubleClick, false},
      {kMButton, false},
  };
  for (const Case& c : cases) {
    for (int32_t answer : {0, 1}) {
      SCOPED_TRACE(std::to_string(c.buttons) + " answer " + std::to_string(answer));
      view->modifierAnswer = answer;
      log.clear();
      const MouseEventResult result = frame->onMouseDown(CPoint(5, 5), c.buttons);
      // A nonzero answer takes the press: no press is delivered and no target is set. The result
      // is MouseHandled either way.
      const bool taken = c.offered && answer != 0;
      EXPECT_EQ(result, MouseHandled);
      EXPECT_EQ(contains(log, "view modifier click " + std::to_string(c.buttons)), c.offered);
      EXPECT_EQ(contains(log, "view down 5,5 " + std::to_string(c.buttons)), !taken);
      EXPECT_EQ(frame->getMouseTarget(), taken ? nullptr : view);
      frame->onMouseUp(CPoint(5, 5), c.buttons);
    }
  }
}

TEST_F(ViewTree, RemovingTheMouseTargetDuringADragLeavesNoTargetBehind) {
  bool directDeleted = false;
  bool nestedDeleted = false;
  ProbeView* direct = addToFrame(CRect(0, 0, 50, 50), "direct");
  direct->deleted = &directDeleted;
  ProbeContainer* container = addContainer(CRect(100, 0, 200, 100), "container");
  ProbeView* nested = addTo(container, CRect(0, 0, 50, 50), "nested");
  nested->deleted = &nestedDeleted;

  ASSERT_EQ(frame->onMouseDown(CPoint(10, 10), kLButton), MouseHandled);
  ASSERT_EQ(frame->getMouseTarget(), direct);
  // Removing the target with release destroys it, and the frame must forget it.
  frame->removeView(direct, true);
  ASSERT_TRUE(directDeleted);
  EXPECT_EQ(frame->getMouseTarget(), nullptr);
  log.clear();
  frame->onMouseMoved(CPoint(20, 20), kLButton);
  EXPECT_EQ(frame->onMouseUp(CPoint(20, 20), kLButton), MouseNotHandled);
  // No later event reaches the destroyed view.
  EXPECT_EQ(countStarting(log, "direct"), 0u);

  ASSERT_EQ(frame->onMouseDown(CPoint(110, 10), kLButton), MouseHandled);
  ASSERT_EQ(container->getMouseTarget(), nested);
  // The container tracked the nested view, and removing it must clear the container's target.
  container->removeView(nested, true);
  ASSERT_TRUE(nestedDeleted);
  EXPECT_EQ(container->getMouseTarget(), nullptr);
  log.clear();
  // The press made the container the frame's target, so the move goes to it. It no longer tracks,
  // finds no view at 20,20 and answers MouseNotHandled, which also ends the frame's tracking.
  EXPECT_EQ(frame->onMouseMoved(CPoint(120, 20), kLButton), MouseNotHandled)
      << "the container no longer tracks, and no view is under the pointer";
  EXPECT_EQ(frame->getMouseTarget(), nullptr);
  EXPECT_EQ(frame->onMouseUp(CPoint(120, 20), kLButton), MouseNotHandled);
  EXPECT_EQ(countStarting(log, "nested"), 0u);
}

TEST_F(ViewTree, RemovingAllChildrenDuringADragLeavesNoTargetBehind) {
  ProbeView* view = addToFrame(CRect(0, 0, 50, 50), "view");
  frame->onMouseDown(CPoint(10, 10), kLButton);
  frame->onDragEnter(nullptr, CPoint(10, 10));
  ASSERT_EQ(frame->getDragTarget(), view);
  // Removing every child with release clears both the mouse target and the drag target. Events
  // that follow reach nothing, and the drop fails.
  frame->removeAll(true);
  EXPECT_EQ(frame->getMouseTarget(), nullptr);
  EXPECT_EQ(frame->getDragTarget(), nullptr);
  frame->onMouseMoved(CPoint(20, 20), kLButton);
  frame->onDragMove(nullptr, CPoint(20, 20));
  EXPECT_FALSE(frame->onDrop(nullptr, CPoint(20, 20)));
}

// Drags

TEST_F(ViewTree, ADragFollowsThePointerFromChildToChildAndDropsOnTheLastOne) {
  addToFrame(CRect(0, 0, 50, 50), "a");
  addToFrame(CRect(100, 0, 150, 50), "b");
  log.clear();
  frame->onDragEnter(nullptr, CPoint(10, 10));
  frame->onDragMove(nullptr, CPoint(11, 10));
  frame->onDragMove(nullptr, CPoint(110, 10));
  frame->onDragMove(nullptr, CPoint(80, 10));
  frame->onDragMove(nullptr, CPoint(120, 10));
  EXPECT_TRUE(frame->onDrop(nullptr, CPoint(121, 11)));
  EXPECT_EQ(frame->getDragTarget(), nullptr);
  // Each change of child sends a leave to the old one and an enter to the new one. Moving to
  // 80,10, between the children, only leaves. The drop sends a leave before the drop itself and
  // clears the drag target.
  const EventLog expected = {
      "a drag enter 10,10", "a drag move 11,10",   "a drag leave 110,10", "b drag enter 110,10",
      "b drag leave 80,10", "b drag enter 120,10", "b drag leave 121,11", "b drop 121,11",
  };
  EXPECT_EQ(log, expected);

  log.clear();
  frame->onDragEnter(nullptr, CPoint(10, 10));
  // Dropping over no child fails, but the last child still gets its leave.
  EXPECT_FALSE(frame->onDrop(nullptr, CPoint(80, 10))) << "nothing under the pointer";
  const EventLog leftOnly = {"a drag enter 10,10", "a drag leave 80,10"};
  EXPECT_EQ(log, leftOnly);
  log.clear();
  frame->onDragEnter(nullptr, CPoint(10, 10));
  frame->onDragLeave(nullptr, CPoint(12, 12));
  const EventLog left = {"a drag enter 10,10", "a drag leave 12,12"};
  EXPECT_EQ(log, left);
}

// Keys and the wheel

TEST_F(ViewTree, KeysGoToTheChildrenLastToFirstUntilOneHandlesThem) {
  VstKeyCode key{'a', 0, 0};
  // The container's own handler is called directly, bypassing the frame's focus and tab handling.
  // With no children it answers -1.
  EXPECT_EQ(frame->CViewContainer::onKeyDown(key), -1) << "no children";
  ProbeView* first = addToFrame(CRect(0, 0, 10, 10), "first");
  ProbeView* second = addToFrame(CRect(20, 0, 30, 10), "second");
  ProbeView* third = addToFrame(CRect(40, 0, 50, 10), "third");
  first->keyAnswer = 5;
  second->keyAnswer = 0;
  third->keyAnswer = -1;
  log.clear();
  EXPECT_EQ(frame->CViewContainer::onKeyDown(key), 0);
  EXPECT_EQ(frame->CViewContainer::onKeyUp(key), 0);
  // The last child answers -1 and is passed over. The second answers 0, which ends the search, so
  // the first is never asked.
  const EventLog expected = {"third key down", "second key down", "third key up", "second key up"};
  EXPECT_EQ(log, expected);
}

TEST_F(ViewTree, TheWheelReachesTheChildUnderThePointerInItsCoordinates) {
  ProbeContainer* container = addContainer(CRect(100, 0, 200, 100), "container");
  addTo(container, CRect(10, 10, 50, 50), "view");
  log.clear();
  // The container is at 100,0, so 120,20 arrives as 20,20. The X-axis wheel arrives with its
  // distance negated, and the overload without an axis passes 3 unchanged.
  EXPECT_TRUE(container->onWheel(CPoint(120, 20), kMouseWheelAxisY, 2.0f, 0));
  EXPECT_TRUE(container->onWheel(CPoint(120, 20), kMouseWheelAxisX, 2.0f, 0));
  EXPECT_TRUE(container->onWheel(CPoint(120, 20), 3.0f, 0));
  // 180,80 is local 80,80, outside the only child, so the wheel is not handled.
  EXPECT_FALSE(container->onWheel(CPoint(180, 80), 3.0f, 0));
  const EventLog expected = {"view wheel 20,20 2.000000", "view wheel 20,20 -2.000000",
                             "view wheel 20,20 3.000000"};
  EXPECT_EQ(log, expected);
}

// Resizing

struct ResizeCase {
  const char* name;
  int32_t containerFlags;
  int32_t childFlags;
  // The expected size of each child after the container grows to 400 x 200.
  CRect expected[3];
};

TEST(ContainerResize, ChildrenFollowTheirAutosizeFlags) {
  // Three children of 100 x 50 side by side; the container grows by 100 by 100.
  const ResizeCase cases[] = {
      {"no flags", 0, 0, {{0, 0, 100, 50}, {100, 0, 200, 50}, {200, 0, 300, 50}}},
      {"right edge moves the child",
       0,
       kAutosizeRight,
       {{100, 0, 200, 50}, {200, 0, 300, 50}, {300, 0, 400, 50}}},
      {"left and right stretch it",
       0,
       kAutosizeLeft | kAutosizeRight,
       {{0, 0, 200, 50}, {100, 0, 300, 50}, {200, 0, 400, 50}}},
      {"left alone does nothing",
       0,
       kAutosizeLeft,
       {{0, 0, 100, 50}, {100, 0, 200, 50}, {200, 0, 300, 50}}},
      {"bottom edge moves the child down",
       0,
       kAutosizeBottom,
       {{0, 100, 100, 150}, {100, 100, 200, 150}, {200, 100, 300, 150}}},
      {"top and bottom stretch it",
       0,
       kAutosizeTop | kAutosizeBottom,
       {{0, 0, 100, 150}, {100, 0, 200, 150}, {200, 0, 300, 150}}},
      {"row distribution over 100 extra pixels",
       kAutosizeRow,
       0,
       {{0, 0, 133, 50}, {133, 0, 266, 50}, {266, 0, 399, 50}}},
      {"row distribution ignores the child flags",
       kAutosizeRow,
       kAutosizeRight,
       {{0, 0, 133, 50}, {133, 0, 266, 50}, {266, 0, 399, 50}}},
      {"column distribution",
       kAutosizeColumn,
       0,
       {{0, 0, 100, 83}, {100, 33, 200, 116}, {200, 66, 300, 149}}},
  };
  for (const ResizeCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto container = own(new CViewContainer(CRect(0, 0, 300, 100), nullptr));
    container->setAutosizeFlags(c.containerFlags);
    CView* children[3];
    for (int32_t i = 0; i < 3; ++i) {
      children[i] = new CView(CRect(100 * i, 0, 100 * i + 100, 50));
      children[i]->setAutosizeFlags(c.childFlags);
      container->addView(children[i]);
      // Children start clean so that only a changed size marks them dirty.
      children[i]->setDirty(false);
    }
    container->setViewSize(CRect(0, 0, 400, 200));
    for (int32_t i = 0; i < 3; ++i) {
      EXPECT_EQ(children[i]->getViewSize(), c.expected[i]) << i;
      // Each child's mouse rectangle follows its new size.
      EXPECT_EQ(children[i]->getMouseableArea(), c.expected[i]) << i;
      const bool moved = c.expected[i] != CRect(100 * i, 0, 100 * i + 100, 50);
      EXPECT_EQ(children[i]->isDirty(), moved) << i;
    }
    EXPECT_EQ(container->getViewSize(), CRect(0, 0, 400, 200));
    // The container's own mouse rectangle keeps its old size.
    EXPECT_EQ(container->getMouseableArea(), CRect(0, 0, 300, 100)) << "mouse rectangle kept";
  }
}

TEST(ContainerResize, TheSameSizeChangesNothingAndAnEmptyRowDividesNothing) {
  auto container = own(new CViewContainer(CRect(0, 0, 300, 100), nullptr));
  container->setDirty(false);
  container->setViewSize(CRect(0, 0, 300, 100));
  // Setting the same size does not mark the container dirty.
  EXPECT_FALSE(container->isDirty());
  container->setAutosizeFlags(kAutosizeRow | kAutosizeColumn);
  // With row and column distribution and no children, the container still takes its new size and
  // is marked dirty.
  container->setViewSize(CRect(0, 0, 400, 200));
  EXPECT_EQ(container->getViewSize(), CRect(0, 0, 400, 200));
  EXPECT_TRUE(container->isDirty());
}

// Focus

class Focus : public ViewTree {
 protected:
  Focus() {
    a = addToFrame(CRect(0, 0, 10, 10), "a");
    b = addToFrame(CRect(20, 0, 30, 10), "b");
    container = addContainer(CRect(100, 0, 200, 100), "container");
    c = addTo(container, CRect(0, 0, 10, 10), "c");
    d = addTo(container, CRect(20, 0, 30, 10), "d");
    // b is the only probe that does not want focus, so tabbing never lands on it.
    for (ProbeView* view : {a, c, d}) {
      view->setWantsFocus(true);
    }
    log.clear();
  }

  CView* tab(bool shift) {
    // The tab goes through the frame's own key handler, which moves the focus, rather than the
    // container handler used above.
    VstKeyCode key{0, VKEY_TAB, shift ? MODIFIER_SHIFT : uint8_t{0}};
    frame->onKeyDown(key);
    return frame->getFocusView();
  }

  ProbeView* a = nullptr;
  ProbeView* b = nullptr;
  ProbeContainer* container = nullptr;
  ProbeView* c = nullptr;
  ProbeView* d = nullptr;
};

TEST_F(Focus, TabWalksTheViewsThatWantFocusForwardAndShiftTabBackward) {
  // After d the focus goes to no view, and the next tab starts again at a.
  const CView* forward[] = {a, c, d, nullptr, a};
  for (const CView* expected : forward) {
    EXPECT_EQ(tab(false), expected);
  }
  // From a, shift-tab goes to no view, then walks d, c and a, and then reaches no view again.
  const CView* backward[] = {nullptr, d, c, a, nullptr};
  for (const CView* expected : backward) {
    EXPECT_EQ(tab(true), expected);
  }
}

TEST_F(Focus, AnswersOneForATabThatMovedTheFocusAndGivesKeysToTheFocusViewFirst) {
  VstKeyCode tabKey{0, VKEY_TAB, 0};
  // A tab that moved the focus answers 1.
  EXPECT_EQ(frame->onKeyDown(tabKey), 1);
  EXPECT_EQ(frame->getFocusView(), a);
  a->keyAnswer = 7;
  b->keyAnswer = 9;
  log.clear();
  VstKeyCode key{'x', 0, 0};
  // The key goes to the focus view first. a answers 7, so b, which would answer 9, is never asked.
  EXPECT_EQ(frame->onKeyDown(key), 7);
  EXPECT_EQ(frame->onKeyUp(key), 7);
  const EventLog expected = {"a key down", "a key up"};
  EXPECT_EQ(log, expected);
  a->keyAnswer = -1;
  // Once the focus view declines, the frame answers -1 without offering the key to its other
  // children.
  EXPECT_EQ(frame->onKeyUp(key), -1) << "the frame's children are not asked";
}

TEST_F(Focus, TheAncestorsOfTheViewsConcernedAreToldAndTheOldViewLosesTheFocus) {
  c->setDirty(false);
  // Setting the focus marks the new view dirty.
  frame->setFocusView(c);
  EXPECT_TRUE(c->isDirty());
  frame->setFocusView(d);
  frame->setFocusView(b);
  frame->setFocusView(b);
  // The container hears about the new view before the old one, and the old view loses focus after
  // that. Moving to b, outside the container, logs only d's side, and setting b again logs
  // nothing. No "focus gained" entry is expected.
  const EventLog expected = {
      "container kMsgNewFocusView from c", "container kMsgNewFocusView from d",
      "container kMsgOldFocusView from c", "c focus lost",
      "container kMsgOldFocusView from d", "d focus lost",
  };
  EXPECT_EQ(log, expected);
}

TEST_F(Focus, APressTakesTheFocusAwayBeforeAnyViewIsAsked) {
  frame->setFocusView(a);
  log.clear();
  // The focus is taken away before b receives the press, and the focus view is left empty.
  frame->onMouseDown(CPoint(25, 5), kLButton);
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0], "a focus lost");
  EXPECT_EQ(log[1], "b down 25,5 2");
  EXPECT_EQ(frame->getFocusView(), nullptr);
}

TEST_F(Focus, RemovingAContainerForgetsTheFocusViewInsideIt) {
  frame->setFocusView(d);
  // The container is at 100,0, so 105,5 lies over c, which becomes the mouse-over view.
  frame->onMouseMoved(CPoint(105, 5), 0);
  ASSERT_EQ(frame->getMouseOverView(), c);
  // Removing the container with release destroys c and d. The frame must forget both the focus
  // view and the mouse-over view inside it.
  frame->removeView(container, true);
  EXPECT_EQ(frame->getFocusView(), nullptr);
  EXPECT_EQ(frame->getMouseOverView(), nullptr);
}

}  // namespace
}  // namespace testing
}  // namespace VSTGUI
