// The hatch patterns of tschraff: lines (solid, dashed, the older unsnapped
// kind), characters and symbols along lines, a grid of symbols, characters
// and symbols at random places, and a tiled picture.
#include "plot/schraffmuster.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/system.h"
#include "plot/geraetestift.h"
#include "plot/kern.h"
#include "plot/schraff.h"
#include "plot/schraffghost.h"
#include "plot/texte.h"
#include "plot/zeichenhilfen.h"
#include "util/gutil.h"
#include "util/stifte.h"

uint32_t zufallssaat = 0;

double zufallszahl() {
  zufallssaat = zufallssaat * 134775813u + 1u;
  return static_cast<double>(zufallssaat) / 4294967296.0;
}

tabbruchtest schraffabbruchtest = rechtsklickabbruch;

namespace {

constexpr double pi = 3.14159265358979323846;

bool abbruch() { return schraffabbruchtest && schraffabbruchtest(); }

double rund(double v) { return std::nearbyint(v); }

// Into -90..90 by half turns.
double halbdrehung(double w) {
  w = std::fmod(w, 360.0);
  while (w > 90) w -= 180;
  while (w < -90) w += 180;
  return w;
}

// Whole quarter turns taken off toward zero (135 gives 45, -135 gives -45).
double vierteldrehung(double w) { return w > 90 || w < -90 ? std::fmod(w, 90.0) : w; }

// The world scales of both directions (world units per metre of paper);
// false when the picture has none.
bool massstaebe(double& mx, double& my) {
  mx = my = 0.0;
  getmassstab(mx, my);
  return mx > 0 && my > 0 && std::isfinite(mx) && std::isfinite(my);
}

using tlinie = std::function<bool(double, double, double, double)>;

// Hard caps of one pattern, whatever the file or the zoom: lines of a family,
// and characters, symbols or tiles placed. Beyond them the pattern is far
// denser than any device can show.
constexpr int64_t maxlinien = 20000;
constexpr int64_t maxelemente = 50000;

// The world box the device can show, widened by rand and by a share of its
// size, so that patterns reaching in from outside are kept; false when the
// mapping gives none (then nothing is bounded but by the caps).
bool sichtbar(tschraffbox& v, double rand) {
  KBounds w;
  if (!sichtbareweltbox(w)) return false;
  const double ex = 0.05 * (w.xmax - w.xmin) + std::abs(rand), ey = 0.05 * (w.ymax - w.ymin) + std::abs(rand);
  v = {w.xmin - ex, w.xmax + ex, w.ymin - ey, w.ymax + ey};
  return std::isfinite(v.xmin) && std::isfinite(v.xmax) && std::isfinite(v.ymin) && std::isfinite(v.ymax);
}

// The line families below run a parameter p from its start by step b up to
// grenze: flat lines (p the height at r.xmin) go y(x) = p + neigung (x - r.xmin),
// steep ones (p the x at r.ymax) go x(y) = p + neigung (r.ymax - y). This moves
// p and grenze to the lines that can cross the visible box (one step to spare
// on each side); false when none can.
bool sichtbareschar(const tschraffbox& r, bool flach, double neigung, double& p, double& grenze, double b,
                    double rand) {
  tschraffbox v;
  if (!sichtbar(v, rand)) return true;
  double ulo, uhi, lo, hi;
  if (flach) {
    ulo = std::max(r.xmin, v.xmin) - r.xmin;
    uhi = std::min(r.xmax, v.xmax) - r.xmin;
    lo = v.ymin;
    hi = v.ymax;
  } else {
    ulo = r.ymax - std::min(r.ymax, v.ymax);
    uhi = r.ymax - std::max(r.ymin, v.ymin);
    lo = v.xmin;
    hi = v.xmax;
  }
  if (ulo > uhi) return false;
  // p = position - neigung u over the visible stretch u in [ulo, uhi].
  const double a = lo - std::max(neigung * ulo, neigung * uhi), e = hi - std::min(neigung * ulo, neigung * uhi);
  if (!std::isfinite(a) || !std::isfinite(e)) return true;
  if (a - p > 2 * b) p += (std::floor((a - p) / b) - 1) * b;
  grenze = std::min(grenze, e + b);
  return true;
}

// The family of parallel lines at angle theta (radians, within -90..90
// degrees) a apart and shifted by d (world units of y) over the box. The box
// edges are snapped to whole multiples of the line distances, so the lines
// of every area lie where the family through the world origin lies. Each
// line goes to jelinie from its start point; false from it ends the family.
// mitschwelle: small distances count as none when snapping. Only the lines
// that come within rand of the visible box are handed on.
void linienschar(tschraffbox r, double theta, double a, double d, double q, bool mitschwelle, double rand,
                 const tlinie& jelinie) {
  const double s = std::sin(theta), c = std::cos(theta), t = static_cast<double>(tangens(theta));
  auto einrasten = [](double& lo, double& hi, double schritt) {
    lo = schritt * rund(lo / schritt) - std::abs(schritt);
    hi = schritt * rund(hi / schritt) + std::abs(schritt);
  };
  auto nichtnull = [&](double v) { return mitschwelle ? std::abs(v) > 1e-5 : v != 0.0; };
  if (std::abs(theta) <= pi / 4) {
    double A = q * a / s;
    if (nichtnull(s)) einrasten(r.xmin, r.xmax, A);
    double B = a / c;
    if (nichtnull(B)) einrasten(r.ymin, r.ymax, B);
    double D = d / c, W = r.xmax - r.xmin, C = std::abs(t) * W / q;
    double h, grenze;
    if (t >= 0) {
      h = r.ymin - C - D;
      grenze = r.ymax;
    } else {
      h = r.ymin - D;
      grenze = r.ymax + C;
    }
    if (!std::isfinite(h) || !std::isfinite(grenze) || !std::isfinite(C) || !(B > 0)) return;
    const double neigung = W > 0 ? (t >= 0 ? C : -C) / W : 0.0;
    if (!sichtbareschar(r, true, neigung, h, grenze, B, rand)) return;
    for (int64_t n = 0; h < grenze && n < maxlinien; ++n) {
      bool weiter = t >= 0 ? jelinie(r.xmin, h, r.xmax, h + C) : jelinie(r.xmax, h - C, r.xmin, h);
      if (!weiter || h + B == h) return;
      h += B;
    }
  } else {
    double A = q * a / s;
    if (nichtnull(A)) einrasten(r.xmin, r.xmax, A);
    if (nichtnull(c)) einrasten(r.ymin, r.ymax, a / c);
    double E = q * d / s, H = r.ymax - r.ymin, delta = q * H / std::abs(t), schritt = std::abs(A);
    double x0, grenze;
    if (t < 0) {
      x0 = r.xmin + q * H / t - E;
      grenze = r.xmax;
    } else {
      x0 = r.xmin - E;
      grenze = r.xmax + q * H / t;
    }
    if (!std::isfinite(x0) || !std::isfinite(grenze) || !std::isfinite(delta) || !(schritt > 0)) return;
    const double neigung = H > 0 ? (t < 0 ? delta : -delta) / H : 0.0;
    if (!sichtbareschar(r, false, neigung, x0, grenze, schritt, rand)) return;
    for (int64_t n = 0; x0 < grenze && n < maxlinien; ++n) {
      bool weiter = t < 0 ? jelinie(x0 + delta, r.ymin, x0, r.ymax) : jelinie(x0, r.ymax, x0 - delta, r.ymin);
      if (!weiter || x0 + schritt == x0) return;
      x0 += schritt;
    }
  }
}

// Positions every s along the line from its start point, those within rand
// of the visible box; budget counts down the positions a pattern may still
// place.
template <class F>
void entlang(double x1, double y1, double x2, double y2, double s, double rand, int64_t& budget, F jeposition) {
  double l = std::hypot(x2 - x1, y2 - y1);
  if (!(l > 0) || !(s > 0) || !std::isfinite(l)) return;
  double ux = (x2 - x1) / l, uy = (y2 - y1) / l;
  double t0 = 0, t1 = l;
  tschraffbox v;
  if (sichtbar(v, rand)) {
    // Liang-Barsky over the distance along the line.
    auto kante = [&](double p, double q) {
      if (p == 0) return q >= 0;
      double t = q / p;
      if (p < 0)
        t0 = std::max(t0, t);
      else
        t1 = std::min(t1, t);
      return t0 <= t1;
    };
    if (!(kante(-ux, x1 - v.xmin) && kante(ux, v.xmax - x1) && kante(-uy, y1 - v.ymin) && kante(uy, v.ymax - y1)))
      return;
  }
  const double k0 = std::max(0.0, std::floor(t0 / s));
  for (int64_t k = static_cast<int64_t>(std::min(k0, 9e18)); static_cast<double>(k) * s < l; ++k) {
    if (static_cast<double>(k) * s > t1 || budget <= 0) return;
    --budget;
    jeposition(x1 + k * s * ux, y1 + k * s * uy);
  }
}

// The segments a symbol really has (its count held to its arrays).
int32_t symbolsegmente(const tschraffsymbol& sym) {
  size_t n = std::min({sym.x1.size(), sym.y1.size(), sym.x2.size(), sym.y2.size()});
  return n == 0 ? 0 : std::clamp<int32_t>(sym.anzs, 0, static_cast<int32_t>(std::min<size_t>(n - 1, INT32_MAX)));
}

}  // namespace

// The outline becomes the kernel's clip polygon. On the screen (a metafile
// included) and on the printer the device clip region then does the clipping
// alone; elsewhere the clip polygon clips every stroke.
// Characters are the exception: a text switches the device clip to the clip
// space whenever no clip polygon is active, which would let every character
// after the first spill over the outline; so for them the clip polygon stays
// active and the region stays in place.
void tschraff::clipklammerbeginn(bool schlicht, bool mittexten) {
  pspaceerneuern();
  tfillpoly puffer;
  initpoly(puffer);
  for (int32_t i = 1; i <= anz; ++i) addpoly(puffer, x[i], y[i]);
  clippoly(puffer, 2);
  if (schlicht || mittexten) return;
  int32_t g = kernzustand.ausgabegeraet;
  if (g == geraet_bildschirm || g == geraet_drucker) kernzustand.ohnepolyclip = 1;
}

void tschraff::clipklammerende(bool schlicht) {
  pspaceerneuern();
  if (schlicht) return;
  kernzustand.ohnepolyclip = 1;
  const KDevRect& c = kernzustand.clipgeraetrechteck;
  geraetclipsetzen(c);
}

void tschraff::schraffieren(double neig_grad, double abstd_mm, double dabstd_mm) {
  double mx, my;
  if (anz < 3 || !(abstd_mm > 0) || !std::isfinite(neig_grad) || !massstaebe(mx, my)) return;
  tschraffbox r = schraffrahmen();
  double theta = halbdrehung(neig_grad) * pi / 180.0;
  linienschar(r, theta, abstd_mm * my / 1000, dabstd_mm * my / 1000, mx / my, false, 0.0,
              [&](double x1, double y1, double x2, double y2) {
                setzeclipanfang(x1, y1);
                setzeclipende(x2, y2);
                clipstueck();
                return true;
              });
}

void tschraff::schraffierenalt(double neig_grad, double abstd_mm, double dabstd_mm) {
  double mx, my;
  if (anz < 3 || !(abstd_mm > 0) || !std::isfinite(neig_grad) || !massstaebe(mx, my)) return;
  tschraffbox r = schraffrahmen();
  const double theta = halbdrehung(neig_grad) * pi / 180.0;
  const double a = abstd_mm * my / 1000, d = dabstd_mm * my / 1000, q = mx / my;
  const double s = std::sin(theta), c = std::cos(theta), t = static_cast<double>(tangens(theta));
  if (mitclippen) clipklammerbeginn(true);
  auto linie = [](double x1, double y1, double x2, double y2) {
    positn(x1, y1);
    join(x2, y2);
  };
  if (std::abs(theta) <= pi / 4) {
    double B = a / c, W = r.xmax - r.xmin, C = std::abs(t) * W / q;
    double h = t >= 0 ? r.ymin - C - d / c : r.ymin - d / c;
    double grenze = t >= 0 ? r.ymax : r.ymax + C;
    const double neigung = W > 0 ? (t >= 0 ? C : -C) / W : 0.0;
    if (std::isfinite(h) && std::isfinite(grenze) && std::isfinite(C) && B > 0 &&
        sichtbareschar(r, true, neigung, h, grenze, B, 0.0)) {
      for (int64_t n = 0; h < grenze && n < maxlinien; h += B, ++n) {
        if (t >= 0)
          linie(r.xmin, h, r.xmax, h + C);
        else
          linie(r.xmax, h - C, r.xmin, h);
        if (h + B == h) break;
      }
    }
  } else {
    double H = r.ymax - r.ymin, delta = q * H / std::abs(t), schritt = std::abs(q * a / s);
    double x0 = t >= 0 ? r.xmin - q * d / s : r.xmin + q * H / t - q * d / s;
    double grenze = t >= 0 ? r.xmax + q * H / t : r.xmax;
    const double neigung = H > 0 ? (t < 0 ? delta : -delta) / H : 0.0;
    if (std::isfinite(x0) && std::isfinite(grenze) && std::isfinite(delta) && schritt > 0 &&
        sichtbareschar(r, false, neigung, x0, grenze, schritt, 0.0)) {
      for (int64_t n = 0; x0 < grenze && n < maxlinien; x0 += schritt, ++n) {
        if (t < 0)
          linie(x0 + delta, r.ymin, x0, r.ymax);
        else
          linie(x0, r.ymax, x0 - delta, r.ymin);
        if (x0 + schritt == x0) break;
      }
    }
  }
  if (mitclippen) clipklammerende(true);
}

void tschraff::schraffierenmitstrichel(const tschraffstrichelung& nstrich) {
  setstrichelung(nstrich.artst, nstrich.lstrich);
  schraffieren(nstrich.neig, nstrich.abstd, nstrich.dabstd);
  setstrichelung(0, 2.0);
}

void tschraff::schraffierenmitstrichelklein(double fak, const tschraffstrichelung& nstrich) {
  setstrichelung(nstrich.artst, fak * nstrich.lstrich);
  schraffieren(nstrich.neig, fak * nstrich.abstd, nstrich.dabstd);
  setstrichelung(0, 3.0);
}

void tschraff::charschraffieren(const std::string& c, double neig_grad, double abstd_mm, double abstdchar_mm,
                                double dabstd_mm) {
  double mx, my;
  if (anz < 3 || !(abstd_mm > 0) || !std::isfinite(neig_grad) || !massstaebe(mx, my)) return;
  tschraffbox r = schraffrahmen();
  if (mitclippen) clipklammerbeginn(false, true);
  const double theta = vierteldrehung(neig_grad) * pi / 180.0, schritt = abstdchar_mm * my / 1000;
  // A character reaches about its size from its position.
  const double rand = 2.0 * kernzustand.zeichengroesse * std::max(mx, my) / 1000;
  int64_t budget = maxelemente;
  linienschar(r, theta, abstd_mm * my / 1000, dabstd_mm * my / 1000, mx / my, true, rand,
              [&](double x1, double y1, double x2, double y2) {
                if (abbruch() || budget <= 0) return false;
                entlang(x1, y1, x2, y2, schritt, rand, budget, [&](double px, double py) {
                  if (!punktistdrin(px, py, false)) return;
                  positn(px, py);
                  linefd(0.5);
                  tcscen(c, 0);
                });
                return true;
              });
  if (mitclippen) clipklammerende(false);
}

void tschraff::symbolschraffieren(const tschraffsymbol& sym, double symgroesse, double neig_grad, double abstd_mm,
                                  double abstdchar_mm, double dabstd_mm) {
  double mx, my;
  if (anz < 3 || !(abstd_mm > 0) || !std::isfinite(neig_grad) || sym.xra == 0 || !massstaebe(mx, my)) return;
  tschraffbox r = schraffrahmen();
  if (mitclippen) clipklammerbeginn(false);
  const double theta = vierteldrehung(neig_grad) * pi / 180.0, schritt = abstdchar_mm * my / 1000;
  const double f = symgroesse * my / 1000 / sym.xra;
  const int32_t n = symbolsegmente(sym);
  const double rand = std::abs(f) * (std::abs(double(sym.xra)) + std::abs(double(sym.yra)));
  int64_t budget = maxelemente;
  linienschar(r, theta, abstd_mm * my / 1000, dabstd_mm * my / 1000, mx / my, true, rand,
              [&](double x1, double y1, double x2, double y2) {
                if (abbruch() || budget <= 0) return false;
                entlang(x1, y1, x2, y2, schritt, rand, budget, [&](double px, double py) {
                  for (int32_t k = 1; k <= n; ++k) {
                    positn(px + f * sym.x1[k], py + f * sym.y1[k]);
                    join(px + f * sym.x2[k], py + f * sym.y2[k]);
                  }
                });
                return true;
              });
  if (mitclippen) clipklammerende(false);
}

void tschraff::symbolfuellen(const tschraffsymbol& sym, double symgroesse, double neig_grad) {
  double mx, my;
  if (anz < 3 || !std::isfinite(neig_grad) || sym.xra == 0 || sym.yra == 0 || !massstaebe(mx, my)) return;
  const double sx = symgroesse * mx / 1000, sy = symgroesse * my / 1000;
  if (!(sx > 0.01) || !(sy > 0.01)) return;
  double grad = vierteldrehung(neig_grad);
  if (grad < 0) grad += 90;
  const double cw = std::cos(grad * pi / 180.0), sw = std::sin(grad * pi / 180.0);
  const tschraffbox r = umgebung();
  epsx = std::abs(r.xmax - r.xmin) * 1e-8;
  epsy = std::abs(r.ymax - r.ymin) * 1e-8;
  if (mitclippen) clipklammerbeginn(false);
  const double W = r.xmax - r.xmin, H = r.ymax - r.ymin;
  const double b = H * sw * cw, c = W * sw * cw;
  // Held to a count a loop can reach; beyond it the cells are far too small to see anyway.
  auto anzahl = [](double v) { return static_cast<int64_t>(std::min(rund(v), 1e9)) + 1; };
  int64_t ni = anzahl(std::abs(W + 2 * b) / sx), nj = anzahl(std::abs(H + 2 * c) / sy);
  if (grad > 45) std::swap(ni, nj);
  const double ux = r.xmin + W * sw * sw, uy = r.ymin - c;
  const double fx = sx / sym.xra, fy = sy / sym.yra;
  const int32_t n = symbolsegmente(sym);
  // Only the cells that can show: the corners of the visible part of the box,
  // taken back into the grid's turned coordinates, bound i and j.
  int64_t i0 = 0, j0 = 0;
  tschraffbox v;
  if (sichtbar(v, sx + sy)) {
    const double xa = std::max(v.xmin, r.xmin - sx), xb = std::min(v.xmax, r.xmax + sx);
    const double ya = std::max(v.ymin, r.ymin - sy), yb = std::min(v.ymax, r.ymax + sy);
    if (xa > xb || ya > yb) ni = -1;
    double imin = 1e300, imax = -1e300, jmin = 1e300, jmax = -1e300;
    for (double ex : {xa, xb})
      for (double ey : {ya, yb}) {
        const double di = ((ex - ux) * cw + (ey - uy) * sw) / sx, dj = (-(ex - ux) * sw + (ey - uy) * cw) / sy;
        imin = std::min(imin, di), imax = std::max(imax, di), jmin = std::min(jmin, dj), jmax = std::max(jmax, dj);
      }
    auto klemm = [](double w, int64_t lo, int64_t hi) {
      return static_cast<int64_t>(std::clamp(w, static_cast<double>(lo), static_cast<double>(hi)));
    };
    if (std::isfinite(imin) && std::isfinite(imax) && std::isfinite(jmin) && std::isfinite(jmax) && ni >= 0) {
      i0 = klemm(std::floor(imin) - 1, 0, ni + 1), ni = klemm(std::ceil(imax) + 1, -1, ni);
      j0 = klemm(std::floor(jmin) - 1, 0, nj + 1), nj = klemm(std::ceil(jmax) + 1, -1, nj);
    }
  }
  bool ende = false;
  int64_t zellen = 0;
  for (int64_t i = i0; i <= ni && !ende; ++i) {
    for (int64_t j = j0; j <= nj && !ende; ++j) {
      // However small the cells, a fill visits at most this many.
      if (++zellen > 20 * maxelemente) ende = true;
      double px = ux + i * sx * cw - j * sy * sw, py = uy + i * sx * sw + j * sy * cw;
      if (!(px > r.xmin - sx && px < r.xmax + sx && py > r.ymin - sy && py < r.ymax + sy)) continue;
      for (int32_t k = 1; k <= n; ++k) {
        positn(px + sym.x1[k] * fx * cw - sym.y1[k] * fy * sw, py + sym.x1[k] * fx * sw + sym.y1[k] * fy * cw);
        join(px + sym.x2[k] * fx * cw - sym.y2[k] * fy * sw, py + sym.x2[k] * fx * sw + sym.y2[k] * fy * cw);
      }
      ende = abbruch();
    }
  }
  if (mitclippen) clipklammerende(false);
}

void tschraff::zufallsplatzieren(double d, double rand, bool mittexten, const std::function<void()>& vorbereiten,
                                 const std::function<void(double, double)>& setze) {
  double soll = std::abs(calcflaeche()) / (d * d);
  if (!(soll < 100000)) soll = 100000;
  soll = std::max(rund(soll), 10.0);
  const tschraffbox r = schraffrahmen();
  if (mitclippen) clipklammerbeginn(false, mittexten);
  zufallssaat = 0;
  vorbereiten();
  // The places are drawn over the whole area, so that they stay where they
  // are whatever shows; only those near the visible box are drawn.
  tschraffbox v;
  const bool begrenzt = sichtbar(v, rand);
  int64_t gesetzt = 0, fehlversuche = 0;
  do {
    ++fehlversuche;
    double r1 = zufallszahl(), r2 = zufallszahl();
    double px = r.xmin + r1 * (r.xmax - r.xmin), py = r.ymin + r2 * (r.ymax - r.ymin);
    if (punktistdrin(px, py, false)) {
      if (!begrenzt || (px >= v.xmin && px <= v.xmax && py >= v.ymin && py <= v.ymax)) setze(px, py);
      ++gesetzt;
      fehlversuche = 0;
    }
  } while (!(gesetzt > soll || abbruch() || fehlversuche > 100));
  if (mitclippen) clipklammerende(false);
}

void tschraff::charzufallsschraffieren(const std::string& c, double dichte_mm, double rmag) {
  double mx, my;
  if (anz < 3 || !(dichte_mm > 0) || !massstaebe(mx, my)) return;
  zufallsplatzieren(
      dichte_mm * my / 1000, 2.0 * rmag * std::max(mx, my) / 1000, true, [&] { ctrmag(rmag); },
      [&](double px, double py) {
        positn(px, py);
        linefd(0.5);
        tcscen(c, 0);
      });
}

void tschraff::symbolzufallsschraffieren(const tschraffsymbol& sym, double symgroesse, double dichte_mm) {
  double mx, my;
  if (anz < 3 || !(dichte_mm > 0) || sym.xra == 0 || !massstaebe(mx, my)) return;
  const double f = symgroesse * my / 1000 / sym.xra, hx = sym.xra * 0.5 * f, hy = sym.yra * 0.5 * f;
  const int32_t n = symbolsegmente(sym);
  zufallsplatzieren(
      dichte_mm * my / 1000, std::abs(hx) + std::abs(hy), false, [] {},
      [&](double px, double py) {
        for (int32_t k = 1; k <= n; ++k) {
          positn(px - hx + f * sym.x1[k], py - hy + f * sym.y1[k]);
          join(px - hx + f * sym.x2[k], py - hy + f * sym.y2[k]);
        }
      });
}

void tschraff::bitmapschraffieren(tschraffbild* bittmapp) {
  if (!bittmapp || anz < 3) return;
  tfillpoly puffer;
  initpoly(puffer);
  for (int32_t i = 1; i <= anz; ++i) addpoly(puffer, x[i], y[i]);
  const KDevRect& c = kernzustand.clipgeraetrechteck;
  // No clip polygon may outlive the pattern: a later line hatching switches
  // the polygon clip on for its pieces and would clip them to this area.
  auto ende = [&] {
    geraetclipsetzen(c);
    myschraffghost.init();
    kernzustand.ohnepolyclip = 1;
  };
  if (!clippoly(puffer, 2)) {
    plat::beep();
    ende();
    return;
  }
  tschraffbox r = schraffrahmen();
  const double w = bittmapp->getrb(), h = bittmapp->getrh();
  if (w < 0) std::swap(r.xmin, r.xmax);
  if (h < 0) std::swap(r.ymin, r.ymax);
  auto vorbei = [](double v, double grenze, double schritt) { return schritt > 0 ? v >= grenze : v <= grenze; };
  // Tiles start on the box's grid, at the first that reaches the visible box.
  double px0 = r.xmin, py0 = r.ymin;
  tschraffbox v{};
  const bool begrenzt = std::isfinite(w) && std::isfinite(h) && w != 0 && h != 0 && sichtbar(v, 0.0);
  if (begrenzt) {
    auto vor = [](double start, double grenze, double schritt) {
      double n = std::floor((grenze - start) / schritt) - 1;
      return n > 0 && std::isfinite(n) ? start + n * schritt : start;
    };
    px0 = vor(r.xmin, w > 0 ? v.xmin : v.xmax, w);
    py0 = vor(r.ymin, h > 0 ? v.ymin : v.ymax, h);
  }
  auto draussen = [&](double p, double schritt, double lo, double hi) {
    return begrenzt && (schritt > 0 ? p > hi : p < lo);
  };
  auto kacheln = [&] {
    // A picture of no extent, or one too small to move the position, tiles nothing.
    if (!std::isfinite(w) || !std::isfinite(h) || w == 0 || h == 0) return;
    int64_t anzahl = 0;
    for (double px = px0; !vorbei(px, r.xmax, w) && px + w != px && !draussen(px, w, v.xmin, v.xmax); px += w)
      for (double py = py0; !vorbei(py, r.ymax, h) && py + h != py && !draussen(py, h, v.ymin, v.ymax); py += h) {
        if (++anzahl > maxelemente) return;
        bittmapp->putrx(px);
        bittmapp->putry(py + h);
        bittmapp->paint(1);
      }
  };
  kacheln();
  if (kernzustand.ghostmodus) kacheln();
  ende();
}
