/*
 * Runs two modal dialogs that change drawing settings shared with the rest of the program. The pen
 * dialog works directly on the live pen table and on colours reached through the pointers in
 * systemfarben; it reopens after each colour choice until OK or cancel, then has the sheet
 * repainted. The zoom dialog runs once, takes a preset or a typed factor, and changes the zoom
 * variables only after the factor has passed the range check. Its result tells the caller whether
 * a new zoom is in force.
 */
#include "app/stiftedialog.h"

#include <array>
#include <string>

#include "app/blattglobale.h"
#include "calc/laermwand.h"
#include "dialogs/diavemo.h"
#include "dialogs/satzdialog.h"
#include "platform/window.h"
#include "util/ausdruck.h"
#include "util/dateidialoge.h"
#include "util/globale.h"
#include "util/stifte.h"
#include "util/zahltext.h"

// Holds pointers to colours owned elsewhere. A null pointer means that the colour has no owner at
// present, so each use here checks for it.
tsystemfarben systemfarben;

namespace {

constexpr double zoommin = 0.4, zoommax = 16.0;

struct tvoreinstellung {
  const char* text;
  double faktor;
};
// The buttons get their item numbers in this order. The range check applies to presets too, so a
// new one has to lie between zoommin and zoommax.
constexpr std::array<tvoreinstellung, 8> zoomknoepfe{{{"0.4", 0.4},
                                                      {"0.6", 0.6},
                                                      {"0.8", 0.8},
                                                      {"1.0", 1.0},
                                                      {"1.5", 1.5},
                                                      {"2.5", 2.5},
                                                      {"4.0", 4.0},
                                                      {"8.0", 8.0}}};

// A colour row of the pen dialog: its colour field and button; greyed while
// the colour has no owner.
int32_t farbzeile(tdiavemo& d, int32_t y, const std::string& text, const rcolor_ext* c) {
  // White merely fills the field of a colour without owner.
  rcolor_ext f = c ? *c : rcolor_ext{255, 255, 255};
  int32_t nr = d.addfarbbutton(0, y, text, 9, "XXXX", f.r, f.g, f.b, 0);
  if (!c) d.setzeaktiv(nr, false);
  return nr;
}

bool farbeaendern(rcolor_ext* c, const std::string& name) {
  return c && farbewaehlen(c->r, c->g, c->b, name, 0);
}

}  // namespace

void stiftedialog() {
  std::array<rstifttype_ext, 6> stifte{};
  // Pens count from 1; element 0 stays unused. These copies and the three colours below are what
  // cancel puts back.
  for (size_t i = 1; i <= 5; ++i) stifte[i] = stifttabelle[i];
  const tsystemfarben& sf = systemfarben;
  rcolor_ext boden = sf.boden ? *sf.boden : rcolor_ext{};
  rcolor_ext pfahl = sf.pfahl ? *sf.pfahl : rcolor_ext{};
  rcolor_ext wand = sf.wand ? *sf.wand : rcolor_ext{};

  tdiavemo& d = *mydiavemo;
  while (true) {
    // Read anew on each pass, so the reopened form shows the colour and width set in the pass
    // before.
    const rstifttype_ext& s1 = stifttabelle[1];
    d.init(blattfenster, "Stifte + Farben", 0);
    d.add(0, 0, "Farbe", 1, 0);
    d.add(200, 0, "Breite [mm]", 1, 0);
    int32_t nstandard = d.addfarbbutton(0, 30, "Standard     ", 9, "XXXX", s1.r, s1.g, s1.b, 0);
    int32_t nbreite = d.add(200, 37, reellzahltext(4, 1, s1.penwidth), 3, 1);
    int32_t nboden = farbzeile(d, 65, "Bodenfarbe   ", sf.boden);
    int32_t npfahl = farbzeile(d, 100, "Pfahlfarbe   ", sf.pfahl);
    int32_t nwand = farbzeile(d, 135, "Wandfarbe    ", sf.wand);
    int32_t nok = d.add(0, 185, "OK        ", 8, 0);
    int32_t nabbruch = d.add(200, 185, "Abbruch         ", 7, 0);
    int32_t n = d.doit(false);

    if (n == nabbruch || n < 1) {
      // Colour choices and the typed width went straight into the live data, so cancel has to
      // write the old values back, also after several rounds.
      for (size_t i = 1; i <= 5; ++i) stifttabelle[i] = stifte[i];
      if (sf.boden) *sf.boden = boden;
      if (sf.pfahl) *sf.pfahl = pfahl;
      if (sf.wand) *sf.wand = wand;
      break;
    }
    // A typed width counts for every button, also before a colour dialog.
    d.getsing(nbreite, stifttabelle[1].penwidth);
    geaendert = 1;
    if (n == nok) break;
    if (n == nstandard)
      stiftfarbewaehlen(1, "Standard", 0);
    else if (n == nboden)
      farbeaendern(sf.boden, "Bodenfarbe");
    else if (n == npfahl)
      farbeaendern(sf.pfahl, "Pfahlfarbe");
    else if (n == nwand)
      farbeaendern(sf.wand, "Wandfarbe");
  }
  if (blattfenster) plat::invalidateRect(blattfenster, true);
}

bool zoomdialog(bool ohneabbruch) {
  tdialog& r = *mydialog;
  dialoginit(r);
  dialogtitel(r, "Zoom", 0);
  dialogadd(r, 0, 0, "aktuellen Bildzoom von", 1, 0);
  // A text edit: only "nehmen" reads it, so a stale text never blocks a preset.
  int32_t nedit = dialogaddlang(r, 200, 0, reellzahltext(7, 3, bildzoom), 4, 7, 40, 1);
  int32_t nnehmen = dialogadd(r, 300, 0, "nehmen", 8, 0);
  std::array<int32_t, zoomknoepfe.size()> nknopf{};
  for (size_t i = 0; i < zoomknoepfe.size(); ++i)
    nknopf[i] = dialogadd(r, int32_t(i) * 50, 40, zoomknoepfe[i].text, 9, 1);
  // Without a cancel button the variable gets -100, a value that cannot be the number of an item.
  int32_t nabbruch = ohneabbruch ? -100 : dialogadd(r, 0, 80, "  Abbruch  ", 7, 0);
  dialoganordnen(r, ' ');
  int32_t n = -1;
  dialogdoit(r, n, false);

  if (n == nabbruch || n < 1) return false;
  double faktor = 0.0;
  bool gefunden = false;
  if (n == nnehmen) {
    // The text may be a formula. If it cannot be read, gefunden stays false and the message below
    // appears.
    gefunden = zahllesenformel(trimmeleerzeichen(r.a[size_t(nedit)].stri), faktor, true);
  } else {
    for (size_t i = 0; i < zoomknoepfe.size(); ++i)
      if (n == nknopf[i]) {
        faktor = zoomknoepfe[i].faktor;
        gefunden = true;
      }
  }
  // A dialog without cancel button closed by its close box takes nothing.
  if (!gefunden && n != nnehmen) return false;
  // Written as a negated range so that a NaN, which fails both comparisons, is refused as well.
  if (!gefunden || !(faktor >= zoommin && faktor <= zoommax)) {
    dialogmeldung("Fehler", "Zoomfaktor < 0.4 bzw. > 16.0 !|", " OK |", 1, 0);
    return false;
  }
  bildzoom = faktor;
  bildzoom_alt = bildzoom;
  // The divisor runs against the zoom: a factor of 2.5 leaves 0.4 of grundteiler.
  zoomteiler = grundteiler / bildzoom;
  // Offsets and corner belong to the old scale and go back to zero before the first view is
  // started.
  scrolloffsetx = scrolloffsety = 0;
  xlinksunten = ylinksunten = 0;
  // The next paint shows the first view for the new zoom.
  ersteansichtbeginnen();
  return true;
}
