// zlib streams through the deflate decoder, with auto reset (TIFF strips)
// or as one stream over the calls (PNG); bit 2 of the second byte chooses.
#include "rasterdekoder.h"
#include "imageformats/packdecoders.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzhilfe::starten();
  if (fuzzhilfe::saatenerbeten())
    rasterdekoder::saaten("lz77", 40, 3,
                          {{0x78, 0x9C, 0xCB, 0x48, 0xCD, 0xC9, 0xC9, 0x07, 0x00, 0x06, 0x2C, 0x02, 0x15},
                           {0x78, 0x01, 0x01, 0x03, 0x00, 0xFC, 0xFF, 0x61, 0x62, 0x63, 0x02, 0x4D, 0x01, 0x27}});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  if (groesse < 2) return 0;
  TLZ77Decoder d(1, daten[1] & 4);
  rasterdekoder::pruefen(d, 1, daten, groesse);
  return 0;
}
