// The pen dialog of the editor (three pens with width, colour, dash and line
// kind, the current pen, standard values) and the icon-bar columns dialog.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "cadmodel/objekt.h"
#include "dialogs/diaralo.h"
#include "dialogs/diavemo.h"
#include "minicad/ikonleiste.h"
#include "minicad/mincad.h"
#include "platform/system.h"
#include "platform/window.h"
#include "util/dateidialoge.h"
#include "util/globale.h"
#include "util/zahltext.h"

namespace {

// What the dialog edits, to put back on cancel.
struct tstiftstand {
  // Index 0 is unused by the dialog: its loops run from 1 to 3, so a pen's number is its index in
  // these arrays.
  std::array<rstifttype_ext, 4> stifte{};
  std::array<float, 4> rmag{}, laenge{};
  std::array<int32_t, 4> bits{}, art{};
  int32_t aktstift = 1;

  // The members are copied by value, so later edits to the editor's pens leave this snapshot as it
  // was.
  explicit tstiftstand(const tmincad& m)
      : stifte(m.stifte), rmag(m.aktrmag), laenge(m.aktstrichellaenge), bits(m.aktmybits1), art(m.aktartstrichel),
        aktstift(m.aktstift) {}
  // Writes back the same six members the constructor took. A pen value that the dialog learns to
  // edit later must be added in both places, or cancelling would keep it changed.
  void zurueck(tmincad& m) const {
    m.stifte = stifte;
    m.aktrmag = rmag;
    m.aktstrichellaenge = laenge;
    m.aktmybits1 = bits;
    m.aktartstrichel = art;
    m.aktstift = aktstift;
  }
};

// The items of one pen's row.
struct tstiftzeile {
  // Each field holds the number that the dialog gave the item when it was added. The numbers hold
  // for one build of the dialog and are collected anew on each pass.
  int32_t knopf = 0, breite = 0, strichel = 0, laenge = 0, art = 0, groesse = 0, pfeil = 0, strich = 0;
};

}  // namespace

// Each pass of the loop builds the dialog from the members, runs it and writes the entries back to
// the members. Loading, saving and choosing a colour go round again, while OK and cancel return.
// The snapshot is taken once before the loop, so cancel also undoes what earlier passes had
// already written to the pens.
void tmincad::aenderestiftbreiten() {
  if (!mydiavemo || dialogaktiv() || systemdialogoffen) return;
  const tstiftstand vorher(*this);
  const bool version2 = mincadversion == 2;
  for (;;) {
    tdiavemo& d = *mydiavemo;
    d.init(hhwndmain, "Stifte ändern", 0);
    d.add(-60, 10, "Farbe", 1, 0);
    d.add(-10, 10, "Nr.", 1, 0);
    d.add(20, 0, "Breite", 1, 0);
    d.add(90, 10, "Strichelung", 1, 0);
    d.add(230, 0, "Länge", 1, 0);
    d.add(300, 10, "Art", 1, 0);
    d.add(445, 0, "Größe", 1, 0);
    d.add(520, 0, "Maß-", 1, 0);
    d.add(570, 0, "Maß-", 1, 0);
    d.add(20, 20, "[mm]", 1, 0);
    d.add(230, 20, "[mm]", 1, 0);
    d.add(450, 20, "[mm]", 1, 0);
    d.add(520, 20, "Pfeil", 1, 0);
    d.add(570, 20, "Strich", 1, 0);
    std::array<tstiftzeile, 4> z{};
    int32_t y = 48;
    for (size_t i = 1; i <= 3; ++i, y += 36) {
      const rstifttype_ext& s = stifte[i];
      const int32_t art = getlinienart(aktmybits1[i]);
      // Line kinds 1 to 5 are the ones with dimension arrow and dimension stroke. For the others
      // the two check boxes start disabled.
      const bool mass = art >= 1 && art <= 5;
      z[i].knopf = d.addfarbbutton(-60, y - 8, ganzzahltext(int32_t(i), 2), 9, "ddd", s.r, s.g, s.b, 1);
      z[i].breite = d.add(20, y, groessentext(4, 2, s.penwidth), 3, 1);
      z[i].strichel = d.addcombo(80, y, strichelarten, 120, 400, std::clamp(aktartstrichel[i], 0, 3) + 1, 0);
      z[i].laenge = d.add(230, y, groessentext(4, 1, aktstrichellaenge[i]), 3, 1);
      z[i].art = d.addcombo(300, y, linienarten, 140, 400, art + 1, 0);
      // The size is held in tenths of a millimetre and divided by 10 for display, so a stored 20
      // appears as 2.0.
      z[i].groesse = d.add(450, y, groessentext(4, 1, aktrmag[i], 10.0), 3, 1);
      d.setzeaktiv(z[i].groesse, art != 0);
      d.groessepruefen(z[i].groesse, "Größe");
      // List entries count from 1 and line kinds from 0, so entries 2 to 15 are kinds 1 to 14.
      // That is the same condition as the initial state set above.
      d.swapaktivlistcombo(z[i].art, 2, 15, z[i].groesse);
      z[i].pfeil = d.add(525, y, "", getmasspfeil(aktmybits1[i]) == 5 ? 5 : 6, 1);
      z[i].strich = d.add(585, y, "", getmassstrich(aktmybits1[i]) == 5 ? 5 : 6, 1);
      for (int32_t nr : {z[i].pfeil, z[i].strich}) {
        d.setzeaktiv(nr, mass);
        d.swapaktivlistcombo(z[i].art, 2, 6, nr);
      }
    }
    // Takes back the loop's last step. The rows stand at 48, 84 and 120, the loop leaves y at 156,
    // and the frame and buttons are placed from 120.
    y -= 36;
    int32_t iaktuell = 0, iladen = -1, ispeichern = -1;
    if (version2) {
      d.addumrahmung(-60, 0, 85, y, "Stifte", 0);
      y += 56;
      iaktuell = d.addcombo(-60, y, "Stift 1|Stift 2|Stift 3|", 120, 100, std::clamp(aktstift, 1, 3), 0);
      d.addumrahmung(-60, y, 85, y, "Aktuellen Stift setzen", 0);
      y += 56;
    } else {
      y += 48;
    }
    const int32_t iok = d.add(-60, y, "&OK       ", 8, 0);
    d.add(60, y, "&Abbruch  ", 7, 0);
    if (version2) {
      iladen = d.add(180, y, "&Laden     ", 9, 0);
      ispeichern = d.add(300, y, "&Speichern ", 9, 0);
      d.addumrahmung(-60, y, 85, y, "Aktionen", 0);
    }
    const int32_t k = d.doit(false);
    if (k == iladen) {
      // The fields are not read before this, so entries typed in this pass are dropped and the
      // next pass shows the members as they stand after loading.
      standardwerteladen(false);
      continue;
    }
    size_t farbstift = 0;
    for (size_t i = 1; i <= 3; ++i)
      if (k == z[i].knopf) farbstift = i;
    // Whatever is not OK, save or one of the three colour buttons counts as cancel.
    if (k != iok && k != ispeichern && farbstift == 0) {
      vorher.zurueck(*this);
      return;
    }
    // The fields are read for OK, save and the colour buttons alike. Otherwise opening the colour
    // choice would lose what was typed, because the next pass rebuilds the dialog from the
    // members.
    for (size_t i = 1; i <= 3; ++i) {
      const tstiftzeile& r = z[i];
      d.getsing(r.breite, stifte[i].penwidth);
      if (stifte[i].penwidth < 0.0f) stifte[i].penwidth = 0.0f;
      aktartstrichel[i] = std::clamp(d.getlistcombosel(r.strichel) - 1, 0, 3);
      d.getsing(r.laenge, aktstrichellaenge[i]);
      // Written as a negation so that NaN is caught along with zero and negative lengths. Such a
      // pen gets dash kind 0 as well.
      if (!(aktstrichellaenge[i] > 0.0f)) {
        aktartstrichel[i] = 0;
        aktstrichellaenge[i] = 0.0f;
      }
      const int32_t art = std::clamp(d.getlistcombosel(r.art) - 1, 0, 14);
      // The bits are built up from zero, so arrow and stroke marks do not survive a change to a
      // line kind outside 1 to 5.
      int32_t bits = 0;
      setzelinienart(bits, art);
      if (art != 0) {
        // Read in millimetres as the line's dialog reads it, so that the
        // size shown comes back as the tenths it was shown from.
        double g = aktrmag[i] / 10.0;
        d.getdoub(r.groesse, g);
        // Back to tenths and held to 0 to 100: an entry of 2.5 gives 25, an entry of 12 gives 120
        // and is cut to 100.
        if (std::isfinite(g)) aktrmag[i] = static_cast<float>(std::clamp(g * 10.0, 0.0, 100.0));
      }
      if (art >= 1 && art <= 5) {
        setzemasspfeil(bits, d.getbool56(r.pfeil));
        setzemassstrich(bits, d.getbool56(r.strich));
      }
      aktmybits1[i] = bits;
    }
    if (k == ispeichern) {
      // What the dialog shows is what goes into the file.
      standardwertesichern();
      // The dialog opens again after saving. A cancel then still restores the pens from before the
      // first pass, while the file stays written.
      continue;
    }
    if (farbstift != 0) {
      rstifttype_ext& s = stifte[farbstift];
      // Works directly on the pen's colour fields, so the next pass paints the button in the new
      // colour.
      farbewaehlen(s.r, s.g, s.b, "Stifte", 0);
      continue;
    }
    if (version2) {
      // The current pen is kept within 1 to 3, because other code uses it as an index into the
      // pens.
      const int32_t neu = std::clamp(d.getlistcombosel(iaktuell), 1, 3);
      aktstift = neu;
      // The bar's pen icons show the current pen.
      if (neu != vorher.aktstift && plat::isWindow(hhwndback))
        plat::sendMessage(hhwndback, plat::WM_COMMAND, plat::WParam(133 + neu), 0);
    }
    return;
  }
}

void tmincad::setikonleiste() {
  if (!mydiavemo || dialogaktiv() || systemdialogoffen) {
    plat::beep();
    return;
  }
  tdiavemo& d = *mydiavemo;
  d.init(hhwndmain, "Symbole", 0);
  d.add(0, 0, "Einstellungen: Symbole", 1, 0);
  d.add(150, 32, "Spalten = ", 1, 0);
  const int32_t ispalten = d.add(250, 32, ganzzahltext(spalten, 2), 2, 1);
  const int32_t iaus = d.add(0, 28, "&Aus", 6, 0);
  const int32_t ok = d.add(0, 60, "&OK      ", 8, 0);
  d.add(150, 60, "&Abbruch  ", 7, 0);
  if (d.doit(false) != ok) return;
  int32_t n = spalten;
  d.getint(ispalten, n);
  // The upper bound is at least 1 even without icons, since std::clamp is undefined when its upper
  // bound lies below the lower one.
  n = std::clamp(n, 1, std::max(1, my_anzikons));
  // Has to be compared before the new count is stored. The icons are created again only when the
  // count changed and the bar stays on.
  const bool anders = n != spalten;
  spalten = n;
  if (d.getbool(iaus)) {
    // Off as by the bar's close box, also at the next start.
    ikonleistegezeigtmerken(*this, false);
    destroyfenster();
  }
  else if (anders)
    createikons(0);
}
