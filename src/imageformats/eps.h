#pragma once
// The TIFF preview inside an Encapsulated PostScript file with the binary
// header of the DOS form.
#include <cstdint>

#include "imageformats/tiff.h"

class TEPSGraphic : public TTIFFGraphic {
 public:
  static bool CanLoad(TStream& Stream);
  static const TGraphicClassInfo ClassInfo;
  // Reads the 30-byte header at the stream's position and checks that the
  // preview lies within the stream; the invalid-format error otherwise.
  // Returns the preview's start, measured from the header's position, and
  // its length.
  static void LocatePreview(TStream& Stream, uint32_t& Offset, uint32_t& Length);
  // The properties of the preview.
  bool ReadImageProperties(TStream& Stream, uint32_t ImageIndex) override;
  // Loads the preview with the TIFF reader.
  void LoadFromStream(TStream& Stream) override;
};
