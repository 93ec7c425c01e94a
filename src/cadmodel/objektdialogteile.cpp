#include "cadmodel/objektdialogteile.h"

#include <algorithm>

#include "cadmodel/ebenen.h"
#include "cadmodel/textdialogteile.h"
#include "util/meldung.h"
#include "util/uebersetzer.h"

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
  hinvor = std::max(d.getcombo(liste) - 1, 0);
}

int32_t datumtextfeld(tdiavemo& d, int32_t x, int32_t y, double wert) {
  const int32_t nr = d.addlang(x, y, datumzeittext(wert), 4, 17, 25, 1);
  d.keindateitext(nr);
  return nr;
}

bool datumlesen(const tdiavemo& d, int32_t nr, double& wert) {
  double w = 0;
  if (textzudatumzeit(d.gettxt(nr), w)) {
    wert = w;
    return true;
  }
  fehlermeldung("Datum fehlerhaft", false);
  return false;
}
