/*
 * Reads the first image of a GIF stream into an 8-bit palette bitmap; later images are not looked
 * at. LoadFromStream goes over the headers twice: ReadImageProperties collects size, depth and
 * flags, then the stream is rewound to FBasePosition and the palettes and pixel data are read. The
 * LZW data is gathered from its sub-blocks, decoded in one call into a plain pixel buffer and
 * copied from there row by row, which is where interlaced rows find their place.
 */
#include "imageformats/gif.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "imageformats/decoders.h"

namespace {

constexpr const char* kFormat = "GIF";
// Bit 7 is tested in the screen flags and the image flags, bit 6 in the image flags alone. The low
// three bits of either byte give the color table's size.
constexpr uint8_t kColorTable = 0x80, kInterlaced = 0x40;

bool isGifSignature(const uint8_t* h) {
  auto up = [](uint8_t c) { return c >= 'a' && c <= 'z' ? uint8_t(c - 32) : c; };
  return up(h[0]) == 'G' && up(h[1]) == 'I' && up(h[2]) == 'F';
}

uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }

void skipSubBlocks(TStream& s) {
  for (uint8_t n = s.ReadByte(); n != 0; n = s.ReadByte()) s.Seek(s.Position() + n);
}

}  // namespace

const TGraphicClassInfo TGIFGraphic::ClassInfo{
    "TGIFGraphic", &TGIFGraphic::CanLoad,
    []() -> std::unique_ptr<TRasterGraphic> { return std::make_unique<TGIFGraphic>(); }};

bool TGIFGraphic::CanLoad(TStream& Stream) {
  int64_t pos = Stream.Position();
  bool yes = false;
  if (Stream.Size() - pos > 22) {
    uint8_t h[6];
    yes = Stream.Read(h, 6) == 6 && isGifSignature(h);
  }
  Stream.Seek(pos);
  return yes;
}

// Reads up to the image separator or the trailer and returns it. Every
// extension is stepped over by its sub-blocks, whatever its label.
uint8_t TGIFGraphic::SkipExtensions(TStream& Stream) {
  for (;;) {
    // A byte that is no separator, trailer or extension mark is passed over, so padding between
    // blocks does no harm.
    uint8_t b = Stream.ReadByte();
    if (b == ',' || b == ';') return b;
    if (b == '!') {
      Stream.ReadByte();  // the label
      skipSubBlocks(Stream);
    }
  }
}

// Leaves the stream behind the image descriptor or the trailer, so a caller that wants the data
// must seek back. ImageIndex does not select an image here.
bool TGIFGraphic::ReadImageProperties(TStream& Stream, uint32_t ImageIndex) {
  TRasterGraphic::ReadImageProperties(Stream, ImageIndex);
  TImageProperties& p = FImageProperties;
  uint8_t header[6];
  Stream.ReadBuffer(header, 6);
  if (!isGifSignature(header)) return false;
  // The version's two digits; anything else is no GIF this reader knows.
  if (header[3] < '0' || header[3] > '9' || header[4] < '0' || header[4] > '9') return false;
  p.Version = uint32_t((header[3] - '0') * 10 + (header[4] - '0'));
  p.ColorScheme = csIndexed;
  p.SamplesPerPixel = 1;
  p.BitsPerSample = 8;
  p.Compression = ctLZW;
  uint8_t screen[7];
  Stream.ReadBuffer(screen, 7);
  if (screen[4] & kColorTable) {
    // Flags of 0xF7 give 7 + 1 = 8 bits, hence 256 entries and 768 bytes to skip.
    p.BitsPerSample = uint8_t((screen[4] & 7) + 1);
    Stream.Seek(Stream.Position() + 3 * (int64_t(1) << p.BitsPerSample));
  }
  if (SkipExtensions(Stream) == ',') {
    uint8_t d[9];
    Stream.ReadBuffer(d, 9);
    // An image width or height of zero falls back to that of the logical screen.
    p.Width = le16(d + 4) ? le16(d + 4) : le16(screen);
    p.Height = le16(d + 6) ? le16(d + 6) : le16(screen + 2);
    p.LocalColorTable = d[8] & kColorTable;
    if (p.LocalColorTable) p.BitsPerSample = uint8_t((d[8] & 7) + 1);
    p.Interlaced = d[8] & kInterlaced;
  }
  p.BitsPerPixel = uint8_t(p.SamplesPerPixel * p.BitsPerSample);
  return true;
}

void TGIFGraphic::LoadFromStream(TStream& Stream) {
  releaseImage();
  FStream = &Stream;
  FBasePosition = Stream.Position();
  if (!ReadImageProperties(Stream, 0)) GraphicErrorFmt(gesInvalidImage, {kFormat});
  const TImageProperties& p = FImageProperties;
  Stream.Seek(FBasePosition);
  FProgressRect = {0, 0, int32_t(p.Width), 1};
  Progress(TProgressStage::psStarting, 0, false, FProgressRect, "Preparing...");
  uint8_t header[13];
  Stream.ReadBuffer(header, 13);
  // The decoder writes one byte per pixel, so the bitmap has 8 bits even where BitsPerSample is
  // smaller.
  setPixelFormat(plat::PixelFormat::pf8bit);

  uint8_t table[3 * 256];
  auto readPalette = [&](uint8_t flags) {
    // The low three bits hold the exponent less one: 2 gives 8 colors, read as 24 bytes. The
    // largest value, 7, just fills the table.
    size_t n = size_t(1) << ((flags & 7) + 1);
    Stream.ReadBuffer(table, 3 * n);
    plat::Palette pal(n);
    for (size_t i = 0; i < n; ++i) pal[i] = {table[3 * i], table[3 * i + 1], table[3 * i + 2], 0};
    setPalette(std::move(pal));
  };
  if (header[10] & kColorTable) readPalette(header[10]);
  uint8_t sep = SkipExtensions(Stream);
  Progress(TProgressStage::psEnding, 0, false, FProgressRect, "");
  if (sep != ',') return;

  Progress(TProgressStage::psStarting, 0, false, FProgressRect, "Loading data...");
  uint8_t d[9];
  Stream.ReadBuffer(d, 9);
  uint32_t w = p.Width, h = p.Height;
  // An LZW code (12 bits at most once strings grow long) stands for at
  // most 4096 pixels.
  RequireData(uint64_t(w) * h * 3 / 8192, kFormat);
  AllocateImage(w, h, kFormat);
  // A local table replaces the global palette set earlier.
  if (d[8] & kColorTable) readPalette(d[8]);
  uint8_t codeSize = Stream.ReadByte();
  // The decoder would silently write nothing for such a size, so it is reported as an error here.
  if (codeSize < 2 || codeSize > 8) GraphicErrorFmt(gesCompression, {kFormat});

  // Total the sub-blocks first, so that the data is read into one buffer;
  // a file that ends early gives what it holds.
  int64_t dataStart = Stream.Position();
  uint64_t total = 0;
  for (;;) {
    uint8_t n;
    if (Stream.Read(&n, 1) != 1 || n == 0) break;
    int64_t avail = Stream.Remaining();
    // A last block that claims 255 bytes with 100 left adds 100 and ends the count.
    total += uint64_t(std::min<int64_t>(n, avail));
    if (avail < n) break;
    Stream.Seek(Stream.Position() + n);
  }
  std::vector<uint8_t> packed, pixels;
  try {
    packed.resize(size_t(total));
    // Zeroed, so pixels that short or damaged data never reaches show palette entry 0.
    pixels.assign(size_t(w) * (size_t(h) + 1), 0);
  } catch (const std::bad_alloc&) {
    GraphicErrorFmt(gesInvalidImage, {kFormat});
  }
  Stream.Seek(dataStart);
  for (size_t at = 0; at < packed.size();) {
    uint8_t n = Stream.ReadByte();
    // Cuts a truncated last block to what was counted above; the loop ends before the closing zero
    // byte.
    size_t take = std::min<size_t>(n, packed.size() - at);
    Stream.ReadBuffer(packed.data() + at, take);
    at += take;
  }
  if (w && h) {
    TGIFLZWDecoder decoder(codeSize);
    const uint8_t* src = packed.data();
    try {
      decoder.DecodeInit();
      decoder.Decode(src, pixels.data(), int32_t(std::min<uint64_t>(total, INT32_MAX)), int32_t(w * h));
      decoder.DecodeEnd();
    } catch (const ERasterCompression&) {
      GraphicErrorFmt(gesCompression, {kFormat});
    }
  }
  Progress(TProgressStage::psEnding, 0, false, FProgressRect, "");

  Progress(TProgressStage::psStarting, 0, false, FProgressRect, "Transfering...");
  FProgressRect = {0, 0, int32_t(w), 1};
  auto notice = [&](uint32_t row) {
    Progress(TProgressStage::psRunning, uint8_t(uint64_t(row + 1) * 100 / std::max(1u, h)), true, FProgressRect, "");
    FProgressRect.Top += 1;
    FProgressRect.Bottom += 1;
  };
  if (w == 0 || h == 0) {
    // No pixels to place.
  } else if (!p.Interlaced) {
    for (uint32_t y = 0; y < h; ++y) {
      std::memcpy(scanLine(int(y)), pixels.data() + size_t(y) * w, w);
      notice(y);
    }
  } else {
    // Rows are stored pass by pass, and k counts them in that order while y is their place in the
    // image. With 10 rows, the passes fill 0 and 8, then 4, then 2 and 6, then the odd rows.
    static const uint32_t start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
    uint32_t k = 0;
    for (int pass = 0; pass < 4; ++pass)
      for (uint32_t y = start[pass]; y < h; y += step[pass], ++k) {
        std::memcpy(scanLine(int(y)), pixels.data() + size_t(k) * w, w);
        // The percentage follows y, which starts near the top again in each pass; reporting the
        // last pass alone keeps it from falling back.
        if (pass == 3) notice(y);
      }
  }
  Progress(TProgressStage::psEnding, 0, false, FProgressRect, "");
}
