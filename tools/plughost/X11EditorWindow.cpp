/*
 * Manages the fixed-size top-level X window that holds a plug-in's editor. The constructor sets
 * the title, the class hint, the WM_DELETE_WINDOW protocol and StructureNotify input, then
 * showAndWaitUntilMapped maps the window and polls until a MapNotify arrives. handleEvents takes
 * only events addressed to this window and updates the mapped, destroyed and close-requested flags
 * that callers read. capture reads the window back and converts each server pixel to 8-bit RGB
 * through one mask per channel.
 */
#include "X11EditorWindow.h"

#include <X11/Xutil.h>

#include <chrono>
#include <memory>

#include "ToolError.h"

namespace {

using Clock = std::chrono::steady_clock;

// Mapping is awaited for up to 5 seconds, checking every 20 ms, so at most about 250 rounds.
constexpr auto kMapTimeout = std::chrono::seconds(5);
constexpr auto kMapPoll = std::chrono::milliseconds(20);
// Dark grey where the editor leaves the window uncovered.
constexpr unsigned short kBackgroundLevel = 0x3030;

// One colour channel of a pixel, scaled to 8 bits.
class ChannelMask {
 public:
  // Strips the zero bits below the mask: shift_ counts them and largest_ is the mask shifted down.
  // For example, 0xF800 gives shift 11 and largest 31.
  explicit ChannelMask(unsigned long mask) : mask_(mask) {
    while (mask != 0 && (mask & 1u) == 0) {
      mask >>= 1;
      ++shift_;
    }
    largest_ = mask;
  }

  uint8_t of(unsigned long pixel) const {
    if (largest_ == 0) {
      return 0;
    }
    // Scales the field to 0..255. With largest 31, a field of 31 gives 255 and 16 gives 131 (4080
    // / 31, truncated). An empty mask gives 0 through the check above.
    return static_cast<uint8_t>(((pixel & mask_) >> shift_) * 255u / largest_);
  }

 private:
  unsigned long mask_;
  unsigned shift_ = 0;
  unsigned long largest_ = 0;
};

unsigned long backgroundPixel(Display* display) {
  XColor colour{};
  colour.red = colour.green = colour.blue = kBackgroundLevel;
  const Colormap colours = DefaultColormap(display, DefaultScreen(display));
  // If the colormap cannot provide the grey, the window background falls back to black.
  return XAllocColor(display, colours, &colour) != 0 ? colour.pixel
                                                     : BlackPixel(display, DefaultScreen(display));
}

// With this deleter, unique_ptr frees the XImage when capture returns by either path. A null
// pointer is never passed to it.
struct ImageDeleter {
  void operator()(XImage* image) const { XDestroyImage(image); }
};

}  // namespace

X11EditorWindow::X11EditorWindow(const X11Display& display, EditorSize size,
                                 const std::string& title)
    : display_(display), size_(size) {
  Display* x = display.handle();
  window_ = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, static_cast<unsigned>(size.width),
                                static_cast<unsigned>(size.height), 0,
                                BlackPixel(x, DefaultScreen(x)), backgroundPixel(x));
  XStoreName(x, window_, title.c_str());
  XClassHint hint{const_cast<char*>("plughost"), const_cast<char*>("Plughost")};
  XSetClassHint(x, window_, &hint);
  protocols_ = XInternAtom(x, "WM_PROTOCOLS", False);
  deleteWindow_ = XInternAtom(x, "WM_DELETE_WINDOW", False);
  XSetWMProtocols(x, window_, &deleteWindow_, 1);
  XSelectInput(x, window_, StructureNotifyMask);
  setFixedSize();
}

X11EditorWindow::~X11EditorWindow() {
  // A window that another client has already destroyed is not destroyed again. sync makes the
  // server handle the destruction before the object goes away.
  if (!destroyed_) {
    XDestroyWindow(display_.handle(), window_);
    display_.sync();
  }
}

void X11EditorWindow::showAndWaitUntilMapped() {
  XMapWindow(display_.handle(), window_);
  const auto deadline = Clock::now() + kMapTimeout;
  // The loop also stops when the window is destroyed. mapped_ is then false, so the call throws.
  while (!mapped_ && !destroyed_ && Clock::now() < deadline) {
    display_.waitForInput(kMapPoll);
    handleEvents();
  }
  if (!mapped_) {
    throw ToolError("the editor's window did not appear on the X display");
  }
}

void X11EditorWindow::resize(EditorSize size) {
  // setFixedSize reads size_, so size_ is updated first; the min and max hints then name the new
  // size before the resize request.
  size_ = size;
  setFixedSize();
  XResizeWindow(display_.handle(), window_, static_cast<unsigned>(size.width),
                static_cast<unsigned>(size.height));
  display_.sync();
}

void X11EditorWindow::handleEvents() {
  XEvent event;
  // XCheckIfEvent does not block and leaves events for other windows in the queue, where a plug-in
  // that shares this connection finds them.
  while (XCheckIfEvent(display_.handle(), &event, &X11EditorWindow::isFor,
                       reinterpret_cast<XPointer>(&window_)) != 0) {
    handle(event);
  }
}

RgbImage X11EditorWindow::capture() const {
  // Syncing first makes the server handle drawing already sent before the pixels are read.
  display_.sync();
  const std::unique_ptr<XImage, ImageDeleter> image(
      XGetImage(display_.handle(), window_, 0, 0, static_cast<unsigned>(size_.width),
                static_cast<unsigned>(size_.height), AllPlanes, ZPixmap));
  if (image == nullptr) {
    throw ToolError("cannot read the pixels of the editor's window");
  }
  const ChannelMask red(image->red_mask), green(image->green_mask), blue(image->blue_mask);
  RgbImage picture{size_, {}};
  picture.pixels.reserve(static_cast<size_t>(size_.width) * static_cast<size_t>(size_.height) * 3);
  for (int y = 0; y < size_.height; ++y) {
    for (int x = 0; x < size_.width; ++x) {
      // XGetPixel hides the image's depth and byte order, and the masks then pick out each
      // channel.
      const unsigned long pixel = XGetPixel(image.get(), x, y);
      picture.pixels.push_back(red.of(pixel));
      picture.pixels.push_back(green.of(pixel));
      picture.pixels.push_back(blue.of(pixel));
    }
  }
  return picture;
}

void X11EditorWindow::setFixedSize() {
  XSizeHints* hints = XAllocSizeHints();
  // Equal minimum and maximum sizes keep the window manager from letting the user resize the
  // window.
  hints->flags = PMinSize | PMaxSize;
  hints->min_width = hints->max_width = size_.width;
  hints->min_height = hints->max_height = size_.height;
  XSetWMNormalHints(display_.handle(), window_, hints);
  XFree(hints);
}

void X11EditorWindow::handle(const XEvent& event) {
  switch (event.type) {
    case MapNotify:
      mapped_ = true;
      break;
    case UnmapNotify:
      mapped_ = false;
      break;
    case DestroyNotify:
      destroyed_ = true;
      break;
    // Only a WM_PROTOCOLS message in 32-bit format whose first item is WM_DELETE_WINDOW counts as
    // a close request. The window stays open until the owner acts on closeRequested.
    case ClientMessage:
      if (event.xclient.message_type == protocols_ && event.xclient.format == 32 &&
          static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow_) {
        closeRequested_ = true;
      }
      break;
    default:
      break;
  }
}

Bool X11EditorWindow::isFor(Display*, XEvent* event, XPointer window) {
  return event->xany.window == *reinterpret_cast<const Window*>(window) ? True : False;
}
