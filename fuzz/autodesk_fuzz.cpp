// The Autodesk reader on any bytes (see rasterleser.h).
#include "imageformats/kleinformate.h"
#include "rasterleser.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  rasterleser::saaten({".cel"});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  // The reader needs the header, its magic, 8-bit cells and the palette: all the probe asks.
  return rasterleser::pruefen<TAutodeskGraphic>(daten, groesse);
}
