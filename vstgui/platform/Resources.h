// The platform seam: images embedded in the module by identifier and type.
// On Windows they are the module's own resources; on Linux a table linked
// into the binary holds the "PNG" ones under the same identifiers.
//
// Threads: user interface only.
#pragma once

#include <cstdint>
#include <memory>

namespace VSTGUI {
namespace platform {

class Image;

// A resource's name: the text when there is one, else the 16-bit integer
// identifier.
struct ResourceName {
  const char* name = nullptr;
  uint16_t id = 0;
};

struct ResourceBytes {
  const uint8_t* data = nullptr;
  uint32_t size = 0;
};

// Finds and locks the resource of the given type; false when there is none.
// The bytes stay valid as long as the module is loaded.
bool findResource(const ResourceName& name, const char* type, ResourceBytes& bytes);

// The images stored otherwise than as "PNG": decoded by the platform from a
// "DATA" resource or from a bitmap resource of the module. Leaves the image
// null when the platform has neither; answers false only when an image object
// could not be allocated.
bool loadFallbackImage(const ResourceName& name, std::unique_ptr<Image>& image);

}  // namespace platform
}  // namespace VSTGUI
