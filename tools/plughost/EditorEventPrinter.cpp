/*
 * Turns host events into single text lines on the given stream. A resize request is printed only
 * after the resizer callback has carried it out.
 */
#include "EditorEventPrinter.h"

#include <charconv>
#include <utility>

EditorEventPrinter::EditorEventPrinter(std::ostream& out, Resizer resizer)
    : out_(out), resizer_(std::move(resizer)) {}

void EditorEventPrinter::automated(int32_t index, float value) {
  line("automate " + std::to_string(index) + ' ' + valueText(value));
}

void EditorEventPrinter::editBegun(int32_t index) {
  line("begin-edit " + std::to_string(index));
}

void EditorEventPrinter::editEnded(int32_t index) {
  line("end-edit " + std::to_string(index));
}

bool EditorEventPrinter::resizeRequested(int32_t width, int32_t height) {
  const EditorSize size{width, height};
  // With no resizer, or one that refuses, the request is answered false and nothing is printed, so
  // an "editor size" line means the window really changed.
  if (!resizer_ || !resizer_(size)) {
    return false;
  }
  line("editor size " + sizeText(size));
  return true;
}

void EditorEventPrinter::editorOpened(EditorSize size, const std::string& window) {
  line("editor open " + sizeText(size) + " window " + window);
}

void EditorEventPrinter::editorClosed(const std::string& reason) {
  line("editor closed (" + reason + ")");
}

void EditorEventPrinter::screenshotWritten(const std::string& path, EditorSize size) {
  line("wrote " + path + ' ' + sizeText(size));
}

std::string EditorEventPrinter::valueText(float value) {
  char text[32];
  // to_chars without a precision gives the shortest round-trip text, so 0.1f prints as "0.1"; 32
  // characters hold any float.
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

void EditorEventPrinter::line(const std::string& text) {
  // std::endl flushes every line.
  out_ << text << std::endl;
}

std::string EditorEventPrinter::sizeText(EditorSize size) {
  return std::to_string(size.width) + 'x' + std::to_string(size.height);
}
