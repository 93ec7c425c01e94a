/*
 * Holds the conversion settings and the tables derived from them, and is configured first and then
 * called row by row. The colour schemes decide which routine runs, while the option flags change
 * how it treats samples. Selection is lazy: setters only mark the state as changed, and an
 * unsupported pairing surfaces as an exception from ConvertRow. Palettes use the same depth,
 * option and gamma state, so it has to be in place before they are requested. Nothing is locked,
 * so one object must not be reconfigured while another thread converts with it.
 */
#pragma once
// Turns one row of decoded image samples into one scan line of a bitmap.
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/bitmap.h"

// A scheme fixes the order of the channels and also whether alpha is present, from which the
// coAlpha flags are set during selection.
enum TColorScheme : uint8_t {
  csUnknown,
  csIndexed,
  csG,
  csGA,
  csRGB,
  csRGBA,
  csBGR,
  csBGRA,
  csCMY,
  csCMYK,
  csCIELab,
  csYCbCr,
  csPhotoYCC
};

// The enumerators are bit numbers in the single byte of TConvertOptions, which has room for eight.
enum TConvertOption : uint8_t { coAlpha, coApplyGamma, coNeedByteSwap, coLabByteRange, coLabChromaOffset };

// A set of TConvertOption.
class TConvertOptions {
 public:
  TConvertOptions() = default;
  TConvertOptions(std::initializer_list<TConvertOption> l) {
    for (auto o : l) include(o);
  }
  bool has(TConvertOption o) const { return bits_ & (1u << o); }
  void include(TConvertOption o) { bits_ |= uint8_t(1u << o); }
  void exclude(TConvertOption o) { bits_ &= uint8_t(~(1u << o)); }
  bool operator==(const TConvertOptions&) const = default;

 private:
  uint8_t bits_ = 0;
};

// The order matters: CreateColorPalette treats everything from pfInterlaced16Triple on as two-byte
// values, so a new format has to go on the proper side of that border.
enum TRawPaletteFormat : uint8_t {
  pfInterlaced8Triple,
  pfInterlaced8Quad,
  pfPlane8Triple,
  pfPlane8Quad,
  pfInterlaced16Triple,
  pfInterlaced16Quad,
  pfPlane16Triple,
  pfPlane16Quad
};

// Covers both refused settings and pairings without a routine, so callers can tell them from other
// runtime errors.
class EColorConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// 16-bit a * b / c, truncated (c 0 gives 0).
uint16_t WordMulDiv(uint16_t a, uint16_t b, uint16_t c);

class TColorManager {
 public:
  // Source holds one pointer (interleaved) or one per plane; each comes with
  // the number of bytes readable there (SourceLength), so that no routine
  // reads past a row however Count is given.
  struct Plane {
    // Borrowed memory that must stay valid during the call. A null here makes ConvertRow return
    // without writing.
    const uint8_t* data = nullptr;
    size_t length = 0;
  };
  using RowMethod = void (TColorManager::*)(const std::vector<Plane>& src, uint8_t* target, size_t targetLength,
                                            uint32_t count, uint8_t mask);

  TColorManager();

  uint8_t SourceBitsPerSample() const { return FSourceBPS; }
  uint8_t TargetBitsPerSample() const { return FTargetBPS; }
  uint8_t SourceSamplesPerPixel() const { return FSourceSPP; }
  uint8_t TargetSamplesPerPixel() const { return FTargetSPP; }
  TColorScheme SourceColorScheme() const { return FSourceScheme; }
  TColorScheme TargetColorScheme() const { return FTargetScheme; }
  TConvertOptions SourceOptions() const { return FSourceOptions; }
  TConvertOptions TargetOptions() const { return FTargetOptions; }
  void SetSourceBitsPerSample(int v);
  void SetTargetBitsPerSample(int v);
  void SetSourceSamplesPerPixel(int v);
  void SetTargetSamplesPerPixel(int v);
  void SetSourceColorScheme(TColorScheme v);
  void SetTargetColorScheme(TColorScheme v);
  // Does not raise FChanged, because the row routines read the flags afresh for every row. coAlpha
  // differs: the next selection overwrites it.
  void SetSourceOptions(TConvertOptions v) { FSourceOptions = v; }
  void SetTargetOptions(TConvertOptions v) { FTargetOptions = v; }
  plat::PixelFormat SourcePixelFormat() const { return pixelFormatOf(FSourceSPP, FSourceBPS); }
  plat::PixelFormat TargetPixelFormat() const { return pixelFormatOf(FTargetSPP, FTargetBPS); }

  // Converts Count target pixels; Mask selects pixels of interlaced passes.
  void ConvertRow(const std::vector<Plane>& Source, uint8_t* Target, size_t TargetLength, uint32_t Count, uint8_t Mask);
  // Interleaved convenience form.
  void ConvertRow(const uint8_t* Source, size_t SourceLength, uint8_t* Target, size_t TargetLength, uint32_t Count,
                  uint8_t Mask) {
    // A single plane is what the row routines take as interleaved data.
    ConvertRow(std::vector<Plane>{{Source, SourceLength}}, Target, TargetLength, Count, Mask);
  }
  // Data holds one array (interleaved) or three (planes), each with its length.
  plat::Palette CreateColorPalette(const std::vector<Plane>& Data, TRawPaletteFormat DataFormat, uint32_t ColorCount,
                                   bool RGB);
  plat::Palette CreateGrayscalePalette(bool MinimumIsWhite);
  void SetGamma(float MainGamma, float DisplayGamma);
  void SetYCbCrParameters(const std::vector<float>& Values, uint8_t HSubSampling, uint8_t VSubSampling);
  // Being noreturn, it lets the code after a failed check rely on valid values.
  [[noreturn]] void Error(const std::string& Msg);

  const std::array<uint8_t, 256>& GammaTable() const { return FGammaTable; }
  // True from construction, and again after a setter changed a value, until ConvertRow has
  // completed a selection.
  bool Changed() const { return FChanged; }

 private:
  static plat::PixelFormat pixelFormatOf(uint8_t spp, uint8_t bps);
  void SelectRowConversion();
  void BuildChromaTables();
  void RowCopy(const std::vector<Plane>&, uint8_t*, size_t, uint32_t, uint8_t);
  void RowCopyFamily(const std::vector<Plane>&, uint8_t*, size_t, uint32_t, uint8_t, bool exchange);
  void RowCopySwapped(const std::vector<Plane>&, uint8_t*, size_t, uint32_t, uint8_t);
  // Works in RGB order and mirrors only the target position, so the two wrappers below share one
  // set of formulas.
  void RowCMYK(const std::vector<Plane>&, uint8_t*, size_t, uint32_t, uint8_t, bool swapRB);
  void RowBGRFromCMYK(const std::vector<Plane>& s, uint8_t* t, size_t l, uint32_t c, uint8_t m) {
    RowCMYK(s, t, l, c, m, true);
  }
  void RowRGBFromCMYK(const std::vector<Plane>& s, uint8_t* t, size_t l, uint32_t c, uint8_t m) {
    RowCMYK(s, t, l, c, m, false);
  }
  void RowLab(const std::vector<Plane>&, uint8_t*, size_t, uint32_t, uint8_t, bool bgr);
  void RowBGRFromLab(const std::vector<Plane>& s, uint8_t* t, size_t l, uint32_t c, uint8_t m) {
    RowLab(s, t, l, c, m, true);
  }
  void RowRGBFromLab(const std::vector<Plane>& s, uint8_t* t, size_t l, uint32_t c, uint8_t m) {
    RowLab(s, t, l, c, m, false);
  }
  void RowYCC(const std::vector<Plane>&, uint8_t*, size_t, uint32_t, uint8_t, bool bgr);
  void RowBGRFromYCbCr(const std::vector<Plane>& s, uint8_t* t, size_t l, uint32_t c, uint8_t m) {
    RowYCC(s, t, l, c, m, true);
  }
  void RowRGBFromYCbCr(const std::vector<Plane>& s, uint8_t* t, size_t l, uint32_t c, uint8_t m) {
    RowYCC(s, t, l, c, m, false);
  }
  void RowGrayDepth(const std::vector<Plane>&, uint8_t*, size_t, uint32_t, uint8_t);
  void RowPackedDepth(const std::vector<Plane>&, uint8_t*, size_t, uint32_t, uint8_t);
  void RowIndexed16To16(const std::vector<Plane>&, uint8_t*, size_t, uint32_t, uint8_t);
  void RowIndexed16ToPacked(const std::vector<Plane>&, uint8_t*, size_t, uint32_t, uint8_t);
  void RowPackedToIndexed16(const std::vector<Plane>&, uint8_t*, size_t, uint32_t, uint8_t);
  uint8_t sampleTo8(uint16_t v, bool swap, bool gamma) const;

  // Starts as true so that the first ConvertRow selects a routine even when the defaults were left
  // alone.
  bool FChanged = true;
  uint8_t FSourceBPS = 8, FTargetBPS = 8, FSourceSPP = 3, FTargetSPP = 3;
  float FMainGamma = 1.0f, FDisplayGamma = 2.2f;
  std::array<uint8_t, 256> FGammaTable{};
  // Weights of red, green and blue in the luma, in this order.
  std::array<float, 3> FYCbCrCoefficients{0.299f, 0.587f, 0.114f};
  uint8_t FHSubsampling = 1, FVSubSampling = 1;
  // Signed and wider than a byte, because the offsets go both ways: with the default weights red
  // runs from -179 to 178. Empty until a YCbCr routine is selected.
  std::vector<int32_t> FCrToRedTable, FCbToBlueTable, FCrToGreenTable, FCbToGreenTable;
  TColorScheme FSourceScheme = csRGB, FTargetScheme = csBGR;
  // Null after a selection means that the current pairing has no routine.
  RowMethod FRowConversion = nullptr;
  TConvertOptions FSourceOptions, FTargetOptions;
};
