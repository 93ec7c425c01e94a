#include "plot/schraff.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "plot/geraetestift.h"
#include "plot/kern.h"
#include "util/geometrie.h"
#include "util/gutil.h"
#include "util/mathe.h"
#include "util/stifte.h"
#include "util/zahltext.h"

namespace {

constexpr double pi = 3.14159265358979323846;

double abstand(double ax, double ay, double bx, double by) {
  return static_cast<double>(hypotenuse(static_cast<long double>(ax) - bx, static_cast<long double>(ay) - by));
}

// Distance of (px, py) from the segment (ax, ay)-(bx, by).
double streckenabstand(double px, double py, double ax, double ay, double bx, double by) {
  double dx = bx - ax, dy = by - ay;
  double ll = dx * dx + dy * dy;
  double t = ll > 0.0 ? ((px - ax) * dx + (py - ay) * dy) / ll : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  if (!std::isfinite(t)) t = 0.0;
  return abstand(px, py, ax + t * dx, ay + t * dy);
}

}  // namespace

tschraff::tschraff() { punktplatz(cmaxanz); }

// Out of memory the user is told and the command ends (speichermangelhalt
// throws); the program goes on.
void tschraff::punktplatz(int32_t kapazitaet) {
  try {
    x.resize(static_cast<size_t>(kapazitaet) + 1, 0.0);
    y.resize(static_cast<size_t>(kapazitaet) + 1, 0.0);
  } catch (const std::bad_alloc&) {
    speichermangelhalt();
  }
  cmaxanz = kapazitaet;
}

double tschraff::dreiecksflaeche(double xa, double ya, double xb, double yb, double xc, double yc) {
  return 0.5 * (xa * (yb - yc) + xb * (yc - ya) + xc * (ya - yb));
}

void tschraff::punktenullen() {
  std::fill(x.begin(), x.end(), 0.0);
  std::fill(y.begin(), y.end(), 0.0);
}

void tschraff::setzeclipanfang(double xa, double ya) {
  xclip1 = xa;
  yclip1 = ya;
}

void tschraff::setzeclipende(double xb, double yb) {
  xclip2 = xb;
  yclip2 = yb;
}

void tschraff::letztennachnull() {
  x[0] = x[anz];
  y[0] = y[anz];
}

void tschraff::init() {
  anz = 0;
  punktenullen();
  mitclippen = true;
  gleicherursprung = false;
  xur1 = xur2 = yur1 = yur2 = 0.0;
}

int32_t tschraff::getanz() { return anz; }

int32_t tschraff::add(double xaa, double yaa) {
  if (anz >= maxanz) return 0;
  if (anz + 1 > cmaxanz) punktplatz(std::min(cmaxanz + 4, maxanz));
  ++anz;
  x[anz] = xaa;
  y[anz] = yaa;
  x[0] = xaa;
  y[0] = yaa;
  return anz;
}

void tschraff::setzegleichenursprung(double nx1, double ny1, double nx2, double ny2) {
  xur1 = nx1;
  yur1 = ny1;
  xur2 = nx2;
  yur2 = ny2;
  gleicherursprung = true;
}

void tschraff::setzeclippen(bool nclippen) { mitclippen = nclippen; }

double tschraff::getxwert(int32_t i) { return i >= 0 && i <= anz ? x[i] : 0.0; }
double tschraff::getywert(int32_t i) { return i >= 0 && i <= anz ? y[i] : 0.0; }

void tschraff::setzexwert(int32_t i, double db) {
  if (i >= 0 && i <= anz) x[i] = db;
}

void tschraff::setzeywert(int32_t i, double db) {
  if (i >= 0 && i <= anz) y[i] = db;
}

bool tschraff::setzeanz(int32_t inew) {
  inew = std::clamp(inew, 0, maxanz);
  if (inew > cmaxanz) punktplatz(inew);
  anz = inew;
  return true;
}

// Area and centroid sum the two triangles each edge spans with the axis.
// The points are taken relative to point 1, which changes nothing but the
// rounding: far from the origin the products would swamp the small area.
double tschraff::calcflaeche() {
  if (anz < 1) return 0.0;
  letztennachnull();
  const double ox = x[1], oy = y[1];
  double a = 0.0;
  for (int32_t i = 1; i <= anz; ++i) {
    double xi = x[i] - ox, yi = y[i] - oy, xp = x[i - 1] - ox, yp = y[i - 1] - oy;
    a += dreiecksflaeche(xi, 0, xp, 0, xi, yi) + dreiecksflaeche(xp, 0, xp, yp, xi, yi);
  }
  return a;
}

bool tschraff::calcschwerpunkt(double& xs, double& ys) {
  if (anz < 1) return false;
  letztennachnull();
  const double ox = x[1], oy = y[1];
  double a = 0.0, m = 0.0;
  for (int32_t i = 1; i <= anz; ++i) {
    double xi = x[i] - ox, yi = y[i] - oy, xp = x[i - 1] - ox, yp = y[i - 1] - oy;
    double t1 = dreiecksflaeche(xi, 0, xp, 0, xi, yi), t2 = dreiecksflaeche(xp, 0, xp, yp, xi, yi);
    a += t1 + t2;
    m += t1 * (2 * xi + xp) / 3 + t2 * (2 * xp + xi) / 3;
  }
  if (a == 0.0) return false;
  xs = m / a + ox;
  a = m = 0.0;
  for (int32_t i = 1; i <= anz; ++i) {
    double xi = x[i] - ox, yi = y[i] - oy, xp = x[i - 1] - ox, yp = y[i - 1] - oy;
    double t1 = dreiecksflaeche(0, yi, 0, yp, xi, yi), t2 = dreiecksflaeche(0, yp, xp, yp, xi, yi);
    a += t1 + t2;
    m += t1 * (2 * yi + yp) / 3 + t2 * (2 * yp + yi) / 3;
  }
  if (a == 0.0) return false;
  ys = m / a + oy;
  return true;
}

double tschraff::calcumfang(bool mitfirst) {
  double u = 0.0;
  for (int32_t i = 2; i <= anz; ++i) u += abstand(x[i - 1], y[i - 1], x[i], y[i]);
  if (mitfirst && anz >= 1) u += abstand(x[anz], y[anz], x[1], y[1]);
  return u;
}

bool tschraff::geschlossen() { return anz > 2 && x[1] == x[anz] && y[1] == y[anz]; }

void tschraff::minmaxbestimmen(double& xmin, double& xmax, double& ymin, double& ymax, double abshoehe) {
  for (int32_t i = 1; i <= anz; ++i) {
    xmin = std::min(xmin, x[i]);
    xmax = std::max(xmax, x[i]);
    ymin = std::min(ymin, y[i] - abshoehe);
    ymax = std::max(ymax, y[i] - abshoehe);
  }
}

void tschraff::getrahmen(double& xsel1, double& ysel1, double& xsel2, double& ysel2) {
  for (int32_t i = 1; i <= anz; ++i) {
    xsel1 = std::min(xsel1, x[i]);
    ysel1 = std::min(ysel1, y[i]);
    xsel2 = std::max(xsel2, x[i]);
    ysel2 = std::max(ysel2, y[i]);
  }
}

tschraffbox tschraff::umgebung() {
  tschraffbox r{1e20, -1e20, 1e20, -1e20};
  for (int32_t i = 1; i <= anz; ++i) {
    r.xmin = std::min(r.xmin, x[i]);
    r.xmax = std::max(r.xmax, x[i]);
    r.ymin = std::min(r.ymin, y[i]);
    r.ymax = std::max(r.ymax, y[i]);
  }
  return r;
}

tschraffbox tschraff::schraffrahmen() {
  tschraffbox r = umgebung();
  r.xmin -= 0.001 * (r.xmax - r.xmin);
  r.xmax += 0.001 * (r.xmax - r.xmin);
  r.ymin -= 0.001 * (r.ymax - r.ymin);
  r.ymax += 0.001 * (r.ymax - r.ymin);
  if (gleicherursprung) r = {xur1, xur2, yur1, yur2};
  epsx = std::abs(r.xmax - r.xmin) * 1e-8;
  epsy = std::abs(r.ymax - r.ymin) * 1e-8;
  return r;
}

// Crossings are counted with a half-open rule (a vertex on the ray belongs to
// the side below it), so a ray through a vertex counts a passing outline once
// and a touching one twice or not at all.
bool tschraff::punktistdrin(double xs, double ys, bool auchy) {
  if (anz <= 2) return false;
  letztennachnull();
  tschraffbox r = umgebung();
  if (xs < r.xmin || xs > r.xmax || ys < r.ymin || ys > r.ymax) return false;
  int32_t zaehler = 0;
  for (int32_t i = 1; i <= anz; ++i) {
    double px = x[i - 1], py = y[i - 1], qx = x[i], qy = y[i];
    if ((py > ys) == (qy > ys)) continue;
    double sx = px + (ys - py) * (qx - px) / (qy - py);
    if (sx < xs) ++zaehler;
  }
  if (zaehler % 2 == 1) return true;
  if (!auchy) return false;
  zaehler = 0;
  for (int32_t i = 1; i <= anz; ++i) {
    double px = x[i - 1], py = y[i - 1], qx = x[i], qy = y[i];
    if ((px < xs) == (qx < xs)) continue;
    double sy = py + (xs - px) * (qy - py) / (qx - px);
    if (sy < ys) ++zaehler;
  }
  return zaehler % 2 == 1;
}

bool tschraff::punktistpolypkt(double xs, double ys, double eps) {
  for (int32_t i = 1; i <= anz; ++i)
    if (abstand(xs, ys, x[i], y[i]) < eps) return true;
  return false;
}

bool tschraff::punktliegtaufpoly(double xs, double ys, double eps) {
  if (anz < 1) return false;
  letztennachnull();
  for (int32_t i = 1; i <= anz; ++i)
    if (streckenabstand(xs, ys, x[i - 1], y[i - 1], x[i], y[i]) < eps) return true;
  return false;
}

double tschraff::calcpunktabstand(double xs, double ys) {
  if (anz < 2) return 0.0;
  letztennachnull();
  double d = 1e20;
  for (int32_t i = 1; i <= anz; ++i) d = std::min(d, streckenabstand(xs, ys, x[i - 1], y[i - 1], x[i], y[i]));
  return d;
}

int32_t tschraff::schnittpunkt(double x1, double y1, double x2, double y2, double& xs1, double& ys1, double& xs2,
                               double& ys2) {
  xs1 = x1;
  ys1 = y1;
  xs2 = x2;
  ys2 = y2;
  bool in1 = punktistdrin(x1, y1, false), in2 = punktistdrin(x2, y2, false);
  if (in1 && in2) return 3;
  int32_t code = in1 ? 1 : in2 ? 2 : 4;
  if (anz < 1) return 0;
  letztennachnull();
  // Through a vertex both of its edges report the crossing: it counts once.
  tschraffbox r = umgebung();
  double tx = (r.xmax - r.xmin) * 1e-8, ty = (r.ymax - r.ymin) * 1e-8;
  bool erster = false;
  for (int32_t i = 1; i <= anz; ++i) {
    double sx, sy;
    if (!streckenschnitt(sx, sy, x[i - 1], y[i - 1], x[i], y[i], x1, y1, x2, y2)) continue;
    switch (code) {
      case 1:
        xs1 = sx;
        ys1 = sy;
        return 1;
      case 2:
        xs2 = sx;
        ys2 = sy;
        return 2;
      default:
        if (!erster) {
          xs1 = sx;
          ys1 = sy;
          erster = true;
        } else if (std::abs(sx - xs1) > tx || std::abs(sy - ys1) > ty) {
          xs2 = sx;
          ys2 = sy;
          return 4;
        }
        break;
    }
  }
  return 0;
}

bool tschraff::keineueberschneidung(double& xschn, double& yschn) {
  xschn = yschn = 0.0;
  if (anz < 3) return false;
  letztennachnull();
  for (int32_t i = 0; i <= anz - 1; ++i) {
    for (int32_t j = 0; j <= anz - 1; ++j) {
      int32_t k = j + 2, l = j + 3;
      if (k > anz) k -= anz;
      if (l > anz) l -= anz;
      if (l == i || l - anz == i || k == i + 1) continue;
      double sx, sy;
      if (streckenschnitt(sx, sy, x[i], y[i], x[i + 1], y[i + 1], x[k], y[k], x[l], y[l])) {
        xschn = sx;
        yschn = sy;
        return false;
      }
    }
  }
  return true;
}

void tschraff::add_dx_dy(double dx, double dy) {
  for (int32_t i = 1; i <= anz; ++i) {
    x[i] += dx;
    y[i] += dy;
  }
  letztennachnull();
}

bool tschraff::knotenloeschen(int32_t inr) {
  if (inr < 1 || inr > anz || anz < 4) return false;
  for (int32_t i = inr; i < anz; ++i) {
    x[i] = x[i + 1];
    y[i] = y[i + 1];
  }
  setzeanz(anz - 1);
  letztennachnull();
  return true;
}

bool tschraff::knotenhinzufuegen(int32_t inr) {
  if (inr < 1 || inr > anz || anz >= maxanz) return false;
  int32_t alt = anz;
  double mx, my;
  if (inr == 1) {
    mx = (x[alt] + x[1]) / 2;
    my = (y[alt] + y[1]) / 2;
  } else {
    mx = (x[inr - 1] + x[inr]) / 2;
    my = (y[inr - 1] + y[inr]) / 2;
  }
  setzeanz(alt + 1);
  for (int32_t i = alt; i >= inr; --i) {
    x[i + 1] = x[i];
    y[i + 1] = y[i];
  }
  x[inr] = mx;
  y[inr] = my;
  letztennachnull();
  return true;
}

void tschraff::drehen(double xm, double ym, double drehwinkel_grad) {
  double a = -drehwinkel_grad * pi / 180.0;
  double c = std::cos(a), s = std::sin(a);
  for (int32_t i = 0; i <= anz; ++i) {
    double dx = x[i] - xm, dy = y[i] - ym;
    x[i] = xm + dx * c - dy * s;
    y[i] = ym + dx * s + dy * c;
  }
}

void tschraff::spiegeln(double xm, double ym, int32_t x_oder_y) {
  if (x_oder_y < 0 || x_oder_y > 2) return;
  for (int32_t i = 0; i <= anz; ++i) {
    if (x_oder_y != 2) x[i] = xm - x[i];
    if (x_oder_y != 1) y[i] = ym - y[i];
  }
}

void tschraff::makekreis(double xm, double ym, double rx, double ry, double phia, double phie, int32_t anzteile) {
  if (phie < phia) std::swap(phia, phie);
  anzteile = std::min(anzteile, maxanz);
  init();
  add(xm + rx * std::cos(phia), ym + ry * std::sin(phia));
  if (anzteile <= 0) return;
  double delta = (phie - phia) / anzteile;
  for (int32_t n = 1; n <= anzteile; ++n) {
    double phi = phia + n * delta;
    add(xm + rx * std::cos(phi), ym + ry * std::sin(phi));
  }
}

// The segment is taken along its line in ascending x (ascending y when it is
// vertical), so both directions of a segment give the same pieces. Each
// vertex lies either left of that line or not (a vertex on the line counts as
// not); an edge whose ends differ crosses the line once. Along the line the
// crossings therefore come in pairs that bound the inside stretches, whatever
// vertices the line passes through or touches, and each stretch is cut to the
// segment. A stretch along an edge is drawn when the area lies left of it.
bool tschraff::myverbinde(double x1, double y1, double x2, double y2) {
  if (kernzustand.ohnepolyclip != 0 || anz < 3) return false;
  letztennachnull();
  anzclip = 0;
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return true;
  if (x2 < x1 || (x2 == x1 && y2 < y1)) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const double dx = x2 - x1, dy = y2 - y1, ll = dx * dx + dy * dy;
  if (ll == 0.0) {
    if (punktistdrin(x1, y1, false)) verbindeab(x1, y1, x2, y2);
    return true;
  }
  // A stretch shorter than these in both directions is a point where the line
  // only touches the outline. The hatch runs set them from their box; the
  // kernel's clip polygon takes them from its own extent.
  double tx = epsx, ty = epsy;
  if (tx == 0.0 && ty == 0.0) {
    tschraffbox r = umgebung();
    tx = (r.xmax - r.xmin) * 1e-8;
    ty = (r.ymax - r.ymin) * 1e-8;
  }

  // Positions along the line are compared by the coordinate that changes
  // most along it: the crossings come from the edges and keep their
  // accuracy there, however long the segment.
  const bool nachx = std::abs(dx) >= std::abs(dy);
  auto lage = [&](double px, double py) { return nachx ? px : dy > 0.0 ? py : -py; };
  const double lage1 = lage(x1, y1), lage2 = lage(x2, y2);

  if (xclip.size() < static_cast<size_t>(anz) + 1) {
    xclip.resize(static_cast<size_t>(anz) + 1);
    yclip.resize(static_cast<size_t>(anz) + 1);
    schluessel.resize(static_cast<size_t>(anz) + 1);
    folge.resize(static_cast<size_t>(anz) + 1);
  }
  double sp = dx * (y[0] - y1) - dy * (x[0] - x1);
  for (int32_t i = 1; i <= anz; ++i) {
    double sq = dx * (y[i] - y1) - dy * (x[i] - x1);
    if ((sp > 0.0) != (sq > 0.0)) {
      double cx, cy;
      if (sp == 0.0) {
        cx = x[i - 1];
        cy = y[i - 1];
      } else if (sq == 0.0) {
        cx = x[i];
        cy = y[i];
      } else {
        // The main coordinate comes from the edge, the other from the
        // segment's line, so that the pieces lie on it.
        double u = sp / (sp - sq);
        cx = x[i - 1] + u * (x[i] - x[i - 1]);
        cy = y[i - 1] + u * (y[i] - y[i - 1]);
        if (nachx)
          cy = dy == 0.0 ? y1 : y1 + (cx - x1) * (dy / dx);
        else
          cx = dx == 0.0 ? x1 : x1 + (cy - y1) * (dx / dy);
      }
      ++anzclip;
      xclip[anzclip] = cx;
      yclip[anzclip] = cy;
      schluessel[anzclip] = lage(cx, cy);
    }
    sp = sq;
  }
  if (anzclip == 0) return true;

  for (int32_t i = 1; i <= anzclip; ++i) folge[i] = i;
  std::sort(folge.begin() + 1, folge.begin() + anzclip + 1,
            [&](int32_t a, int32_t b) { return schluessel[a] < schluessel[b]; });
  for (int32_t k = 1; k + 1 <= anzclip; k += 2) {
    int32_t a = folge[k], b = folge[k + 1];
    if (schluessel[b] <= lage1 || schluessel[a] >= lage2) continue;
    double ax = x1, ay = y1, bx = x2, by = y2;
    if (schluessel[a] > lage1) ax = xclip[a], ay = yclip[a];
    if (schluessel[b] < lage2) bx = xclip[b], by = yclip[b];
    if (std::abs(bx - ax) < tx && std::abs(by - ay) < ty) continue;
    verbindeab(ax, ay, bx, by);
  }
  return true;
}

void tschraff::verbindeab(double x1, double y1, double x2, double y2) {
  positn(x1, y1);
  join(x2, y2);
}

void tschraff::linie_zeichnen(double xa, double ya, double xb, double yb) {
  schraffrahmen();
  setzeclipanfang(xa, ya);
  setzeclipende(xb, yb);
  clipstueck();
}

void tschraff::clipstueck() {
  uint8_t alt = kernzustand.ohnepolyclip;
  kernzustand.ohnepolyclip = 0;
  myverbinde(xclip1, yclip1, xclip2, yclip2);
  kernzustand.ohnepolyclip = alt;
}

void tschraff::umrahmen() {
  if (anz == 0) return;
  KLinienzug zug;
  positn(x[1], y[1]);
  for (int32_t i = 2; i <= anz; ++i) join(x[i], y[i]);
  join(x[1], y[1]);
}

void tschraff::verschieberahmen(double rx, double ry) {
  if (anz == 0) return;
  KLinienzug zug;
  positn(x[1] + rx, y[1] + ry);
  for (int32_t i = 2; i <= anz; ++i) join(x[i] + rx, y[i] + ry);
  join(x[1] + rx, y[1] + ry);
}

void tschraff::umrahmen_ohne_1() {
  if (anz == 0) return;
  KLinienzug zug;
  positn(x[1], y[1]);
  for (int32_t i = 2; i <= anz; ++i) join(x[i], y[i]);
}

void tschraff::fuellen(int32_t farbnr) {
  tfillpoly puffer;
  initpoly(puffer);
  for (int32_t i = 1; i <= anz; ++i) addpoly(puffer, x[i], y[i]);
  fuellepoly(puffer, farbnr);
}

void tschraff::farbfuellen(rcolor_ext farbstift) {
  // Colour 1 lends its slot for the fill and gets its own colour back.
  tauschefarbe(farbstift, farbtabelle[1]);
  fuellen(1);
  tauschefarbe(farbstift, farbtabelle[1]);
}

void tschraff::farbfuellendirekt(uint8_t nr, uint8_t ng, uint8_t nb) { farbfuellen(rcolor_ext{nr, ng, nb}); }

void tschraff::farbfuellenmitstift(int32_t istift) {
  const rstifttype_ext& s = stiftnr(istift);
  farbfuellen(rcolor_ext{s.r, s.g, s.b});
}

void tschraff::farbfuellenmitfarbe(int32_t ifarbe) { fuellen(ifarbe); }
