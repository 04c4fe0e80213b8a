// Resources on Windows: the module's own, found by name or integer
// identifier. Images not stored as "PNG" are decoded by GDI+, from a "DATA"
// resource through a stream or from a bitmap resource.
#include <new>
#include <string>

#include "vstgui/platform/Resources.h"
#include "vstgui/platform/win32/GdiplusFlat.h"
#include "vstgui/platform/win32/GdiplusImage.h"
#include "vstgui/platform/win32/ModuleInstance.h"
#include "vstgui/platform/win32/ResourceStream.h"

namespace VSTGUI {
namespace platform {

namespace {

using namespace gdiplus;

LPCSTR narrowNameOf(const ResourceName& name) {
  return name.name != nullptr ? name.name : MAKEINTRESOURCEA(name.id);
}

// GDI+ takes bitmap resource names as wide text.
std::wstring wideNameOf(const char* name) {
  const int length = MultiByteToWideChar(CP_ACP, 0, name, -1, nullptr, 0);
  std::wstring wide(static_cast<size_t>(length > 0 ? length : 1), L'\0');
  MultiByteToWideChar(CP_ACP, 0, name, -1, &wide[0], length);
  return wide;
}

// The image decoded from the "DATA" resource, or null when there is none.
std::unique_ptr<Image> imageFromData(const ResourceName& name) {
  auto* stream = new (std::nothrow) ResourceStream();
  if (stream == nullptr) {
    return nullptr;
  }
  std::unique_ptr<Image> image;
  if (stream->open(getModuleInstance(), narrowNameOf(name), "DATA")) {
    GpBitmap* bitmap = nullptr;
    const GpStatus status = GdipCreateBitmapFromStreamICM(stream, &bitmap);
    image.reset(new (std::nothrow) GdiplusImage(bitmap, status));
  }
  stream->Release();
  return image;
}

std::unique_ptr<Image> imageFromBitmapResource(const ResourceName& name) {
  GpBitmap* bitmap = nullptr;
  GpStatus status = Ok;
  if (name.name != nullptr) {
    const std::wstring wide = wideNameOf(name.name);
    status = GdipCreateBitmapFromResource(getModuleInstance(), wide.c_str(), &bitmap);
  } else {
    status = GdipCreateBitmapFromResource(getModuleInstance(), MAKEINTRESOURCEW(name.id), &bitmap);
  }
  return std::unique_ptr<Image>(new (std::nothrow) GdiplusImage(bitmap, status));
}

}  // namespace

bool findResource(const ResourceName& name, const char* type, ResourceBytes& bytes) {
  HMODULE module = getModuleInstance();
  HRSRC resource = FindResourceA(module, narrowNameOf(name), type);
  HGLOBAL loaded = resource != nullptr ? LoadResource(module, resource) : nullptr;
  if (loaded == nullptr) {
    return false;
  }
  bytes.data = static_cast<const uint8_t*>(LockResource(loaded));
  bytes.size = bytes.data != nullptr ? SizeofResource(module, resource) : 0;
  return true;
}

bool loadFallbackImage(const ResourceName& name, std::unique_ptr<Image>& image) {
  image = imageFromData(name);
  if (!image) {
    image = imageFromBitmapResource(name);
  }
  return image != nullptr;
}

}  // namespace platform
}  // namespace VSTGUI
