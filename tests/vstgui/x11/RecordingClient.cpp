/*
 * The X11 test client. Each callback becomes one line in calls. A paint draws with cairo onto the
 * surface passed as the native device context, in paintColour, filling either just the requested
 * area or the whole surface. A mouse press always answers 1 and then runs the test's
 * whileMouseDown hook, so a test can act from inside the click.
 */
#include "RecordingClient.h"

#include <cairo.h>

#include <cstdio>

namespace VSTGUI {
namespace testing {

namespace {

std::string format(const char* name, int32_t x, int32_t y, uint32_t buttonState) {
  char line[64];
  // A 64-byte line is enough for a name, two coordinates and a mask; snprintf would cut anything
  // longer.
  std::snprintf(line, sizeof line, "%s %d %d 0x%x", name, x, y, buttonState);
  return line;
}

double channel(uint32_t colour, int shift) {
  // Takes one byte of 0xRRGGBB as a fraction: 0xff0000 gives 1.0 with shift 16 and 0.0 with shifts
  // 8 and 0.
  return static_cast<double>((colour >> shift) & 0xffu) / 255.0;
}

}  // namespace

void RecordingClient::paintWindow(platform::NativeDeviceContext target,
                                  const platform::WindowRect& area) {
  calls.push_back("paint " + std::to_string(area.left) + " " + std::to_string(area.top) + " " +
                  std::to_string(area.right) + " " + std::to_string(area.bottom));
  // A cairo context is made and destroyed for each paint; the surface itself belongs to the
  // window.
  auto* surface = static_cast<cairo_surface_t*>(target);
  cairo_t* context = cairo_create(surface);
  cairo_set_source_rgb(context, channel(paintColour, 16), channel(paintColour, 8),
                       channel(paintColour, 0));
  if (paintEverything) {
    cairo_paint(context);
  } else {
    // Converts the right and bottom edges to a size: area 20,10-50,50 fills a 30 x 40 rectangle at
    // 20,10.
    cairo_rectangle(context, area.left, area.top, area.right - area.left, area.bottom - area.top);
    cairo_fill(context);
  }
  cairo_destroy(context);
}

int32_t RecordingClient::windowMouseDown(int32_t x, int32_t y, uint32_t buttonState) {
  calls.push_back(format("down", x, y, buttonState));
  // The line is written first, so anything the hook records comes after "down".
  if (whileMouseDown) {
    whileMouseDown();
  }
  return 1;
}

void RecordingClient::windowMouseUp(int32_t x, int32_t y, uint32_t buttonState) {
  calls.push_back(format("up", x, y, buttonState));
}

void RecordingClient::windowMouseMoved(int32_t x, int32_t y, uint32_t buttonState) {
  calls.push_back(format("move", x, y, buttonState));
}

void RecordingClient::windowMouseLeft() {
  calls.push_back("left");
}

void RecordingClient::windowWheel(int32_t x, int32_t y, float distance, uint32_t buttonState) {
  char line[64];
  std::snprintf(line, sizeof line, "wheel %d %d %g 0x%x", x, y, static_cast<double>(distance),
                buttonState);
  calls.push_back(line);
}

void RecordingClient::windowDestroyed() {
  calls.push_back("destroyed");
}

}  // namespace testing
}  // namespace VSTGUI
