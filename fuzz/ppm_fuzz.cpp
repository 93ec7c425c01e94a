// The portable map reader on any bytes (see rasterleser.h).
#include "imageformats/ppm.h"
#include "rasterleser.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  rasterleser::saaten({".ppm", ".pgm", ".pbm"});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  return rasterleser::pruefen<TPPMGraphic, false>(daten, groesse);
}
