// The RLA reader on any bytes (see rasterleser.h).
#include "imageformats/kleinformate.h"
#include "rasterleser.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  rasterleser::saaten({".rla"});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  // The probe keeps to revision $FFFE; the reader takes the same header layout whatever the revision.
  return rasterleser::pruefen<TRLAGraphic, false>(daten, groesse);
}
