// A small XDND source for the tests: a program of its own (a forked child with
// its own connection to the server) that drags over a target window as a
// script says, answers the target's data requests, and writes down what the
// target tells it. The test's side runs the editor's idle meanwhile.
#pragma once

#include <X11/Xlib.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace VSTGUI {
namespace testing {

struct XdndScript {
  struct Step {
    enum Kind { enter, position, leave, drop, vanish } kind;
    // Root coordinates of a position.
    int x = 0;
    int y = 0;
  };

  // Offered type names, in order; more than three go to XdndTypeList.
  std::vector<std::string> types;
  // The bytes given for a type.
  std::map<std::string, std::string> data;
  // The action asked for in each position, and XdndActionList when not
  // empty.
  std::string action = "XdndActionCopy";
  std::vector<std::string> actionList;
  // Never answer a data request.
  bool silent = false;
  // Answer data requests with INCR, as for data sent in parts.
  bool incremental = false;
  std::vector<Step> steps;
};

// What the source saw, one line each: "status 1 XdndActionCopy" (accept
// flag, action or None), "finished 0 None", "request TYPE", and "no status"
// or "no finished" when the target did not answer within two seconds.
using XdndReport = std::vector<std::string>;

// Runs the script against the target window on the display, calling idle
// until the source has finished (at most 20 s).
XdndReport runXdndSource(const std::string& displayName, Window target, const XdndScript& script,
                         const std::function<void()>& idle);

}  // namespace testing
}  // namespace VSTGUI
