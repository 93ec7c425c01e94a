// The CUT reader on any bytes (see rasterleser.h). The first two bytes give
// the length n of the palette file (little-endian), the next n bytes are the
// palette file, the rest is the CUT file.
#include <algorithm>

#include "imageformats/kleinformate.h"
#include "rasterleser.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  rasterleser::saaten({".cutf"});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  if (groesse < 2) return 0;
  const size_t n = std::min<size_t>(daten[0] | (daten[1] << 8), groesse - 2);
  TCUTGraphic g;
  g.SetPaletteFile(n ? fuzzhilfe::datei("palette", daten + 2, n) : std::string());
  TMemoryStream s(daten + 2 + n, groesse - 2 - n);
  FUZZ_PRUEFE(!TCUTGraphic::CanLoad(s), "CUT recognised by content");
  try {
    g.LoadFromStream(s);
  } catch (const EInvalidGraphic&) {
    return 0;
  } catch (const EReadError&) {
    return 0;
  }
  if (!g.empty()) FUZZ_PRUEFE(g.palette().size() <= 256, "palette too long");
  return 0;
}
