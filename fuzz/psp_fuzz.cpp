// The Paint Shop Pro reader on any bytes (see rasterleser.h).
#include "imageformats/psd.h"
#include "rasterleser.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  rasterleser::saaten({".psp"});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  return rasterleser::pruefen<TPSPGraphic>(daten, groesse);
}
