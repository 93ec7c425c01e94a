#pragma once
// Truevision Targa pictures: reader and writer.
#include <vector>

#include "imageformats/rastergraphic.h"

namespace leser {
class RowsToFill;
}

class TTargaGraphic : public TRasterGraphic {
 public:
  static bool CanLoad(TStream& Stream);
  static const TGraphicClassInfo ClassInfo;
  bool ReadImageProperties(TStream& Stream, uint32_t ImageIndex) override;
  void LoadFromStream(TStream& Stream) override;
  // Appends the picture as a Targa file, run-length encoded or raw. 1- and
  // 4-bit pictures become 8-bit ones first; an empty picture writes nothing.
  void SaveToStream(std::vector<uint8_t>& Out, bool Compressed = true);

 private:
  // The run-length packets of the whole picture, into its rows.
  void decodeRuns(TStream& Stream, uint8_t Depth, leser::RowsToFill& Rows);
};
