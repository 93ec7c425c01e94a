#include <gtest/gtest.h>

#include <cstring>

#include "bildvergleich.h"
#include "imageformats/sgi.h"

namespace {

using namespace bildtest;

class SgiFiles : public Files {};

TEST_F(SgiFiles, IndependentWritersMatchImageMagicksReading) {
  sh("convert " + source(37, 23) + " -depth 8 src.ppm");
  sh("convert src.ppm -compress RLE im_rle.sgi && convert src.ppm -compress None im_raw.sgi");
  sh("convert src.ppm -alpha set -channel A -fx 'j/h' +channel -compress RLE im_alpha.sgi");
  sh("convert src.ppm -colorspace gray -compress RLE im_gray.sgi");
  sh("convert src.ppm -depth 16 im_wide.sgi && convert src.ppm -colorspace gray -depth 16 im_widegray.sgi");
  sh("pnmtosgi -rle src.ppm > nb_rle.sgi && pnmtosgi -verbatim src.ppm > nb_raw.sgi");
  sh("ppmtopgm src.ppm | pnmtosgi -rle > nb_gray.sgi");
  for (const char* f : {"im_rle.sgi", "im_raw.sgi", "im_gray.sgi", "nb_rle.sgi", "nb_raw.sgi", "nb_gray.sgi"}) {
    loadAndCompare<TSGIGraphic>(f);
    EXPECT_EQ(RasterFormatList().GraphicFromContent(path(f)), &TSGIGraphic::ClassInfo) << f;
  }
  loadAndCompare<TSGIGraphic>("im_alpha.sgi", 0, true);
  // 16-bit samples become 8-bit ones.
  loadAndCompare<TSGIGraphic>("im_wide.sgi", 1);
  loadAndCompare<TSGIGraphic>("im_widegray.sgi", 1);
  TSGIGraphic g;
  g.LoadFromFile(path("nb_gray.sgi"));
  EXPECT_EQ(g.pixelFormat(), plat::PixelFormat::pf8bit);
  EXPECT_EQ(g.palette().size(), 256u);
}

// A 512-byte big-endian header: magic 474, storage (1 run-length), bytes a
// sample, dimension, width, height, channels; raw planes follow, channel
// after channel, each from the image's last row up.
Bytes sgiHeader(uint8_t storage, uint8_t bpc, unsigned dim, unsigned w, unsigned h, unsigned z) {
  Bytes b;
  put16be(b, 474);
  b.insert(b.end(), {storage, bpc});
  put16be(b, dim);
  put16be(b, w);
  put16be(b, h);
  put16be(b, z);
  b.resize(512, 0);
  return b;
}

TEST_F(SgiFiles, PlanesTablesAndLimits) {
  // Raw, 2 bytes a sample, 2 x 1: the green plane starts at 512 + h * w * 2.
  Bytes wide = sgiHeader(0, 2, 3, 2, 1, 3);
  for (unsigned v : {0xFFFFu, 0x0000u, 0x8080u, 0x4000u, 0x0101u, 0xFFFFu}) put16be(wide, v);
  TSGIGraphic g;
  TMemoryStream sw(wide);
  g.LoadFromStream(sw);
  EXPECT_EQ(g.pixel(0, 0), 0xFFFF8001u);
  EXPECT_EQ(g.pixel(1, 0), 0xFF003FFFu);

  // Run-length with a row table pointing past the end, and a packed
  // length far beyond the row: what can be read is used, the rest is 0.
  Bytes rle = sgiHeader(1, 1, 2, 3, 2, 1);
  put32be(rle, 512 + 16);
  put32be(rle, 0x7FFFFFF0);
  put32be(rle, 0xFFFFFFFF);
  put32be(rle, 4);
  rle.insert(rle.end(), {0x03, 9, 0, 0});  // a run of 3 nines, then the end
  TMemoryStream sr(rle);
  g.LoadFromStream(sr);
  ASSERT_EQ(g.height(), 2);
  EXPECT_EQ(g.pixel(2, 1), 0xFF090909u);  // the file's first row is the last scan line
  EXPECT_EQ(g.pixel(0, 0), 0xFF000000u);

  // Refused before anything is allocated.
  struct Case {
    const char* what;
    Bytes bytes;
  } refused[] = {{"5 channels", sgiHeader(0, 1, 3, 2, 2, 5)},
                 {"3 bytes a sample", sgiHeader(0, 3, 3, 2, 2, 3)},
                 {"0 channels", sgiHeader(0, 1, 3, 2, 2, 0)},
                 {"dimension 0", sgiHeader(0, 1, 0, 2, 2, 1)},
                 {"dimension 4", sgiHeader(0, 1, 4, 2, 2, 3)},
                 {"wrong magic", [] { Bytes b = sgiHeader(0, 1, 3, 2, 2, 3); b[1] = 0; return b; }()}};
  for (auto& c : refused) {
    c.bytes.resize(c.bytes.size() + 64, 1);
    TMemoryStream s(c.bytes);
    EXPECT_THROW(g.LoadFromStream(s), EInvalidGraphic) << c.what;
  }
  Bytes noTable = sgiHeader(1, 1, 3, 30000, 30000, 4);
  TMemoryStream st(noTable);
  EXPECT_THROW(g.LoadFromStream(st), EInvalidGraphic);
  Bytes shortTable = sgiHeader(1, 1, 3, 4, 4, 3);
  shortTable.resize(600, 0);
  TMemoryStream ss(shortTable);
  EXPECT_THROW(g.LoadFromStream(ss), EReadError);
}

// A Photo-CD image pack as the reader sees it: 6144 header bytes with "PCD"
// at 2048 (or "PCD_OPA" at 0 for an overview pack), the image count at 10
// (16 bits, big-endian) and the rotation in the low two bits of byte 3586;
// the base image from sector 96 (2048-byte sectors): per pair of rows 768
// luma bytes for each row, then 384 bytes of each chroma component.
Bytes pcdPack(uint8_t rotation, uint8_t (*luma)(unsigned x, unsigned y)) {
  Bytes b(96 * 2048, 0);
  std::memcpy(b.data() + 2048, "PCD_IPI", 7);
  b[11] = 1;
  b[3586] = rotation;
  for (unsigned y = 0; y < 512; y += 2) {
    for (unsigned r = 0; r < 2; ++r)
      for (unsigned x = 0; x < 768; ++x) b.push_back(luma(x, y + r));
    b.insert(b.end(), 384, 156);  // chroma at their zero points: gray
    b.insert(b.end(), 384, 137);
  }
  return b;
}

uint8_t ramp(unsigned x, unsigned y) { return uint8_t(x / 4 + (y % 2) * 16); }

TEST(PhotoCd, BaseImageRotationAndSignature) {
  Bytes pack = pcdPack(0, ramp);
  TMemoryStream s(pack);
  ASSERT_TRUE(TPCDGraphic::CanLoad(s));
  TPCDGraphic g;
  g.LoadFromStream(s);
  ASSERT_EQ(g.width(), 768);
  ASSERT_EQ(g.height(), 512);
  EXPECT_EQ(g.ImageProperties().ImageCount, 1);
  for (auto [x, y] : {std::pair{0, 0}, {767, 0}, {400, 1}, {100, 511}}) {
    uint32_t v = ramp(unsigned(x), unsigned(y));
    EXPECT_EQ(g.pixel(x, y), 0xFF000000u | v << 16 | v << 8 | v) << x << "," << y;
  }
  // Rotation 1: 512 x 768, the first scan line holds the stored image's
  // rightmost column; rotation 3 the other way round.
  Bytes left = pcdPack(1, ramp), right = pcdPack(3, ramp);
  TMemoryStream sl(left), sr(right);
  TPCDGraphic l, r;
  l.LoadFromStream(sl);
  r.LoadFromStream(sr);
  ASSERT_EQ(l.width(), 512);
  ASSERT_EQ(l.height(), 768);
  for (int y : {0, 1}) {
    uint32_t v = ramp(767, unsigned(y));
    EXPECT_EQ(l.pixel(y, 0), 0xFF000000u | v << 16 | v << 8 | v);
    EXPECT_EQ(r.pixel(511 - y, 767), 0xFF000000u | v << 16 | v << 8 | v);
  }
  // Without a signature: an error, not an empty picture; short packs are
  // read errors.
  Bytes none = pack;
  none[2048] = 'X';
  TMemoryStream sn(none);
  EXPECT_FALSE(TPCDGraphic::CanLoad(sn));
  EXPECT_THROW(g.LoadFromStream(sn), EInvalidGraphic);
  Bytes cut(pack.begin(), pack.end() - 1000);
  TMemoryStream sc(cut);
  EXPECT_THROW(g.LoadFromStream(sc), EReadError);
}

TEST(PhotoCd, DoublingAPlane) {
  uint8_t one[4] = {10};
  TPCDGraphic::DoublePlane(one, 4, 1, 1, 2);
  EXPECT_EQ(Bytes(one, one + 4), (Bytes{10, 10, 10, 10}));
  uint8_t row[8] = {0, 100};
  TPCDGraphic::DoublePlane(row, 8, 2, 1, 4);
  EXPECT_EQ(Bytes(row, row + 4), (Bytes{0, 50, 100, 100}));
  // Two rows: the odd row between them takes the means of its neighbours.
  // Rows 4 bytes apart: 0 100 and 200 50.
  uint8_t plane[16] = {0, 100, 0, 0, 200, 50, 0, 0};
  TPCDGraphic::DoublePlane(plane, 16, 2, 2, 4);
  EXPECT_EQ(Bytes(plane, plane + 4), (Bytes{0, 50, 100, 100}));
  EXPECT_EQ(Bytes(plane + 4, plane + 8), (Bytes{100, 88, 75, 75}));
  EXPECT_EQ(Bytes(plane + 8, plane + 12), (Bytes{200, 125, 50, 50}));
  EXPECT_EQ(Bytes(plane + 12, plane + 16), (Bytes{200, 125, 50, 50}));
  // A plane too small for the doubling is left alone.
  uint8_t small[3] = {1, 2, 3};
  TPCDGraphic::DoublePlane(small, 3, 2, 1, 4);
  EXPECT_EQ(Bytes(small, small + 3), (Bytes{1, 2, 3}));
}

}  // namespace
