// The PNG reader on any bytes (see rasterleser.h), seeded with the PNG
// files of the tests.
#include "imageformats/png.h"
#include "rasterleser.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzhilfe::starten();
  rasterleser::saaten(".png");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  rasterleser::pruefen<TPNGGraphic>(daten, groesse);
  return 0;
}
