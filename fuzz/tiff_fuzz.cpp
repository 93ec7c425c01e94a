// The TIFF reader on any bytes (see rasterleser.h), seeded with the TIFF
// files of the tests.
#include "imageformats/tiff.h"
#include "rasterleser.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzhilfe::starten();
  rasterleser::saaten(".tif");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  rasterleser::pruefen<TTIFFGraphic>(daten, groesse);
  return 0;
}
