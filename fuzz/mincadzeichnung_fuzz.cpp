// The editor's drawing files (.mcd, every version, also the open-ended list):
// a refused file leaves the drawing, its undo list and its saved state as
// they were; a file read saves to a file that reads back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "cadmodel/objektdatei.h"
#include "fuzzhilfe.h"
#include "minicad/mincad.h"
#include "platform/textfile.h"
#include "util/globale.h"

namespace {

tmincad* editor = nullptr;

std::string zustand(tmincad& m) {
  std::vector<std::string> z;
  for (int32_t i = 0; i < m.CObjektliste->Count(); ++i) objektsatzschreiben(*m.CObjektliste->get(i), z);
  std::string s = std::to_string(m.CUndoliste->Count()) + (m.objektesave ? " gesichert\n" : "\n");
  for (const std::string& t : z) s += t + "\n";
  return s;
}

void grundzeichnung(tmincad& m) {
  m.nullsetzen();
  tlinie_mincad l;
  linie_mincad_vorbelegen(l);
  l.x2 = 10;
  l.y2 = 5;
  m.CObjektliste->addline(l);
  ttexte_mincad t;
  texte_mincad_vorbelegen(t);
  t.s_s_t = "Text";
  // Layers exist from feature level 2 on; level 1 reads every object onto layer 1.
  m.CObjektliste->get(m.CObjektliste->addtext(t))->ebene = mincadversion > 1 ? 3 : 1;
  m.CUndoliste->addneuesobjekt(false, 1, *m.CObjektliste, *m.CRedoliste);
  m.objektesave = false;
}

std::string gespeichert(tmincad& m, const std::string& stamm) {
  const std::string name = fuzzhilfe::ordner() + stamm;
  plat::TextFile f;
  f.create(name);
  m.save(f, false);
  f.close();
  return fuzzhilfe::lesen(name);
}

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
    grundzeichnung(*editor);
    fuzzhilfe::saat("aktuell.mcd", gespeichert(*editor, "saat.mcd"));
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
  grundzeichnung(m);
  const std::string vorher = zustand(m);
  const std::string datei = fuzzhilfe::datei("fuzz.mcd", daten, groesse);
  if (!geladen(m, datei, groesse % 3 == 0)) {
    const std::string nachher = zustand(m);
    FUZZ_PRUEFE(nachher == vorher, "a refused drawing file changed the drawing, " + fuzzhilfe::unterschied(vorher, nachher));
    return 0;
  }
  const std::string eins = gespeichert(m, "eins.mcd");
  FUZZ_PRUEFE(geladen(m, fuzzhilfe::ordner() + "eins.mcd", false), "a saved drawing does not load: " + m.ladefehler);
  const std::string zwei = gespeichert(m, "zwei.mcd");
  FUZZ_PRUEFE(eins == zwei, fuzzhilfe::unterschied(eins, zwei));
  return 0;
}
