// LZW data of GIF pictures; bits 2..5 of the second byte give the initial
// code size (sizes outside 2..8 included).
#include "rasterdekoder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzhilfe::starten();
  // 8 = code size 2; 24 = code size 6.
  if (fuzzhilfe::saatenerbeten())
    rasterdekoder::saaten("giflzw", 15, 8, {{0x04, 0x7E, 0x05}, {0x8C, 0x2D, 0x99, 0x87, 0x2A, 0x1C, 0xDC, 0x33}});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  if (groesse < 2) return 0;
  TGIFLZWDecoder d(uint8_t((daten[1] >> 2) & 15));
  rasterdekoder::pruefen(d, 1, daten, groesse);
  return 0;
}
