/*
 * Computes the curves of Bezier objects and the circles of the drawing, paints and measures them,
 * and offers small tests for points. Curve kinds 0 and 1 first get their control polygon built in
 * the shared bezierkontrollpolygon, which kurvenpunkt then reads; other kinds are evaluated
 * straight from the four points. A new build overwrites that polygon, so the points of one curve
 * must be taken before the next is prepared. bezierabtasten turns a curve into a tschraff polygon,
 * on which painting, area and perimeter work. Circles are polygons of 49 sides whose points come
 * from one cosine and sine table.
 */
#include "cadmodel/bezier.h"

#include <cmath>
#include <numbers>

#include "cadmodel/symbolliste.h"
#include "plot/geraetestift.h"
#include "plot/kern.h"
#include "plot/texte.h"
#include "plot/zeichenhilfen.h"
#include "util/stifte.h"

tbezierkontrollpolygon bezierkontrollpolygon{};
double rechengenauigkeit = 1e-16;
double kreisteilung = 1.0 / 49.0;

// Bernstein form, with t taken as it comes and no range check: t = 0.5 weighs the four points 1/8,
// 3/8, 3/8 and 1/8.
void bezierpunkt(const tucollec_bezw4& xy, double t, double& x, double& y) {
  double s = 1.0 - t;
  double b0 = s * s * s, b1 = 3.0 * t * s * s, b2 = 3.0 * t * t * s, b3 = t * t * t;
  x = b0 * xy[0][0] + b1 * xy[0][1] + b2 * xy[0][2] + b3 * xy[0][3];
  y = b0 * xy[1][0] + b1 * xy[1][1] + b2 * xy[1][2] + b3 * xy[1][3];
}

bool splinekontrollpunkte(int32_t n, uint8_t dims, const tucollec_bezw4& punkte, tbezierkontrollpolygon& c) {
  if (n < 2 || n > 200 / 3 || dims != 2) return true;
  if (n > 3) return true;  // beyond the four stored points
  for (int d = 0; d < 2; ++d)
    for (int32_t j = 0; j <= n; ++j)
      if (!std::isfinite(punkte[d][j])) return true;
  for (int d = 0; d < 2; ++d) {
    const auto& p = punkte[d];
    auto& k = c[d];
    k[0] = p[0];
    k[3 * n] = p[n];
    for (int32_t i = 0; i < n; ++i) {
      k[3 * i + 1] = (2.0 * p[i] + p[i + 1]) / 3.0;
      k[3 * i + 2] = (p[i] + 2.0 * p[i + 1]) / 3.0;
    }
    // An inner joint is the mean of its neighbours k[3j - 1] and k[3j + 1], so the pieces meet
    // without a kink; in general the curve passes near the inner points, not through them. The
    // values 0, 6, 6, 0 give 0, 2, 4, 5, 6, 6, 5, 4, 2, 0.
    for (int32_t j = 1; j < n; ++j) k[3 * j] = (p[j - 1] + 4.0 * p[j] + p[j + 1]) / 6.0;
  }
  return false;
}

bool splinegenau(int32_t n, const tucollec_bezw4& punkte, double tol, const tbezierkontrollpolygon& c) {
  // The end points are not compared, since splinekontrollpunkte copies them and the fit does not
  // move them. The negated <= makes a deviation that is not a number count as a miss.
  for (int d = 0; d < 2; ++d)
    for (int32_t j = 1; j < n; ++j)
      if (!(std::abs(punkte[d][j] - c[d][3 * j]) <= tol)) return false;
  return true;
}

uint8_t splineanpassen(int32_t n, uint8_t dims, const tucollec_bezw4& punkte, double tol, tbezierkontrollpolygon& c) {
  if (!(128.0 * rechengenauigkeit <= tol) || !std::isfinite(tol)) return 2;
  if (splinekontrollpunkte(n, dims, punkte, c)) return 1;
  for (int32_t pass = 0; pass < splinepassgrenze; ++pass) {
    for (int d = 0; d < 2; ++d) {
      auto& k = c[d];
      for (int32_t j = 1; j < n; ++j) {
        int32_t p = 3 * j;
        // The joint is moved onto its data point and the values beside it follow with the weights
        // 1, 1/2 and 1/4, so the joints stay the means of their neighbours. The 1/4 disturbs the
        // next joint, hence the repeated passes: for 0, 6, 6, 0 the first joint goes from 5 to 6,
        // and the step for j = 2 then lifts it to 6.1875.
        double dd = punkte[d][j] - k[p];
        if (j > 1) k[p - 3] += dd / 4.0;
        k[p - 2] += dd / 2.0;
        k[p - 1] += dd;
        k[p] += dd;
        k[p + 1] += dd;
        k[p + 2] += dd / 2.0;
        if (j < n - 1) k[p + 3] += dd / 4.0;
      }
    }
    if (splinegenau(n, punkte, tol, c)) return 0;
  }
  return 3;
}

uint8_t splinepunkt(int32_t n, uint8_t dims, const tbezierkontrollpolygon& c, double t, double& x, double& y) {
  if (std::isnan(t)) return 1;
  if (t < 0.0) t = 1e-7;
  if (t > 1.0) t = 0.9999999;
  if (n < 2 || n > 200 || dims != 2) return 1;
  if (t == 1.0) {  // the end point; the formula would read past it
    x = c[0][3 * n];
    y = c[1][3 * n];
    return 0;
  }
  double b = 3.0 * t * n;
  // k is the first index of the piece and u the place inside it: n = 3 and t = 0.5 give b = 4.5, k
  // = 3 and u = 0.5.
  int32_t k = 3 * static_cast<int32_t>(std::trunc(b / 3.0));
  // For t just below 1 rounding could give k = 3n, whose piece would lie past the polygon; the
  // last piece is used instead.
  if (k > 3 * n - 3) k = 3 * n - 3;
  double u = (b - k) / 3.0, w = 1.0 - u;
  auto wert = [&](const std::array<double, 601>& cc) {
    return (w * cc[k] + 3.0 * u * cc[k + 1]) * w * w + (3.0 * w * cc[k + 2] + u * cc[k + 3]) * u * u;
  };
  x = wert(c[0]);
  y = wert(c[1]);
  return 0;
}

namespace {

// Builds the control polygon of curve kinds 0 and 1; false when refused.
bool kontrollpolygon(int32_t art, const tucollec_bezw4& xy) {
  // Kind 0 is fitted until the inner joints lie within 5 units of the data points in x and y; kind
  // 1 takes the polygon unfitted. For other kinds nothing is built and the answer is true.
  if (art == 0) return splineanpassen(3, 2, xy, 5.0, bezierkontrollpolygon) == 0;
  if (art == 1) return !splinekontrollpunkte(3, 2, xy, bezierkontrollpolygon);
  return true;
}

void kurvenpunkt(int32_t art, const tucollec_bezw4& xy, double t, double& x, double& y) {
  if (art == 0 || art == 1)
    splinepunkt(3, 2, bezierkontrollpolygon, t, x, y);
  else
    bezierpunkt(xy, t, x, y);
}

}  // namespace

void bezierkurvenpunkt(double& x, double& y, int32_t art, const tucollec_bezw4& xy, double t) {
  if (!kontrollpolygon(art, xy)) return;
  kurvenpunkt(art, xy, t, x, y);
}

std::array<KPointD, 11> bezierelfpunkte(const tbezier_mincad& bez) {
  std::array<KPointD, 11> p{};
  for (size_t k = 0; k <= 10; ++k) bezierkurvenpunkt(p[k].x, p[k].y, bez.bezarty, bez.xy, static_cast<double>(k) / 10.0);
  return p;
}

bool bezierabtasten(const tbezier_mincad& bez, tschraff& poly) {
  poly.init();
  if (!kontrollpolygon(bez.bezarty, bez.xy)) return false;
  // The polygon holds at most maxanz points.
  int32_t n = bez.anzahlpunkte < tschraff::maxanz ? bez.anzahlpunkte : tschraff::maxanz - 1;
  double x = 0.0, y = 0.0;
  kurvenpunkt(bez.bezarty, bez.xy, 0.0, x, y);
  poly.add(x, y);
  // i / n is exactly 1 in the last step, so the curve ends on its end point; n of 0 or less leaves
  // the start point alone.
  for (int32_t i = 1; i <= n; ++i) {
    kurvenpunkt(bez.bezarty, bez.xy, static_cast<double>(i) / n, x, y);
    poly.add(x, y);
  }
  return true;
}

void schraffurzeichnen(tschraff& poly, int32_t art, char16_t zeichen, double rmag, int32_t symbolnr,
                       const tschraffstrichelung& st) {
  const tschraffsymbol* sym = mysymbolliste.symbol(symbolnr);
  switch (art) {
    case 1: poly.schraffierenmitstrichel(st); break;
    case 2:
      ctrori(st.neig);
      ctrmag(rmag * 10.0);
      poly.charschraffieren(schraffzeichen(zeichen), 0.0, st.abstd, st.abstd, 0.0);
      ctrori(0);
      break;
    case 3:
      ctrori(st.neig);
      ctrmag(rmag * 10.0);
      poly.charzufallsschraffieren(schraffzeichen(zeichen), st.abstd, rmag * 10.0);
      ctrori(0);
      break;
    case 4:
      if (sym) poly.symbolschraffieren(*sym, rmag, st.neig, st.abstd, st.abstd, 0.0);
      break;
    case 5:
      if (sym) poly.symbolzufallsschraffieren(*sym, rmag, st.abstd);
      break;
    case 6:
      if (sym) poly.symbolfuellen(*sym, rmag, st.neig);
      break;
    default: break;
  }
}

void zeichnebezier(const tbezier_mincad& bez, bool nurumriss) {
  tschraff poly;
  if (!bezierabtasten(bez, poly)) return;
  if (nurumriss) {
    if (bez.schliessen == 6)
      poly.umrahmen_ohne_1();
    else
      poly.umrahmen();
    return;
  }
  // Fill, hatch, outline and arrowheads follow in this order, so the later ones lie on top.
  if (bez.fuellen == 5) poly.farbfuellen(bez.fuellfarbe);
  const rstifttype_ext& hs = bez.myschraffstift;
  setzestiftdirekt(hs.r, hs.g, hs.b, hs.penwidth);
  schraffurzeichnen(poly, bez.bezschraffieren, bez.mychar, bez.rmag, bez.symbolnr, bez.schraffstrichelung);
  const rstifttype_ext& us = bez.myumrisstift;
  bool strichel = bez.artstrichel >= 1 && bez.artstrichel <= 3;
  if (bez.mitumriss == 5) {
    if (strichel) setstrichelung(bez.artstrichel, bez.strichellaenge);
    setzestiftdirekt(us.r, us.g, us.b, us.penwidth);
    if (bez.schliessen == 6)
      poly.umrahmen_ohne_1();
    else
      poly.umrahmen();
    if (strichel) setstrichelung(0, 2.0);
  }
  int32_t n = poly.getanz();
  if (bez.artstrichel >= 4 && n > 2) {
    double nx = 1.0, ny = 1.0;
    getmassstab(nx, ny);
    long double laenge = static_cast<long double>(bez.strichellaenge) * ny / 1000.0L;
    if (bez.artstrichel == 4 || bez.artstrichel == 6) {
      // Going from point 2 back to point 1 makes the arrow point outward at the start; getxwert
      // counts from 1. With strichellaenge 5 and ny 100, laenge is 0.5.
      positn(poly.getxwert(2), poly.getywert(2));
      joinpfeil(poly.getxwert(1), poly.getywert(1), laenge, 0.5L, false, false, us.r, us.g, us.b, false);
    }
    if (bez.artstrichel == 5 || bez.artstrichel == 6) {
      positn(poly.getxwert(n - 1), poly.getywert(n - 1));
      joinpfeil(poly.getxwert(n), poly.getywert(n), laenge, 0.5L, false, false, us.r, us.g, us.b, false);
    }
  }
}

void bezierflaecheumfang(const tbezier_mincad& bez, double& flaeche, double& umfang) {
  tschraff poly;
  if (!bezierabtasten(bez, poly)) return;
  flaeche = poly.calcflaeche();
  umfang = poly.calcumfang(bez.schliessen == 5);
}

// ---------------------------------------------------------------- circles and points

bool kreisradius(double mx, double my, double xm, double xp, double ym, double yp, double& r) {
  if (mx == 0.0 || my == 0.0) return false;
  // With mx = 50 and my = 100 an x difference of 3 counts as 6; with dy = 8 the radius is 10,
  // which kreispunktaufradius turns back into 5 along x.
  double dx = (my / mx) * (xp - xm), dy = yp - ym;
  r = std::sqrt(dx * dx + dy * dy);
  return true;
}

namespace {

// Point i (0..49) of the 49-gon; the angles' cosines and sines are the same
// for every circle.
void kreispunktaufradius(double mx, double my, double xm, double ym, double r, int32_t i, double& x, double& y) {
  struct Winkel {
    double c[50], s[50];
  };
  // Filled on the first call and then kept; a later change of kreisteilung has no effect on it.
  static const Winkel w = [] {
    Winkel t;
    for (int32_t j = 0; j <= 49; ++j) {
      double a = j == 49 ? 0.0 : j * 2.0 * std::numbers::pi * kreisteilung;  // closes exactly on the start
      t.c[j] = std::cos(a);
      t.s[j] = std::sin(a);
    }
    return t;
  }();
  x = xm + w.c[i] * (mx / my) * r;
  y = ym + w.s[i] * r;
}

// The 50 points of the 49-gon (the last equal to the first).
template <class F>
void kreispunkte(double mx, double my, double xm, double xp, double ym, double yp, F&& punkt) {
  double r = 0.0;
  if (!kreisradius(mx, my, xm, xp, ym, yp, r)) return;
  for (int32_t i = 0; i <= 49; ++i) {
    double x = 0.0, y = 0.0;
    kreispunktaufradius(mx, my, xm, ym, r, i, x, y);
    punkt(i, x, y);
  }
}

}  // namespace

bool kreispunkt(double mx, double my, double xm, double xp, double ym, double yp, int32_t i, double& x, double& y) {
  double r = 0.0;
  if (i < 0 || i > 49 || !kreisradius(mx, my, xm, xp, ym, yp, r)) return false;
  kreispunktaufradius(mx, my, xm, ym, r, i, x, y);
  return true;
}

void kreiszeichnen(double mx, double my, double xm, double xp, double ym, double yp) {
  KLinienzug zug;
  kreispunkte(mx, my, xm, xp, ym, yp, [](int32_t i, double x, double y) {
    if (i == 0)
      positn(x, y);
    else
      join(x, y);
  });
}

void kreisfuellen(double mx, double my, double xm, double xp, double ym, double yp) {
  tfillpoly p;
  initpoly(p);
  // Stays false when the radius is refused, so that no empty polygon reaches fuellepoly.
  bool etwas = false;
  kreispunkte(mx, my, xm, xp, ym, yp, [&](int32_t, double x, double y) {
    addpoly(p, x, y);
    etwas = true;
  });
  if (etwas) fuellepoly(p, 100);
}

// True when the point p lies nearer to point 1 than point 2 does, with the x differences scaled by
// f; equal distances give false.
bool abstandvergleich(double px, double py, double x1, double y1, double x2, double y2, double f) {
  double ax = (x2 - x1) * f, ay = y2 - y1, bx = (px - x1) * f, by = py - y1;
  return std::sqrt(ax * ax + ay * ay) > std::sqrt(bx * bx + by * by);
}

// The corners may come in either order. The edges do not count as inside, so a rectangle without
// width or height contains no point.
bool punktimrechteck(double px, double x1, double x2, double py, double y1, double y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  return x1 < px && px < x2 && y1 < py && py < y2;
}

bool punktzwischenecken(double px, double py, double x1, double y1, double x2, double y2) {
  return punktimrechteck(px, x1, x2, py, y1, y2);
}
