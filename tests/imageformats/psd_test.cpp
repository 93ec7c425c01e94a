#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <memory>
#include <string>

#include "bildvergleich.h"
#include "imageformats/psd.h"

namespace {

using namespace bildtest;

class PsdFiles : public Files {};

TEST_F(PsdFiles, IndependentWriterEveryModeMatchesImageMagicksReading) {
  sh("convert " + source(37, 23) + " -depth 8 src.ppm");
  struct Case {
    const char* file;
    const char* options;
    int tolerance;
    bool alpha;
    plat::PixelFormat format;
    // ImageMagick cannot read back its indexed files and shows its files
    // with alpha from their layer data; there the writer's own PNG of the
    // picture is the reference (its samples rounded apart by at most 1).
    bool ownPng = false;
  } cases[] = {
      {"raw.psd", "-compress None", 0, false, plat::PixelFormat::pf24bit},
      {"rle.psd", "-compress RLE", 0, false, plat::PixelFormat::pf24bit},
      {"gray.psd", "-colorspace gray -compress RLE", 0, false, plat::PixelFormat::pf8bit},
      {"index.psd", "+dither -colors 20 -type palette", 1, false, plat::PixelFormat::pf8bit, true},
      {"cmyk.psd", "-colorspace cmyk -compress RLE", 1, false, plat::PixelFormat::pf24bit},
      {"alpha.psd", "-alpha set -channel A -fx j/h +channel -compress RLE", 1, true, plat::PixelFormat::pf32bit,
       true},
      {"wide.psd", "-depth 16", 1, false, plat::PixelFormat::pf24bit},
      {"widegray.psd", "-colorspace gray -depth 16", 1, false, plat::PixelFormat::pf8bit},
      {"bitmap.psd", "-threshold 50% -monochrome -depth 1", 0, false, plat::PixelFormat::pf1bit},
  };
  for (const auto& c : cases) {
    sh(std::string("convert src.ppm ") + c.options + " " + c.file);
    if (c.ownPng) sh(std::string("convert src.ppm ") + c.options + " " + c.file + ".png");
    reader_ = c.ownPng ? std::string("convert ") + c.file + ".png -depth 8 png:- ; : IN" : "convert IN -depth 8 png:-";
    loadAndCompare<TPSDGraphic>(c.file, c.tolerance, c.alpha);
    TPSDGraphic g;
    g.LoadFromFile(path(c.file));
    EXPECT_EQ(g.pixelFormat(), c.format) << c.file;
    EXPECT_EQ(RasterFormatList().GraphicFromContent(path(c.file)), &TPSDGraphic::ClassInfo) << c.file;
  }
}

// A Photoshop file: 26-byte big-endian header ("8BPS", version 1, 6 bytes,
// channels, height, width, bits, mode), three sections each with a 32-bit
// length (colour-mode data, resources, layers), the compression word, then
// the planes channel after channel (raw) or the 16-bit byte counts of every
// row of every channel followed by the PackBits rows.
Bytes psdFile(unsigned channels, unsigned w, unsigned h, unsigned bits, unsigned mode, const Bytes& modeData,
              unsigned compression, const Bytes& data) {
  Bytes b{'8', 'B', 'P', 'S', 0, 1, 0, 0, 0, 0, 0, 0};
  put16be(b, channels);
  put32be(b, h);
  put32be(b, w);
  put16be(b, bits);
  put16be(b, mode);
  put32be(b, uint32_t(modeData.size()));
  b.insert(b.end(), modeData.begin(), modeData.end());
  put32be(b, 0);
  put32be(b, 0);
  put16be(b, compression);
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

TEST(Psd, ModesChannelsAndDamage) {
  TPSDGraphic g;
  auto load = [&](const Bytes& b) {
    TMemoryStream s(b);
    g.LoadFromStream(s);
  };
  // Lab, one pixel: L 255, a and b at their middle: white.
  load(psdFile(3, 1, 1, 8, 9, {}, 0, {255, 128, 128}));
  EXPECT_EQ(g.pixel(0, 0) & 0xF0F0F0, 0xF0F0F0u);
  // CMYK is stored inverted: 255 everywhere is no ink, white.
  load(psdFile(4, 1, 1, 8, 4, {}, 0, {255, 255, 255, 255}));
  EXPECT_EQ(g.pixel(0, 0), 0xFFFFFFFFu);
  // Five channels: the fifth is ignored, RGBA.
  load(psdFile(5, 1, 1, 8, 3, {}, 0, {10, 20, 30, 40, 99}));
  EXPECT_EQ(g.pixel(0, 0), 0x280A141Eu);
  // Indexed at 16 bits: samples scaled to 8 bits, within the palette.
  Bytes pal(768, 0);
  pal[1] = 200;
  load(psdFile(1, 2, 1, 16, 2, pal, 0, {0, 0, 0x01, 0x01}));
  EXPECT_EQ(g.pixel(1, 0), 0xFFC80000u);
  // PackBits rows: each row from its own count, so a damaged first row does
  // not move the second.
  Bytes rows;
  put16be(rows, 1);
  put16be(rows, 2);
  rows.insert(rows.end(), {0x05});        // a literal of 6 with no bytes
  rows.insert(rows.end(), {0xFE, 0x40});  // a run of 3
  load(psdFile(1, 3, 2, 8, 1, {}, 1, rows));
  EXPECT_EQ(g.pixel(2, 1), 0xFF404040u);
  EXPECT_EQ(g.pixel(0, 0), 0xFF000000u);

  struct Case {
    const char* what;
    Bytes bytes;
  } refused[] = {
      {"lower-case signature", [] { Bytes b = psdFile(3, 1, 1, 8, 3, {}, 0, {1, 2, 3}); b[1] = 'b'; return b; }()},
      {"RGB with 2 channels", psdFile(2, 1, 1, 8, 3, {}, 0, {1, 2})},
      {"CMYK with 3 channels", psdFile(3, 1, 1, 8, 4, {}, 0, {1, 2, 3})},
      {"32 bits", psdFile(3, 1, 1, 32, 3, {}, 0, Bytes(12, 0))},
      {"too large", psdFile(3, 40000, 1, 8, 3, {}, 0, {})},
  };
  for (const auto& c : refused) {
    TMemoryStream s(c.bytes);
    EXPECT_TRUE(TPSDGraphic::CanLoad(s)) << c.what;
    EXPECT_THROW(g.LoadFromStream(s), EInvalidGraphic) << c.what;
  }
  // Version 2 (large documents, wider length fields) is neither recognised nor read.
  Bytes large = psdFile(3, 1, 1, 8, 3, {}, 0, {1, 2, 3});
  large[5] = 2;
  TMemoryStream sl(large);
  EXPECT_FALSE(TPSDGraphic::CanLoad(sl));
  EXPECT_THROW(g.LoadFromStream(sl), EInvalidGraphic);
  Bytes cut = psdFile(3, 4, 4, 8, 3, {}, 0, Bytes(40, 0));
  TMemoryStream sc(cut);
  EXPECT_THROW(g.LoadFromStream(sc), EReadError);
}

// --- Paint Shop Pro ---
// Little-endian. A 36-byte header: "Paint Shop Pro Image File", filler to 32,
// major and minor version (16 bits). Blocks: "~BK\0", kind (16 bits), in
// version 3 an initial length (32 bits), the contents' length (32 bits).
// Version 5 contents of several blocks start with a 32-bit chunk length.
// Image attributes (kind 0), 42 bytes: width, height (32 bits at 0, 4),
// resolution (64-bit real at 8), unit (byte 16), compression (16 bits at 17),
// bit depth (16 bits at 19), grey flag (byte 27).
// Palette (kind 2): [chunk length] count, then count entries of b, g, r, 0.
// Layer start (kind 3) holds layer blocks (kind 4): version 3: 256-byte name
// and 115 bytes of information (first: layer kind, 0 raster); version 5: an
// information chunk (length, 16-bit name length, name, 115 bytes, kind 1 is
// raster) and a bitmap chunk (length, bitmap count, channel count); then
// channel blocks (kind 5): [chunk length] compressed and uncompressed length,
// bitmap kind, channel kind (0 composite, 1 red, 2 green, 3 blue), data.
struct Psp {
  unsigned version;
  Bytes b;
  explicit Psp(unsigned v) : version(v) {
    const char sig[] = "Paint Shop Pro Image File";
    b.assign(sig, sig + 25);
    b.resize(32, 0);
    put16le(b, v);
    put16le(b, 0);
  }
  Bytes block(unsigned kind, const Bytes& contents) const {
    Bytes r{'~', 'B', 'K', 0};
    put16le(r, kind);
    if (version == 3) put32le(r, uint32_t(contents.size()));
    put32le(r, uint32_t(contents.size()));
    r.insert(r.end(), contents.begin(), contents.end());
    return r;
  }
  // Version 3 written with chunk lengths before the bitmap counts and the
  // channel lengths, as later versions have them.
  bool lengths3 = false;
  Bytes chunk(const Bytes& contents) const {
    if (version == 3) return contents;
    return lengthFirst(contents);
  }
  Bytes bitmapChunk(const Bytes& contents) const {
    return version == 3 && lengths3 ? lengthFirst(contents) : chunk(contents);
  }
  static Bytes lengthFirst(const Bytes& contents) {
    Bytes r;
    put32le(r, uint32_t(contents.size() + 4));
    r.insert(r.end(), contents.begin(), contents.end());
    return r;
  }
  void add(const Bytes& x) { b.insert(b.end(), x.begin(), x.end()); }
  void attributes(unsigned w, unsigned h, unsigned compression, unsigned depth, bool grey, double res, uint8_t unit) {
    Bytes a;
    put32le(a, w);
    put32le(a, h);
    uint8_t r[8];
    std::memcpy(r, &res, 8);
    a.insert(a.end(), r, r + 8);
    a.push_back(unit);
    put16le(a, compression);
    put16le(a, depth);
    a.resize(27, 0);
    a.push_back(grey);
    a.resize(42, 0);
    add(block(0, chunk(a)));
  }
  // A layer of the given kind with channels {kind, packed bytes, unpacked length}.
  struct Channel {
    unsigned kind;
    Bytes data;
    uint32_t unpacked;
  };
  Bytes layer(uint8_t layerKind, const std::vector<Channel>& channels) const {
    Bytes l;
    if (version == 3) {
      l.resize(256, 0);
      Bytes info(115, 0);
      info[0] = layerKind;
      l.insert(l.end(), info.begin(), info.end());
      Bytes bm;
      put16le(bm, 1);
      put16le(bm, unsigned(channels.size()));
      bm = bitmapChunk(bm);
      l.insert(l.end(), bm.begin(), bm.end());
    } else {
      Bytes info;
      put16le(info, 4);
      info.insert(info.end(), {'n', 'a', 'm', 'e'});
      Bytes rest(115, 0);
      rest[0] = layerKind;
      info.insert(info.end(), rest.begin(), rest.end());
      Bytes c = chunk(info);
      l.insert(l.end(), c.begin(), c.end());
      Bytes bm;
      put16le(bm, 1);
      put16le(bm, unsigned(channels.size()));
      c = chunk(bm);
      l.insert(l.end(), c.begin(), c.end());
    }
    for (const Channel& ch : channels) {
      Bytes head;
      put32le(head, uint32_t(ch.data.size()));
      put32le(head, ch.unpacked);
      put16le(head, 0);
      put16le(head, ch.kind);
      Bytes contents = bitmapChunk(head);
      contents.insert(contents.end(), ch.data.begin(), ch.data.end());
      Bytes cb = block(5, contents);
      l.insert(l.end(), cb.begin(), cb.end());
    }
    return block(4, l);
  }
};

auto loadPsp = loadBytes<TPSPGraphic>;

TEST(Psp, RasterLayersOfBothVersions) {
  // Version 3 in both of its layouts (4: with chunk lengths), version 5.
  for (unsigned layout : {3u, 4u, 5u}) {
    const unsigned v = layout == 4 ? 3 : layout;
    SCOPED_TRACE(layout);
    // 2 x 2 RGB, raw, behind a vector layer (skipped): the first raster layer loads.
    Psp f(v);
    f.lengths3 = layout == 4;
    f.attributes(2, 2, 0, 24, false, 100.0, 2);
    Bytes layers = f.layer(v == 3 ? 1 : 2, {{0, {9, 9, 9, 9}, 4}});
    Bytes raster = f.layer(v == 3 ? 0 : 1, {{1, {10, 20, 30, 40}, 4}, {2, {50, 60, 70, 80}, 4},
                                            {3, {90, 100, 110, 120}, 4}});
    layers.insert(layers.end(), raster.begin(), raster.end());
    f.add(f.block(3, layers));
    TMemoryStream s(f.b);
    ASSERT_TRUE(TPSPGraphic::CanLoad(s));
    auto g = loadPsp(f.b);
    ASSERT_EQ(g->pixelFormat(), plat::PixelFormat::pf24bit);
    EXPECT_EQ(g->pixel(0, 0), 0xFF0A325Au);
    EXPECT_EQ(g->pixel(1, 1), 0xFF285078u);
    EXPECT_FLOAT_EQ(g->ImageProperties().XResolution, 254.0f);
    EXPECT_FLOAT_EQ(g->ImageProperties().YResolution, 254.0f);

    // 8-bit indexed, run-length, with a palette of 300 entries (256 kept).
    Psp p(v);
    p.lengths3 = f.lengths3;
    p.attributes(3, 1, 1, 8, false, 72.0, 1);
    Bytes pal;
    put32le(pal, 300);
    for (int i = 0; i < 300; ++i) pal.insert(pal.end(), {uint8_t(i), 0, uint8_t(255 - i % 256), 0});
    p.add(p.block(2, p.chunk(pal)));
    p.add(p.block(3, p.layer(v == 3 ? 0 : 1, {{0, {0x83, 7}, 3}})));
    auto q = loadPsp(p.b);
    ASSERT_EQ(q->pixelFormat(), plat::PixelFormat::pf8bit);
    EXPECT_EQ(q->palette().size(), 256u);
    EXPECT_EQ(q->pixel(2, 0), 0xFFF80007u);

    // Four channels: 32 bits, the composite as alpha.
    Psp a(v);
    a.lengths3 = f.lengths3;
    a.attributes(1, 1, 0, 24, false, 72.0, 1);
    a.add(a.block(3, a.layer(v == 3 ? 0 : 1, {{1, {1}, 1}, {2, {2}, 1}, {3, {3}, 1}, {0, {44}, 1}})));
    auto r = loadPsp(a.b);
    ASSERT_EQ(r->pixelFormat(), plat::PixelFormat::pf32bit);
    EXPECT_EQ(r->pixel(0, 0), 0x2C010203u);
  }
}

TEST(Psp, DamagedFilesStopWithAnError) {
  auto file = [](unsigned compression, const std::vector<Psp::Channel>& channels, unsigned depth = 24) {
    Psp f(5);
    f.attributes(2, 2, compression, depth, false, 72.0, 1);
    f.add(f.block(3, f.layer(1, channels)));
    return f.b;
  };
  const Bytes four{1, 2, 3, 4};
  struct Case {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"stored longer than unpacked", file(0, {{1, four, 3}, {2, four, 4}, {3, four, 4}})},
      {"plane shorter than the rows", file(0, {{1, {1, 2, 3}, 3}, {2, four, 4}, {3, four, 4}})},
      {"green plane missing", file(0, {{1, four, 4}, {3, four, 4}})},
      {"JPEG channels", file(3, {{1, four, 4}, {2, four, 4}, {3, four, 4}})},
      {"bit depth 16", file(0, {{0, Bytes(8, 0), 8}}, 16)},
      {"version 2", [] { Psp f(2); f.attributes(1, 1, 0, 8, false, 1, 1); return f.b; }()},
  };
  for (const auto& c : cases) EXPECT_THROW(loadPsp(c.bytes), EInvalidGraphic) << c.what;
  // Without a raster layer: a picture of the right size without pixels.
  Psp empty(3);
  empty.attributes(4, 3, 0, 8, true, 72.0, 1);
  auto g = loadPsp(empty.b);
  EXPECT_EQ(g->width(), 4);
  EXPECT_EQ(g->height(), 3);
}

// LZ77 channels are zlib streams: each is inflated into its plane; a damaged
// stream is the compression error, a short one leaves the rest of the plane 0.
TEST(Psp, Lz77ChannelsOfBothVersions) {
  auto deflated = [](const Bytes& raw) {
    uLongf n = compressBound(uLong(raw.size()));
    Bytes out(n);
    EXPECT_EQ(compress2(out.data(), &n, raw.data(), uLong(raw.size()), 9), Z_OK);
    out.resize(n);
    return out;
  };
  for (unsigned v : {3u, 5u}) {
    SCOPED_TRACE(v);
    auto file = [&](const Bytes& red) {
      Psp f(v);
      f.attributes(2, 2, 2, 24, false, 72.0, 1);
      f.add(f.block(3, f.layer(v == 3 ? 0 : 1, {{1, red, 4},
                                                {2, deflated({50, 60, 70, 80}), 4},
                                                {3, deflated({90, 100, 110, 120}), 4}})));
      return f.b;
    };
    auto g = loadPsp(file(deflated({10, 20, 30, 40})));
    ASSERT_EQ(g->pixelFormat(), plat::PixelFormat::pf24bit);
    EXPECT_EQ(g->pixel(0, 0), 0xFF0A325Au);
    EXPECT_EQ(g->pixel(1, 1), 0xFF285078u);
    // Only two of the four red bytes: the rest stays 0.
    auto s = loadPsp(file(deflated({10, 20})));
    EXPECT_EQ(s->pixel(0, 0), 0xFF0A325Au);
    EXPECT_EQ(s->pixel(1, 1), 0xFF005078u);
    Bytes damaged = deflated({10, 20, 30, 40});
    damaged[0] ^= 0xFF;
    try {
      loadPsp(file(damaged));
      ADD_FAILURE() << "loaded";
    } catch (const EInvalidGraphic& e) {
      EXPECT_STREQ(e.what(), "Cannot load image. Compression error found in PSP file.");
    }
  }
}

}  // namespace
