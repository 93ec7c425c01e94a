#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "bildvergleich.h"
#include "imageformats/eps.h"
#include "imageformats/kleinformate.h"
#include "imageformats/ppm.h"
#include "imageformats/targa.h"

namespace {

using namespace bildtest;

class PpmFiles : public Files {};
class SmallFormats : public Files {};

Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

auto loadPpm = loadBytes<TPPMGraphic>;

TEST_F(PpmFiles, IndependentWritersRawAndPlainAtBothDepths) {
  sh("convert " + source(37, 23) + " -depth 8 src.ppm");
  sh("ppmtopgm src.ppm > g.pgm && pgmtopbm -threshold g.pgm > b.pbm");
  sh("convert src.ppm -compress none im_plain.ppm && convert g.pgm -compress none im_plain.pgm");
  sh("convert b.pbm -compress none im_plain.pbm");
  for (const char* f : {"src", "g", "b"}) {
    std::string ext = f == std::string("src") ? ".ppm" : f == std::string("g") ? ".pgm" : ".pbm";
    sh(std::string("pnmtoplainpnm ") + f + ext + " > plain_" + f + ext);
    if (ext != ".pbm") {
      sh(std::string("pamdepth 65535 ") + f + ext + " > wide_" + f + ext);
      sh(std::string("pamdepth 65535 ") + f + ext + " | pnmtoplainpnm > plainwide_" + f + ext);
    }
  }
  for (const char* f : {"src.ppm", "g.pgm", "b.pbm", "im_plain.ppm", "im_plain.pgm", "im_plain.pbm", "plain_src.ppm",
                        "plain_g.pgm", "plain_b.pbm"}) {
    loadAndCompare<TPPMGraphic>(f);
    EXPECT_EQ(RasterFormatList().GraphicFromContent(path(f)), &TPPMGraphic::ClassInfo) << f;
  }
  // Maximum value 65535: two bytes a raw sample, scaled to 8 bits.
  for (const char* f : {"wide_src.ppm", "wide_g.pgm", "plainwide_src.ppm", "plainwide_g.pgm"})
    loadAndCompare<TPPMGraphic>(f, 1);
}

TEST_F(PpmFiles, HeaderTokensAndSamples) {
  // Magic, width and height on one line, comments between the numbers.
  auto a = loadPpm(text("P2 3 1\n# a comment\n255 # another\n0 128 255\n"));
  ASSERT_EQ(a->width(), 3);
  EXPECT_EQ(a->pixel(1, 0), 0xFF808080u);
  // The maximum value scales the samples.
  auto m = loadPpm(text("P2\n2 1\n15\n15 5\n"));
  EXPECT_EQ(m->pixel(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(m->pixel(1, 0), 0xFF555555u);
  // A P1 file of width 10: the second byte holds two pixels in its high bits;
  // the digits need no blanks between them.
  auto b = loadPpm(text("P1\n10 1\n1000000001 1\n"));
  ASSERT_EQ(b->pixelFormat(), plat::PixelFormat::pf1bit);
  EXPECT_EQ(b->scanLine(0)[0], 0x80);
  EXPECT_EQ(b->scanLine(0)[1], 0x40);
  EXPECT_EQ(b->pixel(0, 0), 0xFF000000u);  // 1 is black
  EXPECT_EQ(b->pixel(1, 0), 0xFFFFFFFFu);
  // P6 and P3 of the same picture give the same bitmap.
  Bytes raw = text("P6\n2 1\n255\n");
  raw.insert(raw.end(), {10, 20, 30, 200, 100, 0});
  auto r = loadPpm(raw);
  auto p = loadPpm(text("P3 2 1 255 10 20 30 200 100 0"));
  for (int x = 0; x < 2; ++x) EXPECT_EQ(r->pixel(x, 0), p->pixel(x, 0));
  EXPECT_EQ(r->pixel(0, 0), 0xFF0A141Eu);
}

TEST_F(PpmFiles, BadFilesAreRefused) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"no P", "Q6\n1 1\n255\nabc", "Cannot load image. Invalid or unexpected PBM, PGM or PPM image format."},
      {"kind 7", "P7\n1 1\n255\nabc", "Cannot load image. Invalid or unexpected PBM, PGM or PPM image format."},
      {"short raw data", "P5\n4 4\n255\nabc", "Stream read error in PPM file."},
      {"short plain data", "P2 2 2 255 1 2 3", "Stream read error in PPM file."},
      {"width beyond the limit", "P5\n99999999999999999999 1\n255\n",
       "Cannot load image. Invalid or unexpected PBM, PGM or PPM image format."},
      {"maximum value 0", "P5 1 1 0 a", "Cannot load image. Invalid or unexpected PBM, PGM or PPM image format."},
      {"maximum value above 65535", "P5 1 1 65536 ab",
       "Cannot load image. Invalid or unexpected PBM, PGM or PPM image format."},
      {"letter in a number", "P2 2 x 255 1 2", "Cannot load image. Invalid or unexpected PBM, PGM or PPM image format."},
      {"P1 with a 2", "P1 2 1 1 2", "Cannot load image. Invalid or unexpected PBM, PGM or PPM image format."},
  };
  for (const auto& c : cases) {
    try {
      loadPpm(text(c.bytes));
      ADD_FAILURE() << c.what << " loaded";
    } catch (const EInvalidGraphic& e) {
      EXPECT_STREQ(e.what(), c.message) << c.what;
    }
  }
}

// --- CUT ---
// A CUT file: width and height (16 bits each, little-endian), 2 more bytes,
// then per line a 2-byte length, packets (bit 7 set: run of the low 7 bits
// times the next byte; else that many literal bytes) and a 0 byte.
// Its palette file: 16-bit entry count minus one at 12 of the first 512-byte
// block, entries of three 16-bit values (red, green, blue; low byte counts)
// from 40 on; an entry never straddles a block.
TEST_F(SmallFormats, CutWithAndWithoutItsPalette) {
  Bytes cut{3, 0, 2, 0, 0, 0};
  cut.insert(cut.end(), {5, 0, 0x83, 7, 0});            // line 0: 7 7 7
  cut.insert(cut.end(), {6, 0, 0x02, 1, 2, 0x81, 3, 0});  // line 1: 1 2 3
  writeFile(path("a.cut"), cut);
  TCUTGraphic g;
  g.LoadFromFile(path("a.cut"));
  ASSERT_EQ(g.width(), 3);
  ASSERT_EQ(g.height(), 2);
  EXPECT_EQ(g.palette().size(), 256u);  // gray ramp without a palette file
  EXPECT_EQ(g.pixel(0, 0), 0xFF070707u);
  EXPECT_EQ(g.pixel(2, 1), 0xFF030303u);

  auto palette = [](unsigned entries) {
    Bytes p(40, 0);
    p[12] = uint8_t(entries - 1), p[13] = uint8_t((entries - 1) >> 8);
    size_t at = 40;
    for (unsigned i = 0; i < entries; ++i) {
      if (512 - at % 512 < 6) {
        p.resize(p.size() + 512 - at % 512, 0);
        at = p.size();
      }
      for (unsigned v : {i, 255 - i % 256, 0x100u + 9})
        p.insert(p.end(), {uint8_t(v), uint8_t(v >> 8)});
      at += 6;
    }
    return p;
  };
  writeFile(path("a.pal"), palette(16));
  g.LoadFromFile(path("a.cut"));
  ASSERT_EQ(g.palette().size(), 16u);
  EXPECT_EQ(g.pixel(0, 0), 0xFF07F809u);
  EXPECT_EQ(g.pixel(1, 1), 0xFF02FD09u);
  // 300 entries over several blocks: capped at 256, read across blocks.
  writeFile(path("a.pal"), palette(300));
  g.LoadFromFile(path("a.cut"));
  ASSERT_EQ(g.palette().size(), 256u);
  EXPECT_EQ(g.palette()[100], (plat::PaletteEntry{100, 155, 9, 0}));
  EXPECT_EQ(g.palette()[255], (plat::PaletteEntry{255, 0, 9, 0}));
  // Never recognised by content; a short header is a read error.
  TMemoryStream s(cut);
  EXPECT_FALSE(TCUTGraphic::CanLoad(s));
  Bytes shortCut{3, 0};
  TMemoryStream ss(shortCut);
  EXPECT_THROW(g.LoadFromStream(ss), EReadError);
}

// --- RLA ---
// A 740-byte big-endian header (used fields: active window x1, x2, y1, y2 at
// 8..14, channels at 20, mattes at 22, revision 0xFFFE at 26, gamma text at
// 28, channel kind text at 580, bits per channel at 658), then one 32-bit
// offset per row; at each offset the channels, each a 16-bit length and that
// many packed bytes (byte c below 128: run of c + 1 of the next byte;
// otherwise 256 - c literal bytes).
Bytes rlaFile(unsigned w, unsigned h, bool bottomUp, unsigned mattes, const char* gamma, const char* kind,
              unsigned bits, const std::vector<std::vector<Bytes>>& rows) {
  Bytes b(740, 0);
  auto at16 = [&](size_t o, unsigned v) { b[o] = uint8_t(v >> 8), b[o + 1] = uint8_t(v); };
  at16(8, 0);
  at16(10, w - 1);
  at16(12, bottomUp ? 0 : h - 1);
  at16(14, bottomUp ? h - 1 : 0);
  at16(20, 3);
  at16(22, mattes);
  at16(26, 0xFFFE);
  std::memcpy(b.data() + 28, gamma, std::strlen(gamma));
  std::memcpy(b.data() + 580, kind, std::strlen(kind));
  at16(658, bits);
  size_t table = b.size();
  b.resize(b.size() + 4 * h, 0);
  for (size_t k = 0; k < rows.size(); ++k) {
    uint32_t off = uint32_t(b.size());
    for (int i = 0; i < 4; ++i) b[table + 4 * k + size_t(i)] = uint8_t(off >> (24 - 8 * i));
    for (const Bytes& ch : rows[k]) {
      put16be(b, unsigned(ch.size()));
      b.insert(b.end(), ch.begin(), ch.end());
    }
  }
  return b;
}

TEST_F(SmallFormats, RlaRowsChannelsAndGamma) {
  // 2 x 2, rows stored from the bottom (y1 < y2): the first stored row is
  // the last scan line.
  std::vector<std::vector<Bytes>> rows = {{{0x01, 200}, {0xFE, 10, 20}, {0x01, 0}},
                                          {{0x01, 1}, {0x01, 2}, {0x01, 3}}};
  Bytes f = rlaFile(2, 2, true, 0, "1.0", "rgb", 8, rows);
  TRLAGraphic g;
  TMemoryStream s(f);
  EXPECT_TRUE(TRLAGraphic::CanLoad(s));
  g.LoadFromStream(s);
  ASSERT_EQ(g.pixelFormat(), plat::PixelFormat::pf24bit);
  EXPECT_EQ(g.pixel(0, 1), 0xFFC80A00u);
  EXPECT_EQ(g.pixel(1, 1), 0xFFC81400u);
  EXPECT_EQ(g.pixel(1, 0), 0xFF010203u);
  EXPECT_FALSE(g.ImageProperties().Options & (1u << ioUseGamma));
  // A matte channel gives 32 bits with alpha; a gamma of 2.2 is applied.
  std::vector<std::vector<Bytes>> matte = {{{0x00, 255}, {0x00, 128}, {0x00, 0}, {0x00, 77}}};
  Bytes fm = rlaFile(1, 1, false, 1, "2.2", "RGB", 8, matte);
  TMemoryStream sm(fm);
  g.LoadFromStream(sm);
  ASSERT_EQ(g.pixelFormat(), plat::PixelFormat::pf32bit);
  EXPECT_EQ(g.pixel(0, 0) >> 24, 77u);
  EXPECT_TRUE(g.ImageProperties().Options & (1u << ioUseGamma));
  const auto& gamma = g.ColorManager().GammaTable();
  EXPECT_GT(gamma[128], 128);
  EXPECT_EQ(g.pixel(0, 0) & 0xFFFFFF, 0xFF0000u | (uint32_t(gamma[128]) << 8));
  // Its header also passes the Targa probe (type 0, a valid entry and pixel
  // size): content probing still finds RLA, as Targa is probed last.
  Bytes both = f;
  both[7] = 24;
  both[16] = 8;
  TMemoryStream sb(both);
  EXPECT_TRUE(TTargaGraphic::CanLoad(sb));
  EXPECT_EQ(RasterFormatList().GraphicFromContent(sb), &TRLAGraphic::ClassInfo);
  // More than 8 bits a channel is refused; "xyz" loads as an empty bitmap.
  Bytes wide = rlaFile(2, 2, true, 0, "1.0", "rgb", 16, rows);
  TMemoryStream sw(wide);
  EXPECT_THROW(g.LoadFromStream(sw), EInvalidGraphic);
  Bytes xyz = rlaFile(2, 2, true, 0, "1.0", "xyz", 8, rows);
  TMemoryStream sx(xyz);
  EXPECT_TRUE(TRLAGraphic::CanLoad(sx));
  g.LoadFromStream(sx);
  EXPECT_TRUE(g.empty());
  // A row offset past the end leaves that row black.
  Bytes cut = f;
  cut[740] = 0x7F;
  TMemoryStream sc(cut);
  g.LoadFromStream(sc);
  EXPECT_EQ(g.pixel(0, 1), 0xFF000000u);
}

// --- Autodesk ---
// A 32-byte little-endian header (0x9119, width, height, two offsets, bits
// per pixel 8 at 10, compression 0 at 11, the rest unused here), 256 palette
// entries of red, green, blue in 0..63, then one byte a pixel, row by row.
TEST_F(SmallFormats, AutodeskCel) {
  Bytes b;
  put16le(b, 0x9119);
  put16le(b, 3);
  put16le(b, 2);
  b.resize(32, 0);
  b[10] = 8;
  for (int i = 0; i < 256; ++i) b.insert(b.end(), {uint8_t(i % 64), 63, uint8_t(i == 5 ? 200 : 0)});
  b.insert(b.end(), {0, 1, 2, 63, 5});  // the last pixel is missing
  TAutodeskGraphic g;
  {
    // Raw pixels that cannot fill the picture are refused.
    TMemoryStream s(b);
    EXPECT_TRUE(TAutodeskGraphic::CanLoad(s));
    try {
      g.LoadFromStream(s);
      ADD_FAILURE() << "loaded";
    } catch (const EInvalidGraphic& e) {
      EXPECT_STREQ(e.what(), "Stream read error in Autodesk file.");
    }
  }
  b.push_back(0);
  TMemoryStream s(b);
  g.LoadFromStream(s);
  ASSERT_EQ(g.width(), 3);
  EXPECT_EQ(g.pixel(0, 0), 0xFF00FC00u);
  EXPECT_EQ(g.pixel(0, 1), 0xFFFCFC00u);  // 63 becomes 252
  EXPECT_EQ(g.pixel(1, 1), 0xFF14FCFFu);  // a value beyond 63 stays at full intensity
  EXPECT_EQ(g.pixel(2, 1), 0xFF00FC00u);  // index 0
  // A cell of another depth is not bytes into the palette.
  for (auto [at, value] : {std::pair{10, 16}, std::pair{11, 1}, std::pair{0, 0x18}}) {
    Bytes d = b;
    d[size_t(at)] = uint8_t(value);
    TMemoryStream sd(d);
    EXPECT_FALSE(TAutodeskGraphic::CanLoad(sd)) << at;
    EXPECT_THROW(g.LoadFromStream(sd), EInvalidGraphic) << at;
  }
}

// --- EPS ---
// The binary header of the DOS form, 30 bytes little-endian: 0xC6D3D0C5,
// PostScript offset and length, metafile offset and length, TIFF offset and
// length, checksum 0xFFFF. Assembled here from netpbm's PostScript and
// ImageMagick's TIFF of the same picture.
TEST_F(SmallFormats, EpsLoadsItsTiffPreview) {
  sh("convert " + source(20, 10) + " -depth 8 src.ppm && pnmtops -noturn src.ppm > src.ps 2>/dev/null");
  // A true-colour preview and an 8-bit palette one.
  sh("convert src.ppm -compress none preview.tif");
  sh("convert src.ppm +dither -colors 200 -type Palette -depth 8 -compress none palette.tif");
  Bytes ps = readFile(path("src.ps"));
  ASSERT_FALSE(ps.empty());
  auto epsOf = [&](const Bytes& tif) {
    Bytes eps;
    put32le(eps, 0xC6D3D0C5);
    put32le(eps, 30);
    put32le(eps, uint32_t(ps.size()));
    put32le(eps, 0);
    put32le(eps, 0);
    put32le(eps, uint32_t(30 + ps.size()));
    put32le(eps, uint32_t(tif.size()));
    put16le(eps, 0xFFFF);
    eps.insert(eps.end(), ps.begin(), ps.end());
    eps.insert(eps.end(), tif.begin(), tif.end());
    return eps;
  };
  for (const char* preview : {"preview.tif", "palette.tif"}) {
    SCOPED_TRACE(preview);
    Bytes tif = readFile(path(preview));
    ASSERT_FALSE(tif.empty());
    Bytes eps = epsOf(tif);
    TMemoryStream s(eps);
    EXPECT_TRUE(TEPSGraphic::CanLoad(s));
    EXPECT_EQ(RasterFormatList().GraphicFromContent(s), &TEPSGraphic::ClassInfo);
    uint32_t offset = 0, length = 0;
    TEPSGraphic::LocatePreview(s, offset, length);
    ASSERT_EQ(length, tif.size());
    EXPECT_TRUE(std::equal(tif.begin(), tif.end(), eps.begin() + offset));
    // The picture is ImageMagick's reading of the preview; the properties
    // are the preview's too.
    s.Seek(0);
    TEPSGraphic g;
    ASSERT_TRUE(g.ReadImageProperties(s, 0));
    EXPECT_EQ(g.ImageProperties().Width, 20u);
    EXPECT_EQ(g.ImageProperties().Height, 10u);
    s.Seek(0);
    g.LoadFromStream(s);
    compareWithReference(g, preview);
  }
  Bytes eps = epsOf(readFile(path("preview.tif")));
  // A wrong first value and a preview running past the end are refused.
  Bytes wrong = eps;
  wrong[0] = 0;
  TMemoryStream sw(wrong);
  EXPECT_FALSE(TEPSGraphic::CanLoad(sw));
  TEPSGraphic g;
  try {
    g.LoadFromStream(sw);
    ADD_FAILURE() << "loaded";
  } catch (const EInvalidGraphic& e) {
    EXPECT_STREQ(e.what(), "Cannot load image. Invalid or unexpected EPS image format.");
  }
  Bytes cut(eps.begin(), eps.end() - 1);
  TMemoryStream sc(cut);
  uint32_t offset = 0, length = 0;
  EXPECT_THROW(TEPSGraphic::LocatePreview(sc, offset, length), EInvalidGraphic);
}

}  // namespace
