// PCX run-length data.
#include "rasterdekoder.h"

// Runs the PCX run-length decoder through the shared check; the seeds' parameters 4 and 1 ask for
// five bytes in each of two calls.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzhilfe::starten();
  if (fuzzhilfe::saatenerbeten())
    rasterdekoder::saaten("pcxrle", 4, 1, {{0xC3, 0x55, 0xC0, 0x55, 0x41}, {0xFF, 0x09, 0x41}});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  TPCXRLEDecoder d;
  rasterdekoder::pruefen(d, 1, daten, groesse);
  return 0;
}
