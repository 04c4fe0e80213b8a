// The frame as its window's drop client: a drag over the window reaches the
// view under the pointer with the drag container of its items, and the drop
// is taken only when a view takes it. The frame here has no window; the
// windows' side is tested with real windows in the backends' suites.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestPng.h"
#include "ViewProbes.h"
#include "vstgui/CDragContainer.h"

namespace VSTGUI {
namespace testing {
namespace {

class ListedDragData final : public platform::DragData {
 public:
  explicit ListedDragData(std::vector<std::string> files) : items(std::move(files)) {}

  int32_t getCount() override { return static_cast<int32_t>(items.size()); }
  int32_t getType() override { return platform::dragitem::kFile; }
  bool getItem(int32_t index, std::string& text, int32_t& type) override {
    if (index < 0 || index >= getCount()) {
      return false;
    }
    text = items[static_cast<size_t>(index)];
    type = platform::dragitem::kFile;
    return true;
  }

 private:
  std::vector<std::string> items;
};

// Writes the items of the drag it enters and keeps the container, as a view
// that looks at the drag later might.
class ItemReadingView : public ProbeView {
 public:
  ItemReadingView(const CRect& size, EventLog& events) : ProbeView(size, "items", events) {}
  ~ItemReadingView() override {
    if (kept != nullptr) {
      kept->release();
    }
  }

  void onDragEnter(CDragContainer* drag, const CPoint& where) override {
    ProbeView::onDragEnter(drag, where);
    std::string items = "items";
    int32_t size = 0;
    int32_t type = 0;
    for (const char* item = drag->first(size, type); item != nullptr;
         item = drag->next(size, type)) {
      items += " " + std::string(item, static_cast<size_t>(size));
    }
    log.push_back(items + " count " + std::to_string(drag->getCount()));
    if (kept == nullptr) {
      drag->retain();
      kept = drag;
    }
  }

  CDragContainer* kept = nullptr;
};

class FrameDrop : public ::testing::Test {
 protected:
  FrameDrop()
      : frame(own(new ProbeFrame(CRect(0, 0, 200, 100), log))),
        client(*frame),
        left(new ProbeView(CRect(10, 10, 30, 30), "a", log)),
        right(new ItemReadingView(CRect(50, 10, 80, 30), log)) {
    frame->addView(left);
    frame->addView(right);
    log.clear();
  }

  EventLog log;
  Owned<ProbeFrame> frame;
  platform::DropClient& client;
  ProbeView* left;
  ItemReadingView* right;
  ListedDragData data{{"/a.wav", "/b c.wav"}};
};

TEST_F(FrameDrop, ADragFollowsThePointerFromViewToViewAndTheViewThatTakesTheDropSaysSo) {
  client.dragEnter(data, 15, 12);
  client.dragMove(data, 55, 12);
  EXPECT_TRUE(client.drop(data, 56, 13));
  const EventLog expected = {"a drag enter 15,12",     "a drag leave 55,12",
                             "items drag enter 55,12", "items /a.wav /b c.wav count 2",
                             "items drag leave 56,13", "items drop 56,13"};
  EXPECT_EQ(log, expected);
}

TEST_F(FrameDrop, ADropWhereNoViewIsTakesNothingAndALeaveEndsTheDrag) {
  client.dragEnter(data, 15, 12);
  EXPECT_FALSE(client.drop(data, 150, 80));
  client.dragEnter(data, 20, 20);
  client.dragLeave(data, 21, 21);
  // Calls of a drag that is over reach nobody.
  client.dragMove(data, 22, 22);
  EXPECT_FALSE(client.drop(data, 22, 22));
  const EventLog expected = {"a drag enter 15,12", "a drag leave 150,80", "a drag enter 20,20",
                             "a drag leave 21,21"};
  EXPECT_EQ(log, expected);
}

TEST_F(FrameDrop, AContainerKeptAfterTheDragHasNoDataAnyMore) {
  client.dragEnter(data, 55, 12);
  client.dragLeave(data, 55, 12);
  ASSERT_NE(right->kept, nullptr);
  EXPECT_EQ(right->kept->getType(0), CDragContainer::kError);
  EXPECT_EQ(right->kept->getCount(), 0);
}

TEST_F(FrameDrop, AFrameWithoutWindowTakesNoDrops) {
  EXPECT_FALSE(frame->isDropActive());
  EXPECT_TRUE(frame->setDropActive(false));
  EXPECT_FALSE(frame->setDropActive(true));
  EXPECT_FALSE(frame->isDropActive());
}

}  // namespace
}  // namespace testing
}  // namespace VSTGUI
