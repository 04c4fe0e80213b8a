// Drops on the frame's child window through OLE: the drop target that the
// window registers, called as OLE calls it, with data objects made here. What
// reaches the drop client is read through the toolkit's drag container, as a
// view reads it.
#include <gtest/gtest.h>

#include <objbase.h>
#include <ole2.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ImportPatch.h"
#include "TestDataObject.h"
#include "WindowTestSupport.h"
#include "vstgui/PlatformDragContainer.h"
#include "vstgui/platform/Window.h"
#include "vstgui/platform/win32/ResolveShortcut.h"
#include "vstgui/platform/win32/WinDragContainer.h"

namespace VSTGUI {
namespace testing {
namespace {

using platform::ChildWindow;
using Calls = std::vector<std::string>;

// Lines such as "enter 10,20 count 1 type 1 [2 text] end -1", "move 3,4",
// "leave 5,6", "drop 7,8". Enter reads every item.
class RecordingDropClient final : public platform::DropClient {
 public:
  RecordingDropClient() = default;
  virtual ~RecordingDropClient() = default;
  RecordingDropClient(const RecordingDropClient&) = delete;
  RecordingDropClient& operator=(const RecordingDropClient&) = delete;

  // Entering is the only call that reads the data; the other calls record just the point the
  // target passed on, already in window coordinates.
  void dragEnter(platform::DragData& data, int32_t x, int32_t y) override {
    calls.push_back("enter " + where(x, y) + " " + describe(data));
  }
  void dragMove(platform::DragData&, int32_t x, int32_t y) override {
    calls.push_back("move " + where(x, y));
  }
  void dragLeave(platform::DragData&, int32_t x, int32_t y) override {
    calls.push_back("leave " + where(x, y));
  }
  // Answers acceptDrop, which is false unless a test sets it, so by default every drop is refused
  // and the target must then answer no effect.
  bool drop(platform::DragData&, int32_t x, int32_t y) override {
    calls.push_back("drop " + where(x, y));
    return acceptDrop;
  }

  static std::string where(int32_t x, int32_t y) {
    return std::to_string(x) + "," + std::to_string(y);
  }

  // Reads the data the way a view does, through PlatformDragContainer: the count, the type of item
  // 0, then each item from first/next with its type and byte size. The size is needed because an
  // item need not end in a zero. After the loop, type holds whatever the last next() call left,
  // printed as the end figure; every expected string here shows -1. A text drop of "words" reads
  // as "count 1 type 1 [2 words] end -1".
  static std::string describe(platform::DragData& data) {
    PlatformDragContainer drag(&data);
    std::string text =
        "count " + std::to_string(drag.getCount()) + " type " + std::to_string(drag.getType(0));
    int32_t size = 0;
    int32_t type = 0;
    for (const char* item = drag.first(size, type); item != nullptr; item = drag.next(size, type)) {
      text +=
          " [" + std::to_string(type) + " " + std::string(item, static_cast<size_t>(size)) + "]";
    }
    return text + " end " + std::to_string(type);
  }

  Calls calls;
  bool acceptDrop = false;
};

// The drop target that the window registers, caught on its way to OLE.
IDropTarget* registeredTarget = nullptr;
// When this is a failure, the catcher answers it without registering anything, so a test can see
// how the window copes with a refused registration; SetUp puts it back to S_OK.
HRESULT registrationAnswer = S_OK;

using RegisterFunction = HRESULT(WINAPI*)(HWND, IDropTarget*);
// The real function's address in ole32, looked up in SetUp before the patch is in place, so
// forwarding through it never reaches the catcher again.
RegisterFunction systemRegisterDragDrop = nullptr;

// Stands in for RegisterDragDrop in the program's imports: every target the window registers is
// kept in registeredTarget, and on success it is passed on so that OLE really registers the
// window.
HRESULT WINAPI catchingRegisterDragDrop(HWND window, IDropTarget* target) {
  registeredTarget = target;
  if (FAILED(registrationAnswer)) {
    // Held here, to see whether anybody else still holds it afterwards.
    target->AddRef();
    return registrationAnswer;
  }
  return systemRegisterDragDrop(window, target);
}

// Goes through a plain function pointer type, so that the final cast is between function pointer
// types rather than from an object pointer.
FARPROC asFarProc(void* function) {
  return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(function));
}

// Converts in two passes: the first, with no buffer, answers the byte count, and the second fills
// a string of exactly that size. The length is passed explicitly, so no terminating zero is
// counted or copied.
std::string utf8(const std::wstring& text) {
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                        nullptr, 0, nullptr, nullptr);
  std::string converted(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), &converted[0], bytes,
                      nullptr, nullptr);
  return converted;
}

class DropTargetTest : public ::testing::Test {
 protected:
  // The order matters: OLE first, then the real address, then the patch, and only then the child
  // window, whose registration must pass through the catcher. The globals are reset because one
  // test leaves a failing registrationAnswer behind. The child is 500 by 134, which is why one
  // drag goes to 499,133, its last pixel.
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
    systemRegisterDragDrop = reinterpret_cast<RegisterFunction>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleW(L"ole32.dll"), "RegisterDragDrop")));
    ASSERT_NE(systemRegisterDragDrop, nullptr);
    patch = std::make_unique<ImportPatch>(
        asFarProc(reinterpret_cast<void*>(systemRegisterDragDrop)),
        asFarProc(reinterpret_cast<void*>(&catchingRegisterDragDrop)));
    ASSERT_TRUE(patch->patched());
    registeredTarget = nullptr;
    registrationAnswer = S_OK;
    host = makeHostWindow(100, 80, 640, 400);
    ASSERT_NE(host, nullptr);
    child = ChildWindow::create(host, 500, 134, windowClient);
    ASSERT_NE(child, nullptr);
    pumpMessages();
    origin = windowRect(static_cast<HWND>(child->getHandle()));
  }

  // Child before host, then a message pump so that destruction finishes while the catcher and OLE
  // are still there; the patch goes before OleUninitialize. host is null after the test that
  // destroys it, and DestroyWindow then fails and changes nothing.
  void TearDown() override {
    child.reset();
    DestroyWindow(host);
    pumpMessages();
    patch.reset();
    OleUninitialize();
  }

  // Registers the client and answers the target that OLE got.
  IDropTarget* registerClient() {
    // EXPECT rather than ASSERT, since gtest's ASSERT cannot be used in a function that returns a
    // value; every caller asserts that the answer is not null.
    EXPECT_TRUE(child->setDropClient(&client));
    EXPECT_NE(registeredTarget, nullptr);
    return registeredTarget;
  }

  // A screen point at window coordinates.
  POINTL at(LONG x, LONG y) const { return POINTL{origin.left + x, origin.top + y}; }

  RecordingWindowClient windowClient;
  // One drop client serves a whole test, so the loops clear its calls between cases.
  RecordingDropClient client;
  std::unique_ptr<ImportPatch> patch;
  HWND host = nullptr;
  std::unique_ptr<ChildWindow> child;
  // The child's rectangle as read in SetUp; at() adds its left and top, so with a left edge at
  // 300, at(10, 20).x is 310 and the client should see 10.
  RECT origin = {};
};

TEST_F(DropTargetTest, ItemsReachTheClientAsUtf8InTheirOrder) {
  struct Case {
    const char* name;
    TestDataObject::Format text;
    TestDataObject::Format files;
    std::string seen;
  };
  // Three characters for the drive, 2040 to 2042 letters and four for the extension give 2047,
  // 2048 and 2049, straddling 2048; only the middle length is asserted.
  const std::wstring longName2047 = L"C:\\" + std::wstring(2040, L'x') + L".wav";
  const std::wstring longName2048 = L"C:\\" + std::wstring(2041, L'y') + L".wav";
  const std::wstring longName2049 = L"C:\\" + std::wstring(2042, L'z') + L".wav";
  ASSERT_EQ(longName2048.size(), 2048u);
  // Two UTF-16 units, 'a' and 'b' in little-endian order, with no zero unit after them; the client
  // must still get "ab".
  std::vector<uint8_t> unterminatedText = {'a', 0, 'b', 0};
  // A one-file list whose offset is then pointed outside the data; the expected answer is no items
  // at all, count 0.
  std::vector<uint8_t> offsetOutside = wideFileList({L"C:\\a.wav"});
  offsetOutside[0] = 0xF0;  // pFiles far beyond the block
  std::vector<uint8_t> unterminatedList = wideFileList({L"C:\\a.wav"});
  // Cutting four bytes, two UTF-16 units, removes the list's final zeros, so no end can be found
  // and nothing is read.
  unterminatedList.resize(unterminatedList.size() - 4);
  // Each case names what the text and file formats offer and the describe() line expected, in
  // UTF-8 bytes. When both are offered, text wins: "text and files" shows only "words". A bad or
  // missing file list gives count 0 type 0, while a text medium that yields nothing still counts
  // one item with none to read. Each unpaired surrogate comes out as the same three-byte sequence,
  // and a single-byte list reads like a wide one.
  const Case cases[] = {
      {"text",
       {true, false, wideText(L"Gr\u00fcn \u266a")},
       {},
       "count 1 type 1 [2 Gr\xC3\xBCn \xE2\x99\xAA] end -1"},
      {"three files",
       {},
       {true, false, wideFileList({L"C:\\a.wav", L"D:\\b c.wav", L"C:\\\u00e9.wav"})},
       "count 3 type 0 [0 C:\\a.wav] [0 D:\\b c.wav] [0 C:\\\xC3\xA9.wav] end -1"},
      {"text and files",
       {true, false, wideText(L"words")},
       {true, false, wideFileList({L"C:\\a.wav", L"C:\\b.wav"})},
       "count 1 type 1 [2 words] end -1"},
      {"neither", {}, {}, "count 0 type 0 end -1"},
      {"text medium without memory", {true, true, {}}, {}, "count 1 type 1 end -1"},
      {"empty text", {true, false, wideText(L"")}, {}, "count 1 type 1 end -1"},
      {"unpaired surrogates",
       {true, false, wideText(std::wstring{L'a', wchar_t(0xD800), L'b', wchar_t(0xDC00)})},
       {},
       "count 1 type 1 [2 a\xEF\xBF\xBD"
       "b\xEF\xBF\xBD] end -1"},
      {"text without its zero",
       {true, false, unterminatedText},
       {},
       "count 1 type 1 [2 ab] end -1"},
      {"file list medium without memory", {}, {true, true, {}}, "count 0 type 0 end -1"},
      {"file list offset outside", {}, {true, false, offsetOutside}, "count 0 type 0 end -1"},
      {"file list without its end", {}, {true, false, unterminatedList}, "count 0 type 0 end -1"},
      {"single-byte file list",
       {},
       {true, false, narrowFileList({"C:\\one.wav", "C:\\two.wav"})},
       "count 2 type 0 [0 C:\\one.wav] [0 C:\\two.wav] end -1"},
      {"names around 2048 characters",
       {},
       {true, false, wideFileList({longName2047, longName2048, longName2049})},
       "count 3 type 0 [0 " + utf8(longName2047) + "] [0 " + utf8(longName2048) + "] [0 " +
           utf8(longName2049) + "] end -1"},
  };
  IDropTarget* target = registerClient();
  ASSERT_NE(target, nullptr);
  // Each case gets a fresh data object, and the effect is reset before Drop because DragEnter
  // writes it. After each case the target must have released every medium it took and every
  // reference it added, leaving only the object's own single reference, even for data it could not
  // read.
  for (const Case& c : cases) {
    TestDataObject data;
    data.text = c.text;
    data.files = c.files;
    client.calls.clear();
    DWORD effect = DROPEFFECT_COPY;
    EXPECT_EQ(target->DragEnter(&data, 0, at(10, 20), &effect), S_OK) << c.name;
    effect = DROPEFFECT_COPY;
    EXPECT_EQ(target->Drop(&data, 0, at(10, 20), &effect), S_OK) << c.name;
    EXPECT_EQ(client.calls, (Calls{"enter 10,20 " + c.seen, "drop 10,20"})) << c.name;
    EXPECT_EQ(data.outstandingMedia(), 0) << c.name << ": media not released";
    EXPECT_EQ(data.references(), 1) << c.name << ": data object still held";
  }
}

// While dragging, the target picks one effect from those allowed: copy over move, move over link,
// and a lone scroll passes through as it is. A drop that the client refuses answers no effect.
TEST_F(DropTargetTest, AnswersTheEffectWhileDraggingAndNoneForADropNobodyTook) {
  struct Case {
    const char* name;
    DWORD allowed;
    DWORD whileDragging;
  };
  const Case cases[] = {
      {"copy and move", DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_COPY},
      {"move and link", DROPEFFECT_MOVE | DROPEFFECT_LINK, DROPEFFECT_MOVE},
      {"all three", DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK, DROPEFFECT_COPY},
      {"link", DROPEFFECT_LINK, DROPEFFECT_LINK},
      {"scroll only", DROPEFFECT_SCROLL, DROPEFFECT_SCROLL},
  };
  IDropTarget* target = registerClient();
  ASSERT_NE(target, nullptr);
  TestDataObject data;
  data.text = {true, false, wideText(L"x")};
  // The same data object serves every case; each case ends in Drop, so the next one starts a new
  // drag.
  for (const Case& c : cases) {
    DWORD effect = c.allowed;
    target->DragEnter(&data, 0, at(1, 1), &effect);
    EXPECT_EQ(effect, c.whileDragging) << c.name << ": DragEnter";
    effect = c.allowed;
    target->DragOver(0, at(2, 2), &effect);
    EXPECT_EQ(effect, c.whileDragging) << c.name << ": DragOver";
    effect = c.allowed;
    target->Drop(&data, 0, at(2, 2), &effect);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE)) << c.name << ": Drop";
  }
  // A client that takes the drop gets the effect chosen while dragging.
  client.acceptDrop = true;
  // With move and link allowed, move is chosen while dragging and kept when the client takes the
  // drop.
  DWORD effect = DROPEFFECT_MOVE | DROPEFFECT_LINK;
  target->DragEnter(&data, 0, at(1, 1), &effect);
  effect = DROPEFFECT_MOVE | DROPEFFECT_LINK;
  target->Drop(&data, 0, at(1, 1), &effect);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_MOVE));
  EXPECT_EQ(data.outstandingMedia(), 0);
  EXPECT_EQ(data.references(), 1);
}

TEST_F(DropTargetTest, ADragReachesTheClientInOrderAtWindowCoordinates) {
  IDropTarget* target = registerClient();
  ASSERT_NE(target, nullptr);
  TestDataObject data;
  data.text = {true, false, wideText(L"t")};
  DWORD effect = DROPEFFECT_COPY;
  target->DragEnter(&data, MK_LBUTTON, at(10, 20), &effect);
  target->DragOver(MK_LBUTTON, at(30, 40), &effect);
  // DragLeave carries no point, so the cursor is placed first: the leave line shows 5,6, taken
  // from the cursor's position relative to the window.
  SetCursorPos(origin.left + 5, origin.top + 6);
  target->DragLeave();
  // 499,133 is the child's last pixel and -3 lies left of the window: points outside are passed on
  // as they are, negative ones too.
  target->DragEnter(&data, MK_LBUTTON, at(499, 133), &effect);
  target->DragOver(MK_LBUTTON, at(-3, 7), &effect);
  target->Drop(&data, 0, at(-3, 8), &effect);
  // Calls of a drag that is over do nothing.
  target->DragOver(0, at(1, 1), &effect);
  target->DragLeave();
  EXPECT_EQ(client.calls,
            (Calls{"enter 10,20 count 1 type 1 [2 t] end -1", "move 30,40", "leave 5,6",
                   "enter 499,133 count 1 type 1 [2 t] end -1", "move -3,7", "drop -3,8"}));
  // Leave and drop both gave the data object back, even though it was entered twice.
  EXPECT_EQ(data.references(), 1);
}

TEST_F(DropTargetTest, OneDragAtATimeANewEnterEndsTheDragBefore) {
  IDropTarget* target = registerClient();
  ASSERT_NE(target, nullptr);
  TestDataObject first;
  first.text = {true, false, wideText(L"first")};
  TestDataObject second;
  second.text = {true, false, wideText(L"second")};
  DWORD effect = DROPEFFECT_COPY;
  target->DragEnter(&first, 0, at(1, 2), &effect);
  SetCursorPos(origin.left + 7, origin.top + 8);
  // A second enter with no leave between: the target first sends a leave at the cursor's position,
  // 7,8, and lets go of the first object before entering with the second.
  target->DragEnter(&second, 0, at(3, 4), &effect);
  EXPECT_EQ(first.references(), 1);
  target->Drop(&second, 0, at(5, 6), &effect);
  EXPECT_EQ(client.calls, (Calls{"enter 1,2 count 1 type 1 [2 first] end -1", "leave 7,8",
                                 "enter 3,4 count 1 type 1 [2 second] end -1", "drop 5,6"}));
  EXPECT_EQ(second.references(), 1);
}

TEST_F(DropTargetTest, ADragWithoutDataObjectAnswersNoneAndStartsNothing) {
  IDropTarget* target = registerClient();
  ASSERT_NE(target, nullptr);
  DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
  // No data object: S_OK with no effect, and nothing reaches the client, neither now nor on the
  // following over, leave and drop.
  EXPECT_EQ(target->DragEnter(nullptr, 0, at(1, 1), &effect), S_OK);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
  effect = DROPEFFECT_COPY;
  EXPECT_EQ(target->DragOver(0, at(2, 2), &effect), S_OK);
  EXPECT_EQ(target->DragLeave(), S_OK);
  effect = DROPEFFECT_COPY;
  EXPECT_EQ(target->Drop(nullptr, 0, at(2, 2), &effect), S_OK);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
  EXPECT_TRUE(client.calls.empty());
  // Null effect pointers are refused, not written through.
  TestDataObject data;
  EXPECT_EQ(target->DragEnter(&data, 0, at(1, 1), nullptr), E_INVALIDARG);
  EXPECT_EQ(target->DragOver(0, at(1, 1), nullptr), E_INVALIDARG);
  EXPECT_EQ(target->Drop(&data, 0, at(1, 1), nullptr), E_INVALIDARG);
  // A refused enter holds no reference to the data.
  EXPECT_EQ(data.references(), 1);
}

TEST_F(DropTargetTest, CountsItsReferencesAndNoneIsLeftAfterRevocation) {
  IDropTarget* target = registerClient();
  ASSERT_NE(target, nullptr);
  // At least two: the test's own reference and at least one taken by registration.
  const ULONG held = target->AddRef();
  EXPECT_GE(held, 2u);
  void* asked = nullptr;
  EXPECT_EQ(target->QueryInterface(IID_IDropTarget, &asked), S_OK);
  EXPECT_EQ(asked, static_cast<void*>(target));
  // QueryInterface answers the same pointer and adds a reference, so one Release brings the count
  // back to held.
  EXPECT_EQ(target->Release(), held);
  EXPECT_EQ(target->QueryInterface(IID_IUnknown, &asked), S_OK);
  EXPECT_EQ(asked, static_cast<void*>(target));
  EXPECT_EQ(target->Release(), held);
  asked = target;
  // For an interface it does not have, the answer is E_NOINTERFACE and the out pointer, preset to
  // the target, is cleared.
  EXPECT_EQ(target->QueryInterface(IID_IDataObject, &asked), E_NOINTERFACE);
  EXPECT_EQ(asked, nullptr);

  // A drag in progress when the window stops taking drops: the target
  // forgets it and the client, and a late call from OLE does nothing.
  TestDataObject data;
  data.files = {true, false, wideFileList({L"C:\\a.wav"})};
  DWORD effect = DROPEFFECT_COPY;
  target->DragEnter(&data, 0, at(1, 1), &effect);
  // Revoking in mid-drag releases the data object that was entered just before.
  EXPECT_TRUE(child->setDropClient(nullptr));
  EXPECT_EQ(data.references(), 1);
  client.calls.clear();
  effect = DROPEFFECT_COPY;
  // A Drop and a new DragEnter arriving after revocation answer no effect and reach no client.
  target->Drop(&data, 0, at(1, 1), &effect);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
  effect = DROPEFFECT_COPY;
  target->DragEnter(&data, 0, at(1, 1), &effect);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
  EXPECT_TRUE(client.calls.empty());
  // Ours is the last reference: OLE and the window gave theirs back.
  EXPECT_EQ(target->Release(), 0u);
}

TEST_F(DropTargetTest, ATargetWhoseRegistrationFailedIsNotLeftBehind) {
  // The catcher keeps its own reference to the target and answers this failure, so setDropClient
  // must report false.
  registrationAnswer = E_OUTOFMEMORY;
  EXPECT_FALSE(child->setDropClient(&client));
  // The target was made and offered even though its registration failed.
  ASSERT_NE(registeredTarget, nullptr);
  // The reference that the failing registration took is the last one.
  EXPECT_EQ(registeredTarget->Release(), 0u);
}

TEST_F(DropTargetTest, AWindowDestroyedByTheSystemRevokesItsTarget) {
  IDropTarget* target = registerClient();
  ASSERT_NE(target, nullptr);
  // The test's extra reference keeps the target alive so it can be counted; destroying the host
  // destroys the child, and after the pump only this reference is left.
  target->AddRef();
  DestroyWindow(host);
  host = nullptr;
  pumpMessages();
  EXPECT_EQ(target->Release(), 0u);
}

// Shortcut files made here with the shell's link object, in a plain folder and
// in one with a dot in its name, as user folders often have.
class ShortcutTest : public ::testing::Test {
 protected:
  // The folder is named after the process id under the temporary path. Besides real shortcuts it
  // holds a four-byte target file, a text file whose name ends in .lnk, and a real shortcut named
  // a.lnk.txt.
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
    wchar_t temporary[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temporary);
    folder = std::wstring(temporary) + L"grumbox-drop-" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(folder.c_str(), nullptr);
    CreateDirectoryW((folder + L"\\plain").c_str(), nullptr);
    CreateDirectoryW((folder + L"\\ann.lee").c_str(), nullptr);
    target = folder + L"\\plain\\a long target name.wav";
    writeFile(target, "RIFF");
    writeFile(folder + L"\\plain\\not a shortcut.lnk", "plain text");
    for (const wchar_t* name : {L"\\plain\\Song.lnk", L"\\plain\\SONG2.LnK", L"\\ann.lee\\Song.lnk",
                                L"\\ann.lee\\a.lnk.txt"}) {
      ASSERT_TRUE(makeShortcut(folder + name, target)) << "no shortcut made";
    }
  }

  // Removes exactly the files SetUp made, then the subfolders before their parent, since
  // RemoveDirectoryW only removes empty folders.
  void TearDown() override {
    for (const wchar_t* name : {L"\\plain\\Song.lnk", L"\\plain\\SONG2.LnK", L"\\ann.lee\\Song.lnk",
                                L"\\ann.lee\\a.lnk.txt", L"\\plain\\not a shortcut.lnk",
                                L"\\plain\\a long target name.wav"}) {
      DeleteFileW((folder + name).c_str());
    }
    RemoveDirectoryW((folder + L"\\plain").c_str());
    RemoveDirectoryW((folder + L"\\ann.lee").c_str());
    RemoveDirectoryW(folder.c_str());
    OleUninitialize();
  }

  // CREATE_ALWAYS replaces any file left over from before; strlen means no terminating zero is
  // written.
  static void writeFile(const std::wstring& path, const char* text) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, text, static_cast<DWORD>(strlen(text)), &written, nullptr);
    CloseHandle(file);
  }

  // SetPath and the QueryInterface each run only if the step before succeeded; if SetPath fails,
  // file stays null and no Save is tried. Every interface obtained is released before answering.
  static bool makeShortcut(const std::wstring& path, const std::wstring& linkTarget) {
    IShellLinkW* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link)))) {
      return false;
    }
    IPersistFile* file = nullptr;
    bool saved = SUCCEEDED(link->SetPath(linkTarget.c_str())) &&
                 SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)));
    if (file != nullptr) {
      saved = saved && SUCCEEDED(file->Save(path.c_str(), TRUE));
      file->Release();
    }
    link->Release();
    return saved;
  }

  // Windows gives the short path asked for; Wine's link object leaves the
  // path long whatever it is asked: either names the target.
  bool isTarget(const std::wstring& path) const { return path == shortTarget() || path == target; }

  // If GetShortPathNameW fails, the buffer stays zero and the answer is empty, which the resolving
  // test asserts against.
  std::wstring shortTarget() const {
    wchar_t shortPath[2048] = {};
    GetShortPathNameW(target.c_str(), shortPath, 2048);
    return shortPath;
  }

  std::wstring folder;
  std::wstring target;
};

// Only the last component counts, and its ending is compared in any case: a folder named x.lnk or
// a name ending in .lnk.txt is not a shortcut, nor are "lnk" and "Songlnk" without the dot, nor an
// empty path.
TEST(ShortcutName, IsTheLastComponentEndingInLnkInAnyCase) {
  struct Case {
    const wchar_t* path;
    bool shortcut;
  };
  const Case cases[] = {
      {L"C:\\Users\\ann\\Song.lnk", true},
      {L"C:\\Users\\ann.lee\\Desktop\\Song.LNK", true},
      {L"C:\\x\\Song.LnK", true},
      {L"Song.lnk", true},
      {L"C:\\x\\a.lnk.txt", false},
      {L"C:\\x.lnk\\song.wav", false},
      {L"C:\\x\\lnk", false},
      {L"C:\\x\\Songlnk", false},
      {L"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::isShortcutName(c.path), c.shortcut) << utf8(c.path);
  }
}

// resolveShortcut rewrites the path in place and answers true only when it did. For a real
// shortcut in either folder the path becomes the target; otherwise, for a text file named .lnk, a
// missing file or a.lnk.txt, the path must be left untouched.
TEST_F(ShortcutTest, AShortcutAnywhereIsReplacedByItsTargetsShortPath) {
  struct Case {
    std::wstring path;
    bool resolved;
  };
  const Case cases[] = {
      {folder + L"\\plain\\Song.lnk", true},
      {folder + L"\\plain\\SONG2.LnK", true},
      {folder + L"\\ann.lee\\Song.lnk", true},
      {folder + L"\\ann.lee\\a.lnk.txt", false},
      {folder + L"\\plain\\not a shortcut.lnk", false},
      {folder + L"\\plain\\missing.lnk", false},
  };
  ASSERT_FALSE(shortTarget().empty());
  for (const Case& c : cases) {
    std::wstring path = c.path;
    EXPECT_EQ(platform::resolveShortcut(path), c.resolved) << utf8(c.path);
    if (c.resolved) {
      EXPECT_TRUE(isTarget(path)) << utf8(c.path) << " gave " << utf8(path);
    } else {
      EXPECT_EQ(path, c.path);
    }
  }
}

// The container is built directly on the data object, with no window or OLE target in between. The
// shortcut arrives as its target, in the short or long form depending on the link object, and the
// other name is passed on as it was; every medium must be released.
TEST_F(ShortcutTest, DroppedShortcutsArriveAsTheirTargets) {
  TestDataObject data;
  const std::wstring shortcut = folder + L"\\ann.lee\\Song.lnk";
  const std::wstring notShortcut = folder + L"\\ann.lee\\a.lnk.txt";
  data.files = {true, false, wideFileList({shortcut, notShortcut})};
  platform::WinDragContainer drag(&data);
  const std::string seen = RecordingDropClient::describe(drag);
  const std::string rest = "] [0 " + utf8(notShortcut) + "] end -1";
  EXPECT_TRUE(seen == "count 2 type 0 [0 " + utf8(shortTarget()) + rest ||
              seen == "count 2 type 0 [0 " + utf8(target) + rest)
      << seen;
  EXPECT_EQ(data.outstandingMedia(), 0);
}

}  // namespace
}  // namespace testing
}  // namespace VSTGUI
