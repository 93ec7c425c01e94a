// The page drawing the whole way, as the data file carries it: the block read
// (a damaged one leaves the drawing empty and never throws), painted, written
// as the data file writes it and read back; the values stay within their
// dialogs' ranges and the second block is the first, byte for byte.
#include <cstddef>
#include <cstdint>
#include <string>

#include "cadmodel/objekt.h"
#include "cadmodel/objektliste.h"
#include "fuzzhilfe.h"
#include "minicad/kopcad.h"
#include "platform/textfile.h"
#include "util/globale.h"

namespace {

tkopcad* editor = nullptr;

// The block at the end of a data file; empty ladefehler when it was taken.
void blocklesen(tkopcad& m, const std::string& name) {
  plat::TextFile f;
  f.openRead(name);
  m.ladefehler.clear();
  m.datenblocklesen(f);
}

std::string blockschreiben(tkopcad& m, const std::string& stamm) {
  const std::string name = fuzzhilfe::ordner() + stamm;
  plat::TextFile f;
  f.create(name);
  m.datenblockschreiben(f);
  f.close();
  return fuzzhilfe::lesen(name);
}

void malen(tkopcad& m) {
  fuzzhilfe::bildbeginnen();
  for (int32_t i = 0; i < m.CObjektliste->Count(); ++i) m.CObjektliste->get(i)->zeichne(1.0, 1.0, 0);
}

void gehalten(tkopcad& m) {
  for (int32_t i = 0; i < m.CObjektliste->Count(); ++i) {
    const tobjekt_mincad& o = *m.CObjektliste->get(i);
    tobjekt_mincad h(o);
    objektwertehalten(h);
    FUZZ_PRUEFE(objektegleich(h, o) && h.ebene == o.ebene, "object " + std::to_string(i) + " out of range");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzhilfe::starten();
  ucollecstarten();
  startordner = fuzzhilfe::ordner();
  editor = new tkopcad("Fuzz", nullptr, 3);
  if (fuzzhilfe::saatenerbeten()) {
    mincadversion = 2;
    fuzzhilfe::grundzeichnung(*editor);
    editor->kopfbreiteinmm = 210.0;
    fuzzhilfe::saat("block", blockschreiben(*editor, "saat.txt"));
    fuzzhilfe::saat("aktuell.KPF", fuzzhilfe::gespeichert(*editor, "saat.KPF"));
    fuzzhilfe::saatenfertig();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  tkopcad& m = *editor;
  mincadversion = 2;
  fuzzhilfe::grundzeichnung(m);
  m.kopfbreiteinmm = 210.0;
  blocklesen(m, fuzzhilfe::datei("fuzz.txt", daten, groesse));
  if (!m.ladefehler.empty()) {
    FUZZ_PRUEFE(m.CObjektliste->Count() == 0, "a refused block left objects: " + m.ladefehler);
    return 0;
  }
  gehalten(m);
  malen(m);
  const std::string eins = blockschreiben(m, "eins.txt");
  blocklesen(m, fuzzhilfe::ordner() + "eins.txt");
  FUZZ_PRUEFE(m.ladefehler.empty(), "a written block does not read back: " + m.ladefehler);
  gehalten(m);
  malen(m);
  const std::string zwei = blockschreiben(m, "zwei.txt");
  FUZZ_PRUEFE(eins == zwei, fuzzhilfe::unterschied(eins, zwei));
  return 0;
}
