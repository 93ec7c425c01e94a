/*
 * Tests what the picture readers have in common: the byte-order and differencing helpers, the
 * message templates, the registry that picks a reader class, and the limits on declared sizes.
 * Small files are built byte by byte and handed over as memory streams or temporary files; the
 * registry or the test itself picks the reader, and the resulting pixels or the exception are
 * checked. The tests share the list behind RasterFormatList() but register nothing on it, so they
 * do not depend on their order. For refused pictures the kind of error matters as well: EReadError
 * for raw data that ends early, EInvalidGraphic for the rest, with a message naming the limit
 * where a size cap applies.
 */
#include "imageformats/rastergraphic.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "imageformats/gif.h"
#include "imageformats/kleinformate.h"
#include "imageformats/pcx.h"
#include "imageformats/png.h"
#include "imageformats/ppm.h"
#include "imageformats/targa.h"
#include "testsupport.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(RasterHelpers, SwapAndDifferencing) {
  Bytes b{1, 2, 3, 4, 5, 6, 7, 8, 9};
  SwapShorts(b.data(), 5, 4);  // only two whole values fit in five bytes
  EXPECT_EQ(b, (Bytes{2, 1, 4, 3, 5, 6, 7, 8, 9}));
  // Works on the bytes as the first swap left them. Nine values are asked for, but eight bytes
  // hold two: 2 1 4 3 becomes 3 4 1 2, 5 6 7 8 becomes 8 7 6 5, and the ninth byte stays.
  SwapLongs(b.data(), 8, 9);
  EXPECT_EQ(b, (Bytes{3, 4, 1, 2, 8, 7, 6, 5, 9}));
  EXPECT_EQ(SwapLong(0x11223344u), 0x44332211u);
  Bytes d{10, 1, 1, 255};
  // The count leaves out the first pixel, which is the starting value. Each sum builds on the one
  // before and wraps at 256: 10, 11, 12, then 12 + 255 = 267, stored as 11.
  Depredict1(d.data(), d.size(), 3);
  EXPECT_EQ(d, (Bytes{10, 11, 12, 11}));
  Bytes d3{1, 2, 3, 1, 1, 1, 1, 1, 1};
  Depredict3(d3.data(), d3.size(), 5);  // the row holds only two more pixels
  EXPECT_EQ(d3, (Bytes{1, 2, 3, 2, 3, 4, 3, 4, 5}));
  Bytes d4{1, 1, 1, 1, 2, 2, 2, 2};
  // Each of the four channels adds the same channel of the pixel before: 2 + 1 = 3.
  Depredict4(d4.data(), d4.size(), 1);
  EXPECT_EQ(d4, (Bytes{1, 1, 1, 1, 3, 3, 3, 3}));
}

TEST(RasterHelpers, MessageTemplates) {
  EXPECT_EQ(FormatMessage(gesInvalidImage, {"GIF"}), "Cannot load image. Invalid or unexpected GIF image format.");
  EXPECT_EQ(FormatMessage(gesUnsupportedFeature, {"Tiles", "TIFF"}),
            "Cannot load image. Tiles not supported for TIFF files.");
}

TEST(FormatRegistry, ExtensionsAndDescriptions) {
  TFileFormatList& l = RasterFormatList();
  EXPECT_EQ(l.GraphicFromExtension(".GIF"), &TGIFGraphic::ClassInfo);
  EXPECT_EQ(l.GraphicFromExtension("gif"), &TGIFGraphic::ClassInfo);
  // A name with one dot, such as x.jpeg below, is understood, but with two dots no reader is
  // found, so callers cannot rely on this lookup for arbitrary file names.
  EXPECT_EQ(l.GraphicFromExtension("a.b.gif"), nullptr);
  EXPECT_EQ(l.GraphicFromExtension(""), nullptr);
  EXPECT_EQ(l.GraphicFromExtension("x.jpeg"), &TJPEGImageClass);
  EXPECT_EQ(l.GetDescription(&TGIFGraphic::ClassInfo), "CompuServe images");
  EXPECT_EQ(l.GetDescription(&TJPEGImageClass), "JPG images");
  EXPECT_EQ(l.GetExtensionList().front(), "bmp");
  EXPECT_EQ(l.GetGraphicFilter(fts({ftVector}), fstNone, 0, nullptr),
            "Windows metafiles|*.wmf|Windows enhanced meta files|*.emf|Paintshop Pro images|*.psp");
  // The type set is empty here, so the entries come from the class given. Compact output joins all
  // its extensions into one line, and the last option repeats them in the description.
  EXPECT_EQ(l.GetGraphicFilter(0, fstNone, fos({foCompact, foIncludeExtension}), &TJPEGImageClass),
            "JPG images (*.jfif; *.jpg; *.jpe; *.jpeg)|*.jfif; *.jpg; *.jpe; *.jpeg");
  // Sorting puts Paintshop before Windows and emf before wmf. Compact output also merges the two
  // metafile entries, which have separate descriptions above, under a single one.
  EXPECT_EQ(l.GetGraphicFilter(fts({ftVector}), fstBoth, fos({foCompact, foIncludeAll}), nullptr),
            "All images|*.emf; *.psp; *.wmf|Paintshop Pro images|*.psp|Windows metafiles|*.emf; *.wmf");
}

TEST(FormatRegistry, RegisterAndUnregister) {
  // A list of its own, so that the shared one keeps its entries for the other tests.
  TFileFormatList l;
  l.RegisterFileFormat("cel", "Autodesk images", "", fts({ftRaster}), false, false, &TBitmapClass);
  l.RegisterFileFormat("pic", "Autodesk images", "", fts({ftRaster}), false, false, &TBitmapClass);
  l.RegisterFileFormat("png", "PNG", "", fts({ftRaster}), false, false, &TIconClass);
  try {
    // Extensions are compared without regard to case, so this clashes with png above, although the
    // class is the same.
    l.RegisterFileFormat("PNG", "", "", fts({ftRaster}), false, false, &TIconClass);
    FAIL();
  } catch (const EInvalidGraphic& e) {
    EXPECT_STREQ(e.what(), "Attempt to register PNG twice.");
  }
  // With the first flag set, the clash is resolved by replacing: png moves from the icon class to
  // the metafile class.
  l.RegisterFileFormat("PNG", "", "", fts({ftRaster}), true, false, &TMetafileClass);
  EXPECT_EQ(l.GraphicFromExtension("png"), &TMetafileClass);
  EXPECT_EQ(l.GetDescription(&TIconClass), "");  // its class entry went with its last extension
  // Without a class the extension alone decides what goes. The bitmap class stays registered as
  // long as pic still refers to it.
  l.UnregisterFileFormat("cel", nullptr);
  EXPECT_EQ(l.GraphicFromExtension("pic"), &TBitmapClass);
  l.UnregisterFileFormat("pic", nullptr);
  EXPECT_EQ(l.GetDescription(&TBitmapClass), "");
  EXPECT_EQ(l.ClassCount(), 1u);
  // Removing the class takes its remaining png entry along, which is why the extension list is
  // empty afterwards.
  l.UnregisterFileFormat("", &TMetafileClass);
  EXPECT_EQ(l.ClassCount(), 0u);
  EXPECT_TRUE(l.GetExtensionList().empty());
}

TEST(FormatRegistry, ContentProbeKeepsThePosition) {
  Bytes gif{'x', 'G', 'I', 'F', '8', '9', 'a'};
  gif.resize(40, 0);
  TMemoryStream s(gif);
  // The probe reads from the current position, not from the start: at 1 it meets GIF89a, at 0 the
  // stray x. Either way it must put the position back, since a reader would load from there.
  s.Seek(1);
  EXPECT_EQ(RasterFormatList().GraphicFromContent(s), &TGIFGraphic::ClassInfo);
  EXPECT_EQ(s.Position(), 1);
  s.Seek(0);
  EXPECT_EQ(RasterFormatList().GraphicFromContent(s), nullptr);
  EXPECT_EQ(s.Position(), 0);
  TMemoryStream empty(nullptr, 0);
  EXPECT_EQ(RasterFormatList().GraphicFromContent(empty), nullptr);
  // A BMP is left to the platform's loader.
  Bytes bmp{'B', 'M'};
  bmp.resize(60, 0);
  TMemoryStream b(bmp);
  EXPECT_EQ(RasterFormatList().GraphicFromContent(b), nullptr);
}

// Files the probes refuse go to the reader their extension names; a probe
// without a signature (Targa) is asked only about its own extensions.
TEST(FormatRegistry, FilesByContentThenByExtension) {
  tvktest::TempDir dir;
  auto write = [&](const std::string& name, const Bytes& b) {
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // its path is returned.
    std::ofstream(dir.file(name), std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    return dir.file(name);
  };
  // 2 x 1 true colour, colour-map entry size 0, as most writers leave it.
  Bytes tga{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1, 0, 24, 0x20, 1, 2, 3, 4, 5, 6};
  // A Targa header of 22102 x 4182 pixels without image data, 110 bytes.
  Bytes fake{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x56, 0x56, 0x56, 0x10, 24, 0};
  fake.resize(110, 0);
  // Little-endian width 2 and height 1, two unused bytes, then a row of 3 bytes: 0x82 repeats the
  // value 9 twice and 0 ends the row.
  const Bytes cut{2, 0, 1, 0, 0, 0, 3, 0, 0x82, 9, 0};
  struct Case {
    std::string name;
    Bytes bytes;
    // The first is the class expected from the probes, the second the one finally chosen. They
    // differ where the probes give nothing and the extension decides, as for true.gif.
    TRasterGraphicClass content, reader;
  } cases[] = {
      {"true.tga", tga, &TTargaGraphic::ClassInfo, &TTargaGraphic::ClassInfo},
      {"true.gif", tga, nullptr, &TGIFGraphic::ClassInfo},
      {"fake.gif", fake, nullptr, &TGIFGraphic::ClassInfo},
      {"fake.tga", fake, &TTargaGraphic::ClassInfo, &TTargaGraphic::ClassInfo},
      {"bild.cut", cut, nullptr, &TCUTGraphic::ClassInfo},
      {"bild.CUT", cut, nullptr, &TCUTGraphic::ClassInfo},
      {"bild.bmp", cut, nullptr, nullptr},
      {"bild", cut, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    const std::string f = write(c.name, c.bytes);
    EXPECT_EQ(RasterFormatList().GraphicFromContent(f), c.content) << c.name;
    EXPECT_EQ(RasterFormatList().GraphicForFile(f), c.reader) << c.name;
  }
  std::unique_ptr<TRasterGraphic> g = LoadRasterFile(dir.file("true.tga"));
  ASSERT_TRUE(g);
  EXPECT_EQ(g->width(), 2);
  // The second pixel is stored as 4, 5, 6 in the order blue, green, red, hence 060504.
  EXPECT_EQ(g->pixel(1, 0), 0xFF060504u);
  g = LoadRasterFile(dir.file("bild.cut"));
  ASSERT_TRUE(g);
  EXPECT_EQ(g->width(), 2);
  EXPECT_EQ(g->pixel(1, 0), 0xFF090909u);
  // The 110 bytes can fill no picture, whoever reads them.
  for (const char* f : {"fake.gif", "fake.tga"}) EXPECT_THROW(LoadRasterFile(dir.file(f)), EInvalidGraphic) << f;
  // No reader for the extension means a null result, not an exception, so callers must test the
  // pointer.
  EXPECT_EQ(LoadRasterFile(dir.file("bild.bmp")), nullptr);
}

// A declared size the file cannot fill is refused before any pixel memory
// is asked for: raw data exactly, compressed data by the format's best ratio.
TEST(FormatRegistry, DeclaredSizesTheDataCannotFillAreRefused) {
  // 77 bytes of GIF declaring 25456 x 2424.
  Bytes gif{'G', 'I', 'F', '8', '9', 'a', 0x70, 0x63, 0x78, 0x09, 0, 0, 0, ',', 0, 0, 0, 0, 0x70, 0x63, 0x78, 0x09, 0, 2};
  // Each step adds a sub-block: its length 2 and two data bytes. From 24 bytes, 17 steps lead to
  // 75, leaving 34 data bytes for some 61.7 million pixels. That is below the size cap, so the
  // refusal must come from the missing data.
  for (int i = 0; gif.size() < 75; ++i) gif.insert(gif.end(), {2, 0x4C, 0x01});
  gif.insert(gif.end(), {0, ';'});
  ASSERT_EQ(gif.size(), 77u);
  TGIFGraphic g;
  TMemoryStream s(gif);
  EXPECT_THROW(g.LoadFromStream(s), EInvalidGraphic);
  EXPECT_TRUE(g.empty());
  // Raw Targa pixels exactly: one byte short is refused (the stream's read
  // error, before any pixel memory), the full file loads.
  Bytes tga{0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 2, 0, 8, 0x20, 1, 2, 3, 4, 5, 6};
  for (size_t n : {tga.size() - 1, tga.size()}) {
    TTargaGraphic t;
    TMemoryStream m(tga.data(), n);
    if (n < tga.size()) {
      EXPECT_THROW(t.LoadFromStream(m), EReadError);
      EXPECT_TRUE(t.empty());
    } else {
      t.LoadFromStream(m);
      EXPECT_EQ(t.pixel(2, 1), 0xFF060606u);
    }
  }
  // Run-length Targa: a packet covers at most 128 pixels.
  Bytes rle{0, 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 8, 0x20, 0xFF, 7, 0xFF, 7};
  TTargaGraphic r;
  TMemoryStream rs(rle);
  r.LoadFromStream(rs);
  EXPECT_EQ(r.width(), 256);
  // This is the high byte of the width, so 256 becomes 512, while the two packets present still
  // cover only 2 x 128 pixels.
  rle[13] = 2;  // 512 pixels need four packets
  TTargaGraphic r2;
  TMemoryStream rs2(rle);
  EXPECT_THROW(r2.LoadFromStream(rs2), EInvalidGraphic);
}

// The size cap is named as the reason, not a format error.
TEST(FormatRegistry, PicturesBeyondTheSizeCapSaySo) {
  // A valid 40000 x 2 grey PNG.
  std::vector<uint8_t> raw(size_t(2) * 40001, 0);
  uLongf n = compressBound(uLong(raw.size()));
  Bytes z(n);
  // On entry n is the buffer's capacity, on return the compressed length, to which the buffer is
  // then cut.
  ASSERT_EQ(compress2(z.data(), &n, raw.data(), uLong(raw.size()), 9), Z_OK);
  z.resize(n);
  Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  auto chunk = [&](const char* type, const Bytes& data) {
    // The big-endian length counts the data alone, whereas the checksum below covers the type and
    // the data.
    for (int k = 24; k >= 0; k -= 8) png.push_back(uint8_t(data.size() >> k));
    Bytes c(type, type + 4);
    c.insert(c.end(), data.begin(), data.end());
    png.insert(png.end(), c.begin(), c.end());
    const uint32_t crc = uint32_t(crc32(0, c.data(), uInt(c.size())));
    for (int k = 24; k >= 0; k -= 8) png.push_back(uint8_t(crc >> k));
  };
  // 0x9C40 is 40000. At 8 bits grey a row takes 40000 bytes plus its filter byte, which gives the
  // 40001 used above.
  chunk("IHDR", {0, 0, 0x9C, 0x40, 0, 0, 0, 2, 8, 0, 0, 0, 0});
  chunk("IDAT", z);
  chunk("IEND", {});
  TPNGGraphic g;
  TMemoryStream s(png);
  try {
    g.LoadFromStream(s);
    ADD_FAILURE() << "loaded";
  } catch (const EInvalidGraphic& e) {
    EXPECT_STREQ(e.what(),
                 "Cannot load image. PNG image of 40000 x 2 pixels is larger than the limit (30000 pixels a side, "
                 "134217728 in all).");
  }
}

// A sound header beyond the size cap is refused for its size, not called
// damaged, however little data follows: in every reader with a cap.
TEST(FormatRegistry, HeadersBeyondTheSizeCapSaySoWhateverFollows) {
  auto png = [] {
    Bytes b{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    auto chunk = [&b](Bytes c) {
      // Here the type is part of c, so its 4 bytes are taken off the length.
      for (int k = 24; k >= 0; k -= 8) b.push_back(uint8_t((c.size() - 4) >> k));
      const uint32_t crc = uint32_t(crc32(0, c.data(), uInt(c.size())));
      b.insert(b.end(), c.begin(), c.end());
      for (int k = 24; k >= 0; k -= 8) b.push_back(uint8_t(crc >> k));
    };
    // Each side is below 30000, but 400 million pixels exceed the limit on the total, so this case
    // tests the other half of the cap.
    chunk({'I', 'H', 'D', 'R', 0, 0, 0x4E, 0x20, 0, 0, 0x4E, 0x20, 1, 0, 0, 0, 0});  // 20000 x 20000, 1 bit grey
    chunk({'I', 'D', 'A', 'T', 0x78, 0x9C});
    chunk({'I', 'E', 'N', 'D'});
    return b;
  };
  Bytes pcx(128, 0);  // 32000 x 2, 8 bits, one plane, run-length
  // Pairs of offset and value. Xmax is 0x7CFF = 31999 and Ymax 1, both inclusive, hence 32000 x 2;
  // bytes 66 and 67 give 0x7D00 = 32000 bytes per line.
  for (auto [i, v] : std::vector<std::pair<int, int>>{{0, 10}, {1, 5}, {2, 1}, {3, 8}, {8, 0xFF}, {9, 0x7C},
                                                      {10, 1}, {65, 1}, {66, 0x00}, {67, 0x7D}})
    pcx[size_t(i)] = uint8_t(v);
  const std::string ppm = "P5\n40000 2\n255\n";
  struct Fall {
    const char* name;
    Bytes daten;
    // Makes a fresh reader for each case, so that the check for an empty picture at the end cannot
    // be affected by an earlier load.
    std::function<std::unique_ptr<TRasterGraphic>()> leser;
    const char* groesse;
  };
  const Fall faelle[] = {
      {"PNG", png(), [] { return std::make_unique<TPNGGraphic>(); }, "20000 x 20000"},
      {"GIF",
       {'G', 'I', 'F', '8', '9', 'a', 0x40, 0x9C, 10, 0, 0, 0, 0, ',', 0, 0, 0, 0, 0x40, 0x9C, 10, 0, 0, 2, 0, ';'},
       [] { return std::make_unique<TGIFGraphic>(); },
       "40000 x 10"},
      {"Targa", {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x40, 0x9C, 2, 0, 24, 0x20},
       [] { return std::make_unique<TTargaGraphic>(); }, "40000 x 2"},
      {"PPM", Bytes(ppm.begin(), ppm.end()), [] { return std::make_unique<TPPMGraphic>(); }, "40000 x 2"},
      {"PCX", pcx, [] { return std::make_unique<TPCXGraphic>(); }, "32000 x 2"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    std::unique_ptr<TRasterGraphic> g = f.leser();
    TMemoryStream s(f.daten);
    try {
      g->LoadFromStream(s);
      ADD_FAILURE() << "loaded";
    } catch (const EInvalidGraphic& e) {
      const std::string text = e.what();
      // Only the part common to all formats is compared, since the text before it names the
      // format.
      EXPECT_NE(text.find(std::string(" image of ") + f.groesse + " pixels is larger than the limit"),
                std::string::npos)
          << text;
    } catch (const std::exception& e) {
      // Any other exception is recorded as a failure with its text, and the loop goes on to the
      // remaining readers.
      ADD_FAILURE() << e.what();
    }
    EXPECT_TRUE(g->empty());
  }
}

TEST(FormatRegistry, AssignCopiesImageProperties) {
  TGIFGraphic a, b;
  // A 3 x 2 screen followed directly by the trailer, without any image: enough for the version to
  // be read from the signature.
  Bytes gif{'G', 'I', 'F', '8', '9', 'a', 3, 0, 2, 0, 0, 0, 0, ';'};
  TMemoryStream s(gif);
  a.LoadFromStream(s);
  EXPECT_EQ(a.ImageProperties().Version, 89u);
  b.Assign(a);
  EXPECT_EQ(b.ImageProperties().Version, 89u);
  plat::Bitmap plain;
  // A plain bitmap carries no image properties, so the 89 taken over from a must survive this
  // assignment.
  b.Assign(plain);
  EXPECT_EQ(b.ImageProperties().Version, 89u);
}

}  // namespace
