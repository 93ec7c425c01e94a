/*
 * Projects a net of triangles in space onto the picture plane as seen from an eye point, and
 * interpolates values inside the net. For the picture, koordwandeln takes the mean of the corners
 * as the point looked at, builds the view matrix and projects each corner at its own height and at
 * the base level hnull. For the values, netzbinden attaches the caller's arrays and flaechenrect
 * prepares a box for each triangle; the point queries then search these boxes and fit a plane at
 * the first hit. Points, triangles and corners are numbered from 1 throughout.
 */
#include "plots3d/dreid.h"

#include <algorithm>
#include <cmath>

#include "util/dateien.h"
#include "util/meldung.h"
#include "util/systemabfragen.h"

namespace {

// One more than the largest number, because index 0 stays unused.
constexpr size_t feld = size_t(t3d::maxanzahl) + 1;

double skalarprodukt(const point3d& a, const point3d& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

point3d kreuzprodukt(const point3d& a, const point3d& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0], 0.0};
}

// False when the vector has no length to speak of.
bool normieren(point3d& v) {
  const double l = std::sqrt(skalarprodukt(v, v));
  // The negated comparison also refuses NaN. The vector is left unchanged on failure.
  if (!(l > 1e-12) || !std::isfinite(l)) return false;
  for (int i = 0; i < 3; ++i) v[size_t(i)] /= l;
  return true;
}

// Twice the signed area of a, b, c.
double doppelflaeche(double ax, double ay, double bx, double by, double cx, double cy) {
  // Positive when a, b, c run counter-clockwise: (0, 0), (1, 0), (0, 1) gives 1.
  return ax * by + bx * cy + cx * ay - ax * cy - bx * ay - cx * by;
}

}  // namespace

t3d::t3d()
    : booldreid(feld, false),
      xrect(feld, 0.0),
      yrect(feld, 0.0),
      zrect(feld, 0.0),
      inzrect(3 * feld, 0),
      intensen(feld, 0.0),
      rad(feld, 0.0),
      ifl0(feld, 0),
      ifl1(feld, 0),
      ifl2(feld, 0),
      ifl3(feld, 0),
      elem(feld) {
  for (auto& s : strichrect) s.assign(feld, 0);
  for (auto* p : {&xytr, &xytrun})
    for (auto& v : *p) v.assign(feld, 0.0);
  holeaktuellenordner(scigpfad);
  // The file name must be formed first, since the next line turns the folder into a search
  // pattern.
  scigname = scigpfad + "QRV-Software.txt";
  scigpfad += "*.txt";
  setzeflagsbrfalse();
}

t3d::~t3d() = default;

void t3d::putalteaugwerte() {
  xaugalt = xaug;
  yaugalt = yaug;
  zaugalt = zaug;
  hnullalt = hnull;
}

void t3d::calcaugwerte() {
  // d is the diagonal of the box, so the eye's distance grows with the net. A box of 3 x 4 x 12
  // standing on hnull = 0 has d = 13: the eye goes 0.65 left of the middle, 13 in front of it and
  // up to z = 24, twice the height.
  const double d = std::sqrt((x3dmax - x3dmin) * (x3dmax - x3dmin) + (y3dmax - y3dmin) * (y3dmax - y3dmin) +
                             (z3dmax - z3dmin) * (z3dmax - z3dmin));
  xaug = x3dmitte - 0.05 * d;
  yaug = y3dmitte - d;
  zaug = z3dmax + (z3dmax - hnull);
}

void t3d::setzeflagsbrfalse() {
  flag_sbrarect = false;
  dreideesystem = tdreideesystem::null__;
}

void t3d::setzenetzstift(const rstifttype_ext& nstift) {
  netzstift = nstift;
  netzstiftgesetzt = true;
}

void t3d::holexybild3d(double& xm13d, double& ym13d, double& xm23d, double& ym23d) const {
  xm13d = x1m3d;
  ym13d = y1m3d;
  xm23d = x2m3d;
  ym23d = y2m3d;
}

void t3d::gebexybild3d(double xm13d, double ym13d, double xm23d, double ym23d) {
  x1m3d = xm13d;
  y1m3d = ym13d;
  x2m3d = xm23d;
  y2m3d = ym23d;
}

bool t3d::netzbinden(int32_t newkel, int32_t newkkn, int32_t* pinz, double* px_, double* py_, double* pot_) {
  kel = newkel;
  kkn = newkkn;
  // The arrays are kept by pointer and not copied, so they must outlive their use here, and their
  // first used element is index 1. Values changed later by the caller need a new flaechenrect, as
  // the fitted planes are cached.
  inzdreid = pinz;
  x_ = px_;
  y_ = py_;
  potdreidee = pot_;
  return netzpruefen(true);
}

bool t3d::netzpruefen(bool mitwert) {
  // A net the arrays cannot hold, or whose corners name no point, would be
  // read outside the caller's arrays; values that are not numbers would
  // poison every box and sort.
  bool gut = kel >= 0 && kel <= maxanzahl && kkn >= 0 && kkn <= maxanzahl;
  if (gut && kkn > 0) gut = x_ && y_ && (potdreidee || !mitwert);
  if (gut && kel > 0) gut = inzdreid != nullptr;
  // Runs only once the counts and pointers have passed, and proves the corner numbers before any
  // of them is used as an index.
  for (int32_t i = 1; gut && i <= 3 * kel; ++i) gut = inzdreid[i] >= 1 && inzdreid[i] <= kkn;
  for (int32_t k = 1; gut && k <= kkn; ++k)
    gut = std::isfinite(x_[k]) && std::isfinite(y_[k]) && (!mitwert || std::isfinite(potdreidee[k]));
  if (!gut) {
    dialogmeldungton("Fehler", "Programmierfehler in dreidee !|", "OK    |", 1, 0);
    // With both counts at zero the loops over the net do nothing, so a refused net is not read
    // even if the caller ignores the result.
    kel = kkn = 0;
  }
  return gut;
}

bool t3d::blickaufsetzen() {
  cop = {xaug, yaug, zaug, 1.0};
  // Viewing direction, from the eye to the point looked at. It has no length when the two
  // coincide, and then there is no view.
  vpn = {xyzm[1] - cop[0], xyzm[2] - cop[1], xyzm[3] - cop[2], 0.0};
  if (!normieren(vpn)) return false;
  vpnshade = vpn;
  vup = {0.0, 0.0, 1.0, 0.0};
  scalar = skalarprodukt(vpn, vup);
  // Removes from the vertical its part along the viewing direction, which leaves the picture's
  // upward axis. Looking straight up or down leaves nothing, and the view is refused.
  for (size_t i = 0; i < 3; ++i) vv[i] = vup[i] - scalar * vpn[i];
  vv[3] = 0.0;
  if (!normieren(vv)) return false;
  // The order of the factors makes this axis point right: looking along +y with +z upwards gives
  // +x.
  uu = kreuzprodukt(vpn, vv);
  if (!normieren(uu)) return false;
  vrp = {xyzm[1], xyzm[2], xyzm[3], 1.0};
  tt = {};
  for (size_t i = 0; i < 4; ++i) tt[i][i] = 1.0;
  // Points are row vectors multiplied from the left, so the shift stands in the last row and tt
  // comes before rot: first the eye moves to the origin, then the axes are turned.
  tt[3] = {-cop[0], -cop[1], -cop[2], 1.0};
  rot = {};
  for (size_t i = 0; i < 3; ++i) {
    rot[i][0] = uu[i];
    rot[i][1] = vv[i];
    rot[i][2] = vpn[i];
  }
  rot[3][3] = 1.0;
  for (size_t i = 0; i < 4; ++i)
    for (size_t j = 0; j < 4; ++j) {
      double s = 0.0;
      for (size_t k = 0; k < 4; ++k) s += tt[i][k] * rot[k][j];
      viewmat[i][j] = s;
    }
  // The point looked at comes out at (0, 0, distance from the eye); abbilden scales its depth
  // limit by that distance.
  for (size_t j = 0; j < 4; ++j) {
    double s = 0.0;
    for (size_t k = 0; k < 4; ++k) s += vrp[k] * viewmat[k][j];
    vrpprime[j] = s;
  }
  return true;
}

bool t3d::abbilden(double x, double y, double z, double& xa, double& ya) const {
  const point3d p{x, y, z, 1.0};
  point3d q{};
  for (size_t j = 0; j < 3; ++j) {
    double s = 0.0;
    for (size_t k = 0; k < 4; ++k) s += p[k] * viewmat[k][j];
    q[j] = s;
  }
  // Every kind of projection but 5 is parallel and ignores the depth. Kind 5 divides by it: (2, 1)
  // at depth 4 lands on (0.5, 0.25).
  if (artproj != 5) {
    xa = q[0];
    ya = q[1];
    return true;
  }
  // A point in the eye's plane or behind it would come out at infinity or
  // mirrored through the eye: refused. The bound scales with the distance
  // from the eye to the point it looks at.
  const double dist = std::fabs(vrpprime[2]);
  if (!(q[2] > 1e-9 * std::max(1.0, dist))) return false;
  xa = q[0] / q[2];
  ya = q[1] / q[2];
  return std::isfinite(xa) && std::isfinite(ya);
}

bool t3d::koordwandeln() {
  sanduhr(1);
  xyzm = {};
  if (kknrect > maxanzahl || kelrect > maxanzahl) {
    sanduhr(0);
    dialogmeldungton("Fehler", "System zu komplex !|", "OK      |", 1, 0);
    return false;
  }
  int64_t n = 0;
  // A point counts once for each triangle that uses it, so the mean leans towards finely divided
  // regions; points without a triangle do not count.
  for (int32_t t = 1; t <= kelrect; ++t)
    for (int32_t j = 1; j <= 3; ++j) {
      const int32_t a = ecke(t, j);
      xyzm[1] += xrect[size_t(a)];
      xyzm[2] += yrect[size_t(a)];
      xyzm[3] += zrect[size_t(a)];
      ++n;
    }
  if (n == 0) {
    sanduhr(0);
    return false;
  }
  for (size_t i = 1; i <= 3; ++i) xyzm[i] /= double(n);
  // Also clears the hourglass, which each way out of this function has to do.
  auto ungeeignet = [] {
    sanduhr(0);
    dialogmeldungton("Fehler", "Ungeeignete Lage des \"Auges\" !|", "  OK  |", 1, 0);
    return false;
  };
  if (!blickaufsetzen()) return ungeeignet();
  std::fill(intensen.begin(), intensen.end(), 0.0);
  for (int32_t t = 1; t <= kelrect; ++t)
    for (int32_t j = 1; j <= 3; ++j) {
      const size_t a = size_t(ecke(t, j));
      if (!abbilden(xrect[a], yrect[a], zrect[a], xytr[1][a], xytr[2][a])) return ungeeignet();
      // The same corner dropped to the base level. One corner that cannot be seen fails the whole
      // picture, and the arrays are then only partly renewed.
      if (!abbilden(xrect[a], yrect[a], hnull, xytrun[1][a], xytrun[2][a])) return ungeeignet();
    }
  sanduhr(0);
  return true;
}

bool t3d::perspecwerteberechnen(double xe, double ye, double ze, double& xa, double& ya) {
  // Rebuilds the view on each call, so a moved eye takes effect at once, but xyzm must already
  // hold the point looked at. On failure the outputs are still set, to the lower corner values.
  if (blickaufsetzen() && abbilden(xe, ye, ze, xa, ya)) return true;
  xa = xminrect;
  ya = yminrect;
  return false;
}

bool t3d::bild_ko_3d() {
  if (kelrect < 1) return false;
  sanduhr(1);
  flaechenbox(xmin3d, xmax3d, ymin3d, ymax3d, zmin3d, zmax3d);
  // The box reaches down (or up) to the base level.
  zmin3d = std::min(zmin3d, hnull);
  zmax3d = std::max(zmax3d, hnull);
  const bool ok = bildfensteraus(xmin3d, xmax3d, ymin3d, ymax3d, zmin3d, zmax3d);
  sanduhr(0);
  return ok;
}

bool t3d::bildfensteraus(double xa, double xb, double ya, double yb, double za, double zb) {
  // Corners the eye cannot see (behind it) do not widen the window.
  bool erste = true;
  for (double x : {xa, xb})
    for (double y : {ya, yb})
      for (double z : {za, zb}) {
        double px = 0, py = 0;
        if (!perspecwerteberechnen(x, y, z, px, py)) continue;
        if (erste) {
          x1m3d = x2m3d = px;
          y1m3d = y2m3d = py;
          erste = false;
        }
        x1m3d = std::min(x1m3d, px);
        x2m3d = std::max(x2m3d, px);
        y1m3d = std::min(y1m3d, py);
        y2m3d = std::max(y2m3d, py);
      }
  if (erste) return false;
  // The second margin is taken from the extent already widened by the first: 0 to 100 becomes -2
  // to 102.04.
  x1m3d -= 0.02 * (x2m3d - x1m3d);
  x2m3d += 0.02 * (x2m3d - x1m3d);
  y1m3d -= 0.02 * (y2m3d - y1m3d);
  y2m3d += 0.02 * (y2m3d - y1m3d);
  // A picture without extent would give the kernel an empty mapping.
  if (!(x2m3d > x1m3d)) x2m3d = x1m3d + 1.0;
  if (!(y2m3d > y1m3d)) y2m3d = y1m3d + 1.0;
  return true;
}

void t3d::flaechenrect() {
  sanduhr(1);
  for (int32_t t = 1; t <= kel; ++t) {
    auto& e = elem[size_t(t)];
    if (!e) e = std::make_unique<relem3d>();
    // Marks the fitted plane as out of date; h_parameter renews it when a query next hits the
    // triangle.
    e->hbool = false;
    // Corners of triangle t lie at 3t - 2 to 3t, so triangle 2 uses entries 4 to 6.
    const int32_t* c = &inzdreid[3 * t - 2];
    e->xmin = e->xmax = float(x_[c[0]]);
    e->ymin = e->ymax = float(y_[c[0]]);
    for (int i = 1; i < 3; ++i) {
      e->xmin = std::min(e->xmin, float(x_[c[i]]));
      e->xmax = std::max(e->xmax, float(x_[c[i]]));
      e->ymin = std::min(e->ymin, float(y_[c[i]]));
      e->ymax = std::max(e->ymax, float(y_[c[i]]));
    }
  }
  sanduhr(0);
}

void t3d::h_parameter(int32_t i) {
  const int32_t* c = &inzdreid[3 * i - 2];
  // One equation a * x + b * y + c = value for each corner. Corners (0, 0), (1, 0), (0, 1) with
  // the values 1, 3, 2 give a = 2, b = 1, c = 1. The box from flaechenrect must exist, as the
  // result is stored in it.
  for (size_t r = 1; r <= 3; ++r) {
    aaa[r] = {0.0L, x_[c[r - 1]], y_[c[r - 1]], 1.0L};
    bbb[r] = potdreidee[c[r - 1]];
  }
  relem3d& e = *elem[size_t(i)];
  if (loesen()) {
    e.haa = double(bbb[1]);
    e.hbb = double(bbb[2]);
    e.hcc = double(bbb[3]);
  } else {
    // No plane through collinear corners: their mean stands for the value.
    e.haa = e.hbb = 0.0;
    e.hcc = (potdreidee[c[0]] + potdreidee[c[1]] + potdreidee[c[2]]) / 3.0;
  }
  e.hbool = true;
}

bool t3d::loesen() {
  auto det = [](const std::array<std::array<long double, 4>, 4>& m) {
    return m[1][1] * m[2][2] * m[3][3] + m[1][2] * m[2][3] * m[3][1] + m[1][3] * m[2][1] * m[3][2] -
           m[1][3] * m[2][2] * m[3][1] - m[1][1] * m[2][3] * m[3][2] - m[1][2] * m[2][1] * m[3][3];
  };
  const long double d = det(aaa);
  if (d == 0.0L) {
    dialogmeldungton("Fehler", "Determinante singulär => | Gleichungssystem nicht lösbar |", "   OK    |", 1, 0);
    return false;
  }
  std::array<long double, 4> x{};
  // Cramer's rule: each unknown is the determinant with its column replaced by the right-hand
  // side, divided by d. The copy keeps aaa intact for the next column.
  for (size_t s = 1; s <= 3; ++s) {
    auto m = aaa;
    for (size_t r = 1; r <= 3; ++r) m[r][s] = bbb[r];
    x[s] = det(m) / d;
  }
  // The solution overwrites the right-hand side, so bbb has to be filled again before each call;
  // on failure it is left as it was.
  bbb = x;
  return true;
}

namespace {
// The cheap box test comes first. The point must then lie to the left of all three edges, which
// requires corners running counter-clockwise; the small negative bound lets points on an edge
// count for both neighbours.
bool liegtinnen(const t3d& t, int32_t i, double x0, double y0) {
  const relem3d& e = *t.elem[size_t(i)];
  if (x0 < e.xmin || x0 > e.xmax || y0 < e.ymin || y0 > e.ymax) return false;
  const int32_t* c = &t.inzdreid[3 * i - 2];
  const double ax = t.x_[c[0]], ay = t.y_[c[0]], bx = t.x_[c[1]], by = t.y_[c[1]], cx = t.x_[c[2]],
               cy = t.y_[c[2]];
  return doppelflaeche(ax, ay, bx, by, x0, y0) >= -0.00001 && doppelflaeche(bx, by, cx, cy, x0, y0) >= -0.00001 &&
         doppelflaeche(cx, cy, ax, ay, x0, y0) >= -0.00001;
}
}  // namespace

bool t3d::datenscirect1(double x0, double y0, double& hpot) {
  // The first triangle containing the point decides. Without one, hpot keeps the caller's value
  // and the result is false.
  for (int32_t i = 1; i <= kel; ++i) {
    if (!elem[size_t(i)] || !liegtinnen(*this, i, x0, y0)) continue;
    if (!elem[size_t(i)]->hbool) h_parameter(i);
    const relem3d& e = *elem[size_t(i)];
    hpot = e.haa * x0 + e.hbb * y0 + e.hcc;
    return true;
  }
  return false;
}

void t3d::datenscirect2(double x0, double y0, double& hpot) {
  // Stands for a point outside the net, as there is no return value to tell. The search does not
  // stop at a hit, so the last matching triangle decides, unlike in datenscirect1.
  hpot = missingvalue;
  for (int32_t i = 1; i <= kel; ++i) {
    if (!elem[size_t(i)] || !liegtinnen(*this, i, x0, y0)) continue;
    if (!elem[size_t(i)]->hbool) h_parameter(i);
    const relem3d& e = *elem[size_t(i)];
    hpot = e.haa * x0 + e.hbb * y0 + e.hcc;
  }
}
