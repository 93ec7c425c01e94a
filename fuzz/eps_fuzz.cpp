// The EPS reader on any bytes (see rasterleser.h).
#include "imageformats/eps.h"
#include "rasterleser.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  rasterleser::saaten({".eps"});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  return rasterleser::pruefen<TEPSGraphic>(daten, groesse);
}
