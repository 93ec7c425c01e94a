// The editor's drawing files (.mcd, every version, also the open-ended list):
// a refused file leaves the drawing, its undo list and its saved state as
// they were; a file read saves to a file that reads back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzzhilfe.h"
#include "minicad/mincad.h"
#include "platform/textfile.h"
#include "util/globale.h"

namespace {

tmincad* editor = nullptr;

bool geladen(tmincad& m, const std::string& name, bool kommeausladen) {
  plat::TextFile f;
  f.openRead(name);
  m.kommeausladen = kommeausladen;
  m.ladenstumm = true;
  const bool ok = m.load(f, false, false, false, true);
  m.kommeausladen = false;
  return ok;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzhilfe::starten();
  ucollecstarten();
  startordner = fuzzhilfe::ordner();
  editor = new tmincad("Fuzz", nullptr, 3);
  if (fuzzhilfe::saatenerbeten()) {
    fuzzhilfe::grundzeichnung(*editor);
    fuzzhilfe::saat("aktuell.mcd", fuzzhilfe::gespeichert(*editor, "saat.mcd"));
    for (const char* n : {"version1.mcd", "version2.mcd", "version3.mcd", "version4.mcd", "version45.mcd"})
      fuzzhilfe::saat(n, fuzzhilfe::lesen(std::string(TVK_FUZZ_TESTDATA) + "minicad/" + n));
    fuzzhilfe::saat("offen.mcd", "MINCAD0005\n3\n" + std::string(110, ' ') + "\n-9876\n1 & 4\n1\n0 0 5 5 0.2 0 0 0 0 5 0 0 20\n4\n0\n");
    fuzzhilfe::saatenfertig();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  tmincad& m = *editor;
  mincadversion = groesse % 2 == 1 ? 2 : 1;
  fuzzhilfe::grundzeichnung(m);
  const std::string vorher = fuzzhilfe::zeichnungszustand(m);
  const std::string datei = fuzzhilfe::datei("fuzz.mcd", daten, groesse);
  if (!geladen(m, datei, groesse % 3 == 0)) {
    const std::string nachher = fuzzhilfe::zeichnungszustand(m);
    FUZZ_PRUEFE(nachher == vorher, "a refused drawing file changed the drawing, " + fuzzhilfe::unterschied(vorher, nachher));
    return 0;
  }
  const std::string eins = fuzzhilfe::gespeichert(m, "eins.mcd");
  FUZZ_PRUEFE(geladen(m, fuzzhilfe::ordner() + "eins.mcd", false), "a saved drawing does not load: " + m.ladefehler);
  const std::string zwei = fuzzhilfe::gespeichert(m, "zwei.mcd");
  FUZZ_PRUEFE(eins == zwei, fuzzhilfe::unterschied(eins, zwei));
  return 0;
}
