#include "imageformats/decoders.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Decodes `in` into a target of `cap` bytes guarded on both sides; returns
// what the decoder wrote (up to its last non-guard byte) and how far it read.
struct Result {
  Bytes out;
  size_t read;
};

Result run(TDecoder& d, const Bytes& in, size_t cap, int32_t unpacked, size_t unit = 1) {
  constexpr uint8_t guard = 0xCD;
  Bytes src = in;  // exact size: ASan sees any read past it
  std::vector<uint8_t> dst(cap + 16, guard);
  const uint8_t* s = src.data();
  d.Decode(s, dst.data() + 8, int32_t(src.size()), unpacked);
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(dst[i], guard);
    EXPECT_EQ(dst[8 + cap + i], guard) << "wrote past the target";
  }
  (void)unit;
  return {Bytes(dst.begin() + 8, dst.begin() + 8 + long(cap)), size_t(s - src.data())};
}

struct Case {
  const char* name;
  std::function<std::unique_ptr<TDecoder>()> make;
  Bytes in;
  size_t cap;  // bytes; the decoder is told cap / unit units
  size_t unit;
  Bytes want;  // the first bytes of the target; the rest must hold the guard
};

TEST(Decoders, TableOfExactBytes) {
  auto packbits = [] { return std::make_unique<TPackbitsRLEDecoder>(); };
  auto pcx = [] { return std::make_unique<TPCXRLEDecoder>(); };
  auto sgi8 = [] { return std::make_unique<TSGIRLEDecoder>(8); };
  auto sgi16 = [] { return std::make_unique<TSGIRLEDecoder>(16); };
  auto cut = [] { return std::make_unique<TCUTRLEDecoder>(); };
  auto psp = [] { return std::make_unique<TPSPRLEDecoder>(); };
  auto rla = [] { return std::make_unique<TRLADecoder>(); };
  auto tga24 = [] { return std::make_unique<TTargaRLEDecoder>(24); };
  auto tiff = [] { return std::make_unique<TTIFFLZWDecoder>(); };
  const std::vector<Case> cases = {
      {"packbits", packbits, {0xFE, 0xAA, 0x02, 0x80, 0x00, 0x2A}, 6, 1, {0xAA, 0xAA, 0xAA, 0x80, 0x00, 0x2A}},
      {"packbits skips 80", packbits, {0x80, 0x00, 0x11}, 1, 1, {0x11}},
      {"packbits literal cut by input", packbits, {0x05, 1, 2}, 6, 1, {1, 2}},
      {"packbits repeat cut by target", packbits, {0xF0, 7}, 3, 1, {7, 7, 7}},
      {"packbits literal cut by target", packbits, {0x03, 1, 2, 3, 4}, 2, 1, {1, 2}},
      {"packbits repeat without value", packbits, {0xFE}, 4, 1, {}},
      {"pcx", pcx, {0xC3, 0x55, 0xC0, 0x55, 0x41}, 4, 1, {0x55, 0x55, 0x55, 0x41}},
      {"pcx run cut by target", pcx, {0xFF, 0x09}, 5, 1, {9, 9, 9, 9, 9}},
      {"pcx truncated run", pcx, {0x41, 0xC5}, 5, 1, {0x41}},
      {"sgi8", sgi8, {0x83, 1, 2, 3, 0x05, 7, 0x00}, 8, 1, {1, 2, 3, 7, 7, 7, 7, 7}},
      {"sgi8 overflowing", sgi8, {0x7F, 7, 0x83, 1, 2, 3, 0}, 4, 1, {7, 7, 7, 7}},
      {"sgi8 truncated literal", sgi8, {0x85, 1, 2}, 8, 1, {1, 2}},
      {"sgi16",
       sgi16,
       {0x00, 0x82, 0x12, 0x34, 0x56, 0x78, 0x00, 0x02, 0xAB, 0xCD, 0, 0},
       8,
       1,
       {0x12, 0x34, 0x56, 0x78, 0xAB, 0xCD, 0xAB, 0xCD}},
      {"sgi16 odd header", sgi16, {0x00}, 4, 1, {}},
      {"cut", cut, {9, 0, 0x83, 0x09, 0x02, 0x01, 0x02, 0x00}, 5, 1, {9, 9, 9, 1, 2}},
      {"cut overflowing", cut, {9, 0, 0x85, 0x09, 0x02, 0x01, 0x02, 0x00}, 3, 1, {9, 9, 9}},
      {"cut truncated", cut, {9}, 3, 1, {}},
      {"psp", psp, {0x83, 0x04, 0x02, 0x05, 0x06}, 5, 1, {4, 4, 4, 5, 6}},
      {"psp truncated literal", psp, {0x03, 5}, 3, 1, {5}},
      {"rla", rla, {0x02, 0x08, 0xFE, 0x01, 0x02}, 5, 1, {8, 8, 8, 1, 2}},
      {"rla overflowing", rla, {0x7F, 0x08}, 2, 1, {8, 8}},
      {"targa 24", tga24, {0x82, 1, 2, 3}, 9, 3, {1, 2, 3, 1, 2, 3, 1, 2, 3}},
      {"targa literal", tga24, {0x01, 1, 2, 3, 4, 5, 6}, 6, 3, {1, 2, 3, 4, 5, 6}},
      {"targa overflowing", tga24, {0x85, 1, 2, 3}, 6, 3, {1, 2, 3, 1, 2, 3}},
      {"targa truncated pixel", tga24, {0x80, 1, 2}, 3, 3, {}},
      // 256, 7, 258, 257 as 9-bit codes, most significant bit first.
      {"tiff lzw", tiff, {0x80, 0x01, 0xE0, 0x40, 0x80}, 3, 1, {7, 7, 7}},
      {"tiff lzw cut by target", tiff, {0x80, 0x01, 0xE0, 0x40, 0x80}, 2, 1, {7, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = c.make();
    Result r = run(*d, c.in, c.cap, int32_t(c.cap / c.unit));
    Bytes want = c.want;
    want.resize(c.cap, 0xCD);
    EXPECT_EQ(r.out, want);
  }
}

TEST(Decoders, SourceMovesForTargaAndCut) {
  TTargaRLEDecoder tga(24);
  Result r = run(tga, {0x82, 1, 2, 3, 0x80, 9, 9, 9}, 9, 3);
  EXPECT_EQ(r.read, 4u);
  TCUTRLEDecoder cut;
  r = run(cut, {9, 0, 0x83, 0x09, 0x02, 0x01, 0x02, 0x00, 0x55}, 5, 5);
  EXPECT_EQ(r.read, 8u);
  // A line longer than its target still ends after its terminator.
  r = run(cut, {9, 0, 0x85, 0x09, 0x02, 0x01, 0x02, 0x00, 0x55}, 2, 2);
  EXPECT_EQ(r.read, 8u);
}

TEST(Decoders, RestOfAPacketCarriesIntoTheNextCall) {
  TTargaRLEDecoder tga(8);
  Bytes in{0x84, 7, 0x02, 1, 2, 3};
  Bytes row(3);
  const uint8_t* s = in.data();
  tga.DecodeInit();
  tga.Decode(s, row.data(), int32_t(in.data() + in.size() - s), 3);
  EXPECT_EQ(row, (Bytes{7, 7, 7}));
  tga.Decode(s, row.data(), int32_t(in.data() + in.size() - s), 3);
  EXPECT_EQ(row, (Bytes{7, 7, 1}));
  tga.Decode(s, row.data(), int32_t(in.data() + in.size() - s), 3);
  EXPECT_EQ(row[0], 2);
  EXPECT_EQ(row[1], 3);
  EXPECT_EQ(s, in.data() + in.size());

  TPackbitsRLEDecoder pb;
  Bytes in2{0x03, 1, 2, 3, 4};
  const uint8_t* s2 = in2.data();
  pb.Decode(s2, row.data(), 5, 3);  // the literal's first three bytes
  EXPECT_EQ(row, (Bytes{1, 2, 3}));
  EXPECT_EQ(s2, in2.data() + 4);
  pb.Decode(s2, row.data(), 1, 3);  // the fourth comes from the next call's source
  EXPECT_EQ(row[0], 4);
  pb.DecodeInit();
}

TEST(Decoders, TargaEncoder) {
  auto encode = [](uint32_t depth, const Bytes& px) {
    TTargaRLEDecoder enc(depth);
    uint32_t p = (depth + 1) / 8, count = uint32_t(px.size() / p);
    Bytes out(TTargaRLEDecoder::MaxEncodedSize(count, depth));
    uint32_t stored = 99;
    enc.Encode(px.data(), out.data(), count, stored);
    out.resize(stored);
    return out;
  };
  EXPECT_EQ(encode(24, {1, 2, 3, 1, 2, 3, 1, 2, 3}), (Bytes{0x82, 1, 2, 3}));
  EXPECT_EQ(encode(8, {'A', 'B', 'C', 'C'}), (Bytes{0x01, 'A', 'B', 0x81, 'C'}));
  EXPECT_EQ(encode(8, Bytes(200, 5)), (Bytes{0xFF, 5, 0xC7, 5}));
  // A single pixel before each pair: four bytes for every three pixels.
  EXPECT_EQ(encode(8, {1, 2, 2, 3, 4, 4}), (Bytes{0x00, 1, 0x81, 2, 0x00, 3, 0x81, 4}));
  // Round trip through the decoder.
  Bytes px;
  for (int i = 0; i < 300; ++i) px.push_back(uint8_t(i < 100 ? i : i < 200 ? 42 : i * 7));
  Bytes enc = encode(8, px), back(px.size());
  TTargaRLEDecoder dec(8);
  const uint8_t* s = enc.data();
  dec.Decode(s, back.data(), int32_t(enc.size()), int32_t(back.size()));
  EXPECT_EQ(back, px);
}

// GIF LZW codes packed least significant bit first with the growing width.
Bytes packGif(unsigned codeSize, const std::vector<std::pair<unsigned, unsigned>>& codesAndWidths) {
  Bytes out;
  uint32_t buf = 0;
  unsigned bits = 0;
  for (auto [code, width] : codesAndWidths) {
    buf |= code << bits;
    bits += width;
    while (bits >= 8) {
      out.push_back(uint8_t(buf));
      buf >>= 8;
      bits -= 8;
    }
  }
  if (bits) out.push_back(uint8_t(buf));
  (void)codeSize;
  return out;
}

TEST(Decoders, GifLzwWidthGrowsWhenCodeSevenIsFilled) {
  // Code size 2: clear 4, end 5, first free 6. After 0 0 0 0 the entries 6
  // and 7 exist and the width is 4.
  Bytes in = packGif(2, {{4, 3}, {0, 3}, {0, 3}, {6, 3}, {7, 4}, {5, 4}});
  TGIFLZWDecoder d(2);
  Result r = run(d, in, 8, 8);
  // 0, 0, 00, 00: code 7, read with 4 bits, is the entry just filled.
  EXPECT_EQ(r.out, (Bytes{0, 0, 0, 0, 0, 0, 0xCD, 0xCD}));
}

TEST(Decoders, LzwCodeOfTheFreeEntryAfterAClearIsCorrupt) {
  TGIFLZWDecoder gif(2);
  Bytes in = packGif(2, {{4, 3}, {6, 3}});
  EXPECT_THROW(run(gif, in, 4, 4), ERasterCompression);
  TTIFFLZWDecoder tiff;
  Bytes t{0x80, 0x40, 0x80};  // 256, 258
  EXPECT_THROW(run(tiff, t, 4, 4), ERasterCompression);
}

TEST(Decoders, TiffLzwDropsCodesAfterOneAboveTheFreeCode) {
  // 256, 7, 300 (above the free code 258), then in the same byte's bits the
  // rest is gone; decoding resumes with the next input byte.
  TTIFFLZWDecoder d;
  Bytes in{0x80, 0x01, 0xE5, 0x80, 0x00};
  Result r = run(d, in, 4, 4);
  EXPECT_EQ(r.out[0], 7);
}

TEST(Decoders, GifLzwRefusesOddCodeSizes) {
  for (uint8_t size : {0, 1, 9, 12}) {
    TGIFLZWDecoder d(size);
    Result r = run(d, {0xFF, 0xFF, 0xFF}, 4, 4);
    EXPECT_EQ(r.out, Bytes(4, 0xCD));
  }
}

}  // namespace
