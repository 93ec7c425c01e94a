#pragma once
// Reads the first image of a PNG file: every standard colour type and depth,
// both interlace methods, the five row filters, palette, gamma, background
// and transparency; the CRC of every chunk read is checked.
#include <cstdint>
#include <memory>
#include <vector>

#include "imageformats/packdecoders.h"
#include "imageformats/rastergraphic.h"

class TPNGGraphic : public TRasterGraphic {
 public:
  static constexpr uint32_t NoTransparentColor = 0x1FFFFFFF;
  static bool CanLoad(TStream& Stream);
  static const TGraphicClassInfo ClassInfo;
  bool ReadImageProperties(TStream& Stream, uint32_t ImageIndex) override;
  void LoadFromStream(TStream& Stream) override;

  // As TColor: red in the low byte.
  uint32_t BackgroundColor() const { return FBackgroundColor; }
  uint32_t TransparentColor() const { return FTransparentColor; }
  // Alpha of each palette entry (256 values) when the file gives them.
  const std::vector<uint8_t>& Transparency() const { return FTransparency; }

 private:
  struct TPNGChunkHeader {
    uint32_t Length = 0;
    uint8_t ChunkType[4] = {0, 0, 0, 0};
  };
  bool IsChunk(const char* Name) const;
  void ReadChunkHeader();
  void LoadChunkData();
  void SkipChunk();
  uint8_t SetupColorDepth();
  void DecodeImage();
  void ReadRow(uint8_t* Row, size_t Length);
  void TakeBackground();
  void TakeTransparency();
  uint16_t Level(const uint8_t* P) const;

  std::unique_ptr<TLZ77Decoder> FDecoder;
  uint32_t FIDATSize = 0;
  std::vector<uint8_t> FRawBuffer;
  const uint8_t* FCurrentSource = nullptr;
  TPNGChunkHeader FHeader;
  uint32_t FCurrentCRC = 0;
  uint8_t FSourceBPP = 1;
  bool FHavePixelFormat = false;
  std::vector<uint8_t> FPLTE;  // the palette chunk as stored
  std::vector<uint8_t> FTransparency;
  uint32_t FTransparentColor = NoTransparentColor;
  uint32_t FBackgroundColor = 0xFFFFFF;
  uint8_t FColorType = 0, FBitDepth = 0;
};
