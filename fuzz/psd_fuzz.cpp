// The Photoshop reader on any bytes (see rasterleser.h).
#include "imageformats/psd.h"
#include "rasterleser.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  rasterleser::saaten({".psd"});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  // The reader wants the exact signature and version 1: what the probe asks, case aside.
  return rasterleser::pruefen<TPSDGraphic>(daten, groesse);
}
