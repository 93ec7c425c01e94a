// A drawing file the whole way: read, painted, a deletion undone and redone,
// saved, read back. Whatever the reader takes is painted in bounded time,
// holds only values of their dialogs' ranges, saves to a file that reads
// back, and that file saves to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "cadmodel/objekt.h"
#include "cadmodel/objektliste.h"
#include "cadmodel/undoliste.h"
#include "fuzzhilfe.h"
#include "minicad/mincad.h"
#include "platform/textfile.h"
#include "util/globale.h"

namespace {

tmincad* editor = nullptr;

bool geladen(tmincad& m, const std::string& name) {
  plat::TextFile f;
  f.openRead(name);
  m.ladenstumm = true;
  return m.load(f, false, false, false, true);
}

// Every object painted into the scratch picture.
void malen(tmincad& m) {
  fuzzhilfe::bildbeginnen();
  for (int32_t i = 0; i < m.CObjektliste->Count(); ++i) m.CObjektliste->get(i)->zeichne(1.0, 1.0, 0);
}

// What the readers hand over is already within range: holding it changes nothing.
void gehalten(tmincad& m) {
  for (int32_t i = 0; i < m.CObjektliste->Count(); ++i) {
    const tobjekt_mincad& o = *m.CObjektliste->get(i);
    tobjekt_mincad h(o);
    objektwertehalten(h);
    FUZZ_PRUEFE(objektegleich(h, o) && h.ebene == o.ebene, "object " + std::to_string(i) + " out of range");
  }
}

// The first object deleted through the undo list, undone and redone, undone again.
void undoredo(tmincad& m) {
  if (m.CObjektliste->Count() == 0) return;
  m.CUndoliste->addgeloescht(false, 0, *m.CObjektliste, *m.CRedoliste);
  m.CUndoliste->undo(m.mx_mx, m.my_my, *m.CObjektliste, *m.CRedoliste);
  m.CRedoliste->undo(m.mx_mx, m.my_my, *m.CObjektliste, *m.CUndoliste);
  m.CUndoliste->undo(m.mx_mx, m.my_my, *m.CObjektliste, *m.CRedoliste);
  FUZZ_PRUEFE(!m.CObjektliste->get(0)->geloescht, "undo did not bring the object back");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzhilfe::starten();
  ucollecstarten();
  startordner = fuzzhilfe::ordner();
  editor = new tmincad("Fuzz", nullptr, 3);
  if (fuzzhilfe::saatenerbeten()) {
    mincadversion = 2;
    fuzzhilfe::grundzeichnung(*editor);
    fuzzhilfe::saat("aktuell.mcd", fuzzhilfe::gespeichert(*editor, "saat.mcd"));
    for (const char* n : {"version1.mcd", "version2.mcd", "version3.mcd", "version4.mcd", "version45.mcd"})
      fuzzhilfe::saat(n, fuzzhilfe::lesen(std::string(TVK_FUZZ_TESTDATA) + "minicad/" + n));
    fuzzhilfe::saatenfertig();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  tmincad& m = *editor;
  mincadversion = 2;
  fuzzhilfe::grundzeichnung(m);
  if (!geladen(m, fuzzhilfe::datei("fuzz.mcd", daten, groesse))) return 0;
  gehalten(m);
  malen(m);
  undoredo(m);
  const std::string eins = fuzzhilfe::gespeichert(m, "eins.mcd");
  FUZZ_PRUEFE(geladen(m, fuzzhilfe::ordner() + "eins.mcd"), "a saved drawing does not load: " + m.ladefehler);
  gehalten(m);
  malen(m);
  const std::string zwei = fuzzhilfe::gespeichert(m, "zwei.mcd");
  FUZZ_PRUEFE(eins == zwei, fuzzhilfe::unterschied(eins, zwei));
  return 0;
}
