/*
 * Turns the first image of a strip-based TIFF stream into bitmap rows. ReadImageProperties reads
 * the header, walks to a directory and fills FImageProperties from its tags; LoadFromStream then
 * checks them, sets up the colour manager, the palette and a decoder, and works strip by strip. A
 * strip is read, unpacked and cut into rows; each row is freed of its predictor and converted into
 * the next bitmap line. The tag readers share FStream, FBasePosition, FIFD and the byte-order
 * option, so none of them works before the header has been read. Helpers at the top map tag
 * numbers to enums and bound the sizes involved.
 */
#include "imageformats/tiff.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <set>

#include "imageformats/decoders.h"
#include "imageformats/leserhilfe.h"

namespace {

constexpr const char* kFormat = "TIF/TIFF";
constexpr const char* kCompressionScheme = "The compression scheme is";

// TIFF 6.0 value sizes; SRATIONAL, FLOAT and DOUBLE by their standard sizes.
size_t valueSize(uint16_t type) {
  // A size of 0 marks an unknown type; readValues then returns an empty list, and the caller falls
  // back to its default.
  switch (type) {
    case 1: case 2: case 6: case 7: return 1;
    case 3: case 8: return 2;
    case 4: case 9: case 11: return 4;
    case 5: case 10: case 12: return 8;
    default: return 0;
  }
}

// Each byte with its bits in the opposite order.
void reverseBytes(uint8_t* p, size_t n) {
  // The table is built on the first call and kept. Bit b moves to bit 7 - b, so 0x01 becomes 0x80
  // and 0x06 becomes 0x60.
  static const auto table = [] {
    std::array<uint8_t, 256> t{};
    for (unsigned i = 0; i < 256; ++i) {
      unsigned r = 0;
      for (unsigned b = 0; b < 8; ++b)
        if (i & (1u << b)) r |= 0x80u >> b;
      t[i] = uint8_t(r);
    }
    return t;
  }();
  for (size_t i = 0; i < n; ++i) p[i] = table[p[i]];
}

// The fewest bytes the pixel data can be stored in, by the best ratio of
// the compression: raw data as they stand, a PackBits run two bytes for 128,
// an LZW code (12 bits) at most 4096 bytes, deflate at best 1032 to one, a
// fax row at least a bit, a JPEG block of 8 x 8 luminance samples at least a
// bit, a Thunderscan byte a run of at most 63 pixels. Unknown: nothing.
uint64_t leastStoredBytes(const TImageProperties& p) {
  // Rows are rounded up to whole bytes before multiplying: 10 pixels of 1 bit take (10 + 7) / 8 =
  // 2 bytes a row. The cast makes the whole product 64 bits wide.
  const uint64_t raw = (uint64_t(p.BitsPerSample) * p.SamplesPerPixel * p.Width + 7) / 8 * p.Height;
  switch (p.Compression) {
    case ctNone: return raw;
    case ctPackedBits: return (raw + 127) / 128 * 2;
    // 12 bits for 4096 bytes are 1.5 / 4096, or 3 / 8192: 8192 raw bytes need at least two codes,
    // which are 3 bytes.
    case ctLZW: return raw * 3 / 8192;
    case ctLZ77: return raw / 1032;
    case ctFax3: case ctFaxRLE: case ctFax4: case ctFaxRLEW: return uint64_t(p.Height) / 8;
    // One bit for 64 samples is one byte for 512.
    case ctJPEG: return uint64_t(p.Width) * p.Height / 512;
    case ctThunderscan: return uint64_t(p.Width) * p.Height / 63;
    default: return 0;
  }
}

uint16_t get16(const uint8_t* p, bool big) { return big ? uint16_t(p[0] << 8 | p[1]) : uint16_t(p[1] << 8 | p[0]); }
// Each byte is widened before the shift, since a byte of 0x80 or more shifted by 24 would not fit
// a signed int.
uint32_t get32(const uint8_t* p, bool big) {
  return big ? uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]
             : uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

// A scheme named here need not be readable: LoadFromStream refuses those it has no decoder for,
// together with ctUnknown.
TCompressionType compressionOf(uint32_t v) {
  switch (v) {
    case 1: return ctNone;
    case 2: return ctFaxRLE;
    case 3: return ctFax3;
    case 4: return ctFax4;
    case 5: return ctLZW;
    case 6: return ctOJPEG;
    case 7: return ctJPEG;
    // Both deflate codes lead to the same decoder.
    case 8: case 32946: return ctLZ77;
    case 32766: return ctNext;
    case 32771: return ctFaxRLEW;
    case 32773: return ctPackedBits;
    case 32809: return ctThunderscan;
    case 32895: return ctIT8CTPAD;
    case 32896: return ctIT8LW;
    case 32897: return ctIT8MP;
    case 32898: return ctIT8BL;
    case 32908: return ctPixarFilm;
    case 32909: return ctPixarLog;
    case 32947: return ctDCS;
    case 34661: return ctJBIG;
    default: return ctUnknown;
  }
}

TColorScheme schemeOf(uint8_t photometric, uint32_t samples) {
  // The sample count matters for RGB alone, where a fourth sample makes it RGBA. Values 0 and 1
  // are both grey; which end is white is kept apart in ioMinIsWhite.
  switch (photometric) {
    case 0: case 1: return csG;
    case 2: return samples < 4 ? csRGB : csRGBA;
    case 3: return csIndexed;
    case 5: return csCMYK;
    case 6: return csYCbCr;
    case 8: return csCIELab;
    default: return csUnknown;
  }
}

// Horizontal differencing of 16-bit samples, in the file's byte order.
void depredict16(uint8_t* p, size_t length, size_t samples, size_t pixels, bool big) {
  // Counts the samples that have a left neighbour, cut to what the row holds. Four RGB pixels are
  // 24 bytes: the caller passes 3 pixels, so 3 * 3 = 9, and 24 / 2 - 3 = 9 as well. The comparison
  // keeps the unsigned subtraction from wrapping on a very short row.
  size_t n = std::min(pixels * samples, length / 2 > samples ? length / 2 - samples : 0);
  // The order must be left to right, because each sum is the left neighbour of a later sample.
  // Sums wrap at 65536, which undoes differences that wrapped when they were stored.
  for (size_t i = 0; i < n; ++i) {
    uint8_t* a = p + 2 * i;
    uint8_t* b = p + 2 * (i + samples);
    uint16_t v = uint16_t(get16(a, big) + get16(b, big));
    if (big) b[0] = uint8_t(v >> 8), b[1] = uint8_t(v);
    else b[0] = uint8_t(v), b[1] = uint8_t(v >> 8);
  }
}

}  // namespace

const TGraphicClassInfo TTIFFGraphic::ClassInfo{
    "TTIFFGraphic", &TTIFFGraphic::CanLoad,
    []() -> std::unique_ptr<TRasterGraphic> { return std::make_unique<TTIFFGraphic>(); }};

bool TTIFFGraphic::CanLoad(TStream& Stream) {
  int64_t pos = Stream.Position();
  bool yes = false;
  if (Stream.Size() - pos > 8) {
    uint8_t h[8];
    if (Stream.Read(h, 8) == 8 && ((h[0] == 'I' && h[1] == 'I') || (h[0] == 'M' && h[1] == 'M'))) {
      bool big = h[0] == 'M';
      int32_t first = int32_t(get32(h + 4, big));
      yes = get16(h + 2, big) == 42 && first < Stream.Size() - pos;
    }
  }
  // The position is put back whatever the answer, so the caller can go on from the same place.
  Stream.Seek(pos);
  return yes;
}

// The option bit is set by ReadImageProperties from the first header byte; read16, read32 and the
// entry readers depend on it.
bool TTIFFGraphic::bigEndian() const { return FImageProperties.Options & (1u << ioBigEndian); }

uint16_t TTIFFGraphic::read16() {
  uint8_t b[2];
  FStream->ReadBuffer(b, 2);
  return get16(b, bigEndian());
}

uint32_t TTIFFGraphic::read32() {
  uint8_t b[4];
  FStream->ReadBuffer(b, 4);
  return get32(b, bigEndian());
}

// Entries keep their value field as a 32-bit number in the file's order of
// values: inline values are taken from it value by value (see readValues).
void TTIFFGraphic::ReadDirectory(uint32_t Offset) {
  FStream->Seek(FBasePosition + Offset);
  uint16_t n = read16();
  // An entry has 12 bytes: tag 2, type 2, count 4, value field 4. The 16-bit count keeps the block
  // below 800 KB.
  std::vector<uint8_t> raw(size_t(n) * 12);
  FStream->ReadBuffer(raw.data(), raw.size());
  const bool big = bigEndian();
  FIFD.assign(n, TIFDEntry{});
  for (size_t i = 0; i < n; ++i) {
    const uint8_t* r = raw.data() + 12 * i;
    TIFDEntry& e = FIFD[i];
    e.Tag = get16(r, big);
    e.DataType = get16(r + 2, big);
    e.DataLength = get32(r + 4, big);
    // Short inline values sit at the front of the field in either byte order, so the raw bytes are
    // needed beside the number. A big-endian 16-bit 8 is stored as 00 08 00 00: read from Raw it
    // is 8, while Offset becomes 0x00080000.
    std::memcpy(e.Raw, r + 8, 4);
    e.Offset = get32(r + 8, big);
  }
  // FindEntry searches by bisection and needs this order. The sort is stable, so of several
  // entries with the same tag the first in the file is the one found.
  std::stable_sort(FIFD.begin(), FIFD.end(), [](const TIFDEntry& a, const TIFDEntry& b) { return a.Tag < b.Tag; });
}

bool TTIFFGraphic::FindEntry(uint16_t Tag, size_t& Index) const {
  auto it = std::lower_bound(FIFD.begin(), FIFD.end(), Tag, [](const TIFDEntry& e, uint16_t t) { return e.Tag < t; });
  // Index is written on success only; after false it still holds what the caller had in it.
  if (it == FIFD.end() || it->Tag != Tag) return false;
  Index = size_t(it - FIFD.begin());
  return true;
}

std::vector<uint32_t> TTIFFGraphic::readValues(const TIFDEntry& e, size_t Limit) {
  std::vector<uint32_t> r;
  const size_t size = valueSize(e.DataType);
  if (size == 0 || e.DataLength == 0) return r;
  const bool big = bigEndian();
  uint64_t count = std::min<uint64_t>(e.DataLength, Limit);
  auto decode = [&](const uint8_t* p) -> uint32_t {
    switch (size) {
      case 1: return p[0];
      case 2: return get16(p, big);
      default: return get32(p, big);  // for 8-byte values the numerator
    }
  };
  // The full DataLength decides where the values are, not the count cut by Limit. Three 16-bit
  // values take 6 bytes and lie elsewhere in the file, even when just the first is wanted.
  if (uint64_t(e.DataLength) * size <= 4) {
    for (uint64_t i = 0; i < count; ++i) r.push_back(decode(e.Raw + i * size));
    return r;
  }
  FStream->Seek(FBasePosition + e.Offset);
  // Cutting the count before the buffer is made keeps a huge DataLength from asking for more
  // memory than the stream has bytes left.
  count = std::min<uint64_t>(count, uint64_t(FStream->Remaining()) / size);
  std::vector<uint8_t> raw(size_t(count * size));
  FStream->ReadBuffer(raw.data(), raw.size());
  r.reserve(size_t(count));
  for (uint64_t i = 0; i < count; ++i) r.push_back(decode(raw.data() + i * size));
  return r;
}

// A tag with several values gives its first.
uint32_t TTIFFGraphic::GetCardinalValueAndCount(uint16_t Tag, uint32_t Default, uint32_t& Count) {
  size_t i;
  Count = 0;
  if (!FindEntry(Tag, i)) return Default;
  const TIFDEntry& e = FIFD[i];
  Count = e.DataLength;
  // Only integer types count as cardinal. For text, fractions and floats the default is returned,
  // though Count already tells the entry's length.
  switch (e.DataType) {
    case 1: case 3: case 4: case 6: case 8: case 9: break;
    default: return Default;
  }
  std::vector<uint32_t> v = readValues(e, 1);
  return v.empty() ? Default : v[0];
}

uint32_t TTIFFGraphic::GetCardinalValue(uint16_t Tag, uint32_t Default) {
  uint32_t count;
  return GetCardinalValueAndCount(Tag, Default, count);
}

double TTIFFGraphic::GetFloatValue(uint16_t Tag, double Default) {
  std::vector<float> v = GetFloatList(Tag);
  // Unlike GetCardinalValue, a tag with several values gives the default here, not its first
  // value.
  return v.size() == 1 ? double(v[0]) : Default;
}

std::vector<uint32_t> TTIFFGraphic::GetCardinalList(uint16_t Tag) {
  size_t i;
  if (!FindEntry(Tag, i)) return {};
  return readValues(FIFD[i]);
}

std::vector<uint8_t> TTIFFGraphic::GetByteList(uint16_t Tag) {
  std::vector<uint32_t> v = GetCardinalList(Tag);
  // Each value keeps its low 8 bits.
  return std::vector<uint8_t>(v.begin(), v.end());
}

std::vector<float> TTIFFGraphic::GetFloatList(uint16_t Tag) {
  size_t i;
  std::vector<float> r;
  if (!FindEntry(Tag, i)) return r;
  const TIFDEntry& e = FIFD[i];
  const bool big = bigEndian();
  // Fractions are read here because readValues would deliver the numerators alone. At 8 bytes each
  // they never fit into the value field, so Offset is always a position. 299 / 1000 gives 0.299; a
  // denominator of 0 gives 0.
  if (e.DataType == 5 || e.DataType == 10) {
    FStream->Seek(FBasePosition + e.Offset);
    uint64_t count = std::min<uint64_t>(e.DataLength, uint64_t(FStream->Remaining()) / 8);
    for (uint64_t k = 0; k < count; ++k) {
      uint8_t b[8];
      FStream->ReadBuffer(b, 8);
      uint32_t n = get32(b, big), d = get32(b + 4, big);
      if (e.DataType == 10)
        r.push_back(int32_t(d) == 0 ? 0.0f : float(double(int32_t(n)) / double(int32_t(d))));
      else
        r.push_back(d == 0 ? 0.0f : float(double(n) / double(d)));
    }
    return r;
  }
  if (e.DataType == 11) {
    for (uint32_t v : readValues(e)) {
      float f;
      // The number already has its bytes in order; its bits are the float and must be copied, not
      // converted.
      std::memcpy(&f, &v, 4);
      r.push_back(f);
    }
    return r;
  }
  if (e.DataType == 12) return r;  // doubles are not used by the reader
  for (uint32_t v : readValues(e)) r.push_back(float(v));
  return r;
}

bool TTIFFGraphic::ReadImageProperties(TStream& Stream, uint32_t ImageIndex) {
  TRasterGraphic::ReadImageProperties(Stream, ImageIndex);
  FStream = &Stream;
  FIFD.clear();
  TImageProperties& p = FImageProperties;
  Stream.Seek(FBasePosition);
  uint8_t h[8];
  Stream.ReadBuffer(h, 8);
  if (!((h[0] == 'I' && h[1] == 'I') || (h[0] == 'M' && h[1] == 'M'))) return false;
  // This has to come before the first multi-byte value is read, since bigEndian() looks at this
  // bit.
  if (h[0] == 'M') p.Options |= uint8_t(1u << ioBigEndian);
  const bool big = bigEndian();
  p.Version = get16(h + 2, big);
  p.FirstIFD = get32(h + 4, big);
  if (p.Version != 42) return false;

  // Walk to the image's directory; a chain that comes back on itself ends.
  uint32_t ifd = p.FirstIFD;
  std::set<uint32_t> seen{ifd};
  // A directory is a 2-byte count, that many entries of 12 bytes and the 4-byte offset of the next
  // one. An offset of 0 ends the chain, so ImageIndex is then past the last image.
  for (uint32_t k = 0; k < ImageIndex; ++k) {
    Stream.Seek(FBasePosition + ifd);
    uint16_t n = read16();
    Stream.Seek(Stream.Position() + 12 * int64_t(n));
    ifd = read32();
    if (ifd == 0 || !seen.insert(ifd).second) return false;
  }
  ReadDirectory(ifd);

  p.Width = GetCardinalValue(256, 0);
  p.Height = GetCardinalValue(257, 0);
  if (p.Width == 0 || p.Height == 0) return false;
  p.RowsPerStrip = GetCardinalList(278);
  // A missing tag or the largest 32-bit number means that the whole picture is one strip.
  if (p.RowsPerStrip.empty() || p.RowsPerStrip[0] == 0xFFFFFFFFu) p.RowsPerStrip = {p.Height};
  uint32_t spp = GetCardinalValue(277, 1), bps = GetCardinalValue(258, 1);
  // The fields are one byte wide. Clamping makes 257 samples 255, which LoadFromStream refuses; a
  // bare cast would make it a plausible 1.
  p.SamplesPerPixel = uint8_t(std::min<uint32_t>(spp, 255));
  p.BitsPerSample = uint8_t(std::min<uint32_t>(bps, 255));
  p.TileWidth = GetCardinalValue(322, 0);
  p.TileLength = GetCardinalValue(323, 0);
  if (p.TileWidth && p.TileLength) p.Options |= uint8_t(1u << ioTiled);
  std::vector<uint32_t> extra = GetCardinalList(338);
  // all_of is true for an empty list, so the test for emptiness is needed to keep pictures without
  // extra samples free of alpha.
  p.HasAlpha = !extra.empty() && std::all_of(extra.begin(), extra.end(), [](uint32_t v) { return v <= 2; });
  p.BitsPerPixel = uint8_t(std::min<uint32_t>(uint32_t(p.BitsPerSample) * p.SamplesPerPixel, 255));
  // A file without a compression tag is uncompressed.
  p.Compression = compressionOf(GetCardinalValue(259, 1));
  uint8_t photometric = uint8_t(GetCardinalValue(262, 0));
  p.ColorScheme = schemeOf(photometric, p.SamplesPerPixel);
  if (photometric == 0) p.Options |= uint8_t(1u << ioMinIsWhite);
  p.JPEGColorMode = 0;
  p.JPEGTablesMode = 3;
  p.PlanarConfig = GetCardinalValue(284, 0);
  p.XResolution = float(GetFloatValue(282, 0));
  p.YResolution = float(GetFloatValue(283, 0));
  // Unit 3 is the centimetre. The resolution is kept per inch: 118.11 per centimetre times 2.54 is
  // about 300.
  if (GetCardinalValue(296, 2) == 3) {
    p.XResolution *= 2.54f;
    p.YResolution *= 2.54f;
  }
  p.Predictor = int32_t(GetCardinalValue(317, 0));
  if (GetCardinalValue(266, 1) == 2) p.Options |= uint8_t(1u << ioReversed);
  if (photometric == 6) {
    p.YCbCrSubSampling = GetByteList(530);
    // Without two factors the chroma planes count as halved in both directions, the default of the
    // standard.
    if (p.YCbCrSubSampling.size() < 2) p.YCbCrSubSampling = {2, 2};
    FYCbCrPositioning = GetCardinalValue(531, 1);
    FYCbCrCoefficients = GetFloatList(529);
    if (FYCbCrCoefficients.size() < 3) FYCbCrCoefficients = {0.299f, 0.587f, 0.114f};
  }
  return true;
}

void TTIFFGraphic::LoadFromStream(TStream& Stream) {
  releaseImage();
  FStream = &Stream;
  // Every offset in the file counts from this position, which lets a TIFF inside another file be
  // read in place.
  FBasePosition = Stream.Position();
  // The TIFF header's own properties, also where a derived reader (EPS) has
  // positioned the stream at a TIFF inside its file.
  if (!TTIFFGraphic::ReadImageProperties(Stream, 0)) GraphicErrorFmt(gesInvalidImage, {kFormat});
  TImageProperties& p = FImageProperties;
  if (p.Options & (1u << ioTiled)) GraphicErrorFmt(gesUnsupportedFeature, {"Tiled images are", kFormat});
  FProgressRect = {0, 0, 0, 1};
  Progress(TProgressStage::psStarting, 0, false, FProgressRect, "Preparing...");
  std::unique_ptr<TDecoder> decoder;
  // Runs on each way out, exceptions included. The decoder is held by reference because it is
  // created later, and finish is declared after it so that DecodeEnd still finds it alive. An
  // exception leaving a destructor during unwinding would end the program, so the decoder's error
  // is swallowed.
  struct Finish {
    TTIFFGraphic* g;
    std::unique_ptr<TDecoder>& d;
    ~Finish() {
      g->Progress(TProgressStage::psEnding, 0, false, g->FProgressRect, "");
      if (d) {
        try {
          d->DecodeEnd();
        } catch (const ERasterCompression&) {
        }
      }
    }
  } finish{this, decoder};

  std::vector<uint32_t> offsets = GetCardinalList(273), counts = GetCardinalList(279);
  // Every strip needs its place and its length.
  if (offsets.empty() || counts.size() < offsets.size()) GraphicErrorFmt(gesInvalidImage, {kFormat});
  const uint32_t bps = p.BitsPerSample, spp = p.SamplesPerPixel;
  // This also turns away the clamped 255 and limits a pixel to 4 samples of 16 bits, or 8 bytes,
  // on which the row sizes below rely.
  if (!(bps == 1 || bps == 2 || bps == 4 || bps == 8 || bps == 16) || spp < 1 || spp > 4)
    GraphicErrorFmt(gesInvalidColorFormat, {kFormat});
  // With a single sample there is just one plane, so the separate layout is the same as the joint
  // one and is accepted.
  if (p.PlanarConfig == 2 && spp > 1) GraphicErrorFmt(gesUnsupportedFeature, {"Separate sample planes are", kFormat});

  const bool big = bigEndian();
  TColorManager& cm = *FColorManager;
  TConvertOptions source;
  if (big) source.include(coNeedByteSwap);
  const bool jpeg = p.Compression == ctJPEG || p.Compression == ctOJPEG;
  TColorScheme sourceScheme = p.ColorScheme, targetScheme;
  // The JPEG library delivers blue, green, red (or grey as it stands).
  if (jpeg && spp >= 3) sourceScheme = csBGR;
  // The source scheme says how the samples arrive, the target scheme how the bitmap keeps them.
  // Palette indices with alpha arrive as csGA, yet the target stays csIndexed so that the colour
  // map is still read below.
  switch (sourceScheme) {
    case csIndexed:
      targetScheme = csIndexed;
      if (p.HasAlpha) sourceScheme = csGA;
      break;
    case csRGB: targetScheme = csBGR; break;
    case csRGBA: targetScheme = csBGRA; break;
    case csCMY: case csCMYK: case csCIELab: case csYCbCr: targetScheme = csBGR; break;
    default: targetScheme = sourceScheme;
  }
  if (p.ColorScheme == csCIELab) source.include(coLabByteRange);
  cm.SetSourceOptions(source);
  // 2-bit samples go into a 4-bit bitmap; palette indices are spread first.
  const bool spreadIndices = bps == 2 && targetScheme == csIndexed;
  // The colour manager is told what it will receive: after spreading, indices have 4 bits, while
  // 2-bit grey comes in unchanged. 16-bit samples are reduced to 8.
  cm.SetSourceBitsPerSample(spreadIndices ? 4 : int(bps));
  cm.SetTargetBitsPerSample(bps == 16 ? 8 : bps == 2 ? 4 : int(bps));
  cm.SetSourceColorScheme(sourceScheme);
  cm.SetTargetColorScheme(targetScheme);
  cm.SetSourceSamplesPerPixel(int(spp));
  cm.SetTargetSamplesPerPixel(sourceScheme == csCMYK ? 3 : int(spp));

  setPixelFormat(sourceScheme == csGA ? plat::PixelFormat::pf8bit : cm.TargetPixelFormat());
  // Comes before AllocateImage, so that the claimed dimensions are measured against the data
  // before memory is taken for them.
  RequireData(leastStoredBytes(p), kFormat);
  AllocateImage(p.Width, p.Height, kFormat, false);
  leser::RowsToFill targetRows(*this, false);
  FProgressRect.Right = int32_t(p.Width);

  if (targetScheme == csIndexed) {
    size_t i;
    if (FindEntry(320, i) && FIFD[i].DataLength > 0) {
      // At most three full maps of the sample depth, and never more than
      // 256 colours.
      uint64_t n = FIFD[i].DataLength;
      // The map has three values per colour: 4-bit pixels allow up to 3 * 16 = 48 values, 8-bit
      // pixels 768. The shift is capped at 16, and the limit of 768 holds for 16-bit samples too.
      if (n % 3 != 0 || n > 3 * (uint64_t(1) << std::min<uint32_t>(bps, 16)) || n > 768)
        GraphicErrorFmt(gesInvalidPalette, {kFormat});
      std::vector<uint32_t> v = readValues(FIFD[i]);
      // readValues cuts its list at the end of the stream, so a different size means that part of
      // the map is absent.
      if (v.size() != n) GraphicErrorFmt(gesInvalidPalette, {kFormat});
      // The map as stored, so that the colour manager swaps it like samples.
      FPalette.assign(v.size(), 0);
      for (size_t k = 0; k < v.size(); ++k) {
        // Rebuilds the two bytes in file order whatever the machine's own order: 0x1234 becomes 12
        // 34 in a big-endian file and 34 12 otherwise.
        uint8_t b[2] = {uint8_t(big ? v[k] >> 8 : v[k]), uint8_t(big ? v[k] : v[k] >> 8)};
        std::memcpy(&FPalette[k], b, 2);
      }
      // The map holds all reds, then all greens, then all blues. With 768 values the planes start
      // at 0, 256 and 512 and have 512 bytes each.
      const size_t third = v.size() / 3;
      auto plane = [&](size_t k) {
        return TColorManager::Plane{reinterpret_cast<const uint8_t*>(FPalette.data() + k * third), third * 2};
      };
      setPalette(cm.CreateColorPalette({plane(0), plane(1), plane(2)}, pfPlane16Triple, uint32_t(third), false));
    }
  } else if (targetScheme == csG || targetScheme == csGA || sourceScheme == csGA) {
    setPalette(cm.CreateGrayscalePalette(p.Options & (1u << ioMinIsWhite)));
  } else if (sourceScheme == csYCbCr) {
    // JPEG data with three or more samples do not get here, since their source scheme was set to
    // csBGR above.
    cm.SetYCbCrParameters(FYCbCrCoefficients, p.YCbCrSubSampling[0], p.YCbCrSubSampling[1]);
  }

  // Rows start on a byte boundary: 5 pixels of 4 bits are 20 bits and take 3 bytes.
  const uint64_t rowBytes = (uint64_t(bps) * spp * p.Width + 7) / 8;
  p.BytesPerLine = uint32_t(rowBytes);
  // Differencing works on whole 8- or 16-bit samples only.
  const bool predict = p.Compression != ctNone && p.Predictor == 2 && (bps == 8 || bps == 16);

  // Raw data leave the decoder empty, and the strip loop tests for that.
  switch (p.Compression) {
    case ctNone: break;
    case ctPackedBits: decoder = std::make_unique<TPackbitsRLEDecoder>(); break;
    case ctLZW: decoder = std::make_unique<TTIFFLZWDecoder>(); break;
    case ctFax3: {
      uint32_t t4 = GetCardinalValue(292, 0);
      // Two-dimensional rows are not decoded.
      if (t4 & 1) GraphicErrorFmt(gesUnsupportedFeature, {kCompressionScheme, kFormat});
      decoder = std::make_unique<TCCITTFax3Decoder>(int32_t(t4), p.Options & (1u << ioReversed), false, p.Width);
      break;
    }
    case ctFaxRLE:
    case ctFaxRLEW:
      decoder = std::make_unique<TCCITTMHDecoder>(int32_t(GetCardinalValue(292, 0)), p.Options & (1u << ioReversed),
                                                  p.Compression == ctFaxRLEW, p.Width);
      break;
    case ctLZ77: decoder = std::make_unique<TLZ77Decoder>(1, true); break;
    case ctJPEG:
      // The decoder is given a pointer to the properties, so the shared tables are put there
      // before any decoding starts.
      p.JPEGTables = GetByteList(347);
      decoder = std::make_unique<TTIFFJPEGDecoder>(&p, OnWarning);
      break;
    case ctThunderscan: decoder = std::make_unique<TThunderDecoder>(p.Width); break;
    default: GraphicErrorFmt(gesUnsupportedFeature, {kCompressionScheme, kFormat});
  }
  // Fax and Thunder data are one sample of 1 or 4 bits.
  if ((dynamic_cast<TCCITTDecoder*>(decoder.get()) && (bps != 1 || spp != 1)) ||
      (p.Compression == ctThunderscan && (bps != 4 || spp != 1)))
    GraphicErrorFmt(gesInvalidColorFormat, {kFormat});

  try {
    if (decoder) decoder->DecodeInit();
  } catch (const ERasterCompression& e) {
    GraphicError(e.what());
  }
  Progress(TProgressStage::psEnding, 0, false, FProgressRect, "");
  Progress(TProgressStage::psStarting, 0, false, FProgressRect, "Transfering...");
  p.CurrentRow = 0;
  p.CurrentStrip = 0;
  p.StripCount = int32_t(std::min<size_t>(offsets.size(), INT32_MAX));

  // Fill order 2 (lowest bit first) reverses every stored byte, whatever
  // the compression. The fax decoders read such bits themselves; JPEG data
  // are left as they are by their writers.
  const bool reverseBits =
      (p.Options & (1u << ioReversed)) && !dynamic_cast<TCCITTDecoder*>(decoder.get()) && !jpeg;
  // Declared outside the loop so that their memory is used again for the next strip.
  std::vector<uint8_t> strip, packed, spread;
  if (spreadIndices) spread.resize(size_t(rowBytes) * 2);
  const int64_t fileSize = Stream.Size();
  for (size_t i = 0; i < offsets.size() && p.CurrentRow < p.Height; ++i) {
    p.CurrentStrip = int32_t(i);
    // The last entry serves all later strips, so a single value covers the usual file. With 100
    // rows in strips of 64, the second strip also gets room for 64 rows, but the row loop stops
    // after 36.
    uint64_t rows = p.RowsPerStrip[std::min(i, p.RowsPerStrip.size() - 1)];
    rows = std::min<uint64_t>(rows, p.Height);
    const uint64_t stripSize = rows * rowBytes;  // within the pixel budget
    // A strip of no rows has nothing to give and is passed over.
    if (stripSize == 0) continue;
    // Inflated strips are written straight into the buffer and only what
    // the data did not fill is cleared; other strips start cleared.
    auto* inflater = dynamic_cast<TLZ77Decoder*>(decoder.get());
    try {
      if (inflater)
        strip.resize(size_t(stripSize));
      else
        strip.assign(size_t(stripSize), 0);
    } catch (const std::bad_alloc&) {
      GraphicErrorFmt(gesInvalidImage, {kFormat});
    }
    Stream.Seek(FBasePosition + offsets[i]);
    if (decoder) {
      // What the file holds of the strip; a count past its end is cut.
      uint64_t n = std::min<uint64_t>(counts[i], uint64_t(std::max<int64_t>(0, fileSize - Stream.Position())));
      // Decode takes its lengths as 32-bit signed numbers.
      n = std::min<uint64_t>(n, INT32_MAX);
      packed.resize(size_t(n));
      Stream.ReadBuffer(packed.data(), packed.size());
      if (reverseBits) reverseBytes(packed.data(), packed.size());
      const uint8_t* src = packed.data();
      try {
        decoder->Decode(src, strip.data(), int32_t(n), int32_t(std::min<uint64_t>(stripSize, INT32_MAX)));
      } catch (const ERasterCompression& e) {
        GraphicError(e.what());
      }
      if (inflater) {
        // -5 is zlib's Z_BUF_ERROR: input or output ran out. That is let through, so a strip that
        // ends early keeps the rows it has; other negative results are errors.
        if (inflater->ZLibResult() < 0 && inflater->ZLibResult() != -5) GraphicErrorFmt(gesCompression, {kFormat});
        // The cap keeps the start of the cleared range inside the buffer.
        const size_t left = std::min<size_t>(inflater->AvailableOutput(), strip.size());
        std::fill(strip.end() - std::ptrdiff_t(left), strip.end(), uint8_t(0));
      }
    } else {
      // A strip that the file cuts short leaves the rest of the buffer at the zeros set above.
      Stream.Read(strip.data(), strip.size());
      if (reverseBits) reverseBytes(strip.data(), strip.size());
    }
    for (uint64_t at = 0; p.CurrentRow < p.Height && at + rowBytes <= stripSize; at += rowBytes) {
      uint8_t* row = strip.data() + at;
      // Differences must be undone before conversion, as they apply to stored samples. Each row
      // starts anew: its first pixel is stored in full, hence Width - 1.
      if (predict) {
        if (bps == 16)
          depredict16(row, size_t(rowBytes), spp, p.Width - 1, big);
        else if (spp == 3)
          Depredict3(row, size_t(rowBytes), p.Width - 1);
        else if (spp == 4)
          Depredict4(row, size_t(rowBytes), p.Width - 1);
        else if (spp == 1)
          Depredict1(row, size_t(rowBytes), p.Width - 1);
        else
          for (size_t k = spp; k < size_t(rowBytes); ++k) row[k] = uint8_t(row[k] + row[k - spp]);
      }
      uint8_t* line = targetRows.next();
      if (spreadIndices) {
        Spread2To4(row, size_t(rowBytes), spread.data(), spread.size());
        cm.ConvertRow(spread.data(), spread.size(), line, bytesPerLine(), p.Width, 255);
      } else {
        cm.ConvertRow(row, size_t(rowBytes), line, bytesPerLine(), p.Width, 255);
      }
      ++p.CurrentRow;
      // Without the 64-bit cast, CurrentRow * 100 would overflow from about 42.9 million rows on.
      Progress(TProgressStage::psRunning, uint8_t(uint64_t(p.CurrentRow) * 100 / p.Height), false, FProgressRect, "");
      // The rectangle is one row high and moves down with the row just finished.
      FProgressRect.Top += 1;
      FProgressRect.Bottom += 1;
    }
  }
}
