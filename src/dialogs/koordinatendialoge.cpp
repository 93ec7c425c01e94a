/*
 * Builds three modal dialogs on the shared builder mydiavemo, two for a line's end point and one
 * for a table of points. Each number goes into an edit as rounded text, while a Zahlfeld keeps
 * that text and the exact value beside it. After the run the edit is compared with the kept text,
 * and typed input replaces the exact value where they differ. The fields must be read before the
 * next init of the builder, because they are fetched from it by item number.
 */
#include "dialogs/koordinatendialoge.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "dialogs/diavemo.h"
#include "util/globale.h"
#include "util/uebersetzer.h"
#include "util/zahltext.h"

namespace {

constexpr int32_t zeilenabstand = 28, vorknoepfen = 36;
constexpr double grad = std::numbers::pi / 180.0;

// A number edit and what it showed.
struct Zahlfeld {
  int32_t nr = 0;
  std::string gezeigt;
  double wert = 0.0;
};

Zahlfeld zahlfeld(tdiavemo& d, int32_t x, int32_t y, int32_t breite, int32_t stellen, double wert) {
  Zahlfeld f;
  f.gezeigt = reellzahltext(breite, stellen, wert);
  f.nr = d.add(x, y, f.gezeigt, 3, 1);
  f.wert = wert;
  return f;
}

// Blanks around the number do not count as an edit.
bool bearbeitet(const tdiavemo& d, const Zahlfeld& f) {
  return trimmeleerzeichen(d.gettxt(f.nr)) != trimmeleerzeichen(f.gezeigt);
}

// The exact value unless the user typed another.
double lesen(const tdiavemo& d, const Zahlfeld& f) {
  // With three decimals 1.23456 is shown as 1.235; left alone it comes back as 1.23456. The exact
  // value is also what remains if getdoub leaves its variable unchanged.
  double w = f.wert;
  if (bearbeitet(d, f)) d.getdoub(f.nr, w);
  return w;
}

// Rows of labelled edits at xedit, then OK and cancel; true on OK.
bool feldzeilen(const std::string& titel, const std::vector<std::string>& texte, std::vector<Zahlfeld>& felder,
                const std::vector<double>& werte, int32_t xedit, int32_t breite, int32_t stellen,
                const std::vector<bool>& uebersetzen) {
  tdiavemo& d = *mydiavemo;
  d.init(blattfenster, titel, 0);
  int32_t y = 0;
  felder.clear();
  for (size_t i = 0; i < texte.size(); ++i, y += zeilenabstand) {
    d.add(0, y, texte[i], 1, uebersetzen[i] ? 0 : 1);
    felder.push_back(zahlfeld(d, xedit, y, breite, stellen, werte[i]));
  }
  // The loop has already stepped one row past the last edit, so only the difference is added. Four
  // rows end at y = 84, the loop leaves 112, and the buttons stand at 120.
  y += vorknoepfen - zeilenabstand;
  int32_t ok = d.add(0, y, "&OK        ", 8, 0);
  d.add(150, y, "&Abbruch   ", 7, 0);
  // A dialog that could not be shown returns -1 and so counts as cancel.
  return d.doit(false) == ok;
}

}  // namespace

void einheitentext(const std::string& textx, const std::string& texty, std::string& out) {
  out = textx == texty ? textx : textx + "/" + texty;
}

bool polarkoordinatendialog(double& x1, double& x2, double& y1, double& y2, const std::string& unit) {
  const double laenge = std::hypot(x2 - x1, y2 - y1);
  // In degrees, from -180 to 180; the line (0, 0) - (3, 4) shows radius 5 and angle 53.130.
  const double winkel = std::atan2(y2 - y1, x2 - x1) / grad;
  std::vector<Zahlfeld> f;
  if (!feldzeilen("Polarkoordinaten", {"Radius " + unit, "Winkel [°]:", "x " + unit + ":", "y " + unit + ":"}, f,
                  {laenge, winkel, x1, y1}, 150, 8, 3, {false, true, false, false}))
    return false;
  const tdiavemo& d = *mydiavemo;
  // OK without an edit leaves the end point untouched; computing it again through cosine and sine
  // could shift its last digits.
  if (std::none_of(f.begin(), f.end(), [&](const Zahlfeld& z) { return bearbeitet(d, z); })) return true;
  double l = lesen(d, f[0]), w = lesen(d, f[1]) * grad;
  // Length and angle are held apart from the start point, so a new start moves the whole line:
  // with x set to 10, (0, 0) - (3, 4) becomes (10, 0) - (13, 4).
  x1 = lesen(d, f[2]);
  y1 = lesen(d, f[3]);
  x2 = x1 + l * std::cos(w);
  y2 = y1 + l * std::sin(w);
  return true;
}

bool deltakoordinatendialog(double& x1, double& x2, double& y1, double& y2, const std::string& unit) {
  std::vector<Zahlfeld> f;
  if (!feldzeilen("Delta Koordinaten",
                  {"dx " + unit + ":", "dy " + unit + ":", "x " + unit + ":", "y " + unit + ":"}, f,
                  {x2 - x1, y2 - y1, x1, y1}, 100, 10, 4, {false, false, false, false}))
    return false;
  const tdiavemo& d = *mydiavemo;
  // Even x1 + (x2 - x1) need not give x2 exactly in floating point, so an unedited OK returns
  // before the sums.
  if (std::none_of(f.begin(), f.end(), [&](const Zahlfeld& z) { return bearbeitet(d, z); })) return true;
  double dx = lesen(d, f[0]), dy = lesen(d, f[1]);
  x1 = lesen(d, f[2]);
  y1 = lesen(d, f[3]);
  x2 = x1 + dx;
  y2 = y1 + dy;
  return true;
}

bool punktkoordinatendialog(const std::string& titel, const std::string& unitx, const std::string& unity,
                            std::vector<std::pair<double, double>>& punkte, int32_t proseite) {
  // Edits from every page collect in this copy; punkte is written on OK alone.
  std::vector<std::pair<double, double>> tabelle = punkte;
  const int32_t n = static_cast<int32_t>(tabelle.size());
  const bool blaettern = proseite > 0 && n > proseite;
  const int32_t seite = proseite > 0 ? proseite : std::max(n, 1);
  tdiavemo& d = *mydiavemo;
  int32_t s = 1;
  while (true) {
    s = std::clamp(s, 1, std::max(n, 1));
    // The last page is filled up from the rows before it. With 25 points and 10 a page, s = 21
    // gives e = 25 and a = 16, so rows 16 to 25 appear. An empty table gives e = 0 and a = 1,
    // hence no rows.
    const int32_t e = std::min(std::max(s + seite - 1, seite), n), a = std::max(e - seite + 1, 1);
    d.init(blattfenster, titel, 0);
    // Without paging these stay at a number that doit cannot return, so the comparisons below
    // never match.
    int32_t y = 0, vor = -100, zurueck = -100;
    if (blaettern) {
      vor = d.add(0, y, "&vor     ", 9, 0);
      zurueck = d.add(150, y, "&zurück  ", 9, 0);
      y += zeilenabstand;
      d.add(0, y, ganzzahltext(n, 0) + uebersetzedialog(" Wertepaare"), 1, 1);
      y += zeilenabstand;
    }
    d.add(0, y, "Nr.", 1, 0);
    d.add(50, y, "x " + unitx, 1, 1);
    d.add(200, y, "y " + unity, 1, 1);
    std::vector<std::pair<Zahlfeld, Zahlfeld>> zeilen;
    for (int32_t i = a; i <= e; ++i) {
      y += zeilenabstand;
      const auto& [px, py] = tabelle[static_cast<size_t>(i - 1)];
      d.add(0, y, ganzzahltext(i, 0), 1, 1);
      Zahlfeld fx = zahlfeld(d, 50, y, 10, 5, px);
      zeilen.emplace_back(fx, zahlfeld(d, 200, y, 10, 5, py));
    }
    // A row adds three items (number, x, y), so an edit's number plus 3 is the same column one row
    // down. The step must change with the items per row.
    if (!zeilen.empty()) d.defdeltaedit(zeilen.front().first.nr, zeilen.back().second.nr, 3);
    y += vorknoepfen;
    int32_t ok = d.add(0, y, "&OK        ", 8, 0);
    int32_t abbruch = d.add(150, y, "&Abbruch   ", 7, 0);
    if (blaettern) {
      d.setzevorbutton(vor);
      d.setzezurbutton(zurueck);
    }
    const int32_t r = d.doit(false);
    if (r == abbruch || r < 1) return false;
    // Read before paging as well as on OK, since the next init clears the edits. Row k belongs to
    // point a + k, not s + k, because a filled-up last page starts before s.
    for (size_t k = 0; k < zeilen.size(); ++k) {
      auto& p = tabelle[static_cast<size_t>(a - 1) + k];
      p.first = lesen(d, zeilen[k].first);
      p.second = lesen(d, zeilen[k].second);
    }
    if (r == vor) {
      // May run past either end; the clamp at the top of the loop brings s back into 1..n.
      s += seite;
    } else if (r == zurueck) {
      s -= seite;
    } else if (r == ok) {
      punkte = std::move(tabelle);
      return true;
    } else {
      return false;
    }
  }
}
