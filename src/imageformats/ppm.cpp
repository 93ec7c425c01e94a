/*
 * Decodes the six netpbm kinds into 1-bit, 8-bit gray or 24-bit images. Text and raw data alike
 * pass through GetByte, which serves bytes from a block buffer shared by header and pixel reading,
 * so the stream usually stands ahead of the parser. Loading parses the header twice: once to fill
 * the image properties, then again from the base position, with the buffer emptied, to arrive
 * exactly at the first sample.
 */
#include "imageformats/ppm.h"

#include <algorithm>

#include "imageformats/leserhilfe.h"

namespace {

constexpr const char* kFormat = "PBM, PGM or PPM";
constexpr const char* kReadFormat = "PPM";
constexpr uint32_t kMaxVal = 65535;
// A side as the header may write it; the size limits are the loader's to
// name, the number only has to stay within 32 bits.
constexpr uint32_t kMaxSide = 99999999;

bool isSpace(uint8_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
bool isDigit(uint8_t c) { return c >= '0' && c <= '9'; }

}  // namespace

const TGraphicClassInfo TPPMGraphic::ClassInfo{
    "TPPMGraphic", &TPPMGraphic::CanLoad,
    []() -> std::unique_ptr<TRasterGraphic> { return std::make_unique<TPPMGraphic>(); }};

bool TPPMGraphic::CanLoad(TStream& Stream) {
  int64_t pos = Stream.Position();
  bool yes = false;
  uint8_t h[2];
  if (Stream.Remaining() > 10 && Stream.Read(h, 2) == 2) yes = h[0] == 'P' && h[1] >= '1' && h[1] <= '6';
  Stream.Seek(pos);
  return yes;
}

// A refill that yields nothing is a read error, so callers need no end test of their own.
uint8_t TPPMGraphic::GetByte() {
  if (FIndex >= FEnd) {
    FEnd = FStream->Read(FBuffer.data(), FBuffer.size());
    FIndex = 0;
    if (FEnd == 0) GraphicErrorFmt(gesStreamReadError, {kReadFormat});
  }
  return FBuffer[FIndex++];
}

uint8_t TPPMGraphic::PeekByte() { return FIndex < FEnd ? FBuffer[FIndex] : 0; }

// Blanks and comments ahead of the number are skipped first. Testing the limit after each digit
// keeps v within 32 bits: with kMaxSide the largest value formed is 99999999 * 10 + 9 = 999999999.
uint32_t TPPMGraphic::GetNumber(uint32_t Limit) {
  uint8_t c = GetByte();
  for (;;) {
    if (c == '#') {
      while (c != '\n' && c != '\r') c = GetByte();
    } else if (!isSpace(c)) {
      break;
    }
    c = GetByte();
  }
  if (!isDigit(c)) GraphicErrorFmt(gesInvalidImage, {kFormat});
  uint32_t v = 0;
  // The first byte after the digits is taken too: it is the single
  // whitespace that ends the header of a raw file.
  for (;;) {
    v = v * 10 + uint32_t(c - '0');
    if (v > Limit) GraphicErrorFmt(gesInvalidImage, {kFormat});
    if (FIndex >= FEnd && FStream->Remaining() == 0) break;  // a number may end the file
    c = GetByte();
    if (!isDigit(c)) break;
  }
  // A comment directly behind the digits, as in "12# note", is consumed up to its line end here.
  if (c == '#')
    while (c != '\n' && c != '\r') c = GetByte();
  return v;
}

uint8_t TPPMGraphic::ReadMagic() {
  // Bytes left from an earlier parse would no longer match the stream position after a seek.
  EmptyBuffer();
  if (GetByte() != 'P') return 0;
  uint8_t k = GetByte();
  if (!isDigit(k)) GraphicErrorFmt(gesInvalidImage, {kFormat});
  return uint8_t(k - '0');
}

void TPPMGraphic::ReadHeader(uint8_t Kind, uint32_t& Width, uint32_t& Height, uint32_t& MaxVal) {
  Width = GetNumber(kMaxSide);
  Height = GetNumber(kMaxSide);
  MaxVal = 1;
  // Bitmaps carry no maximum; asking for one would eat pixel data. Zero is refused because scaling
  // divides by it.
  if (Kind != 1 && Kind != 4) {
    MaxVal = GetNumber(kMaxVal);
    if (MaxVal == 0) GraphicErrorFmt(gesInvalidImage, {kFormat});
  }
}

bool TPPMGraphic::ReadImageProperties(TStream& Stream, uint32_t ImageIndex) {
  TRasterGraphic::ReadImageProperties(Stream, ImageIndex);
  TImageProperties& p = FImageProperties;
  FStream = &Stream;
  p.Compression = ctNone;
  uint8_t kind = ReadMagic();
  if (kind == 0) return false;
  // Digits 7 to 9 count as read but leave the size unset; LoadFromStream refuses them itself.
  if (kind < 1 || kind > 6) return true;
  uint32_t maxVal;
  ReadHeader(kind, p.Width, p.Height, maxVal);
  p.SamplesPerPixel = (kind == 3 || kind == 6) ? 3 : 1;
  p.BitsPerSample = (kind == 1 || kind == 4) ? 1 : 8;
  p.ColorScheme = p.SamplesPerPixel == 3 ? csRGB : csIndexed;
  p.BitsPerPixel = uint8_t(p.SamplesPerPixel * p.BitsPerSample);
  return true;
}

void TPPMGraphic::LoadFromStream(TStream& Stream) {
  releaseImage();
  FStream = &Stream;
  FBasePosition = Stream.Position();
  if (!ReadImageProperties(Stream, 0)) GraphicErrorFmt(gesInvalidImage, {kFormat});
  Stream.Seek(FBasePosition);
  PhaseStart("Transfering...");
  const uint8_t kind = ReadMagic();
  if (kind < 1 || kind > 6) GraphicErrorFmt(gesInvalidImage, {kFormat});
  uint32_t w, h, maxVal;
  ReadHeader(kind, w, h, maxVal);
  const bool bits = kind == 1 || kind == 4, color = kind == 3 || kind == 6;
  setPixelFormat(bits ? plat::PixelFormat::pf1bit : color ? plat::PixelFormat::pf24bit : plat::PixelFormat::pf8bit);
  if (!color) {
    FColorManager->SetTargetBitsPerSample(bits ? 1 : 8);
    FColorManager->SetTargetSamplesPerPixel(1);
    // The argument puts white at 0 for bitmaps, where a set bit is black.
    setPalette(FColorManager->CreateGrayscalePalette(bits));
  }
  // Binary samples as they stand; a text sample takes a digit and a blank,
  // a text bit a digit.
  const uint64_t samples = uint64_t(w) * h * (color ? 3 : 1);
  // A raw bitmap 10 pixels wide with 3 rows needs 2 * 3 = 6 bytes; 4 text samples need 7, as the
  // last has no blank after it.
  if (kind >= 4)
    RequireData(bits ? (uint64_t(w) + 7) / 8 * h : samples * (maxVal > 255 ? 2 : 1), kReadFormat, gesStreamReadError);
  else
    RequireData(bits ? samples : samples * 2 - (samples ? 1 : 0), kReadFormat, gesStreamReadError);
  AllocateImage(w, h, kFormat);

  // Samples above 255 come as two bytes, high first; all are scaled to 8 bits.
  const bool wide = maxVal > 255;
  // Clamping first keeps the result within 255; with a maximum of 15, a sample of 7 becomes 7 *
  // 255 / 15 = 119.
  auto scale = [maxVal](uint32_t v) { return uint8_t(std::min(v, maxVal) * 255u / maxVal); };
  auto rawSample = [&]() {
    uint32_t v = GetByte();
    if (wide) v = (v << 8) | GetByte();
    return scale(v);
  };
  auto sample = [&]() { return kind <= 3 ? scale(GetNumber(kMaxVal)) : rawSample(); };
  for (uint32_t y = 0; y < h; ++y) {
    uint8_t* row = scanLine(int(y));
    if (kind == 1) {
      // Plain bits are single digits; whitespace between them is optional.
      for (uint32_t x = 0; x < w; ++x) {
        uint8_t c = GetByte();
        while (isSpace(c) || c == '#') {
          if (c == '#')
            while (c != '\n' && c != '\r') c = GetByte();
          c = GetByte();
        }
        if (c != '0' && c != '1') GraphicErrorFmt(gesInvalidImage, {kFormat});
        // The leftmost pixel is the top bit: x = 10 sets 0x20 in byte 1. Zeros write nothing, so
        // the row has to start out cleared.
        if (c == '1') row[x / 8] |= uint8_t(0x80u >> (x % 8));
      }
    } else if (kind == 4) {
      for (uint32_t x = 0; x < (w + 7) / 8; ++x) row[x] = GetByte();
    } else {
      for (uint32_t x = 0; x < w; ++x) {
        if (color) {
          // The initializers run left to right, which keeps the file's red, green, blue order; the
          // row stores them reversed.
          uint8_t r = sample(), g = sample(), b = sample();
          row[3 * x] = b, row[3 * x + 1] = g, row[3 * x + 2] = r;
        } else {
          row[x] = sample();
        }
      }
    }
    RowDone(y, h);
  }
  PhaseEnd();
}
