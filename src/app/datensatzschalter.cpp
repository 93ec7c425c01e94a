/*
 * Takes a snapshot of the data set's switches, offers five of them as radio pairs in a dialog,
 * reads the choice back and brings the dependent data into line. A caller takes the snapshot
 * first, puts it back if the dialog is cancelled, and otherwise hands it to the last step, which
 * compares it with the switches now in force. The switches live in globals and hold 5 for the
 * first choice of a pair and 6 for the second.
 */
#include "app/datensatzschalter.h"

#include "app/blattglobale.h"
#include "app/legendenlage.h"
#include "calc/laermwand.h"
#include "calc/nachweisverttrag.h"
#include "calc/winddruecke.h"
#include "dialogs/diavemo.h"
#include "platform/window.h"
#include "util/globale.h"

rdatensatzschalter rdatensatzschalter::aktuell() {
  return {::teilsicherheitskonzept, ::ec7, ::modus_mebgs, ::pfahlart, ::freieeingabe, ::kennwertedirekt};
}

void rdatensatzschalter::setzen() const {
  ::teilsicherheitskonzept = teilsicherheitskonzept;
  ::ec7 = ec7;
  ::modus_mebgs = modus_mebgs;
  ::pfahlart = pfahlart;
  ::freieeingabe = freieeingabe;
  ::kennwertedirekt = kennwertedirekt;
}

namespace {

// One pair in its frame; returns the number of the first radio (the one for 5).
// Tab reaches each switch, and each has a letter of its own in the dialog.
int32_t paar(tdiavemo& d, int32_t y, int32_t gruppe, const char* rahmen, const char* fuer5, const char* fuer6,
             int32_t wert) {
  // Any wert other than 5 selects the second radio, so 6 gives a the kind 6 and b the kind 5.
  const int32_t a = d.add(0, y, fuer5, wert == 5 ? 5 : 6, 0);
  const int32_t b = d.add(200, y, fuer6, wert == 5 ? 6 : 5, 0);
  d.nureiner(gruppe, 1, a, b);
  d.tabstop(a);
  d.tabstop(b);
  d.addumrahmung(0, y, schalterrahmenbreite, y, rahmen, 0);
  return a;
}

}  // namespace

// Returns the y below the last pair: from 90 the pairs stand at 90, 145, 200, 255 and 310, and the
// result is 365.
int32_t schalteranbieten(tdiavemo& d, int32_t y, rschalterknoepfe& k) {
  constexpr int32_t schritt = 55;
  k.teil = paar(d, y, 1, "Sicherheitskonzept", "&Teilsicherheitskonzept", "&Globalsicherheitskonzept",
                teilsicherheitskonzept);
  y += schritt;
  k.ec7 = paar(d, y, 2, "Norm", "&EC 7", "&DIN 1054:2005", ec7);
  y += schritt;
  k.mdada = paar(d, y, 3, "Regelwerk", "&M DADA-Lsw 2018", "&ZTV-Lsw 88", modus_mebgs);
  y += schritt;
  k.bohrpfahl = paar(d, y, 4, "Pfahl", "&Bohrpfahl", "&Stahlprofil", pfahlart);
  y += schritt;
  k.frei = paar(d, y, 5, "Lasten", "&freie Eingabe", "&Regelquerschnitt", freieeingabe);
  return y + schritt;
}

void schalterlesen(const tdiavemo& d, const rschalterknoepfe& k) {
  auto lies = [&d](int32_t nr, int32_t& ziel) {
    // The first radio alone decides the pair; without a number or when inactive, the switch keeps
    // its value.
    if (nr > 0 && d.nristaktiv(nr)) ziel = d.getbool(nr) ? 5 : 6;
  };
  lies(k.teil, teilsicherheitskonzept);
  lies(k.ec7, ec7);
  lies(k.mdada, modus_mebgs);
  lies(k.bohrpfahl, pfahlart);
  lies(k.frei, freieeingabe);
}

void schalterfolgen(const rdatensatzschalter& alt) {
  if (rdatensatzschalter::aktuell() == alt) return;
  if (mylaermwand) {
    tlaermwand& w = *mylaermwand;
    // Runs after a change of any switch, not just this one.
    if (freieeingabe == 6) w.hkraft_moment_berechnen(w.hkraft_eingabe_verke, w.moment_eingabe_verke, false);
  }
  if (modus_mebgs != alt.modus_mebgs) {
    if (modus_mebgs == 6 && mylaermwand) {
      // The ZTV loads have no permanent share.
      mylaermwand->moment_eingabe_staen = 0;
      mylaermwand->hkraft_eingabe_staen = 0;
    }
    // Set before the boxes are placed, since their default places depend on the sheet: 420 x 297
    // for 5, otherwise 210 x 297.
    blattbreite = modus_mebgs == 5 ? 420.0 : 210.0;
    blatthoehe = 297.0;
    blattmassstab = blatthoehe / blatthoehe_bezug;
    legendenstandardlage();
    if (modus_mebgs == 5 && mywinddruecke) mywinddruecke->edit_calc(false, false);
  }
  berechnet = 0;
  bemessen = 6;
  if (keinedaten == 0) geaendert = 1;
  summev_berechnet = 6;
  if (blattfenster && plat::isWindow(blattfenster)) plat::invalidateRect(blattfenster, true);
}
