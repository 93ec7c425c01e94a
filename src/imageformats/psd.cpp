/*
 * Loads Photoshop and Paint Shop Pro pictures by gathering separate colour planes and letting the
 * colour manager merge each row into the image. In both loaders ReadImageProperties parses the
 * header first, and its results choose the conversion settings, the row length and the minimum
 * data demanded before the image is allocated. The Photoshop loader then goes back behind the
 * header and reads the picture row by row across its planes. The other continues where its
 * properties parser stopped, walks nested blocks and loads whole planes of the first acceptable
 * layer. Stored lengths give the jumps from one section or block to the next.
 */
#include "imageformats/psd.h"

#include <algorithm>
#include <cstring>

#include "imageformats/decoders.h"
#include "imageformats/leserhilfe.h"
#include "imageformats/packdecoders.h"

namespace {

constexpr const char* kPSDFormat = "PSD or PDD";
constexpr size_t kPSDHeader = 26;

// Steps over a section introduced by its 32-bit big-endian length.
void skipSection(TStream& s) {
  uint8_t b[4];
  s.ReadBuffer(b, 4);
  // The position is already behind the length field; widening the length first keeps values from 2
  // GB up positive.
  s.Seek(s.Position() + int64_t(leser::be32(b)));
}

uint16_t readBE16(TStream& s) {
  uint8_t b[2];
  s.ReadBuffer(b, 2);
  return leser::be16(b);
}

}  // namespace

// --- Photoshop ---

const TGraphicClassInfo TPSDGraphic::ClassInfo{
    "TPSDGraphic", &TPSDGraphic::CanLoad,
    []() -> std::unique_ptr<TRasterGraphic> { return std::make_unique<TPSDGraphic>(); }};

bool TPSDGraphic::CanLoad(TStream& Stream) {
  return leser::probe<6>(Stream, kPSDHeader, [](const uint8_t* h) {
    auto up = [](uint8_t c) { return c >= 'a' && c <= 'z' ? uint8_t(c - 32) : c; };
    return up(h[0]) == '8' && up(h[1]) == 'B' && up(h[2]) == 'P' && up(h[3]) == 'S' && leser::be16(h + 4) == 1;
  });
}

bool TPSDGraphic::ReadImageProperties(TStream& Stream, uint32_t ImageIndex) {
  TRasterGraphic::ReadImageProperties(Stream, ImageIndex);
  TImageProperties& p = FImageProperties;
  uint8_t h[kPSDHeader];
  Stream.ReadBuffer(h, kPSDHeader);
  // Version 2 (large documents) widens the length fields after the header.
  if (std::memcmp(h, "8BPS", 4) != 0 || leser::be16(h + 4) != 1) return false;
  p.Options = uint8_t(1u << ioBigEndian);
  // Clamped before narrowing: a stored 256 would otherwise become 0.
  p.BitsPerSample = uint8_t(std::min<uint16_t>(leser::be16(h + 22), 255));
  const uint16_t channels = leser::be16(h + 12);
  p.Channels = uint8_t(std::min<uint16_t>(channels, 255));
  p.SamplesPerPixel = uint8_t(std::min<uint16_t>(channels, 4));
  p.BitsPerPixel = uint8_t(std::min(255, p.SamplesPerPixel * p.BitsPerSample));
  switch (leser::be16(h + 24)) {
    case 0:
      p.ColorScheme = csG;
      // Also marks the only mode in which LoadFromStream accepts 1 bit a sample.
      p.Options |= uint8_t(1u << ioMinIsWhite);
      break;
    case 1:
    case 8:
      p.ColorScheme = csG;
      break;
    case 2:
      p.ColorScheme = csIndexed;
      break;
    case 3:
    case 7:
      // A count other than 3 becomes csRGBA; with fewer than 4 channels LoadFromStream then
      // refuses the file, and with 5 only the first 4 are used.
      p.ColorScheme = channels == 3 ? csRGB : csRGBA;
      break;
    case 4:
      p.ColorScheme = csCMYK;
      break;
    case 9:
      p.ColorScheme = csCIELab;
      break;
    default:
      p.ColorScheme = csUnknown;
      break;
  }
  p.Height = leser::be32(h + 14);
  p.Width = leser::be32(h + 18);
  // Colour-mode data, image resources, then layers and masks lie between the header and the
  // compression word.
  for (int i = 0; i < 3; ++i) skipSection(Stream);
  p.Compression = readBE16(Stream) == 1 ? ctPackedBits : ctNone;
  return true;
}

void TPSDGraphic::LoadFromStream(TStream& Stream) {
  releaseImage();
  FStream = &Stream;
  FBasePosition = Stream.Position();
  if (!ReadImageProperties(Stream, 0)) GraphicErrorFmt(gesInvalidImage, {kPSDFormat});
  const TImageProperties& p = FImageProperties;
  // The properties parser ran past the compression word, but the colour-mode data is needed now.
  Stream.Seek(FBasePosition + int64_t(kPSDHeader));
  PhaseStart("Preparing...");
  const TColorScheme scheme = p.ColorScheme;
  const uint32_t bits = p.BitsPerSample, spp = p.SamplesPerPixel, channels = p.Channels;
  const bool single = scheme == csG || scheme == csIndexed;
  // What the conversion reads must be there: enough channels for the colour
  // mode, and 1 bit only for bitmap mode.
  uint32_t need = single ? 1 : scheme == csCMYK || scheme == csRGBA ? 4 : 3;
  bool depthOk = bits == 8 || bits == 16 || (bits == 1 && scheme == csG && (p.Options & (1u << ioMinIsWhite)));
  // An unknown colour mode passes here: it still gets an image of its size, but no pixels are read
  // for it.
  if (scheme != csUnknown && (!depthOk || channels < need)) GraphicErrorFmt(gesInvalidColorFormat, {kPSDFormat});
  const uint32_t w = p.Width, h = p.Height;
  CheckImageSize(w, h, kPSDFormat);

  TColorManager& cm = *FColorManager;
  if (scheme != csUnknown) {
    // 16-bit samples come high byte first in the file and are reduced to 8 bits on output.
    TConvertOptions so{coNeedByteSwap};
    cm.SetSourceBitsPerSample(int(bits));
    cm.SetTargetBitsPerSample(bits == 16 ? 8 : int(bits));
    cm.SetSourceSamplesPerPixel(int(single ? 1 : spp));
    cm.SetTargetSamplesPerPixel(int(single ? 1 : spp));
    cm.SetSourceColorScheme(scheme);
    switch (scheme) {
      case csRGB:
        cm.SetTargetColorScheme(csBGR);
        break;
      case csRGBA:
        cm.SetTargetColorScheme(csBGRA);
        break;
      case csCMYK:
        cm.SetTargetColorScheme(csBGR);
        // Four inks become three colours, so the count set from spp above is overridden.
        cm.SetTargetSamplesPerPixel(3);
        break;
      case csCIELab:
        cm.SetTargetColorScheme(csBGR);
        so.include(coLabByteRange);
        so.include(coLabChromaOffset);
        break;
      default:
        cm.SetTargetColorScheme(scheme);
        break;
    }
    cm.SetSourceOptions(so);
    // The format derives from the target settings just made, so this has to follow them.
    setPixelFormat(cm.TargetPixelFormat());
  }

  // Colour-mode data: the palette of indexed images as three planes.
  uint8_t lb[4];
  Stream.ReadBuffer(lb, 4);
  const uint32_t modeLength = leser::be32(lb);
  // Kept so that the stream reaches the next section even when the data is longer than 768 bytes
  // or not read at all.
  const int64_t afterMode = Stream.Position() + int64_t(modeLength);
  if (scheme == csIndexed) {
    uint8_t pal[768];
    const uint32_t n = std::min<uint32_t>(modeLength, 768);
    Stream.ReadBuffer(pal, n);
    // 768 bytes give 256 entries with planes at 0, 256 and 512; a shorter block of 30 bytes gives
    // 10 entries, with planes at 0, 10 and 20.
    const uint32_t count = n / 3;
    // Palette entries are bytes whatever the pixel depth, so the source depth is switched for this
    // call and restored after it. The target needs no restoring: indexed images reach this point
    // with 8 or 16 bits, and both have a target of 8.
    cm.SetSourceBitsPerSample(8);
    cm.SetTargetBitsPerSample(8);
    setPalette(cm.CreateColorPalette({{pal, count}, {pal + count, count}, {pal + 2 * count, count}}, pfPlane8Triple,
                                     count, false));
    cm.SetSourceBitsPerSample(int(bits));
  } else if (scheme == csG) {
    setPalette(cm.CreateGrayscalePalette(p.Options & (1u << ioMinIsWhite)));
  }
  Stream.Seek(afterMode);
  skipSection(Stream);  // image resources
  Stream.ReadBuffer(lb, 4);
  Stream.Seek(Stream.Position() + int64_t(leser::be32(lb)) + 2);  // layers and masks, compression word

  // Only the planes shown are read: their row counts come first in the
  // table, the counts of further channels are passed over.
  const uint32_t planes = single ? 1 : spp;
  std::vector<uint32_t> counts;
  if (p.Compression == ctPackedBits) {
    std::vector<uint8_t> t = leser::readExact(Stream, uint64_t(h) * planes * 2, kPSDFormat);
    // With 5 channels, 4 planes and 100 rows, 800 bytes of counts are read and 200 passed over,
    // which leaves the stream at the pixel data.
    Stream.Seek(Stream.Position() + int64_t(uint64_t(h) * (channels - planes) * 2));
    counts.resize(size_t(h) * planes);
    for (size_t i = 0; i < counts.size(); ++i) counts[i] = leser::be16(t.data() + 2 * i);
  }
  // Raw planes as they stand; a packed row takes two bytes a run of at
  // most 128 bytes.
  const uint64_t rowBytes = (uint64_t(w) * bits + 7) / 8;
  // For 300 pixels of 8 bits a packed row needs at least (300 + 127) / 128 = 3 runs, thus 6 bytes.
  RequireData(uint64_t(h) * planes * (p.Compression == ctPackedBits ? (rowBytes + 127) / 128 * 2 : rowBytes),
              kPSDFormat);
  AllocateImage(w, h, kPSDFormat);
  PhaseEnd();
  if (scheme == csUnknown) return;

  // The picture is built row by row from the rows of its planes; packed
  // rows each from their own count, so that a damaged row cannot shift the
  // rows after it.
  const size_t rowLength = bits == 1 ? (size_t(w) + 7) / 8 : size_t(w) * (bits / 8);
  PhaseStart(single ? "Transfering..." : "Loading data...");
  std::vector<uint8_t> packed;
  // Running sums of the counts: 5, 3, 4 give 0, 5, 8, 12, so row r starts at rowStart[r] and the
  // extra last entry is the total packed size.
  std::vector<size_t> rowStart(counts.size() + 1, 0);
  if (p.Compression == ctPackedBits) {
    for (size_t r = 0; r < counts.size(); ++r) rowStart[r + 1] = rowStart[r] + counts[r];
    packed = leser::readExact(Stream, rowStart.back(), kPSDFormat);
  } else if (uint64_t(rowLength) * h * planes > uint64_t(Stream.Remaining())) {
    throw EReadError();
  }
  const int64_t rawStart = Stream.Position();
  if (!single) {
    PhaseEnd();
    PhaseStart("Transfering...");
  }
  std::vector<uint8_t> rows = leser::buffer(uint64_t(rowLength) * planes, kPSDFormat);
  TPackbitsRLEDecoder decoder;
  for (uint32_t y = 0; y < h; ++y) {
    std::vector<TColorManager::Plane> src;
    for (uint32_t c = 0; c < planes; ++c) {
      uint8_t* row = rows.data() + c * rowLength;
      // Planes follow one another whole, so with 100 rows, row 5 of the second plane is stored row
      // 105.
      const size_t r = size_t(c) * h + y;
      if (p.Compression == ctPackedBits) {
        // A packed row that decodes short ends in zeros instead of remnants of the row before.
        std::fill(row, row + rowLength, 0);
        const uint8_t* s = packed.data() + rowStart[r];
        decoder.DecodeInit();
        decoder.Decode(s, row, int32_t(counts[r]), int32_t(rowLength));
      } else {
        Stream.Seek(rawStart + int64_t(r * rowLength));
        Stream.ReadBuffer(row, rowLength);
      }
      // Inks are stored inverted, 0 being full ink. Complementing single bytes is right for 16
      // bits too, as it complements the whole sample in either byte order.
      if (scheme == csCMYK)
        for (size_t k = 0; k < rowLength; ++k) row[k] = uint8_t(255 - row[k]);
      src.push_back({row, rowLength});
    }
    cm.ConvertRow(src, scanLine(int(y)), bytesPerLine(), w, 255);
    RowDone(y, h);
  }
  PhaseEnd();
}

// --- Paint Shop Pro ---

namespace {

constexpr const char* kPSPFormat = "PSP";
constexpr size_t kPSPHeader = 36;
constexpr const char kPSPSignature[] = "Paint Shop Pro Image File";
constexpr uint16_t kPaletteBlock = 2, kLayerStartBlock = 3, kLayerBlock = 4;

// Compares the 25 characters without regard to case; the terminating zero of the constant is not
// part of the test.
bool pspSignature(const uint8_t* h) {
  for (size_t i = 0; i < 25; ++i) {
    auto low = [](uint8_t c) { return c >= 'A' && c <= 'Z' ? uint8_t(c + 32) : c; };
    if (low(h[i]) != low(uint8_t(kPSPSignature[i]))) return false;
  }
  return true;
}

struct BlockHeader {
  uint16_t kind = 0;
  uint32_t length = 0;
  int64_t contents = 0;  // where the contents start
};

// False at the end of the stream or when the identifier is no block's.
bool readBlockHeader(TStream& s, uint32_t version, BlockHeader& b) {
  uint8_t h[14];
  // Version 3 headers carry 4 bytes more, yet the length used is the last field in both forms, at
  // offset 10 or 6.
  const size_t n = version == 3 ? 14 : 10;
  if (s.Read(h, n) != n || h[0] != '~') return false;
  b.kind = leser::le16(h + 4);
  b.length = leser::le32(h + n - 4);
  b.contents = s.Position();
  return true;
}

uint32_t readLE32(TStream& s) {
  uint8_t b[4];
  s.ReadBuffer(b, 4);
  return leser::le32(b);
}

}  // namespace

const TGraphicClassInfo TPSPGraphic::ClassInfo{
    "TPSPGraphic", &TPSPGraphic::CanLoad,
    []() -> std::unique_ptr<TRasterGraphic> { return std::make_unique<TPSPGraphic>(); }};

bool TPSPGraphic::CanLoad(TStream& Stream) {
  return leser::probe<kPSPHeader>(Stream, kPSPHeader,
                                  [](const uint8_t* h) { return pspSignature(h) && leser::le16(h + 32) >= 3; });
}

bool TPSPGraphic::ReadImageProperties(TStream& Stream, uint32_t ImageIndex) {
  TRasterGraphic::ReadImageProperties(Stream, ImageIndex);
  TImageProperties& p = FImageProperties;
  uint8_t h[kPSPHeader];
  Stream.ReadBuffer(h, kPSPHeader);
  if (!pspSignature(h) || leser::le16(h + 32) < 3) return false;
  p.Version = leser::le16(h + 32);
  BlockHeader b;
  if (!readBlockHeader(Stream, p.Version, b)) return false;
  // Later versions put a chunk length before the fields; it has to be consumed for the offsets
  // below to fit.
  if (p.Version > 3) readLE32(Stream);
  uint8_t a[42];
  Stream.ReadBuffer(a, sizeof a);
  // LoadFromStream starts its block walk from this position and does not seek back, so the stream
  // must be left right behind this block.
  Stream.Seek(b.contents + int64_t(b.length));
  const uint16_t depth = leser::le16(a + 19);
  if (depth == 24) {
    p.BitsPerSample = 8;
    p.SamplesPerPixel = 3;
    p.ColorScheme = csRGB;
  } else {
    // Depths other than 1, 4 and 8 are reported here all the same and refused when loading.
    p.BitsPerSample = uint8_t(std::min<uint16_t>(depth, 255));
    p.SamplesPerPixel = 1;
    p.ColorScheme = a[27] ? csG : csIndexed;
  }
  p.BitsPerPixel = uint8_t(std::min(255, p.SamplesPerPixel * p.BitsPerSample));
  p.Width = leser::le32(a);
  p.Height = leser::le32(a + 4);
  static const TCompressionType kinds[] = {ctNone, ctRLE, ctLZ77, ctJPEG};
  const uint16_t c = leser::le16(a + 17);
  p.Compression = c < 4 ? kinds[c] : ctUnknown;
  double res;
  std::memcpy(&res, a + 8, sizeof res);
  // Converts dots per centimetre to dots per inch: 100 becomes 254.
  if (a[16] == 2) res *= 2.54;
  p.XResolution = p.YResolution = float(res);
  return true;
}

void TPSPGraphic::LoadFromStream(TStream& Stream) {
  releaseImage();
  FStream = &Stream;
  FBasePosition = Stream.Position();
  if (!ReadImageProperties(Stream, 0)) GraphicErrorFmt(gesInvalidImage, {kPSPFormat});
  const TImageProperties& p = FImageProperties;
  const uint32_t version = p.Version, w = p.Width, h = p.Height;
  PhaseStart("Preparing...");
  TColorManager& cm = *FColorManager;
  size_t rowLength;
  switch (p.BitsPerSample) {
    case 1:
      rowLength = (size_t(w) + 7) / 8;
      break;
    case 4:
      rowLength = size_t(w) / 2 + 1;
      break;
    case 8:
      rowLength = w;
      break;
    default:
      GraphicErrorFmt(gesInvalidColorFormat, {kPSPFormat});
  }
  cm.SetSourceOptions({});
  cm.SetSourceBitsPerSample(p.BitsPerSample);
  cm.SetTargetBitsPerSample(p.BitsPerSample);
  cm.SetSourceSamplesPerPixel(p.SamplesPerPixel);
  cm.SetTargetSamplesPerPixel(p.SamplesPerPixel);
  cm.SetSourceColorScheme(p.ColorScheme);
  cm.SetTargetColorScheme(p.ColorScheme == csRGB ? csBGR : p.ColorScheme);
  setPixelFormat(cm.TargetPixelFormat());
  // Gray images need no palette block in the file; indexed ones get theirs during the block walk.
  if (p.ColorScheme == csG) setPalette(cm.CreateGrayscalePalette(false));
  // At least one plane: raw as it stands, packed two bytes a run of at most
  // 127, deflated at best 1032 bytes in one.
  const uint64_t planeBytes = uint64_t(rowLength) * h;
  // A plane of 1000 bytes needs at least (1000 + 126) / 127 = 8 runs, thus 16 packed bytes. JPEG
  // and unknown kinds demand nothing here and are refused once loadLayer meets a colour channel.
  RequireData(p.Compression == ctRLE    ? (planeBytes + 126) / 127 * 2
              : p.Compression == ctLZ77 ? planeBytes / 1032
                                        : p.Compression == ctNone ? planeBytes : 0,
              kPSPFormat);
  AllocateImage(w, h, kPSPFormat);
  PhaseEnd();

  auto unsupported = [&] { GraphicErrorFmt(gesInvalidImage, {kPSPFormat}); };
  // Loads the channels of a taken layer and converts them; the plane of
  // each kind (composite, red, green, blue) must cover every row.
  auto loadLayer = [&](uint16_t channelCount) {
    std::vector<uint8_t> planes[4];
    const uint64_t planeSize = uint64_t(rowLength) * h;
    for (uint16_t c = 0; c < channelCount; ++c) {
      BlockHeader cb;
      if (!readBlockHeader(Stream, version, cb)) unsupported();
      int64_t chunkEnd = 0;
      // The chunk length counts from the start of the contents and so includes itself; 0 in
      // chunkEnd means that none was found.
      if (version > 3) chunkEnd = cb.contents + int64_t(readLE32(Stream));
      uint8_t info[16];
      Stream.ReadBuffer(info, 12);
      if (version == 3) {
        // Version 3 files come in two layouts: the lengths at once, or after
        // a chunk length as in later versions. Without a chunk length the
        // block holds exactly the 12 bytes and the stored data.
        const uint32_t first = leser::le32(info);
        // Stored data of 500 bytes makes a plain block of 512, which matches first + 12. A block
        // of 516 that begins with 16 fails that test and is read as led by a chunk length; the
        // fields then move down by 4 bytes.
        if (uint64_t(first) + 12 != cb.length && first >= 16 && first <= cb.length) {
          Stream.ReadBuffer(info + 12, 4);
          std::memmove(info, info + 4, 12);
          chunkEnd = cb.contents + int64_t(first);
        }
      }
      if (chunkEnd) Stream.Seek(chunkEnd);
      const uint32_t packedLength = leser::le32(info), length = leser::le32(info + 4);
      const uint16_t kind = leser::le16(info + 10);
      if (kind <= 3) {
        // A plane declared longer than needed is cut, one declared shorter is refused, so a loaded
        // plane spans all h rows.
        if (length < planeSize) GraphicErrorFmt(gesCompression, {kPSPFormat});
        std::vector<uint8_t>& plane = planes[kind];
        plane = leser::buffer(planeSize, kPSPFormat);
        if (p.Compression == ctNone) {
          if (packedLength > length) GraphicErrorFmt(gesCompression, {kPSPFormat});
          Stream.ReadBuffer(plane.data(), std::min<size_t>(packedLength, plane.size()));
        } else if (p.Compression == ctRLE) {
          std::vector<uint8_t> packed = leser::readExact(Stream, packedLength, kPSPFormat);
          TPSPRLEDecoder decoder;
          const uint8_t* s = packed.data();
          decoder.Decode(s, plane.data(), int32_t(std::min<size_t>(packed.size(), INT32_MAX)),
                         int32_t(plane.size()));
        } else if (p.Compression == ctLZ77) {
          // A zlib stream a channel, inflated at once; what the decoder
          // refuses is a compression error, a short stream leaves the rest 0.
          std::vector<uint8_t> packed = leser::readExact(Stream, packedLength, kPSPFormat);
          TLZ77Decoder decoder(4, false);
          const uint8_t* s = packed.data();
          try {
            decoder.DecodeInit();
            decoder.Decode(s, plane.data(), int32_t(std::min<size_t>(packed.size(), INT32_MAX)),
                           int32_t(std::min<size_t>(plane.size(), INT32_MAX)));
            // -5 is zlib's buffer error, input used up or output full, and is tolerated.
            if (decoder.ZLibResult() < 0 && decoder.ZLibResult() != -5) CompressionError("LZ77");
            decoder.DecodeEnd();
          } catch (const ERasterCompression&) {
            GraphicErrorFmt(gesCompression, {kPSPFormat});
          }
        } else {
          GraphicErrorFmt(gesUnsupportedFeature,
                          {p.Compression == ctJPEG ? "JPEG compression" : "This compression", kPSPFormat});
        }
      }
      Stream.Seek(cb.contents + int64_t(cb.length));
    }
    // Ends the loading phase that the caller started for this layer.
    PhaseEnd();
    PhaseStart("Transfering...");
    const bool color = cm.TargetColorScheme() != csIndexed && cm.TargetColorScheme() != csG;
    const bool alpha = cm.TargetColorScheme() == csBGRA;
    // Plane 0 is the picture itself for gray and indexed images, but alpha, and therefore last, in
    // a four channel one.
    std::vector<int> order = color ? (alpha ? std::vector<int>{1, 2, 3, 0} : std::vector<int>{1, 2, 3})
                                   : std::vector<int>{0};
    // A channel missing from the layer leaves its plane empty, and the row pointers below would
    // point at nothing.
    for (int k : order)
      if (planes[k].empty()) GraphicErrorFmt(gesInvalidImage, {kPSPFormat});
    for (uint32_t y = 0; y < h; ++y) {
      std::vector<TColorManager::Plane> src;
      for (int k : order) src.push_back({planes[k].data() + size_t(y) * rowLength, rowLength});
      cm.ConvertRow(src, scanLine(int(y)), bytesPerLine(), w, 255);
      RowDone(y, h);
    }
    PhaseEnd();
  };

  BlockHeader b;
  while (readBlockHeader(Stream, version, b)) {
    const int64_t next = b.contents + int64_t(b.length);
    if (b.kind == kPaletteBlock) {
      if (version > 3) readLE32(Stream);
      // Only the first 256 entries can be shown; the rest is passed over.
      const uint32_t count = std::min<uint32_t>(readLE32(Stream), 256);
      uint8_t pal[4 * 256];
      Stream.ReadBuffer(pal, 4 * size_t(count));
      setPalette(cm.CreateColorPalette({{pal, 4 * size_t(count)}}, pfInterlaced8Quad, count, true));
    } else if (b.kind == kLayerStartBlock) {
      BlockHeader lb;
      // The position test keeps the walk from running into blocks behind the layer section.
      while (Stream.Position() < next && readBlockHeader(Stream, version, lb)) {
        const int64_t layerEnd = lb.contents + int64_t(lb.length);
        if (lb.kind != kLayerBlock) break;
        PhaseStart("Loading data...");
        bool taken;
        // Version 3 has a name field of fixed 256 bytes, later versions a 16-bit length before the
        // name. The byte after the name decides whether the layer is taken, with different
        // accepted values.
        if (version == 3) {
          uint8_t info[256 + 115];
          Stream.ReadBuffer(info, sizeof info);
          taken = info[256] == 0;
        } else {
          const int64_t chunkStart = Stream.Position();
          const uint32_t chunk = readLE32(Stream);
          uint8_t nl[2];
          Stream.ReadBuffer(nl, 2);
          Stream.Seek(Stream.Position() + leser::le16(nl));
          uint8_t info[115];
          Stream.ReadBuffer(info, sizeof info);
          // Passes over whatever the chunk holds beyond the 115 bytes read.
          Stream.Seek(chunkStart + int64_t(chunk));
          taken = info[0] <= 1;
        }
        if (!taken) {
          PhaseEnd();
          Stream.Seek(layerEnd);
          continue;
        }
        const int64_t bitmapChunk = Stream.Position();
        uint32_t bitmapChunkLength = version > 3 ? readLE32(Stream) : 0;
        uint8_t counts[4];
        Stream.ReadBuffer(counts, 4);
        // In version 3 a chunk length may come first, as in later versions:
        // read as counts it would give no channel at all.
        if (version == 3 && leser::le16(counts + 2) == 0 && leser::le32(counts) >= 8) {
          bitmapChunkLength = leser::le32(counts);
          Stream.ReadBuffer(counts, 4);
        }
        const uint16_t channelCount = leser::le16(counts + 2);
        // The image was allocated with 24 bits, so it is set up anew with alpha. This must precede
        // loadLayer, which reads the target scheme to choose its planes.
        if (channelCount > 3 && p.ColorScheme == csRGB) {
          cm.SetTargetColorScheme(csBGRA);
          cm.SetSourceColorScheme(csRGBA);
          cm.SetSourceSamplesPerPixel(4);
          cm.SetTargetSamplesPerPixel(4);
          setPixelFormat(plat::PixelFormat::pf32bit);
          AllocateImage(w, h, kPSPFormat);
        }
        if (bitmapChunkLength) Stream.Seek(bitmapChunk + int64_t(bitmapChunkLength));
        loadLayer(channelCount);
        // Only the first taken layer is shown; a palette block behind it is no longer read.
        return;
      }
    }
    // Also brings the stream forward after an early break from the layer loop.
    Stream.Seek(next);
  }
}
