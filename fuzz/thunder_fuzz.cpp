// ThunderScan 4-bit rows; the second byte gives the row width (bits 2..7,
// plus 1).
#include "rasterdekoder.h"
#include "imageformats/packdecoders.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzhilfe::starten();
  if (fuzzhilfe::saatenerbeten())
    rasterdekoder::saaten("thunder", 5, 12, {{0xC5, 0x41}, {0xC7, 0x03, 0xC2, 0x9F, 0x3F, 0x03}});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  if (groesse < 2) return 0;
  TThunderDecoder d(uint32_t(daten[1] >> 2) + 1);
  rasterdekoder::pruefen(d, 1, daten, groesse);
  return 0;
}
