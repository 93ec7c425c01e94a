#include "imageformats/targa.h"

#include <algorithm>
#include <cstring>

#include "imageformats/decoders.h"
#include "imageformats/leserhilfe.h"

namespace {

constexpr const char* kFormat = "Targa";
constexpr size_t kHeader = 18;

bool runLength(uint8_t type) { return type >= 9 && type <= 11; }

}  // namespace

const TGraphicClassInfo TTargaGraphic::ClassInfo{
    "TTargaGraphic", &TTargaGraphic::CanLoad,
    []() -> std::unique_ptr<TRasterGraphic> { return std::make_unique<TTargaGraphic>(); }, false};

// Targa has no signature, so the probe is asked only about files with a
// Targa extension and asks for a file that holds the header, the colour map
// and the pixels (for run-length data, at least one packet per 128 pixels).
// The entry size of a colour map counts only when there is a map: writers put
// 0 there for true-colour and grey pictures.
bool TTargaGraphic::CanLoad(TStream& Stream) {
  const int64_t size = Stream.Size() - Stream.Position();
  return leser::probe<kHeader>(Stream, kHeader, [size](const uint8_t* h) {
    const uint8_t type = h[2], mapType = h[1], entry = h[7];
    const uint32_t bpp = TTargaRLEDecoder::PixelBytes(h[16]);
    if (!(type <= 3 || runLength(type)) || mapType > 1 || !bpp) return false;
    if (mapType && entry != 15 && entry != 16 && entry != 24 && entry != 32) return false;
    const uint64_t pixels = uint64_t(leser::le16(h + 12)) * leser::le16(h + 14);
    uint64_t need = kHeader + h[0] + (mapType ? uint64_t(leser::le16(h + 5)) * ((entry + 7) / 8) : 0);
    if (runLength(type))
      need += (pixels + 127) / 128 * (1 + bpp);
    else if (type != 0)
      need += pixels * bpp;
    return uint64_t(size) >= need;
  });
}

bool TTargaGraphic::ReadImageProperties(TStream& Stream, uint32_t ImageIndex) {
  TRasterGraphic::ReadImageProperties(Stream, ImageIndex);
  TImageProperties& p = FImageProperties;
  uint8_t h[kHeader];
  Stream.ReadBuffer(h, kHeader);
  p.Width = leser::le16(h + 12);
  p.Height = leser::le16(h + 14);
  p.BitsPerSample = 8;
  switch (h[16]) {
    case 8:
      p.ColorScheme = (h[2] == 3 || h[2] == 11) ? csG : csIndexed;
      p.SamplesPerPixel = 1;
      break;
    case 15:
    case 16:
      p.ColorScheme = csRGB;
      p.SamplesPerPixel = 3;
      p.BitsPerSample = 5;
      break;
    case 24:
      p.ColorScheme = csRGB;
      p.SamplesPerPixel = 3;
      break;
    case 32:
      p.ColorScheme = csRGBA;
      p.SamplesPerPixel = 4;
      break;
    default:
      p.ColorScheme = csUnknown;
      break;
  }
  p.BitsPerPixel = uint8_t(p.SamplesPerPixel * p.BitsPerSample);
  p.Compression = runLength(h[2]) ? ctRLE : ctNone;
  return true;
}

void TTargaGraphic::LoadFromStream(TStream& Stream) {
  releaseImage();
  FStream = &Stream;
  FBasePosition = Stream.Position();
  ReadImageProperties(Stream, 0);
  const TImageProperties& p = FImageProperties;
  Stream.Seek(FBasePosition);
  PhaseStart("Preparing...");
  uint8_t h[kHeader];
  Stream.ReadBuffer(h, kHeader);
  const uint8_t type = h[2], mapType = h[1], entry = h[7];
  const bool fromTop = h[17] & 0x20;
  const uint32_t bpp = TTargaRLEDecoder::PixelBytes(h[16]);
  if (!bpp) GraphicErrorFmt(gesInvalidColorFormat, {kFormat});
  Stream.Seek(Stream.Position() + h[0]);

  static const plat::PixelFormat formats[] = {plat::PixelFormat::pf8bit, plat::PixelFormat::pf15bit,
                                              plat::PixelFormat::pf24bit, plat::PixelFormat::pf32bit};
  setPixelFormat(formats[bpp - 1]);

  // The colour map lies before the pixels whatever the image type, so it is
  // always passed over; only its first 256 entries make the palette.
  const uint32_t mapLength = mapType == 1 ? leser::le16(h + 5) : 0;
  const uint32_t entryBytes = (entry + 7u) / 8u;
  const bool gray = type == 3 || type == 11;
  if (mapLength) {
    std::vector<uint8_t> map = leser::readExact(Stream, uint64_t(mapLength) * entryBytes, kFormat);
    const uint32_t n = std::min<uint32_t>(mapLength, 256);
    if (!gray && (entry == 24 || entry == 32)) {
      FColorManager->SetSourceBitsPerSample(8);
      FColorManager->SetTargetBitsPerSample(8);
      setPalette(FColorManager->CreateColorPalette({{map.data(), map.size()}},
                                                   entry == 24 ? pfInterlaced8Triple : pfInterlaced8Quad, n, true));
    } else if (!gray && (entry == 15 || entry == 16)) {
      plat::Palette pal(n);
      for (uint32_t i = 0; i < n; ++i) {
        uint16_t v = leser::le16(map.data() + 2 * i);
        pal[i] = {uint8_t(((v >> 10) & 31) << 3), uint8_t(((v >> 5) & 31) << 3), uint8_t((v & 31) << 3), 0};
      }
      setPalette(std::move(pal));
    }
  }
  if (gray) {
    FColorManager->SetTargetBitsPerSample(8);
    FColorManager->SetTargetSamplesPerPixel(1);
    setPalette(FColorManager->CreateGrayscalePalette(false));
  }

  const uint32_t w = p.Width, hgt = p.Height;
  // Raw pixels as they stand; packed, a packet of at most 128 pixels.
  const uint64_t pixels = uint64_t(w) * hgt;
  CheckImageSize(w, hgt, kFormat);
  // Other image types store no pixels: nothing could fill the picture.
  if (pixels && !(type >= 1 && type <= 3) && !runLength(type)) GraphicErrorFmt(gesInvalidImage, {kFormat});
  const uint64_t before = kHeader + h[0] + uint64_t(mapLength) * entryBytes;
  if (runLength(type))
    RequireData(before + (pixels + 127) / 128 * (1 + bpp), kFormat);
  else if (before + pixels * bpp > uint64_t(Stream.Size() - FBasePosition))
    throw EReadError();  // raw pixels that end early, as an exact read finds them
  AllocateImage(w, hgt, kFormat, false);
  const size_t rowLength = size_t(w) * bpp;
  PhaseEnd();
  PhaseStart("Transfering...");
  {
    leser::RowsToFill rows(*this, !fromTop);
    if (type >= 1 && type <= 3) {
      for (uint32_t k = 0; k < hgt; ++k) {
        uint8_t* row = rows.nextUncleared();
        const size_t got = Stream.Read(row, rowLength);
        if (got < rowLength) {
          std::memset(row + got, 0, rowLength - got);
          throw EReadError();
        }
        RowDone(k, hgt);
      }
    } else if (runLength(type) && w && hgt) {
      // Packets may run on from one row into the next: the decoder keeps what
      // did not fit and the next row goes on from there, so the image is one
      // stream. A file that ends early leaves the rest black.
      decodeRuns(Stream, h[16], rows);
    }
  }
  PhaseEnd();
}

// The packed data are read a piece at a time into a buffer that stays in
// the cache. A row takes at most a packet of one pixel for each of its
// pixels, and finds that much before it unless the data end there: the
// decoder sees the same bytes as from one buffer of all the data.
void TTargaGraphic::decodeRuns(TStream& Stream, uint8_t Depth, leser::RowsToFill& Rows) {
  const uint32_t w = FImageProperties.Width, hgt = FImageProperties.Height;
  const uint32_t bpp = TTargaRLEDecoder::PixelBytes(Depth);
  const size_t rowLength = size_t(w) * bpp;
  const size_t rowMost = size_t(TTargaRLEDecoder::MaxEncodedSize(w, Depth));
  uint64_t unread = std::min<uint64_t>(TTargaRLEDecoder::MaxEncodedSize(uint32_t(uint64_t(w) * hgt), Depth),
                                       uint64_t(Stream.Remaining()));
  leser::Bytes buffer;
  try {
    buffer.resize(size_t(std::min<uint64_t>(std::max<size_t>(2 * rowMost, size_t(1) << 18), unread)));
  } catch (const std::bad_alloc&) {
    GraphicErrorFmt(gesInvalidImage, {kFormat});
  }
  size_t at = 0, held = 0;
  TTargaRLEDecoder decoder(Depth);
  decoder.DecodeInit();
  for (uint32_t k = 0; k < hgt; ++k) {
    if (held - at < rowMost && unread > 0) {
      std::memmove(buffer.data(), buffer.data() + at, held - at);
      held -= at;
      at = 0;
      const size_t want = size_t(std::min<uint64_t>(buffer.size() - held, unread));
      const size_t got = Stream.Read(buffer.data() + held, want);
      held += got;
      unread = got < want ? 0 : unread - got;
    }
    uint8_t* row = Rows.nextUncleared();
    const uint8_t* src = buffer.data() + at;
    decoder.Decode(src, row, int32_t(held - at), int32_t(w));
    at = size_t(src - buffer.data());
    const size_t written = size_t(decoder.Written()) * bpp;
    std::memset(row + written, 0, rowLength - written);
    RowDone(k, hgt);
  }
}

void TTargaGraphic::SaveToStream(std::vector<uint8_t>& Out, bool Compressed) {
  PhaseStart("Preparing...");
  using plat::PixelFormat;
  PixelFormat pf = pixelFormat();
  if (pf == PixelFormat::pf1bit || pf == PixelFormat::pf4bit) {
    // Indices widened to a byte each; the palette stays.
    const int bits = pf == PixelFormat::pf1bit ? 1 : 4;
    plat::Bitmap wide;
    wide.setPixelFormat(PixelFormat::pf8bit);
    wide.setSize(width(), height());
    wide.setPalette(palette());
    for (int y = 0; y < height(); ++y) {
      const uint8_t* s = scanLine(y);
      uint8_t* d = wide.scanLine(y);
      for (int x = 0; x < width(); ++x) {
        size_t bit = size_t(x) * size_t(bits);
        d[x] = uint8_t((s[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1));
      }
    }
    plat::Bitmap::operator=(wide);
    pf = PixelFormat::pf8bit;
  }
  uint32_t bpp;
  switch (pf) {
    case PixelFormat::pf8bit:
      bpp = 1;
      break;
    case PixelFormat::pf15bit:
    case PixelFormat::pf16bit:
      bpp = 2;
      break;
    case PixelFormat::pf24bit:
      bpp = 3;
      break;
    default:
      bpp = 4;  // 32 bits, and the device format stored so
      break;
  }
  if (empty()) {
    PhaseEnd();
    return;
  }
  const uint32_t w = uint32_t(width()), hgt = uint32_t(height());
  uint8_t h[kHeader] = {};
  h[1] = bpp == 1 ? 1 : 0;
  h[2] = uint8_t(Compressed ? (bpp == 1 ? 9 : 10) : (bpp == 1 ? 1 : 2));
  h[5] = 0;  // colour-map length 256, entries of 24 bits, written also without a map
  h[6] = 1;
  h[7] = 24;
  h[12] = uint8_t(w), h[13] = uint8_t(w >> 8);
  h[14] = uint8_t(hgt), h[15] = uint8_t(hgt >> 8);
  h[16] = uint8_t(bpp * 8);
  h[17] = 0x20;
  Out.insert(Out.end(), h, h + kHeader);
  if (bpp == 1) {
    const plat::Palette& pal = palette();
    for (size_t i = 0; i < 256; ++i) {
      plat::PaletteEntry e = i < pal.size() ? pal[i] : plat::PaletteEntry{};
      Out.insert(Out.end(), {e.blue, e.green, e.red});
    }
  }
  PhaseEnd();
  PhaseStart("Transfering...");
  const size_t rowLength = size_t(w) * bpp;
  TTargaRLEDecoder encoder(bpp * 8);
  std::vector<uint8_t> packed(Compressed ? size_t(TTargaRLEDecoder::MaxEncodedSize(w, bpp * 8)) : 0);
  for (uint32_t k = 0; k < hgt; ++k) {
    const uint8_t* row = scanLine(int(k));
    if (Compressed) {
      uint32_t stored = 0;
      encoder.Encode(row, packed.data(), w, stored);
      Out.insert(Out.end(), packed.data(), packed.data() + stored);
    } else {
      Out.insert(Out.end(), row, row + rowLength);
    }
    RowDone(k, hgt);
  }
  PhaseEnd();
}
