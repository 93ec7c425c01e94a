/*
 * Finds the TIFF preview inside a binary EPS file and leaves the decoding to the inherited TIFF
 * reader. Both reading methods take the stream's position as the header's start, have
 * LocatePreview check the header, then seek to the preview before they call the base class.
 */
#include "imageformats/eps.h"

#include "imageformats/leserhilfe.h"

namespace {
constexpr const char* kFormat = "EPS";
constexpr size_t kHeader = 30;
constexpr uint32_t kMagic = 0xC6D3D0C5;
}  // namespace

const TGraphicClassInfo TEPSGraphic::ClassInfo{
    "TEPSGraphic", &TEPSGraphic::CanLoad,
    []() -> std::unique_ptr<TRasterGraphic> { return std::make_unique<TEPSGraphic>(); }};

bool TEPSGraphic::CanLoad(TStream& Stream) {
  const int64_t pos = Stream.Position();
  return leser::probe<kHeader>(Stream, kHeader, [pos](const uint8_t* h) {
    return leser::le32(h) == kMagic && uint64_t(pos) + kHeader < leser::le32(h + 20) && leser::le32(h + 24) > 0;
  });
}

void TEPSGraphic::LocatePreview(TStream& Stream, uint32_t& Offset, uint32_t& Length) {
  // Taken before the read moves the stream, because the offset counts from here: base 100 and
  // offset 30 put the preview at 130.
  const int64_t base = Stream.Position();
  uint8_t h[kHeader];
  Stream.ReadBuffer(h, kHeader);
  Offset = leser::le32(h + 20);
  Length = leser::le32(h + 24);
  // A preview that starts inside the header or runs past the end is no
  // preview this reader can give.
  if (leser::le32(h) != kMagic || Offset < kHeader || Length == 0 ||
      uint64_t(base) + Offset + Length > uint64_t(Stream.Size()))
    GraphicErrorFmt(gesInvalidImage, {kFormat});
}

bool TEPSGraphic::ReadImageProperties(TStream& Stream, uint32_t ImageIndex) {
  const int64_t base = Stream.Position();
  uint32_t offset, length;
  LocatePreview(Stream, offset, length);
  // The TIFF reader measures its offsets from its base: the preview's start.
  FBasePosition = base + offset;
  Stream.Seek(FBasePosition);
  return TTIFFGraphic::ReadImageProperties(Stream, ImageIndex);
}

void TEPSGraphic::LoadFromStream(TStream& Stream) {
  const int64_t base = Stream.Position();
  uint32_t offset, length;
  LocatePreview(Stream, offset, length);
  // LocatePreview leaves the stream just past the header, so the preview must be sought. The
  // length served only for the bounds check.
  Stream.Seek(base + offset);
  TTIFFGraphic::LoadFromStream(Stream);
}
