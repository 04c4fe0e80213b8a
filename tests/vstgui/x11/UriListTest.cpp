// The texts of an XDND drop without a server: file URIs to paths, UTF-8.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vstgui/platform/x11/UriList.h"

namespace VSTGUI {
namespace testing {
namespace {

using platform::x11::filePathsFromUriList;
using platform::x11::isValidUtf8;
using platform::x11::sanitisedUtf8;
using Paths = std::vector<std::string>;

// Each case gives a text/uri-list and the paths expected when the local host name is "here".
// "%2541" becomes "%41", which shows that escapes are decoded only once. A host that is neither
// empty, localhost nor "here" drops the entry.
TEST(UriList, GivesTheLocalFilesDecodedAndLeavesTheRestOut) {
  struct Case {
    const char* name;
    std::string list;
    Paths paths;
  };
  const Case cases[] = {
      {"empty", "", {}},
      {"one file", "file:///tmp/a.wav", {"/tmp/a.wav"}},
      {"line ends", "file:///a\r\nfile:///b\nfile:///c\r\n", {"/a", "/b", "/c"}},
      {"comments and blank lines", "# x\r\n\r\nfile:///a\r\n#file:///b\r\n", {"/a"}},
      {"escapes", "file:///a%20b/%C3%A9%2541", {"/a b/\xC3\xA9%41"}},
      {"upper-case scheme and hex", "FILE:///x%2Fy%e9%a0%81", {"/x/y\xE9\xA0\x81"}},
      {"hosts", "file://localhost/a\r\nfile://here/b\r\nfile://there/c", {"/a", "/b"}},
      {"no authority", "file:/a/b", {"/a/b"}},
      {"other schemes", "http://h/a\r\nsmb://h/b\r\nfiles:///c\r\nfil", {}},
      {"malformed escapes", "file:///a%\r\nfile:///a%4\r\nfile:///a%g1\r\nfile:///%%", {}},
      {"zero byte", "file:///a%00b", {}},
      {"invalid UTF-8", "file:///a%FF\r\nfile:///%C0%AF\r\nfile:///%ED%A0%80", {}},
      {"not absolute", "file://localhost\r\nfile:relative\r\nfile://", {}},
      {"query or fragment", "file:///a?b\r\nfile:///a#b", {}},
  };
  for (const Case& c : cases) {
    // The case name goes with the failure message, so a failing row can be found.
    EXPECT_EQ(filePathsFromUriList(c.list, "here"), c.paths) << c.name;
  }
  // Without a known host name only the empty host and localhost are local.
  EXPECT_EQ(filePathsFromUriList("file:///a\r\nfile:///b", ""), (Paths{"/a", "/b"}));
  // With an empty host name, "x" is neither the empty host nor localhost, so only /a is kept.
  EXPECT_EQ(filePathsFromUriList("file:///a\r\nfile://x/b", ""), (Paths{"/a"}));
}

// Checks validity and sanitising together. Each byte that is not part of a well-formed sequence
// gives one replacement, so a two-byte bad run gives two. A zero byte ends the sanitised text and
// makes the string invalid, so "ab\0\xFF" gives "ab".
TEST(Utf8, WellFormedSequencesPassAndEveryBadByteBecomesOneReplacement) {
  struct Case {
    std::string text;
    bool valid;
    std::string sanitised;
  };
  // The three bytes that every bad byte becomes in the sanitised text.
  const std::string replacement = "\xEF\xBF\xBD";
  const Case cases[] = {
      {"", true, ""},
      {"plain", true, "plain"},
      {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB8", true, "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB8"},
      {"\xF4\x8F\xBF\xBF", true, "\xF4\x8F\xBF\xBF"},
      {"a\xFF", false, "a" + replacement},
      {"\xC0\xAF", false, replacement + replacement},
      {"\xE0\x80\x80", false, replacement + replacement + replacement},
      {"\xED\xA0\x80", false, replacement + replacement + replacement},
      {"\xF4\x90\x80\x80", false, replacement + replacement + replacement + replacement},
      {"\xE2\x82", false, replacement + replacement},
      {"\x80x", false, replacement + "x"},
      {std::string("ab\0\xFF", 4), false, "ab"},
  };
  for (const Case& c : cases) {
    // PrintToString shows the bytes with escapes in the failure message, since raw invalid UTF-8
    // would not print.
    EXPECT_EQ(isValidUtf8(c.text), c.valid) << ::testing::PrintToString(c.text);
    EXPECT_EQ(sanitisedUtf8(c.text), c.sanitised) << ::testing::PrintToString(c.text);
  }
}

}  // namespace
}  // namespace testing
}  // namespace VSTGUI
