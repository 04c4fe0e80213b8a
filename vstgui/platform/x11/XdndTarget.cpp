/*
 * Implements the XDND drop target. handleWindowEvent hands the four source messages to onEnter,
 * onPosition, onLeave and onDrop. These share the drag state (source, offeredTypes, entered,
 * chosenAction, data), and the leave and drop paths end it through endDrag. The data is fetched
 * synchronously: readData calls readSelection, which requests a conversion, lets waitForSelection
 * take only matching answers off the queue until a deadline, and then has readProperty copy and
 * delete the property. Because the client may delete this object inside any of its calls, callers
 * copy alive and data first and stop as soon as the flag is cleared.
 */
#include "vstgui/platform/x11/XdndTarget.h"

#include <X11/Xatom.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <utility>

#include "vstgui/platform/x11/UriList.h"
#include "vstgui/platform/x11/X11ErrorTrap.h"

namespace VSTGUI {
namespace platform {
namespace x11 {

namespace {

// The target with the process's one drag, or null. User-interface thread only.
XdndTarget* draggingTarget = nullptr;

// Upper bounds, in atoms, on what readAtomList fetches from the source's XdndTypeList and
// XdndActionList; longer lists are cut short, not refused.
constexpr long kLargestTypeCount = 1024;
constexpr long kLargestActionCount = 64;
// XdndEnter: the source's types are in XdndTypeList, not in the message.
constexpr long kMoreThanThreeTypes = 1;
// XdndStatus: the target accepts; the source shall send every position.
constexpr long kStatusAccept = 1;
constexpr long kStatusWantPositions = 2;
// XdndFinished flag bit; onDrop sets it, with the action, only when the client took the drop.
constexpr long kFinishedAccepted = 1;
// Sources below this version are ignored; the version is the top byte of XdndEnter's data.l[1].
constexpr long kOldestVersion = 3;

std::string localHostName() {
  char name[256] = {};
  // One byte less than the zeroed buffer is passed, so a truncated name still ends in a zero.
  if (gethostname(name, sizeof name - 1) != 0) {
    return std::string();
  }
  return name;
}

// Frees what Xlib handed out when it goes out of scope.
class XlibData {
 public:
  XlibData() = default;
  XlibData(const XlibData&) = delete;
  XlibData& operator=(const XlibData&) = delete;
  ~XlibData() {
    if (bytes != nullptr) {
      XFree(bytes);
    }
  }
  // Given to XGetWindowProperty as its output pointer; the destructor frees whatever it stored
  // there.
  unsigned char** out() { return &bytes; }
  const unsigned char* get() const { return bytes; }

 private:
  unsigned char* bytes = nullptr;
};

}  // namespace

XdndTarget::XdndTarget(SharedDisplay& sharedDisplay, Window targetWindow, DropClient& dropClient)
    : shared(sharedDisplay),
      display(sharedDisplay.getDisplay()),
      window(targetWindow),
      client(dropClient) {
  // kNames and kFields are parallel: the atom interned for kNames[i] goes to the member
  // kFields[i], so both lists must keep the same order.
  static const char* const kNames[] = {
      "XdndAware",      "XdndEnter",      "XdndPosition",
      "XdndStatus",     "XdndLeave",      "XdndDrop",
      "XdndFinished",   "XdndSelection",  "XdndTypeList",
      "XdndActionList", "XdndActionCopy", "XdndActionMove",
      "XdndActionLink", "text/uri-list",  "text/plain;charset=utf-8",
      "UTF8_STRING",    "INCR",           "GRUMBOX_DROP_DATA"};
  constexpr int kCount = static_cast<int>(sizeof kNames / sizeof kNames[0]);
  static Atom Atoms::*const kFields[] = {&Atoms::aware,      &Atoms::enter,      &Atoms::position,
                                         &Atoms::status,     &Atoms::leave,      &Atoms::drop,
                                         &Atoms::finished,   &Atoms::selection,  &Atoms::typeList,
                                         &Atoms::actionList, &Atoms::actionCopy, &Atoms::actionMove,
                                         &Atoms::actionLink, &Atoms::uriList,    &Atoms::plainUtf8,
                                         &Atoms::utf8String, &Atoms::incr,       &Atoms::property};
  static_assert(sizeof kFields / sizeof kFields[0] == kCount, "one name per atom");
  X11ErrorTrap trap(display);
  Atom interned[kCount] = {};
  // On failure every atom stays 0 and aware stays false.
  if (XInternAtoms(display, const_cast<char**>(kNames), kCount, False, interned) == 0) {
    return;
  }
  for (int index = 0; index < kCount; ++index) {
    atoms.*kFields[index] = interned[index];
  }
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, window, &attributes) == 0) {
    return;
  }
  // The root is kept for toWindow, because XdndPosition gives root coordinates.
  root = attributes.root;
  const long version = kVersion;
  XChangeProperty(display, window, atoms.aware, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&version), 1);
  // The sync makes the trap see any error from XChangeProperty before aware is decided.
  trap.sync();
  aware = !trap.failed() && !shared.isLost();
}

XdndTarget::~XdndTarget() {
  *alive = false;
  endDrag(false);
  if (aware && !shared.isLost()) {
    X11ErrorTrap trap(display);
    XDeleteProperty(display, window, atoms.aware);
  }
}

bool XdndTarget::handleWindowEvent(const XEvent& event) {
  if (event.type == SelectionNotify) {
    // An answer that came after its time was up: not wanted any more.
    if (event.xselection.property == atoms.property && !shared.isLost()) {
      X11ErrorTrap trap(display);
      XDeleteProperty(display, window, atoms.property);
    }
    return true;
  }
  // The XDND messages handled here always use format 32.
  if (event.type != ClientMessage || event.xclient.format != 32) {
    return false;
  }
  const XClientMessageEvent& message = event.xclient;
  if (message.message_type == atoms.enter) {
    onEnter(message);
  } else if (message.message_type == atoms.position) {
    onPosition(message);
  } else if (message.message_type == atoms.leave) {
    onLeave(message);
  } else if (message.message_type == atoms.drop) {
    onDrop(message);
  } else {
    return false;
  }
  return true;
}

void XdndTarget::handleEvent(const XEvent& event) {
  // watchSource registered the source with the shared display, so its DestroyNotify reaches this
  // object; the client hears dragLeave.
  if (event.type == DestroyNotify && event.xdestroywindow.window == source) {
    endDrag(true);
  }
}

void XdndTarget::connectionLost() {
  // The shared connection removed this target already; the window's owner
  // deletes this object next.
  source = 0;
  // The drag is dropped without endDrag: the client is not told and the lost connection is not
  // used.
  entered = false;
  data.reset();
  if (draggingTarget == this) {
    draggingTarget = nullptr;
  }
}

void XdndTarget::onEnter(const XClientMessageEvent& message) {
  // Example: data.l[1] = 0x05000001 gives version 5, with the more-than-three-types bit set.
  const long version = (message.data.l[1] >> 24) & 0xFF;
  const auto newSource = static_cast<Window>(message.data.l[0]);
  // The earlier drag, on this target or another, ends with dragLeave first; that call may delete
  // this object.
  if (draggingTarget != nullptr) {
    const std::shared_ptr<bool> stillAlive = alive;
    draggingTarget->endDrag(true);
    if (!*stillAlive) {
      return;
    }
  }
  // A zero source, this window itself, or a window that cannot be watched leaves no drag.
  if (version < kOldestVersion || newSource == 0 || newSource == window ||
      !watchSource(newSource)) {
    return;
  }
  source = newSource;
  draggingTarget = this;
  if ((message.data.l[1] & kMoreThanThreeTypes) != 0) {
    offeredTypes = readAtomList(source, atoms.typeList, kLargestTypeCount);
  } else {
    // With three types or fewer, they sit in data.l[2] to data.l[4], where 0 marks an empty slot.
    for (int index = 2; index < 5; ++index) {
      if (message.data.l[index] != 0) {
        offeredTypes.push_back(static_cast<Atom>(message.data.l[index]));
      }
    }
  }
}

void XdndTarget::onPosition(const XClientMessageEvent& message) {
  if (!isFromSource(message)) {
    return;
  }
  // data.l[2] packs root x in its high 16 bits and y in its low 16; data.l[4] is the requested
  // action.
  toWindow(message.data.l[2], lastX, lastY);
  chosenAction = chooseAction(static_cast<Atom>(message.data.l[4]));
  // These copies keep the flag and the old data alive through client calls that delete this object
  // or end the drag.
  const std::shared_ptr<bool> stillAlive = alive;
  const std::shared_ptr<ItemListDragData> held = data;
  if (!entered) {
    // Read once per drag, with the position's timestamp; waitForSelection may end the drag and set
    // source to 0.
    data = readData(static_cast<Time>(message.data.l[3]));
    if (source == 0) {
      // The source went away while its data was read.
      return;
    }
    entered = true;
    const std::shared_ptr<ItemListDragData> current = data;
    client.dragEnter(*current, lastX, lastY);
  } else {
    client.dragMove(*held, lastX, lastY);
  }
  if (!*stillAlive || source == 0) {
    return;
  }
  // Example: copy offered gives flags 3 with the copy atom; no action gives flags 2 with action 0,
  // which refuses the drop.
  const long flags =
      chosenAction != 0 ? kStatusAccept | kStatusWantPositions : kStatusWantPositions;
  if (!sendToSource(atoms.status, flags, 0, 0, static_cast<long>(chosenAction))) {
    // A failed send means the source cannot be reached, so the client hears dragLeave.
    endDrag(true);
  }
}

void XdndTarget::onLeave(const XClientMessageEvent& message) {
  if (isFromSource(message)) {
    endDrag(true);
  }
}

void XdndTarget::onDrop(const XClientMessageEvent& message) {
  if (!isFromSource(message)) {
    return;
  }
  const std::shared_ptr<bool> stillAlive = alive;
  const std::shared_ptr<ItemListDragData> dropped = data;
  const Atom action = chosenAction;
  bool accepted = false;
  // Without a position the client never had dragEnter, so it is not asked and the drop counts as
  // refused.
  if (entered) {
    accepted = client.drop(*dropped, lastX, lastY);
    if (!*stillAlive) {
      return;
    }
  }
  // The client's drop may have ended the drag; then no XdndFinished is sent.
  if (source != 0) {
    sendToSource(atoms.finished, accepted ? kFinishedAccepted : 0,
                 accepted ? static_cast<long>(action) : 0, 0, 0);
  }
  endDrag(false);
}

bool XdndTarget::isFromSource(const XClientMessageEvent& message) const {
  return source != 0 && static_cast<Window>(message.data.l[0]) == source;
}

void XdndTarget::endDrag(bool tellClient) {
  if (source == 0) {
    return;
  }
  const bool hadEntered = entered;
  // State is captured and reset before dragLeave, so a client that starts another drag or deletes
  // this object inside that call finds nothing stale.
  const std::shared_ptr<ItemListDragData> ended = std::move(data);
  const int32_t x = lastX;
  const int32_t y = lastY;
  unwatchSource();
  source = 0;
  entered = false;
  sourceSilent = false;
  offeredTypes.clear();
  chosenAction = 0;
  if (draggingTarget == this) {
    draggingTarget = nullptr;
  }
  if (tellClient && hadEntered && ended != nullptr) {
    client.dragLeave(*ended, x, y);
  }
}

bool XdndTarget::watchSource(Window watched) {
  if (shared.isLost()) {
    return false;
  }
  X11ErrorTrap trap(display);
  // StructureNotifyMask brings the source's DestroyNotify; a window that is already gone makes the
  // trap fail.
  XSelectInput(display, watched, StructureNotifyMask);
  trap.sync();
  if (trap.failed()) {
    return false;
  }
  shared.addTarget(watched, *this);
  return true;
}

void XdndTarget::unwatchSource() {
  // The shared registration is removed even after the connection is lost; only the X call is
  // skipped.
  shared.removeTarget(source);
  if (!shared.isLost()) {
    X11ErrorTrap trap(display);
    XSelectInput(display, source, NoEventMask);
  }
}

std::vector<Atom> XdndTarget::readAtomList(Window owner, Atom property, long largestCount) {
  std::vector<Atom> list;
  if (shared.isLost()) {
    return list;
  }
  X11ErrorTrap trap(display);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  XlibData values;
  // At most largestCount items are read and the property is kept; remaining is not checked.
  if (XGetWindowProperty(display, owner, property, 0, largestCount, False, XA_ATOM, &type, &format,
                         &count, &remaining, values.out()) != Success ||
      type != XA_ATOM || format != 32 || values.get() == nullptr) {
    return list;
  }
  // Xlib hands 32-bit values out as longs.
  const auto* atomsRead = reinterpret_cast<const long*>(values.get());
  for (unsigned long index = 0; index < count; ++index) {
    list.push_back(static_cast<Atom>(atomsRead[index]));
  }
  return list;
}

Atom XdndTarget::chooseAction(Atom requested) {
  std::vector<Atom> offered = readAtomList(source, atoms.actionList, kLargestActionCount);
  offered.push_back(requested);
  // Copy, then move, then link; the requested action is added to the list, so a source without
  // XdndActionList can still have it matched.
  for (const Atom action : {atoms.actionCopy, atoms.actionMove, atoms.actionLink}) {
    for (const Atom candidate : offered) {
      if (candidate == action) {
        return action;
      }
    }
  }
  return 0;
}

// Example: 0x01F40064 gives root (500, 100); root coordinates stand if the connection is lost or
// the translation fails.
void XdndTarget::toWindow(long packedRootPosition, int32_t& x, int32_t& y) {
  const int rootX = static_cast<int>((packedRootPosition >> 16) & 0xFFFF);
  const int rootY = static_cast<int>(packedRootPosition & 0xFFFF);
  x = rootX;
  y = rootY;
  if (shared.isLost()) {
    return;
  }
  X11ErrorTrap trap(display);
  int windowX = 0;
  int windowY = 0;
  Window child = 0;
  if (XTranslateCoordinates(display, root, window, rootX, rootY, &windowX, &windowY, &child)) {
    x = windowX;
    y = windowY;
  }
}

bool XdndTarget::sendToSource(Atom type, long second, long third, long fourth, long fifth) {
  if (shared.isLost()) {
    return false;
  }
  X11ErrorTrap trap(display);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.display = display;
  event.xclient.window = source;
  event.xclient.message_type = type;
  event.xclient.format = 32;
  // Every reply names this window in data.l[0]; the sync turns delivery errors into a false
  // result.
  event.xclient.data.l[0] = static_cast<long>(window);
  event.xclient.data.l[1] = second;
  event.xclient.data.l[2] = third;
  event.xclient.data.l[3] = fourth;
  event.xclient.data.l[4] = fifth;
  XSendEvent(display, source, False, NoEventMask, &event);
  trap.sync();
  return !trap.failed();
}

bool XdndTarget::offers(Atom type) const {
  for (const Atom offered : offeredTypes) {
    if (offered == type) {
      return true;
    }
  }
  return false;
}

std::shared_ptr<ItemListDragData> XdndTarget::readData(Time time) {
  std::string bytes;
  // File paths win; a uri-list without local files falls through to text.
  if (offers(atoms.uriList) && readSelection(atoms.uriList, time, bytes)) {
    std::vector<std::string> paths = filePathsFromUriList(bytes, localHostName());
    if (!paths.empty()) {
      return std::make_shared<ItemListDragData>(dragitem::kFile, std::move(paths));
    }
  }
  for (const Atom textType : {atoms.plainUtf8, atoms.utf8String}) {
    if (offers(textType)) {
      if (readSelection(textType, time, bytes)) {
        return std::make_shared<ItemListDragData>(dragitem::kText,
                                                  std::vector<std::string>{sanitisedUtf8(bytes)});
      }
      // Only the first offered text type is tried; if reading it fails, UTF8_STRING is not
      // attempted.
      break;
    }
  }
  // With no items the client still gets its calls.
  return std::make_shared<ItemListDragData>();
}

bool XdndTarget::readSelection(Atom type, Time time, std::string& bytes) {
  // After one timeout the source counts as silent for the rest of the drag, so later reads fail at
  // once.
  if (sourceSilent || source == 0 || shared.isLost()) {
    return false;
  }
  {
    X11ErrorTrap trap(display);
    XConvertSelection(display, atoms.selection, type, atoms.property, window, time);
  }
  XEvent answer{};
  if (!waitForSelection(type, answer)) {
    sourceSilent = true;
    return false;
  }
  // A property of None means the source refused the conversion.
  return answer.xselection.property != 0 && readProperty(bytes);
}

bool XdndTarget::waitForSelection(Atom type, XEvent& answer) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline =
      Clock::now() + std::chrono::milliseconds(kDataTimeoutMilliseconds);
  while (!shared.isLost()) {
    {
      X11ErrorTrap trap(display);
      // Only this window's SelectionNotify and the source's DestroyNotify are taken off the queue;
      // other events wait for the host's loop.
      if (XCheckTypedWindowEvent(display, window, SelectionNotify, &answer) != 0) {
        if (answer.xselection.selection == atoms.selection && answer.xselection.target == type) {
          return true;
        }
        // An answer for another selection or type is discarded and the queue is checked again.
        continue;
      }
      XEvent destroyed{};
      if (XCheckTypedWindowEvent(display, source, DestroyNotify, &destroyed) != 0) {
        // Before the first position: the client knows nothing of the drag.
        endDrag(false);
        return false;
      }
    }
    const auto remaining =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (remaining <= 0) {
      return false;
    }
    pollfd connection = {ConnectionNumber(display), POLLIN, 0};
    // poll waits for input on the connection or the deadline, whichever comes first.
    poll(&connection, 1, static_cast<int>(remaining));
  }
  return false;
}

bool XdndTarget::readProperty(std::string& bytes) {
  if (shared.isLost()) {
    return false;
  }
  X11ErrorTrap trap(display);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  XlibData values;
  // The length is in 32-bit units: 1 << 20 bytes is 262144 units, and larger data leaves remaining
  // non-zero, so it is refused.
  constexpr long kLargestLongs = static_cast<long>(kLargestData / 4);
  if (XGetWindowProperty(display, window, atoms.property, 0, kLargestLongs, False, AnyPropertyType,
                         &type, &format, &count, &remaining, values.out()) != Success) {
    return false;
  }
  if (type == atoms.incr) {
    // Deleting the property would ask the source for the parts: it stays.
    return false;
  }
  // The property is deleted before the checks, so a refused answer leaves nothing behind either.
  XDeleteProperty(display, window, atoms.property);
  if (remaining != 0 || format != 8 || values.get() == nullptr) {
    return false;
  }
  // With format 8, count is the number of bytes.
  bytes.assign(reinterpret_cast<const char*>(values.get()), count);
  return true;
}

}  // namespace x11
}  // namespace platform
}  // namespace VSTGUI
