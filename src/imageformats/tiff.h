#pragma once
// Reads the first image of a TIFF file (strips, both byte orders) into a
// bitmap. Tiled images and TIFF writing are not supported.
#include <cstdint>
#include <vector>

#include "imageformats/packdecoders.h"
#include "imageformats/rastergraphic.h"

class TTIFFGraphic : public TRasterGraphic {
 public:
  static bool CanLoad(TStream& Stream);
  static const TGraphicClassInfo ClassInfo;
  bool ReadImageProperties(TStream& Stream, uint32_t ImageIndex) override;
  void LoadFromStream(TStream& Stream) override;
  // TIFF files are never written: the stream stays unchanged.
  void SaveToStream(TStream&) {}
  // Receives the warnings of the decoders (a JPEG strip that ends early).
  TDecoderWarning OnWarning;

  struct TIFDEntry {
    uint16_t Tag = 0, DataType = 0;
    uint32_t DataLength = 0, Offset = 0;
    uint8_t Raw[4] = {0, 0, 0, 0};  // the value field as stored
  };

 protected:
  bool FindEntry(uint16_t Tag, size_t& Index) const;
  uint32_t GetCardinalValue(uint16_t Tag, uint32_t Default);
  uint32_t GetCardinalValueAndCount(uint16_t Tag, uint32_t Default, uint32_t& Count);
  double GetFloatValue(uint16_t Tag, double Default);
  std::vector<uint32_t> GetCardinalList(uint16_t Tag);
  std::vector<uint8_t> GetByteList(uint16_t Tag);
  std::vector<float> GetFloatList(uint16_t Tag);

  std::vector<TIFDEntry> FIFD;
  std::vector<uint16_t> FPalette;
  uint32_t FYCbCrPositioning = 1;
  std::vector<float> FYCbCrCoefficients;

 private:
  void ReadDirectory(uint32_t Offset);
  uint16_t read16();
  uint32_t read32();
  bool bigEndian() const;
  // Values of an entry, one at a time in the file's byte order; the count is
  // cut to what the file can hold.
  std::vector<uint32_t> readValues(const TIFDEntry& e, size_t Limit = SIZE_MAX);
};
