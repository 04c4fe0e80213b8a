/*
 * Wraps one cairo context per target. Each drawing method returns early when the context is null
 * and sets its own source and stroke state, because the context keeps that state between calls.
 * Each method ends in finish, which records a failure in lastStatus and flushes the surface so
 * that its memory holds the pixels.
 */
#include "vstgui/platform/x11/CairoGraphics.h"

#include "vstgui/platform/x11/CairoImage.h"
#include "vstgui/platform/x11/CairoPen.h"
#include "vstgui/platform/x11/CairoSolidBrush.h"

namespace VSTGUI {
namespace platform {

namespace {

// Pixel (x, y) covers x to x + 1: its centre is half a pixel further on.
constexpr double kPixelCentre = 0.5;

}  // namespace

CairoGraphics::CairoGraphics(cairo_surface_t* surface) {
  if (surface == nullptr) {
    lastStatus = CAIRO_STATUS_NULL_POINTER;
    return;
  }
  context = cairo_create(surface);
  cairo_set_antialias(context, CAIRO_ANTIALIAS_NONE);
  finish();
}

CairoGraphics::~CairoGraphics() {
  if (context != nullptr) {
    cairo_destroy(context);
  }
}

void CairoGraphics::setClip(int32_t left, int32_t top, int32_t width, int32_t height) {
  if (context == nullptr) {
    return;
  }
  // Resetting first makes the rectangle replace the previous clip instead of narrowing it.
  cairo_reset_clip(context);
  cairo_rectangle(context, left, top, width, height);
  cairo_clip(context);
  finish();
}

void CairoGraphics::setSmoothing(Smoothing smoothing) {
  if (context == nullptr) {
    return;
  }
  cairo_set_antialias(
      context, smoothing == Smoothing::none ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_DEFAULT);
  finish();
}

void CairoGraphics::drawLine(Pen& pen, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (context == nullptr) {
    return;
  }
  static_cast<CairoPen&>(pen).applyTo(context);
  // Square caps reach half a pixel past each end: both end pixels are drawn.
  cairo_set_line_cap(context, CAIRO_LINE_CAP_SQUARE);
  // A 1-pixel line from (0, 0) to (3, 0) runs from x 0.5 to 3.5 on row 0. With its caps it covers
  // x 0 to 4, which colours columns 0 to 3.
  cairo_move_to(context, x1 + kPixelCentre, y1 + kPixelCentre);
  cairo_line_to(context, x2 + kPixelCentre, y2 + kPixelCentre);
  cairo_stroke(context);
  finish();
}

void CairoGraphics::fillRectangle(SolidBrush& brush, float x, float y, float width, float height) {
  if (context == nullptr) {
    return;
  }
  setSourceColor(context, static_cast<CairoSolidBrush&>(brush).getColor());
  cairo_rectangle(context, x, y, width, height);
  cairo_fill(context);
  finish();
}

void CairoGraphics::drawRectangle(Pen& pen, float x, float y, float width, float height) {
  if (context == nullptr) {
    return;
  }
  static_cast<CairoPen&>(pen).applyTo(context);
  cairo_set_line_cap(context, CAIRO_LINE_CAP_BUTT);
  // With butt caps and the half-pixel shift, an outline at x 2 with width 4 strokes x 2.5 and 6.5,
  // so a 1-pixel pen colours columns 2 and 6.
  cairo_rectangle(context, x + kPixelCentre, y + kPixelCentre, width, height);
  cairo_stroke(context);
  finish();
}

void CairoGraphics::drawImage(Image& image, int32_t sourceX, int32_t sourceY, int32_t destX,
                              int32_t destY, int32_t width, int32_t height, uint8_t alpha) {
  if (context == nullptr) {
    return;
  }
  cairo_surface_t* source = static_cast<CairoImage&>(image).getSurface();
  if (source == nullptr) {
    // Drawing an image that could not be made fails this call only.
    lastStatus = image.getLastStatus();
    return;
  }
  // Save and restore keep this clip and this source from reaching later calls.
  cairo_save(context);
  cairo_rectangle(context, destX, destY, width, height);
  cairo_clip(context);
  // Places the surface so that source pixel (sourceX, sourceY) lands at (destX, destY): sourceX 10
  // and destX 2 put the surface's origin at x -8.
  cairo_set_source_surface(context, source, destX - sourceX, destY - sourceY);
  cairo_pattern_set_filter(cairo_get_source(context), CAIRO_FILTER_FAST);
  if (alpha == 255) {
    cairo_paint(context);
  } else {
    cairo_paint_with_alpha(context, alpha / 255.0);
  }
  cairo_restore(context);
  finish();
}

void CairoGraphics::finish() {
  // Cairo keeps a context's first error, so later successful calls never clear lastStatus once it
  // is set.
  const cairo_status_t status = cairo_status(context);
  if (status != CAIRO_STATUS_SUCCESS) {
    lastStatus = status;
  }
  cairo_surface_flush(cairo_get_target(context));
}

}  // namespace platform
}  // namespace VSTGUI
