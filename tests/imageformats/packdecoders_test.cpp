#include "imageformats/packdecoders.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <iterator>
#include <string>
#include <vector>

#include "imageformats/rastergraphic.h"
#include "imageformats/stream.h"
#include "pnmbild.h"
#include "testsupport.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Decodes into a target of `cap` bytes fenced on both sides.
Bytes run(TDecoder& d, const Bytes& in, size_t cap) {
  constexpr uint8_t fence = 0xCD;
  Bytes src = in;  // exact size: ASan sees any read past it
  Bytes dst(cap + 16, fence);
  const uint8_t* s = src.data();
  d.Decode(s, dst.data() + 8, int32_t(src.size()), int32_t(cap));
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(dst[i], fence) << "wrote before the target";
    EXPECT_EQ(dst[8 + cap + i], fence) << "wrote past the target";
  }
  return Bytes(dst.begin() + 8, dst.begin() + 8 + long(cap));
}

Bytes reversed(Bytes b) {
  for (uint8_t& v : b) {
    uint8_t r = 0;
    for (int i = 0; i < 8; ++i) r = uint8_t(r | ((v >> i) & 1) << (7 - i));
    v = r;
  }
  return b;
}

TEST(CCITTDecoders, RowsOfCodes) {
  struct Case {
    const char* name;
    bool mh;
    uint32_t width;
    Bytes in;
    size_t cap;
    Bytes want;
  };
  const std::vector<Case> cases = {
      // EOL, white 2 (0111), black 3 (10), white 3 (1000).
      {"eol-2-3-3", false, 8, {0x00, 0x17, 0xA0}, 1, {0x38}},
      // EOL, white make-up 64 (11011), white 0, black 8: make-up and
      // terminating code add up.
      {"makeup", false, 72, {0x00, 0x1D, 0x9A, 0x8A}, 9, {0, 0, 0, 0, 0, 0, 0, 0, 0xFF}},
      // White 2, then black 10 in a row of 4: the run stops at the row end.
      {"clamped", false, 4, {0x00, 0x17, 0x08}, 1, {0x30}},
      // White make-up 2560 and white 0 in a row of 8, twice: each row stays
      // in its byte.
      {"long-runs", false, 8, {0x00, 0x10, 0x1F, 0x35, 0x00, 0x10, 0x1F, 0x35}, 2, {0x00, 0x00}},
      // Modified Huffman rows: the rest of the byte after a row is dropped.
      {"mh", true, 8, {0x7A, 0x00, 0x35, 0x14}, 2, {0x38, 0xFF}},
  };
  for (const Case& c : cases)
    for (bool swap : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (swap ? " swapped" : ""));
      std::unique_ptr<TDecoder> d;
      if (c.mh)
        d = std::make_unique<TCCITTMHDecoder>(0, swap, false, c.width);
      else
        d = std::make_unique<TCCITTFax3Decoder>(0, swap, false, c.width);
      EXPECT_EQ(run(*d, swap ? reversed(c.in) : c.in, c.cap), c.want);
    }
}

TEST(CCITTDecoders, CodeTreesHoldEveryCodeOnce) {
  TCCITTFax3Decoder d(0, false, false, 8);
  for (const TStateArray* t : {&d.WhiteStates(), &d.BlackStates()}) {
    int leaves = 0;
    for (const TStateEntry& e : *t) {
      bool leaf = e.NewState[0] == 0 && e.NewState[1] == 0;
      // A code is never the prefix of another.
      if (!leaf) {
        EXPECT_EQ(e.RunLength, -2);
      }
      leaves += leaf;
    }
    EXPECT_EQ(leaves, 64 + 27 + 13 + 1 + 4);
  }
}

TEST(LZ77Decoder, StreamEndStopsFurtherCalls) {
  const std::string text = "Talvernoskarde Talvernoskarde Talvernoskarde";
  Bytes packed(compressBound(uLong(text.size())));
  uLongf n = uLongf(packed.size());
  ASSERT_EQ(compress(packed.data(), &n, reinterpret_cast<const Bytef*>(text.data()), uLong(text.size())), Z_OK);
  packed.resize(n);
  TLZ77Decoder d(Z_PARTIAL_FLUSH, false);
  d.DecodeInit();
  Bytes out = run(d, packed, text.size());
  EXPECT_EQ(std::string(out.begin(), out.end()), text);
  EXPECT_EQ(d.ZLibResult(), Z_STREAM_END);
  EXPECT_EQ(run(d, packed, 4), Bytes(4, 0xCD));  // nothing written
  d.DecodeEnd();
  // With auto reset every call is a stream of its own; damage is only reported.
  TLZ77Decoder r(Z_PARTIAL_FLUSH, true);
  r.DecodeInit();
  for (int k = 0; k < 2; ++k) EXPECT_EQ(run(r, packed, text.size()), Bytes(text.begin(), text.end()));
  Bytes bad = packed;
  bad[3] ^= 0x55;
  run(r, bad, text.size());
  EXPECT_LT(r.ZLibResult(), 0);
  r.DecodeEnd();
}

// The program starts without libjpeg and libdeflate (two more libraries to
// map at every start); the first JPEG strip and the first whole deflate
// stream open them.
TEST(PackDecoders, JpegAndDeflateOpenOnFirstUse) {
  const std::string start = tvktest::gebundenebibliotheken();
  ASSERT_NE(start.find("libQt6Core"), std::string::npos) << start;
  for (const char* bibliothek : {"libjpeg", "libdeflate"})
    EXPECT_EQ(start.find(bibliothek), std::string::npos) << bibliothek << " is linked to the program";
  const std::string text = "Talvernoskarde Talvernoskarde Talvernoskarde";
  Bytes packed(compressBound(uLong(text.size())));
  uLongf n = uLongf(packed.size());
  ASSERT_EQ(compress(packed.data(), &n, reinterpret_cast<const Bytef*>(text.data()), uLong(text.size())), Z_OK);
  packed.resize(n);
  TLZ77Decoder r(Z_PARTIAL_FLUSH, true);
  r.DecodeInit();
  EXPECT_EQ(run(r, packed, text.size()), Bytes(text.begin(), text.end()));
  r.DecodeEnd();
  EXPECT_NE(tvktest::geladenebibliotheken().find("libdeflate"), std::string::npos);
  TImageProperties p;
  p.Width = p.Height = 8;
  p.SamplesPerPixel = 1;
  p.BitsPerSample = 8;
  p.BytesPerLine = 8;
  TTIFFJPEGDecoder d(&p);
  d.DecodeInit();
  d.DecodeEnd();
  EXPECT_NE(tvktest::geladenebibliotheken().find("libjpeg"), std::string::npos);
}

TEST(ThunderDecoder, CodesAndRows) {
  TThunderDecoder d(4);
  // A raw 5, then three 2-bit deltas 0, 0, +1.
  EXPECT_EQ(run(d, {0xC5, 0x41}, 2), (Bytes{0x55, 0x56}));
  // Each row starts again with the last pixel 0: a run of 3 repeats it;
  // 3-bit deltas +3 and -1; a run longer than the row stops at its end.
  EXPECT_EQ(run(d, {0xC7, 0x03, 0xC2, 0x9F, 0x3F, 0x03}, 6), (Bytes{0x77, 0x77, 0x25, 0x44, 0x00, 0x00}));
  // Odd width: rows of 3 pixels take 2 bytes.
  TThunderDecoder odd(3);
  EXPECT_EQ(run(odd, {0xC1, 0xC2, 0xC3, 0xC4}, 4), (Bytes{0x12, 0x30, 0x40, 0x00}));
}

TEST(PCDDecoder, RowHeadersSelectPlanesAndEndTheData) {
  // One table of one code ("0", key +5); a row header for row 5 of plane 0;
  // then zero bits, each a code.
  const Bytes stream{0x00, 0x00, 0x00, 0x00, 0x05, 0xFF, 0xFF, 0xFE, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x00};
  auto decode = [&](int32_t endRow, uint8_t planeByte, Bytes& luma) {
    Bytes s = stream;
    s[8] = planeByte;
    TMemoryStream m(s);
    TPCDDecoder d(m);
    TPCDPlanes planes;
    Bytes chroma(8, 0);
    planes.Plane[0] = luma.data();
    planes.Length[0] = luma.size();
    planes.Plane[1] = planes.Plane[2] = chroma.data();
    planes.Length[1] = planes.Length[2] = chroma.size();
    const uint8_t* src = reinterpret_cast<const uint8_t*>(&planes);
    d.Decode(src, nullptr, 4, endRow);
    return d.Aborted();
  };
  Bytes luma(32, 10);
  EXPECT_FALSE(decode(5, 0x00, luma));
  EXPECT_EQ(luma, Bytes(32, 10));
  EXPECT_FALSE(decode(99, 0x00, luma));
  for (size_t i = 0; i < luma.size(); ++i) EXPECT_EQ(luma[i], i < 20 ? 10 : 14) << i;
  Bytes again(32, 10);
  EXPECT_TRUE(decode(99, 0xC0, again));
  EXPECT_EQ(again, Bytes(32, 10));
}

TEST(TIFFJPEGDecoder, StripChecksAndEarlyEnd) {
  if (!pnmbild::hatWerkzeug("convert")) GTEST_SKIP() << "convert is missing (scripts/setup.sh installs it)";
  pnmbild::Ordner o("tvk_jpeg");
  ASSERT_EQ(o.sh("convert -size 64x64 gradient:black-white -attenuate 0.3 +noise Uniform -colorspace gray -quality 90 g.jpg"), 0);
  std::ifstream f(o.path("g.jpg"), std::ios::binary);
  const Bytes jpg((std::istreambuf_iterator<char>(f)), {});
  TImageProperties p;
  p.Width = p.Height = 64;
  p.RowsPerStrip = {64};
  p.SamplesPerPixel = 1;
  p.BitsPerSample = 8;
  p.ColorScheme = csG;
  p.BytesPerLine = 64;
  std::vector<std::string> warnings;
  TTIFFJPEGDecoder d(&p, [&](const std::string& w) { warnings.push_back(w); });
  d.DecodeInit();
  Bytes whole = run(d, jpg, 4096);
  EXPECT_LT(whole[0], 60);
  EXPECT_GT(whole[4095], 200);
  EXPECT_TRUE(warnings.empty());
  // A strip cut short: a warning, the rows decoded so far, no error.
  run(d, Bytes(jpg.begin(), jpg.end() - long(jpg.size() / 4)), 4096);
  ASSERT_FALSE(warnings.empty());
  EXPECT_EQ(warnings[0], "JPEG decompression error. Unexpected end of input.");
  // The image's rows do not match the strip.
  p.Width = 80;
  EXPECT_THROW(
      {
        try {
          run(d, jpg, 4096);
        } catch (const ERasterCompression& e) {
          EXPECT_STREQ(e.what(), "Improper JPEG strip/tile size.");
          throw;
        }
      },
      ERasterCompression);
  p.Width = 64;
  EXPECT_THROW(run(d, jpg, 4000), ERasterCompression);  // not whole lines
  // Library errors come back as exceptions, and the decoder stays usable.
  EXPECT_THROW(run(d, Bytes{0xFF, 0xD8, 0xFF, 0x00, 0x00}, 4096), ERasterCompression);
  EXPECT_EQ(run(d, jpg, 4096), whole);
  d.DecodeEnd();
}

}  // namespace
