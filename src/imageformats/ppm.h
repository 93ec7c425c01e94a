#pragma once
// Portable bitmaps, gray maps and pixel maps, plain (text) and raw.
#include <array>

#include "imageformats/rastergraphic.h"

class TPPMGraphic : public TRasterGraphic {
 public:
  static bool CanLoad(TStream& Stream);
  static const TGraphicClassInfo ClassInfo;
  bool ReadImageProperties(TStream& Stream, uint32_t ImageIndex) override;
  void LoadFromStream(TStream& Stream) override;

 private:
  uint8_t GetByte();
  uint8_t PeekByte();
  // The next whitespace-separated number; comments count as whitespace.
  uint32_t GetNumber(uint32_t Limit);
  // The kind digit of the magic "P1" .. "P6"; 0 without a "P".
  uint8_t ReadMagic();
  void ReadHeader(uint8_t Kind, uint32_t& Width, uint32_t& Height, uint32_t& MaxVal);
  void EmptyBuffer() { FIndex = FEnd = 0; }

  std::array<uint8_t, 4096> FBuffer{};
  size_t FIndex = 0, FEnd = 0;
};
