/*
 * Runs a modal form that edits a table's depths and values in a grid. setzeakttab picks the table;
 * zeigen builds the dialog and runs formproc, which fills the grid at the start and passes button
 * presses on to the form's steps. Sorting and swapping values change the grid's text alone, and
 * boedenlesen carries that text into the table on OK. Reading, sorting and swapping each wait for
 * a passed depth check.
 */
#include "cadmodel/tabellenwerte.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "dialogs/diavemo.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/grid.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "util/dateitext.h"
#include "util/uebersetzer.h"
#include "util/zahltext.h"

// formproc reaches the form through this object and not through its lp argument, so setzeakttab
// and zeigen have to be called on this instance.
TTUCollecabellenwerte TUCollecabellenwerte;

namespace {

// The form's error box; its texts stay untranslated.
void formfehler(plat::Hwnd owner, const std::string& text) {
  plat::messageBox(owner, text, "Fehler", plat::MB_OK | plat::MB_ICONERROR);
}

// Pixels of the form's layout in dialog units of its font (6 x 13 base).
int16_t dux(int px) { return static_cast<int16_t>(px * 4 / 6); }
int16_t duy(int px) { return static_cast<int16_t>(px * 8 / 13); }

plat::LResult formproc(plat::Hwnd dlg, uint32_t msg, plat::WParam wp, plat::LParam lp) {
  TTUCollecabellenwerte& f = TUCollecabellenwerte;
  plat::Hwnd grid = plat::getDlgItem(dlg, TTUCollecabellenwerte::idtabelle);
  if (msg == plat::WM_INITDIALOG) {
    (void)lp;
    f.changedaten = false;
    plat::gridSetRowHeight(grid, 20);
    f.boedeneinfuegen(grid);
    return 1;
  }
  if (msg != plat::WM_COMMAND) return 0;
  switch (static_cast<int>(wp & 0xFFFF)) {
    case plat::IDOK:
      // A failed read leaves the form open with the user's input still in the grid. sortieren
      // comes after the read because it has to work on the new depths.
      if (f.boedenlesen(grid)) {
        f.ctabelle->sortieren();
        plat::endDialog(dlg, plat::IDOK);
      }
      return 1;
    case plat::IDCANCEL: plat::endDialog(dlg, plat::IDCANCEL); return 1;
    case TTUCollecabellenwerte::idsort:
      // zeilensortieren does not look at whether a depth could be read, so the check has to come
      // first.
      if (f.tiefenpruefen(grid)) f.zeilensortieren(grid);
      return 1;
    case TTUCollecabellenwerte::idtauschen: f.spaltentauschen(dlg, grid); return 1;
    default: return 0;
  }
}

}  // namespace

// The choices last from one swap to the next until this call resets them. mituberschrift is 5 when
// headings are swapped too and 6 when they stay. The pointer is merely kept, so the table has to
// outlive the form.
void TTUCollecabellenwerte::setzeakttab(tucollectabelle* myctabelle) {
  aktspalte1 = 1;
  aktspalte2 = 2;
  mituberschrift = 5;
  ctabelle = myctabelle;
}

bool TTUCollecabellenwerte::zeigen(plat::Hwnd owner) {
  if (!ctabelle) return false;
  using plat::CtlClass;
  plat::DlgTemplate t;
  t.style = plat::WS_POPUP | plat::WS_CAPTION | plat::WS_SYSMENU | plat::DS_MODALFRAME | plat::DS_CENTER;
  t.cx = dux(640);
  t.cy = duy(277);
  t.title = uebersetzedialog("Tabellenwerte");
  t.face = "MS Sans Serif";
  const int breite = std::min(640, std::max(plat::systemMetric(0) - 16, 200));
  auto item = [&](CtlClass cls, uint32_t style, int x, int y, int w, int h, int id, const std::string& text) {
    t.items.push_back({style | plat::WS_TABSTOP, dux(x), duy(y), dux(w), duy(h), static_cast<uint16_t>(id), cls, text});
  };
  item(CtlClass::grid, plat::WS_BORDER, 8, 8, breite - 24, 217, idtabelle, "");
  item(CtlClass::button, plat::BS_DEFPUSHBUTTON, 32, 242, 89, 24, plat::IDOK, "&OK");
  item(CtlClass::button, plat::BS_PUSHBUTTON, 156, 242, 89, 24, plat::IDCANCEL, uebersetzedialog("&Abbruch"));
  item(CtlClass::button, plat::BS_PUSHBUTTON, 280, 242, 89, 24, idsort, uebersetzedialog("&Zeilen sortieren"));
  item(CtlClass::button, plat::BS_PUSHBUTTON, 395, 242, 99, 24, idtauschen, uebersetzedialog("S&palten tauschen"));
  // A swap puts its headings into the table at once; a cancelled form takes
  // them back with the values it drops.
  const auto ueberschrift1 = ctabelle->tabuberschrift1, ueberschrift2 = ctabelle->tabuberschrift2;
  if (plat::dialogBoxIndirect(t, owner, formproc, 0) == plat::IDOK) return true;
  ctabelle->tabuberschrift1 = ueberschrift1;
  ctabelle->tabuberschrift2 = ueberschrift2;
  return false;
}

void TTUCollecabellenwerte::boedeneinfuegen(plat::Hwnd grid) const {
  const tucollectabelle& t = *ctabelle;
  const int32_t nz = t.zeilen(), ns = t.spalten();
  plat::gridSetSize(grid, nz + 2, ns + 1, 2, 1);
  plat::gridSetColumnWidth(grid, 0, 24);
  for (int32_t c = 1; c <= ns; ++c) {
    plat::gridSetColumnWidth(grid, c, 88);
    plat::gridSetCell(grid, 0, c, t.tabuberschrift1[static_cast<size_t>(c - 1)]);
    plat::gridSetCell(grid, 1, c, t.tabuberschrift2[static_cast<size_t>(c - 1)]);
  }
  for (int32_t r = 2; r <= nz + 1; ++r) {
    // Grid row r belongs to tabzeile[r - 1]: the first data row, r = 2, shows entry 1 under the
    // row number 1, and entry 0 does not appear. boedenlesen relies on the same mapping.
    const tucollectabzeile& z = t.tabzeile[static_cast<size_t>(r - 1)];
    plat::gridSetCell(grid, r, 0, ganzzahltext(r - 1, 0));
    plat::gridSetCell(grid, r, 1, reellzahltext(6, 3, z.tiefe));
    for (int32_t c = 2; c <= ns; ++c) plat::gridSetCell(grid, r, c, z.wert[static_cast<size_t>(c - 2)]);
  }
}

bool TTUCollecabellenwerte::tiefenpruefen(plat::Hwnd grid) const {
  const double grenze = tucollectabelle::maxtiefe;
  for (int r = 2; r < plat::gridRows(grid); ++r) {
    double v = 0.0;
    const std::string zeile = "Eingabefehler (Tiefe) in Zeile " + ganzzahltext(r - 1, 0);
    if (!textzureell(trimmeleerzeichen(plat::gridCell(grid, r, 1)), v, false)) {
      formfehler(plat::getParent(grid), zeile);
      return false;
    }
    // Written as a negated <= so that a NaN, which fails every such comparison, is rejected too.
    // The limits themselves are allowed.
    if (!(std::fabs(v) <= grenze)) {
      formfehler(plat::getParent(grid), zeile + ": Tiefen von " + ganzzahltext(int32_t(-grenze), 0) + " bis " +
                                            ganzzahltext(int32_t(grenze), 0) + " möglich");
      return false;
    }
  }
  return true;
}

bool TTUCollecabellenwerte::boedenlesen(plat::Hwnd grid) {
  // All depths are checked before the first write, so a bad one in the last row cannot leave the
  // table half updated.
  if (!tiefenpruefen(grid)) return false;
  tucollectabelle& t = *ctabelle;
  const int32_t nz = std::min(t.zeilen(), plat::gridRows(grid) - 2), ns = std::min(t.spalten(), plat::gridCols(grid) - 1);
  auto setze = [this](std::string& ziel, const std::string& neu) {
    if (ziel != neu) changedaten = true;
    ziel = neu;
  };
  tdateitexte ersetzt;
  // The heading rows are not read back: a column swap writes its headings
  // into the table itself.
  for (int32_t r = 2; r <= nz + 1; ++r) {
    tucollectabzeile& z = t.tabzeile[static_cast<size_t>(r - 1)];
    double v = z.tiefe;
    textzureell(trimmeleerzeichen(plat::gridCell(grid, r, 1)), v, false);
    // The cell shows 3 decimals: an untouched cell keeps the exact depth.
    if (trimmeleerzeichen(plat::gridCell(grid, r, 1)) != trimmeleerzeichen(reellzahltext(6, 3, z.tiefe))) {
      if (v != z.tiefe) changedaten = true;
      z.tiefe = v;
    }
    for (int32_t c = 2; c <= ns; ++c) {
      std::string zelle = plat::gridCell(grid, r, c);
      // When nimm returns true, the text goes back into the grid as it stands after the call, so
      // that grid and table hold the same string.
      if (ersetzt.nimm(zelle)) plat::gridSetCell(grid, r, c, zelle);
      setze(z.wert[static_cast<size_t>(c - 2)], zelle);
    }
  }
  ersetzt.melden();
  return true;
}

// An exchange sort on the grid's text: row i is compared with each later row and swapped when its
// depth is greater. Depths 3, 1, 2 become 1, 3, 2 and then 1, 2, 3. The cells are read anew for
// each comparison, so a swap counts at once. Column 0 is left out, which keeps the row numbers in
// place.
void TTUCollecabellenwerte::zeilensortieren(plat::Hwnd grid) const {
  const int rows = plat::gridRows(grid), cols = plat::gridCols(grid);
  auto tiefe = [grid](int r) {
    double v = 0.0;
    textzureell(trimmeleerzeichen(plat::gridCell(grid, r, 1)), v, true);
    return v;
  };
  for (int i = 2; i < rows; ++i)
    for (int j = i + 1; j < rows; ++j)
      if (tiefe(i) > tiefe(j))
        for (int c = 1; c < cols; ++c) {
          const std::string a = plat::gridCell(grid, i, c);
          plat::gridSetCell(grid, i, c, plat::gridCell(grid, j, c));
          plat::gridSetCell(grid, j, c, a);
        }
}

void TTUCollecabellenwerte::spaltentauschen(plat::Hwnd form, plat::Hwnd grid) {
  if (!tiefenpruefen(grid)) return;
  const int32_t ns = ctabelle->spalten();
  // ns counts the depth column, so 2 means a single value column. Passing this test also keeps the
  // upper limit of the clamps below at 2 or more.
  if (ns <= 2) {
    formfehler(form, "Nichts zum tauschen! Nur eine Spalte vorhanden !");
    return;
  }
  aktspalte1 = std::clamp(aktspalte1, 1, ns - 1);
  aktspalte2 = std::clamp(aktspalte2, 1, ns - 1);
  std::string liste;
  for (int32_t i = 1; i < ns; ++i) liste += ganzzahltext(i, 2) + "|";
  tdiavemo& d = *mydiavemo;
  d.init(form, "Spalten tauschen", 0);
  d.add(0, 0, "Spalte A", 1, 0);
  const int32_t a = d.addcombo(120, 0, liste, 60, 120, aktspalte1, 1);
  d.add(0, 32, "Spalte B", 1, 0);
  const int32_t b = d.addcombo(120, 32, liste, 60, 120, aktspalte2, 1);
  const int32_t u = d.add(0, 64, "Ü&berschriften auch tauschen", mituberschrift == 5 ? 5 : 6, 0);
  const int32_t ok = d.add(0, 104, "&OK        ", 8, 0);
  d.add(150, 104, "&Abbruch   ", 9, 0);
  if (d.doit(false) != ok) return;
  aktspalte1 = d.getcombo(a);
  aktspalte2 = d.getcombo(b);
  aktspalte1 = std::clamp(aktspalte1, 1, ns - 1);
  aktspalte2 = std::clamp(aktspalte2, 1, ns - 1);
  mituberschrift = d.getbool56(u);
  if (aktspalte1 == aktspalte2) {
    formfehler(form, "Nichts zum Tauschen! Angegebene Spaltennumern sind gleich !");
    return;
  }
  // Grid columns A + 1 and B + 1 hold table columns A + 1 and B + 1.
  const int ca = aktspalte1 + 1, cb = aktspalte2 + 1;
  // Choices 1 and 2 give ca = 2 and cb = 3, hence heading entries 1 and 2. Entry 0 belongs to the
  // depth column and cannot be reached.
  if (mituberschrift == 5) {
    tucollectabelle& t = *ctabelle;
    std::swap(t.tabuberschrift1[static_cast<size_t>(ca - 1)], t.tabuberschrift1[static_cast<size_t>(cb - 1)]);
    std::swap(t.tabuberschrift2[static_cast<size_t>(ca - 1)], t.tabuberschrift2[static_cast<size_t>(cb - 1)]);
  }
  // Rows 0 and 1 are the headings and join in only with the option on, so the grid keeps matching
  // the table's headings. The values change places in the grid alone until boedenlesen reads them.
  for (int r = mituberschrift == 5 ? 0 : 2; r < plat::gridRows(grid); ++r) {
    const std::string s = plat::gridCell(grid, r, ca);
    plat::gridSetCell(grid, r, ca, plat::gridCell(grid, r, cb));
    plat::gridSetCell(grid, r, cb, s);
  }
}
