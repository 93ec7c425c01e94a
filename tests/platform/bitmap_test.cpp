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

// The display conversion works by rows; every format gives the colours the
// single-pixel accessor gives, also for indices past a short palette.
TEST(Bitmap, RowsConvertLikeSinglePixels) {
  using plat::PixelFormat;
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return uint8_t(seed >> 16);
  };
  for (PixelFormat pf : {PixelFormat::pf1bit, PixelFormat::pf4bit, PixelFormat::pf8bit, PixelFormat::pf15bit,
                         PixelFormat::pf16bit, PixelFormat::pf24bit, PixelFormat::pf32bit, PixelFormat::pfDevice}) {
    plat::Bitmap b;
    b.setPixelFormat(pf);
    b.setSize(13, 3);
    b.setPalette({{0, 0, 0, 0}, {10, 20, 30, 0}, {200, 100, 50, 0}});
    for (int y = 0; y < 3; ++y)
      for (size_t i = 0; i < b.bytesPerLine(); ++i) b.scanLine(y)[i] = next();
    std::vector<uint32_t> row(13);
    for (int y = 0; y < 3; ++y) {
      b.rowToArgb(y, row.data());
      for (int x = 0; x < 13; ++x) {
        const uint32_t want = b.pixel(x, y) | (pf == PixelFormat::pf32bit ? 0u : 0xFF000000u);
        EXPECT_EQ(row[size_t(x)], want) << int(pf) << " " << x << "," << y;
      }
    }
  }
}

}  // namespace
