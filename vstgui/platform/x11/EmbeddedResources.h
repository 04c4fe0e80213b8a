// The images linked into a Linux binary, the counterpart of a Windows
// module's resources: a table of identifier, type and bytes. The build
// generates one table from the resource script (see
// vstgui/platform/x11/EmbedResources.cmake); every program or library that
// uses the toolkit links exactly one.
//
// Threads: any; the table never changes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace VSTGUI {
namespace platform {

struct EmbeddedResource {
  uint16_t id;
  const char* type;
  const uint8_t* data;
  uint32_t size;
};

extern const EmbeddedResource kEmbeddedResources[];
extern const size_t kEmbeddedResourceCount;

}  // namespace platform
}  // namespace VSTGUI
