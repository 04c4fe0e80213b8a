// The frame's window as a target of the XDND protocol (version 5): the
// window announces itself with the XdndAware property and turns the source's
// messages into calls on the drop client, in window coordinates.
//
// XdndEnter starts a drag; the first XdndPosition reads the data (one text
// from text/plain;charset=utf-8 or UTF8_STRING, or the local files of a
// text/uri-list, files first when there are any) and calls dragEnter; later
// positions call dragMove. Every position is answered with XdndStatus, whose
// action is copy, else move, else link among those the source offers (none
// otherwise). XdndLeave calls dragLeave; XdndDrop calls drop and answers
// XdndFinished with whether the client took it.
//
// The data is read while the host's idle call waits, for a short time only:
// a source that does not answer leaves a drag without items. Data above
// kLargestData bytes, or sent in parts (INCR), is refused and likewise
// gives no items. One drag at a time in the process: a new XdndEnter ends
// the drag before it. The source's window is watched while the drag lasts:
// when it goes away, the drag ends as with XdndLeave.
//
// Threads: user interface only.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vstgui/platform/Window.h"
#include "vstgui/platform/x11/ItemListDragData.h"
#include "vstgui/platform/x11/SharedDisplay.h"

namespace VSTGUI {
namespace platform {
namespace x11 {

class XdndTarget final : private X11EventTarget {
 public:
  static constexpr long kVersion = 5;
  static constexpr size_t kLargestData = 1 << 20;
  static constexpr int kDataTimeoutMilliseconds = 500;

  // Marks the window as XDND aware; isAware tells whether that worked.
  XdndTarget(SharedDisplay& display, Window window, DropClient& client);
  // Ends a drag without telling the client and removes the mark.
  ~XdndTarget();
  XdndTarget(const XdndTarget&) = delete;
  XdndTarget& operator=(const XdndTarget&) = delete;

  bool isAware() const { return aware; }
  // Takes the window's client messages and selection answers; false for
  // any other event.
  bool handleWindowEvent(const XEvent& event);
  bool hasCurrentDrag() const { return source != 0; }

 private:
  struct Atoms {
    Atom aware;
    Atom enter;
    Atom position;
    Atom status;
    Atom leave;
    Atom drop;
    Atom finished;
    Atom selection;
    Atom typeList;
    Atom actionList;
    Atom actionCopy;
    Atom actionMove;
    Atom actionLink;
    Atom uriList;
    Atom plainUtf8;
    Atom utf8String;
    Atom incr;
    Atom property;
  };

  // The source's window went away.
  void handleEvent(const XEvent& event) override;
  void connectionLost() override;

  void onEnter(const XClientMessageEvent& message);
  void onPosition(const XClientMessageEvent& message);
  void onLeave(const XClientMessageEvent& message);
  void onDrop(const XClientMessageEvent& message);
  bool isFromSource(const XClientMessageEvent& message) const;
  // Clears the drag; with tellClient, the client hears dragLeave if it had
  // dragEnter.
  void endDrag(bool tellClient);

  bool watchSource(Window window);
  void unwatchSource();
  std::vector<Atom> readAtomList(Window window, Atom property, long largestCount);
  Atom chooseAction(Atom requested);
  void toWindow(long packedRootPosition, int32_t& x, int32_t& y);
  bool sendToSource(Atom type, long second, long third, long fourth, long fifth);

  bool offers(Atom type) const;
  std::shared_ptr<ItemListDragData> readData(Time time);
  bool readSelection(Atom type, Time time, std::string& bytes);
  bool waitForSelection(Atom type, XEvent& answer);
  bool readProperty(std::string& bytes);

  SharedDisplay& shared;
  Display* display;
  Window window;
  Window root = 0;
  DropClient& client;
  Atoms atoms{};
  bool aware = false;

  // The drag: its source's window (0 without a drag), the types it offers,
  // whether the client had dragEnter, the last position and action, and the
  // data read at the first position.
  Window source = 0;
  std::vector<Atom> offeredTypes;
  bool entered = false;
  bool sourceSilent = false;
  int32_t lastX = 0;
  int32_t lastY = 0;
  Atom chosenAction = 0;
  std::shared_ptr<ItemListDragData> data;

  // Cleared when this object is deleted, which the client may do in any of
  // its calls.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace x11
}  // namespace platform
}  // namespace VSTGUI
