// The size of a plug-in's editor in pixels, as the host's window takes it.
//
// Threads: a plain value, usable from any thread.
#pragma once

#include <cstdint>

struct EditorSize {
  int32_t width;
  int32_t height;
};

inline bool operator==(const EditorSize& a, const EditorSize& b) {
  return a.width == b.width && a.height == b.height;
}
inline bool operator!=(const EditorSize& a, const EditorSize& b) {
  return !(a == b);
}
