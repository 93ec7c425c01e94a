// Photo-CD residuals: the stream is the data after the first byte, which
// gives the row length (times 8, plus 1) for three small planes; samples are
// written only inside their plane.
#include <string>
#include <vector>

#include "fuzzhilfe.h"
#include "imageformats/packdecoders.h"
#include "imageformats/stream.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzhilfe::starten();
  if (fuzzhilfe::saatenerbeten()) {
    const uint8_t seed[] = {0, 0x00, 0x00, 0x00, 0x00, 0x05, 0xFF, 0xFF, 0xFE, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x00};
    fuzzhilfe::saat("row5", std::string(reinterpret_cast<const char*>(seed), sizeof seed));
    fuzzhilfe::saatenfertig();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  if (groesse < 1) return 0;
  const size_t row = size_t(daten[0]) * 8 + 1;
  std::vector<uint8_t> stream(daten + 1, daten + groesse);
  TMemoryStream s(stream);
  std::vector<uint8_t> luma(row * 8), c1(row * 4), c2(row * 4);
  TPCDPlanes planes;
  planes.Plane[0] = luma.data(), planes.Length[0] = luma.size();
  planes.Plane[1] = c1.data(), planes.Length[1] = c1.size();
  planes.Plane[2] = c2.data(), planes.Length[2] = c2.size();
  const uint8_t* src = reinterpret_cast<const uint8_t*>(&planes);
  TPCDDecoder d(s);
  d.Decode(src, nullptr, int32_t(row), 8);
  return 0;
}
