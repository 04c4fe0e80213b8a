// The texts of an XDND drop: the file names of a text/uri-list and the
// UTF-8 checks of dropped text. No X calls: plain functions over bytes.
//
// Threads: either.
#pragma once

#include <string>
#include <vector>

namespace VSTGUI {
namespace platform {
namespace x11 {

// The local paths of the file URIs in a text/uri-list, percent-decoded, in
// their order. Lines end in CR LF (a bare LF is taken too); lines that start
// with '#' are comments. A file URI names a local file when its host is
// empty, "localhost" or the given local host name. Left out: other schemes,
// other hosts, malformed escapes, paths that are not absolute, paths with a
// zero byte and paths that are not valid UTF-8.
std::vector<std::string> filePathsFromUriList(const std::string& list,
                                              const std::string& localHostName);

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or
// values beyond U+10FFFF).
bool isValidUtf8(const std::string& text);

// The text up to its first zero byte, with each byte that starts no
// well-formed UTF-8 sequence replaced by U+FFFD.
std::string sanitisedUtf8(const std::string& text);

}  // namespace x11
}  // namespace platform
}  // namespace VSTGUI
