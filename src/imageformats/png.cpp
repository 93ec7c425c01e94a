/*
 * Loads PNG streams by walking their chunks, checking the CRC of those it uses, and turning the
 * compressed rows into bitmap lines. A load first reads the image properties, then goes back
 * behind the signature and walks the chunks again, so that palette, gamma, background and
 * transparency are taken up on the way to the image data. FHeader is the state the methods share:
 * it describes a chunk whose header has been read, and its data must be loaded or skipped before
 * the next header is read. Rows are inflated across chunk borders, unfiltered against the row
 * before and then converted.
 */
#include "imageformats/png.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr const char* kFormat = "PNG";
constexpr uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
// The largest chunk the PNG standard allows.
constexpr uint32_t kMaxChunk = 0x7FFFFFFF;

uint32_t be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
uint16_t be16(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }

// One interlace pass: its first row and column and the steps between its pixels. The mask marks
// the columns it fills within each group of eight, leftmost in the high bit: column 4 with step 8
// gives 0x08, columns 2 and 6 give 0x22.
struct Pass {
  uint32_t row, column, rowStep, columnStep;
  uint8_t mask;
};
constexpr Pass kAdam7[7] = {{0, 0, 8, 8, 0x80}, {0, 4, 8, 8, 0x08}, {4, 0, 8, 4, 0x88}, {0, 2, 4, 4, 0x22},
                            {2, 0, 4, 2, 0xAA}, {0, 1, 2, 2, 0x55}, {1, 0, 2, 1, 0xFF}};

// Undoes a row filter in place; bytes left of the row or above the first
// row count as 0 (prev is all zeros then). Bpp is a constant for the common
// pixel sizes, so that the loops compile tight.
template <size_t Bpp>
void unfilterAs(uint8_t type, uint8_t* r, const uint8_t* prev, size_t n, size_t bpp) {
  // Bpp 0 stands for a size known only at run time; otherwise the constant replaces the argument.
  if constexpr (Bpp != 0) bpp = Bpp;
  // The first pixel has no left neighbour, so its bytes get loops of their own that never read r[i
  // - bpp].
  const size_t head = std::min(bpp, n);
  switch (type) {
    case 1:
      // Must run upwards: each byte adds the already restored byte one pixel to its left.
      for (size_t i = bpp; i < n; ++i) r[i] = uint8_t(r[i] + r[i - bpp]);
      break;
    case 2:
      for (size_t i = 0; i < n; ++i) r[i] = uint8_t(r[i] + prev[i]);
      break;
    case 3:
      for (size_t i = 0; i < head; ++i) r[i] = uint8_t(r[i] + (prev[i] >> 1));
      // The sum is formed as int and keeps its ninth bit: 200 and 100 average to 150, where a byte
      // sum would give 22.
      for (size_t i = bpp; i < n; ++i) r[i] = uint8_t(r[i] + ((r[i - bpp] + prev[i]) >> 1));
      break;
    case 4:
      // With left and upper left both 0 the predictor always comes out as the byte above, so no
      // distances are needed.
      for (size_t i = 0; i < head; ++i) r[i] = uint8_t(r[i] + prev[i]);
      for (size_t i = bpp; i < n; ++i) {
        int a = r[i - bpp], b = prev[i], c = prev[i - bpp];
        // Distances of a + b - c from a, b and c. For a = 10, b = 20, c = 12 they are 8, 2 and 6,
        // so b is taken; ties prefer a, then b, as decoding must match the encoder's choice.
        int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
        int p = (pa <= pb && pa <= pc) ? a : pb <= pc ? b : c;
        r[i] = uint8_t(r[i] + p);
      }
      break;
    default:
      break;
  }
}

// Pixel sizes without a case of their own, such as 2, 6 and 8 bytes, take the general version.
void unfilter(uint8_t type, uint8_t* r, const uint8_t* prev, size_t n, size_t bpp) {
  switch (bpp) {
    case 1: unfilterAs<1>(type, r, prev, n, bpp); break;
    case 3: unfilterAs<3>(type, r, prev, n, bpp); break;
    case 4: unfilterAs<4>(type, r, prev, n, bpp); break;
    default: unfilterAs<0>(type, r, prev, n, bpp);
  }
}

}  // namespace

const TGraphicClassInfo TPNGGraphic::ClassInfo{
    "TPNGGraphic", &TPNGGraphic::CanLoad,
    []() -> std::unique_ptr<TRasterGraphic> { return std::make_unique<TPNGGraphic>(); }};

// Puts the stream back where it was, whatever the answer; a signature with nothing behind it does
// not count.
bool TPNGGraphic::CanLoad(TStream& Stream) {
  int64_t pos = Stream.Position();
  bool yes = false;
  if (Stream.Size() - pos > 8) {
    uint8_t h[8];
    yes = Stream.Read(h, 8) == 8 && std::memcmp(h, kSignature, 8) == 0;
  }
  Stream.Seek(pos);
  return yes;
}

// Chunk names are compared exactly: the case of each letter carries meaning.
bool TPNGGraphic::IsChunk(const char* Name) const { return std::memcmp(FHeader.ChunkType, Name, 4) == 0; }

void TPNGGraphic::ReadChunkHeader() {
  uint8_t h[8];
  FStream->ReadBuffer(h, 8);
  FHeader.Length = be32(h);
  std::memcpy(FHeader.ChunkType, h + 4, 4);
  // The CRC covers the chunk's type and data but not its length; LoadChunkData carries on from
  // this value.
  FCurrentCRC = uint32_t(crc32(0, h + 4, 4));
}

// Reads the chunk's data and its CRC. A length beyond the standard's limit
// or beyond the file's end fails before anything is allocated.
void TPNGGraphic::LoadChunkData() {
  if (FHeader.Length > kMaxChunk) GraphicErrorFmt(gesInvalidImage, {kFormat});
  // The 4 bytes are the CRC behind the data; the sum is made in 64 bits so that it cannot wrap.
  if (uint64_t(FHeader.Length) + 4 > uint64_t(FStream->Remaining())) throw EReadError();
  try {
    // The one buffer serves every loaded chunk, so whatever must outlive the next call has to be
    // copied out first, as is done with the palette.
    FRawBuffer.resize(FHeader.Length);
  } catch (const std::bad_alloc&) {
    GraphicErrorFmt(gesInvalidImage, {kFormat});
  }
  FStream->ReadBuffer(FRawBuffer.data(), FHeader.Length);
  uint8_t c[4];
  FStream->ReadBuffer(c, 4);
  // (zlib answers a null buffer with its start value: no data, no call.)
  if (FHeader.Length > 0) FCurrentCRC = uint32_t(crc32(FCurrentCRC, FRawBuffer.data(), FHeader.Length));
  if (FCurrentCRC != be32(c)) GraphicErrorFmt(gesInvalidCRC, {kFormat});
}

// Valid only right after ReadChunkHeader, when the stream stands at the chunk's data. The CRC is
// passed over unchecked, and FHeader goes on naming the skipped chunk.
void TPNGGraphic::SkipChunk() { FStream->Seek(FStream->Position() + int64_t(FHeader.Length) + 4); }

bool TPNGGraphic::ReadImageProperties(TStream& Stream, uint32_t ImageIndex) {
  TRasterGraphic::ReadImageProperties(Stream, ImageIndex);
  FStream = &Stream;
  TImageProperties& p = FImageProperties;
  uint8_t sig[8];
  Stream.ReadBuffer(sig, 8);
  if (std::memcmp(sig, kSignature, 8) != 0) return false;
  ReadChunkHeader();
  // The header chunk must come first and hold exactly 13 bytes, which makes the reads up to h[12]
  // below valid.
  if (!IsChunk("IHDR") || FHeader.Length != 13) return false;
  p.Options |= uint8_t(1u << ioBigEndian);
  LoadChunkData();
  const uint8_t* h = FRawBuffer.data();
  p.Width = be32(h);
  p.Height = be32(h + 4);
  if (p.Width == 0 || p.Height == 0) return false;
  FBitDepth = h[8];
  FColorType = h[9];
  p.Compression = h[10] == 0 ? ctLZ77 : ctUnknown;
  p.BitsPerSample = FBitDepth;
  // Both tables are indexed by the colour type; 1 and 5 are not defined and, like types above 6,
  // give csUnknown.
  static const TColorScheme schemes[7] = {csG, csUnknown, csRGB, csIndexed, csGA, csUnknown, csRGBA};
  static const uint8_t samples[7] = {1, 1, 3, 1, 2, 1, 4};
  p.ColorScheme = FColorType < 7 ? schemes[FColorType] : csUnknown;
  p.SamplesPerPixel = FColorType < 7 ? samples[FColorType] : 1;
  p.BitsPerPixel = uint8_t(p.SamplesPerPixel * FBitDepth);
  p.FilterMode = h[11];
  p.Interlaced = h[12] != 0;
  p.HasAlpha = p.ColorScheme == csGA || p.ColorScheme == csRGBA || p.ColorScheme == csBGRA;
  // Looks for the file gamma only. Without a gAMA chunk the walk goes on to IEND, whose name is
  // still in FHeader after the skip.
  for (;;) {
    ReadChunkHeader();
    if (IsChunk("gAMA")) break;
    SkipChunk();
    if (IsChunk("IEND")) return true;
  }
  LoadChunkData();
  // Gamma is stored times 100000: 45455 becomes 0.45455.
  if (FHeader.Length >= 4) p.FileGamma = float(double(be32(FRawBuffer.data())) / 100000.0);
  return true;
}

// The colour manager's and the bitmap's set-up for the colour type and
// depth; returns the bytes of one pixel as the filters count them.
uint8_t TPNGGraphic::SetupColorDepth() {
  TColorManager& cm = *FColorManager;
  const uint8_t d = FBitDepth;
  auto depthIn = [&](std::initializer_list<uint8_t> l) { return std::find(l.begin(), l.end(), d) != l.end(); };
  TColorScheme source, target;
  int spp;
  // Each colour type allows only certain depths; any other pair is refused before the colour
  // manager is touched.
  switch (FColorType) {
    case 0:
      if (!depthIn({1, 2, 4, 8, 16})) GraphicErrorFmt(gesInvalidColorFormat, {kFormat});
      source = target = csG, spp = 1;
      break;
    case 2:
      if (!depthIn({8, 16})) GraphicErrorFmt(gesInvalidColorFormat, {kFormat});
      source = csRGB, target = csBGR, spp = 3;
      break;
    case 3:
      if (!depthIn({1, 2, 4, 8})) GraphicErrorFmt(gesInvalidColorFormat, {kFormat});
      source = target = csIndexed, spp = 1;
      break;
    case 4:
      if (!depthIn({8, 16})) GraphicErrorFmt(gesInvalidColorFormat, {kFormat});
      // Grey with alpha has two samples in the file but one in the bitmap, which is 8-bit with a
      // grey palette.
      source = csGA, target = csIndexed, spp = 1;
      break;
    case 6:
      if (!depthIn({8, 16})) GraphicErrorFmt(gesInvalidColorFormat, {kFormat});
      source = csRGBA, target = csBGRA, spp = 4;
      break;
    default:
      GraphicErrorFmt(gesInvalidColorFormat, {kFormat});
  }
  cm.SetSourceColorScheme(source);
  cm.SetTargetColorScheme(target);
  cm.SetSourceSamplesPerPixel(source == csGA ? 2 : spp);
  cm.SetTargetSamplesPerPixel(spp);
  // Indexed 2-bit rows are spread to 4-bit indices before conversion.
  cm.SetSourceBitsPerSample(FColorType == 3 && d == 2 ? 4 : d);
  // 16-bit samples, multi-sample pixels and grey with alpha end up at 8 bits, 2-bit samples at 4;
  // single samples of 1, 4 or 8 bits keep their depth.
  cm.SetTargetBitsPerSample(d == 16 || spp > 1 || FColorType == 4 ? 8 : d == 2 ? 4 : d);
  setPixelFormat(FColorType == 4 ? plat::PixelFormat::pf8bit : cm.TargetPixelFormat());
  if (FColorType == 0 || FColorType == 4) setPalette(cm.CreateGrayscalePalette(false));
  FHavePixelFormat = true;
  const uint8_t samples = FColorType == 2 ? 3 : FColorType == 4 ? 2 : FColorType == 6 ? 4 : 1;
  // Rounded up to whole bytes, as the filters work on bytes: 1-bit grey counts as 1, 16-bit RGBA
  // as 8.
  return uint8_t(std::max(1, (d * samples + 7) / 8));
}

// Brings a two-byte big-endian sample to the bitmap's range. At depth 16 the value 65535 becomes
// 255; at depth 2 the values 0 to 3 become 0, 5, 10 and 15; other depths keep the low byte.
uint16_t TPNGGraphic::Level(const uint8_t* P) const {
  uint16_t v = be16(P);
  if (FBitDepth == 16) return uint16_t(uint32_t(v) * 255 / 65535);
  if (FBitDepth == 2) return uint16_t((v & 3) * 15 / 3);
  return uint16_t(v & 0xFF);
}

// A chunk too short for its colour type, or an index outside the palette read so far, leaves the
// background set by LoadFromStream.
void TPNGGraphic::TakeBackground() {
  const uint8_t* d = FRawBuffer.data();
  const uint32_t n = FHeader.Length;
  if ((FColorType == 0 || FColorType == 4) && n >= 2) {
    // The multiplication repeats the level in all three colour bytes: 0x80 gives 0x808080.
    FBackgroundColor = Level(d) * 0x010101u;
  } else if ((FColorType == 2 || FColorType == 6) && n >= 6) {
    // Red goes into the lowest byte, blue into the third.
    FBackgroundColor = Level(d) | uint32_t(Level(d + 2)) << 8 | uint32_t(Level(d + 4)) << 16;
  } else if (FColorType == 3 && n >= 1 && size_t(d[0]) * 3 + 3 <= FPLTE.size()) {
    // A palette index: the colour of that entry.
    const uint8_t* e = FPLTE.data() + size_t(d[0]) * 3;
    FBackgroundColor = e[0] | uint32_t(e[1]) << 8 | uint32_t(e[2]) << 16;
  }
}

void TPNGGraphic::TakeTransparency() {
  const uint8_t* d = FRawBuffer.data();
  const uint32_t n = FHeader.Length;
  if (FColorType == 0) {
    if (n >= 2) FTransparentColor = Level(d) * 0x010101u;
  } else if (FColorType == 2) {
    if (n >= 6) FTransparentColor = Level(d) | uint32_t(Level(d + 2)) << 8 | uint32_t(Level(d + 4)) << 16;
  } else if (FColorType != 4 && FColorType != 6) {
    // Entries the chunk does not list stay opaque (255); data beyond 256 entries is ignored.
    FTransparency.assign(256, 255);
    std::copy_n(d, std::min<uint32_t>(n, 256), FTransparency.begin());
  }
}

void TPNGGraphic::LoadFromStream(TStream& Stream) {
  releaseImage();
  FStream = &Stream;
  FBasePosition = Stream.Position();
  FDecoder.reset();
  // Runs on every way out, exceptions included. Swapping with an empty vector gives the memory
  // back, which clear() need not do.
  struct Release {
    TPNGGraphic* g;
    ~Release() {
      g->FDecoder.reset();
      std::vector<uint8_t>().swap(g->FRawBuffer);
    }
  } release{this};
  if (!ReadImageProperties(Stream, 0)) GraphicErrorFmt(gesInvalidImage, {kFormat});
  const TImageProperties& p = FImageProperties;
  Stream.Seek(FBasePosition + 8);
  FProgressRect = {0, 0, int32_t(p.Width), 1};
  Progress(TProgressStage::psStarting, 0, false, FProgressRect, "Preparing...");
  FTransparency.clear();
  FPLTE.clear();
  FBackgroundColor = 0xFFFFFF;
  FTransparentColor = NoTransparentColor;
  FHavePixelFormat = false;
  FColorManager->SetSourceOptions({coNeedByteSwap});
  FColorManager->SetTargetOptions({});
  // The header chunk is read once more just to get past it; its fields were taken by
  // ReadImageProperties.
  ReadChunkHeader();
  LoadChunkData();
  if (p.Compression != ctLZ77) GraphicErrorFmt(gesUnsupportedFeature, {"The compression scheme is", kFormat});
  // Without AutoReset the inflater keeps its state between calls, which is needed because one zlib
  // stream runs through all rows and image-data chunks.
  FDecoder = std::make_unique<TLZ77Decoder>(Z_PARTIAL_FLUSH, false);
  FDecoder->DecodeInit();
  bool decoded = false;
  ReadChunkHeader();
  // At the top of each round FHeader holds a chunk whose data is still unread; every branch that
  // continues has consumed its chunk and read the next header.
  for (;;) {
    if (IsChunk("IDAT")) {
      if (decoded) {
        // Image data apart from the first run of it: checked and dropped.
        LoadChunkData();
        ReadChunkHeader();
        continue;
      }
      Progress(TProgressStage::psEnding, 0, false, FProgressRect, "");
      decoded = true;
      // Comes back with the header of the first chunk that is not image data, so there is no
      // continue here: the checks below deal with that chunk.
      DecodeImage();
      // The chunk after the image data: only skipped, or the end.
    } else if (IsChunk("PLTE")) {
      // Whole RGB triples, 1 to 256 of them.
      if (FHeader.Length % 3 != 0 || FHeader.Length == 0 || FHeader.Length > 768)
        GraphicErrorFmt(gesInvalidPalette, {kFormat});
      LoadChunkData();
      // Only indexed images use the palette; for other colour types the chunk is checked and
      // dropped.
      if (FColorType == 3) {
        // Also sets FHavePixelFormat, without which DecodeImage refuses an indexed image.
        FSourceBPP = SetupColorDepth();
        FPLTE = FRawBuffer;
        setPalette(FColorManager->CreateColorPalette({{FPLTE.data(), FPLTE.size()}}, pfInterlaced8Triple,
                                                     FHeader.Length / 3, false));
      }
      ReadChunkHeader();
      continue;
    } else if (IsChunk("gAMA")) {
      LoadChunkData();
      uint32_t g = FHeader.Length >= 4 ? be32(FRawBuffer.data()) : 0;
      // A gamma of 0, or a chunk shorter than four bytes, leaves gamma correction off.
      if (g != 0) {
        FColorManager->SetGamma(float(double(g) / 100000.0), 2.2f);
        FColorManager->SetTargetOptions({coApplyGamma});
        FImageProperties.Options |= uint8_t(1u << ioUseGamma);
      }
      ReadChunkHeader();
      continue;
    } else if (IsChunk("bKGD")) {
      LoadChunkData();
      TakeBackground();
      ReadChunkHeader();
      continue;
    } else if (IsChunk("tRNS")) {
      LoadChunkData();
      TakeTransparency();
      ReadChunkHeader();
      continue;
    }
    if (IsChunk("IEND")) {
      // A file without image data has lost it.
      if (!decoded) GraphicErrorFmt(gesCompression, {kFormat});
      break;
    }
    // An unknown critical chunk (upper-case first letter) cannot be ignored.
    if (!(FHeader.ChunkType[0] & 32)) GraphicError(gesUnknownCriticalChunk);
    SkipChunk();
    ReadChunkHeader();
  }
  FDecoder->DecodeEnd();
  Progress(TProgressStage::psEnding, 0, false, FProgressRect, "");
}

// Inflates exactly Length bytes of image data into Row, loading further
// image-data chunks as the inflater needs them.
void TPNGGraphic::ReadRow(uint8_t* Row, size_t Length) {
  uint8_t* d = Row;
  size_t missing = Length;
  while (missing > 0) {
    // New data is loaded only when the last chunk is used up, since loading overwrites the buffer
    // FCurrentSource points into.
    if (FDecoder->AvailableInput() == 0 && FIDATSize == 0) {
      // Skip empty chunks; image data that ends before the last row is damage.
      while (FIDATSize == 0) {
        if (!IsChunk("IDAT")) GraphicErrorFmt(gesCompression, {kFormat});
        LoadChunkData();
        FCurrentSource = FRawBuffer.data();
        // The length must be kept before the next line replaces FHeader. Reading that header ahead
        // is what lets the IsChunk test tell whether more image data follows.
        FIDATSize = FHeader.Length;
        ReadChunkHeader();
      }
    }
    const uint8_t* src = FCurrentSource;
    const size_t chunkLeft = FIDATSize;
    FDecoder->Decode(src, d, int32_t(chunkLeft), int32_t(missing));
    // Decode moves src to where zlib stopped. If 100 bytes were missing and 30 are still available
    // in the output, 70 were written and the next round asks for the other 30.
    const size_t used = size_t(src - FCurrentSource);
    const size_t written = missing - FDecoder->AvailableOutput();
    FCurrentSource = src;
    FIDATSize = uint32_t(chunkLeft - used);
    d += written;
    missing -= written;
    int r = FDecoder->ZLibResult();
    if (r == Z_STREAM_END) {
      // A stream that ends before the last row is damage, not stale rows.
      if (missing != 0) GraphicErrorFmt(gesCompression, {kFormat});
      // Bytes left in this chunk after the end of the zlib stream are an error.
      if (FIDATSize != 0) GraphicErrorFmt(gesExtraCompressedData, {kFormat});
      return;
    }
    if (r != Z_OK) GraphicErrorFmt(gesCompression, {kFormat});
    // A call that neither reads nor writes would repeat forever.
    if (written == 0 && used == 0) GraphicErrorFmt(gesCompression, {kFormat});
  }
}

// Expects FHeader to hold the first image-data chunk, still unread, and leaves it holding the
// first chunk of another type.
void TPNGGraphic::DecodeImage() {
  const TImageProperties& p = FImageProperties;
  Progress(TProgressStage::psStarting, 0, false, FProgressRect, "Transfering...");
  // Only a palette of an indexed image sets the format earlier; all other colour types are set up
  // here.
  if (!FHavePixelFormat) {
    if (FColorType == 3) GraphicErrorFmt(gesInvalidPalette, {kFormat});  // no palette before the data
    FSourceBPP = SetupColorDepth();
  }
  const size_t bpp = FSourceBPP;
  const uint64_t bitsPerPixel = uint64_t(FBitDepth) * (FColorType == 2 ? 3 : FColorType == 4 ? 2 : FColorType == 6 ? 4 : 1);
  auto rowBytes = [&](uint64_t w) { return (w * bitsPerPixel + 7) / 8; };
  // Deflate packs at best 1032 bytes into one.
  RequireData(uint64_t(p.Height) * (rowBytes(p.Width) + 1) / 1032, kFormat);
  AllocateImage(p.Width, p.Height, kFormat);
  const size_t full = size_t(rowBytes(p.Width));
  // The extra byte in front holds the row's filter type. Both buffers start as zeros, which gives
  // the first row its empty predecessor.
  std::vector<uint8_t> a(full + 1), b(full + 1), spread;
  const bool spreadIndices = FColorType == 3 && FBitDepth == 2;
  // Going from 2 to 4 bits an index doubles the row.
  if (spreadIndices) spread.resize(2 * full);
  uint8_t* cur = a.data();
  uint8_t* prev = b.data();
  // Makes the first ReadRow load the chunk that FHeader describes.
  FIDATSize = 0;
  TColorManager& cm = *FColorManager;
  auto convert = [&](uint32_t y, size_t n, uint8_t mask) {
    uint8_t* line = scanLine(int(y));
    if (spreadIndices) {
      Spread2To4(cur + 1, n, spread.data(), spread.size());
      cm.ConvertRow(spread.data(), 2 * n, line, bytesPerLine(), p.Width, mask);
    } else {
      cm.ConvertRow(cur + 1, n, line, bytesPerLine(), p.Width, mask);
    }
  };
  auto notice = [&](uint32_t y) {
    Progress(TProgressStage::psRunning, uint8_t(uint64_t(y + 1) * 100 / p.Height), true, FProgressRect, "");
    FProgressRect.Top += 1;
    FProgressRect.Bottom += 1;
  };
  if (p.Interlaced) {
    for (int k = 0; k < 7; ++k) {
      const Pass& ps = kAdam7[k];
      // A pass without columns has no rows in the data, not even filter bytes, so nothing may be
      // read for it.
      if (ps.column >= p.Width) continue;
      // Pixels of the pass in one row, rounded up: width 10 gives (10 + 8 - 0 - 1) / 8 = 2 for the
      // first pass and (10 + 8 - 4 - 1) / 8 = 1 for the second.
      const size_t n = size_t(rowBytes((uint64_t(p.Width) + ps.columnStep - ps.column - 1) / ps.columnStep));
      // Every pass is filtered as an image of its own, so the last row of the pass before must not
      // serve as predecessor.
      std::memset(prev, 0, n + 1);
      for (uint32_t y = ps.row; y < p.Height; y += ps.rowStep) {
        ReadRow(cur, n + 1);
        unfilter(cur[0], cur + 1, prev + 1, n, bpp);
        convert(y, n, ps.mask);
        // The unfiltered row becomes the predecessor of the next one; convert must therefore leave
        // cur unchanged.
        std::swap(cur, prev);
        // Only the last pass reports progress.
        if (k == 6) notice(y);
      }
    }
  } else {
    for (uint32_t y = 0; y < p.Height; ++y) {
      ReadRow(cur, full + 1);
      unfilter(cur[0], cur + 1, prev + 1, full, bpp);
      convert(y, full, 255);
      std::swap(cur, prev);
      notice(y);
    }
  }
  // Image-data chunks left over are checked and dropped.
  while (IsChunk("IDAT")) {
    LoadChunkData();
    ReadChunkHeader();
  }
  Progress(TProgressStage::psEnding, 0, false, FProgressRect, "");
}
