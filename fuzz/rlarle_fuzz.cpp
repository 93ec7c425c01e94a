// Run-length data of RLA pictures.
#include "rasterdekoder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzhilfe::starten();
  if (fuzzhilfe::saatenerbeten()) rasterdekoder::saaten("rlarle", 4, 1, {{0x02, 0x08, 0xFE, 0x01, 0x02}, {0x7F, 0x08}});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  // This decoder takes no settings from the input, so no byte is read here before pruefen gets the
  // data and its size.
  TRLADecoder d;
  rasterdekoder::pruefen(d, 1, daten, groesse);
  return 0;
}
