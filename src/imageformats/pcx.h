/*
 * Declares the graphic class that recognises PCX streams, takes their properties from the header
 * and loads the picture.
 */
#pragma once
// ZSoft Paintbrush pictures.
#include "imageformats/rastergraphic.h"

class TPCXGraphic : public TRasterGraphic {
 public:
  static bool CanLoad(TStream& Stream);
  static const TGraphicClassInfo ClassInfo;
  bool ReadImageProperties(TStream& Stream, uint32_t ImageIndex) override;
  void LoadFromStream(TStream& Stream) override;
};
