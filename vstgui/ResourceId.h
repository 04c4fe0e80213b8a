// Names an embedded image: an integer identifier (only its low 16 bits count)
// or a zero-terminated name, which the caller keeps alive.
//
// Threads: any.
#pragma once

#include <cstdint>

namespace VSTGUI {

struct ResourceId {
  // kind: 0 an integer identifier, 1 a name, 2 a bitmap made by size.
  static constexpr int32_t kInteger = 0;
  static constexpr int32_t kName = 1;
  static constexpr int32_t kMadeBySize = 2;

  constexpr ResourceId() = default;
  // Implicit on purpose: an identifier or a name is all a caller writes.
  constexpr ResourceId(int32_t identifier) : id(identifier) {}
  constexpr ResourceId(const char* resourceName) : kind(kName), name(resourceName) {}

  int32_t kind = kInteger;
  int32_t id = 0;
  const char* name = nullptr;
};

}  // namespace VSTGUI
