// Fax rows with end-of-line codes (TIFF compression 3). The second byte
// gives the row width (bits 2..7, times 3, plus 1) and the fill order (bit 1).
#include "rasterdekoder.h"
#include "imageformats/packdecoders.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzhilfe::starten();
  if (fuzzhilfe::saatenerbeten())
    rasterdekoder::saaten("fax3", 7, 8, {{0x00, 0x17, 0xA0}, {0x00, 0x1D, 0x9A, 0x8A}, {0x00, 0x10, 0x1F, 0x35, 0x00, 0x10}});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  if (groesse < 2) return 0;
  TCCITTFax3Decoder d(0, daten[1] & 2, false, uint32_t(daten[1] >> 2) * 3 + 1);
  rasterdekoder::pruefen(d, 1, daten, groesse);
  return 0;
}
