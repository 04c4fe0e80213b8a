/*
 * Reads windows that belong to other X clients. Each public function holds a QuietErrors guard for
 * the length of its Xlib calls. The guard flushes pending requests with XSync, installs a handler
 * that swallows every error, then flushes again and restores the previous handler when it goes out
 * of scope. Errors therefore reach callers only as results: a zero status from XQueryTree or
 * XGetWindowAttributes gives an empty vector or a default WindowPlace, and a null XImage gives an
 * empty Picture.
 */
#include "X11Probe.h"

#include <X11/Xutil.h>

namespace {

// Reading a window that another client may destroy at any moment: its errors
// are expected answers, not faults of the test.
int ignoreError(Display*, XErrorEvent*) {
  return 0;
}

class QuietErrors {
 public:
  explicit QuietErrors(Display* display) : display_(display) {
    // Syncing before the swap makes errors from earlier requests reach the previous handler rather
    // than ignoreError.
    XSync(display_, False);
    previous_ = XSetErrorHandler(ignoreError);
  }
  ~QuietErrors() {
    // Syncing before the restore delivers errors from requests made under the guard while
    // ignoreError is still installed.
    XSync(display_, False);
    XSetErrorHandler(previous_);
  }
  QuietErrors(const QuietErrors&) = delete;
  QuietErrors& operator=(const QuietErrors&) = delete;

 private:
  Display* display_;
  int (*previous_)(Display*, XErrorEvent*) = nullptr;
};

}  // namespace

std::vector<Window> childrenOf(Display* display, Window window) {
  const QuietErrors quiet(display);
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  std::vector<Window> result;
  if (XQueryTree(display, window, &root, &parent, &children, &count) != 0) {
    result.assign(children, children + count);
  }
  // Frees the returned list even when it was filled without a nonzero status.
  if (children != nullptr) {
    XFree(children);
  }
  return result;
}

WindowPlace placeOf(Display* display, Window window) {
  const QuietErrors quiet(display);
  WindowPlace place;
  Window root = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  // XQueryTree is called only to learn the parent; the children list is discarded.
  if (XQueryTree(display, window, &root, &place.parent, &children, &count) == 0) {
    return {};
  }
  if (children != nullptr) {
    XFree(children);
  }
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, window, &attributes) == 0) {
    return {};
  }
  place.x = attributes.x;
  place.y = attributes.y;
  place.width = attributes.width;
  place.height = attributes.height;
  // IsViewable is the Xlib map state for a window that is mapped and whose ancestors are all
  // mapped.
  place.viewable = attributes.map_state == IsViewable;
  return place;
}

void screenOrigin(Display* display, Window window, int& x, int& y) {
  const QuietErrors quiet(display);
  Window child = 0;
  x = 0;
  y = 0;
  // Translating the window's (0, 0) into root coordinates gives its screen position. The return
  // value is ignored, so x and y stay 0 unless the call writes them.
  XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
}

Picture grabWindow(Display* display, Window window, int width, int height) {
  const QuietErrors quiet(display);
  XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned int>(width),
                            static_cast<unsigned int>(height), AllPlanes, ZPixmap);
  if (image == nullptr) {
    return {};
  }
  Picture picture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The mask keeps the low 24 bits and drops anything above them, so 0xFF102030 becomes
      // 0x102030.
      picture.set(x, y, static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFFu);
    }
  }
  XDestroyImage(image);
  return picture;
}
