// The settings file: a refused file changes none of the values the program
// writes back; a file read is written, read and written again to the same
// bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/einstellungen.h"
#include "datensatz.h"
#include "fuzzhilfe.h"

namespace {

// The default values as file bytes, kept in memory so that a run can restore them whatever the
// scratch files hold by then.
std::string basis;

std::string geschrieben(const std::string& stamm) {
  const std::string name = fuzzhilfe::ordner() + stamm;
  einstellungendateischreiben(name);
  return fuzzhilfe::lesen(name);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzhilfe::starten();
  fuzzhilfe::datensatzanlegen();
  standardwerte();
  basis = geschrieben("basis.ini");
  if (fuzzhilfe::saatenerbeten()) {
    fuzzhilfe::saat("start.ini", basis);
    fuzzhilfe::saatenfertig();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  const std::string datei = fuzzhilfe::datei("fuzz.ini", daten, groesse);
  const std::string vorher = geschrieben("vorher.ini");
  // The parity of the size picks the second argument, so both values are tried without spending an
  // input byte: 7 bytes pass true, 8 pass false.
  if (!einstellungendateilesen(datei, groesse % 2 == 1)) {
    const std::string nachher = geschrieben("vergleich.ini");
    FUZZ_PRUEFE(nachher == vorher, "a refused settings file changed values, " + fuzzhilfe::unterschied(vorher, nachher));
    return 0;
  }
  // An accepted file may change values, so eins is compared with what its own reload writes, not
  // with vorher.
  const std::string eins = geschrieben("eins.ini");
  FUZZ_PRUEFE(einstellungendateilesen(fuzzhilfe::ordner() + "eins.ini", false), "written settings do not load:\n" + eins);
  const std::string zwei = geschrieben("zwei.ini");
  FUZZ_PRUEFE(eins == zwei, fuzzhilfe::unterschied(eins, zwei));
  // Restores the defaults for the next input. The refused path leaves without this, having just
  // shown the written values unchanged.
  fuzzhilfe::datei("basis.ini", basis);
  FUZZ_PRUEFE(einstellungendateilesen(fuzzhilfe::ordner() + "basis.ini", false), "");
  return 0;
}
