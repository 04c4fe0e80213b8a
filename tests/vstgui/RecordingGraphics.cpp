/*
 * Implements a graphics factory for tests that turns every factory call, and every call on the
 * graphics targets, pens and brushes it returns, into one line of text appended to the factory's
 * calls log. Each returned object keeps a reference to that log, so none may outlive the factory.
 * Numbers are joined with single spaces and colours are printed by hexColor. Brushes are named by
 * creation order, so a later colour change can be traced back to its brush. Every getLastStatus
 * answers 0.
 */
#include "RecordingGraphics.h"

#include <cstdio>

namespace VSTGUI {
namespace testing {

namespace {

// Joins integers with single spaces and no trailing space: {1, 2, 3} gives "1 2 3", and an empty
// list gives an empty string.
std::string joined(std::initializer_list<int64_t> values) {
  std::string text;
  for (int64_t value : values) {
    text += (text.empty() ? "" : " ") + std::to_string(value);
  }
  return text;
}

// Widths pass through std::to_string, so a width of 1 logs as 1.000000.
class RecordingPen : public platform::Pen {
 public:
  explicit RecordingPen(CallLog& calls) : log(calls) {}
  void setColor(uint32_t argb) override { log.push_back("pen color " + hexColor(argb)); }
  void setWidth(float width) override { log.push_back("pen width " + std::to_string(width)); }
  void setDashStyle(platform::DashStyle style) override {
    log.push_back(style == platform::DashStyle::solid ? "pen dash solid" : "pen dash dash");
  }
  int32_t getLastStatus() const override { return 0; }

 private:
  CallLog& log;
};

class RecordingBrush : public platform::SolidBrush {
 public:
  // The name repeats the number from the brush's creation line, so "brush2 color ..." belongs to
  // the second brush this factory created.
  RecordingBrush(CallLog& calls, int number) : log(calls), name("brush" + std::to_string(number)) {}
  void setColor(uint32_t argb) override { log.push_back(name + " color " + hexColor(argb)); }
  int32_t getLastStatus() const override { return 0; }

 private:
  CallLog& log;
  std::string name;
};

class RecordingGraphics : public platform::Graphics {
 public:
  explicit RecordingGraphics(CallLog& calls) : log(calls) {}
  void setClip(int32_t left, int32_t top, int32_t width, int32_t height) override {
    log.push_back("clip " + joined({left, top, width, height}));
  }
  void setSmoothing(platform::Smoothing smoothing) override {
    log.push_back(smoothing == platform::Smoothing::none ? "smoothing none"
                                                         : "smoothing antialias");
  }
  void drawLine(platform::Pen&, int32_t x1, int32_t y1, int32_t x2, int32_t y2) override {
    log.push_back("line " + joined({x1, y1, x2, y2}));
  }
  void fillRectangle(platform::SolidBrush&, float x, float y, float width, float height) override {
    // Float coordinates are truncated toward zero for the log, so 2.7 logs as 2 and -0.5 as 0.
    log.push_back("fill " + joined({int64_t(x), int64_t(y), int64_t(width), int64_t(height)}));
  }
  void drawRectangle(platform::Pen&, float x, float y, float width, float height) override {
    log.push_back("outline " + joined({int64_t(x), int64_t(y), int64_t(width), int64_t(height)}));
  }
  void drawImage(platform::Image&, int32_t sourceX, int32_t sourceY, int32_t destX, int32_t destY,
                 int32_t width, int32_t height, uint8_t alpha) override {
    log.push_back("image " + joined({sourceX, sourceY, destX, destY, width, height, alpha}));
  }
  int32_t getLastStatus() const override { return 0; }

 private:
  CallLog& log;
};

}  // namespace

std::unique_ptr<platform::Graphics> RecordingGraphicsFactory::createGraphics(
    platform::NativeDeviceContext) {
  calls.push_back("create graphics on device context");
  return std::make_unique<RecordingGraphics>(calls);
}

std::unique_ptr<platform::Graphics> RecordingGraphicsFactory::createGraphics(platform::Image&) {
  calls.push_back("create graphics on image");
  return std::make_unique<RecordingGraphics>(calls);
}

std::unique_ptr<platform::Pen> RecordingGraphicsFactory::createPen(uint32_t argb, float width) {
  calls.push_back("create pen " + hexColor(argb) + " " + std::to_string(width));
  return std::make_unique<RecordingPen>(calls);
}

std::unique_ptr<platform::SolidBrush> RecordingGraphicsFactory::createSolidBrush(uint32_t argb) {
  // Counting the earlier creation lines numbers brushes from 1 within each factory, so the third
  // brush created is brush3.
  const int number = static_cast<int>(count("create brush")) + 1;
  calls.push_back("create brush" + std::to_string(number) + " " + hexColor(argb));
  return std::make_unique<RecordingBrush>(calls, number);
}

size_t RecordingGraphicsFactory::count(const std::string& prefix) const {
  size_t matches = 0;
  for (const std::string& call : calls) {
    // compare over the prefix's length returns 0 only when the line starts with the prefix; a line
    // shorter than the prefix does not match.
    matches += call.compare(0, prefix.size(), prefix) == 0 ? 1 : 0;
  }
  return matches;
}

std::string hexColor(uint32_t argb) {
  // Eight digits plus the terminating null. %08x pads with zeros in lower case, so 0x12 gives
  // 00000012.
  char text[9];
  std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(argb));
  return text;
}

}  // namespace testing
}  // namespace VSTGUI
