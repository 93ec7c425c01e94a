#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/bild.h"
#include "platform/bitmap.h"
#include "platform/dc.h"
#include "platform/metafile.h"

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

// The picture the screen draws shows the rows as they are where it can,
// instead of converting them: for every pixel format it paints, scaled and
// in both raster operations, and records into a metafile exactly what the
// converted 0xAARRGGBB picture does; it stays unchanged when the bitmap is
// written or freed afterwards.
TEST(Bitmap, PictureEqualsTheConvertedPixelsInEveryFormat) {
  using plat::PixelFormat;
  uint32_t seed = 4711;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return uint8_t(seed >> 16);
  };
  constexpr int W = 13, H = 7;
  // Before: every row converted into a picture of 0xAARRGGBB pixels.
  auto umgewandelt = [](const plat::Bitmap& b) {
    std::vector<uint32_t> px(size_t(b.width()) * size_t(b.height()));
    for (int y = 0; y < b.height(); ++y) b.rowToArgb(y, px.data() + size_t(y) * size_t(b.width()));
    return plat::createBitmapFromPixels(b.width(), b.height(), px.data());
  };
  // Painted at 1:1, enlarged and reduced, copied and ANDed, over a coloured
  // ground: the pixels, and the records of a metafile.
  struct Abbild {
    std::vector<plat::ColorRef> pixel;
    std::string emf;
  };
  auto abbilden = [](plat::Hbitmap h) {
    Abbild a;
    plat::Hdc dc = plat::createImageDC(120, 60, plat::rgb(90, 160, 230));
    plat::stretchBitmapRop(dc, 0, 0, W, H, h, plat::SRCCOPY);
    plat::stretchBitmapRop(dc, 15, 0, 3 * W + 1, 5 * H, h, plat::SRCCOPY);
    plat::stretchBitmapRop(dc, 60, 0, 3 * W, 5 * H + 2, h, plat::SRCAND);
    plat::stretchBitmapRop(dc, 100, 0, 7, 4, h, plat::SRCCOPY);
    plat::stretchBitmapRop(dc, 100, 40, 6, 5, h, plat::SRCAND);
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 120; ++x) a.pixel.push_back(plat::getPixel(dc, x, y));
    plat::deleteDC(dc);
    plat::Hdc mf = plat::createMetafileDC(60, 40, "", true);
    plat::stretchBitmapRop(mf, 2, 3, 3 * W, 2 * H, h, plat::SRCCOPY);
    plat::stretchBitmapRop(mf, 5, 20, W, H, h, plat::SRCAND);
    a.emf = plat::closeMetafileDC(mf).emf;
    return a;
  };
  for (PixelFormat pf : {PixelFormat::pf1bit, PixelFormat::pf4bit, PixelFormat::pf8bit, PixelFormat::pf15bit,
                         PixelFormat::pf16bit, PixelFormat::pf24bit, PixelFormat::pf32bit, PixelFormat::pfDevice,
                         PixelFormat::pfCustom}) {
    SCOPED_TRACE(int(pf));
    auto b = std::make_unique<plat::Bitmap>();
    b->setPixelFormat(pf);
    b->setSize(W, H);
    // A short palette: indices past it are black.
    b->setPalette({{250, 250, 250, 0}, {10, 20, 30, 0}, {200, 100, 50, 7}});
    for (int y = 0; y < H; ++y)
      for (size_t i = 0; i < b->bytesPerLine(); ++i) b->scanLine(y)[i] = next();
    if (pf == PixelFormat::pf32bit)  // opaque, clear and half-covering pixels
      for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) b->scanLine(y)[4 * x + 3] = uint8_t((x + y) % 3 == 0 ? 255 : (x + y) % 3 == 1 ? 0 : 128);
    plat::Hbitmap vorher = umgewandelt(*b);
    plat::Hbitmap bild = b->toPicture();
    ASSERT_TRUE(bool(bild));
    EXPECT_EQ(plat::bitmapSize(bild).cx, W);
    EXPECT_EQ(plat::bitmapSize(bild).cy, H);
    const Abbild soll = abbilden(vorher);
    const Abbild ist = abbilden(bild);
    EXPECT_EQ(ist.pixel, soll.pixel);
    EXPECT_EQ(ist.emf, soll.emf);
    // A copy of the bitmap and the bitmap itself written: the picture keeps
    // what it showed, the copy its own rows.
    plat::Bitmap kopie = *b;
    for (int y = 0; y < H; ++y)
      for (size_t i = 0; i < b->bytesPerLine(); ++i) b->scanLine(y)[i] = uint8_t(~b->scanLine(y)[i]);
    EXPECT_EQ(abbilden(bild).pixel, soll.pixel);
    plat::Hbitmap vonkopie = umgewandelt(kopie);
    EXPECT_EQ(abbilden(vonkopie).pixel, soll.pixel);
    // The picture outlives its bitmap.
    b.reset();
    EXPECT_EQ(abbilden(bild).pixel, soll.pixel);
    for (plat::Hbitmap h : {vorher, bild, vonkopie}) plat::deleteBitmap(h);
  }
}

}  // namespace
