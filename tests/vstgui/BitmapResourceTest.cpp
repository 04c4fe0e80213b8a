// The editor's four embedded images load through CBitmap with their sizes;
// a missing identifier gives an empty bitmap; the graphics library runs from
// the first bitmap to the last.
#include <gtest/gtest.h>

#include "TestPng.h"
#include "resources/ResourceIds.h"
#include "vstgui/CBitmap.h"
#include "vstgui/COffscreenContext.h"
#include "vstgui/GDIPlusGlobals.h"

namespace VSTGUI {
namespace testing {
namespace {

// One row of the expected-size table: width and height in pixels, plus the height of one frame and
// the frame count, whose product must equal the full height (for the knob, 103 frames × 44 rows =
// 4532).
struct EmbeddedImage {
  int32_t id;
  int32_t width;
  int32_t height;
  int32_t frameHeight;
  int32_t frames;
};

// Each image must report the listed width and height, split into whole frames, and have a pixel
// buffer. The id goes into every message so a failure names its row.
TEST(EmbeddedImages, LoadWithTheirSizesAndWholeFrames) {
  const EmbeddedImage images[] = {
      {grumbox::kBackgroundImage, 500, 134, 134, 1},
      {grumbox::kKnobImage, 44, 4532, 44, 103},
      {grumbox::kSelectorImage, 56, 280, 56, 5},
      {grumbox::kButtonImage, 40, 50, 25, 2},  // off above, on below
  };
  for (const EmbeddedImage& image : images) {
    auto bitmap = own(new CBitmap(image.id));
    EXPECT_EQ(bitmap->getWidth(), image.width) << "image " << image.id;
    EXPECT_EQ(bitmap->getHeight(), image.height) << "image " << image.id;
    // Checks that the strip divides evenly: for the button, 2 frames of 25 rows give the 50-row
    // height.
    EXPECT_EQ(bitmap->getHeight(), image.frames * image.frameHeight) << "image " << image.id;
    EXPECT_NE(bitmap->getPixels(), nullptr) << "image " << image.id;
  }
}

// The background must have alpha 255 everywhere. Each knob pixel must be premultiplied: no colour
// channel above alpha, and a zero-alpha pixel all zeros.
TEST(EmbeddedImages, BackgroundIsOpaqueAndKnobStripPremultiplied) {
  auto background = own(new CBitmap(grumbox::kBackgroundImage));
  auto knob = own(new CBitmap(grumbox::kKnobImage));
  for (int32_t y = 0; y < background->getHeight(); ++y) {
    for (int32_t x = 0; x < background->getWidth(); ++x) {
      // ASSERT stops at the first bad pixel, so a broken background gives one message instead of
      // up to 500 × 134 = 67,000.
      ASSERT_EQ(pixelAt(*background, x, y)[3], 255) << "background " << x << "," << y;
    }
  }
  int transparent = 0;
  for (int32_t y = 0; y < knob->getHeight(); ++y) {
    for (int32_t x = 0; x < knob->getWidth(); ++x) {
      const Pixel pixel = pixelAt(*knob, x, y);
      ASSERT_TRUE(pixel[0] <= pixel[3] && pixel[1] <= pixel[3] && pixel[2] <= pixel[3])
          << "knob " << x << "," << y << " " << describe(pixel);
      if (pixel[3] == 0) {
        ++transparent;
        ASSERT_EQ(describe(pixel), "0,0,0,0") << "knob " << x << "," << y;
      }
    }
  }
  // A round knob in a square frame leaves the corners clear.
  EXPECT_GT(transparent, 0);
}

// An unknown identifier gives a 0×0 bitmap, and drawing it onto a 4×4 off-screen image leaves
// every pixel 0,0,0,0.
TEST(MissingImage, IsEmptyAndDrawsNothing) {
  auto missing = own(new CBitmap(kNoSuchResource));
  EXPECT_EQ(missing->getWidth(), 0);
  EXPECT_EQ(missing->getHeight(), 0);
  // The test expects true here even though the width stays 0, so this return value alone does not
  // show whether an image arrived.
  EXPECT_TRUE(missing->loadFromResource(ResourceId("no such name")));
  EXPECT_EQ(missing->getWidth(), 0);

  auto context = own(new COffscreenContext(nullptr, 4, 4, kBlackCColor));
  missing->draw(context.get(), CRect(0, 0, 4, 4));
  for (int32_t y = 0; y < 4; ++y) {
    for (int32_t x = 0; x < 4; ++x) {
      EXPECT_EQ(describe(pixelAt(*context->getBitmap(), x, y)), "0,0,0,0");
    }
  }
}

// loadFromPath on a bitmap that already holds an image returns false and discards the old image,
// leaving it 0×0 with no pixel buffer.
TEST(LoadFromPath, DisposesAndFails) {
  auto bitmap = own(new CBitmap(grumbox::kButtonImage));
  EXPECT_FALSE(bitmap->loadFromPath("button.png"));
  EXPECT_EQ(bitmap->getWidth(), 0);
  EXPECT_EQ(bitmap->getHeight(), 0);
  EXPECT_EQ(bitmap->getPixels(), nullptr);
}

// GDIPlusGlobals behaves as a count shared by all bitmaps. The first live bitmap creates it with
// count 1, each further bitmap adds one, and releasing the last makes get() null again.
TEST(GraphicsStartup, FirstBitmapStartsItAndLastStopsIt) {
  // Needs every earlier test to have released its bitmaps, otherwise the counts below start too
  // high.
  ASSERT_EQ(GDIPlusGlobals::get(), nullptr) << "a bitmap of another test is still alive";
  auto first = own(new CBitmap(grumbox::kBackgroundImage));
  ASSERT_NE(GDIPlusGlobals::get(), nullptr);
  EXPECT_EQ(GDIPlusGlobals::get()->getNbReference(), 1);
  // A blank 10×10 bitmap counts just like one loaded from a resource.
  auto second = own(new CBitmap(10, 10));
  EXPECT_EQ(GDIPlusGlobals::get()->getNbReference(), 2);
  first.reset();
  EXPECT_EQ(GDIPlusGlobals::get()->getNbReference(), 1);
  second.reset();
  EXPECT_EQ(GDIPlusGlobals::get(), nullptr);

  // It starts again for the next bitmap, which loads and draws as before.
  auto again = own(new CBitmap(grumbox::kButtonImage));
  ASSERT_NE(GDIPlusGlobals::get(), nullptr);
  // Both this context and the button bitmap are released before the final check expects get() to
  // be null.
  auto context = own(new COffscreenContext(nullptr, 40, 50, kBlackCColor));
  again->draw(context.get(), CRect(0, 0, 40, 50));
  // (20, 40) lies in the lower frame of the 40×50 button image. The drawn copy must match the
  // source there, showing that drawing works after the restart.
  EXPECT_EQ(describe(pixelAt(*context->getBitmap(), 20, 40)), describe(pixelAt(*again, 20, 40)));
  context.reset();
  again.reset();
  EXPECT_EQ(GDIPlusGlobals::get(), nullptr);
}

}  // namespace
}  // namespace testing
}  // namespace VSTGUI
