/*
 * Draws through one GDI+ graphics object that the constructor makes from a device context or an
 * image and the destructor deletes. Each GDI+ status goes to a LastStatus, which keeps the latest
 * failure even when later calls succeed. Every drawing call flushes synchronously before it
 * returns, so its output is on the target when the call ends. Pens, brushes and images are cast
 * down to their GDI+ classes to reach their native handles, so they must come from the matching
 * factory.
 */
#include "vstgui/platform/win32/GdiplusGraphics.h"

#include "vstgui/platform/win32/GdiplusImage.h"
#include "vstgui/platform/win32/GdiplusPen.h"
#include "vstgui/platform/win32/GdiplusSolidBrush.h"

namespace VSTGUI {
namespace platform {

using namespace gdiplus;

// Pixel offset mode is set only for device contexts; a graphics object on an image keeps GDI+'s
// default.
GdiplusGraphics::GdiplusGraphics(HDC deviceContext) {
  status.keep(GdipCreateFromHDC(deviceContext, &native));
  setQuality();
  status.keep(GdipSetPixelOffsetMode(native, PixelOffsetModeNone));
}

GdiplusGraphics::GdiplusGraphics(GpImage* image) {
  status.keep(GdipGetImageGraphicsContext(image, &native));
  setQuality();
}

// native stays null when creation failed, and then nothing is deleted.
GdiplusGraphics::~GdiplusGraphics() {
  if (native != nullptr) {
    GdipDeleteGraphics(native);
  }
}

void GdiplusGraphics::setQuality() {
  status.keep(GdipSetInterpolationMode(native, InterpolationModeLowQuality));
  status.keep(GdipSetPageUnit(native, UnitPixel));
}

// CombineModeReplace throws away any earlier clip instead of intersecting with it.
void GdiplusGraphics::setClip(int32_t left, int32_t top, int32_t width, int32_t height) {
  status.keep(GdipSetClipRectI(native, left, top, width, height, CombineModeReplace));
}

// Any smoothing value other than none selects antialiasing.
void GdiplusGraphics::setSmoothing(Smoothing smoothing) {
  status.keep(GdipSetSmoothingMode(
      native, smoothing == Smoothing::none ? SmoothingModeNone : SmoothingModeAntiAlias));
}

void GdiplusGraphics::drawLine(Pen& pen, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  status.keep(GdipDrawLineI(native, static_cast<GdiplusPen&>(pen).getNative(), x1, y1, x2, y2));
  status.keep(GdipFlush(native, FlushIntentionSync));
}

void GdiplusGraphics::fillRectangle(SolidBrush& brush, float x, float y, float width,
                                    float height) {
  status.keep(GdipFillRectangle(native, static_cast<GdiplusSolidBrush&>(brush).getNative(), x, y,
                                width, height));
  status.keep(GdipFlush(native, FlushIntentionSync));
}

void GdiplusGraphics::drawRectangle(Pen& pen, float x, float y, float width, float height) {
  status.keep(
      GdipDrawRectangle(native, static_cast<GdiplusPen&>(pen).getNative(), x, y, width, height));
  status.keep(GdipFlush(native, FlushIntentionSync));
}

// The source and destination rectangles have the same width and height, so the image is copied at
// scale 1. The attributes are created even for full alpha, where they go unused, and they are
// disposed after either path.
void GdiplusGraphics::drawImage(Image& image, int32_t sourceX, int32_t sourceY, int32_t destX,
                                int32_t destY, int32_t width, int32_t height, uint8_t alpha) {
  GpImage* source = static_cast<GdiplusImage&>(image).getNative();
  GpImageAttributes* attributes = nullptr;
  status.keep(GdipCreateImageAttributes(&attributes));
  if (alpha == 255) {
    status.keep(GdipDrawImageRectRectI(native, source, destX, destY, width, height, sourceX,
                                       sourceY, width, height, UnitPixel, nullptr, nullptr,
                                       nullptr));
  } else {
    drawImageFaded(source, sourceX, sourceY, destX, destY, width, height, alpha, attributes);
  }
  if (attributes != nullptr) {
    GdipDisposeImageAttributes(attributes);
  }
  status.keep(GdipFlush(native, FlushIntentionSync));
}

// The colour matrix is the identity except for the alpha diagonal. Alpha 128 scales each pixel's
// alpha by 128/255, about 0.502, so a fully opaque pixel lands at about half opacity. The source
// rectangle is first copied to the temporary bitmap at its origin, then drawn to the target
// through the attributes.
void GdiplusGraphics::drawImageFaded(GpImage* source, int32_t sourceX, int32_t sourceY,
                                     int32_t destX, int32_t destY, int32_t width, int32_t height,
                                     uint8_t alpha, GpImageAttributes* attributes) {
  ColorMatrix matrix{};
  matrix.m[0][0] = 1.0f;
  matrix.m[1][1] = 1.0f;
  matrix.m[2][2] = 1.0f;
  matrix.m[3][3] = static_cast<float>(alpha) / 255.0f;
  status.keep(GdipSetImageAttributesColorMatrix(attributes, ColorAdjustTypeBitmap, TRUE, &matrix,
                                                nullptr, ColorMatrixFlagsDefault));
  GpBitmap* temporary = nullptr;
  // A stride of 0 with null memory lets GDI+ allocate the temporary bitmap's pixels itself.
  status.keep(
      GdipCreateBitmapFromScan0(width, height, 0, PixelFormat32bppARGB, nullptr, &temporary));
  GpGraphics* temporaryGraphics = nullptr;
  status.keep(GdipGetImageGraphicsContext(temporary, &temporaryGraphics));
  status.keep(GdipDrawImageRectRectI(temporaryGraphics, source, 0, 0, width, height, sourceX,
                                     sourceY, width, height, UnitPixel, nullptr, nullptr, nullptr));
  status.keep(GdipDrawImageRectRectI(native, temporary, destX, destY, width, height, 0, 0, width,
                                     height, UnitPixel, attributes, nullptr, nullptr));
  // The graphics object is deleted before the bitmap it draws into.
  if (temporaryGraphics != nullptr) {
    GdipDeleteGraphics(temporaryGraphics);
  }
  if (temporary != nullptr) {
    GdipDisposeImage(temporary);
  }
}

}  // namespace platform
}  // namespace VSTGUI
