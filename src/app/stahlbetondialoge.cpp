// The dialogs of the reinforced-concrete design: the input of the section and
// the actions, and the results.
#include <string>
#include <vector>

#include "app/calcanzeige.h"
#include "calc/din1054.h"
#include "calc/laermwand.h"
#include "dialogs/diavemo.h"
#include "util/globale.h"
#include "util/meldung.h"
#include "util/uebersetzer.h"
#include "util/zahltext.h"

namespace {

// The position in the list, counted from 1, is the value kept in artbeton: C 30/37 is the fifth
// entry and is stored as 5. Inserting or moving entries would change the meaning of stored
// numbers. The steel list below works the same way with artstahl.
const char* const betonliste =
    "Beton C 12/15|Beton C 16/20|Beton C 20/25|Beton C 25/30|Beton C 30/37|Beton C 35/45|Beton C 40/50|"
    "Beton C 45/55|Beton C 50/60|";
const char* const stahlliste = "Stahl BSt 420/500|Stahl BSt 500/550|";

std::string zahl(long double v, int stellen) { return reellzahltext(1, stellen, static_cast<double>(v)); }

int32_t fehlerbox(const std::string& text) { return dialogmeldungton("Fehler", text, "OK      |", 1, 0); }

}  // namespace

// Writes one label per line and moves dere down by 20 before each. On return dere stands on the
// last line written, so the caller can continue below it; without lines it is unchanged.
void tdin1054_neu::setzeLabelBewabstd(bool nfuerkreis, tdiavemo& dgjb, int32_t& dere) {
  for (const std::string& t : bewabstdzeilen(nfuerkreis)) {
    dere += 20;
    dgjb.add(0, dere, t, 1, 0);
  }
}

// Shows the result lines from top to bottom. A line with a frame title opens a frame that reaches
// to the line before the next title, or to the end.
void stahlbetonergebnisdialog(const std::vector<tdin1054_neu::Ergebniszeile>& zeilen) {
  if (!mydiavemo) return;
  tdiavemo& dg = *mydiavemo;
  dg.init(blattfenster, ec7 == 5 ? "Bewehrung EC 2" : "Bewehrung DIN 1045-1", 0);
  // Each line adds its own spacing before it is written, so a first line with spacing 20 stands at
  // 44.
  int32_t y = 44 - 20;
  int32_t rahmenanfang = 0;
  const tdin1054_neu::Ergebniszeile* rahmen = nullptr;
  // Draws the open frame down to the given height and forgets it; does nothing when none is open.
  // The title can only be drawn now, because the height of the frame is known only at its end.
  auto schliessen = [&](int32_t ende) {
    if (!rahmen) return;
    if (rahmen->rahmenfertig)
      dg.addumrahmung(0, rahmenanfang, 60, ende, uebersetzedialog(rahmen->rahmen), 1);
    else
      dg.addumrahmung(0, rahmenanfang, 60, ende, rahmen->rahmen, 0);
    rahmen = nullptr;
  };
  for (const tdin1054_neu::Ergebniszeile& z : zeilen) {
    // A line not meant for the dialog is left out with its spacing and its frame title.
    if (!z.imdialog) continue;
    int32_t vorher = y;
    y += z.abstand;
    if (!z.rahmen.empty()) {
      // The old frame ends at the previous line, before the new spacing: with that line at 84 and
      // a spacing of 40, it closes at 84 and the new one begins at 124.
      schliessen(vorher);
      rahmen = &z;
      rahmenanfang = y;
    }
    dg.add(0, y, z.text, 1, 0);
  }
  // The last frame has no following title to close it.
  schliessen(y);
  dg.add(0, y + 48, "OK        ", 8, 0);
  dg.doit(false);
}

// Builds the input form from the members and keeps the item numbers in items_, where eingabelesen
// finds them. Returns the number of the item that ended the dialog; einstellen compares it with
// items_.ok.
int32_t tdin1054_neu::eingabedialog(bool kreis) {
  tdiavemo& dg = *mydiavemo;
  const int32_t dy = kreis ? 0 : 4, xe = kreis ? 120 : 140;
  dg.init(blattfenster, ec7 == 5 ? "Bemessung nach EC 2" : "Bemessung nach DIN 1045-1", 0);
  items_ = Eingabeitems{};
  items_.beton = dg.addcombo(0, 0, betonliste, 160, 150, artbeton, 0);
  items_.stahl = dg.addcombo(200, 0, stahlliste, 180, 150, artstahl, 0);
  dg.add(0, 32 + dy, "M,d [kN·m]:", 1, 0);
  items_.md = dg.add(xe, 32 + dy, zahl(moment_d, 3), 3, 0);
  dg.add(0, 60 + dy, "N,d [kN]:", 1, 0);
  items_.nd = dg.add(xe, 60 + dy, zahl(normkr_d, 3), 3, 0);
  // The position x0 comes from the wall model, so the hint appears only with one.
  if (kreis && mylaermwand)
    dg.addinfomessage(250, 60, "?", uebersetzedialog("bei x0 = ") + zahl(mylaermwand->x0, 2) + " m", 1);
  dg.add(0, 88 + dy, "Q,d [kN]:", 1, 0);
  items_.qd = dg.add(xe, 88 + dy, zahl(querkr_d, 3), 3, 0);
  dg.add(0, 124 + dy, "d1 [m]", 1, 0);
  items_.d1 = dg.add(xe, 124 + dy, zahl(d2unten, 3), 3, 0);
  // Shown for information only: the section size is not entered here. A pile radius of 0.45 shows
  // as a diameter of 0.9.
  dg.add(0, 152 + dy,
         kreis ? "(Pfahldurchmesser = " + zahl(2.0L * bohrpfahlradius, 3) + " m)"
               : "(Breite = Höhe = " + zahl(hoehe, 3) + " m)",
         1, 0);
  const bool an = rissbreitennachweisfuehren == 5;
  items_.nachweis = dg.add(0, 208 + dy, uebersetzedialog("Nachweis führen"), an ? 5 : 6, 1);
  dg.add(0, 236 + dy, "M,(g+q) [kN·m]:", 1, 1);
  items_.mk = dg.add(130, 236 + dy, zahl(moment_k, 3), 3, 1);
  dg.add(250, 236 + dy, "N,(g+q) [kN]:", 1, 1);
  items_.nk = dg.add(360, 236 + dy, zahl(normkr_k, 3), 3, 1);
  dg.add(0, 264 + dy, uebersetzedialog("Grenzrissweite") + " [mm]", 1, 1);
  items_.wk = dg.add(300, 264 + dy, zahl(grenzrissweite, 3), 3, 1);
  dg.add(0, 289 + dy, uebersetzedialog("Durchmesser Längsbewehrung") + " [mm]", 1, 1);
  items_.dsl = dg.add(300, 289 + dy, ganzzahltext(durchmesser_laengsbewehrung, 4), 2, 1);
  dg.addumrahmung(0, 208 + dy, 60, 289 + dy, uebersetzedialog("Rissbreitennachweis"), 1);
  // The four fields of the crack width check can be edited only while its check box is on.
  for (int32_t nr : {items_.mk, items_.nk, items_.wk, items_.dsl}) dg.setzeswapaktiv(nr, items_.nachweis, an);
  items_.ok = dg.add(0, 337 + dy, "&OK           ", 8, 0);
  items_.abbruch = dg.add(150, 337 + dy, "&Abbruch      ", 7, 0);
  return dg.doit(false);
}

// Reads the confirmed input dialog back; false when a value was refused and
// the dialog is to be shown again.
bool tdin1054_neu::eingabelesen(bool kreis) {
  tdiavemo& dg = *mydiavemo;
  protokollausfuehrlich = 5;
  int32_t sel = dg.getlistcombosel(items_.beton);
  // Without a selection the former concrete stays; the same holds for the steel below.
  if (sel >= 1) artbeton = sel;
  sel = dg.getlistcombosel(items_.stahl);
  if (sel >= 1) artstahl = sel;

  const double durchmesser = 2 * bohrpfahlradius;
  if (!kreis) {
    dg.getdoub(items_.d1, d2unten);
    // A refused d1 is replaced before the dialog returns, so the user starts from a usable value.
    if (d2unten <= 0) {
      d2unten = 0.01;
      fehlerbox("d1 <= 0.0!|");
      return false;
    }
    // d1 must stay below half the height. With a height of 0.6, an entry of 0.3 is already refused
    // and 0.15 is offered. The round section does the same with its diameter.
    if (hoehe / 2 <= d2unten) {
      d2unten = hoehe / 4;
      fehlerbox("d1 zu groß !|");
      return false;
    }
    dg.getdoub(items_.md, moment_d);
    dg.getdoub(items_.nd, normkr_d);
    dg.getdoub(items_.qd, querkr_d);
  } else {
    dg.getdoub(items_.d1, d2unten);
    if (d2unten <= 0) {
      d2unten = 0.01;
      fehlerbox("d1 <= 0.0!|");
      return false;
    }
    if (durchmesser / 2 <= d2unten) {
      d2unten = durchmesser / 4;
      fehlerbox("d1 zu groß !|");
      return false;
    }
    bohrpfahlabstd = 1.0;
  }

  rissbreitennachweisfuehren = dg.getbool(items_.nachweis) ? 5 : 6;
  // The limits apply only when the check is wanted: crack width above 0 up to 0.3 mm, bar diameter
  // 8 to 28 mm, both ends included. With the check off the stored values stay as they are.
  if (rissbreitennachweisfuehren == 5) {
    dg.getdoub(items_.wk, grenzrissweite);
    if (grenzrissweite <= 0) {
      fehlerbox(uebersetzedialog("Grenzrissweite") + " <= 0.0 !|");
      return false;
    }
    if (grenzrissweite > 0.3) {
      fehlerbox(uebersetzedialog("Grenzrissweite") + " > 0.3 !|");
      return false;
    }
    dg.getint(items_.dsl, durchmesser_laengsbewehrung);
    if (durchmesser_laengsbewehrung < 8) {
      fehlerbox(uebersetzedialog("Durchmesser Längebewehrung") + " < 8 !|");
      return false;
    }
    if (durchmesser_laengsbewehrung > 28) {
      fehlerbox(uebersetzedialog("Durchmesser Längebewehrung") + " > 28 !|");
      return false;
    }
    dg.getdoub(items_.mk, moment_k);
    dg.getdoub(items_.nk, normkr_k);
  }
  if (kreis) {
    bohrpfahlradius = durchmesser / 2;
    dg.getdoub(items_.md, moment_d);
    dg.getdoub(items_.nd, normkr_d);
    dg.getdoub(items_.qd, querkr_d);
    // The round section is also described by its enclosing square: a diameter of 0.9 gives height
    // and width 0.9.
    hoehe = durchmesser;
    breite = durchmesser;
  }
  return true;
}

// Prepares the design: takes over the values from the wall model, then shows the input until it is
// accepted (true) or left without OK (false). Needs a calculated system and a wall model.
bool tdin1054_neu::einstellen(bool nfuerkreis) {
  if (berechnet == 0 || !mylaermwand) {
    fehlerbox("Zunächst System berechnen !|");
    return false;
  }
  myfuerkreis = nfuerkreis ? 5 : 6;
  if (!mydiavemo) return false;
  uebernehmen(nfuerkreis);
  // The dialog's diameter comes from the wall model; when it is not positive
  // no input can make the design possible.
  if (nfuerkreis && 2 * bohrpfahlradius <= 0) {
    fehlerbox("Pfahldurchmesser <= 0.0 !|");
    return false;
  }
  for (;;) {
    int32_t r = eingabedialog(nfuerkreis);
    // Item numbers count only above zero, so a result of 0 or less ends the loop even if it equals
    // items_.ok.
    if (r != items_.ok || r <= 0) return false;
    if (eingabelesen(nfuerkreis)) return true;
  }
}

