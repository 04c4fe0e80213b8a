// Drops on the editor's window through XDND, from a source client written for
// these tests that runs as a program of its own: what reaches the drop client
// and what the source hears back.
#include <gtest/gtest.h>

// After GoogleTest, whose names Xlib's macros (None, Bool) would spoil.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <stdlib.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RecordingClient.h"
#include "X11Host.h"
#include "XdndSource.h"
#include "tests/support/XvfbServer.h"
#include "vstgui/platform/Window.h"
#include "vstgui/platform/x11/X11ChildWindow.h"
#include "vstgui/platform/x11/XdndTarget.h"

namespace VSTGUI {
namespace testing {
namespace {

using platform::x11::X11ChildWindow;
using platform::x11::XdndTarget;
using Calls = std::vector<std::string>;
using Step = XdndScript::Step;

// The host's window at this screen position; the editor's window at its
// top-left corner.
constexpr int kParentX = 40;
// at() adds these offsets to window coordinates to get the root coordinates that the source sends.
// For example, at(10, 20) sends 50,50, and the client must see 10,20.
constexpr int kParentY = 30;

// Lines such as "enter 10,30 count 1 type 1 [2 text] end", "move 3,4",
// "leave 5,6", "drop 7,8". Enter reads every item; long items are shown by
// their size.
class RecordingDropClient final : public platform::DropClient {
 public:
  RecordingDropClient() = default;
  virtual ~RecordingDropClient() = default;
  RecordingDropClient(const RecordingDropClient&) = delete;
  RecordingDropClient& operator=(const RecordingDropClient&) = delete;

  void dragEnter(platform::DragData& data, int32_t x, int32_t y) override {
    calls.push_back("enter " + where(x, y) + " " + describe(data));
  }
  void dragMove(platform::DragData&, int32_t x, int32_t y) override {
    calls.push_back("move " + where(x, y));
  }
  void dragLeave(platform::DragData&, int32_t x, int32_t y) override {
    calls.push_back("leave " + where(x, y));
  }
  // Refuses every drop. In each test the source's last report after a drop is "finished 0 None".
  bool drop(platform::DragData&, int32_t x, int32_t y) override {
    calls.push_back("drop " + where(x, y));
    return false;
  }

  // Formats a point as "x,y" with its sign kept, so where(-5, 7) gives "-5,7".
  static std::string where(int32_t x, int32_t y) {
    return std::to_string(x) + "," + std::to_string(y);
  }

  // Starts with the drag's count and type, then appends every item with its own type. An item over
  // 64 bytes is shown by its size only, so a 2048-byte file name prints as "<2048 bytes>".
  static std::string describe(platform::DragData& data) {
    std::string text =
        "count " + std::to_string(data.getCount()) + " type " + std::to_string(data.getType());
    std::string item;
    int32_t type = 0;
    // The loop ends at the first index for which getItem returns false. It does not use getCount,
    // so the printed items and the count can be compared with each other.
    for (int32_t index = 0; data.getItem(index, item, type); ++index) {
      text += " [" + std::to_string(type) + " " +
              (item.size() <= 64 ? item : "<" + std::to_string(item.size()) + " bytes>") + "]";
    }
    return text + " end";
  }

  Calls calls;
};

// The handle is a pointer-sized value that carries the X window id, so it goes through uintptr_t
// to become a Window.
Window xWindowOf(const X11ChildWindow& window) {
  return static_cast<Window>(reinterpret_cast<uintptr_t>(window.getHandle()));
}

Step enter() {
  return {Step::enter};
}
// Position steps are the only steps with coordinates. Enter, leave, drop and vanish keep 0,0.
Step at(int x, int y) {
  return {Step::position, kParentX + x, kParentY + y};
}
Step leave() {
  return {Step::leave};
}
Step drop() {
  return {Step::drop};
}
Step vanish() {
  return {Step::vanish};
}

const std::string kPlainText = "text/plain;charset=utf-8";

class XdndTargetTest : public ::testing::Test {
 protected:
  // The whole suite shares one Xvfb server. Each test gets its own host connection, top-level
  // window, editor window and clients.
  static void SetUpTestSuite() { server = new XvfbServer(); }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }

  void SetUp() override {
    // DISPLAY is pointed at the test server, so code that opens the display named by the
    // environment reaches it too.
    setenv("DISPLAY", server->name().c_str(), 1);
    host = std::make_unique<X11Host>(server->name());
    const Window parent = host->createTopLevel(kParentX, kParentY, 500, 134);
    window = X11ChildWindow::create(parent, 300, 100, windowClient);
    ASSERT_NE(window, nullptr);
    // Without a drop client the window does not announce XdndAware (see the first test), and a
    // source would not drag to it.
    ASSERT_TRUE(window->setDropClient(&client));
  }

  void TearDown() override {
    // The editor's window is released before the host that made its parent window.
    window.reset();
    host.reset();
  }

  // runXdndSource waits for the forked source. Meanwhile the lambda pumps the editor window's
  // events, so the target can answer the source's messages.
  XdndReport run(const XdndScript& script) {
    return runXdndSource(server->name(), xWindowOf(*window), script,
                         [this] { window->processEvents(); });
  }

  // Runs the idle until the condition holds, for at most 3 s.
  bool idleUntil(const std::function<bool()>& done) {
    // 600 rounds of 5 ms sleep give the 3 s limit, plus the time spent processing events.
    for (int round = 0; round < 600; ++round) {
      window->processEvents();
      if (done()) {
        return true;
      }
      usleep(5000);
    }
    return false;
  }

  // A plain-text drag of one type that enters, moves to window point 10,20 and drops.
  static XdndScript textDrag(const std::string& text) {
    XdndScript script;
    script.types = {kPlainText};
    script.data[kPlainText] = text;
    script.steps = {enter(), at(10, 20), drop()};
    return script;
  }

  static XvfbServer* server;
  std::unique_ptr<X11Host> host;
  RecordingClient windowClient;
  RecordingDropClient client;
  std::unique_ptr<X11ChildWindow> window;
};

XvfbServer* XdndTargetTest::server = nullptr;

TEST_F(XdndTargetTest, TheWindowAnnouncesVersionFiveWhileItTakesDrops) {
  // Reads at most one value of XdndAware. Xlib returns 32-bit property items as longs, so the
  // value is read as a long. If no value comes back, the count is 0 and the result is -1.
  const auto awareVersion = [this]() -> long {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* value = nullptr;
    XGetWindowProperty(host->display(), xWindowOf(*window),
                       XInternAtom(host->display(), "XdndAware", False), 0, 1, False, XA_ATOM,
                       &type, &format, &count, &remaining, &value);
    const long version = count == 1 ? *reinterpret_cast<long*>(value) : -1;
    XFree(value);
    return version;
  };
  EXPECT_EQ(awareVersion(), 5);
  // Clearing the drop client must remove the property, not just stop delivering drags.
  EXPECT_TRUE(window->setDropClient(nullptr));
  EXPECT_EQ(awareVersion(), -1);
}

TEST_F(XdndTargetTest, EnterPositionLeaveAndDropReachTheClientInOrderAtWindowCoordinates) {
  XdndScript script = textDrag("hello");
  // The client gets enter together with the first position, not at XdndEnter. Leave and drop carry
  // the last position. The point -5,7, outside the window, still comes through as a move.
  script.steps = {enter(), at(10, 20), at(299, 99), leave(), enter(), at(0, 0), at(-5, 7), drop()};
  const XdndReport report = run(script);
  EXPECT_EQ(client.calls,
            (Calls{"enter 10,20 count 1 type 1 [2 hello] end", "move 299,99", "leave 299,99",
                   "enter 0,0 count 1 type 1 [2 hello] end", "move -5,7", "drop -5,7"}));
  // There is one data request for each enter, sent before the first status. The leave and the drop
  // get no status, and only the drop gets a finished line.
  EXPECT_EQ(report,
            (XdndReport{"request " + kPlainText, "status 1 XdndActionCopy",
                        "status 1 XdndActionCopy", "request " + kPlainText,
                        "status 1 XdndActionCopy", "status 1 XdndActionCopy", "finished 0 None"}));
  // After the drop the window holds no drag state.
  EXPECT_FALSE(window->hasCurrentDrag());
}

TEST_F(XdndTargetTest, TextAndFileListsArriveAsItems) {
  struct Case {
    const char* name;
    std::vector<std::string> types;
    std::vector<std::pair<std::string, std::string>> data;
    std::string seen;
  };
  // With the leading slash these names are 2048 and 2049 characters long. The expected line shows
  // both are kept.
  const std::string longName = "/" + std::string(2047, 'n');
  const std::string longerName = "/" + std::string(2048, 'm');
  // Only three lines become items. One is a local file with a percent-escaped space, one is a file
  // on localhost whose escapes give UTF-8 bytes, and the last has no closing CRLF. Comments, other
  // schemes, bad or cut escapes, %00, escapes that are not UTF-8, other hosts and relative paths
  // give no item.
  const std::string uris =
      "file:///tmp/a%20b.wav\r\n# a comment\r\nhttp://example.org/x.wav\r\n"
      "file://localhost/tmp/%C3%A9t%C3%A9.wav\r\nfile:///bad%zz.wav\r\nfile:///cut%2\r\n"
      "file:///zero%00byte\r\nfile:///not%FFutf8\r\nfile://elsewhere.example/c.wav\r\n"
      "relative/path\r\nfile:///tmp/last.wav";
  // A uri-list with files wins over text offered before it. A uri-list without files falls back to
  // the text. A fourth type only reaches the target through XdndTypeList. Data of exactly
  // kLargestData bytes is kept, and one byte more gives no items at all.
  const Case cases[] = {
      {"plain text",
       {kPlainText},
       {{kPlainText, "Gr\xC3\xBCn"}},
       "count 1 type 1 [2 Gr\xC3\xBCn] end"},
      {"UTF8_STRING", {"UTF8_STRING"}, {{"UTF8_STRING", "word"}}, "count 1 type 1 [2 word] end"},
      {"file list",
       {"text/uri-list"},
       {{"text/uri-list", uris}},
       "count 3 type 0 [0 /tmp/a b.wav] [0 /tmp/\xC3\xA9t\xC3\xA9.wav] [0 /tmp/last.wav] end"},
      {"files before text",
       {kPlainText, "text/uri-list"},
       {{kPlainText, "file:///tmp/a.wav"}, {"text/uri-list", "file:///tmp/a.wav\r\n"}},
       "count 1 type 0 [0 /tmp/a.wav] end"},
      {"a list without files gives the text",
       {"text/uri-list", kPlainText},
       {{"text/uri-list", "http://example.org/\r\n"}, {kPlainText, "http://example.org/"}},
       "count 1 type 1 [2 http://example.org/] end"},
      {"more than three types",
       {"image/png", "text/html", "application/x-thing", kPlainText},
       {{kPlainText, "four"}},
       "count 1 type 1 [2 four] end"},
      {"nothing usable", {"image/png"}, {{"image/png", "PNG"}}, "count 0 type 0 end"},
      {"empty text", {kPlainText}, {{kPlainText, ""}}, "count 1 type 1 end"},
      {"invalid UTF-8",
       {kPlainText},
       {{kPlainText,
         "a\xFF"
         "b\xC3"}},
       "count 1 type 1 [2 a\xEF\xBF\xBD"
       "b\xEF\xBF\xBD] end"},
      {"text with a zero byte",
       {kPlainText},
       {{kPlainText, std::string("ab\0cd", 5)}},
       "count 1 type 1 [2 ab] end"},
      {"file names of 2048 and 2049 characters",
       {"text/uri-list"},
       {{"text/uri-list", "file://" + longName + "\r\nfile://" + longerName + "\r\n"}},
       "count 2 type 0 [0 <2048 bytes>] [0 <2049 bytes>] end"},
      {"the largest data",
       {kPlainText},
       {{kPlainText, std::string(XdndTarget::kLargestData, 'x')}},
       "count 1 type 1 [2 <1048576 bytes>] end"},
      {"data beyond the largest",
       {kPlainText},
       {{kPlainText, std::string(XdndTarget::kLargestData + 1, 'x')}},
       "count 0 type 0 end"},
  };
  // Each case is a separate drag on the same window. The calls are cleared so that only this
  // case's enter and drop are compared.
  for (const Case& c : cases) {
    XdndScript script;
    script.types = c.types;
    for (const auto& given : c.data) {
      script.data[given.first] = given.second;
    }
    script.steps = {enter(), at(1, 2), drop()};
    client.calls.clear();
    const XdndReport report = run(script);
    EXPECT_EQ(client.calls, (Calls{"enter 1,2 " + c.seen, "drop 1,2"})) << c.name;
    ASSERT_FALSE(report.empty()) << c.name;
    EXPECT_EQ(report.back(), "finished 0 None") << c.name;
  }
}

TEST_F(XdndTargetTest, TheStatusNamesCopyElseMoveElseLinkAmongTheOfferedActions) {
  struct Case {
    std::string action;
    std::vector<std::string> actionList;
    std::string status;
  };
  // With no action list, the asked action itself is given. With a list, Copy is taken before Move
  // before Link, even when something else was asked: Ask with Link and Move gives Move, and Move
  // with Copy listed gives Copy. An unsupported action is refused with "0 None".
  const Case cases[] = {
      {"XdndActionCopy", {}, "status 1 XdndActionCopy"},
      {"XdndActionMove", {}, "status 1 XdndActionMove"},
      {"XdndActionLink", {}, "status 1 XdndActionLink"},
      {"XdndActionAsk", {"XdndActionLink", "XdndActionMove"}, "status 1 XdndActionMove"},
      {"XdndActionMove", {"XdndActionCopy", "XdndActionMove"}, "status 1 XdndActionCopy"},
      {"XdndActionPrivate", {}, "status 0 None"},
  };
  for (const Case& c : cases) {
    XdndScript script = textDrag("x");
    script.action = c.action;
    script.actionList = c.actionList;
    // Ending with leave means the report holds only the request and the single status, with no
    // finished line.
    script.steps = {enter(), at(1, 1), leave()};
    const XdndReport report = run(script);
    EXPECT_EQ(report, (XdndReport{"request " + kPlainText, c.status})) << c.action;
  }
}

TEST_F(XdndTargetTest, DataRefusedOrNeverSentLeavesADragWithoutItemsAndTheEditorRunning) {
  struct Case {
    const char* name;
    bool silent;
    bool incremental;
  };
  const Case cases[] = {
      {"source that never answers", true, false},
      {"data sent in parts", false, true},
  };
  // Neither case delivers an item, yet the target still accepts at the position and answers the
  // drop with finished, so the drag ends normally.
  for (const Case& c : cases) {
    XdndScript script = textDrag("never seen");
    script.silent = c.silent;
    script.incremental = c.incremental;
    client.calls.clear();
    const XdndReport report = run(script);
    EXPECT_EQ(client.calls, (Calls{"enter 10,20 count 0 type 0 end", "drop 10,20"})) << c.name;
    EXPECT_EQ(report,
              (XdndReport{"request " + kPlainText, "status 1 XdndActionCopy", "finished 0 None"}))
        << c.name;
    EXPECT_FALSE(window->hasCurrentDrag()) << c.name;
  }
}

TEST_F(XdndTargetTest, ASourceThatVanishesLeavesNoDragBehind) {
  struct Case {
    const char* name;
    bool silent;
    std::vector<Step> steps;
    Calls calls;
  };
  // Vanishing right after XdndEnter leaves the client with no calls, because enter only reaches it
  // with a position. After a position the client gets a leave at that point, with or without the
  // data answer.
  const Case cases[] = {
      {"after XdndEnter", false, {enter(), vanish()}, {}},
      {"after a position",
       false,
       {enter(), at(3, 4), vanish()},
       {"enter 3,4 count 1 type 1 [2 t] end", "leave 3,4"}},
      {"without answering the data request",
       true,
       {enter(), at(5, 6), vanish()},
       {"enter 5,6 count 0 type 0 end", "leave 5,6"}},
  };
  for (const Case& c : cases) {
    XdndScript script = textDrag("t");
    script.silent = c.silent;
    script.steps = c.steps;
    client.calls.clear();
    run(script);
    // The target learns that the source is gone only while processing events, so the idle runs
    // until the drag is dropped or 3 s pass.
    EXPECT_TRUE(idleUntil([this] { return !window->hasCurrentDrag(); })) << c.name;
    EXPECT_EQ(client.calls, c.calls) << c.name;
    // The next drag works as ever.
    client.calls.clear();
    // A plain drag right after shows that the vanished drag left nothing stuck in the target.
    run(textDrag("next"));
    EXPECT_EQ(client.calls, (Calls{"enter 10,20 count 1 type 1 [2 next] end", "drop 10,20"}))
        << c.name;
  }
}

}  // namespace
}  // namespace testing
}  // namespace VSTGUI
