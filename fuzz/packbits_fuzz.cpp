// PackBits run-length data (TIFF, Photoshop).
#include "rasterdekoder.h"

// Runs the PackBits decoder through the shared fenced-buffer check; the seeds' parameters 5 and 0
// ask for six bytes in a single call.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzhilfe::starten();
  if (fuzzhilfe::saatenerbeten())
    rasterdekoder::saaten("packbits", 5, 0,
                          {{0xFE, 0xAA, 0x02, 0x80, 0x00, 0x2A}, {0x80, 0x00, 0x11}, {0xF0, 7, 0x03, 1, 2, 3, 4}});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  TPackbitsRLEDecoder d;
  rasterdekoder::pruefen(d, 1, daten, groesse);
  return 0;
}
