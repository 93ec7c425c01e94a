#pragma once
// Reads the first image of a GIF file into an 8-bit palette bitmap.
#include "imageformats/rastergraphic.h"

class TGIFGraphic : public TRasterGraphic {
 public:
  static bool CanLoad(TStream& Stream);
  static const TGraphicClassInfo ClassInfo;
  bool ReadImageProperties(TStream& Stream, uint32_t ImageIndex) override;
  void LoadFromStream(TStream& Stream) override;

 private:
  static uint8_t SkipExtensions(TStream& Stream);
};
