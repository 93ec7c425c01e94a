#include "imageformats/pcx.h"

#include <algorithm>
#include <cstring>

#include "imageformats/decoders.h"
#include "imageformats/leserhilfe.h"

namespace {

constexpr const char* kFormat = "PCX or SCR";
constexpr const char* kColorFormat = "PCX";
constexpr size_t kHeader = 128, kPalette = 769;
constexpr uint8_t kManufacturer = 10;

// The 16 colours of the display adapter, for version 3 files that carry none.
constexpr uint8_t kDefault16[16][3] = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                                       {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                                       {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                                       {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};

}  // namespace

const TGraphicClassInfo TPCXGraphic::ClassInfo{
    "TPCXGraphic", &TPCXGraphic::CanLoad,
    []() -> std::unique_ptr<TRasterGraphic> { return std::make_unique<TPCXGraphic>(); }};

bool TPCXGraphic::CanLoad(TStream& Stream) {
  return leser::probe<kHeader>(Stream, kHeader, [](const uint8_t* h) {
    return h[0] == kManufacturer && (h[1] == 0 || h[1] == 2 || h[1] == 3 || h[1] == 5) && h[2] <= 1;
  });
}

// Refuses a header whose window is inverted or whose lines are too short for
// the width, so that no later step reads past a line.
bool TPCXGraphic::ReadImageProperties(TStream& Stream, uint32_t ImageIndex) {
  TRasterGraphic::ReadImageProperties(Stream, ImageIndex);
  TImageProperties& p = FImageProperties;
  uint8_t h[kHeader];
  Stream.ReadBuffer(h, kHeader);
  // Encodings other than none (0) and run-length (1) are not known.
  if (h[0] != kManufacturer || h[2] > 1) return false;
  int32_t xmin = int16_t(leser::le16(h + 4)), ymin = int16_t(leser::le16(h + 6));
  int32_t xmax = int16_t(leser::le16(h + 8)), ymax = int16_t(leser::le16(h + 10));
  if (xmax < xmin || ymax < ymin || h[65] == 0 || h[3] == 0) return false;
  p.Version = h[1];
  p.Width = uint32_t(xmax - xmin + 1);
  p.Height = uint32_t(ymax - ymin + 1);
  p.SamplesPerPixel = h[65];
  p.BitsPerSample = h[3];
  p.BitsPerPixel = uint8_t(std::min(255, h[65] * h[3]));
  // Lines hold the width, with a little padding at most: far longer ones
  // would make every row cost what the picture does not show.
  const uint64_t need = (uint64_t(p.Width) * h[3] + 7) / 8, bytesPerLine = leser::le16(h + 66);
  if (bytesPerLine < need || bytesPerLine > 2 * need + 16) return false;
  p.ColorScheme = h[65] * h[3] > 8 ? csRGB : csIndexed;
  p.Compression = h[2] == 1 ? ctRLE : ctNone;
  p.XResolution = leser::le16(h + 12);
  p.YResolution = leser::le16(h + 14);
  return true;
}

void TPCXGraphic::LoadFromStream(TStream& Stream) {
  releaseImage();
  FStream = &Stream;
  FBasePosition = Stream.Position();
  if (!ReadImageProperties(Stream, 0)) GraphicErrorFmt(gesInvalidImage, {kFormat});
  const TImageProperties& p = FImageProperties;
  Stream.Seek(FBasePosition);
  PhaseStart("Preparing...");
  uint8_t h[kHeader];
  Stream.ReadBuffer(h, kHeader);
  uint64_t dataSize = uint64_t(Stream.Remaining());

  // The plane and bit combinations that have a pixel format.
  const uint8_t planes = p.SamplesPerPixel, bits = p.BitsPerSample;
  const bool sixteen = planes == 4 && bits == 1;
  const bool rgb = planes == 3 && bits == 8;
  if (!sixteen && !rgb && !(planes == 1 && (bits == 1 || bits == 2 || bits == 4 || bits == 8)))
    GraphicErrorFmt(gesInvalidColorFormat, {kColorFormat});
  TColorManager& cm = *FColorManager;
  plat::PixelFormat pf = plat::PixelFormat::pf4bit;
  if (sixteen) {
    cm.SetSourceBitsPerSample(4);  // the header palette's indices
  } else {
    cm.SetSourceColorScheme(p.ColorScheme);
    cm.SetSourceBitsPerSample(bits);
    cm.SetSourceSamplesPerPixel(planes);
    cm.SetTargetColorScheme(rgb ? csBGR : csIndexed);
    cm.SetTargetBitsPerSample(p.BitsPerPixel == 2 ? 4 : bits);
    cm.SetTargetSamplesPerPixel(planes);
    pf = cm.TargetPixelFormat();
  }
  setPixelFormat(pf);

  const int64_t paletteAt = Stream.Size() - int64_t(kPalette);
  if (pf == plat::PixelFormat::pf8bit && dataSize >= kPalette) dataSize -= kPalette;
  if (pf != plat::PixelFormat::pf24bit) {
    cm.SetTargetBitsPerSample(pf == plat::PixelFormat::pf1bit ? 1 : pf == plat::PixelFormat::pf4bit ? 4 : 8);
    cm.SetTargetSamplesPerPixel(1);
    const bool grayKind = leser::le16(h + 68) == 2;
    if (p.Version == 3 && pf != plat::PixelFormat::pf1bit) {
      plat::Palette pal(16);
      for (size_t i = 0; i < 16; ++i) pal[i] = {kDefault16[i][0], kDefault16[i][1], kDefault16[i][2], 0};
      setPalette(std::move(pal));
    } else if (pf == plat::PixelFormat::pf1bit) {
      setPalette(cm.CreateGrayscalePalette(false));
    } else if (pf == plat::PixelFormat::pf4bit) {
      setPalette(grayKind ? cm.CreateGrayscalePalette(false)
                          : cm.CreateColorPalette({{h + 16, 48}}, pfInterlaced8Triple, 16, false));
    } else {
      // The trailing palette, only where the file is long enough to hold it
      // after the header.
      uint8_t pal[kPalette];
      bool have = false;
      if (paletteAt >= FBasePosition + int64_t(kHeader)) {
        Stream.Seek(paletteAt);
        have = Stream.Read(pal, kPalette) == kPalette && pal[0] == 12;
      }
      if (have)
        setPalette(cm.CreateColorPalette({{pal + 1, kPalette - 1}}, pfInterlaced8Triple, 256, false));
      else if (grayKind)
        setPalette(cm.CreateGrayscalePalette(false));
      Stream.Seek(FBasePosition + int64_t(kHeader));
    }
    cm.SetTargetBitsPerSample(p.BitsPerPixel == 2 ? 4 : bits);
    cm.SetTargetSamplesPerPixel(planes);
  }

  const uint32_t w = p.Width, hgt = p.Height;
  const size_t bpl = leser::le16(h + 66), line = planes * bpl;
  // Raw lines as they stand; packed, two bytes a run of at most 63.
  if (p.Compression == ctRLE)
    RequireData(kHeader + (uint64_t(line) * hgt * 2 + 62) / 63, kFormat);
  else
    RequireData(kHeader + uint64_t(line) * hgt, kColorFormat, gesStreamReadError);
  AllocateImage(w, hgt, kFormat);
  // The data is unpacked line by line; runs may go on across a line's end,
  // the decoder keeps their rest for the next line. Whatever the data does
  // not fill stays zero.
  leser::Bytes packed;
  if (p.Compression == ctRLE)
    packed = leser::readUpTo(Stream, std::min<uint64_t>(dataSize, 2 * uint64_t(line) * hgt + 2), kFormat);
  uint64_t rawLeft = dataSize;
  const uint8_t* src = packed.data();
  const uint8_t* end = packed.data() + packed.size();
  TPCXRLEDecoder decoder;
  decoder.DecodeInit();
  std::vector<uint8_t> buffer = leser::buffer(line, kFormat);
  PhaseEnd();

  PhaseStart("Transfering...");
  for (uint32_t y = 0; y < hgt; ++y) {
    std::fill(buffer.begin(), buffer.end(), 0);
    if (p.Compression == ctRLE) {
      decoder.Decode(src, buffer.data(), int32_t(std::min<ptrdiff_t>(end - src, INT32_MAX)), int32_t(line));
    } else {
      size_t got = Stream.Read(buffer.data(), size_t(std::min<uint64_t>(rawLeft, line)));
      rawLeft -= got;
    }
    const uint8_t* row = buffer.data();
    uint8_t* dst = scanLine(int(y));
    if (sixteen) {
      for (uint32_t x = 0; x < w; ++x) {
        uint8_t v = 0;
        for (size_t k = 0; k < 4; ++k) v |= uint8_t(((row[k * bpl + x / 8] >> (7 - x % 8)) & 1) << k);
        dst[x / 2] |= x % 2 ? v : uint8_t(v << 4);
      }
    } else if (rgb) {
      cm.ConvertRow({{row, bpl}, {row + bpl, bpl}, {row + 2 * bpl, bpl}}, dst, bytesPerLine(), w, 255);
    } else {
      cm.ConvertRow(row, line, dst, bytesPerLine(), w, 255);
    }
    RowDone(y, hgt);
  }
  PhaseEnd();
}
