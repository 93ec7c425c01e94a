#pragma once
// Three small readers: Dr. Halo pictures with their palette files, Alias
// run-length images and Autodesk animator cels.
#include <string>

#include "imageformats/rastergraphic.h"

class TCUTGraphic : public TRasterGraphic {
 public:
  // CUT files have no signature: they are loaded by their extension only.
  static bool CanLoad(TStream&) { return false; }
  static const TGraphicClassInfo ClassInfo;
  bool ReadImageProperties(TStream& Stream, uint32_t ImageIndex) override;
  void LoadFromStream(TStream& Stream) override;
  // Takes the palette from the file of the same name with extension ".pal".
  void LoadFromFile(const std::string& FileName) override;
  void SetPaletteFile(const std::string& Name) { FPaletteFile = Name; }

 private:
  std::string FPaletteFile;
};

class TRLAGraphic : public TRasterGraphic {
 public:
  static bool CanLoad(TStream& Stream);
  static const TGraphicClassInfo ClassInfo;
  bool ReadImageProperties(TStream& Stream, uint32_t ImageIndex) override;
  void LoadFromStream(TStream& Stream) override;
};

class TAutodeskGraphic : public TRasterGraphic {
 public:
  static bool CanLoad(TStream& Stream);
  static const TGraphicClassInfo ClassInfo;
  bool ReadImageProperties(TStream& Stream, uint32_t ImageIndex) override;
  void LoadFromStream(TStream& Stream) override;
};
