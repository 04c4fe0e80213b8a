// Resources on Linux: the table linked into the binary. Entries have integer
// identifiers only, so a name finds nothing; nothing but "PNG" images is
// linked, so there is no fallback image.
#include <cstring>

#include "vstgui/platform/Resources.h"
#include "vstgui/platform/x11/EmbeddedResources.h"

namespace VSTGUI {
namespace platform {

bool findResource(const ResourceName& name, const char* type, ResourceBytes& bytes) {
  if (name.name != nullptr) {
    return false;
  }
  for (size_t index = 0; index < kEmbeddedResourceCount; ++index) {
    const EmbeddedResource& resource = kEmbeddedResources[index];
    if (resource.id == name.id && std::strcmp(resource.type, type) == 0) {
      bytes.data = resource.data;
      bytes.size = resource.size;
      return true;
    }
  }
  return false;
}

bool loadFallbackImage(const ResourceName&, std::unique_ptr<Image>&) {
  return true;
}

}  // namespace platform
}  // namespace VSTGUI
