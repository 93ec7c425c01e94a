// The SGI reader on any bytes (see rasterleser.h).
#include "imageformats/sgi.h"
#include "rasterleser.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  rasterleser::saaten({".sgi"});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  // The probe wants more than the 512-byte header; the reader reads a header alone as a black picture.
  return rasterleser::pruefen<TSGIGraphic, false>(daten, groesse);
}
