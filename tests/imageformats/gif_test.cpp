/*
 * Tests the GIF reader TGIFGraphic in two ways. The GifFiles tests let command-line tools write
 * GIFs into the fixture's directory and compare the loaded pixels with a second rendering of the
 * same picture, a PNG or giflib's own decoding. The GifReader tests need no tools: they assemble a
 * GIF byte by byte, load it from a TMemoryStream and check exact colours, palette sizes or
 * exceptions. For these, imageData() builds an image block including the closing trailer, and
 * tinyGif() puts signature, screen descriptor and global table in front of it. Changing the layout
 * of either helper shifts the fixed byte offsets that several tests patch.
 */
#include "imageformats/gif.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bildvergleich.h"
#include "platform/bitmap.h"

namespace {

using namespace bildtest;

class GifFiles : public Files {
 protected:
  // Loads the GIF with the reader and compares every opaque pixel of the
  // PNG; returns the number of transparent pixels seen.
  int compareWithPng(const std::string& gif, const std::string& png) {
    TGIFGraphic g;
    g.LoadFromFile(path(gif));
    int w = 0, h = 0;
    std::vector<uint32_t> ref;
    EXPECT_TRUE(plat::readImagePixels(path(png), w, h, ref)) << png;
    EXPECT_EQ(g.width(), w);
    EXPECT_EQ(g.height(), h);
    EXPECT_EQ(g.pixelFormat(), plat::PixelFormat::pf8bit);
    int transparent = 0, wrong = 0;
    // The size checks above do not stop the function, so the loops are limited to the area both
    // pictures share.
    for (int y = 0; y < std::min(h, g.height()); ++y)
      for (int x = 0; x < std::min(w, g.width()); ++x) {
        uint32_t want = ref[size_t(y) * size_t(w) + size_t(x)];
        // A fully transparent reference pixel has no colour worth comparing, so it is only
        // counted.
        if ((want >> 24) == 0) {
          ++transparent;
          continue;
        }
        // Alpha is masked off on both sides. The counter advances only on a mismatch, so at most
        // five pixels are reported for each picture.
        if ((g.pixel(x, y) & 0xFFFFFF) != (want & 0xFFFFFF) && wrong++ < 5)
          ADD_FAILURE() << gif << " pixel " << x << "," << y << ": " << std::hex << g.pixel(x, y) << " want " << want;
      }
    return transparent;
  }
};

TEST_F(GifFiles, EveryPaletteSizeInterlacedAndNot) {
  for (int colors : {2, 3, 4, 8, 16, 32, 64, 128, 256}) {
    for (bool interlace : {false, true}) {
      SCOPED_TRACE(num(colors) + (interlace ? " interlaced" : ""));
      std::string name = "p" + num(colors) + (interlace ? "i" : "");
      // One convert run reduces the colours and then writes both files, so the PNG holds the same
      // reduced picture as the GIF.
      sh("convert " + source(37, 23) + " -depth 8 +dither -colors " + num(colors) +
         (interlace ? " -interlace GIF" : " -interlace none") + " -write " + name + ".png " + name + ".gif");
      compareWithPng(name + ".gif", name + ".png");
      TGIFGraphic g;
      g.LoadFromFile(path(name + ".gif"));
      EXPECT_EQ(g.ImageProperties().Interlaced, interlace);
      EXPECT_LE(g.palette().size(), 256u);
      // GIF tables hold a power of two entries, so the palette may be larger than the number of
      // colours: 3 colours need a table of 4.
      EXPECT_GE(g.palette().size(), size_t(colors));
    }
  }
}

TEST_F(GifFiles, TransparencyAndAnimationFirstFrame) {
  sh("convert -size 20x10 xc:white -fill red -draw 'rectangle 2,2 8,8' -fill blue -draw 'rectangle 12,1 18,8' "
     "-transparent white -write t.png t.gif");
  // Requiring some transparent pixels proves that the white background really became transparent
  // in the reference.
  EXPECT_GT(compareWithPng("t.gif", "t.png"), 0);
  // The plain orange picture is saved as the reference and dropped from the list; the animation
  // then starts with an identical orange frame, so a later frame would not match.
  sh("convert -size 30x20 xc:orange -write f0.png +delete -delay 10 -size 30x20 xc:orange xc:navy "
     "\\( -size 30x20 xc:green -fill yellow -draw 'circle 15,10 15,3' \\) -loop 0 anim.gif");
  compareWithPng("anim.gif", "f0.png");
}

TEST_F(GifFiles, GiflibWrittenFilesMatchGiflibsOwnDecoding) {
  const int w = 50, h = 30;
  Bytes rgb;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The factors keep each sample within a byte: at most 49 * 5 = 245, 29 * 8 = 232 and 78 * 3
      // = 234.
      rgb.push_back(uint8_t(x * 5));
      rgb.push_back(uint8_t(y * 8));
      rgb.push_back(uint8_t((x + y) * 3));
    }
  writeFile(path("in.rgb"), rgb);
  for (int bits : {1, 2, 4, 8}) {
    SCOPED_TRACE(bits);
    sh("gif2rgb -c " + num(bits) + " -s " + num(w) + " " + num(h) + " -1 in.rgb > g.gif");
    sh("gif2rgb -1 -o dec.rgb g.gif");
    Bytes ref = readFile(path("dec.rgb"));
    // Must stop the test on failure, because the loop below indexes ref by the picture size.
    ASSERT_EQ(ref.size(), rgb.size());
    TGIFGraphic g;
    g.LoadFromFile(path("g.gif"));
    ASSERT_EQ(g.width(), w);
    ASSERT_EQ(g.height(), h);
    EXPECT_EQ(g.ImageProperties().Version, 87u);
    int wrong = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const uint8_t* r = ref.data() + 3 * (size_t(y) * w + size_t(x));
        uint32_t want = (uint32_t(r[0]) << 16) | (uint32_t(r[1]) << 8) | r[2];
        if ((g.pixel(x, y) & 0xFFFFFF) != want) ++wrong;
      }
    EXPECT_EQ(wrong, 0);
  }
}

// A hand-made GIF: 4 x 3, a 4-entry global table, given image bytes.
Bytes tinyGif(const Bytes& afterTable, uint8_t screenFlags = 0x81) {
  // Sizes are little-endian. In the flags 0x81, bit 7 announces the global table and the low three
  // bits, 1, give 2^(1+1) = 4 entries.
  Bytes g{'G', 'I', 'F', '8', '9', 'a', 4, 0, 3, 0, screenFlags, 0, 0};
  if (screenFlags & 0x80) {
    // Index 0 is black, 1 red, 2 green and 3 blue.
    Bytes table{0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    g.insert(g.end(), table.begin(), table.end());
  }
  g.insert(g.end(), afterTable.begin(), afterTable.end());
  return g;
}

// Image data that sets every pixel to index v (code size 2, no compression
// gain: clear, v, v, ... with the growing width, then end).
Bytes imageData(uint8_t v, int pixels, uint8_t flags = 0, uint16_t width = 4) {
  // The code size sits at offset 10, right after the flags; a local table has to be inserted
  // there. Only the low byte of the width is stored, and the height is fixed at 3.
  Bytes d{',', 0, 0, 0, 0, uint8_t(width), 0, 3, 0, flags, 2};
  uint32_t buf = 0;
  // With code size 2, clear is 4, end is 5 and the first free table code is 6; codes start 3 bits
  // wide.
  unsigned bits = 0, codeWidth = 3, next = 6;
  Bytes codes;
  auto put = [&](unsigned code) {
    // Codes are packed from the lowest bit up, and full bytes leave from the low end.
    buf |= code << bits;
    bits += codeWidth;
    while (bits >= 8) codes.push_back(uint8_t(buf)), buf >>= 8, bits -= 8;
  };
  put(4);
  for (int i = 0; i < pixels; ++i) {
    put(v);
    // The width must grow in step with the decoder's table, which gains an entry with each code
    // except the first after a clear. For 12 pixels, three codes take 3 bits, eight take 4 and the
    // last takes 5; with clear and end that is 54 bits, or 7 bytes.
    if (i > 0) {
      if (next == (1u << codeWidth) - 1) ++codeWidth;
      ++next;
    }
  }
  put(5);
  if (bits) codes.push_back(uint8_t(buf));
  // All codes go into one sub-block, whose length byte limits them to 255 bytes.
  d.push_back(uint8_t(codes.size()));
  d.insert(d.end(), codes.begin(), codes.end());
  d.push_back(0);
  d.push_back(';');
  return d;
}

TEST(GifReader, ExtensionsOfAnyLabelAreSkipped) {
  Bytes plain = tinyGif(imageData(2, 12));
  Bytes ext = {'!', 0xFE, 3, 'a',  'b', 'c', 0,       // comment
               '!', 0xFF, 2, 'x',  'y', 1,   'z', 0,  // application
               '!', 0xF9, 4, 1,    0,   0,   0,   0,  // graphic control
               '!', 0x2C, 2, ';',  ',', 0,            // a label that looks like a separator
               '!', 0x42, 1, 0x99, 0};                // unknown label with sub-blocks
  Bytes img = imageData(2, 12);
  ext.insert(ext.end(), img.begin(), img.end());
  Bytes with = tinyGif(ext);
  TGIFGraphic a, b;
  TMemoryStream sa(plain), sb(with);
  a.LoadFromStream(sa);
  b.LoadFromStream(sb);
  ASSERT_EQ(b.width(), 4);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(a.pixel(x, y), 0xFF00FF00u);
      EXPECT_EQ(b.pixel(x, y), a.pixel(x, y));
    }
  EXPECT_EQ(b.palette().size(), 4u);
}

TEST(GifReader, HeaderCases) {
  // Lower-case signature, descriptor width 0 takes the screen width.
  Bytes g = tinyGif(imageData(1, 12, 0, 0));
  g[0] = 'g', g[1] = 'i', g[2] = 'f';
  TMemoryStream s(g);
  // The stream is not rewound before loading, so this also checks that probing leaves it usable
  // for LoadFromStream.
  EXPECT_TRUE(TGIFGraphic::CanLoad(s));
  TGIFGraphic a;
  a.LoadFromStream(s);
  EXPECT_EQ(a.width(), 4);
  EXPECT_EQ(a.pixel(3, 2), 0xFFFF0000u);
  // Width 0 in the descriptor and on the screen: no pixels, no failure.
  Bytes zero = tinyGif(imageData(1, 12, 0, 0));
  // Offset 6 is the low byte of the screen width.
  zero[6] = 0;
  TMemoryStream sz(zero);
  TGIFGraphic z;
  z.LoadFromStream(sz);
  EXPECT_TRUE(z.empty());
    // Only header, screen and trailer: an empty bitmap.
  Bytes empty = tinyGif({';'}, 0);
  TMemoryStream se(empty);
  TGIFGraphic e;
  e.LoadFromStream(se);
  EXPECT_TRUE(e.empty());
  // A wrong signature and a version without digits.
  for (Bytes bad : {Bytes{'G', 'I', 'X', '8', '9', 'a', 0, 0, 0, 0, 0, 0, 0, ';'},
                    Bytes{'G', 'I', 'F', 'x', '9', 'a', 0, 0, 0, 0, 0, 0, 0, ';'}}) {
    TMemoryStream sb(bad);
    TGIFGraphic b;
    try {
      b.LoadFromStream(sb);
      ADD_FAILURE();
    } catch (const EInvalidGraphic& ex) {
      EXPECT_STREQ(ex.what(), "Cannot load image. Invalid or unexpected GIF image format.");
    }
  }
}

TEST(GifReader, LocalTableReplacesTheGlobalOne) {
  Bytes img = imageData(1, 12, 0x80);  // local table of 2 entries
  Bytes local{10, 20, 30, 40, 50, 60};
  img.insert(img.begin() + 10, local.begin(), local.end());
  Bytes g = tinyGif(img);
  TMemoryStream s(g);
  TGIFGraphic a;
  a.LoadFromStream(s);
  ASSERT_EQ(a.palette().size(), 2u);
  // Index 1 is the second local entry, 40, 50, 60, or 0x28323C; the global table would have given
  // red.
  EXPECT_EQ(a.pixel(0, 0), 0xFF28323Cu);
}

TEST(GifReader, InterlacedRowsGoToTheirPasses) {
  // 1 x 10 picture whose output rows are 0..9: rows 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
  Bytes g{'G', 'I', 'F', '8', '9', 'a', 1, 0, 10, 0, 0x83, 0, 0};
  // Gray entries; 0x83 above announces 2^(3+1) = 16 of them.
  for (int i = 0; i < 16; ++i) g.insert(g.end(), {uint8_t(i), uint8_t(i), uint8_t(i)});
  // Flag 0x40 marks the image as interlaced.
  Bytes d{',', 0, 0, 0, 0, 1, 0, 10, 0, 0x40, 4};
  // Code size 4: clear 16, then the ten literal codes with 5 bits (width
  // grows to 6 only after code 31), then end 17.
  uint32_t buf = 0;
  unsigned bits = 0;
  Bytes codes;
  for (unsigned c : {16u, 0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 17u}) {
    buf |= c << bits;
    bits += 5;
    while (bits >= 8) codes.push_back(uint8_t(buf)), buf >>= 8, bits -= 8;
  }
  if (bits) codes.push_back(uint8_t(buf));
  d.push_back(uint8_t(codes.size()));
  d.insert(d.end(), codes.begin(), codes.end());
  d.insert(d.end(), {0, ';'});
  g.insert(g.end(), d.begin(), d.end());
  TMemoryStream s(g);
  TGIFGraphic a;
  a.LoadFromStream(s);
  const int rowOf[10] = {0, 8, 4, 2, 6, 1, 3, 5, 7, 9};
  // The k-th stored row consists of index k, so finding k in line rowOf[k] proves the row order:
  // every eighth row from 0, every eighth from 4, every fourth from 2, then the odd rows.
  for (int k = 0; k < 10; ++k) EXPECT_EQ(a.scanLine(rowOf[k])[0], k) << k;
}

TEST(GifReader, DamagedFilesFailCleanly) {
  Bytes good = tinyGif(imageData(3, 12));
  // Every truncation either loads what is there or raises a reader or stream error.
  for (size_t n = 0; n < good.size(); ++n) {
    Bytes cut(good.begin(), good.begin() + long(n));
    TMemoryStream s(cut);
    TGIFGraphic g;
    try {
      g.LoadFromStream(s);
    } catch (const EInvalidGraphic&) {
    } catch (const EReadError&) {
    }
  }
  // Code sizes outside 2..8.
  for (uint8_t size : {0, 1, 9, 200}) {
    Bytes bad = good;
    // Skips the 13 header bytes, the 12 table bytes and the 10 descriptor bytes before the code
    // size.
    bad[13 + 12 + 10] = size;
    TMemoryStream s(bad);
    TGIFGraphic g;
    EXPECT_THROW(g.LoadFromStream(s), EInvalidGraphic) << int(size);
  }
  // Missing image data leaves zeros (the first palette entry).
  Bytes shortData = tinyGif({',', 0, 0, 0, 0, 4, 0, 3, 0, 0, 2, 0, ';'});
  TMemoryStream s(shortData);
  TGIFGraphic g;
  g.LoadFromStream(s);
  // Checks the bottom right pixel, the last one that image data would have filled.
  EXPECT_EQ(g.scanLine(2)[3], 0);
}

}  // namespace
