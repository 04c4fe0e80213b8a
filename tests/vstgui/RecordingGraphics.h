// A graphics factory whose targets, pens and brushes only write what they are
// asked into one shared log, one line per call, so that tests can count the
// calls that reach the platform.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vstgui/platform/GraphicsFactory.h"

namespace VSTGUI {
namespace testing {

using CallLog = std::vector<std::string>;

class RecordingGraphicsFactory : public platform::GraphicsFactory {
 public:
  std::unique_ptr<platform::Graphics> createGraphics(
      platform::NativeDeviceContext deviceContext) override;
  std::unique_ptr<platform::Graphics> createGraphics(platform::Image& image) override;
  std::unique_ptr<platform::Pen> createPen(uint32_t argb, float width) override;
  std::unique_ptr<platform::SolidBrush> createSolidBrush(uint32_t argb) override;

  // Every call so far, oldest first.
  CallLog calls;
  // How many lines of the log start with the prefix.
  size_t count(const std::string& prefix) const;
};

// Colours in the log: eight hexadecimal digits, alpha first.
std::string hexColor(uint32_t argb);

}  // namespace testing
}  // namespace VSTGUI
