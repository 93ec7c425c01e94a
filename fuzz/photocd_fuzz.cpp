// The Photo-CD reader on any bytes (see rasterleser.h). A pack is far longer
// than a fuzz input, so the input is spread over one: the first byte gives
// how much of the full length the pack has (in 256ths, 255 the whole pack),
// the next 6144 bytes are its header, the rest fills the base image, repeated.
#include <algorithm>
#include <vector>

#include "imageformats/sgi.h"
#include "rasterleser.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  rasterleser::saaten({".pcdf"});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  if (groesse < 1) return 0;
  constexpr size_t kopf = 6144, bild = 96 * 2048, voll = bild + 768 * 512 * 3 / 2;
  static std::vector<uint8_t> pack(voll);
  std::fill(pack.begin(), pack.end(), 0);
  const size_t h = std::min(kopf, groesse - 1);
  std::copy(daten + 1, daten + 1 + h, pack.begin());
  if (groesse > 1 + kopf)
    for (size_t i = bild, n = groesse - 1 - kopf; i < voll; i += n)
      std::copy(daten + 1 + kopf, daten + 1 + kopf + std::min(n, voll - i), pack.begin() + long(i));
  const size_t laenge = daten[0] == 255 ? voll : voll * daten[0] / 256;
  TMemoryStream s(pack.data(), laenge);
  rasterleser::pruefen<TPCDGraphic>(s);
  return 0;
}
