/*
 * Converts rows of image samples between colour layouts and bit depths, and builds palettes for
 * indexed bitmaps. The setters record the source and target format and raise FChanged; the next
 * ConvertRow then picks a Row routine through SelectRowConversion and keeps it in a member pointer
 * until the format changes again. The Row routines cut the count to what the target holds and stop
 * once the source runs out, so short buffers shorten the row. Gamma and chroma tables are filled
 * beforehand, which leaves lookups and additions for the rows that use them.
 */
#include "imageformats/colormanager.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {

constexpr const char* kDepthInvalid = "Color depth is invalid. Bits per sample must be 1, 2, 4, 8 or 16.";
constexpr const char* kSppInvalid = "Sample count per pixel does not correspond to the given color scheme.";
constexpr const char* kIndexedMix = "Conversion between indexed and non-indexed pixel formats is not supported.";
constexpr const char* kNoMethod = "Color conversion failed. Could not find a proper method.";
constexpr const char* kSubsampling = "Subsampling value is invalid. Allowed are 1, 2 and 4.";
constexpr const char* kVerticalSubsampling = "Vertical subsampling value must be <= horizontal subsampling value.";

uint8_t clampToByte(int v) { return uint8_t(std::clamp(v, 0, 255)); }
int rnd(double x) { return int(std::nearbyint(x)); }  // ties to even in the default rounding mode
uint16_t swap16(uint16_t v) { return uint16_t((v >> 8) | (v << 8)); }
// Samples may sit at odd addresses; memcpy reads them without the alignment and aliasing trouble
// of a uint16_t pointer. The value is in the machine's own byte order, so data in the other order
// needs swap16 afterwards.
uint16_t get16(const uint8_t* p) {
  uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}
void put16(uint8_t* p, uint16_t v) { std::memcpy(p, &v, 2); }

// Red and blue exchanged in n pixels of `step` bytes (3, or 4 with the
// fourth kept), 16 bytes a shuffle where the processor has one; returns the
// pixels done, the rest is the caller's. Source and target do not overlap.
#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("ssse3"))) size_t exchangeShuffled(const uint8_t* s, uint8_t* t, size_t n, size_t step) {
  // Entry j names the input byte that goes to output byte j, so 2, 1, 0 reverses one triple. In
  // the four-byte order 3, 7, 11 and 15 stay in place, which keeps the fourth sample.
  const __m128i order = step == 3 ? _mm_setr_epi8(2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, 12, 13, 14, 15)
                                  : _mm_setr_epi8(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
  // Three bytes a pixel: 16 bytes are read and written for the 4 pixels in
  // them; the 4 bytes beyond lie within the n pixels and are written again
  // by the next round or by the caller's rest.
  const size_t per = 4, bytes = n * step;
  // Six 3-byte pixels make 18 bytes: the first round needs bytes 0 to 15 and fits, the second
  // would need 12 to 27 and does not, so 4 is returned and two pixels are left over.
  size_t i = 0;
  for (; i * step + 16 <= bytes; i += per)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(t + i * step),
                     _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i * step)), order));
  return i;
}
// The shuffled version may only be entered after the processor check, as its instructions are
// illegal on a processor without SSSE3. A result of 0 leaves the whole row to the caller's plain
// loop.
size_t exchangeWide(const uint8_t* s, uint8_t* t, size_t n, size_t step) {
  // Being static, the answer is fetched once and not per row.
  static const bool ssse3 = __builtin_cpu_supports("ssse3");
  return ssse3 ? exchangeShuffled(s, t, n, step) : 0;
}
#else
size_t exchangeWide(const uint8_t*, uint8_t*, size_t, size_t) { return 0; }
#endif

// Walks the pixels of a row under the interlace mask: the bit run starts at
// 128 and turns right after every target pixel.
template <class F>
void forMasked(uint32_t count, uint8_t mask, F&& f) {
  // The target index advances on every step but src only on selected pixels, so the source row
  // holds just the pixels of this pass, without gaps. With mask 0x88 the targets 0, 4 and 8
  // receive source pixels 0, 1 and 2. A callback returning false ends the row.
  uint8_t run = 128;
  uint32_t src = 0;
  for (uint32_t i = 0; i < count; ++i) {
    if (mask & run) {
      if (!f(i, src)) return;
      ++src;
    }
    // This is a rotation, not a shift: after bit 0 the run is back at 128, so the mask repeats
    // every eight pixels.
    run = uint8_t((run >> 1) | (run << 7));
  }
}

// Bit fields packed from the high bit down, of any width 1..16.
uint32_t getBits(const uint8_t* p, size_t bitPos, unsigned width) {
  // One bit is taken per round, so a field may cross byte borders. Width 4 at bit position 4 of
  // the byte 0xAB gives 0xB. There is no length check here; callers compare the pixel number
  // first.
  uint32_t v = 0;
  for (unsigned k = 0; k < width; ++k, ++bitPos) v = (v << 1) | ((p[bitPos >> 3] >> (7 - (bitPos & 7))) & 1u);
  return v;
}
// Sets or clears exactly the field's own bits. Masked passes need this, because pixels from an
// earlier pass can share the byte and must survive.
void putBits(uint8_t* p, size_t bitPos, unsigned width, uint32_t v) {
  for (unsigned k = 0; k < width; ++k, ++bitPos) {
    uint8_t bit = uint8_t(0x80u >> (bitPos & 7));
    if ((v >> (width - 1 - k)) & 1u)
      p[bitPos >> 3] |= bit;
    else
      p[bitPos >> 3] &= uint8_t(~bit);
  }
}

}  // namespace

// The product is formed in 32 bits, where even 65535 * 65535 fits. The final cast keeps 16 bits,
// so the quotient has to fit them; it does whenever a or b is at most c.
uint16_t WordMulDiv(uint16_t a, uint16_t b, uint16_t c) {
  if (c == 0) return 0;
  return uint16_t((uint32_t(a) * uint32_t(b)) / c);
}

// Fills the gamma table at once for the default 8-bit target, so lookups made before a caller's
// own SetGamma already find a curve.
TColorManager::TColorManager() { SetGamma(1.0f, 2.2f); }

void TColorManager::Error(const std::string& Msg) { throw EColorConversionError(Msg); }

// The parameter is an int so that 264 is refused before narrowing to a byte could turn it into 8.
// All widths from 1 to 16 pass. Setting the present value again leaves FChanged alone and spares a
// new selection.
void TColorManager::SetSourceBitsPerSample(int v) {
  if (v <= 0 || v > 16) Error(kDepthInvalid);
  if (v != FSourceBPS) FSourceBPS = uint8_t(v), FChanged = true;
}
// The gamma table keeps the scale it was built with, so a caller using gamma sets the target depth
// first and calls SetGamma after it.
void TColorManager::SetTargetBitsPerSample(int v) {
  if (v <= 0 || v > 16) Error(kDepthInvalid);
  if (v != FTargetBPS) FTargetBPS = uint8_t(v), FChanged = true;
}
// The count feeds the pixel format only; the row routines take their pixel size from the colour
// scheme and the alpha flag.
void TColorManager::SetSourceSamplesPerPixel(int v) {
  if (v <= 0 || v > 4) Error(kSppInvalid);
  if (v != FSourceSPP) FSourceSPP = uint8_t(v), FChanged = true;
}
void TColorManager::SetTargetSamplesPerPixel(int v) {
  if (v <= 0 || v > 4) Error(kSppInvalid);
  if (v != FTargetSPP) FTargetSPP = uint8_t(v), FChanged = true;
}
void TColorManager::SetSourceColorScheme(TColorScheme v) {
  if (v != FSourceScheme) FSourceScheme = v, FChanged = true;
}
void TColorManager::SetTargetColorScheme(TColorScheme v) {
  if (v != FTargetScheme) FTargetScheme = v, FChanged = true;
}

plat::PixelFormat TColorManager::pixelFormatOf(uint8_t spp, uint8_t bps) {
  using plat::PixelFormat;
  // Depths without a matching format yield pfCustom, for example one sample of 6 bits or four
  // samples of 4 bits.
  switch (spp) {
    case 1:
      if (bps == 1) return PixelFormat::pf1bit;
      if (bps >= 2 && bps <= 4) return PixelFormat::pf4bit;
      if (bps >= 8 && bps <= 16) return PixelFormat::pf8bit;
      return PixelFormat::pfCustom;
    case 3:
      return bps >= 1 && bps <= 5 ? PixelFormat::pf15bit : PixelFormat::pf24bit;
    case 4:
      return bps >= 8 ? PixelFormat::pf32bit : PixelFormat::pfCustom;
    default:
      return PixelFormat::pfCustom;
  }
}

// Zero, negative and NaN arguments fail the > 0 test and are replaced by the defaults, which also
// keeps the division below from meeting a zero.
void TColorManager::SetGamma(float MainGamma, float DisplayGamma) {
  FMainGamma = MainGamma > 0 ? MainGamma : 1.0f;
  FDisplayGamma = DisplayGamma > 0 ? DisplayGamma : 2.2f;
  double e = 1.0 / (double(FMainGamma) * double(FDisplayGamma));
  // The table ends at the highest value of the target depth: 255 from 8 bits up, 15 for 4 bits.
  // With the default gammas and 8 bits the exponent is about 0.4545, and index 128 becomes 186.
  int M = FTargetBPS >= 8 ? 255 : (1 << FTargetBPS) - 1;
  // Callers index the table with 8-bit values, so every index gets an entry.
  for (int i = 0; i <= 255; ++i) FGammaTable[size_t(i)] = clampToByte(rnd(std::pow(i / 255.0, e) * M));
}

void TColorManager::SetYCbCrParameters(const std::vector<float>& Values, uint8_t HSubSampling, uint8_t VSubSampling) {
  // Fewer than three values replace only the leading coefficients, and values after the third are
  // ignored. The chroma tables are computed when a YCbCr routine is selected, so the coefficients
  // must be set before that.
  for (size_t i = 0; i < Values.size() && i < 3; ++i) FYCbCrCoefficients[i] = Values[i];
  auto valid = [](uint8_t v) { return v == 1 || v == 2 || v == 4; };
  if (!valid(HSubSampling) || !valid(VSubSampling)) Error(kSubsampling);
  // Horizontal 2 with vertical 1 is accepted, horizontal 1 with vertical 2 is refused.
  if (VSubSampling > HSubSampling) Error(kVerticalSubsampling);
  FHSubsampling = HSubSampling;
  FVSubSampling = VSubSampling;
}

// Precomputes what each chroma value adds to the luma. The default weights give about 1.402 for
// red, 1.772 for blue, and 0.714 and 0.344 for the green shares. A Cr of 255 is 127 above its zero
// point, so it adds 178 to red and takes 91 from green.
void TColorManager::BuildChromaTables() {
  float Lr = FYCbCrCoefficients[0], Lg = FYCbCrCoefficients[1], Lb = FYCbCrCoefficients[2];
  float Fr = 2 - 2 * Lr, Fb = 2 - 2 * Lb, Frg = Lr * Fr / Lg, Fbg = Lb * Fb / Lg;
  // The zero points are the chroma values that stand for no colour; PhotoYCC has its own pair, so
  // switching between the two schemes needs new tables.
  int crZero = FSourceScheme == csPhotoYCC ? 137 : 128, cbZero = FSourceScheme == csPhotoYCC ? 156 : 128;
  FCrToRedTable.assign(256, 0);
  FCbToBlueTable.assign(256, 0);
  FCrToGreenTable.assign(256, 0);
  FCbToGreenTable.assign(256, 0);
  for (int i = 0; i < 256; ++i) {
    float cr = float(i - crZero), cb = float(i - cbZero);
    FCrToRedTable[size_t(i)] = rnd(cr * Fr);
    FCbToBlueTable[size_t(i)] = rnd(cb * Fb);
    // The green shares are stored negated, so RowYCC can add all of its table values.
    FCrToGreenTable[size_t(i)] = -rnd(cr * Frg);
    FCbToGreenTable[size_t(i)] = -rnd(cb * Fbg);
  }
}

void TColorManager::SelectRowConversion() {
  // Cleared first, so a pairing that no case below handles ends as null and makes ConvertRow
  // throw, not run the previous routine.
  FRowConversion = nullptr;
  bool srcIdx = FSourceScheme == csIndexed || FSourceScheme == csG || FSourceScheme == csGA;
  bool tgtIdx = FTargetScheme == csIndexed || FTargetScheme == csG;
  // Throwing here leaves FChanged set, so the next ConvertRow checks again and does not go on with
  // a half-made selection.
  if (srcIdx != tgtIdx) Error(kIndexedMix);
  auto setAlpha = [](TConvertOptions& o, TColorScheme s) {
    if (s == csGA || s == csRGBA || s == csBGRA)
      o.include(coAlpha);
    else
      o.exclude(coAlpha);
  };
  // The alpha flags are derived from the schemes and overwrite what the caller had set. The row
  // routines size their pixels by them, four samples against three, or two against one for gray
  // sources.
  setAlpha(FSourceOptions, FSourceScheme);
  setAlpha(FTargetOptions, FTargetScheme);
  bool tRGB = FTargetScheme == csRGB || FTargetScheme == csRGBA;
  bool tBGR = FTargetScheme == csBGR || FTargetScheme == csBGRA;
  auto is816 = [](uint8_t b) { return b == 8 || b == 16; };
  switch (FSourceScheme) {
    case csIndexed:
      if (FSourceBPS == 16 && FTargetBPS == 16)
        FRowConversion = &TColorManager::RowIndexed16To16;
      else if (FSourceBPS == 16)
        FRowConversion = &TColorManager::RowIndexed16ToPacked;
      else if (FTargetBPS == 16)
        FRowConversion = &TColorManager::RowPackedToIndexed16;
      else
        FRowConversion = &TColorManager::RowPackedDepth;
      break;
    case csG:
      // Below 16 bits gray is handled as packed bit fields; once one side has 16 bits the samples
      // are whole bytes and can be read directly.
      if (FSourceBPS != 16 && FTargetBPS != 16)
        FRowConversion = &TColorManager::RowPackedDepth;
      else if (FSourceBPS >= 8 && FTargetBPS >= 8)
        FRowConversion = &TColorManager::RowGrayDepth;
      break;
    case csGA:
      if (is816(FSourceBPS) && is816(FTargetBPS)) FRowConversion = &TColorManager::RowGrayDepth;
      break;
    case csRGB:
    case csRGBA:
      if (tRGB) FRowConversion = &TColorManager::RowCopy;
      if (tBGR) FRowConversion = &TColorManager::RowCopySwapped;
      break;
    case csBGR:
    case csBGRA:
      if (tRGB) FRowConversion = &TColorManager::RowCopySwapped;
      if (tBGR) FRowConversion = &TColorManager::RowCopy;
      break;
    case csCMYK:
      if (tRGB) FRowConversion = &TColorManager::RowRGBFromCMYK;
      if (tBGR) FRowConversion = &TColorManager::RowBGRFromCMYK;
      break;
    case csCIELab:
      if (tRGB) FRowConversion = &TColorManager::RowRGBFromLab;
      if (tBGR) FRowConversion = &TColorManager::RowBGRFromLab;
      break;
    case csYCbCr:
    case csPhotoYCC:
      if (tRGB || tBGR) {
        // Built here and not per row; the tables depend on the source scheme, and a scheme change
        // always leads back to this point.
        BuildChromaTables();
        FRowConversion = tRGB ? &TColorManager::RowRGBFromYCbCr : &TColorManager::RowBGRFromYCbCr;
      }
      break;
    default:
      break;
  }
  FChanged = false;
}

void TColorManager::ConvertRow(const std::vector<Plane>& Source, uint8_t* Target, size_t TargetLength, uint32_t Count,
                               uint8_t Mask) {
  // Selection comes before the checks for empty input, so an unsupported format is reported even
  // when there is nothing to convert.
  if (FChanged) SelectRowConversion();
  if (!FRowConversion) Error(kNoMethod);
  // Missing source planes or a null target end the call quietly, with the target untouched.
  if (Source.empty() || !Target) return;
  for (const Plane& p : Source)
    if (!p.data) return;
  (this->*FRowConversion)(Source, Target, TargetLength, Count, Mask);
}

uint8_t TColorManager::sampleTo8(uint16_t v, bool swap, bool gamma) const {
  if (swap) v = swap16(v);
  // Scaling by 255 / 65535 truncates and equals a division by 257: 65535 gives 255, 257 gives 1
  // and 256 gives 0. The result also serves as the gamma index, which is why the reduction comes
  // first.
  uint8_t r = uint8_t(WordMulDiv(v, 255, 65535));
  return gamma ? FGammaTable[r] : r;
}

namespace {

// Where the samples of a pixel are: interleaved (one plane, `step` samples a
// pixel) or planar (one sample a pixel in each plane). `pixels` is how many
// source pixels the given lengths hold.
struct SourceWalk {
  // Held by reference, so the vector has to outlive the walk.
  const std::vector<TColorManager::Plane>& planes;
  bool planar;
  size_t step;   // samples per pixel in the interleaved case
  size_t bytes;  // bytes per sample
  size_t pixels;

  SourceWalk(const std::vector<TColorManager::Plane>& p, bool pl, size_t st, size_t by, size_t usedPlanes)
      : planes(p), planar(pl), step(st), bytes(by) {
    if (planar) {
      // The shortest of the needed planes limits the row, and too few planes count as no pixels at
      // all, so at() is not asked for a plane that does not exist.
      pixels = SIZE_MAX;
      for (size_t i = 0; i < usedPlanes && i < planes.size(); ++i) pixels = std::min(pixels, planes[i].length / bytes);
      if (planes.size() < usedPlanes) pixels = 0;
    } else {
      // The division drops an incomplete last pixel: 10 bytes of 8-bit triples hold 3 pixels.
      pixels = planes[0].length / (step * bytes);
    }
  }
  // Sample k of source pixel n.
  const uint8_t* at(size_t n, size_t k) const {
    return planar ? planes[k].data + n * bytes : planes[0].data + (n * step + k) * bytes;
  }
};

}  // namespace

void TColorManager::RowCopy(const std::vector<Plane>& src, uint8_t* t, size_t tl, uint32_t count, uint8_t mask) {
  RowCopyFamily(src, t, tl, count, mask, false);
}

// Serves RGB and BGR in both directions; exchange says whether the first and third samples trade
// places. Gamma works through the 8-bit table, so it applies wherever one side has 8 bits, while
// 16-to-16 rows pass unchanged apart from the byte order.
void TColorManager::RowCopyFamily(const std::vector<Plane>& src, uint8_t* t, size_t tl, uint32_t count, uint8_t mask,
                                  bool exchange) {
  // Other depths return before the target is touched, as the code below counts in whole bytes per
  // sample.
  if (!((FSourceBPS == 8 || FSourceBPS == 16) && (FTargetBPS == 8 || FTargetBPS == 16))) return;
  bool sAlpha = FSourceOptions.has(coAlpha), tAlpha = FTargetOptions.has(coAlpha);
  bool planar = src.size() > 1;
  SourceWalk w(src, planar, sAlpha ? 4 : 3, FSourceBPS / 8, sAlpha ? 4 : 3);
  size_t tstep = tAlpha ? 4 : 3, tbytes = FTargetBPS / 8;
  // Count means target pixels. A target of 10 bytes with 3-byte pixels takes 3, so the writes
  // below stay within its length.
  count = uint32_t(std::min<size_t>(count, tl / (tstep * tbytes)));
  bool gamma = FTargetOptions.has(coApplyGamma), swap = FSourceOptions.has(coNeedByteSwap);
  // Alpha is copied only when both sides have it. If just the target does, its fourth sample is
  // not written and keeps what the buffer held.
  bool copyAlpha = sAlpha && tAlpha;
  if (FSourceBPS == 8 && FTargetBPS == 8 && mask == 255 && !planar && !gamma) {
    // Whole 8-bit rows, the common case: a plain loop the compiler unrolls.
    const size_t sstep = sAlpha ? 4 : 3, n = std::min<size_t>(count, w.pixels);
    const uint8_t* s = src[0].data;
    const size_t r = exchange ? 2 : 0, b = exchange ? 0 : 2;
    size_t i = 0;
    // The shuffle cannot change the pixel size, so both steps must be equal. Source and target
    // then move past the finished pixels, and the loop below takes up the rest.
    if (exchange && sstep == tstep && (sstep == 3 || copyAlpha)) {
      i = exchangeWide(s, t, n, sstep);
      s += i * sstep;
      t += i * tstep;
    }
    for (; i < n; ++i, s += sstep, t += tstep) {
      t[0] = s[r];
      t[1] = s[1];
      t[2] = s[b];
      if (copyAlpha) t[3] = s[3];
    }
    return;
  }
  forMasked(count, mask, [&](uint32_t i, uint32_t n) {
    if (n >= w.pixels) return false;
    uint8_t* px = t + size_t(i) * tstep * tbytes;
    for (size_t k = 0; k < (copyAlpha ? 4u : 3u); ++k) {
      // Under exchange 0 and 2 trade places, while green (1) and alpha (3) keep theirs.
      size_t sk = (exchange && k != 1 && k != 3) ? 2 - k : k;
      const uint8_t* s = w.at(n, sk);
      bool alpha = k == 3;
      if (FSourceBPS == 8 && FTargetBPS == 8) {
        px[k] = (!alpha && gamma) ? FGammaTable[*s] : *s;
      } else if (FSourceBPS == 8) {
        // Multiplying by 257 repeats the byte in both halves: 18 becomes 4626 and 255 becomes
        // 65535, so the full range is reached and both byte orders give the same value.
        uint16_t v = uint16_t(((!alpha && gamma) ? FGammaTable[*s] : *s) * 257);
        put16(px + 2 * k, swap ? swap16(v) : v);
      } else if (FTargetBPS == 8) {
        px[k] = sampleTo8(get16(s), swap, gamma && !alpha);
      } else {
        uint16_t v = get16(s);
        put16(px + 2 * k, swap ? swap16(v) : v);
      }
    }
    return true;
  });
}

void TColorManager::RowCopySwapped(const std::vector<Plane>& src, uint8_t* t, size_t tl, uint32_t count, uint8_t mask) {
  RowCopyFamily(src, t, tl, count, mask, true);
}

void TColorManager::RowCMYK(const std::vector<Plane>& src, uint8_t* t, size_t tl, uint32_t count, uint8_t mask,
                            bool bgr) {
  if (!((FSourceBPS == 8 || FSourceBPS == 16) && (FTargetBPS == 8 || FTargetBPS == 16))) return;
  // Only exactly four planes are read as planar; other counts take the first plane as interleaved
  // data.
  SourceWalk w(src, src.size() == 4, 4, FSourceBPS / 8, 4);
  size_t tstep = FTargetOptions.has(coAlpha) ? 4 : 3, tbytes = FTargetBPS / 8;
  count = uint32_t(std::min<size_t>(count, tl / (tstep * tbytes)));
  forMasked(count, mask, [&](uint32_t i, uint32_t n) {
    if (n >= w.pixels) return false;
    uint8_t* px = t + size_t(i) * tstep * tbytes;
    for (size_t k = 0; k < 3; ++k) {
      size_t tk = bgr ? 2 - k : k;
      if (FSourceBPS == 8) {
        int X = *w.at(n, k), K = *w.at(n, 3);
        // Ink X and black K are joined as X - X * K / 255 + K, and the result is subtracted from
        // white. X 100 and K 50 give 100 - 19 + 50 = 131, hence 124.
        uint8_t v = clampToByte(255 - (X - WordMulDiv(uint16_t(X), uint16_t(K), 255) + K));
        if (tbytes == 1)
          px[tk] = v;
        else
          put16(px + 2 * tk, uint16_t(v * 257));
      } else {
        uint16_t X = get16(w.at(n, k)), K = get16(w.at(n, 3));
        // The joined value cannot pass 65535 for 16-bit inputs, so the cast loses nothing and the
        // subtraction from 65535 below cannot wrap.
        uint16_t sum = uint16_t(X - WordMulDiv(X, K, 65535) + K);
        if (tbytes == 1)
          px[tk] = clampToByte(255 - WordMulDiv(sum, 255, 65535));
        else
          put16(px + 2 * tk, uint16_t(65535 - sum));
      }
    }
    return true;
  });
}

void TColorManager::RowLab(const std::vector<Plane>& src, uint8_t* t, size_t tl, uint32_t count, uint8_t mask,
                           bool bgr) {
  if (!((FSourceBPS == 8 || FSourceBPS == 16) && (FTargetBPS == 8 || FTargetBPS == 16))) return;
  SourceWalk w(src, src.size() > 1, 3, FSourceBPS / 8, 3);
  size_t tstep = FTargetOptions.has(coAlpha) ? 4 : 3, tbytes = FTargetBPS / 8;
  count = uint32_t(std::min<size_t>(count, tl / (tstep * tbytes)));
  bool byteRange = FSourceOptions.has(coLabByteRange), offset = FSourceOptions.has(coLabChromaOffset);
  forMasked(count, mask, [&](uint32_t i, uint32_t n) {
    if (n >= w.pixels) return false;
    double L, a, b;
    if (FSourceBPS == 8) {
      L = *w.at(n, 0);
      // Without coLabChromaOffset the byte is a signed number, so 200 means -56; with it the zero
      // point is 128 and 200 means 72.
      a = offset ? *w.at(n, 1) - 128.0 : int8_t(*w.at(n, 1));
      b = offset ? *w.at(n, 2) - 128.0 : int8_t(*w.at(n, 2));
    } else {
      L = get16(w.at(n, 0));
      a = offset ? get16(w.at(n, 1)) - 128.0 : int8_t(*w.at(n, 1));
      b = offset ? get16(w.at(n, 2)) - 128.0 : int8_t(*w.at(n, 2));
    }
    // Brings lightness stored as 0 to 255 onto the 0 to 100 scale the formulas expect.
    if (byteRange) L /= 2.55;
    double fy = (L + 16) / 116, X, Y, Z;
    // Dark colours use straight lines in place of the cubes. Both branches meet at the limit,
    // where Y is about 0.00886 either way, so no step shows in a gradient.
    if (L < 7.9996) {
      Y = L / 903.3;
      X = a / 3893.5 + Y;
      Z = Y - b / 1557.4;
    } else {
      X = std::pow(fy + a / 500, 3);
      Y = fy * fy * fy;
      Z = std::pow(fy - b / 200, 3);
    }
    // Neutral white, L 100 with a and b 0, gives X = Y = Z = 1 and rows summing to 0.999, 1.000
    // and 1.000, which all round to 255.
    double rgbv[3] = {2.998 * X - 1.458 * Y - 0.541 * Z, -0.952 * X + 1.893 * Y + 0.059 * Z,
                      0.099 * X - 0.198 * Y + 1.099 * Z};
    uint8_t* px = t + size_t(i) * tstep * tbytes;
    for (size_t k = 0; k < 3; ++k) {
      // Bounded before rounding, because converting a double beyond the int range is undefined;
      // clampToByte does the real limiting.
      double c = std::clamp(rgbv[k] * 255, -1e6, 1e6);
      uint8_t v = clampToByte(rnd(c));
      size_t tk = bgr ? 2 - k : k;
      if (tbytes == 1)
        px[tk] = v;
      else
        put16(px + 2 * tk, uint16_t(v * 257));
    }
    return true;
  });
}

void TColorManager::RowYCC(const std::vector<Plane>& src, uint8_t* t, size_t tl, uint32_t count, uint8_t mask,
                           bool bgr) {
  if (!((FSourceBPS == 8 || FSourceBPS == 16) && (FTargetBPS == 8 || FTargetBPS == 16))) return;
  SourceWalk w(src, src.size() > 1, 3, FSourceBPS / 8, 3);
  size_t tstep = FTargetOptions.has(coAlpha) ? 4 : 3, tbytes = FTargetBPS / 8;
  count = uint32_t(std::min<size_t>(count, tl / (tstep * tbytes)));
  // Samples are first reduced to 0..255, since they index chroma tables of 256 entries. A 16-bit
  // target therefore receives 8 bits of precision.
  auto s8 = [&](uint32_t n, size_t k) -> int {
    return FSourceBPS == 8 ? *w.at(n, k) : WordMulDiv(get16(w.at(n, k)), 255, 65535);
  };
  forMasked(count, mask, [&](uint32_t i, uint32_t n) {
    if (n >= w.pixels) return false;
    int Y = s8(n, 0), Cb = s8(n, 1), Cr = s8(n, 2);
    // The sums may leave the byte range: Y 100 with Cr 255 gives 278 for red under the default
    // weights and is cut to 255.
    uint8_t r = clampToByte(Y + FCrToRedTable[size_t(Cr)]);
    uint8_t g = clampToByte(Y + FCbToGreenTable[size_t(Cb)] + FCrToGreenTable[size_t(Cr)]);
    uint8_t b = clampToByte(Y + FCbToBlueTable[size_t(Cb)]);
    uint8_t out[3] = {bgr ? b : r, g, bgr ? r : b};
    uint8_t* px = t + size_t(i) * tstep * tbytes;
    for (size_t k = 0; k < 3; ++k) {
      if (tbytes == 1)
        px[k] = out[k];
      else
        put16(px + 2 * k, uint16_t(out[k] * 257));
    }
    return true;
  });
}

void TColorManager::RowGrayDepth(const std::vector<Plane>& src, uint8_t* t, size_t tl, uint32_t count, uint8_t mask) {
  if (!((FSourceBPS == 8 || FSourceBPS == 16) && (FTargetBPS == 8 || FTargetBPS == 16))) return;
  std::vector<Plane> first{src[0]};
  // With alpha in the source the step is two samples, and only the first, the gray value, is read;
  // the alpha sample is skipped.
  SourceWalk w(first, false, FSourceOptions.has(coAlpha) ? 2 : 1, FSourceBPS / 8, 1);
  size_t tbytes = FTargetBPS / 8;
  count = uint32_t(std::min<size_t>(count, tl / tbytes));
  bool swap = FSourceOptions.has(coNeedByteSwap);
  forMasked(count, mask, [&](uint32_t i, uint32_t n) {
    if (n >= w.pixels) return false;
    const uint8_t* s = w.at(n, 0);
    if (FSourceBPS == 8 && tbytes == 1)
      t[i] = *s;
    else if (FSourceBPS == 8)
      put16(t + 2 * size_t(i), uint16_t(*s * 257));
    else if (tbytes == 1)
      t[i] = sampleTo8(get16(s), swap, false);
    else
      put16(t + 2 * size_t(i), swap ? swap16(get16(s)) : get16(s));
    return true;
  });
}

// Packed samples of any width 1..16 on both sides: widths that do not divide
// a byte simply run on across byte borders.
void TColorManager::RowPackedDepth(const std::vector<Plane>& src, uint8_t* t, size_t tl, uint32_t count, uint8_t mask) {
  unsigned sb = FSourceBPS, tb = FTargetBPS;
  // A trailing part of a sample is not counted: 3 bytes of 5-bit samples hold 4 pixels.
  size_t srcPixels = src[0].length * 8 / sb;
  count = uint32_t(std::min<size_t>(count, tl * 8 / tb));
  if (sb == tb && mask == 255) {
    // Bits are rounded up to whole bytes, so ten 1-bit pixels copy 2 bytes, including the unused
    // bits of the last one. The other two limits keep the copy inside both buffers.
    size_t n = std::min<size_t>({(size_t(count) * sb + 7) / 8, src[0].length, tl});
    std::memcpy(t, src[0].data, n);
    return;
  }
  uint16_t S = uint16_t((1u << sb) - 1), T = uint16_t((1u << tb) - 1);
  forMasked(count, mask, [&](uint32_t i, uint32_t n) {
    if (n >= srcPixels) return false;
    uint32_t v = getBits(src[0].data, size_t(n) * sb, sb);
    // Scaling maps the highest source value to the highest target value: 5 in 4 bits becomes 85 in
    // 8 bits, and 200 in 8 bits becomes 11 in 4 bits.
    putBits(t, size_t(i) * tb, tb, sb == tb ? v : WordMulDiv(uint16_t(v), T, S));
    return true;
  });
}

void TColorManager::RowIndexed16To16(const std::vector<Plane>& src, uint8_t* t, size_t tl, uint32_t count,
                                     uint8_t mask) {
  bool swap = FSourceOptions.has(coNeedByteSwap);
  size_t srcPixels = src[0].length / 2;
  count = uint32_t(std::min<size_t>(count, tl / 2));
  // With no gaps and no byte swap the row is a plain copy of whole samples, limited by the shorter
  // side.
  if (mask == 255 && !swap) {
    std::memcpy(t, src[0].data, std::min(size_t(count), srcPixels) * 2);
    return;
  }
  forMasked(count, mask, [&](uint32_t i, uint32_t n) {
    if (n >= srcPixels) return false;
    uint16_t v = get16(src[0].data + 2 * size_t(n));
    put16(t + 2 * size_t(i), swap ? swap16(v) : v);
    return true;
  });
}

void TColorManager::RowIndexed16ToPacked(const std::vector<Plane>& src, uint8_t* t, size_t tl, uint32_t count,
                                         uint8_t mask) {
  bool swap = FSourceOptions.has(coNeedByteSwap);
  unsigned tb = FTargetBPS;
  size_t srcPixels = src[0].length / 2;
  count = uint32_t(std::min<size_t>(count, tl * 8 / tb));
  uint16_t T = uint16_t((1u << tb) - 1);
  forMasked(count, mask, [&](uint32_t i, uint32_t n) {
    if (n >= srcPixels) return false;
    uint16_t v = get16(src[0].data + 2 * size_t(n));
    if (swap) v = swap16(v);
    // The sample is swapped before scaling, as the arithmetic needs its true value: 40000 becomes
    // 9 in 4 bits.
    putBits(t, size_t(i) * tb, tb, WordMulDiv(v, T, 65535));
    return true;
  });
}

void TColorManager::RowPackedToIndexed16(const std::vector<Plane>& src, uint8_t* t, size_t tl, uint32_t count,
                                         uint8_t mask) {
  bool swap = FSourceOptions.has(coNeedByteSwap);
  unsigned sb = FSourceBPS;
  size_t srcPixels = src[0].length * 8 / sb;
  count = uint32_t(std::min<size_t>(count, tl / 2));
  uint16_t S = uint16_t((1u << sb) - 1);
  forMasked(count, mask, [&](uint32_t i, uint32_t n) {
    if (n >= srcPixels) return false;
    // The highest packed value becomes 65535; a 4-bit 5 becomes 21845. Here the swap follows the
    // scaling, since it concerns the output.
    uint16_t v = WordMulDiv(uint16_t(getBits(src[0].data, size_t(n) * sb, sb)), 65535, S);
    put16(t + 2 * size_t(i), swap ? swap16(v) : v);
    return true;
  });
}

plat::Palette TColorManager::CreateGrayscalePalette(bool MinimumIsWhite) {
  // Capped at 8 bits, so the palette has at most 256 entries.
  int d = std::min(8, FTargetBPS * FTargetSPP);
  int n = 1 << d;
  // Whole steps reach 255 exactly for 1, 2, 4 and 8 bits, for instance 15 * 17. With 3 bits the
  // step is 36 and the last entry is 252.
  int step = 255 / std::max(1, n - 1);
  bool gamma = FTargetOptions.has(coApplyGamma);
  plat::Palette p(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    int idx = MinimumIsWhite ? n - 1 - i : i;
    uint8_t v = uint8_t(idx * step);
    if (gamma) v = FGammaTable[v];
    p[size_t(i)] = {v, v, v, 0};
  }
  return p;
}

plat::Palette TColorManager::CreateColorPalette(const std::vector<Plane>& Data, TRawPaletteFormat DataFormat,
                                                uint32_t ColorCount, bool RGB) {
  std::array<plat::PaletteEntry, 256> e{};
  uint32_t n = std::min<uint32_t>(ColorCount, 256);
  bool gamma = FTargetOptions.has(coApplyGamma), swap = FSourceOptions.has(coNeedByteSwap);
  // Relies on the order of TRawPaletteFormat, where the 16-bit formats follow the 8-bit ones.
  bool wide = DataFormat >= pfInterlaced16Triple;
  bool plane = DataFormat == pfPlane8Triple || DataFormat == pfPlane8Quad || DataFormat == pfPlane16Triple ||
               DataFormat == pfPlane16Quad;
  bool quad = DataFormat == pfInterlaced8Quad || DataFormat == pfInterlaced16Quad;
  size_t bytes = wide ? 2 : 1;
  // Reads value k (0 red-or-first, 1, 2) of entry i; false when the caller's data ends.
  auto value = [&](uint32_t i, size_t k, uint8_t& out) {
    const Plane* p;
    size_t off;
    if (plane) {
      if (Data.size() < 3) return false;
      p = &Data[k];
      off = size_t(i) * bytes;
    } else {
      if (Data.empty()) return false;
      p = &Data[0];
      // Quad entries are four values apart, and the fourth is stepped over without being read.
      off = (size_t(i) * (quad ? 4 : 3) + k) * bytes;
    }
    if (!p->data || off + bytes > p->length) return false;
    if (wide)
      out = sampleTo8(get16(p->data + off), swap, gamma);
    else
      out = gamma ? FGammaTable[p->data[off]] : p->data[off];
    return true;
  };
  for (uint32_t i = 0; i < n; ++i) {
    uint8_t v[3] = {0, 0, 0};
    // An entry counts only if all three values are there. The first incomplete one ends the loop,
    // and the entries after it stay black.
    bool ok = value(i, 0, v[0]) && value(i, 1, v[1]) && value(i, 2, v[2]);
    if (!ok) break;
    // Interlaced 8-bit triples with RGB set come blue first, 16-bit ones red first.
    bool blueFirst = !plane && (wide ? !RGB : RGB);
    e[i] = blueFirst ? plat::PaletteEntry{v[2], v[1], v[0], 0} : plat::PaletteEntry{v[0], v[1], v[2], 0};
  }
  size_t size = n;
  // Indices are rescaled when the depths differ, so the palette is stretched or thinned in the
  // same proportion to keep pixels and colours together.
  if (FTargetBPS <= 8) {
    uint32_t S = (1u << FSourceBPS) - 1, T = (1u << FTargetBPS) - 1;
    if (S != T) {
      // Source indices above 8 bits point past the table: they take its last entry.
      auto from = [&](uint32_t i) {
        return std::min<uint32_t>(WordMulDiv(uint16_t(i), uint16_t(S), uint16_t(T)), 255);
      };
      // The table is rewritten in place, so the direction matters. Stretching reads at or below i
      // and must run downwards: from 2 to 4 bits entry 15 takes 3 and entry 5 takes 1. Thinning
      // reads at or above i and runs upwards: from 8 to 4 bits entry 1 takes 17.
      if (S < T)
        for (int i = int(T); i >= 0; --i) e[size_t(i)] = e[from(uint32_t(i))];
      else
        for (uint32_t i = 0; i <= T; ++i) e[i] = e[from(i)];
      size = T + 1;
    }
  }
  return plat::Palette(e.begin(), e.begin() + long(size));
}
