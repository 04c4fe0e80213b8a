// A window client that writes down every call it gets, one line each, and
// paints the areas it is asked to paint in a colour the test chooses.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "vstgui/platform/Window.h"

namespace VSTGUI {
namespace testing {

class RecordingClient : public platform::WindowClient {
 public:
  RecordingClient() = default;
  virtual ~RecordingClient() = default;
  RecordingClient(const RecordingClient&) = delete;
  RecordingClient& operator=(const RecordingClient&) = delete;

  void paintWindow(platform::NativeDeviceContext target, const platform::WindowRect& area) override;
  int32_t windowMouseDown(int32_t x, int32_t y, uint32_t buttonState) override;
  void windowMouseUp(int32_t x, int32_t y, uint32_t buttonState) override;
  void windowMouseMoved(int32_t x, int32_t y, uint32_t buttonState) override;
  void windowMouseLeft() override;
  void windowWheel(int32_t x, int32_t y, float distance, uint32_t buttonState) override;
  void windowDestroyed() override;

  // Lines such as "down 30 40 0x12", "paint 0 0 300 100" (left, top, right,
  // bottom), "wheel 30 40 -1 0x10", "left", "destroyed".
  std::vector<std::string> calls;
  // 0xRRGGBB, opaque.
  uint32_t paintColour = 0xff0000;
  // Fill the whole surface instead of only the area asked for.
  bool paintEverything = false;
  // Runs inside windowMouseDown, after the call is written down.
  std::function<void()> whileMouseDown;
};

}  // namespace testing
}  // namespace VSTGUI
