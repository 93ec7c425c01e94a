#include "imageformats/tiff.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "imageformats/stream.h"
#include "pnmbild.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Loads the TIFF and compares every pixel with what tifftopnm (or another
// reader) makes of it; each channel may differ by at most `tolerance`.
void compareWithTifftopnm(const pnmbild::Ordner& o, const std::string& tif, int tolerance,
                          const std::string& reader = "tifftopnm", const std::string& output = "") {
  ASSERT_EQ(o.sh(reader + " " + tif + output + " > ref.pnm"), 0) << tif;
  pnmbild::Bild ref;
  ASSERT_TRUE(pnmbild::lesen(o.path("ref.pnm"), ref));
  TTIFFGraphic g;
  g.LoadFromFile(o.path(tif));
  pnmbild::vergleichen(g, ref, nullptr, tolerance, tif);
}

class TiffFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* t : {"tiffcp", "tifftopnm", "pnmtotiff", "convert"})
      if (!pnmbild::hatWerkzeug(t)) GTEST_SKIP() << t << " is missing (scripts/setup.sh installs it)";
    // Many colours, odd width; grey, 16-bit, bilevel and palette forms.
    const std::string pic = "-size 37x23 gradient:black-red \\( -size 23x37 gradient:black-lime -rotate 90 \\) "
                            "-compose plus -composite -fill blue -draw 'circle 18,11 18,3'";
    ASSERT_EQ(o.sh("convert " + pic + " -depth 8 rgb.ppm"), 0);
    ASSERT_EQ(o.sh("convert " + pic + " -depth 16 rgb16.ppm"), 0);
    ASSERT_EQ(o.sh("convert rgb.ppm -colorspace gray -depth 8 gray.pgm"), 0);
    ASSERT_EQ(o.sh("convert rgb16.ppm -colorspace gray -depth 16 gray16.pgm"), 0);
    ASSERT_EQ(o.sh("convert rgb.ppm -colorspace gray -threshold 40% bw.pbm"), 0);
    for (int c : {4, 16, 200})
      ASSERT_EQ(o.sh("convert rgb.ppm +dither -colors " + std::to_string(c) + " pal" + std::to_string(c) + ".ppm"), 0);
  }
  pnmbild::Ordner o{"tvk_tiff"};
};

TEST_F(TiffFiles, NetpbmWrittenFilesInBothByteOrders) {
  // 16-bit samples: the reader truncates v * 255 / 65535, tifftopnm rounds.
  const std::vector<std::pair<std::string, int>> cases = {
      {"pnmtotiff rgb.ppm", 0},
      {"pnmtotiff -lzw -predictor 2 rgb.ppm", 0},
      {"pnmtotiff -lzw -predictor 2 gray.pgm", 0},
      {"pnmtotiff -lzw -predictor 2 rgb16.ppm", 1},
      {"pnmtotiff -lzw -predictor 2 -rowsperstrip 5 gray16.pgm", 1},
      {"pnmtotiff -packbits -rowsperstrip 4 rgb.ppm", 0},
      {"pnmtotiff -flate rgb.ppm", 0},
      {"pnmtotiff -adobeflate -predictor 2 gray.pgm", 0},
      {"pnmtotiff -miniswhite gray.pgm", 0},
      {"pnmtotiff bw.pbm", 0},
      {"pnmtotiff -miniswhite -lzw bw.pbm", 0},
      {"pnmtotiff -g3 bw.pbm", 0},
      {"pnmtotiff -g3 -msb2lsb bw.pbm", 0},
      {"pnmtotiff -g3 -lsb2msb bw.pbm", 0},
      {"pnmtotiff -g3 -fill -rowsperstrip 7 bw.pbm", 0},
      {"pnmtotiff pal200.ppm", 0},
      {"pnmtotiff -lzw pal16.ppm", 1},
      {"pnmtotiff pal4.ppm", 0},
  };
  for (const auto& [c, tolerance] : cases) {
    SCOPED_TRACE(c);
    ASSERT_EQ(o.sh(c + " > le.tif"), 0);
    ASSERT_EQ(o.sh("tiffcp -B le.tif be.tif"), 0);
    compareWithTifftopnm(o, "le.tif", tolerance);
    compareWithTifftopnm(o, "be.tif", tolerance);
    TTIFFGraphic le, be;
    le.LoadFromFile(o.path("le.tif"));
    be.LoadFromFile(o.path("be.tif"));
    EXPECT_FALSE(le.ImageProperties().Options & (1u << ioBigEndian));
    EXPECT_TRUE(be.ImageProperties().Options & (1u << ioBigEndian));
    EXPECT_EQ(le.pixelFormat(), be.pixelFormat());
  }
}

TEST_F(TiffFiles, EveryCompressionOfTiffcp) {
  ASSERT_EQ(o.sh("pnmtotiff rgb.ppm > rgb.tif && pnmtotiff gray.pgm > gray.tif && pnmtotiff bw.pbm > bw.tif"), 0);
  struct Case {
    std::string args, from;
    int tolerance;  // -1: refused
  };
  const std::vector<Case> cases = {
      {"-c none", "rgb", 0},          {"-c packbits", "rgb", 0},     {"-c lzw", "rgb", 0},
      {"-c lzw:2 -r 3", "rgb", 0},    {"-c zip", "rgb", 0},          {"-c zip:2 -r 6", "gray", 0},
      {"-c lzw:2 -L", "gray", 0},     {"-c g3", "bw", 0},            {"-c g3:1d:fill -f lsb2msb", "bw", 0},
      {"-c jpeg:r:90", "rgb", 6},     {"-c jpeg:90", "gray", 6},     {"-c g3:2d", "bw", -1},
      {"-c g4", "bw", -1},            {"-c lzma", "rgb", -1},        {"-c zstd", "rgb", -1},
      {"-c webp", "rgb", -1},         {"-c jbig", "bw", -1},         {"-c sgilog", "rgb", -1},
      {"-c lerc", "gray", -1},
      // Fill order 2 outside the fax codings: the stored bytes reversed.
      {"-c none -f lsb2msb", "bw", 0}, {"-c packbits -f lsb2msb", "bw", 0}, {"-c lzw -f lsb2msb", "bw", 0},
      {"-c zip -f lsb2msb", "bw", 0},  {"-c none -f lsb2msb", "gray", 0}, {"-c jpeg:90 -f lsb2msb", "gray", 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args + " " + c.from);
    if (o.sh("tiffcp " + c.args + " " + c.from + ".tif c.tif") != 0) continue;  // not built into this libtiff
    if (c.tolerance >= 0) {
      compareWithTifftopnm(o, "c.tif", c.tolerance);
    } else {
      TTIFFGraphic g;
      try {
        g.LoadFromFile(o.path("c.tif"));
        ADD_FAILURE() << "loaded";
      } catch (const EInvalidGraphic& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot load image. The compression scheme is not supported for TIF/TIFF files.");
      }
    }
  }
}

TEST_F(TiffFiles, YCbCrJpegStripsAndRefusedLayouts) {
  ASSERT_EQ(o.sh("pnmtotiff rgb.ppm > rgb.tif"), 0);
  // YCbCr with 2 x 2 subsampling, strips whose last one is short.
  ASSERT_EQ(o.sh("tiffcp -c jpeg:95 -r 16 rgb.tif y.tif"), 0);
  // tifftopnm does not read YCbCr; ImageMagick's reader does.
  compareWithTifftopnm(o, "y.tif", 6, "convert", " -depth 8 ppm:-");
  struct Case {
    std::string args, message;
  };
  for (const Case& c : {Case{"-t -w 16 -l 16", "Cannot load image. Tiled images are not supported for TIF/TIFF files."},
                        Case{"-p separate", "Cannot load image. Separate sample planes are not supported for TIF/TIFF files."}}) {
    ASSERT_EQ(o.sh("tiffcp " + c.args + " rgb.tif x.tif"), 0);
    TTIFFGraphic g;
    try {
      g.LoadFromFile(o.path("x.tif"));
      ADD_FAILURE() << c.args;
    } catch (const EInvalidGraphic& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

}  // namespace

namespace {

// A hand-made TIFF: header, pixel data at offset 8, then one directory.
struct Entry {
  uint16_t tag, type;
  uint32_t count, value;
};
Bytes makeTiff(std::vector<Entry> entries, const Bytes& pixels, bool big = false, uint32_t nextIfd = 0) {
  Bytes f;
  auto put16 = [&](uint32_t v) {
    if (big) f.insert(f.end(), {uint8_t(v >> 8), uint8_t(v)});
    else f.insert(f.end(), {uint8_t(v), uint8_t(v >> 8)});
  };
  auto put32 = [&](uint32_t v) {
    if (big) f.insert(f.end(), {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)});
    else f.insert(f.end(), {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)});
  };
  f.push_back(big ? 'M' : 'I');
  f.push_back(big ? 'M' : 'I');
  put16(42);
  put32(uint32_t(8 + pixels.size()));
  f.insert(f.end(), pixels.begin(), pixels.end());
  put16(uint32_t(entries.size()));
  for (const Entry& e : entries) {
    put16(e.tag);
    put16(e.type);
    put32(e.count);
    if (e.type == 3 && e.count == 1) {
      put16(e.value);
      put16(0);
    } else {
      put32(e.value);
    }
  }
  put32(nextIfd);
  return f;
}

// 4 x 2 grey, 8 bits, one strip at offset 8; entries deliberately unsorted.
std::vector<Entry> greyEntries() {
  return {{273, 4, 1, 8}, {256, 3, 1, 4}, {257, 3, 1, 2}, {258, 3, 1, 8}, {262, 3, 1, 1}, {279, 4, 1, 8}};
}

void expectLoadError(const Bytes& file, const std::string& message) {
  TMemoryStream s(file);
  TTIFFGraphic g;
  try {
    g.LoadFromStream(s);
    ADD_FAILURE() << "loaded, expected " << message;
  } catch (const EInvalidGraphic& e) {
    EXPECT_EQ(std::string(e.what()), message);
  }
}

const Bytes kGrey{0, 50, 100, 150, 200, 250, 255, 1};

}  // namespace

TEST(TiffReader, HandMadeFilesLoadInBothByteOrders) {
  for (bool big : {false, true}) {
    // Without a Compression tag the strips are uncompressed.
    Bytes f = makeTiff(greyEntries(), kGrey, big);
    TMemoryStream s(f);
    EXPECT_TRUE(TTIFFGraphic::CanLoad(s));
    TTIFFGraphic g;
    g.LoadFromStream(s);
    ASSERT_EQ(g.width(), 4);
    ASSERT_EQ(g.height(), 2);
    EXPECT_EQ(g.ImageProperties().Compression, ctNone);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(g.pixel(i % 4, i / 4) & 0xFF, kGrey[size_t(i)]);
  }
  // A BitsPerSample with three values (count 3, stored after the
  // directory of six entries) takes the first.
  const uint32_t listAt = 8 + 8 + 2 + 6 * 12 + 4;
  Bytes withList = makeTiff(
      {{273, 4, 1, 8}, {256, 3, 1, 4}, {257, 3, 1, 2}, {258, 3, 3, listAt}, {262, 3, 1, 1}, {279, 4, 1, 8}}, kGrey);
  ASSERT_EQ(withList.size(), listAt);
  withList.insert(withList.end(), {8, 0, 8, 0, 8, 0});
  TMemoryStream s(withList);
  TTIFFGraphic g;
  g.LoadFromStream(s);
  EXPECT_EQ(g.ImageProperties().BitsPerSample, 8);
}

TEST(TiffReader, DamagedDirectoriesAreRefused) {
  const std::string invalid = "Cannot load image. Invalid or unexpected TIF/TIFF image format.";
  // StripByteCounts missing, or shorter than StripOffsets.
  std::vector<Entry> e = greyEntries();
  e.pop_back();
  expectLoadError(makeTiff(e, kGrey), invalid);
  e = greyEntries();
  e[0] = {273, 3, 2, 8 | (12u << 16)};
  expectLoadError(makeTiff(e, kGrey), invalid);
  // A colour map larger than the sample depth allows (4 bits: 48 values).
  e = greyEntries();
  e[3] = {258, 3, 1, 4};
  e[4] = {262, 3, 1, 3};
  e.push_back({320, 3, 3 * 256, 8});
  expectLoadError(makeTiff(e, kGrey), "Cannot load image. Palette in TIF/TIFF file is invalid.");
  // Group 4 and other schemes without a decoder.
  for (uint32_t c : {4u, 6u, 32766u, 34676u}) {
    e = greyEntries();
    e.push_back({259, 3, 1, c});
    expectLoadError(makeTiff(e, kGrey), "Cannot load image. The compression scheme is not supported for TIF/TIFF files.");
  }
  // Sample depths the colour conversion has no rule for.
  e = greyEntries();
  e[3] = {258, 3, 1, 12};
  expectLoadError(makeTiff(e, kGrey), "Invalid color format in TIF/TIFF file.");
  // Zero width.
  e = greyEntries();
  e[1] = {256, 3, 1, 0};
  expectLoadError(makeTiff(e, kGrey), invalid);
}

TEST(TiffReader, DirectoryChainsThatCycleEnd) {
  Bytes f = makeTiff(greyEntries(), kGrey, false, 16);  // the next directory is this one
  TMemoryStream s(f);
  TTIFFGraphic g;
  EXPECT_TRUE(g.ReadImageProperties(s, 0));
  EXPECT_FALSE(g.ReadImageProperties(s, 1));
  EXPECT_FALSE(g.ReadImageProperties(s, 5));
}

TEST(TiffReader, ProbeAndShortFiles) {
  Bytes eight{'I', 'I', 42, 0, 8, 0, 0, 0};
  TMemoryStream s8(eight);
  EXPECT_FALSE(TTIFFGraphic::CanLoad(s8));
  Bytes f = makeTiff(greyEntries(), kGrey);
  // Cut anywhere: a clear error, never a stray read.
  for (size_t n = 9; n < f.size(); ++n) {
    Bytes cut(f.begin(), f.begin() + long(n));
    TMemoryStream s(cut);
    TTIFFGraphic g;
    try {
      g.LoadFromStream(s);
    } catch (const EInvalidGraphic&) {
    } catch (const EReadError&) {
    }
  }
  // Strip data past the end of the file: the rows the file holds.
  std::vector<Entry> e = greyEntries();
  e[5] = {279, 4, 1, 4000};
  Bytes big = makeTiff(e, kGrey);
  TMemoryStream s(big);
  TTIFFGraphic g;
  g.LoadFromStream(s);
  EXPECT_EQ(g.pixel(1, 0) & 0xFF, 50u);
}

// The stored pictures (the fuzz harnesses' seeds) are found by content and
// load with the reader the registry names.
TEST(TiffReader, StoredPicturesByContent) {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(TVK_TEST_DATA "/imageformats")) {
    const std::string ext = e.path().extension().string();
    if (ext != ".tif" && ext != ".png") continue;
    SCOPED_TRACE(e.path().string());
    TRasterGraphicClass c = RasterFormatList().GraphicFromContent(e.path().string());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Name, ext == ".tif" ? "TTIFFGraphic" : "TPNGGraphic");
    std::unique_ptr<TRasterGraphic> g = c->Create();
    g->LoadFromFile(e.path().string());
    EXPECT_EQ(g->width(), 16);
    EXPECT_EQ(g->height(), 8);
    ++n;
  }
  EXPECT_GE(n, 10);
}

// Deflate strips: whole streams, streams shorter or longer than the strip,
// streams cut off, and a damaged check sum, as the reader has always taken them.
TEST(TiffReader, DeflateStripsWholeCutAndDamaged) {
  auto deflate = [](const Bytes& raw, int level) {
    uLongf n = compressBound(uLong(raw.size()));
    Bytes out(n);
    EXPECT_EQ(compress2(out.data(), &n, raw.data(), uLong(raw.size()), level), Z_OK);
    out.resize(n);
    return out;
  };
  // 4 x 2 grey, one strip of deflated data at offset 8, the count given.
  auto file = [](const Bytes& packed) {
    std::vector<Entry> e = greyEntries();
    e[5] = {279, 4, 1, uint32_t(packed.size())};
    e.push_back({259, 3, 1, 8});
    return makeTiff(e, packed);
  };
  auto load = [](const Bytes& f, TTIFFGraphic& g) {
    TMemoryStream s(f);
    g.LoadFromStream(s);
  };
  auto rows = [](const TTIFFGraphic& g) {
    Bytes v;
    for (int i = 0; i < 8; ++i) v.push_back(uint8_t(g.pixel(i % 4, i / 4) & 0xFF));
    return v;
  };
  for (int level : {0, 9}) {
    SCOPED_TRACE(level);
    TTIFFGraphic whole, shorter, longer;
    load(file(deflate(kGrey, level)), whole);
    EXPECT_EQ(rows(whole), kGrey);
    // A stream of one row: the second stays cleared.
    load(file(deflate(Bytes(kGrey.begin(), kGrey.begin() + 4), level)), shorter);
    EXPECT_EQ(rows(shorter), (Bytes{0, 50, 100, 150, 0, 0, 0, 0}));
    // A stream of three rows: the strip takes its two.
    Bytes drei = kGrey;
    drei.insert(drei.end(), {9, 9, 9, 9});
    load(file(deflate(drei, level)), longer);
    EXPECT_EQ(rows(longer), kGrey);
  }
  // Stored blocks cut after the first row: that row, the rest cleared.
  Bytes cut = deflate(kGrey, 0);
  cut.resize(2 + 5 + 4);
  TTIFFGraphic part;
  load(file(cut), part);
  EXPECT_EQ(rows(part), (Bytes{0, 50, 100, 150, 0, 0, 0, 0}));
  // A wrong check sum after complete data is a damaged picture.
  Bytes damaged = deflate(kGrey, 9);
  damaged.back() ^= 0x55;
  expectLoadError(file(damaged), "Cannot load image. Compression error found in TIF/TIFF file.");
}

// A 5 x 6 RGB picture in strips of two rows: the first strip whole, the
// second deflated and cut in its second row, the third missing or damaged.
// What the strips give is shown, every other byte of the rows is black, the
// padding at each row's end included, also after a failed load.
TEST(TiffReader, CutAndMissingDeflateStripsLeaveTheRestBlack) {
  constexpr uint32_t w = 5, h = 6, row = 3 * w;
  Bytes rgb(size_t(row) * h);
  for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = uint8_t(1 + i * 7);
  auto deflate = [](const uint8_t* p, size_t n) {
    uLongf size = compressBound(uLong(n));
    Bytes out(size);
    EXPECT_EQ(compress2(out.data(), &size, p, uLong(n), 0), Z_OK);
    out.resize(size);
    return out;
  };
  // Stored blocks: two bytes of zlib header and five of block header before
  // the samples. The second strip ends 7 samples into its second row.
  const Bytes first = deflate(rgb.data(), 2 * row), whole2 = deflate(rgb.data() + 2 * row, 2 * row);
  const Bytes cut2(whole2.begin(), whole2.begin() + 2 + 5 + row + 7);
  Bytes bad3 = deflate(rgb.data() + 4 * row, 2 * row);
  bad3.back() ^= 0x55;
  auto file = [&](bool third) {
    std::vector<Bytes> strips{first, cut2};
    if (third) strips.push_back(bad3);
    Bytes blob;
    std::vector<uint32_t> offsets, counts;
    for (const Bytes& s : strips) {
      offsets.push_back(uint32_t(8 + blob.size()));
      counts.push_back(uint32_t(s.size()));
      blob.insert(blob.end(), s.begin(), s.end());
    }
    const auto list = [&](const std::vector<uint32_t>& v) {
      const uint32_t at = uint32_t(8 + blob.size());
      for (uint32_t x : v) blob.insert(blob.end(), {uint8_t(x), uint8_t(x >> 8), uint8_t(x >> 16), uint8_t(x >> 24)});
      return at;
    };
    const uint32_t offsetsAt = list(offsets), countsAt = list(counts);
    return makeTiff({{256, 3, 1, w}, {257, 3, 1, h}, {258, 3, 1, 8}, {259, 3, 1, 8}, {262, 3, 1, 2},
                     {273, 4, uint32_t(offsets.size()), offsetsAt}, {277, 3, 1, 3}, {278, 3, 1, 2},
                     {279, 4, uint32_t(counts.size()), countsAt}},
                    blob);
  };
  // Rows as stored: blue, green, red, and a byte of padding.
  auto expected = [&](uint32_t y) {
    Bytes r(16, 0);
    const size_t given = y < 3 ? row : y == 3 ? 7 : 0;
    for (size_t k = 0; k < given; ++k) r[k / 3 * 3 + 2 - k % 3] = rgb[y * row + k];
    return r;
  };
  auto check = [&](const TTIFFGraphic& g) {
    ASSERT_EQ(g.width(), int(w));
    ASSERT_EQ(g.height(), int(h));
    ASSERT_EQ(g.bytesPerLine(), 16u);
    for (uint32_t y = 0; y < h; ++y) {
      const uint8_t* r = g.scanLine(int(y));
      EXPECT_EQ(Bytes(r, r + 16), expected(y)) << "row " << y;
    }
  };
  const Bytes withoutThird = file(false), withDamagedThird = file(true);
  TTIFFGraphic missing;
  TMemoryStream s(withoutThird);
  missing.LoadFromStream(s);
  check(missing);
  // A damaged third strip fails the load after the others are in.
  TTIFFGraphic damaged;
  TMemoryStream d(withDamagedThird);
  try {
    damaged.LoadFromStream(d);
    ADD_FAILURE() << "a damaged strip loaded";
  } catch (const EInvalidGraphic& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot load image. Compression error found in TIF/TIFF file.");
  }
  check(damaged);
  // Samples of 4 bits in three channels, which the colour conversion does
  // not take: the rows stay black, with no stray byte in them.
  const Bytes packed{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0};
  Bytes f4 = makeTiff({{256, 3, 1, 3}, {257, 3, 1, 2}, {258, 3, 1, 4}, {262, 3, 1, 2}, {273, 4, 1, 8},
                       {277, 3, 1, 3}, {279, 4, 1, uint32_t(packed.size())}},
                      packed);
  TTIFFGraphic nibbles;
  TMemoryStream n(f4);
  nibbles.LoadFromStream(n);
  ASSERT_EQ(nibbles.height(), 2);
  for (int y = 0; y < 2; ++y) {
    const uint8_t* r = nibbles.scanLine(y);
    EXPECT_EQ(Bytes(r, r + nibbles.bytesPerLine()), Bytes(nibbles.bytesPerLine(), 0)) << "row " << y;
  }
}
