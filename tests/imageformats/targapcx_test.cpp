#include <gtest/gtest.h>

#include <algorithm>

#include "bildvergleich.h"
#include "imageformats/pcx.h"
#include "imageformats/targa.h"

namespace {

using namespace bildtest;

// ImageMagick's Targa coder takes the row order opposite to the descriptor's
// bit 5 (its own files come back right, netpbm's upside down), so netpbm's
// reader is the reference here.
class TargaFiles : public Files {
 protected:
  void SetUp() override {
    Files::SetUp();
    reader_ = "tgatoppm IN";
  }
};
// ImageMagick shows netpbm's 1-bit PCX files inverted; netpbm's reader
// agrees with the pictures written, so it is the reference.
class PcxFiles : public Files {
 protected:
  void SetUp() override {
    Files::SetUp();
    reader_ = "pcxtoppm IN";
  }
};

// An 18-byte Targa header.
Bytes targaHeader(uint8_t type, uint8_t mapType, unsigned mapLength, uint8_t entry, unsigned w, unsigned h,
                  uint8_t depth, uint8_t descriptor) {
  Bytes b{0, mapType, type, 0, 0};
  put16le(b, mapLength);
  b.push_back(entry);
  put16le(b, 0);
  put16le(b, 0);
  put16le(b, w);
  put16le(b, h);
  b.insert(b.end(), {depth, descriptor});
  return b;
}

TEST_F(TargaFiles, IndependentWritersMatchImageMagicksReading) {
  sh("convert " + source(37, 23) + " -depth 8 src.ppm");
  sh("convert src.ppm -compress RLE im_rle.tga && convert src.ppm -compress None im_raw.tga");
  sh("convert src.ppm +dither -colors 16 -compress RLE im_map.tga");
  sh("convert src.ppm -alpha set -channel A -fx 'i/w' +channel -compress RLE im_alpha.tga");
  sh("ppmtotga -quiet src.ppm > nb_rle.tga && ppmtotga -quiet -norle src.ppm > nb_raw.tga");
  sh("ppmtopgm src.ppm | ppmtotga -quiet -mono > nb_gray.tga");
  sh("convert src.ppm +dither -colors 40 ppm:- | ppmtotga -quiet -cmap > nb_map.tga");
  for (const char* f : {"im_rle.tga", "im_raw.tga", "im_map.tga", "nb_rle.tga", "nb_raw.tga", "nb_gray.tga",
                        "nb_map.tga"})
    loadAndCompare<TTargaGraphic>(f);
  // For the alpha channel ImageMagick's reading, turned the right way up.
  reader_ = "convert IN -flip -depth 8 png:-";
  loadAndCompare<TTargaGraphic>("im_alpha.tga", 0, true);
  reader_ = "tgatoppm IN";
  // Every one is recognised by its content, also those without a colour
  // map whose entry size is 0.
  for (const char* f : {"im_rle.tga", "im_raw.tga", "im_map.tga", "nb_rle.tga", "nb_raw.tga", "nb_gray.tga",
                        "nb_map.tga"})
    EXPECT_EQ(RasterFormatList().GraphicFromContent(path(f)), &TTargaGraphic::ClassInfo) << f;
}

TEST_F(TargaFiles, PacketsSpanningRowsDecodeLikeTheRawFile) {
  // 3 x 2 pixels of 24 bits, stored from the top: one repeat packet of
  // 4 pixels runs from the first row into the second, then a literal of 2.
  Bytes raw = targaHeader(2, 0, 0, 0, 3, 2, 24, 0x20), rle = targaHeader(10, 0, 0, 0, 3, 2, 24, 0x20);
  const uint8_t red[3] = {0, 0, 255}, a[3] = {1, 2, 3}, b[3] = {4, 5, 6};
  for (int i = 0; i < 4; ++i) raw.insert(raw.end(), red, red + 3);
  raw.insert(raw.end(), a, a + 3);
  raw.insert(raw.end(), b, b + 3);
  rle.insert(rle.end(), {0x83, 0, 0, 255, 0x01, 1, 2, 3, 4, 5, 6});
  TTargaGraphic r, p;
  TMemoryStream rs(raw), ps(rle);
  r.LoadFromStream(rs);
  p.LoadFromStream(ps);
  ASSERT_EQ(p.pixelFormat(), plat::PixelFormat::pf24bit);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(p.pixel(x, y), r.pixel(x, y)) << x << "," << y;
  EXPECT_EQ(p.pixel(0, 1), 0xFFFF0000u);
  EXPECT_EQ(p.pixel(2, 1), 0xFF060504u);
}

TEST_F(TargaFiles, ColourMapsAndDepths) {
  // A 16-bit file: two bytes a pixel, shown as 15 bits; no descriptor bit 5,
  // so the first stored row is the last scan line.
  Bytes f16 = targaHeader(2, 0, 0, 0, 2, 2, 16, 0);
  put16le(f16, 0x7C00);  // red
  put16le(f16, 0x03E0);  // green
  put16le(f16, 0x001F);  // blue
  put16le(f16, 0x7FFF);  // white
  TTargaGraphic g;
  TMemoryStream s16(f16);
  g.LoadFromStream(s16);
  EXPECT_EQ(g.pixelFormat(), plat::PixelFormat::pf15bit);
  EXPECT_EQ(g.pixel(0, 1), 0xFFFF0000u);
  EXPECT_EQ(g.pixel(1, 0), 0xFFFFFFFFu);

  // A colour map of 300 entries: the palette keeps 256, and the pixels after
  // the whole map are found.
  Bytes big = targaHeader(1, 1, 300, 24, 2, 1, 8, 0x20);
  for (int i = 0; i < 300; ++i) big.insert(big.end(), {uint8_t(i), 0, uint8_t(255 - i % 256)});
  big.insert(big.end(), {5, 200});
  TMemoryStream sb(big);
  g.LoadFromStream(sb);
  EXPECT_EQ(g.palette().size(), 256u);
  EXPECT_EQ(g.pixel(0, 0), 0xFFFA0005u);
  EXPECT_EQ(g.pixel(1, 0), 0xFF3700C8u);

  // A gray file that carries a colour map of 15-bit entries: the map is
  // passed over and the gray ramp shows the pixels.
  Bytes gray = targaHeader(3, 1, 4, 15, 3, 1, 8, 0x20);
  for (int i = 0; i < 4; ++i) put16le(gray, 0x7C00);
  gray.insert(gray.end(), {0, 128, 255});
  TMemoryStream sg(gray);
  g.LoadFromStream(sg);
  EXPECT_EQ(g.pixel(0, 0), 0xFF000000u);
  EXPECT_EQ(g.pixel(1, 0), 0xFF808080u);
  EXPECT_EQ(g.pixel(2, 0), 0xFFFFFFFFu);

  // A short raw file raises the stream's read error; a short run-length one
  // keeps what it has.
  Bytes shortRaw(f16.begin(), f16.end() - 1);
  TMemoryStream ss(shortRaw);
  EXPECT_THROW(g.LoadFromStream(ss), EReadError);
  Bytes shortRle = targaHeader(10, 0, 0, 0, 4, 1, 24, 0x20);
  shortRle.insert(shortRle.end(), {0x81, 9, 9, 9});
  TMemoryStream sr(shortRle);
  g.LoadFromStream(sr);
  EXPECT_EQ(g.pixel(1, 0), 0xFF090909u);
  EXPECT_EQ(g.pixel(3, 0), 0xFF000000u);
}

// Run-length data cut at every kind of place, rows stored from the top and
// from the bottom: the pixels that whole packets give are shown, every other
// byte of the rows is black, the padding at each row's end included.
TEST(TargaReader, CutRunLengthDataLeavesTheRestBlack) {
  constexpr unsigned w = 5, h = 4;
  // Pixels in stored order: a literal row, a repeat of 8 running into the
  // third row, a literal of 2, a literal row.
  auto px = [](unsigned i) { return Bytes{uint8_t(i * 11 + 1), uint8_t(i * 11 + 2), uint8_t(i * 11 + 3)}; };
  Bytes data;
  auto packet = [&](uint8_t head, unsigned from, unsigned to) {
    data.push_back(head);
    for (unsigned i = from; i < to; ++i) {
      const Bytes p = px(i);
      data.insert(data.end(), p.begin(), p.end());
    }
  };
  packet(0x04, 0, 5);
  packet(0x87, 5, 6);
  packet(0x01, 13, 15);
  packet(0x04, 15, 20);
  ASSERT_EQ(data.size(), 43u);
  auto value = [&](unsigned i) { return px(i >= 5 && i < 13 ? 5 : i); };
  const struct {
    size_t cut;
    unsigned given;
  } cases[] = {{43, 20}, {10, 3}, {11, 3}, {18, 5}, {20, 13}, {24, 14}, {27, 15}, {35, 17}};
  for (const uint8_t descriptor : {0x20, 0x00}) {
    for (const auto& c : cases) {
      SCOPED_TRACE("cut " + num(long(c.cut)) + ", descriptor " + num(descriptor));
      Bytes f = targaHeader(10, 0, 0, 0, w, h, 24, descriptor);
      f.insert(f.end(), data.begin(), data.begin() + long(c.cut));
      TTargaGraphic g;
      TMemoryStream s(f);
      g.LoadFromStream(s);
      ASSERT_EQ(g.bytesPerLine(), 16u);
      for (unsigned k = 0; k < h; ++k) {
        Bytes want(16, 0);
        for (unsigned x = 0; x < w; ++x)
          if (k * w + x < c.given) {
            const Bytes v = value(k * w + x);
            std::copy_n(v.begin(), 3, want.begin() + 3 * x);
          }
        const uint8_t* r = g.scanLine(int(descriptor ? k : h - 1 - k));
        EXPECT_EQ(Bytes(r, r + 16), want) << "stored row " << k;
      }
    }
  }
}

// A picture of more than 8 MB, whose rows come on huge pages where the
// system gives them, cut after 1100 of its 1400 rows (about the least data
// the reader takes for its size).
TEST(TargaReader, LargePictureCutShort) {
  constexpr unsigned w = 1500, h = 1400, cutRow = 1100;
  Bytes f = targaHeader(10, 0, 0, 0, w, h, 32, 0x20);
  for (unsigned y = 0; y < cutRow; ++y)
    for (unsigned x = 0; x < w; x += 100) f.insert(f.end(), {0x80 | 99, uint8_t(y), uint8_t(x / 100), 7, 255});
  TTargaGraphic g;
  TMemoryStream s(f);
  g.LoadFromStream(s);
  ASSERT_EQ(g.bytesPerLine(), size_t(w) * 4);
  for (unsigned y = 0; y < h; ++y) {
    Bytes want(size_t(w) * 4, 0);
    if (y < cutRow)
      for (unsigned x = 0; x < w; ++x) {
        const uint8_t v[4] = {uint8_t(y), uint8_t(x / 100), 7, 255};
        std::copy_n(v, 4, want.begin() + 4 * x);
      }
    const uint8_t* r = g.scanLine(int(y));
    ASSERT_EQ(Bytes(r, r + want.size()), want) << "row " << y;
  }
}

TEST_F(TargaFiles, ProbeAsksForAValidHeaderAndTheWholeFile) {
  Bytes ok = targaHeader(2, 0, 0, 24, 2, 2, 24, 0);
  ok.resize(ok.size() + 12, 7);
  struct Case {
    const char* what;
    Bytes bytes;
    bool yes;
  } cases[] = {
      {"complete", ok, true},
      {"pixels missing", Bytes(ok.begin(), ok.end() - 1), false},
      {"entry size 0 without a colour map", [&] { Bytes b = ok; b[7] = 0; return b; }(), true},
      {"entry size 0 with a colour map", [&] { Bytes b = ok; b[1] = 1; b[7] = 0; return b; }(), false},
      {"image type 4", [&] { Bytes b = ok; b[2] = 4; return b; }(), false},
      {"pixel size 12", [&] { Bytes b = ok; b[16] = 12; return b; }(), false},
      {"colour map missing", [&] { Bytes b = ok; b[1] = 1; b[5] = 4; return b; }(), false},
      {"run-length, one packet for 4 pixels", [&] {
         Bytes b = targaHeader(10, 0, 0, 24, 2, 2, 24, 0);
         b.insert(b.end(), {0x83, 1, 2, 3});
         return b;
       }(), true},
  };
  for (const auto& c : cases) {
    TMemoryStream s(c.bytes);
    EXPECT_EQ(TTargaGraphic::CanLoad(s), c.yes) << c.what;
    EXPECT_EQ(s.Position(), 0);
  }
  // With colour-map entry size 0 it loads.
  Bytes noEntry = ok;
  noEntry[7] = 0;
  TTargaGraphic g;
  TMemoryStream s(noEntry);
  g.LoadFromStream(s);
  EXPECT_EQ(g.pixel(0, 0), 0xFF070707u);
}

TEST_F(TargaFiles, WriterRoundTripAndHeaders) {
  sh("convert " + source(40, 30) + " -depth 8 src.ppm");
  sh("convert src.ppm -compress None rgb.tga && convert src.ppm +dither -colors 20 -compress None map.tga");
  sh("convert src.ppm -threshold 50% -type bilevel mono.pbm");
  struct Case {
    const char* file;
    bool compressed;
    uint8_t type, mapType, depth;
  } cases[] = {{"rgb.tga", false, 2, 0, 24}, {"rgb.tga", true, 10, 0, 24}, {"map.tga", true, 9, 1, 8},
               {"map.tga", false, 1, 1, 8}, {"mono.pbm", true, 9, 1, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + (c.compressed ? " compressed" : " raw"));
    TTargaGraphic in;
    if (std::string(c.file).ends_with(".pbm")) {
      sh("convert mono.pbm mono_ref.tga");
      TTargaGraphic ref;
      ref.LoadFromFile(path("mono_ref.tga"));
      // A 1-bit picture: the reader gives 8 bits, so build one by hand.
      plat::Bitmap b;
      b.setPixelFormat(plat::PixelFormat::pf1bit);
      b.setSize(ref.width(), ref.height());
      b.setPalette({{0, 0, 0, 0}, {255, 255, 255, 0}});
      for (int y = 0; y < ref.height(); ++y)
        for (int x = 0; x < ref.width(); ++x)
          if (ref.pixel(x, y) & 0xFF) b.scanLine(y)[x / 8] |= uint8_t(0x80 >> (x % 8));
      in.Assign(b);
    } else {
      in.LoadFromFile(path(c.file));
    }
    Bytes out;
    TTargaGraphic copy;
    copy.Assign(in);
    copy.SaveToStream(out, c.compressed);
    ASSERT_GE(out.size(), 18u);
    EXPECT_EQ(out[1], c.mapType);
    EXPECT_EQ(out[2], c.type);
    EXPECT_EQ(out[5] | (out[6] << 8), 256);  // colour-map length, also without a map
    EXPECT_EQ(out[7], 24);
    EXPECT_EQ(out[16], c.depth);
    EXPECT_EQ(out[17], 0x20);
    TTargaGraphic back;
    TMemoryStream s(out);
    back.LoadFromStream(s);
    ASSERT_EQ(back.width(), in.width());
    ASSERT_EQ(back.height(), in.height());
    for (int y = 0; y < in.height(); ++y)
      for (int x = 0; x < in.width(); ++x) ASSERT_EQ(back.pixel(x, y), in.pixel(x, y)) << x << "," << y;
    // ImageMagick reads what was written.
    writeFile(path("out.tga"), out);
    compareWithReference(back, "out.tga");
  }
  TTargaGraphic empty;
  Bytes none;
  empty.SaveToStream(none);
  EXPECT_TRUE(none.empty());
}

// A 128-byte PCX header.
Bytes pcxHeader(uint8_t version, uint8_t encoding, uint8_t bits, unsigned xmax, unsigned ymax, uint8_t planes,
                unsigned bytesPerLine, unsigned paletteKind = 1) {
  Bytes b{10, version, encoding, bits};
  put16le(b, 0);
  put16le(b, 0);
  put16le(b, xmax);
  put16le(b, ymax);
  put16le(b, 72);
  put16le(b, 72);
  for (int i = 0; i < 16; ++i) b.insert(b.end(), {uint8_t(i * 16), uint8_t(255 - i * 16), uint8_t(i)});
  b.push_back(0);
  b.push_back(planes);
  put16le(b, bytesPerLine);
  put16le(b, paletteKind);
  b.resize(128, 0);
  return b;
}

TEST_F(PcxFiles, IndependentWritersMatchImageMagicksReading) {
  sh("convert " + source(37, 23) + " -depth 8 src.ppm");
  sh("convert src.ppm im24.pcx && convert src.ppm +dither -colors 16 -type palette im8.pcx");
  sh("ppmtopcx -quiet src.ppm > nb24.pcx");
  sh("convert src.ppm +dither -colors 200 ppm:- | ppmtopcx -quiet > nb8.pcx");
  sh("convert src.ppm +dither -colors 16 ppm:- | ppmtopcx -quiet > nb4planes.pcx");
  sh("convert src.ppm +dither -colors 16 ppm:- | ppmtopcx -quiet -packed > nb4packed.pcx");
  sh("convert src.ppm +dither -colors 4 ppm:- | ppmtopcx -quiet -packed > nb2packed.pcx");
  sh("convert src.ppm -threshold 50% ppm:- | ppmtopcx -quiet > nb1.pcx");
  for (const char* f : {"im24.pcx", "im8.pcx", "nb24.pcx", "nb8.pcx", "nb4planes.pcx", "nb4packed.pcx",
                        "nb2packed.pcx", "nb1.pcx"}) {
    loadAndCompare<TPCXGraphic>(f);
    EXPECT_EQ(RasterFormatList().GraphicFromContent(path(f)), &TPCXGraphic::ClassInfo) << f;
  }
  TPCXGraphic g;
  g.LoadFromFile(path("nb4planes.pcx"));
  EXPECT_EQ(g.pixelFormat(), plat::PixelFormat::pf4bit);
}

TEST_F(PcxFiles, DamagedHeadersAndShortData) {
  TPCXGraphic g;
  auto load = [&](const Bytes& b) {
    TMemoryStream s(b);
    g.LoadFromStream(s);
  };
  // Refused headers: manufacturer other than 10, an inverted window, lines
  // too short for the width, planes and bits without a pixel format.
  Bytes good = pcxHeader(5, 0, 8, 3, 1, 1, 4);
  good.insert(good.end(), {1, 2, 3, 4, 5, 6, 7, 8});
  struct Case {
    const char* what;
    Bytes bytes;
    const char* message;
  } refused[] = {
      {"manufacturer 12", [&] { Bytes b = good; b[0] = 12; return b; }(),
       "Cannot load image. Invalid or unexpected PCX or SCR image format."},
      {"manufacturer 205", [&] { Bytes b = good; b[0] = 205; return b; }(),
       "Cannot load image. Invalid or unexpected PCX or SCR image format."},
      {"Xmax below Xmin", [&] { Bytes b = good; b[4] = 5; return b; }(),
       "Cannot load image. Invalid or unexpected PCX or SCR image format."},
      {"bytes per line too small", [&] { Bytes b = good; b[66] = 3; return b; }(),
       "Cannot load image. Invalid or unexpected PCX or SCR image format."},
      {"bytes per line far beyond the width", [&] { Bytes b = good; b[66] = 200; return b; }(),
       "Cannot load image. Invalid or unexpected PCX or SCR image format."},
      {"2 planes of 8 bits", [&] { Bytes b = good; b[65] = 2; return b; }(), "Invalid color format in PCX file."},
      {"encoding 2", [&] { Bytes b = good; b[2] = 2; return b; }(),
       "Cannot load image. Invalid or unexpected PCX or SCR image format."},
  };
  for (const auto& c : refused) {
    try {
      load(c.bytes);
      ADD_FAILURE() << c.what << " loaded";
    } catch (const EInvalidGraphic& e) {
      EXPECT_STREQ(e.what(), c.message) << c.what;
    }
    TMemoryStream s(c.bytes);
    EXPECT_EQ(TPCXGraphic::CanLoad(s), c.bytes[0] == 10 && c.bytes[2] <= 1) << c.what;
  }
  // Short raw data cannot fill the picture: refused before its pixels are
  // allocated. Too short for a trailing palette: no palette read from the
  // header.
  Bytes shortRaw(good.begin(), good.end() - 3);
  try {
    load(shortRaw);
    ADD_FAILURE() << "short raw data loaded";
  } catch (const EInvalidGraphic& e) {
    EXPECT_STREQ(e.what(), "Stream read error in PCX file.");
  }
  load(good);
  ASSERT_EQ(g.width(), 4);
  EXPECT_EQ(g.scanLine(0)[3], 4);
  EXPECT_EQ(g.scanLine(1)[0], 5);
  EXPECT_TRUE(g.palette().empty());
  // Run-length data: a run of 0xC5 covering the whole picture, then the
  // palette byte 12 and 256 colours.
  Bytes rle = pcxHeader(5, 1, 8, 3, 1, 1, 4);
  rle.insert(rle.end(), {0xC8, 7, 12});
  for (int i = 0; i < 256; ++i) rle.insert(rle.end(), {uint8_t(i), 0, 0});
  load(rle);
  EXPECT_EQ(g.pixel(3, 1), 0xFF070000u);
  // An 8-bit file without the palette byte 12 and palette kind 2: a gray ramp.
  Bytes grayKind = pcxHeader(5, 0, 8, 1, 0, 1, 2, 2);
  grayKind.insert(grayKind.end(), {0, 200});
  load(grayKind);
  EXPECT_EQ(g.pixel(1, 0), 0xFFC8C8C8u);
}

}  // namespace
