/*
 * Prepares the plot kernel for one sheet picture and draws its frames. Margins and sheet size in
 * mm become a picture space measured in sheet heights. blatteinrichten first maps the whole sheet,
 * then narrows the kernel to that inner window and leaves it there for whatever is drawn next.
 * Loading the program also hands the steel design its file dialogs and clipboard copy.
 */
#include "app/blatt.h"

#include <vector>

#include "app/blattglobale.h"
#include "calc/bodin1993.h"
#include "plot/geraetestift.h"
#include "plot/kern.h"
#include "plot/texte.h"
#include "util/dateidialoge.h"
#include "util/klemmbrett.h"
#include "util/stifte.h"

blatt_titelhook kopcadtitelhook = nullptr;

namespace {

void zeilenkopieren(const std::vector<std::string>& zeilen) {
  ttextklemmbrett k;
  if (!k.init()) return;
  for (const std::string& z : zeilen) k.add(z, 0);
  k.kopieren(true);
}

[[maybe_unused]] const bool stahlbauangebunden = (stahlbauhooksanbinden(), true);

}  // namespace

void stahlbauhooksanbinden() {
  bodin_dateiwaehlen = dateiwaehlen;
  bodin_dateispeichernunter = dateispeichernunter;
  bodin_zeilenkopieren = zeilenkopieren;
}

// Both directions are divided by the height, so one unit is equally long in x and y. A 210 x 297
// sheet with 20 mm left and 10 mm right gives x from 20 / 297 = 0.067 to 200 / 297 = 0.673.
void bildraumberechnen() {
  bildraum_xmin = rand_links / blatthoehe;
  bildraum_xmax = (blattbreite - rand_rechts) / blatthoehe;
  bildraum_ymin = rand_unten / blatthoehe;
  bildraum_ymax = (blatthoehe - rand_oben) / blatthoehe;
}

void blattweltsetzen() { map(0.0, blattbreite, 0.0, blatthoehe); }

namespace {

// The whole sheet: picture-space units are sheet heights.
void ganzesblatt() {
  const double r = blattbreite / blatthoehe;
  pspace(0.0, r, 0.0, 1.0);
  cspace(0.0, r, 0.0, 1.0);
  map(0.0, blattbreite, 0.0, blatthoehe);
}

}  // namespace

void blattrandzeichnen() {
  // The file devices hold the lines once, from the set-up.
  const int32_t g = kernzustand.ausgabegeraet;
  if (mitschneidkanten != 5 || (g != geraet_bildschirm && g != geraet_drucker)) return;
  setzeghostmodus(false);
  setzezeichenmodus(1);
  setstrichelung(0, 5.0);
  setzestift(1);
  // This mapping is not put back afterwards, so later drawing that needs the picture space must
  // set it again.
  ganzesblatt();
  border();
}

void blatteinrichten() {
  grinit(cad_datei, welchegraphik, true, blatthoehe_bezug, blattmassstab);
  setwindowsschriften(windowsschriften == 5);
  setzestift(1);
  setzeclipbereich(0, 0, bildschirmbreite, bildschirmhoehe);
  ganzesblatt();
  if (mitschneidkanten == 5) border();
  dyp_strich(0.0, 1.0);
  // Has to precede the pspace call, which reads the four limits stored here.
  bildraumberechnen();
  pspace(bildraum_xmin, bildraum_xmax, bildraum_ymin, bildraum_ymax);
  cspace(bildraum_xmin, bildraum_xmax, bildraum_ymin, bildraum_ymax);
  // The frame of the picture space at twice the pen's width.
  newpenbreite(2.0f * holestiftbreite());
  border();
  newpenbreite(holestiftbreite());
  pspace(bildraum_xmin, bildraum_xmax, bildraum_ymin, bildraum_ymax);
  map(weltfenster_x1, weltfenster_x2, weltfenster_y2, weltfenster_y1);
}

void dateititelsetzen(std::string& text) {
  // Either kind of slash ends the folder: "daten/wand.dat" gives p = 5 and the title "wand.dat".
  size_t p = datendatei.find_last_of("/\\");
  text = p == std::string::npos ? datendatei : datendatei.substr(p + 1);
  if (kopcadtitelhook) kopcadtitelhook(text);
}
