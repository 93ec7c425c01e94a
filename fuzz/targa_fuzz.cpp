// The Targa reader on any bytes (see rasterleser.h).
#include "imageformats/targa.h"
#include "rasterleser.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  rasterleser::saaten({".tga"});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  // No signature: the probe also wants all the pixel data, which the reader does without.
  return rasterleser::pruefen<TTargaGraphic, false>(daten, groesse);
}
