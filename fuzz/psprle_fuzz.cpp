// Run-length data of Paint Shop Pro pictures.
#include "rasterdekoder.h"

// Runs the Paint Shop Pro run-length decoder through the shared check; the seeds ask for five
// bytes in each of two calls.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzhilfe::starten();
  if (fuzzhilfe::saatenerbeten()) rasterdekoder::saaten("psprle", 4, 1, {{0x83, 0x04, 0x02, 0x05, 0x06}, {0x03, 5}});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  TPSPRLEDecoder d;
  rasterdekoder::pruefen(d, 1, daten, groesse);
  return 0;
}
