// Run-length lines of CUT pictures.
#include "rasterdekoder.h"

// Hands each input to a fresh decoder, so nothing held in the decoder object carries over between
// runs; seeds are written only on request.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzhilfe::starten();
  if (fuzzhilfe::saatenerbeten())
    rasterdekoder::saaten(
        "cutrle", 4, 1,
        {{9, 0, 0x83, 0x09, 0x02, 0x01, 0x02, 0x00}, {9, 0, 0x85, 0x09, 0x02, 0x01, 0x02, 0x00, 4, 0, 0x81, 1, 0}});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  TCUTRLEDecoder d;
  rasterdekoder::pruefen(d, 1, daten, groesse);
  return 0;
}
