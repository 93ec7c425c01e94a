#include "plot/schraff.h"

#include <algorithm>
#include <cmath>

#include "plot/kern.h"
#include "util/geometrie.h"

tschraff::tschraff() : x(static_cast<size_t>(cmaxanz) + 1, 0.0), y(static_cast<size_t>(cmaxanz) + 1, 0.0) {}

void tschraff::init() {
  anz = 0;
  std::fill(x.begin(), x.end(), 0.0);
  std::fill(y.begin(), y.end(), 0.0);
  mitclippen = true;
  gleicherursprung = false;
  xur1 = xur2 = yur1 = yur2 = 0.0;
}

int32_t tschraff::getanz() { return anz; }

int32_t tschraff::add(double xaa, double yaa) {
  if (anz >= maxanz) return 0;
  ++anz;
  if (anz > cmaxanz) {
    cmaxanz = std::min(cmaxanz + 4, maxanz);
    x.resize(static_cast<size_t>(cmaxanz) + 1, 0.0);
    y.resize(static_cast<size_t>(cmaxanz) + 1, 0.0);
  }
  x[anz] = xaa;
  y[anz] = yaa;
  x[0] = xaa;
  y[0] = yaa;
  return anz;
}

double tschraff::getxwert(int32_t i) { return i >= 0 && i <= anz ? x[i] : 0.0; }
double tschraff::getywert(int32_t i) { return i >= 0 && i <= anz ? y[i] : 0.0; }

bool tschraff::punktistdrin(double xs, double ys, bool auchy) {
  if (anz <= 2) return false;
  x[0] = x[anz];
  y[0] = y[anz];
  double xmin = x[1], xmax = x[1], ymin = y[1], ymax = y[1];
  for (int32_t i = 2; i <= anz; ++i) {
    xmin = std::min(xmin, x[i]);
    xmax = std::max(xmax, x[i]);
    ymin = std::min(ymin, y[i]);
    ymax = std::max(ymax, y[i]);
  }
  if (xs < xmin || xs > xmax || ys < ymin || ys > ymax) return false;
  int zaehler = 0;
  double sx, sy;
  for (int32_t i = 1; i <= anz; ++i)
    if (streckenschnitt(sx, sy, x[i - 1], y[i - 1], x[i], y[i], xmin, ys, xmax, ys) && sx < xs) ++zaehler;
  if (zaehler % 2 == 1) return true;
  if (!auchy) return false;
  zaehler = 0;
  for (int32_t i = 1; i <= anz; ++i)
    if (streckenschnitt(sx, sy, x[i - 1], y[i - 1], x[i], y[i], xs, ymin, xs, ymax) && sy < ys) ++zaehler;
  return zaehler % 2 == 1;
}

void tschraff::sortiereclip(bool nachy) {
  // Hoare partition around the middle element; equal keys keep no order.
  std::vector<double>& key = nachy ? yclip : xclip;
  std::vector<double>& mit = nachy ? xclip : yclip;
  auto sortiere = [&](auto& selbst, int32_t links, int32_t rechts) -> void {
    int32_t i = links, j = rechts;
    double pivot = key[static_cast<size_t>((links + rechts) / 2)];
    do {
      while (key[i] < pivot) ++i;
      while (pivot < key[j]) --j;
      if (i <= j) {
        std::swap(key[i], key[j]);
        std::swap(mit[i], mit[j]);
        ++i;
        --j;
      }
    } while (i <= j);
    if (links < j) selbst(selbst, links, j);
    if (i < rechts) selbst(selbst, i, rechts);
  };
  if (anzclip > 1) sortiere(sortiere, 1, anzclip);
}

bool tschraff::myverbinde(double x1, double y1, double x2, double y2) {
  if (kernzustand.ohnepolyclip != 0 || anz < 3) return false;
  x[0] = x[anz];
  y[0] = y[anz];
  anzclip = 0;
  xclip.assign(static_cast<size_t>(anz) + 1, 0.0);
  yclip.assign(static_cast<size_t>(anz) + 1, 0.0);
  auto eintragen = [&](double sx, double sy) {
    if (anzclip < maxanz) {
      ++anzclip;
      if (anzclip >= static_cast<int32_t>(xclip.size())) {
        xclip.push_back(0.0);
        yclip.push_back(0.0);
      }
    }
    xclip[anzclip] = sx;
    yclip[anzclip] = sy;
  };
  double sx, sy;
  for (int32_t i = 1; i <= anz; ++i)
    if (streckenschnitt(sx, sy, x[i - 1], y[i - 1], x[i], y[i], x1, y1, x2, y2) && anzclip < maxanz)
      eintragen(sx, sy);
  if (punktistdrin(x1, y1, false)) eintragen(x1, y1);
  if (punktistdrin(x2, y2, false)) eintragen(x2, y2);
  if (anzclip == 0) return true;
  if (anzclip > 2) {
    sortiereclip(false);
    if (xclip[1] == xclip[anzclip]) sortiereclip(true);
  }
  // Crossings closer than the tolerances in both x and y count once.
  int32_t n = anzclip > 0 ? 1 : 0;
  for (int32_t i = 2; i <= anzclip; ++i) {
    if (std::abs(xclip[i] - xclip[n]) < epsx && std::abs(yclip[i] - yclip[n]) < epsy) continue;
    ++n;
    xclip[n] = xclip[i];
    yclip[n] = yclip[i];
  }
  anzclip = n;
  for (int32_t i = 1; i + 1 <= anzclip; i += 2) verbindeab(xclip[i], yclip[i], xclip[i + 1], yclip[i + 1]);
  return true;
}

void tschraff::verbindeab(double x1, double y1, double x2, double y2) {
  positn(x1, y1);
  join(x2, y2);
}
