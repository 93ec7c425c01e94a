/*
 * Feeds small hand-made pixel rows to a TColorManager and compares the converted bytes with
 * expected ones. A test sets scheme, samples per pixel and depth on the manager, then converts a
 * row, mostly through convert(), which returns the whole target including bytes left untouched.
 * Settings stay on the manager between conversions, so within a test a later step inherits what an
 * earlier one left. Other tests look at refused settings, palettes and the gamma table.
 */
#include "imageformats/colormanager.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// The target starts out filled with one byte value, so a byte that ConvertRow leaves alone still
// shows it in the result.
Bytes convert(TColorManager& cm, const Bytes& src, size_t targetBytes, uint32_t count, uint8_t mask = 255,
              uint8_t fill = 0xEE) {
  Bytes t(targetBytes, fill);
  cm.ConvertRow(src.data(), src.size(), t.data(), t.size(), count, mask);
  return t;
}

TEST(ColorManager, NewInstanceTurnsRGBIntoBGR) {
  TColorManager cm;
  EXPECT_EQ(convert(cm, {1, 2, 3, 4, 5, 6}, 6, 2), (Bytes{3, 2, 1, 6, 5, 4}));
}

// Alpha in the source alone is dropped, alpha in the target alone leaves the fourth byte untouched
// (0xEE), and alpha on both sides is carried over. Samples per pixel are not set here, yet a
// scheme with alpha advances by four bytes.
TEST(ColorManager, AlphaOnEitherSide) {
  TColorManager cm;
  cm.SetSourceColorScheme(csRGBA);
  EXPECT_EQ(convert(cm, {1, 2, 3, 9, 4, 5, 6, 9}, 6, 2), (Bytes{3, 2, 1, 6, 5, 4}));
  cm.SetSourceColorScheme(csRGB);
  cm.SetTargetColorScheme(csBGRA);
  EXPECT_EQ(convert(cm, {1, 2, 3, 4, 5, 6}, 8, 2), (Bytes{3, 2, 1, 0xEE, 6, 5, 4, 0xEE}));
  cm.SetSourceColorScheme(csBGRA);
  EXPECT_EQ(convert(cm, {1, 2, 3, 7, 4, 5, 6, 8}, 8, 2), (Bytes{1, 2, 3, 7, 4, 5, 6, 8}));
}

// Rows of every length up to 40 pixels, source and target exactly as long
// as the pixels (the wide exchange must neither read nor write beyond them),
// the count asking for more: each pixel exchanged, nothing written beyond.
TEST(ColorManager, ExchangedRowsOfEveryLength) {
  for (const bool alpha : {false, true}) {
    TColorManager cm;
    if (alpha) {
      cm.SetSourceColorScheme(csRGBA);
      cm.SetTargetColorScheme(csBGRA);
    }
    const size_t step = alpha ? 4 : 3;
    for (size_t n = 1; n <= 40; ++n) {
      Bytes src(n * step), want(n * step + 5, 0xEE);
      // A row has at most 160 bytes and 13 is odd, so no value repeats within it and a misplaced
      // byte shows.
      for (size_t i = 0; i < src.size(); ++i) src[i] = uint8_t(i * 13 + 1);
      for (size_t p = 0; p < n; ++p)
        for (size_t k = 0; k < step; ++k) want[p * step + k] = src[p * step + (k < 3 ? 2 - k : k)];
      Bytes t(n * step + 5, 0xEE);
      cm.ConvertRow(src.data(), src.size(), t.data(), n * step, uint32_t(n + 7), 255);
      EXPECT_EQ(t, want) << n << " pixels, alpha " << alpha;
    }
  }
}

TEST(ColorManager, MaskSkipsPixelsButNotTheirPlace) {
  TColorManager cm;
  cm.SetSourceColorScheme(csBGR);
  Bytes src{1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4};
  // Mask 0xAA is 10101010, read from the top bit. A skipped pixel takes up a target place but no
  // source pixel, so four source pixels land in places 0, 2, 4 and 6.
  Bytes t = convert(cm, src, 24, 8, 0xAA, 0);
  EXPECT_EQ(t, (Bytes{1, 1, 1, 0, 0, 0, 2, 2, 2, 0, 0, 0, 3, 3, 3, 0, 0, 0, 4, 4, 4, 0, 0, 0}));
}

TEST(ColorManager, RowsNeverReadPastTheSourceNorWritePastTheTarget) {
  TColorManager cm;
  // Count asks for 10 pixels; the source holds 2 and the target 3.
  Bytes t = convert(cm, {1, 2, 3, 4, 5, 6}, 9, 10);
  EXPECT_EQ(t, (Bytes{3, 2, 1, 6, 5, 4, 0xEE, 0xEE, 0xEE}));
  cm.SetSourceColorScheme(csIndexed);
  cm.SetTargetColorScheme(csIndexed);
  cm.SetSourceSamplesPerPixel(1);
  cm.SetTargetSamplesPerPixel(1);
  cm.SetSourceBitsPerSample(4);
  cm.SetTargetBitsPerSample(8);
  // One byte holds two 4-bit samples, so the row ends after two pixels. Samples widen by 255 / 15
  // = 17: 1 becomes 0x11, 15 becomes 0xFF.
  EXPECT_EQ(convert(cm, {0x1F}, 4, 1000), (Bytes{0x11, 0xFF, 0xEE, 0xEE}));
}

TEST(ColorManager, PropertyChecks) {
  TColorManager cm;
  for (int bad : {0, 17}) {
    try {
      cm.SetSourceBitsPerSample(bad);
      FAIL() << bad;
    } catch (const EColorConversionError& e) {
      EXPECT_STREQ(e.what(), "Color depth is invalid. Bits per sample must be 1, 2, 4, 8 or 16.");
    }
  }
  // The refused values leave the depth at 8. A depth of 3 is accepted, and PackedDepths converts
  // with it.
  EXPECT_EQ(cm.SourceBitsPerSample(), 8);
  cm.SetSourceBitsPerSample(3);
  EXPECT_EQ(cm.SourceBitsPerSample(), 3);
  EXPECT_THROW(cm.SetTargetSamplesPerPixel(5), EColorConversionError);
}

TEST(ColorManager, SchemeChoices) {
  TColorManager cm;
  cm.SetSourceColorScheme(csIndexed);
  // The setter accepts the indexed source; the mix with a non-indexed target is refused when a row
  // is converted.
  try {
    convert(cm, {1, 2, 3}, 3, 1);
    FAIL();
  } catch (const EColorConversionError& e) {
    EXPECT_STREQ(e.what(), "Conversion between indexed and non-indexed pixel formats is not supported.");
  }
  // After the failed conversion the manager still counts as changed.
  EXPECT_TRUE(cm.Changed());
  cm.SetSourceColorScheme(csGA);
  cm.SetTargetColorScheme(csIndexed);
  cm.SetTargetSamplesPerPixel(1);
  // The gray samples are kept and the alpha bytes, 99, are dropped.
  EXPECT_EQ(convert(cm, {10, 99, 20, 99}, 2, 2), (Bytes{10, 20}));
  cm.SetSourceColorScheme(csCMY);
  cm.SetTargetColorScheme(csBGR);
  // The target still has one sample per pixel from the step above.
  try {
    convert(cm, {1, 2, 3}, 3, 1);
    FAIL();
  } catch (const EColorConversionError& e) {
    EXPECT_STREQ(e.what(), "Color conversion failed. Could not find a proper method.");
  }
}

TEST(ColorManager, SubsamplingChecks) {
  TColorManager cm;
  try {
    // 1 and 2 are both allowed values, so their order alone fails here. The 3 over 1 below is in
    // order and fails by value.
    cm.SetYCbCrParameters({0.3f}, 1, 2);
    FAIL();
  } catch (const EColorConversionError& e) {
    EXPECT_STREQ(e.what(), "Vertical subsampling value must be <= horizontal subsampling value.");
  }
  try {
    cm.SetYCbCrParameters({}, 3, 1);
    FAIL();
  } catch (const EColorConversionError& e) {
    EXPECT_STREQ(e.what(), "Subsampling value is invalid. Allowed are 1, 2 and 4.");
  }
}

TEST(ColorManager, CmykLabAndLuminanceChroma) {
  TColorManager cm;
  cm.SetSourceColorScheme(csCMYK);
  cm.SetSourceSamplesPerPixel(4);
  EXPECT_EQ(convert(cm, {0, 0, 0, 0, 255, 255, 255, 255}, 6, 2), (Bytes{255, 255, 255, 0, 0, 0}));
  cm.SetSourceSamplesPerPixel(3);
  cm.SetSourceColorScheme(csYCbCr);
  EXPECT_EQ(convert(cm, {128, 128, 128}, 3, 1), (Bytes{128, 128, 128}));
  cm.SetSourceColorScheme(csPhotoYCC);
  // 156 and 137 are the neutral chroma values of this scheme, as 128 is for YCbCr above, so the
  // result is gray.
  EXPECT_EQ(convert(cm, {128, 156, 137}, 3, 1), (Bytes{128, 128, 128}));
  cm.SetSourceColorScheme(csCIELab);
  Bytes white = convert(cm, {100, 0, 0}, 3, 1);
  // White may miss 255 slightly through rounding, so a lower bound is checked; black must be
  // exact.
  for (uint8_t v : white) EXPECT_GE(v, 250);
  EXPECT_EQ(convert(cm, {0, 0, 0}, 3, 1), (Bytes{0, 0, 0}));
}

TEST(ColorManager, SixteenBitSamples) {
  TColorManager cm;
  cm.SetSourceBitsPerSample(16);
  cm.SetSourceOptions({coNeedByteSwap});
  // Big-endian 0xFF00, 0x8080, 0x0000 -> 254, 128, 0 (after the exchange of red and blue).
  EXPECT_EQ(convert(cm, {0xFF, 0x00, 0x80, 0x80, 0x00, 0x00}, 3, 1), (Bytes{0, 128, 254}));
  cm.SetSourceBitsPerSample(8);
  cm.SetTargetBitsPerSample(16);
  cm.SetSourceOptions({});
  // A byte widens by 257, so 1 becomes 0x0101 and the expected bytes are the same in either byte
  // order.
  EXPECT_EQ(convert(cm, {1, 2, 3}, 6, 1), (Bytes{3, 3, 2, 2, 1, 1}));
}

TEST(ColorManager, PackedDepths) {
  TColorManager cm;
  cm.SetSourceColorScheme(csG);
  cm.SetTargetColorScheme(csG);
  cm.SetSourceSamplesPerPixel(1);
  cm.SetTargetSamplesPerPixel(1);
  cm.SetSourceBitsPerSample(1);
  cm.SetTargetBitsPerSample(8);
  EXPECT_EQ(convert(cm, {0xA0}, 4, 4), (Bytes{255, 0, 255, 0}));
  cm.SetSourceBitsPerSample(2);
  cm.SetTargetBitsPerSample(4);
  // 0x1B holds 0, 1, 2, 3; times 5 they are 0, 5, 10, 15, packed two to a byte.
  EXPECT_EQ(convert(cm, {0x1B}, 2, 4), (Bytes{0x05, 0xAF}));
  // Depths that do not divide a byte run on across byte borders: 3-bit 7,0,5 to 8 bits.
  cm.SetSourceBitsPerSample(3);
  cm.SetTargetBitsPerSample(8);
  // The bits are 111 000 10|1, so the third sample spans both bytes; 5 * 255 / 7 gives 182.
  EXPECT_EQ(convert(cm, {0xE2, 0x80}, 3, 3), (Bytes{255, 0, 182}));
}

TEST(ColorManager, Palettes) {
  TColorManager cm;
  cm.SetTargetBitsPerSample(1);
  cm.SetTargetSamplesPerPixel(1);
  plat::Palette g = cm.CreateGrayscalePalette(true);
  ASSERT_EQ(g.size(), 2u);
  EXPECT_EQ(g[0], (plat::PaletteEntry{255, 255, 255, 0}));
  EXPECT_EQ(g[1], (plat::PaletteEntry{0, 0, 0, 0}));

  cm.SetSourceBitsPerSample(4);
  cm.SetTargetBitsPerSample(8);
  Bytes rgb(48);
  for (size_t i = 0; i < 16; ++i) rgb[3 * i] = uint8_t(i), rgb[3 * i + 1] = uint8_t(100 + i), rgb[3 * i + 2] = 7;
  plat::Palette p = cm.CreateColorPalette({{rgb.data(), rgb.size()}}, pfInterlaced8Triple, 16, false);
  ASSERT_EQ(p.size(), 256u);
  // Red holds the source index, so this checks how 256 target indexes map back to 16 colours: 16
  // gives 0, 17 gives 1, 255 gives 15.
  for (unsigned i = 0; i < 256; ++i) EXPECT_EQ(p[i].red, i * 15 / 255) << i;
  // A 16-bit index source keeps within the table.
  cm.SetSourceBitsPerSample(16);
  p = cm.CreateColorPalette({{rgb.data(), rgb.size()}}, pfInterlaced8Triple, 16, false);
  EXPECT_EQ(p.size(), 256u);
  // Short colour data gives black entries, never a read past it.
  cm.SetSourceBitsPerSample(8);
  p = cm.CreateColorPalette({{rgb.data(), 6}}, pfInterlaced8Triple, 256, true);
  // The last argument swaps red and blue: the stored triple 1, 101, 7 comes out as 7, 101, 1. Six
  // bytes hold two triples, so entry 2 is already past the data.
  EXPECT_EQ(p[1], (plat::PaletteEntry{7, 101, 1, 0}));
  EXPECT_EQ(p[2], (plat::PaletteEntry{}));
}

TEST(ColorManager, GammaTableCoversEveryByte) {
  TColorManager cm;
  cm.SetSourceBitsPerSample(1);
  cm.SetTargetBitsPerSample(1);
  cm.SetGamma(1.0f, 1.0f);
  EXPECT_EQ(cm.GammaTable()[0], 0);
  EXPECT_EQ(cm.GammaTable()[255], 1);
  // A 1-bit source has just the values 0 and 1, but the table is indexed by a whole byte; 200 gets
  // the highest target value.
  EXPECT_EQ(cm.GammaTable()[200], 1);
}

}  // namespace
