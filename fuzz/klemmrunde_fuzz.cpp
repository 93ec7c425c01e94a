// The editor's clipboard the whole way: a record from any process pasted
// (fonts, objects, placement), the pasted objects painted, copied and pasted
// into a second editor, which must take the program's own record; and the
// object records alone through the platform clipboard twice, equal the
// second time. Every pasted value lies within its dialog's range.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "cadmodel/objekt.h"
#include "cadmodel/objektdatei.h"
#include "cadmodel/objektliste.h"
#include "fuzzhilfe.h"
#include "minicad/mincad.h"
#include "minicad/mincadklemmbrett.h"
#include "platform/clipboard.h"
#include "util/globale.h"
#include "util/klemmbrett.h"
#include "util/schriftslots.h"

namespace {

tmincad* quelle = nullptr;
tmincad* ziel = nullptr;

void leeren(tmincad& m) {
  m.nullsetzen();
  m.initgrundwerte("", 0, 0, 0, 100, 100, 0, 0, 1, 1, 1.0, 1.0, 210, 297, 0, false);
}

void malen(tmincad& m) {
  fuzzhilfe::bildbeginnen();
  for (int32_t i = 0; i < m.CObjektliste->Count(); ++i) m.CObjektliste->get(i)->zeichne(1.0, 1.0, 0);
}

void gehalten(const tmincad& m) {
  for (int32_t i = 0; i < m.CObjektliste->Count(); ++i) {
    const tobjekt_mincad& o = *m.CObjektliste->get(i);
    tobjekt_mincad h(o);
    objektwertehalten(h);
    FUZZ_PRUEFE(objektegleich(h, o), "object " + std::to_string(i) + " out of range");
  }
}

// The records of a list through the platform clipboard and back.
std::vector<tobjekt_mincad> umlauf(const std::vector<tobjekt_mincad>& v, std::vector<std::string>& zeilen) {
  tklemmbrett ck;
  ck.init();
  for (const tobjekt_mincad& o : v) objektklemmschreiben(o, ck);
  ck.plusint(0);
  zeilen = ck.zeichenketten;
  std::vector<tobjekt_mincad> r;
  if (!ck.schreiben(false)) return r;
  tklemmbrett zurueck;
  FUZZ_PRUEFE(zurueck.lesen(), "the record is not on the clipboard");
  FUZZ_PRUEFE(zurueck.zeichenketten == zeilen, "the clipboard changed the record's lines");
  std::string fehler;
  FUZZ_PRUEFE(objektklemmsaetzelesen(zurueck, r, fehler), "the program's own record is refused: " + fehler);
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzhilfe::starten();
  ucollecstarten();
  startordner = fuzzhilfe::ordner();
  mincadversion = 2;
  quelle = new tmincad("Quelle", nullptr, 3);
  ziel = new tmincad("Ziel", nullptr, 3);
  if (fuzzhilfe::saatenerbeten()) {
    fuzzhilfe::grundzeichnung(*quelle);
    leeren(*ziel);
    for (int32_t i = 0; i < quelle->CObjektliste->Count(); ++i) quelle->CObjektliste->get(i)->janein = 1;
    aktmincad = quelle;
    if (mymincadklemmbrett->klemmbrettspeichern(false))
      if (auto satz = plat::clipboardGet(klemmbrettformat)) fuzzhilfe::saat("kopie", *satz);
    fuzzhilfe::saatenfertig();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  // Slots other than the two stroke fonts are freed again by every paste's font check.
  for (int n = 2; n < schriftslotanzahl; ++n) schriftslotfreigeben(n);
  leeren(*quelle);
  leeren(*ziel);
  plat::clipboardSet({{klemmbrettformat, std::string(reinterpret_cast<const char*>(daten), groesse)}});
  aktmincad = quelle;
  const bool genommen = mymincadklemmbrett->klemmbrettladen();
  if (!genommen) {
    FUZZ_PRUEFE(quelle->CObjektliste->Count() == 0, "a refused paste changed the drawing");
    return 0;
  }
  gehalten(*quelle);
  malen(*quelle);
  // Copied and pasted again: the program's own record is always taken.
  const int32_t n = quelle->CObjektliste->Count();
  for (int32_t i = 0; i < n; ++i) quelle->CObjektliste->get(i)->janein = 1;
  FUZZ_PRUEFE(mymincadklemmbrett->klemmbrettspeichern(false), "the pasted objects cannot be copied");
  aktmincad = ziel;
  FUZZ_PRUEFE(mymincadklemmbrett->klemmbrettladen(), "the program's own record is refused");
  FUZZ_PRUEFE(ziel->CObjektliste->Count() == n, "the second paste lost objects");
  gehalten(*ziel);
  malen(*ziel);
  aktmincad = nullptr;
  // The object records alone: after one trip through the clipboard's forms they stay.
  std::vector<tobjekt_mincad> v;
  for (int32_t i = 0; i < n; ++i) v.push_back(*ziel->CObjektliste->get(i));
  std::vector<std::string> eins, zwei, drei;
  const std::vector<tobjekt_mincad> a = umlauf(v, eins);
  const std::vector<tobjekt_mincad> b = umlauf(a, zwei);
  const std::vector<tobjekt_mincad> c = umlauf(b, drei);
  FUZZ_PRUEFE(a.size() == v.size() && b.size() == a.size() && c.size() == b.size(), "objects lost on the clipboard");
  FUZZ_PRUEFE(zwei == drei, "the record does not settle");
  for (size_t k = 0; k < b.size(); ++k) FUZZ_PRUEFE(objektegleich(b[k], c[k]), "object " + std::to_string(k) + " changed");
  return 0;
}
