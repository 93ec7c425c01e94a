// The PCX reader on any bytes (see rasterleser.h).
#include "imageformats/pcx.h"
#include "rasterleser.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  rasterleser::saaten({".pcx"});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  // The probe names versions 0, 2, 3 and 5; the reader also reads 1 and 4, whose headers are alike.
  return rasterleser::pruefen<TPCXGraphic, false>(daten, groesse);
}
