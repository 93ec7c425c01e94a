#pragma once
// Silicon Graphics images (raw or run-length, 8 or 16 bits a sample) and the
// base image of a Photo-CD image pack.
#include <vector>

#include "imageformats/rastergraphic.h"

class TSGIGraphic : public TRasterGraphic {
 public:
  static bool CanLoad(TStream& Stream);
  static const TGraphicClassInfo ClassInfo;
  bool ReadImageProperties(TStream& Stream, uint32_t ImageIndex) override;
  void LoadFromStream(TStream& Stream) override;

 private:
  std::vector<uint32_t> FRowStart, FRowSize;
};

class TPCDGraphic : public TRasterGraphic {
 public:
  static bool CanLoad(TStream& Stream);
  static const TGraphicClassInfo ClassInfo;
  bool ReadImageProperties(TStream& Stream, uint32_t ImageIndex) override;
  void LoadFromStream(TStream& Stream) override;
  // Doubles a plane of W x H samples, D bytes apart from row to row, in
  // place to 2W x 2H; Plane holds Length bytes.
  static void DoublePlane(uint8_t* Plane, size_t Length, uint32_t W, uint32_t H, uint32_t D);
};
