// The data file whole: read; a refused file leaves the data set as it was;
// a data set read is written, read and written again to the same bytes; then
// it is calculated, designed and its system drawing painted.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/blattglobale.h"
#include "app/datendatei.h"
#include "app/systemlegende.h"
#include "datensatz.h"
#include "fuzzhilfe.h"
#include "platform/dc.h"
#include "plot/kern.h"
#include "util/stifte.h"

namespace {

std::string basis;  // the start data set as written

std::string geschrieben(const std::string& stamm) {
  const std::string name = fuzzhilfe::ordner() + stamm;
  datendateischreiben(name);
  return fuzzhilfe::lesen(name);
}

// The M DADA or ZTV system drawing on a sheet of 420 x 297 pixels (1 mm each).
void systemzeichnen() {
  static plat::Hdc dc = plat::createImageDC(420, 297);
  aktdc = dc;
  clientlinks = clientoben = scrolloffsetx = scrolloffsety = 0;
  clientbreite = bildschirmbreite = 420;
  clienthoehe = bildschirmhoehe = 297;
  grundteiler = zoomteiler = 12768.0 / 297;
  grinit("", geraet_bildschirm, false, 297.0, blattmassstab);
  if (modus_mebgs == 5)
    mysystemlegende->paint_neu();
  else
    mysystemlegende->paint_alt();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzhilfe::starten();
  fuzzhilfe::datensatzanlegen();
  // The start data set as a load gives it (a few values only a load sets).
  geschrieben("basis.tvk_lsw");
  if (!datendateilesen(fuzzhilfe::ordner() + "basis.tvk_lsw")) fuzzhilfe::verletzt("the start data set does not load");
  basis = geschrieben("basis.tvk_lsw");
  if (fuzzhilfe::saatenerbeten()) {
    fuzzhilfe::saat("start.tvk_lsw", basis);
    fuzzhilfe::dialogebestaetigen(true);
    for (int32_t modus : {6, 5}) {
      modus_mebgs = modus;
      fuzzhilfe::saat("modus" + std::to_string(modus) + ".tvk_lsw", geschrieben("s.tvk_lsw"));
      mylaermwand->hauptcalc();
      fuzzhilfe::saat("berechnet" + std::to_string(modus) + ".tvk_lsw", geschrieben("s.tvk_lsw"));
    }
    fuzzhilfe::saatenfertig();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  const std::string datei = fuzzhilfe::datei("fuzz.tvk_lsw", daten, groesse);
  const std::string vorher = geschrieben("vorher.tvk_lsw");
  if (!datendateilesen(datei)) {
    const std::string nachher = geschrieben("vergleich.tvk_lsw");
    FUZZ_PRUEFE(nachher == vorher, "a refused file changed the data set, " + fuzzhilfe::unterschied(vorher, nachher));
    return 0;
  }
  const std::string eins = geschrieben("eins.tvk_lsw");
  FUZZ_PRUEFE(datendateilesen(fuzzhilfe::ordner() + "eins.tvk_lsw"), "a saved data set does not load:\n" + eins);
  const std::string zwei = geschrieben("zwei.tvk_lsw");
  FUZZ_PRUEFE(eins == zwei, "save -> load -> save changed the file, " + fuzzhilfe::unterschied(eins, zwei));

  // Calculation and design with every dialog confirmed as it stands.
  fuzzhilfe::dialogebestaetigen(true);
  mylaermwand->hauptcalc();
  if (berechnet != 0) {
    if (pfahlart == 5) {
      if (mydin1054_neu->einstellen(true)) mydin1054_neu->berechnen();
    } else {
      mybodin_en1993->wiebemessen();
    }
  }
  fuzzhilfe::dialogebestaetigen(false);
  systemzeichnen();
  aktdc = nullptr;

  // Back to the start data set for the next input.
  // Back to the start data set for the next input: a load gives the file's
  // data set whatever was loaded and calculated before.
  fuzzhilfe::datei("basis.tvk_lsw", basis);
  FUZZ_PRUEFE(datendateilesen(fuzzhilfe::ordner() + "basis.tvk_lsw"), "");
  const std::string zurueck = geschrieben("zurueck.tvk_lsw");
  FUZZ_PRUEFE(zurueck == basis, "loading the start data set again gave another one, " +
                                    fuzzhilfe::unterschied(basis, zurueck));
  return 0;
}
