// Modified Huffman fax rows (TIFF compressions 2 and 32771). The second byte
// gives the row width (bits 3..7, times 5, plus 1), the fill order (bit 1)
// and word alignment (bit 2).
#include "rasterdekoder.h"
#include "imageformats/packdecoders.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzhilfe::starten();
  if (fuzzhilfe::saatenerbeten())
    rasterdekoder::saaten("mh", 3, 8, {{0x7A, 0x00, 0x35, 0x14}, {0xD9, 0xA8, 0x00, 0x35, 0x14}});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  if (groesse < 2) return 0;
  TCCITTMHDecoder d(0, daten[1] & 2, daten[1] & 4, uint32_t(daten[1] >> 3) * 5 + 1);
  rasterdekoder::pruefen(d, 1, daten, groesse);
  return 0;
}
