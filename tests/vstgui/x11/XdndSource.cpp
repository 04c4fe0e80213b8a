/*
 * Plays the source side of an XDND drag in a forked child process that has its own server
 * connection, so the editor in the parent sees a foreign client. The child's Source claims
 * XdndSelection, optionally publishes an action list, then follows the script's steps in order.
 * After each position or drop it waits for the matching reply and serves any selection requests
 * meanwhile. Each request and reply becomes one text line on a pipe. The parent keeps calling idle
 * so the editor can answer, gathers the lines until the child ends, and kills it after 20 seconds.
 */
#include "XdndSource.h"

#include <X11/Xatom.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <sstream>

namespace VSTGUI {
namespace testing {

namespace {

// Limit for each wait on XdndStatus or XdndFinished; when it runs out the report says "no status"
// or "no finished" and the script goes on.
constexpr int kAnswerTimeoutMilliseconds = 2000;

class Source {
 public:
  Source(Display* connection, Window targetWindow, const XdndScript& steps, int reportTo)
      : display(connection), target(targetWindow), script(steps), reportFile(reportTo) {
    // An unmapped 1x1 window that serves only as the source's id in messages and as selection
    // owner.
    window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    // Owning XdndSelection routes the target's data requests here as SelectionRequest events,
    // handled in answerRequest.
    XSetSelectionOwner(display, atom("XdndSelection"), window, CurrentTime);
    if (!script.actionList.empty()) {
      std::vector<long> actions;
      for (const std::string& name : script.actionList) {
        actions.push_back(static_cast<long>(atom(name)));
      }
      XChangeProperty(display, window, atom("XdndActionList"), XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(actions.data()),
                      static_cast<int>(actions.size()));
    }
    XSync(display, False);
  }

  void run() {
    for (const XdndScript::Step& step : script.steps) {
      switch (step.kind) {
        case XdndScript::Step::enter:
          sendEnter();
          break;
        case XdndScript::Step::position:
          // The position packs x into the upper and y into the lower 16 bits, so x 100, y 20 gives
          // 0x640014.
          send("XdndPosition", 0, (long{step.x} << 16) | step.y, CurrentTime,
               static_cast<long>(atom(script.action)));
          awaitAnswer("XdndStatus");
          break;
        case XdndScript::Step::leave:
          send("XdndLeave", 0, 0, 0, 0);
          break;
        case XdndScript::Step::drop:
          send("XdndDrop", 0, CurrentTime, 0, 0);
          awaitAnswer("XdndFinished");
          break;
        // Vanish exits in the middle of the drag, sending neither leave nor drop. XSync first
        // makes sure the requests already sent reach the server before the process ends.
        case XdndScript::Step::vanish:
          XSync(display, False);
          _exit(0);
      }
    }
    XSync(display, False);
  }

 private:
  Atom atom(const std::string& name) { return XInternAtom(display, name.c_str(), False); }

  std::string atomName(Atom value) {
    // Atom 0 is None.
    if (value == 0) {
      return "None";
    }
    char* name = XGetAtomName(display, value);
    std::string text = name != nullptr ? name : "?";
    XFree(name);
    return text;
  }

  void report(const std::string& line) {
    const std::string withEnd = line + "\n";
    ssize_t written = write(reportFile, withEnd.data(), withEnd.size());
    (void)written;
  }

  // In every message data.l[0] names the source window, and the other four longs depend on the
  // message type.
  void send(const char* type, long second, long third, long fourth, long fifth) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = target;
    event.xclient.message_type = atom(type);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(window);
    event.xclient.data.l[1] = second;
    event.xclient.data.l[2] = third;
    event.xclient.data.l[3] = fourth;
    event.xclient.data.l[4] = fifth;
    // With no event mask the event goes to the client that created the target window.
    XSendEvent(display, target, False, NoEventMask, &event);
    XFlush(display);
  }

  void sendEnter() {
    std::vector<long> types;
    for (const std::string& name : script.types) {
      types.push_back(static_cast<long>(atom(name)));
    }
    // More than three types do not fit in XdndEnter, so they go in the XdndTypeList property and
    // the three slots in the message stay 0.
    const bool manyTypes = types.size() > 3;
    if (manyTypes) {
      XChangeProperty(display, window, atom("XdndTypeList"), XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(types.data()),
                      static_cast<int>(types.size()));
    }
    long inMessage[3] = {};
    for (size_t index = 0; index < 3 && !manyTypes && index < types.size(); ++index) {
      inMessage[index] = types[index];
    }
    // The top byte of data.l[1] holds protocol version 5, and bit 0 says whether XdndTypeList must
    // be read.
    send("XdndEnter", (5L << 24) | (manyTypes ? 1 : 0), inMessage[0], inMessage[1], inMessage[2]);
  }

  void awaitAnswer(const char* type) {
    const Atom expected = atom(type);
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnswerTimeoutMilliseconds);
    // The loop drains queued events, then waits up to 10 ms on the connection's descriptor.
    // Selection requests arriving before the reply are answered here, since a target may fetch the
    // data before it sends XdndFinished.
    while (std::chrono::steady_clock::now() < deadline) {
      while (XPending(display) > 0) {
        XEvent event{};
        XNextEvent(display, &event);
        if (event.type == SelectionRequest) {
          answerRequest(event.xselectionrequest);
        } else if (event.type == ClientMessage && event.xclient.message_type == expected) {
          reportAnswer(event.xclient);
          return;
        }
      }
      pollfd connection = {ConnectionNumber(display), POLLIN, 0};
      poll(&connection, 1, 10);
    }
    report(std::string("no ") + (expected == atom("XdndStatus") ? "status" : "finished"));
  }

  void reportAnswer(const XClientMessageEvent& message) {
    if (message.message_type == atom("XdndStatus")) {
      // In XdndStatus, bit 0 of data.l[1] is the accept flag and data.l[4] the action. In
      // XdndFinished the flag is the same, but the action is in data.l[2].
      report("status " + std::to_string(message.data.l[1] & 1) + " " +
             atomName(static_cast<Atom>(message.data.l[4])));
    } else {
      report("finished " + std::to_string(message.data.l[1] & 1) + " " +
             atomName(static_cast<Atom>(message.data.l[2])));
    }
  }

  void answerRequest(const XSelectionRequestEvent& request) {
    const std::string type = atomName(request.target);
    report("request " + type);
    // A silent source logs the request but never answers it.
    if (script.silent) {
      return;
    }
    XEvent answer{};
    answer.xselection.type = SelectionNotify;
    answer.xselection.requestor = request.requestor;
    answer.xselection.selection = request.selection;
    answer.xselection.target = request.target;
    answer.xselection.time = request.time;
    // A property of None tells the requestor the conversion was refused, which happens whenever
    // the script has no data for that type.
    answer.xselection.property = 0;
    const auto given = script.data.find(type);
    if (given != script.data.end()) {
      // Only the INCR marker is written, holding the byte count as one 32-bit item, for example 5
      // for a five-byte entry.
      if (script.incremental) {
        const long size = static_cast<long>(given->second.size());
        XChangeProperty(display, request.requestor, request.property, atom("INCR"), 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(&size), 1);
      } else {
        XChangeProperty(display, request.requestor, request.property, request.target, 8,
                        PropModeReplace,
                        reinterpret_cast<const unsigned char*>(given->second.data()),
                        static_cast<int>(given->second.size()));
      }
      answer.xselection.property = request.property;
    }
    XSendEvent(display, request.requestor, False, NoEventMask, &answer);
    XFlush(display);
  }

  Display* display;
  Window target;
  const XdndScript& script;
  int reportFile;
  Window window = 0;
};

[[noreturn]] void runChild(const std::string& displayName, Window target, const XdndScript& script,
                           int reportFile) {
  Display* display = XOpenDisplay(displayName.c_str());
  if (display == nullptr) {
    // Exit status 2 marks a child that could not connect.
    _exit(2);
  }
  Source(display, target, script, reportFile).run();
  XCloseDisplay(display);
  _exit(0);
}

// Splits the text into lines, so a final newline adds no empty line.
XdndReport splitLines(const std::string& text) {
  XdndReport lines;
  std::istringstream stream(text);
  std::string line;
  while (std::getline(stream, line)) {
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

XdndReport runXdndSource(const std::string& displayName, Window target, const XdndScript& script,
                         const std::function<void()>& idle) {
  int pipeEnds[2] = {-1, -1};
  if (pipe(pipeEnds) != 0) {
    return {"no pipe"};
  }
  const pid_t child = fork();
  if (child == 0) {
    // The child writes only, so it closes the read end.
    close(pipeEnds[0]);
    runChild(displayName, target, script, pipeEnds[1]);
  }
  // With the parent's write end closed, read returns 0 once the child exits.
  close(pipeEnds[1]);
  // Non-blocking reads keep the loop calling idle while the child is silent.
  fcntl(pipeEnds[0], F_SETFL, O_NONBLOCK);
  std::string text;
  bool open = true;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (open && std::chrono::steady_clock::now() < deadline) {
    // The child blocks on replies that only the editor in this process can give, so idle must run
    // on every pass.
    idle();
    char buffer[256];
    const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
    if (got > 0) {
      text.append(buffer, static_cast<size_t>(got));
    } else if (got == 0) {
      open = false;
    } else {
      // Nothing to read yet, so the loop sleeps 2 ms.
      usleep(2000);
    }
  }
  close(pipeEnds[0]);
  // The child is killed only when the deadline passed before it closed the pipe.
  if (open) {
    kill(child, SIGKILL);
  }
  int status = 0;
  waitpid(child, &status, 0);
  XdndReport lines = splitLines(text);
  if (open) {
    lines.push_back("source killed");
  }
  return lines;
}

}  // namespace testing
}  // namespace VSTGUI
