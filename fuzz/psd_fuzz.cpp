// The Photoshop reader on any bytes (see rasterleser.h).
#include "imageformats/psd.h"
#include "rasterleser.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  rasterleser::saaten({".psd"});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  return rasterleser::pruefen<TPSDGraphic, false>(daten, groesse);
}
