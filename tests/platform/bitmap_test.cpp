#include <gtest/gtest.h>

#include "platform/bitmap.h"
#include "platform/dc.h"

namespace {

TEST(Bitmap, PixelFormatsRowsAndPicture) {
  using plat::PixelFormat;
  struct Case {
    PixelFormat pf;
    std::vector<uint8_t> row;
    uint32_t want;  // pixel 1 as 0xAARRGGBB
  };
  plat::Palette pal{{0, 0, 0, 0}, {10, 20, 30, 0}};
  const std::vector<Case> cases = {
      {PixelFormat::pf1bit, {0x40}, 0xFF0A141Eu},
      {PixelFormat::pf4bit, {0x01}, 0xFF0A141Eu},
      {PixelFormat::pf8bit, {0, 1}, 0xFF0A141Eu},
      {PixelFormat::pf15bit, {0, 0, 0x1F, 0x7C}, 0xFFFF00FFu},
      {PixelFormat::pf16bit, {0, 0, 0xE0, 0x07}, 0xFF00FF00u},
      {PixelFormat::pf24bit, {0, 0, 0, 3, 2, 1}, 0xFF010203u},
      {PixelFormat::pf32bit, {0, 0, 0, 0, 3, 2, 1, 0x80}, 0x80010203u},
  };
  for (const Case& c : cases) {
    plat::Bitmap b;
    b.setPixelFormat(c.pf);
    b.setSize(3, 2);
    b.setPalette(pal);
    EXPECT_EQ(b.bytesPerLine() % 4, 0u);
    std::copy(c.row.begin(), c.row.end(), b.scanLine(1));
    EXPECT_EQ(b.pixel(1, 1), c.want) << int(c.pf);
    EXPECT_EQ(b.scanLine(2), nullptr);
    plat::Hbitmap h = b.toPicture();
    ASSERT_TRUE(bool(h));
    EXPECT_EQ(plat::bitmapSize(h).cx, 3);
    plat::deleteBitmap(h);
  }
  plat::Bitmap e;
  EXPECT_FALSE(bool(e.toPicture()));
}

}  // namespace
