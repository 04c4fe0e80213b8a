/*
 * Draws the frame into a black off-screen context, reads pixel i from byte 4*i as blue, green,
 * red, alpha, and packs each pixel into 0xRRGGBB.
 */
#include "FramePicture.h"

#include "vstgui/CBitmap.h"
#include "vstgui/COffscreenContext.h"

Picture offscreenPicture(VSTGUI::CFrame& frame, int width, int height) {
  auto* context =
      new VSTGUI::COffscreenContext(&frame, width, height, VSTGUI::CColor{0, 0, 0, 255});
  frame.drawRect(context, VSTGUI::CRect(0, 0, width, height));
  const uint8_t* pixels = context->getBitmap()->getPixels();
  Picture picture;
  for (int i = 0; i < width * height; ++i) {
    const uint8_t* bgra = pixels + 4 * i;
    // The alpha byte, bgra[3], is dropped.
    picture.push_back(uint32_t{bgra[2]} << 16 | uint32_t{bgra[1]} << 8 | bgra[0]);
  }
  context->release();
  return picture;
}
