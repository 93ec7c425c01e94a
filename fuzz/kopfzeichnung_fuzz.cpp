// The page editor's drawings (.KPF, every version, also as the data file's
// block): a refused file leaves the drawing, its undo list and its saved
// state as they were; a file read saves to a file that reads back to the
// same bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzzhilfe.h"
#include "minicad/kopcad.h"
#include "platform/textfile.h"
#include "util/globale.h"

namespace {

tkopcad* editor = nullptr;

// The page editor's starting drawing: the editor's, on an A4-wide page.
void grundzeichnung(tkopcad& m) {
  fuzzhilfe::grundzeichnung(m);
  m.kopfbreiteinmm = 210.0;
}

bool geladen(tkopcad& m, const std::string& name, bool fuerebene) {
  plat::TextFile f;
  f.openRead(name);
  m.ladenstumm = true;
  return m.load(f, false, fuerebene, false, true);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzhilfe::starten();
  ucollecstarten();
  startordner = fuzzhilfe::ordner();
  editor = new tkopcad("Fuzz", nullptr, 3);
  if (fuzzhilfe::saatenerbeten()) {
    grundzeichnung(*editor);
    fuzzhilfe::saat("aktuell.KPF", fuzzhilfe::gespeichert(*editor, "saat.KPF"));
    for (const char* n : {"kopfdaten.kpf", "kopcad1.kpf", "kopcad1_5.kpf", "kopcad3.kpf", "kopcad4.kpf"})
      fuzzhilfe::saat(n, fuzzhilfe::lesen(std::string(TVK_FUZZ_TESTDATA) + "minicad/" + n));
    fuzzhilfe::saatenfertig();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  tkopcad& m = *editor;
  mincadversion = groesse % 2 == 1 ? 2 : 1;
  grundzeichnung(m);
  const std::string vorher = fuzzhilfe::zeichnungszustand(m);
  const std::string datei = fuzzhilfe::datei("fuzz.KPF", daten, groesse);
  if (!geladen(m, datei, groesse % 3 == 0)) {
    const std::string nachher = fuzzhilfe::zeichnungszustand(m);
    FUZZ_PRUEFE(nachher == vorher, "a refused page drawing changed the drawing, " + fuzzhilfe::unterschied(vorher, nachher));
    return 0;
  }
  const std::string eins = fuzzhilfe::gespeichert(m, "eins.KPF");
  FUZZ_PRUEFE(geladen(m, fuzzhilfe::ordner() + "eins.KPF", false), "a saved page drawing does not load: " + m.ladefehler);
  const std::string zwei = fuzzhilfe::gespeichert(m, "zwei.KPF");
  FUZZ_PRUEFE(eins == zwei, fuzzhilfe::unterschied(eins, zwei));
  return 0;
}
