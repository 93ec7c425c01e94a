// The portable map reader on any bytes (see rasterleser.h).
#include "imageformats/ppm.h"
#include "rasterleser.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  rasterleser::saaten({".ppm", ".pgm", ".pbm"});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  // The probe wants more than 10 bytes; smaller maps such as "P1 1 1 0" are read whole.
  return rasterleser::pruefen<TPPMGraphic, false>(daten, groesse);
}
