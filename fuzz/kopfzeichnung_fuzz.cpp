// The page editor's drawings (.KPF, every version, also as the data file's
// block): a refused file leaves the drawing, its undo list and its saved
// state as they were; a file read saves to a file that reads back to the
// same bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "cadmodel/objektdatei.h"
#include "fuzzhilfe.h"
#include "minicad/kopcad.h"
#include "platform/textfile.h"
#include "util/globale.h"

namespace {

tkopcad* editor = nullptr;

std::string zustand(tkopcad& m) {
  std::vector<std::string> z;
  for (int32_t i = 0; i < m.CObjektliste->Count(); ++i) objektsatzschreiben(*m.CObjektliste->get(i), z);
  std::string s = std::to_string(m.CUndoliste->Count()) + (m.objektesave ? " gesichert\n" : "\n");
  for (const std::string& t : z) s += t + "\n";
  return s;
}

void grundzeichnung(tkopcad& m) {
  m.nullsetzen();
  m.kopfbreiteinmm = 210.0;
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

std::string gespeichert(tkopcad& m, const std::string& stamm) {
  const std::string name = fuzzhilfe::ordner() + stamm;
  plat::TextFile f;
  f.create(name);
  m.save(f, false);
  f.close();
  return fuzzhilfe::lesen(name);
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
    fuzzhilfe::saat("aktuell.KPF", gespeichert(*editor, "saat.KPF"));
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
  const std::string vorher = zustand(m);
  const std::string datei = fuzzhilfe::datei("fuzz.KPF", daten, groesse);
  if (!geladen(m, datei, groesse % 3 == 0)) {
    const std::string nachher = zustand(m);
    FUZZ_PRUEFE(nachher == vorher, "a refused page drawing changed the drawing, " + fuzzhilfe::unterschied(vorher, nachher));
    return 0;
  }
  const std::string eins = gespeichert(m, "eins.KPF");
  FUZZ_PRUEFE(geladen(m, fuzzhilfe::ordner() + "eins.KPF", false), "a saved page drawing does not load: " + m.ladefehler);
  const std::string zwei = gespeichert(m, "zwei.KPF");
  FUZZ_PRUEFE(eins == zwei, fuzzhilfe::unterschied(eins, zwei));
  return 0;
}
