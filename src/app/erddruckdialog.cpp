// The comparison of the passive earth-pressure coefficients: its input and
// result dialogs (the command of the help menu).
#include <cmath>
#include <string>

#include "calc/erddruck.h"
#include "dialogs/diavemo.h"
#include "util/globale.h"
#include "util/zahltext.h"

// Asks for friction angle, wall friction ratio and slope, checks them and shows the passive
// coefficients after both editions of DIN 4085, then asks again until the input dialog is left
// other than by OK. The values live in members, so each round starts with the last ones entered;
// erddruckbeiwertezeilen makes the two result lines from them.
void terddruckbeiwertevergleichen::start() {
  for (;;) {
    tdiavemo& d = *mydiavemo;
    d.init(blattfenster, "Erddruckbeiwerte vergleichen", 0);
    d.add(0, 0, "Reibungswinkel phi [°] ", 1, 0);
    int nphi = d.add(290, 0, reellzahltext(10, 2, ophi), 3, 0);
    d.add(0, 28, "Wandreibungswinkel delta / phi (passiv) [-] ", 1, 0);
    int ndelta = d.add(290, 28, reellzahltext(10, 4, odelta_passiv), 3, 0);
    d.add(0, 56, "Geländeneigung beta [°] ", 1, 0);
    int nbeta = d.add(290, 56, reellzahltext(10, 2, obeta), 3, 0);
    d.addinfomessage(420, 56, "?", "Geländeneigung > 0.0 ==> abfallendes Gelände.", 0);
    d.addumrahmung(0, 0, 60, 56, "Grundwerte", 0);
    int nok = d.add(0, 104, "&OK       ", 8, 0);
    d.add(150, 104, "&Abbruch  ", 7, 0);
    // Leaves before the fields are read, so the members keep their values.
    if (d.doit(false) != nok) return;
    d.getdoub(nphi, ophi);
    d.getdoub(ndelta, odelta_passiv);
    d.getdoub(nbeta, obeta);

    const char* fehler = nullptr;
    // The first violated limit is the one reported. phi comes first because beta is measured
    // against it.
    if (ophi <= 0 || ophi > 45)
      fehler = "phi <= 0.0 oder > 45.0 !|";
    else if (std::fabs(odelta_passiv) > 1)
      fehler = "abs(delta) > 1.0 !|";
    else if (std::fabs(obeta) > ophi)
      fehler = "abs(beta) > phi !|";
    if (fehler) {
      dialogmeldungton("Fehler", fehler, "OK      |", 1, 0);
      // The rejected values are already in the members and appear again for correction.
      continue;
    }

    std::string zeile1987, zeile2011;
    erddruckbeiwertezeilen(ophi, odelta_passiv, obeta, zeile1987, zeile2011);

    d.init(blattfenster, "Erddruckbeiwerte", 0);
    d.add(0, 0, "phi = " + reellzahltext(1, 2, ophi) + " °", 1, 1);
    // The input is the ratio delta / phi, the output the angle: 0.5 with phi = 30 shows 15.00 °.
    d.add(0, 20, "delta (passiv) = " + reellzahltext(1, 2, odelta_passiv * ophi) + " °", 1, 1);
    d.add(0, 40, "beta = " + reellzahltext(1, 2, obeta) + " °", 1, 1);
    d.addumrahmung(0, 0, 40, 40, "Eingabewerte", 0);
    d.add(0, 96, "DIN 4085:1987:", 1, 1);
    d.add(0, 116, zeile1987, 1, 0);
    d.add(0, 144, "DIN 4085:2011:", 1, 1);
    d.add(0, 164, zeile2011, 1, 0);
    d.addumrahmung(0, 96, 40, 164, "Passiver Erddruck", 0);
    d.add(0, 212, "&OK       ", 8, 0);
    d.doit(false);
  }
}
