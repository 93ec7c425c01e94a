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

// The family of parallel lines at angle theta (radians, within -90..90
// degrees) a apart and shifted by d (world units of y) over the box. The box
// edges are snapped to whole multiples of the line distances, so the lines
// of every area lie where the family through the world origin lies. Each
// line goes to jelinie from its start point; false from it ends the family.
// mitschwelle: small distances count as none when snapping.
void linienschar(tschraffbox r, double theta, double a, double d, double q, bool mitschwelle,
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
    while (h < grenze) {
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
    while (x0 < grenze) {
      bool weiter = t < 0 ? jelinie(x0 + delta, r.ymin, x0, r.ymax) : jelinie(x0, r.ymax, x0 - delta, r.ymin);
      if (!weiter || x0 + schritt == x0) return;
      x0 += schritt;
    }
  }
}

// Positions every s along the line from its start point.
template <class F>
void entlang(double x1, double y1, double x2, double y2, double s, F jeposition) {
  double l = std::hypot(x2 - x1, y2 - y1);
  if (!(l > 0) || !(s > 0) || !std::isfinite(l)) return;
  double ux = (x2 - x1) / l, uy = (y2 - y1) / l;
  for (int64_t k = 0; static_cast<double>(k) * s < l; ++k) jeposition(x1 + k * s * ux, y1 + k * s * uy);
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
  setzeclipbereich(c.x, c.y, c.breite, c.hoehe);
}

void tschraff::schraffieren(double neig_grad, double abstd_mm, double dabstd_mm) {
  double mx, my;
  if (anz < 3 || !(abstd_mm > 0) || !std::isfinite(neig_grad) || !massstaebe(mx, my)) return;
  tschraffbox r = schraffrahmen();
  double theta = halbdrehung(neig_grad) * pi / 180.0;
  linienschar(r, theta, abstd_mm * my / 1000, dabstd_mm * my / 1000, mx / my, false,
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
    if (std::isfinite(h) && std::isfinite(grenze) && std::isfinite(C) && B > 0) {
      for (; h < grenze; h += B) {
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
    if (std::isfinite(x0) && std::isfinite(grenze) && std::isfinite(delta) && schritt > 0) {
      for (; x0 < grenze; x0 += schritt) {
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
  linienschar(r, theta, abstd_mm * my / 1000, dabstd_mm * my / 1000, mx / my, true,
              [&](double x1, double y1, double x2, double y2) {
                if (abbruch()) return false;
                entlang(x1, y1, x2, y2, schritt, [&](double px, double py) {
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
  linienschar(r, theta, abstd_mm * my / 1000, dabstd_mm * my / 1000, mx / my, true,
              [&](double x1, double y1, double x2, double y2) {
                if (abbruch()) return false;
                entlang(x1, y1, x2, y2, schritt, [&](double px, double py) {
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
  bool ende = false;
  for (int64_t i = 0; i <= ni && !ende; ++i) {
    for (int64_t j = 0; j <= nj && !ende; ++j) {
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

void tschraff::zufallsplatzieren(double d, bool mittexten, const std::function<void()>& vorbereiten,
                                 const std::function<void(double, double)>& setze) {
  double soll = std::abs(calcflaeche()) / (d * d);
  if (!(soll < 100000)) soll = 100000;
  soll = std::max(rund(soll), 10.0);
  const tschraffbox r = schraffrahmen();
  if (mitclippen) clipklammerbeginn(false, mittexten);
  zufallssaat = 0;
  vorbereiten();
  int64_t gesetzt = 0, fehlversuche = 0;
  do {
    ++fehlversuche;
    double r1 = zufallszahl(), r2 = zufallszahl();
    double px = r.xmin + r1 * (r.xmax - r.xmin), py = r.ymin + r2 * (r.ymax - r.ymin);
    if (punktistdrin(px, py, false)) {
      setze(px, py);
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
      dichte_mm * my / 1000, true, [&] { ctrmag(rmag); },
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
      dichte_mm * my / 1000, false, [] {},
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
    setzeclipbereich(c.x, c.y, c.breite, c.hoehe);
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
  auto kacheln = [&] {
    // A picture of no extent, or one too small to move the position, tiles nothing.
    if (!std::isfinite(w) || !std::isfinite(h) || w == 0 || h == 0) return;
    for (double px = r.xmin; !vorbei(px, r.xmax, w) && px + w != px; px += w)
      for (double py = r.ymin; !vorbei(py, r.ymax, h) && py + h != py; py += h) {
        bittmapp->putrx(px);
        bittmapp->putry(py + h);
        bittmapp->paint(1);
      }
  };
  kacheln();
  if (kernzustand.ghostmodus) kacheln();
  ende();
}
