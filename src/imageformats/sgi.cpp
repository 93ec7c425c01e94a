/*
 * Reads SGI and Photo-CD pictures into a bitmap, one class for each. CanLoad checks signatures,
 * while LoadFromStream first calls ReadImageProperties, which fills the shared FImageProperties,
 * then sets up the colour manager, allocates the image and converts it row by row. SGI channels
 * lie in separate planes stored bottom row first and are fetched one row at a time. Photo-CD data
 * are read whole, brightness at full size and colour at half size, and DoublePlane enlarges the
 * colour planes before conversion. File offsets count from the stream position at entry, kept in
 * FBasePosition.
 */
#include "imageformats/sgi.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "imageformats/decoders.h"
#include "imageformats/leserhilfe.h"

namespace {

constexpr const char* kSGIFormat = "sgi, bw or rgb(a)";
constexpr const char* kPCDFormat = "Photo-CD";
constexpr size_t kSGIHeader = 512;
constexpr uint16_t kSGIMagic = 474;

constexpr size_t kPCDHeader = 6144, kSector = 2048;
// The size that index 2 gives in ReadImageProperties: 192 << 2 by 128 << 2.
constexpr uint32_t kPCDWidth = 768, kPCDHeight = 512;

}  // namespace

// --- SGI ---

const TGraphicClassInfo TSGIGraphic::ClassInfo{
    "TSGIGraphic", &TSGIGraphic::CanLoad,
    []() -> std::unique_ptr<TRasterGraphic> { return std::make_unique<TSGIGraphic>(); }};

// The channel count is not tested, so a file with five channels passes here and is turned down by
// LoadFromStream.
bool TSGIGraphic::CanLoad(TStream& Stream) {
  return leser::probe<12>(Stream, kSGIHeader, [](const uint8_t* h) {
    const uint16_t dim = leser::be16(h + 4);
    return leser::be16(h) == kSGIMagic && (h[3] == 1 || h[3] == 2) && dim >= 1 && dim <= 3;
  });
}

bool TSGIGraphic::ReadImageProperties(TStream& Stream, uint32_t ImageIndex) {
  TRasterGraphic::ReadImageProperties(Stream, ImageIndex);
  TImageProperties& p = FImageProperties;
  uint8_t h[kSGIHeader];
  Stream.ReadBuffer(h, kSGIHeader);
  const uint16_t dim = leser::be16(h + 4);
  if (leser::be16(h) != kSGIMagic || dim < 1 || dim > 3) return false;
  p.Options = uint8_t(1u << ioBigEndian);
  // The header counts bytes a sample: 1 gives 8 bits, 2 gives 16. Other values are left for
  // LoadFromStream to refuse.
  p.BitsPerSample = uint8_t(h[3] * 8);
  p.Width = leser::be16(h + 6);
  // A one-dimensional image is a single row, a two-dimensional one a
  // single channel, whatever the later fields hold.
  p.Height = dim == 1 ? 1 : leser::be16(h + 8);
  uint16_t channels = dim < 3 ? 1 : leser::be16(h + 10);
  // Capped rather than cut off: 257 channels become 255, which LoadFromStream refuses, where a
  // bare cast would leave a plausible 1.
  p.SamplesPerPixel = uint8_t(std::min<uint16_t>(channels, 255));
  p.ColorScheme = channels == 3 ? csRGB : channels == 4 ? csRGBA : csIndexed;
  p.BitsPerPixel = uint8_t(std::min(255, p.SamplesPerPixel * p.BitsPerSample));
  p.Compression = h[2] == 1 ? ctRLE : ctNone;
  return true;
}

void TSGIGraphic::LoadFromStream(TStream& Stream) {
  releaseImage();
  FStream = &Stream;
  FBasePosition = Stream.Position();
  // Only a run-length image fills these tables, so entries of an earlier load must go first.
  FRowStart.clear();
  FRowSize.clear();
  if (!ReadImageProperties(Stream, 0)) GraphicErrorFmt(gesInvalidImage, {kSGIFormat});
  const TImageProperties& p = FImageProperties;
  const uint32_t bpc = p.BitsPerSample / 8u, channels = p.SamplesPerPixel;
  if ((bpc != 1 && bpc != 2) || channels == 0 || channels > 4)
    GraphicErrorFmt(gesInvalidColorFormat, {kSGIFormat});
  const uint32_t w = p.Width, h = p.Height;
  CheckImageSize(w, h, kSGIFormat);
  Stream.Seek(FBasePosition + int64_t(kSGIHeader));
  PhaseStart("Preparing...");
  TColorManager& cm = *FColorManager;
  cm.SetSourceOptions({coNeedByteSwap});

  std::unique_ptr<TSGIRLEDecoder> decoder;
  const size_t entries = size_t(h) * channels;
  if (p.Compression == ctRLE) {
    // All row starts come first, then all row sizes, four bytes each. With 2 rows and 3 channels
    // there are 6 entries, 48 bytes in all, and the sizes begin at byte 24.
    std::vector<uint8_t> t = leser::readExact(Stream, uint64_t(entries) * 8, kSGIFormat);
    FRowStart.resize(entries);
    FRowSize.resize(entries);
    for (size_t i = 0; i < entries; ++i) {
      FRowStart[i] = leser::be32(t.data() + 4 * i);
      FRowSize[i] = leser::be32(t.data() + 4 * (entries + i));
    }
    decoder = std::make_unique<TSGIRLEDecoder>(p.BitsPerSample);
  }

  // Two channels are gray with alpha: only the gray plane is shown.
  const bool color = channels >= 3;
  const uint32_t used = color ? channels : 1;
  cm.SetSourceBitsPerSample(p.BitsPerSample);
  cm.SetTargetBitsPerSample(8);
  cm.SetSourceSamplesPerPixel(int(used));
  cm.SetTargetSamplesPerPixel(int(used));
  cm.SetSourceColorScheme(color ? p.ColorScheme : csIndexed);
  cm.SetTargetColorScheme(channels == 3 ? csBGR : channels == 4 ? csBGRA : csIndexed);
  // The format follows from the target settings above, so these have to be complete by now.
  setPixelFormat(cm.TargetPixelFormat());
  if (!color) {
    cm.SetTargetSamplesPerPixel(1);
    setPalette(cm.CreateGrayscalePalette(false));
  }
  // Verbatim planes as they stand; packed rows may share their data, but
  // each row has its table entries and one row at least two bytes a run of
  // at most 127 samples.
  if (p.Compression == ctRLE)
    RequireData(kSGIHeader + uint64_t(entries) * 8 + (uint64_t(w) * 2 + 126) / 127 * bpc, kSGIFormat);
  else
    RequireData(kSGIHeader + uint64_t(w) * h * bpc * channels, kSGIFormat);
  AllocateImage(w, h, kSGIFormat);
  PhaseEnd();
  PhaseStart("Transfering...");

  const size_t rowBytes = size_t(w) * bpc;
  // A packed row takes at most one count per sample and the end mark.
  const uint64_t packedLimit = (uint64_t(w) * 2 + 2) * bpc;
  std::vector<std::vector<uint8_t>> rows(used, std::vector<uint8_t>(rowBytes, 0));
  std::vector<uint8_t> packed;
  auto readChannel = [&](uint32_t c, uint32_t k) {
    std::vector<uint8_t>& dst = rows[c];
    // Cleared for each row, so that data ending early leave zeros and not samples of the row
    // before.
    std::fill(dst.begin(), dst.end(), 0);
    if (decoder) {
      // Rows of one channel follow each other in the tables: with 100 rows, row 5 of channel 2 is
      // entry 205.
      const size_t i = size_t(c) * h + k;
      Stream.Seek(FBasePosition + int64_t(FRowStart[i]));
      packed.resize(size_t(std::min<uint64_t>(uint64_t(FRowSize[i]) * bpc, packedLimit)));
      packed.resize(Stream.Read(packed.data(), packed.size()));
      const uint8_t* s = packed.data();
      decoder->Decode(s, dst.data(), int32_t(packed.size()), int32_t(rowBytes));
    } else {
      Stream.Seek(FBasePosition + int64_t(kSGIHeader) + int64_t((uint64_t(c) * h + k) * rowBytes));
      // A plain Read tolerates a short file; what is missing stays zero.
      Stream.Read(dst.data(), rowBytes);
    }
  };
  for (uint32_t k = 0; k < h; ++k) {
    for (uint32_t c = 0; c < used; ++c) readChannel(c, k);
    std::vector<TColorManager::Plane> planes;
    for (const auto& r : rows) planes.push_back({r.data(), r.size()});
    // Row 0 of the file is the bottom line of the picture.
    cm.ConvertRow(planes, scanLine(int(h - 1 - k)), bytesPerLine(), w, 255);
    RowDone(k, h);
  }
  PhaseEnd();
}

// --- Photo-CD ---

const TGraphicClassInfo TPCDGraphic::ClassInfo{
    "TPCDGraphic", &TPCDGraphic::CanLoad,
    []() -> std::unique_ptr<TRasterGraphic> { return std::make_unique<TPCDGraphic>(); }};

namespace {
bool isOverview(const uint8_t* h) { return std::memcmp(h, "PCD_OPA", 7) == 0; }
bool isImagePack(const uint8_t* h) { return std::memcmp(h + 2048, "PCD", 3) == 0; }
}  // namespace

// 2051 bytes reach just to the end of the second signature, three bytes at offset 2048.
bool TPCDGraphic::CanLoad(TStream& Stream) {
  return leser::probe<2051>(Stream, kPCDHeader, [](const uint8_t* h) { return isOverview(h) || isImagePack(h); });
}

bool TPCDGraphic::ReadImageProperties(TStream& Stream, uint32_t ImageIndex) {
  TRasterGraphic::ReadImageProperties(Stream, ImageIndex);
  TImageProperties& p = FImageProperties;
  // Each index doubles both sides, from 192 x 128 at 0 to 6144 x 4096 at 5; higher requests get
  // the largest.
  uint32_t index = std::min<uint32_t>(ImageIndex, 5);
  std::vector<uint8_t> h(kPCDHeader);
  Stream.ReadBuffer(h.data(), h.size());
  p.Overview = isOverview(h.data());
  if (!p.Overview && !isImagePack(h.data())) return false;
  p.Rotate = h[3586] & 3;
  if (p.Overview) index = 0;
  p.Width = 192u << index;
  p.Height = 128u << index;
  // Values 1 and 3 are quarter turns, so width and height change places.
  if (p.Rotate == 1 || p.Rotate == 3) std::swap(p.Width, p.Height);
  p.ColorScheme = csPhotoYCC;
  p.SamplesPerPixel = 3;
  p.BitsPerSample = 8;
  p.BitsPerPixel = 24;
  p.Compression = index <= 2 ? ctNone : ctPCDHuffmann;
  p.ImageCount = leser::be16(h.data() + 10);
  return true;
}

void TPCDGraphic::DoublePlane(uint8_t* P, size_t Length, uint32_t W, uint32_t H, uint32_t D) {
  // Leaves the plane untouched when the doubled rows would not fit. The calls below fit exactly:
  // 511 * 768 + 768 is the full 393216 bytes.
  if (W == 0 || H == 0 || D < 2 * W || uint64_t(2 * H - 1) * D + 2 * W > Length) return;
  auto mean = [](unsigned a, unsigned b) { return uint8_t((a + b + 1) / 2); };
  // Rows from the last up, each widened from its right end, so that no
  // sample is overwritten before it is used.
  for (uint32_t s = H; s-- > 0;) {
    const uint8_t* src = P + size_t(s) * D;
    uint8_t* dst = P + size_t(2 * s) * D;
    uint8_t last = src[W - 1];
    dst[2 * W - 2] = dst[2 * W - 1] = last;
    // Originals land on even places with rounded means between them, and the last one is repeated:
    // 10 20 40 becomes 10 15 20 30 40 40.
    for (uint32_t i = W - 1; i-- > 0;) {
      uint8_t a = src[i], b = src[i + 1];
      dst[2 * i + 1] = mean(a, b);
      dst[2 * i] = a;
    }
  }
  // The odd rows are still empty. Each is filled from the even rows above and below it, and where
  // a sample lies between four originals it takes the mean of all four.
  for (uint32_t n = 0; n + 1 < H; ++n) {
    const uint8_t* A = P + size_t(2 * n) * D;
    const uint8_t* C = P + size_t(2 * n + 2) * D;
    uint8_t* B = P + size_t(2 * n + 1) * D;
    uint32_t x = 0;
    for (; x + 2 < 2 * W; x += 2) {
      B[x] = mean(A[x], C[x]);
      B[x + 1] = uint8_t((A[x] + A[x + 2] + C[x] + C[x + 2] + 2) / 4);
    }
    // The last two columns have no original to their right, so only the vertical mean is taken.
    B[2 * W - 2] = mean(A[2 * W - 2], C[2 * W - 2]);
    B[2 * W - 1] = mean(A[2 * W - 1], C[2 * W - 1]);
  }
  // The bottom row has no row below it and repeats the one above.
  std::memcpy(P + size_t(2 * H - 1) * D, P + size_t(2 * H - 2) * D, 2 * W);
}

void TPCDGraphic::LoadFromStream(TStream& Stream) {
  releaseImage();
  FStream = &Stream;
  FBasePosition = Stream.Position();
  // A pack without its signature is no picture this reader can give.
  if (!ReadImageProperties(Stream, 2)) GraphicErrorFmt(gesInvalidImage, {kPCDFormat});
  const TImageProperties& p = FImageProperties;
  PhaseStart("Preparing...");
  const size_t planeSize = size_t(kPCDWidth) * kPCDHeight;
  std::vector<uint8_t> luma = leser::buffer(planeSize, kPCDFormat), cb = leser::buffer(planeSize, kPCDFormat),
                       cr = leser::buffer(planeSize, kPCDFormat);
  Stream.Seek(FBasePosition + int64_t((p.Overview ? 5 : 96) * kSector));
  TColorManager& cm = *FColorManager;
  cm.SetSourceColorScheme(csPhotoYCC);
  cm.SetSourceBitsPerSample(8);
  cm.SetSourceSamplesPerPixel(3);
  cm.SetTargetColorScheme(csBGR);
  cm.SetTargetBitsPerSample(8);
  cm.SetTargetSamplesPerPixel(3);
  cm.SetYCbCrParameters({0.2125f, 0.7154f, 0.0721f}, 2, 2);
  setPixelFormat(plat::PixelFormat::pf24bit);
  PhaseEnd();

  PhaseStart("Loading data...");
  // Each pass takes two brightness rows, then one half-width row of each colour plane: 1536 + 384
  // + 384 bytes. A file that ends early raises EReadError here.
  for (uint32_t row = 0; row < kPCDHeight; row += 2) {
    Progress(TProgressStage::psRunning, uint8_t(row * 100 / kPCDHeight), false, FProgressRect, "");
    Stream.ReadBuffer(luma.data() + size_t(row) * kPCDWidth, 2 * kPCDWidth);
    // Colour rows are packed into the top left quarter at full row distance, the layout
    // DoublePlane widens in place.
    size_t c = size_t(row / 2) * kPCDWidth;
    Stream.ReadBuffer(cb.data() + c, kPCDWidth / 2);
    Stream.ReadBuffer(cr.data() + c, kPCDWidth / 2);
  }
  PhaseEnd();

  PhaseStart("Upsampling...");
  DoublePlane(cb.data(), cb.size(), kPCDWidth / 2, kPCDHeight / 2, kPCDWidth);
  Progress(TProgressStage::psRunning, 80, false, FProgressRect, "");
  DoublePlane(cr.data(), cr.size(), kPCDWidth / 2, kPCDHeight / 2, kPCDWidth);
  Progress(TProgressStage::psRunning, 100, false, FProgressRect, "");
  PhaseEnd();

  PhaseStart("Transfering...");
  const bool turned = p.Rotate == 1 || p.Rotate == 3;
  AllocateImage(turned ? kPCDHeight : kPCDWidth, turned ? kPCDWidth : kPCDHeight, kPCDFormat);
  std::vector<uint8_t> rowBuffer(size_t(kPCDWidth) * 3);
  for (uint32_t r = 0; r < kPCDHeight; ++r) {
    const size_t at = size_t(r) * kPCDWidth;
    std::vector<TColorManager::Plane> planes{
        {luma.data() + at, kPCDWidth}, {cb.data() + at, kPCDWidth}, {cr.data() + at, kPCDWidth}};
    if (!turned) {
      cm.ConvertRow(planes, scanLine(int(r)), bytesPerLine(), kPCDWidth, 255);
    } else {
      cm.ConvertRow(planes, rowBuffer.data(), rowBuffer.size(), kPCDWidth, 255);
      for (uint32_t k = 0; k < kPCDWidth; ++k) {
        // A stored row becomes a column. The first pixel of the first row goes to the bottom left
        // corner for 1 and to the top right corner for 3.
        uint8_t* d = p.Rotate == 1 ? scanLine(int(kPCDWidth - 1 - k)) + size_t(r) * 3
                                   : scanLine(int(k)) + size_t(kPCDHeight - 1 - r) * 3;
        std::memcpy(d, rowBuffer.data() + size_t(k) * 3, 3);
      }
    }
    RowDone(r, kPCDHeight);
  }
  PhaseEnd();
}
