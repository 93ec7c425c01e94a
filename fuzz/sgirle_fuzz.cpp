// Run-length rows of SGI pictures, 8 or 16 bits a sample (bit 2 of the
// second byte chooses).
#include "rasterdekoder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzhilfe::starten();
  if (fuzzhilfe::saatenerbeten())
    rasterdekoder::saaten("sgi", 7, 0,
                          {{0x83, 1, 2, 3, 0x05, 7, 0x00},
                           {0x7F, 7, 0x83, 1, 2, 3, 0},
                           {0x00, 0x82, 0x12, 0x34, 0x56, 0x78, 0x00, 0x02, 0xAB, 0xCD, 0, 0}});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  if (groesse < 2) return 0;
  TSGIRLEDecoder d(daten[1] & 4 ? 16 : 8);
  rasterdekoder::pruefen(d, 1, daten, groesse);
  return 0;
}
