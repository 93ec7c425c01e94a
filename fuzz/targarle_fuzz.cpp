// Targa run-length data of every pixel depth (bits 2..4 of the second byte
// choose 8, 15, 16, 24 or 32 bits, other values a depth the decoder refuses),
// and the encoder: what it writes decodes to the pixels it was given.
#include <cstring>
#include <vector>

#include "rasterdekoder.h"

namespace {
const uint32_t tiefen[8] = {8, 15, 16, 24, 32, 0, 12, 64};
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzhilfe::starten();
  // 12 = 24 bits.
  if (fuzzhilfe::saatenerbeten())
    rasterdekoder::saaten("targa", 2, 12, {{0x82, 1, 2, 3}, {0x01, 1, 2, 3, 4, 5, 6, 0x85, 9, 9, 9}, {0x80, 1, 2}});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  if (groesse < 2) return 0;
  const uint32_t tiefe = tiefen[(daten[1] >> 2) & 7];
  const size_t p = tiefe == 8 ? 1 : tiefe == 15 || tiefe == 16 ? 2 : tiefe == 24 ? 3 : tiefe == 32 ? 4 : 1;
  TTargaRLEDecoder d(tiefe);
  rasterdekoder::pruefen(d, p, daten, groesse);
  if (tiefe == 0 || tiefe > 32 || tiefe == 12) return 0;
  const uint32_t anzahl = uint32_t((groesse - 2) / p);
  std::vector<uint8_t> pixel(daten + 2, daten + 2 + anzahl * p);
  std::vector<uint8_t> gepackt(TTargaRLEDecoder::MaxEncodedSize(anzahl, tiefe));
  uint32_t geschrieben = 0;
  TTargaRLEDecoder e(tiefe);
  e.Encode(pixel.data(), gepackt.data(), anzahl, geschrieben);
  FUZZ_PRUEFE(geschrieben <= gepackt.size(), "encoder wrote past its bound");
  std::vector<uint8_t> zurueck(pixel.size());
  const uint8_t* s = gepackt.data();
  TTargaRLEDecoder r(tiefe);
  r.Decode(s, zurueck.data(), int32_t(geschrieben), int32_t(anzahl));
  FUZZ_PRUEFE(zurueck == pixel, "encoded pixels do not decode to themselves");
  FUZZ_PRUEFE(s == gepackt.data() + geschrieben, "decoder stopped before the encoded end");
  return 0;
}
