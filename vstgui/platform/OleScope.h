// OLE for the calling thread for as long as the object lives, as drag and
// drop needs. The destructor uninitialises only what the constructor
// initialised: a thread that its host already put into another apartment
// refuses, and uninitialising it then would tear down the host's own OLE.
// Linux has no OLE: there the object does nothing.
//
// Threads: user interface only; made and destroyed on the same thread.
#pragma once

namespace VSTGUI {
namespace platform {

class OleScope {
 public:
  OleScope();
  ~OleScope();
  OleScope(const OleScope&) = delete;
  OleScope& operator=(const OleScope&) = delete;

  // Whether the construction initialised OLE for the thread, or counted one
  // more use of the initialisation that the thread had already.
  bool initialised() const { return initialisedHere; }

 private:
  bool initialisedHere;
};

}  // namespace platform
}  // namespace VSTGUI
