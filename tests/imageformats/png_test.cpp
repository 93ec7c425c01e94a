/*
 * Checks the PNG reader behind TPNGGraphic against independent tools. Command-line converters turn
 * one drawn picture into PNGs of many kinds; the reader and pngtopnm both decode them, and the two
 * results are compared pixel by pixel. For layouts and damage the tools don't produce, a PNG is
 * taken apart into a chunk list, edited and joined again with fresh lengths and CRCs, then loaded
 * for its values or its exact error text. The source pictures come from the fixture's SetUp and
 * lie in a temporary folder, where the tests also write their own files.
 */
#include "imageformats/png.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "imageformats/stream.h"
#include "pnmbild.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A file that cannot be opened gives an empty vector rather than an error, so the callers assert
// first that the command writing it succeeded.
Bytes readFile(const std::string& p) {
  std::ifstream f(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(f), {});
}
void writeFile(const std::string& p, const Bytes& b) {
  std::ofstream f(p, std::ios::binary);
  f.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

// Length and CRC are left out on purpose: putChunk derives both from the contents, so a test can
// edit name or data freely and still get a well-formed chunk.
struct Chunk {
  std::string name;
  Bytes data;
};
uint32_t be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// Walks from just behind the 8-byte signature. A chunk takes 12 + n bytes: length, name, n bytes
// of data, CRC. The 13-byte IHDR at 8 thus puts the next chunk at 33. Expects a complete PNG,
// since n is not compared with the bytes left; the CRCs are neither checked nor kept.
std::vector<Chunk> chunks(const Bytes& png) {
  std::vector<Chunk> r;
  for (size_t at = 8; at + 12 <= png.size();) {
    uint32_t n = be32(&png[at]);
    r.push_back({std::string(png.begin() + long(at) + 4, png.begin() + long(at) + 8),
                 Bytes(png.begin() + long(at) + 8, png.begin() + long(at + 8 + n))});
    at += 12 + n;
  }
  return r;
}
// The CRC covers name and data but not the length. The name must have exactly 4 characters,
// because 4 bytes of it are summed whatever its size. With goodCrc false one bit of the sum is
// flipped, which is certain to make it wrong.
void putChunk(Bytes& f, const std::string& name, const Bytes& d, bool goodCrc = true) {
  uint32_t n = uint32_t(d.size());
  f.insert(f.end(), {uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)});
  f.insert(f.end(), name.begin(), name.end());
  f.insert(f.end(), d.begin(), d.end());
  uint32_t c = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(name.data()), 4));
  // An empty vector may hand out a null pointer, and zlib's crc32 answers null with its start
  // value 0. Without the check, the sum over the name would be lost for chunks such as IEND.
  if (!d.empty()) c = uint32_t(crc32(c, d.data(), uInt(d.size())));
  if (!goodCrc) c ^= 1;
  f.insert(f.end(), {uint8_t(c >> 24), uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
}
Bytes assemble(const std::vector<Chunk>& cs) {
  Bytes f{137, 80, 78, 71, 13, 10, 26, 10};
  for (const Chunk& c : cs) putChunk(f, c.name, c.data);
  return f;
}

// The reader's bitmap against pngtopnm's colours (and alpha, when the file
// has an alpha channel); channels may differ by at most `tolerance`.
void compareWithPngtopnm(const pnmbild::Ordner& o, const std::string& png, int tolerance) {
  // A failing ASSERT leaves only this function; the calling test carries on with its next step.
  ASSERT_EQ(o.sh("pngtopnm " + png + " > ref.pnm"), 0) << png;
  pnmbild::Bild ref, alpha;
  ASSERT_TRUE(pnmbild::lesen(o.path("ref.pnm"), ref));
  TPNGGraphic g;
  g.LoadFromFile(o.path(png));
  // Alpha is compared only when the reader produced 32 bits. Grey files with alpha load as pf8bit,
  // so for them the colours alone are checked.
  const bool withAlpha = g.pixelFormat() == plat::PixelFormat::pf32bit;
  if (withAlpha) {
    ASSERT_EQ(o.sh("pngtopnm -alpha " + png + " > alpha.pnm"), 0);
    ASSERT_TRUE(pnmbild::lesen(o.path("alpha.pnm"), alpha));
  }
  pnmbild::vergleichen(g, ref, withAlpha ? &alpha : nullptr, tolerance, png);
}

class PngFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* t : {"pnmtopng", "pngtopnm", "convert"})
      if (!pnmbild::hatWerkzeug(t)) GTEST_SKIP() << t << " is missing (scripts/setup.sh installs it)";
    // One gradient runs down and the other, turned by 90 degrees, across, so swapped or shifted
    // rows and columns show up as wrong colours. A width of 37 is no multiple of 8: at 1, 2 or 4
    // bits per pixel the rows end inside a byte.
    const std::string pic = "-size 37x23 gradient:black-red \\( -size 23x37 gradient:black-lime -rotate 90 \\) "
                            "-compose plus -composite -fill blue -draw 'circle 18,11 18,3'";
    ASSERT_EQ(o.sh("convert " + pic + " -depth 8 rgb.ppm"), 0);
    ASSERT_EQ(o.sh("convert " + pic + " -depth 16 rgb16.ppm"), 0);
    ASSERT_EQ(o.sh("convert rgb.ppm -colorspace gray -depth 8 gray.pgm"), 0);
    ASSERT_EQ(o.sh("convert rgb16.ppm -colorspace gray -depth 16 gray16.pgm"), 0);
    ASSERT_EQ(o.sh("convert rgb.ppm +dither -colors 2 p2.ppm"), 0);
    // Alpha climbs from 0 at the top left to 58/60 at the bottom right, so it differs along both
    // axes.
    ASSERT_EQ(o.sh("convert rgb16.ppm -alpha set -channel A -fx '(i+j)/(w+h)' +channel rgba.png"), 0);
  }
  // GoogleTest builds a new fixture object for each test, so the folder is filled by SetUp and
  // deleted again every time; no test can rely on files of another.
  pnmbild::Ordner o{"tvk_png"};
};

TEST_F(PngFiles, EveryColourTypeDepthFilterAndInterlace) {
  struct Case {
    std::string make;  // writes c.png
    // 1 for the 16-bit sources: the reference is scaled as v * 255 / 65535 and cut off, so 0xFE00
    // gives 253 although its high byte is 254. Other ways of reducing to 8 bits may land one
    // apart.
    int tolerance;
    plat::PixelFormat format;
  };
  using plat::PixelFormat;
  // The command has to end in "c.png", because the loop below inserts further options right before
  // these five characters.
  auto im = [](const std::string& from, int type, int depth, const std::string& more = "") {
    return "convert " + from + " " + more + " -define png:color-type=" + std::to_string(type) +
           " -define png:bit-depth=" + std::to_string(depth) + " c.png";
  };
  const std::vector<Case> cases = {
      {im("gray.pgm", 0, 1, "-threshold 50%"), 0, PixelFormat::pf1bit},
      {im("gray.pgm", 0, 2, "-depth 2"), 0, PixelFormat::pf4bit},
      {im("gray.pgm", 0, 4, "-depth 4"), 0, PixelFormat::pf4bit},
      {im("gray.pgm", 0, 8), 0, PixelFormat::pf8bit},
      {im("gray16.pgm", 0, 16), 1, PixelFormat::pf8bit},
      {im("rgb.ppm", 2, 8), 0, PixelFormat::pf24bit},
      {im("rgb16.ppm", 2, 16), 1, PixelFormat::pf24bit},
      {"pnmtopng p2.ppm > c.png", 0, PixelFormat::pf1bit},
      {im("rgb.ppm", 3, 2, "+dither -colors 4"), 0, PixelFormat::pf4bit},
      {im("rgb.ppm", 3, 4, "+dither -colors 16"), 0, PixelFormat::pf4bit},
      {im("rgb.ppm", 3, 8, "+dither -colors 200"), 0, PixelFormat::pf8bit},
      {im("rgba.png", 4, 8, "-colorspace gray"), 0, PixelFormat::pf8bit},
      {im("rgba.png", 4, 16, "-colorspace gray"), 1, PixelFormat::pf8bit},
      {im("rgba.png", 6, 8), 0, PixelFormat::pf32bit},
      {im("rgba.png", 6, 16), 1, PixelFormat::pf32bit},
      {"pnmtopng -force rgb.ppm > c.png", 0, PixelFormat::pf24bit},
      {"pnmtopng gray16.pgm > c.png", 1, PixelFormat::pf8bit},
      {"pnmtopng -gamma 0.45455 rgb.ppm > c.png", 0, PixelFormat::pf24bit},
      {"pnmtopng -transparent =rgb:00/00/00 -background rgb:ff/80/00 -force rgb.ppm > c.png", 0, PixelFormat::pf24bit},
  };
  for (const Case& c : cases)
    for (const std::string interlace : {"", "interlaced"}) {
      // 0 to 4 are the filter types of the PNG standard (None, Sub, Up, Average, Paeth); 5 asks
      // for adaptive filtering.
      for (int filter : {0, 1, 2, 3, 4, 5}) {
        std::string make = c.make;
        if (make.rfind("convert", 0) == 0) {
          make.insert(make.size() - 5, " -define png:compression-filter=" + std::to_string(filter) +
                                           (interlace.empty() ? "" : " -interlace PNG") + " ");
        } else {
          if (filter != 0) continue;  // pnmtopng chooses its filters itself
          // 8 is the length of "pnmtopng", so the option lands directly behind the program name.
          if (!interlace.empty()) make.insert(8, " -interlace");
        }
        SCOPED_TRACE(make);
        ASSERT_EQ(o.sh(make), 0);
        compareWithPngtopnm(o, "c.png", c.tolerance);
        TPNGGraphic g;
        g.LoadFromFile(o.path("c.png"));
        // The format by what the writer chose (it may pick a smaller depth).
        const Bytes f = readFile(o.path("c.png"));
        // The signature and IHDR's length and name fill 16 bytes, width and height 8 more; depth
        // and colour type follow at 24 and 25.
        const uint8_t depth = f[24], type = f[25];
        // The order counts: types 2, 6 and 4 settle the format whatever the depth, and only grey
        // and palette files go by depth. A depth of 2 ends up as pf4bit.
        PixelFormat want = type == 2 ? PixelFormat::pf24bit : type == 6 ? PixelFormat::pf32bit
                           : type == 4 || depth >= 8 ? PixelFormat::pf8bit : depth == 1 ? PixelFormat::pf1bit
                           : PixelFormat::pf4bit;
        EXPECT_EQ(g.pixelFormat(), want);
        // This compares the file with the table, not the reader with the file: a failure here
        // alone means the tool wrote another kind of PNG than the case intends to cover.
        EXPECT_EQ(want, c.format) << "the writer chose colour type " << int(type) << ", depth " << int(depth);
        EXPECT_EQ(g.ImageProperties().Interlaced, !interlace.empty());
      }
    }
}

TEST_F(PngFiles, SplitImageDataDecodesAsOne) {
  for (const std::string opts : {"", " -interlace"}) {
    ASSERT_EQ(o.sh("pnmtopng -force" + opts + " rgb.ppm > whole.png"), 0);
    std::vector<Chunk> out;
    for (const Chunk& c : chunks(readFile(o.path("whole.png")))) {
      if (c.name != "IDAT") {
        out.push_back(c);
        continue;
      }
      // Pieces of 1, 2, 3 ... bytes with an empty chunk between each.
      for (size_t at = 0, n = 1; at < c.data.size(); at += n, ++n) {
        // Pieces start at 0, 1, 3, 6 and so on, the last one clipped to the data. The first holds
        // a single byte, so even the two-byte zlib header is split between chunks.
        out.push_back({"IDAT", Bytes(c.data.begin() + long(at), c.data.begin() + long(std::min(at + n, c.data.size())))});
        out.push_back({"IDAT", {}});
      }
    }
    writeFile(o.path("split.png"), assemble(out));
    compareWithPngtopnm(o, "split.png", 0);
  }
}

TEST_F(PngFiles, ChunksAroundTheImage) {
  ASSERT_EQ(o.sh("convert rgb.ppm +dither -colors 8 -define png:color-type=3 p.png"), 0);
  const std::vector<Chunk> base = chunks(readFile(o.path("p.png")));
  auto with = [&](auto edit) {
    std::vector<Chunk> cs = base;
    edit(cs);
    return assemble(cs);
  };
  auto load = [](const Bytes& f, TPNGGraphic& g) {
    TMemoryStream s(f);
    g.LoadFromStream(s);
  };
  // The message must match exactly. An exception of another type is not caught here and fails the
  // whole test.
  auto expectError = [&](const Bytes& f, const std::string& message) {
    TPNGGraphic g;
    try {
      load(f, g);
      ADD_FAILURE() << "loaded, expected " << message;
    } catch (const EInvalidGraphic& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  };
  auto find = [](std::vector<Chunk>& cs, const std::string& n) {
    return std::find_if(cs.begin(), cs.end(), [&](const Chunk& c) { return c.name == n; });
  };
  // A text chunk after the image data; a tRNS of 3 entries; bKGD by index.
  Bytes f = with([&](std::vector<Chunk>& cs) {
    cs.insert(find(cs, "IEND"), {"tEXt", {'a', 0, 'b'}});
    // Removes whatever the converter wrote itself, so that the values checked below can come only
    // from the chunks added here.
    cs.erase(std::remove_if(cs.begin(), cs.end(), [](const Chunk& c) { return c.name == "tRNS" || c.name == "bKGD"; }),
             cs.end());
    auto idat = find(cs, "IDAT");
    // Inserting invalidates the old iterator, hence the reassignment. It then points at tRNS, so
    // bKGD goes before that: PLTE, bKGD, tRNS, IDAT, both behind the palette they refer to.
    idat = cs.insert(idat, {"tRNS", {10, 20, 30}});
    cs.insert(idat, {"bKGD", {1}});
  });
  TPNGGraphic g;
  load(f, g);
  ASSERT_EQ(g.Transparency().size(), 256u);
  EXPECT_EQ(g.Transparency()[0], 10);
  EXPECT_EQ(g.Transparency()[2], 30);
  EXPECT_EQ(g.Transparency()[3], 255);
  const Chunk& plte = *find(const_cast<std::vector<Chunk>&>(base), "PLTE");
  // Index 1 means palette bytes 3 to 5. The background colour keeps red in the lowest byte, the
  // reverse of pixel(): an entry ff 80 00 reads as 0x0080FF.
  EXPECT_EQ(g.BackgroundColor(), plte.data[3] | uint32_t(plte.data[4]) << 8 | uint32_t(plte.data[5]) << 16);

  // The capital first letter is what marks a chunk as critical in PNG; an unknown one must not be
  // skipped.
  expectError(with([&](std::vector<Chunk>& cs) { cs.insert(find(cs, "IEND"), {"QUUX", {1}}); }),
              "Cannot load PNG image. Unexpected but critical chunk detected.");
  // Names are compared exactly: a lower-case idat is an unknown ancillary
  // chunk, and the image data is then missing.
  expectError(with([&](std::vector<Chunk>& cs) { find(cs, "IDAT")->name = "iDAT"; }),
              "Cannot load image. Compression error found in PNG file.");
  // Image data that ends early.
  expectError(with([&](std::vector<Chunk>& cs) {
                // putChunk writes a matching length and CRC for the shortened data, so the error
                // comes from the unfinished zlib stream and not from the checksum.
                auto& d = find(cs, "IDAT")->data;
                d.resize(d.size() / 2);
              }),
              "Cannot load image. Compression error found in PNG file.");
  // A wrong CRC in the palette fails; in a skipped ancillary chunk it does not.
  Bytes bad{137, 80, 78, 71, 13, 10, 26, 10};
  Bytes badText = bad;
  for (const Chunk& c : base) {
    putChunk(bad, c.name, c.data, c.name != "PLTE");
    if (c.name == "IEND") putChunk(badText, "tEXt", {'x', 0}, false);
    putChunk(badText, c.name, c.data);
  }
  expectError(bad, "Cannot load image. CRC error found in PNG file.");
  TPNGGraphic ok;
  load(badText, ok);
  // A palette whose length is no multiple of 3, or an empty one.
  expectError(with([&](std::vector<Chunk>& cs) { find(cs, "PLTE")->data.push_back(0); }),
              "Cannot load image. Palette in PNG file is invalid.");
  // Zero is a multiple of 3, so the empty palette needs a case of its own.
  expectError(with([&](std::vector<Chunk>& cs) { find(cs, "PLTE")->data.clear(); }),
              "Cannot load image. Palette in PNG file is invalid.");
  // An image header of the wrong length.
  expectError(with([&](std::vector<Chunk>& cs) { find(cs, "IHDR")->data.push_back(0); }),
              "Cannot load image. Invalid or unexpected PNG image format.");
  // Cut anywhere before the end chunk: an error, never a stray read.
  Bytes whole = readFile(o.path("p.png"));
  // IEND takes 12 bytes, so the longest cut lacks exactly that chunk and the shortest is an empty
  // stream.
  for (size_t n = 0; n + 12 <= whole.size(); ++n) {
    Bytes cut(whole.begin(), whole.begin() + long(n));
    TMemoryStream s(cut);
    TPNGGraphic c;
    EXPECT_ANY_THROW(c.LoadFromStream(s));
  }
}

TEST_F(PngFiles, GreyTransparencyAndGamma) {
  ASSERT_EQ(o.sh("pnmtopng -transparent =rgb:c8/c8/c8 -gamma 1 gray.pgm > t.png"), 0);
  TPNGGraphic g;
  g.LoadFromFile(o.path("t.png"));
  EXPECT_EQ(g.TransparentColor(), 0xC8C8C8u);
  EXPECT_FLOAT_EQ(g.ImageProperties().FileGamma, 1.0f);
  EXPECT_TRUE(g.ImageProperties().Options & (1u << ioUseGamma));
  // Gamma 1 shown on a 2.2 display: every level v becomes 255 (v/255)^(1/2.2).
  pnmbild::Bild ref;
  ASSERT_TRUE(pnmbild::lesen(o.path("gray.pgm"), ref));
  for (int x = 0; x < ref.width; x += 5) {
    int v = int(ref.at(x, 3) & 255);
    // For example, v = 64 gives 255 * 0.251^(1/2.2), about 136, while 0 and 255 stay as they are.
    int want = int(std::lround(255.0 * std::pow(v / 255.0, 1 / 2.2)));
    EXPECT_NEAR(int(g.pixel(x, 3) & 255), want, 1) << x;
  }
}

}  // namespace
