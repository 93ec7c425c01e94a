/*
 * Asks the user about the sheet: its size and margins, unequal axis scales, and whether to go on
 * with moving an object. Each function fills the shared box mydiavemo from init on, keeps the ids
 * that add returns and compares them with the result of doit. Results go back through the
 * reference parameters, which a cancelled box leaves as they were, apart from the widened y range
 * in massstabdialog. Without mydiavemo no box appears.
 */
#include "dialogs/blattdialoge.h"

#include <cmath>

#include "dialogs/diavemo.h"
#include "util/globale.h"
#include "util/uebersetzer.h"
#include "util/zahltext.h"

namespace {

// Takes the value read from the dialog when it lies within min..max;
// otherwise names the limits and keeps the old value.
void nehmen(double neu, double min, double max, double& wert, const std::string& fehler) {
  // Both limits are allowed. A NaN fails both comparisons and so ends in the message with the old
  // value kept.
  if (neu >= min && neu <= max)
    wert = neu;
  else
    dialogmeldungton("Fehler", fehler, " OK |", 1, 0);
}

}  // namespace

bool blattformatdialog(double& breite, double& hoehe, double& randlinks, double bezugshoehe, bool& geaendert,
                       double& blattmassstab, double& randunten, double& randoben, double& randrechts) {
  geaendert = false;
  if (!mydiavemo) return false;
  tdiavemo& d = *mydiavemo;
  d.init(blattfenster, "Blattformat", 0);
  auto zahl = [](double v) { return reellzahltext(6, 2, v); };
  const int32_t xe = 200;
  d.add(0, 0, "Blattformat ändern", 1, 0);
  d.add(0, 70, "Blatthöhe   [mm] =", 1, 0);
  const int32_t i_hoehe = d.add(xe, 70, zahl(hoehe), 3, 0);
  d.add(0, 100, "Blattbreite [mm] =", 1, 0);
  const int32_t i_breite = d.add(xe, 100, zahl(breite), 3, 0);
  d.addumrahmung(0, 70, 35, 100, "Blatt allgemein", 0);
  // raender, randwerte, i_rand and namen share one order (left, right, top, bottom), which differs
  // from the order of the parameters; a change to one needs the same change in the others.
  const char* raender[4] = {"links =", "rechts =", "oben =", "unten ="};
  double* randwerte[4] = {&randlinks, &randrechts, &randoben, &randunten};
  int32_t i_rand[4] = {0, 0, 0, 0};
  int32_t y = 180;
  for (int i = 0; i < 4; ++i, y += 30) {
    d.add(0, y, raender[i], 1, 0);
    i_rand[i] = d.add(xe, y, zahl(*randwerte[i]), 3, 0);
  }
  // After the loop y is 300, one step past the last margin at 270, so the frame ends at y - 30 and
  // the buttons stand at 340.
  d.addumrahmung(0, 180, 35, y - 30, "Blattränder [mm]", 0);
  const int32_t i_ok = d.add(0, y + 40, "&OK       ", 8, 0);
  d.add(150, y + 40, "&Abbruch  ", 7, 0);
  // The second test keeps an id of 0 from passing as OK. Nothing has been written to the
  // parameters up to here.
  if (d.doit(false) != i_ok || i_ok == 0) return false;

  const double alt[6] = {hoehe, breite, randlinks, randrechts, randoben, randunten};
  double neu = hoehe;
  d.getdoub(i_hoehe, neu);
  // The height is handled apart from nehmen because an accepted one also sets the scale: 594
  // against a reference height of 297 gives 2. The upper limit is written out in the message, so
  // it must be changed together with groesstesblatthoehe.
  if (neu >= 105 && neu <= groesstesblatthoehe) {
    hoehe = neu;
    // A reference height of 0 would give no scale at all: the old one stays.
    if (bezugshoehe != 0) blattmassstab = hoehe / bezugshoehe;
  } else {
    dialogmeldungton("Fehler",
                     "Blatthöhe zu klein oder zu groß !|(min = 105)  bzw. (max = 1200 mm)|Alte Blatthöhe  wird "
                     "beibehalten.|",
                     " OK |", 1, 0);
  }
  neu = breite;
  d.getdoub(i_breite, neu);
  nehmen(neu, 105, groesstesblattbreite, breite,
         "Blattbreite zu klein oder zu groß !|(min = 105)  bzw. (max = 1300 mm)|Alte Blattbreite  wird "
         "beibehalten.|");
  const char* namen[4] = {"links", "rechts", "oben", "unten"};
  for (int i = 0; i < 4; ++i) {
    neu = *randwerte[i];
    d.getdoub(i_rand[i], neu);
    nehmen(neu, 0, 50, *randwerte[i],
           std::string("Blattrand ") + namen[i] +
               " zu klein oder zu groß !|(min = 0) bzw. (max = 50 mm)|Alter Wert wird beibehalten.|");
  }
  // A rejected entry kept its old value and so does not count as a change. The function returns
  // true after OK even if entries were rejected; geaendert tells whether the sheet differs.
  const double jetzt[6] = {hoehe, breite, randlinks, randrechts, randoben, randunten};
  for (int i = 0; i < 6; ++i)
    if (jetzt[i] != alt[i]) geaendert = true;
  return true;
}

// Compares the scales of both axes and, if they differ by more than one percent, lets the user fit
// one range to the other. x 0..20 and y 0..10 on a picture of 150 by 100 give r = 1.5 and a ratio
// of 2 / 1.5 = 1.33, so the box appears.
void massstabdialog(double& x1, double& x2, double& y1, double& y2, double px1, double px2, double py1, double py2) {
  // r is the picture's width / height: equal scales give x extent / y extent = r.
  const double pbreite = std::abs(px2 - px1), phoehe = std::abs(py2 - py1);
  // Written as a negation so that a NaN size returns here too.
  if (!(pbreite > 0) || !(phoehe > 0)) return;
  const double r = pbreite / phoehe;
  // Avoids a division by zero; the caller keeps the widened range even if no box follows.
  if (y1 == y2) y2 = y1 + 0.01;
  const double xaus = x2 - x1, yaus = y2 - y1;
  const double verhaeltnis = std::abs(xaus / yaus) / r;
  if (!std::isfinite(verhaeltnis) || std::abs(verhaeltnis - 1.0) <= 0.01) return;
  if (!mydiavemo) return;
  tdiavemo& d = *mydiavemo;
  d.init(blattfenster, "Maßstäbe", 0);
  d.add(0, 0, "Maßstäbe in x- und y-Richtung sind nicht gleich !", 1, 0);
  d.add(0, 30, uebersetzedialog("Maßstabsverhältnis = ") + reellzahltext(10, 4, verhaeltnis), 1, 1);
  d.add(0, 60, " Wie soll verfahren werden ? ", 1, 0);
  const int32_t i_x = d.add(0, 100, "&y-Achse fest, x-Achse anpassen", 8, 0);
  const int32_t i_y = d.add(0, 130, "&x-Achse fest, y-Achse anpassen", 9, 0);
  d.add(0, 160, "&so lassen                     ", 7, 0);
  const int32_t wahl = d.doit(false);
  // The recentred range keeps the direction of its axis.
  if (wahl == i_x && i_x != 0) {
    // The centre stays and the length becomes r times the y extent: in the example 15 around 10,
    // so x runs from 2.5 to 17.5.
    const double mitte = (x1 + x2) / 2, halb = r * std::abs(yaus) / 2 * (xaus < 0 ? -1 : 1);
    x1 = mitte - halb;
    x2 = mitte + halb;
  } else if (wahl == i_y && i_y != 0) {
    // The reverse case: 20 / 1.5 = 13.33 around 5, so y runs from -1.67 to 11.67.
    const double mitte = (y1 + y2) / 2, halb = std::abs(xaus) / r / 2 * (yaus < 0 ? -1 : 1);
    y1 = mitte - halb;
    y2 = mitte + halb;
  }
}

// The texts are translated here and passed with 1, since objektname is joined to them as given.
// Any result but the id of Abbruch means go on, as does a missing box.
bool verschiebeninfo(const std::string& objektname) {
  if (!mydiavemo) return true;
  tdiavemo& d = *mydiavemo;
  d.init(blattfenster, objektname + uebersetzedialog(" verschieben"), 1);
  d.add(0, 0, uebersetzedialog("Bei gedrückter linker Maustaste ") + objektname, 1, 1);
  d.add(0, 20, uebersetzedialog("verschieben."), 1, 1);
  d.add(0, 50, uebersetzedialog("Ohne diese Infobox aktivieren Sie diese"), 1, 1);
  d.add(0, 70, uebersetzedialog("Programmfunktion mit der Taste [F11]."), 1, 1);
  d.add(0, 110, uebersetzedialog("&OK      "), 8, 1);
  const int32_t i_abbruch = d.add(150, 110, uebersetzedialog("&Abbruch "), 7, 1);
  return d.doit(false) != i_abbruch;
}

