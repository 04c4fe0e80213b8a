// The drag container that views receive, over drag data made in the test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vstgui/PlatformDragContainer.h"

namespace VSTGUI {
namespace testing {
namespace {

// Items as a backend gives them: a list, or one text when the content is
// text.
class ListedDragData final : public platform::DragData {
 public:
  // Keeps the content type and the texts; the type decides the item type that getItem reports, and
  // each text is one item.
  ListedDragData(int32_t contentType, std::vector<std::string> texts)
      : type(contentType), items(std::move(texts)) {}

  int32_t getCount() override { return static_cast<int32_t>(items.size()); }
  int32_t getType() override { return type; }
  bool getItem(int32_t index, std::string& text, int32_t& itemType) override {
    // An empty text is refused like an out-of-range index, so an empty entry behaves as an item
    // the backend cannot give; the "empty text" and "a missing item" cases depend on this.
    if (index < 0 || index >= getCount() || items[static_cast<size_t>(index)].empty()) {
      return false;
    }
    text = items[static_cast<size_t>(index)];
    // Text content gives text items and any other content gives file items; a drag never mixes the
    // two.
    itemType = type == platform::dragitem::kText ? platform::dragitem::kTextItem
                                                 : platform::dragitem::kFile;
    return true;
  }

 private:
  int32_t type;
  std::vector<std::string> items;
};

// "size type text" per item, then "end TYPE" for the null answer.
std::vector<std::string> iterate(CDragContainer& drag) {
  std::vector<std::string> seen;
  // Both start at -7 so that the end line shows whether first and next overwrite size and type
  // even when they answer null; the expected "size 0" proves they do.
  int32_t size = -7;
  int32_t type = -7;
  // Iteration stops at the first null answer, so a refused item in the middle hides every item
  // after it.
  for (const char* item = drag.first(size, type); item != nullptr; item = drag.next(size, type)) {
    seen.push_back(std::to_string(size) + " " + std::to_string(type) + " " + item);
  }
  // Records what the null answer left in type and size.
  seen.push_back("end " + std::to_string(type) + " size " + std::to_string(size));
  return seen;
}

using Seen = std::vector<std::string>;

TEST(PlatformDragContainer, GivesTheItemsOneByOneWithTheirSizesInBytesAndTypes) {
  struct Case {
    const char* name;
    int32_t contentType;
    std::vector<std::string> items;
    int32_t getType;
    Seen seen;
  };
  // Sizes count bytes, not characters: "/\xC3\xA9.wav" is '/' plus two bytes plus ".wav", so 1 + 2
  // + 4 = 7, and "Gr\xC3\xBCn" is 2 + 2 + 1 = 5.
  const Case cases[] = {
      {"three files",
       CDragContainer::kFile,
       {"/a.wav", "/\xC3\xA9.wav", "/c"},
       0,
       {"6 0 /a.wav", "7 0 /\xC3\xA9.wav", "2 0 /c", "end -1 size 0"}},
      {"one text", CDragContainer::kText, {"Gr\xC3\xBCn"}, 1, {"5 2 Gr\xC3\xBCn", "end -1 size 0"}},
      {"empty text", CDragContainer::kText, {""}, 1, {"end -1 size 0"}},
      {"nothing", CDragContainer::kFile, {}, 0, {"end -1 size 0"}},
      {"a missing item ends the iteration",
       CDragContainer::kFile,
       {"/a", "", "/c"},
       0,
       {"2 0 /a", "end -1 size 0"}},
  };
  for (const Case& c : cases) {
    // The data lives only for this loop pass; the container is given its address and must not
    // outlive it.
    ListedDragData data(c.contentType, c.items);
    PlatformDragContainer drag(&data);
    // The count is the backend's, empty entries included: "a missing item" counts 3 but yields one
    // item, and "empty text" counts 1 but yields none.
    EXPECT_EQ(drag.getCount(), static_cast<int32_t>(c.items.size())) << c.name;
    EXPECT_EQ(drag.getType(0), c.getType) << c.name;
    EXPECT_EQ(iterate(drag), c.seen) << c.name;
    // first starts again from the beginning.
    EXPECT_EQ(iterate(drag), c.seen) << c.name;
  }
}

// Once past the end, each further next answers null and resets type and size again instead of
// stepping on.
TEST(PlatformDragContainer, AfterTheLastItemNextStaysNull) {
  ListedDragData data(CDragContainer::kText, {"one"});
  PlatformDragContainer drag(&data);
  int32_t size = 0;
  int32_t type = 0;
  ASSERT_NE(drag.first(size, type), nullptr);
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(drag.next(size, type), nullptr);
    EXPECT_EQ(type, CDragContainer::kNone);
    EXPECT_EQ(size, 0);
  }
}

// A container with no data, or one detached in the middle of an iteration, reports an error type
// and a count of 0 instead of reading the data.
TEST(PlatformDragContainer, WithoutDataOrOnceDetachedAnswersError) {
  PlatformDragContainer none(nullptr);
  EXPECT_EQ(iterate(none), (Seen{"end -2 size 0"}));
  EXPECT_EQ(none.getType(0), CDragContainer::kError);
  EXPECT_EQ(none.getCount(), 0);

  ListedDragData data(CDragContainer::kFile, {"/a", "/b"});
  PlatformDragContainer drag(&data);
  int32_t size = 0;
  int32_t type = 0;
  ASSERT_NE(drag.first(size, type), nullptr);
  drag.detach();
  EXPECT_EQ(drag.next(size, type), nullptr);
  EXPECT_EQ(type, CDragContainer::kError);
  EXPECT_EQ(drag.getType(0), CDragContainer::kError);
  EXPECT_EQ(drag.getCount(), 0);
}

}  // namespace
}  // namespace testing
}  // namespace VSTGUI
