// Dropped shell shortcuts: a file whose own name ends in ".lnk" (in any mix
// of cases) is replaced by the short path of the shortcut's target.
//
// Threads: user interface only, on a thread with COM initialised.
#pragma once

#include <string>

namespace VSTGUI {
namespace platform {

// Whether the last component of the path ends in ".lnk", in any case.
bool isShortcutName(const std::wstring& path);

// Loads the shortcut file named by the path and writes its target's short
// path over the path. Answers whether it did; a path that names no
// shortcut, or one that cannot be loaded or resolved, is left as it was.
bool resolveShortcut(std::wstring& path);

}  // namespace platform
}  // namespace VSTGUI
