// The profile table of the steel design, read alone or appended to the
// shipped one. A refused file leaves the table as it was; a table read never
// holds more rows than the reader accepts; written, read and written again it
// gives the same bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "calc/bodin1993.h"
#include "fuzzhilfe.h"
#include "platform/textfile.h"

namespace {

// The shipped table is read once at start and kept as the starting point of each run. A run works
// on a copy, into which the fuzz file is read as a replacement or an addition, depending on the
// lowest bit of the first byte. An accepted table is written, read into an empty one and written
// again, and the two files are compared.
t_bodin_en1993* stahl = nullptr;
tbohltraeger_1993 ausgeliefert;
int32_t ausgeliefertanz = 0;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzhilfe::starten();
  stahl = new t_bodin_en1993();
  // A shipped table that cannot be read does not stop the harness; the runs then start from what
  // ausgeliefert and ausgeliefertanz hold.
  try {
    stahl->profdateilesen(TVK_FUZZ_RESOURCES "Kestramond M DADA-Lsw 2018.tbw_qrv", false, ausgeliefertanz,
                          ausgeliefert);
  } catch (const plat::IoError&) {
  }
  if (fuzzhilfe::saatenerbeten()) {
    const std::string t = fuzzhilfe::lesen(TVK_FUZZ_RESOURCES "Kestramond M DADA-Lsw 2018.tbw_qrv");
    fuzzhilfe::saat("ausgeliefert", 0, t);
    tbohltraeger_1993 klein(ausgeliefert.begin(), ausgeliefert.begin() + std::min<size_t>(4, ausgeliefert.size()));
    if (klein.size() > 1) {
      // A table has one entry more than its count of profiles, so four entries are written with a
      // count of 3.
      stahl->profdateischreiben(fuzzhilfe::ordner() + "klein.tbw_qrv", int32_t(klein.size()) - 1, klein);
      const std::string k = fuzzhilfe::lesen(fuzzhilfe::ordner() + "klein.tbw_qrv");
      fuzzhilfe::saat("klein", 0, k);
      fuzzhilfe::saat("klein_anhaengen", 1, k);
    }
    fuzzhilfe::saatenfertig();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  if (groesse < 1) return 0;
  const bool anhaengen = daten[0] & 1;
  const std::string datei = fuzzhilfe::datei("tabelle.tbw_qrv", daten + 1, groesse - 1);
  // Copies, because reading changes its arguments and the next run needs the shipped table
  // unaltered.
  tbohltraeger_1993 a = ausgeliefert;
  int32_t anza = ausgeliefertanz;
  bool gelesen = false;
  try {
    gelesen = stahl->profdateilesen(datei, anhaengen, anza, a);
  } catch (const plat::IoError&) {
  }
  // A return of false and an IoError both count as refusal; the check compares the count and the
  // size, not the rows.
  if (!gelesen) {
    FUZZ_PRUEFE(anza == ausgeliefertanz && a.size() == ausgeliefert.size(), "refused file changed the table");
    return 0;
  }
  FUZZ_PRUEFE(anza >= 1 && anza <= t_bodin_en1993::maxprofile && a.size() == size_t(anza) + 1,
              std::to_string(anza));
  const std::string eins = fuzzhilfe::ordner() + "eins.tbw_qrv", zwei = fuzzhilfe::ordner() + "zwei.tbw_qrv";
  stahl->profdateischreiben(eins, anza, a);
  tbohltraeger_1993 b;
  int32_t anzb = 0;
  bool wieder = false;
  try {
    // Read without appending, so the count must come back equal to anza even when the fuzz file
    // was appended.
    wieder = stahl->profdateilesen(eins, false, anzb, b);
  } catch (const plat::IoError& e) {
    fuzzhilfe::verletzt("written table does not load", e.what());
  }
  FUZZ_PRUEFE(wieder && anzb == anza, "");
  stahl->profdateischreiben(zwei, anzb, b);
  FUZZ_PRUEFE(fuzzhilfe::lesen(eins) == fuzzhilfe::lesen(zwei), "");
  return 0;
}
