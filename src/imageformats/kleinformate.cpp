/*
 * Loads three small raster formats into bitmaps. In the three classes LoadFromStream notes the
 * stream position in FBasePosition, has ReadImageProperties turn the header into FImageProperties,
 * sets the pixel format, and calls RequireData with the least size the picture can have before
 * AllocateImage. Later seeks count from FBasePosition, so a picture may begin in the middle of a
 * stream. CUT and RLA rows then go through a run-length decoder, Autodesk rows are read straight
 * into the bitmap. The ClassInfo objects pair a content probe with a factory.
 */
#include "imageformats/kleinformate.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "imageformats/decoders.h"
#include "imageformats/leserhilfe.h"

// --- CUT ---

namespace {

constexpr const char* kCUTFormat = "CUT";
constexpr size_t kPalBlock = 512;

// The palette file: entry count minus one at 12 of the first block, entries
// of three 16-bit values from 40 on; an entry never straddles two blocks.
plat::Palette readCutPalette(const std::string& name) {
  plat::Palette pal;
  std::unique_ptr<TFileStream> f;
  try {
    f = std::make_unique<TFileStream>(name);
  } catch (const EFOpenError&) {
    // A palette file that cannot be opened is no error: the empty result makes LoadFromStream use
    // a gray palette.
    return pal;
  }
  uint8_t block[kPalBlock] = {};
  if (f->Read(block, kPalBlock) < 14) return pal;
  // The sum is formed in 32 bits, so a stored 65535 does not wrap to 0 but is cut to the 256
  // entries an 8-bit pixel can address.
  const uint32_t count = std::min<uint32_t>(uint32_t(leser::le16(block + 12)) + 1, 256);
  size_t at = 40;
  for (uint32_t i = 0; i < count; ++i) {
    // The first block holds 78 entries (40 + 78 * 6 = 508, 4 bytes left over), a later one 85
    // (510, 2 left over); the remainder is skipped.
    if (kPalBlock - at < 6) {
      // Cleared first, so that a short last block yields black entries instead of repeating those
      // of the block before.
      std::memset(block, 0, kPalBlock);
      if (f->Read(block, kPalBlock) == 0) break;
      at = 0;
    }
    // Only the low byte of each 16-bit value is taken.
    pal.push_back({block[at], block[at + 2], block[at + 4], 0});
    at += 6;
  }
  return pal;
}

// A dot counts only behind the last slash: "a.b/pic.cut" and "a.b/pic" both become "a.b/pic.pal",
// and the directory name stays whole.
std::string paletteName(const std::string& file) {
  size_t slash = file.find_last_of('/');
  size_t dot = file.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return file + ".pal";
  return file.substr(0, dot) + ".pal";
}

}  // namespace

const TGraphicClassInfo TCUTGraphic::ClassInfo{
    "TCUTGraphic", &TCUTGraphic::CanLoad,
    []() -> std::unique_ptr<TRasterGraphic> { return std::make_unique<TCUTGraphic>(); }, false};

// The header has nothing that could be checked, so the result is always true and LoadFromStream
// ignores it.
bool TCUTGraphic::ReadImageProperties(TStream& Stream, uint32_t ImageIndex) {
  TRasterGraphic::ReadImageProperties(Stream, ImageIndex);
  TImageProperties& p = FImageProperties;
  uint8_t h[4];
  Stream.ReadBuffer(h, 4);
  p.Width = leser::le16(h);
  p.Height = leser::le16(h + 2);
  p.SamplesPerPixel = 1;
  p.BitsPerSample = 8;
  p.BitsPerPixel = 8;
  p.ColorScheme = csIndexed;
  p.Compression = ctRLE;
  return true;
}

// The name must be set before the base class loads, because LoadFromStream reads FPaletteFile. A
// name given earlier through SetPaletteFile is replaced.
void TCUTGraphic::LoadFromFile(const std::string& FileName) {
  FPaletteFile = paletteName(FileName);
  TRasterGraphic::LoadFromFile(FileName);
}

void TCUTGraphic::LoadFromStream(TStream& Stream) {
  releaseImage();
  FStream = &Stream;
  FBasePosition = Stream.Position();
  ReadImageProperties(Stream, 0);
  const uint32_t w = FImageProperties.Width, h = FImageProperties.Height;
  // Width and height take four bytes; the two after them are skipped.
  Stream.Seek(FBasePosition + 6);
  PhaseStart("Transfering...");
  setPixelFormat(plat::PixelFormat::pf8bit);
  // Two bytes a run of at most 127 pixels.
  RequireData(uint64_t(w) * h * 2 / 127, kCUTFormat);
  AllocateImage(w, h, kCUTFormat);
  plat::Palette pal = FPaletteFile.empty() ? plat::Palette{} : readCutPalette(FPaletteFile);
  // Reached without a palette name as well as with an unusable file. The target depth has to be
  // set before the gray palette is created from it.
  if (pal.empty()) {
    FColorManager->SetTargetBitsPerSample(8);
    FColorManager->SetTargetSamplesPerPixel(1);
    pal = FColorManager->CreateGrayscalePalette(false);
  }
  setPalette(std::move(pal));
  // Each line is packed on its own; the decoder leaves the source on the next.
  leser::Bytes data = leser::readUpTo(Stream, uint64_t(Stream.Remaining()), kCUTFormat);
  const uint8_t* s = data.data();
  const uint8_t* end = data.data() + data.size();
  TCUTRLEDecoder decoder;
  for (uint32_t y = 0; y < h; ++y) {
    // The length is worked out anew for each row because Decode moves s, and is capped because the
    // decoder takes a signed 32-bit count.
    decoder.Decode(s, scanLine(int(y)), int32_t(std::min<ptrdiff_t>(end - s, INT32_MAX)), int32_t(w));
    RowDone(y, h);
  }
  PhaseEnd();
}

// --- RLA ---

namespace {

constexpr const char* kRLAFormat = "RLA";
constexpr size_t kRLAHeader = 740;

// Ends at the first zero byte or after n bytes. Only A to Z are changed, independent of the
// locale.
std::string lowerText(const uint8_t* p, size_t n) {
  std::string s;
  for (size_t i = 0; i < n && p[i]; ++i) s += char(p[i] >= 'A' && p[i] <= 'Z' ? p[i] + 32 : p[i]);
  return s;
}

// The gamma text as a number with "." as separator; anything else is 1.0.
float gammaFrom(const uint8_t* p, size_t n) {
  size_t i = 0;
  while (i < n && p[i] == ' ') ++i;
  double v = 0, scale = 1;
  bool digits = false, point = false;
  for (; i < n && p[i]; ++i) {
    if (p[i] >= '0' && p[i] <= '9') {
      digits = true;
      if (point) {
        scale /= 10;
        v += (p[i] - '0') * scale;
      } else if (v < 1e6) {
        // Digits are dropped once v has reached a million, which keeps it finite for long texts:
        // "12345678" gives 1234567.
        v = v * 10 + (p[i] - '0');
      }
    } else if (p[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  // Only spaces may follow the number: "2.2 " is 2.2, while "2.2x" or "2.2.1" is 1.0.
  for (; i < n && p[i]; ++i)
    if (p[i] != ' ') return 1.0f;
  // Zero and blank text also give 1.0, the value for which LoadFromStream leaves gamma correction
  // off.
  return digits && v > 0 ? float(v) : 1.0f;
}

}  // namespace

const TGraphicClassInfo TRLAGraphic::ClassInfo{
    "TRLAGraphic", &TRLAGraphic::CanLoad,
    []() -> std::unique_ptr<TRasterGraphic> { return std::make_unique<TRLAGraphic>(); }};

bool TRLAGraphic::CanLoad(TStream& Stream) {
  return leser::probe<kRLAHeader>(Stream, kRLAHeader, [](const uint8_t* h) {
    const std::string kind = lowerText(h + 580, 32);
    return leser::be16(h + 26) == 0xFFFE && (kind == "rgb" || kind == "xyz");
  });
}

bool TRLAGraphic::ReadImageProperties(TStream& Stream, uint32_t ImageIndex) {
  TRasterGraphic::ReadImageProperties(Stream, ImageIndex);
  TImageProperties& p = FImageProperties;
  uint8_t h[kRLAHeader];
  Stream.ReadBuffer(h, kRLAHeader);
  p.Options = uint8_t(1u << ioBigEndian);
  const uint16_t channels = leser::be16(h + 20), mattes = leser::be16(h + 22);
  // Clamped before the cast, since 256 channels would otherwise become 0 in the 8-bit field.
  p.SamplesPerPixel = uint8_t(std::min(255, channels + (mattes == 1 ? 1 : 0)));
  p.BitsPerSample = uint8_t(std::min<uint16_t>(leser::be16(h + 658), 255));
  p.BitsPerPixel = uint8_t(std::min(255, p.SamplesPerPixel * p.BitsPerSample));
  const std::string kind = lowerText(h + 580, 32);
  if (kind == "rgb") p.ColorScheme = mattes > 0 ? csRGBA : csRGB;
  // An xyz file passes CanLoad but stops here; LoadFromStream then returns without an error and
  // without allocating an image.
  if (kind == "xyz") return false;
  p.FileGamma = gammaFrom(h + 28, 16);
  p.Compression = ctRLE;
  // The corners are signed 16-bit values, and both ends belong to the picture: -10 to 9 is 20
  // pixels wide. Reversed x corners give width 0, which LoadFromStream rejects. The y corners may
  // come in either order; 0 and 479 give height 480 with the bottom row first.
  const int32_t x1 = int16_t(leser::be16(h + 8)), x2 = int16_t(leser::be16(h + 10));
  const int32_t y1 = int16_t(leser::be16(h + 12)), y2 = int16_t(leser::be16(h + 14));
  p.Width = x2 >= x1 ? uint32_t(x2 - x1 + 1) : 0;
  p.Height = uint32_t(std::abs(y2 - y1) + 1);
  p.BottomUp = y1 < y2;
  return true;
}

void TRLAGraphic::LoadFromStream(TStream& Stream) {
  releaseImage();
  FStream = &Stream;
  FBasePosition = Stream.Position();
  if (!ReadImageProperties(Stream, 0)) return;
  const TImageProperties& p = FImageProperties;
  // Only 8-bit RGB data with at most one matte is unpacked into byte planes.
  if (p.BitsPerSample != 8 || (p.ColorScheme != csRGB && p.ColorScheme != csRGBA) || p.Width == 0)
    GraphicErrorFmt(gesInvalidColorFormat, {kRLAFormat});
  const bool alpha = p.ColorScheme == csRGBA;
  PhaseStart("Transfering...");
  TColorManager& cm = *FColorManager;
  cm.SetSourceSamplesPerPixel(alpha ? 4 : 3);
  cm.SetTargetSamplesPerPixel(alpha ? 4 : 3);
  cm.SetSourceBitsPerSample(8);
  cm.SetTargetBitsPerSample(8);
  cm.SetSourceColorScheme(p.ColorScheme);
  cm.SetTargetColorScheme(alpha ? csBGRA : csBGR);
  setPixelFormat(cm.TargetPixelFormat());
  if (p.FileGamma != 1.0f) {
    cm.SetGamma(p.FileGamma, 2.2f);
    // The options are read, extended and written back, so those already set remain.
    TConvertOptions o = cm.TargetOptions();
    o.include(coApplyGamma);
    cm.SetTargetOptions(o);
    FImageProperties.Options |= uint8_t(1u << ioUseGamma);
  }
  const uint32_t w = p.Width, h = p.Height;
  // The row offsets, and in each row each channel's length and a run of at
  // most 128 samples in two bytes.
  RequireData(kRLAHeader + uint64_t(h) * 4 + uint64_t(h) * (alpha ? 4 : 3) * (2 + (uint64_t(w) + 127) / 128 * 2),
              kRLAFormat);
  AllocateImage(w, h, kRLAFormat);
  Stream.Seek(FBasePosition + int64_t(kRLAHeader));
  // One big-endian 32-bit offset per row follows the header; a stream too short for this table
  // raises the read error.
  std::vector<uint8_t> offsets = leser::readExact(Stream, uint64_t(h) * 4, kRLAFormat);
  TRLADecoder decoder;
  std::vector<uint8_t> planes[4], packed;
  for (auto& pl : planes) pl.assign(w, 0);
  const size_t channels = alpha ? 4 : 3;
  for (uint32_t k = 0; k < h; ++k) {
    // Offsets count from the start of the picture, and rows may be stored in any order.
    Stream.Seek(FBasePosition + int64_t(leser::be32(offsets.data() + 4 * k)));
    for (size_t c = 0; c < channels; ++c) {
      // The planes are reused for every row; without clearing, a channel cut short would show
      // samples of the row before.
      std::fill(planes[c].begin(), planes[c].end(), 0);
      uint8_t len[2] = {0, 0};
      if (Stream.Read(len, 2) != 2) continue;
      packed.resize(leser::be16(len));
      // Cut to what was really read, so the decoder never takes filler for packed data.
      packed.resize(Stream.Read(packed.data(), packed.size()));
      decoder.DecodeInit();
      const uint8_t* s = packed.data();
      decoder.Decode(s, planes[c].data(), int32_t(packed.size()), int32_t(w));
    }
    std::vector<TColorManager::Plane> src;
    for (size_t c = 0; c < channels; ++c) src.push_back({planes[c].data(), w});
    // With BottomUp, row 0 of the file lands on scan line h - 1.
    cm.ConvertRow(src, scanLine(int(p.BottomUp ? h - 1 - k : k)), bytesPerLine(), w, 255);
    RowDone(k, h);
  }
  PhaseEnd();
}

// --- Autodesk ---

namespace {
constexpr const char* kAutodeskFormat = "Autodesk";
constexpr size_t kAutodeskHeader = 32;
constexpr uint16_t kAutodeskMagic = 0x9119;
}  // namespace

const TGraphicClassInfo TAutodeskGraphic::ClassInfo{
    "TAutodeskGraphic", &TAutodeskGraphic::CanLoad,
    []() -> std::unique_ptr<TRasterGraphic> { return std::make_unique<TAutodeskGraphic>(); }};

bool TAutodeskGraphic::CanLoad(TStream& Stream) {
  return leser::probe<kAutodeskHeader>(Stream, kAutodeskHeader, [](const uint8_t* h) {
    return leser::le16(h) == kAutodeskMagic && h[10] == 8 && h[11] == 0;
  });
}

bool TAutodeskGraphic::ReadImageProperties(TStream& Stream, uint32_t ImageIndex) {
  TRasterGraphic::ReadImageProperties(Stream, ImageIndex);
  TImageProperties& p = FImageProperties;
  uint8_t h[kAutodeskHeader];
  Stream.ReadBuffer(h, 2);
  // The first two bytes are judged alone, so a foreign stream is turned down before the rest of
  // the header is needed.
  if (leser::le16(h) != kAutodeskMagic) return false;
  Stream.ReadBuffer(h + 2, kAutodeskHeader - 2);
  // The pixels are bytes into the palette; other depths would be misread.
  if (h[10] != 8 || h[11] != 0) return false;
  p.ColorScheme = csIndexed;
  p.Width = leser::le16(h + 2);
  p.Height = leser::le16(h + 4);
  p.SamplesPerPixel = 1;
  p.BitsPerSample = 8;
  p.BitsPerPixel = 8;
  p.Compression = ctNone;
  return true;
}

void TAutodeskGraphic::LoadFromStream(TStream& Stream) {
  releaseImage();
  FStream = &Stream;
  FBasePosition = Stream.Position();
  // Unlike the RLA reader, a refused header is an error here.
  if (!ReadImageProperties(Stream, 0)) GraphicErrorFmt(gesInvalidImage, {kAutodeskFormat});
  Stream.Seek(FBasePosition + int64_t(kAutodeskHeader));
  PhaseStart("Transfering...");
  uint8_t raw[768];
  Stream.ReadBuffer(raw, sizeof raw);
  // Values are 0..63; larger ones are damage and stay at full intensity.
  plat::Palette pal(256);
  // 63 becomes 252; 64 would be 256, which no longer fits a byte and is capped at 255.
  auto v = [](uint8_t c) { return uint8_t(std::min(255, c * 4)); };
  for (size_t i = 0; i < 256; ++i) pal[i] = {v(raw[3 * i]), v(raw[3 * i + 1]), v(raw[3 * i + 2]), 0};
  setPixelFormat(plat::PixelFormat::pf8bit);
  setPalette(std::move(pal));
  const uint32_t w = FImageProperties.Width, h = FImageProperties.Height;
  RequireData(kAutodeskHeader + sizeof raw + uint64_t(w) * h, kAutodeskFormat, gesStreamReadError);
  AllocateImage(w, h, kAutodeskFormat);
  for (uint32_t y = 0; y < h; ++y) {
    // Rows are unpacked and follow each other without padding, so w bytes are read, whatever the
    // length of a bitmap row.
    Stream.Read(scanLine(int(y)), w);
    RowDone(y, h);
  }
  PhaseEnd();
}
