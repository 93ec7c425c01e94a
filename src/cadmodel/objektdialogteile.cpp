/*
 * Adds edit fields and choices to a dialog and later reads them back into the caller's variables.
 * Adding returns a field number, which has to be kept because the reading functions find the field
 * by it. Typed numbers go through the decimal text form before they are stored, and untouched
 * edits change nothing.
 */
#include "cadmodel/objektdialogteile.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "cadmodel/ebenen.h"
#include "cadmodel/textdialogteile.h"
#include "util/meldung.h"
#include "util/uebersetzer.h"
#include "util/zahltext.h"

std::string objektdialogtitel(const std::string& art, const std::string& name, int32_t ebene) {
  std::string e;
  ebenennummertext(ebene, e);
  return art + ": " + name + e;
}

void tstandardwahl::hinzufuegen(tdiavemo& d, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t yliste) {
  alsstandard = d.add(x1, y1, "als Sta&ndard setzen", 6, 0);
  getstandard = d.add(x2, y2, "Stan&dard übernehmen", 6, 0);
  d.verknoder(alsstandard, getstandard);
  std::string ebenen;
  ebenenauswahlliste(ebenen);
  liste = d.addcombo(0, yliste, uebersetzedialog("nicht bewegen|nach hinten|nach vorne|zurück|vor|") + ebenen, 150,
                     ebenenlistenhoehe(), 1, 1);
}

void tstandardwahl::lesen(const tdiavemo& d, bool& nalsstandard, bool& ngetstandard, int32_t& hinvor) const {
  nalsstandard = d.getbool(alsstandard);
  ngetstandard = d.getbool(getstandard);
  // The five fixed entries give 0 to 4, so the first layer entry gives 5, the number
  // TObjektliste::handleswapebene starts from. A position of 0 or less also ends as 0, no move.
  hinvor = std::max(d.getcombo(liste) - 1, 0);
}

int32_t datumtextfeld(tdiavemo& d, int32_t x, int32_t y, double wert) {
  const int32_t nr = d.addlang(x, y, datumzeittext(wert), 4, 17, 25, 1);
  d.keindateitext(nr);
  return nr;
}

bool datumlesen(const tdiavemo& d, int32_t nr, double& wert) {
  if (!d.textgeaendert(nr)) return true;
  double w = 0;
  if (textzudatumzeit(d.gettxt(nr), w)) {
    wert = w;
    return true;
  }
  fehlermeldung("Datum fehlerhaft", false);
  return false;
}

namespace {

template <class T>
void wiedateilesen(const tdiavemo& d, int32_t nr, T& wert, int32_t stellen) {
  if (!d.textgeaendert(nr)) return;
  T v = wert;
  if constexpr (std::is_same_v<T, float>) {
    d.getsing(nr, v);
    // The detour through text does the rounding: with stellen 2, a typed 3.14159 comes back as
    // 3.14. Infinity and NaN skip it.
    if (std::isfinite(v)) textzusingle(reellzahltext(1, stellen, v), v, false);
  } else {
    d.getdoub(nr, v);
    if (std::isfinite(v)) textzureell(reellzahltext(1, stellen, v), v, false);
  }
  wert = v;
}

}  // namespace

void lieswiedatei(const tdiavemo& d, int32_t nr, double& wert, int32_t stellen) { wiedateilesen(d, nr, wert, stellen); }
void lieswiedatei(const tdiavemo& d, int32_t nr, float& wert, int32_t stellen) { wiedateilesen(d, nr, wert, stellen); }

void textwertelesen(const tdiavemo& d, int32_t ix, int32_t iy, int32_t igross, int32_t iwink, bool datum,
                    ttexte_mincad& t) {
  // After a rejected date x1 keeps its old value and the other fields are still read.
  if (datum)
    datumlesen(d, ix, t.x1);
  else
    lieswiedatei(d, ix, t.x1, textortstellen);
  lieswiedatei(d, iy, t.y1, textortstellen);
  lieswiedatei(d, igross, t.gross, textgroessestellen);
  // The limit is applied after rounding, so rounding up cannot pass it.
  t.gross = std::min(t.gross, textgroessegrenze);
  d.getsing_geaendert(iwink, t.wink);
}
