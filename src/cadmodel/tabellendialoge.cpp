// The dialogs of a table: the choice of action, its basic data, its column
// headings and its values (the value form).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "cadmodel/nutzlast.h"
#include "cadmodel/objekt.h"
#include "cadmodel/objektdialogteile.h"
#include "cadmodel/tabellenwerte.h"
#include "dialogs/diavemo.h"
#include "util/dateidialoge.h"
#include "util/globale.h"
#include "util/uebersetzer.h"
#include "util/zahltext.h"

namespace {

// "1|2|...|n|".
std::string zahlenliste(int32_t von, int32_t bis) {
  std::string s;
  for (int32_t i = von; i <= bis; ++i) s += ganzzahltext(i, 0) + "|";
  return s;
}

void farbewaehlen(rcolor_ext& f, const std::string& name) { farbewaehlen2(f.r, f.g, f.b, name, 0); }

}  // namespace

void tucollectabelle::kopieren(tucollectabelle& dest, const tucollectabelle& source) {
  if (&dest != &source) dest = source;
}

// Runs the action menu until the user finishes, cancels or deletes. The sub-dialogs write straight
// into this table, so the copy taken at the start is what cancelling goes back to. The return
// value is true on every path; the caller learns the outcome from loeschen, alsstandard,
// getstandard and hinvor.
bool tucollectabelle::myedit(bool neu, plat::Hwnd hhwnd, const std::string& koordtextx, const std::string& koordtexty,
                             double, bool& loeschen, bool& alsstandard, bool& getstandard, int32_t& hinvor,
                             int32_t myebene, int32_t x_als_datum) {
  loeschen = alsstandard = getstandard = false;
  hinvor = 0;
  kopieren(sicherungstabelle, *this);
  tdiavemo& d = *mydiavemo;
  while (true) {
    d.init(hhwnd, objektdialogtitel("Tabelle", myname, myebene), 1);
    d.add(0, 0, "Welche Aktion ?", 1, 0);
    const int32_t grund = d.add(0, 28, "&Grunddaten             ", 9, 0);
    const int32_t ueb = d.add(0, 56, "&Spaltenüberschriften   ", 9, 0);
    const int32_t werte = d.add(0, 84, "&Werte ändern           ", 9, 0);
    // A new table has no delete button. loesch then stays at -100, which r cannot equal below
    // because results under 1 have already returned as a cancel.
    int32_t loesch = -100, abbruch = -100, y = 112;
    tstandardwahl wahl;
    if (neu) {
      abbruch = d.add(0, y, "&Abbruch                ", 7, 0);
    } else {
      loesch = d.add(0, y, "&löschen                ", 9, 0);
      wahl.hinzufuegen(d, 0, 144, 0, 176, 208);
      y = 208 + 8;
    }
    // For a new table cancel sits at 112 and finish at 140; for an existing one the extra choices
    // push finish to 244 and cancel to 272.
    y += 28;
    const int32_t fertig = d.add(0, y, "&fertig                 ", 8, 0);
    if (!neu) abbruch = d.add(0, y + 28, "&Abbruch                ", 7, 0);
    const int32_t r = d.doit(false);
    if (r == abbruch || r < 1) {
      if (neu) {
        // A new table has no earlier state worth restoring, so cancelling asks the caller to
        // remove it.
        loeschen = true;
      } else {
        kopieren(*this, sicherungstabelle);
      }
      return true;
    }
    if (r == loesch) {
      loeschen = true;
      return true;
    }
    if (r == fertig) {
      if (!neu) wahl.lesen(d, alsstandard, getstandard, hinvor);
      return true;
    }
    // grunddaten and ueberschriften fill the same mydiavemo, so the menu has to be built again in
    // the next round.
    if (r == grund) grunddaten(koordtextx, koordtexty, x_als_datum);
    if (r == ueb) ueberschriften();
    if (r == werte) werteaendern();
  }
}

// Each round shows the current values and, unless cancelled, stores all the fields before acting
// on the button. A colour button thus keeps what was typed, opens the colour choice and shows the
// form again; only OK ends the loop. Cancelling here does not take back earlier rounds; that is
// left to the cancel button of myedit.
void tucollectabelle::grunddaten(const std::string& koordtextx, const std::string& koordtexty,
                                 int32_t x_als_datum) {
  const bool datum = x_als_datum == 5;
  // The date text is wider: the y items move to the right.
  const int32_t dy = datum ? 75 : 0;
  tdiavemo& d = *mydiavemo;
  while (true) {
    d.init(blattfenster, "Grunddaten: " + myname, 1);
    d.add(0, 0, "Bezeichnung:", 1, 0);
    const int32_t name = d.addlang(150, 0, myname, 4, 30, 250, 1);
    d.add(0, 32, "x " + koordtextx + ":", 1, 1);
    const int32_t ix = datum ? datumtextfeld(d, 75, 32, xleg) : d.add(75, 32, groessentext(8, 2, xleg), 3, 1);
    d.add(200 + dy, 32, "y " + koordtexty + ":", 1, 1);
    const int32_t iy = d.add(275 + dy, 32, groessentext(8, 2, yleg), 3, 1);
    d.add(0, 64, "Schriftgröße (Bezeichnung) [mm]:", 1, 0);
    // The text as shown is kept so that schriftgroesse can later tell whether it was edited. A
    // stored 35 is offered as 3.5 mm.
    const std::string ueb = groessentext(5, 1, rmagueb * 0.1);
    const int32_t iueb = d.add(250, 64, ueb, 3, 1);
    d.add(0, 92, "Schriftgröße (Tabelle) [mm]:", 1, 0);
    const std::string tab = groessentext(5, 1, rmagtab * 0.1);
    const int32_t itab = d.add(250, 92, tab, 3, 1);
    // Sizes are kept in tenths of a millimetre, at least one.
    d.bereich(iueb, "Schriftgröße (Bezeichnung) [mm]", 0.1, HUGE_VAL, 1);
    d.bereich(itab, "Schriftgröße (Tabelle) [mm]", 0.1, HUGE_VAL, 1);
    // The flags hold 5 for yes and 6 for no, the same codes the box is added with; any other
    // stored value shows as no.
    const int32_t itief = d.add(0, 124, "&Zeilenhöhe tiefenabhängig", a.tiefenorientiert == 5 ? 5 : 6, 0);
    const int32_t izeil = d.addcombo(250, 124, "1-zeilig|1.5-zeilig|2-zeilig|2.5-zeilig|3-zeilig|", 100, 200,
                                     std::clamp(a.zeiligkeit, 1, 5), 0);
    // The minus sign turns the link round: the line spacing can be chosen only while the height
    // does not follow the depth, matching the test for 6 when it is read back.
    d.swapaktiv(-itief, izeil);
    const int32_t imit = d.add(0, 156, "Tiefens&palte darstellen", a.mittiefen == 5 ? 5 : 6, 0);
    d.add(220, 160, "Stellen (Tiefe):", 1, 0);
    // Combo positions count from 1 while the list starts at 0, so 2 decimals are position 3;
    // reading back takes the 1 off again.
    const int32_t istell = d.addcombo(360, 156, "0|1|2|3|4|", 60, 80, std::clamp(a.stellen, 0, 4) + 1, 1);
    d.swapaktiv(imit, istell);
    const int32_t fbez = d.addfarbbutton(0, 188, "Farbe Be&zeichnung  ", 9, "DDD", a.rcbez.r, a.rcbez.g, a.rcbez.b, 0);
    const int32_t fueb = d.addfarbbutton(250, 188, "&Farbe Überschrift  ", 9, "DDD", a.rcueb.r, a.rcueb.g, a.rcueb.b, 0);
    const int32_t ftab = d.addfarbbutton(0, 220, "Farbe &Tabelle      ", 9, "DDD", a.rctab.r, a.rctab.g, a.rctab.b, 0);
    const int32_t ftie = d.addfarbbutton(250, 220, "Farbe T&iefen       ", 9, "DDD", a.rctie.r, a.rctie.g, a.rctie.b, 0);
    d.swapaktiv(imit, ftie);
    d.add(0, 256, "Anzahl Zeilen:", 1, 0);
    const int32_t izeilen = d.addcombo(150, 256, zahlenliste(1, 20), 60, 200, zeilen(), 1);
    d.add(0, 288, "Anzahl Spalten:", 1, 0);
    // spalten() includes the depth column, which the user does not count. Choosing 3 therefore
    // stores 4 columns, and the choices 1 to 7 become 2 to 8.
    const int32_t ispalten = d.addcombo(150, 288, zahlenliste(1, 7), 60, 200, spalten() - 1, 1);
    const int32_t ok = d.add(0, 324, "&OK         ", 8, 0);
    const int32_t abbruch = d.add(150, 324, "&Abbruch    ", 7, 0);
    const int32_t r = d.doit(false);
    if (r == abbruch || r < 1) return;
    myname = d.gettxt(name);
    double v = xleg;
    if (datum) {
      datumlesen(d, ix, xleg);
    } else {
      // v starts as the old value, and a result that is not finite is discarded, so xleg stays
      // usable.
      d.getdoub_geaendert(ix, v);
      if (std::isfinite(v)) xleg = v;
    }
    v = yleg;
    d.getdoub_geaendert(iy, v);
    if (std::isfinite(v)) yleg = v;
    // A size is kept in tenths: only a typed one is worked back, so that
    // one left as shown stays to its last digit.
    auto schriftgroesse = [&](int32_t nr, const std::string& gezeigt, double& rmag) {
      if (trimmeleerzeichen(d.gettxt(nr)) == trimmeleerzeichen(gezeigt)) return;
      double g = rmag * 0.1;
      d.getdoub(nr, g);
      // Back from millimetres to tenths: a typed 4.2 becomes 42, and 0.05 is raised to the least
      // size, 1.
      if (std::isfinite(g)) rmag = std::max(g * 10.0, 1.0);
    };
    schriftgroesse(iueb, ueb, rmagueb);
    schriftgroesse(itab, tab, rmagtab);
    anzzeilen = std::clamp(d.getcombo(izeilen), 1, 20);
    anzspalten = std::clamp(d.getcombo(ispalten) + 1, 2, 8);
    a.mittiefen = d.getbool56(imit);
    a.tiefenorientiert = d.getbool56(itief);
    // Tests the flag just read, not the earlier one. A disabled combo is ignored, so the old
    // spacing is still there when the option is switched back; the decimals below work the same
    // way.
    if (a.tiefenorientiert == 6) a.zeiligkeit = std::clamp(d.getcombo(izeil), 1, 5);
    if (a.mittiefen == 5) a.stellen = std::clamp(d.getcombo(istell) - 1, 0, 4);
    if (r == fbez) farbewaehlen(a.rcbez, "Farbe Bezeichnung");
    if (r == fueb) farbewaehlen(a.rcueb, "Farbe Überschrift");
    if (r == ftab) farbewaehlen(a.rctab, "Farbe Tabelle");
    if (r == ftie) farbewaehlen(a.rctie, "Farbe Tiefen");
    sortieren();
    if (r == ok) return;
  }
}

void tucollectabelle::ueberschriften() {
  tdiavemo& d = *mydiavemo;
  d.init(blattfenster, "Spaltenüberschriften", 1);
  d.add(0, 0, "Spalte", 1, 0);
  d.add(100, 0, "Überschrift 1", 1, 0);
  d.add(250, 0, "Überschrift 2", 1, 0);
  const int32_t ns = spalten();
  std::vector<std::pair<int32_t, int32_t>> felder;
  int32_t y = 28;
  for (int32_t i = 1; i <= ns; ++i, y += 28) {
    const auto k = static_cast<size_t>(i - 1);
    // The first column is the depth, so the value columns are labelled one lower than i: column 3
    // shows 2. The heading arrays count from 0, hence k.
    d.add(0, y, i == 1 ? "Tiefe" : ganzzahltext(i - 1, 0), 1, i == 1 ? 0 : 1);
    // Shown without padding: trailing blanks would widen the painted column.
    const int32_t e1 = d.addlang(100, y, tabuberschrift1[k], 4, 15, 100, 1);
    felder.emplace_back(e1, d.addlang(250, y, tabuberschrift2[k], 4, 15, 100, 1));
  }
  // front and back need at least one row; grunddaten stores no fewer than 2 columns.
  d.defdeltaedit(felder.front().first, felder.back().second, 3);
  const int32_t ok = d.add(0, y + 8, "&OK         ", 8, 0);
  d.add(150, y + 8, "&Abbruch    ", 9, 0);
  // The headings are read only after OK, so leaving any other way changes nothing.
  if (d.doit(false) != ok) return;
  for (int32_t i = 1; i <= ns; ++i) {
    const auto k = static_cast<size_t>(i - 1);
    tabuberschrift1[k] = d.gettxt(felder[k].first);
    tabuberschrift2[k] = d.gettxt(felder[k].second);
  }
}

bool tucollectabelle::werteaendern() {
  // The value form is one shared object, so it must be pointed at this table before it is shown;
  // otherwise it would work on whichever table was set last.
  TUCollecabellenwerte.setzeakttab(this);
  return TUCollecabellenwerte.zeigen(blattfenster);
}
