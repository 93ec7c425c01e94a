// LZW data of TIFF strips.
#include "rasterdekoder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzhilfe::starten();
  if (fuzzhilfe::saatenerbeten())
    rasterdekoder::saaten("tifflzw", 15, 0,
                          {{0x80, 0x01, 0xE0, 0x40, 0x80}, {0x80, 0x01, 0xE5, 0x80, 0x00}, {0x80, 0x40, 0x80}});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  // The decoder is built anew for each input, so what happens depends on that input's bytes and
  // not on a decoder object used before.
  TTIFFLZWDecoder d;
  rasterdekoder::pruefen(d, 1, daten, groesse);
  return 0;
}
