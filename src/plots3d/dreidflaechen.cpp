// The surfaces of the 3D view, their face list and its order, and painting.
#include <algorithm>
#include <cmath>
#include <utility>

#include "plot/geraetestift.h"
#include "plot/kern.h"
#include "plot/texte.h"
#include "plot/zeichenhilfen.h"
#include "plots3d/dreid.h"
#include "util/dateidialoge.h"
#include "util/meldung.h"
#include "util/stifte.h"
#include "util/systemabfragen.h"
#include "util/uebersetzer.h"
#include "util/zahltext.h"

namespace {

// Twice the signed area of a triangle: positive when a, b, c run counterclockwise, nought when
// they lie on one line. For (0,0), (1,0), (0,1) just bx * cy contributes and the result is 1. The
// sorting below reads the sign as front or back.
double doppelflaeche(double ax, double ay, double bx, double by, double cx, double cy) {
  return ax * by + bx * cy + cx * ay - ax * cy - bx * ay - cx * by;
}

}  // namespace

// The box is taken over the corners of the triangles, so a point that belongs to no triangle does
// not widen it. With kelrect 0 the limits stay inverted at 1e20 and -1e20, which is why
// augvorgaben tests kelrect before it uses them.
void t3d::flaechenbox(double& xmin, double& xmax, double& ymin, double& ymax, double& zmin, double& zmax) const {
  zmin = xmin = ymin = 1e20;
  zmax = xmax = ymax = -1e20;
  for (int32_t t = 1; t <= kelrect; ++t)
    for (int32_t j = 1; j <= 3; ++j) {
      const size_t a = size_t(ecke(t, j));
      zmin = std::min(zmin, zrect[a]);
      zmax = std::max(zmax, zrect[a]);
      xmin = std::min(xmin, xrect[a]);
      xmax = std::max(xmax, xrect[a]);
      ymin = std::min(ymin, yrect[a]);
      ymax = std::max(ymax, yrect[a]);
    }
}

// The counts are tested first because they bound the two loops that follow; gut in the loop
// conditions ends the scan at the first fault. A rejected surface is emptied, so later loops over
// kelrect find nothing to do.
bool t3d::flaechepruefen() {
  bool gut = kelrect >= 0 && kelrect <= maxanzahl && kknrect >= 0 && kknrect <= maxanzahl;
  for (int32_t i = 1; gut && i <= 3 * kelrect; ++i) gut = inzrect[size_t(i)] >= 1 && inzrect[size_t(i)] <= kknrect;
  for (int32_t k = 1; gut && k <= kknrect; ++k)
    gut = std::isfinite(xrect[size_t(k)]) && std::isfinite(yrect[size_t(k)]) && std::isfinite(zrect[size_t(k)]);
  if (!gut) {
    dialogmeldungton("Fehler", "Programmierfehler in dreidee !|", "OK    |", 1, 0);
    kelrect = kknrect = 0;
  }
  return gut;
}

// Derives the limits, the middle and the base level from the present surface and then opens the
// eye dialog. An empty surface keeps the former values, and the dialog still appears.
bool t3d::augvorgaben(bool netz) {
  double zmin = 0, zmax = 0, xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  flaechenbox(xmin, xmax, ymin, ymax, zmin, zmax);
  if (kelrect > 0) {
    x3dmin = xmin;
    y3dmin = ymin;
    z3dmin = zmin;
    x3dmax = xmax;
    y3dmax = ymax;
    z3dmax = zmax;
    x3dmitte = 0.5 * (xmin + xmax);
    y3dmitte = 0.5 * (ymin + ymax);
    z3dmitte = 0.5 * (zmin + zmax);
    // The base level lies a thousandth of the height range below the lowest value: values from 0
    // to 100 give hnull = -0.1. A flat surface gets hnull equal to its own height.
    hnull = zmin - 0.001 * (zmax - zmin);
    calcaugwerte();
  }
  return augdialog(netz);
}

// Binds the caller's net and copies it unchanged into the surface arrays, so that here surface
// triangles and net triangles have the same numbers. False means that the net could not be bound
// or that the eye dialog was not accepted.
bool t3d::initdreieck(const std::string& newwertname, int32_t newkel, int32_t newkkn, int32_t* pinz, double* px_,
                      double* py_, double* pot_, double newxp1, double newyp1, double newxp2, double newyp2) {
  wertname = newwertname;
  // This has to look at the old dreideesystem, before the next line overwrites it.
  if (dreideesystem != tdreideesystem::dreiecke) setzeflagsbrfalse();
  dreideesystem = tdreideesystem::dreiecke;
  if (!netzbinden(newkel, newkkn, pinz, px_, py_, pot_)) {
    kelrect = kknrect = 0;
    return false;
  }
  kelrect = kel;
  kknrect = kkn;
  // Points and corner numbers count from 1 in both source and target; entry 0 is skipped. The
  // corner list holds three numbers for each triangle, hence 3 * kel below.
  std::copy(x_ + 1, x_ + 1 + kkn, xrect.begin() + 1);
  std::copy(y_ + 1, y_ + 1 + kkn, yrect.begin() + 1);
  std::copy(potdreidee + 1, potdreidee + 1 + kkn, zrect.begin() + 1);
  std::copy(inzdreid + 1, inzdreid + 1 + 3 * kel, inzrect.begin() + 1);
  xp1 = newxp1;
  yp1 = newyp1;
  xp2 = newxp2;
  yp2 = newyp2;
  if (rechteckmitdialog) return augvorgaben(true);
  return true;
}

// With forgridkrig the surface made by flaechenrect is checked and kept. Otherwise it is replaced
// by a regular grid of anzux by anzuy tiles over the net's box, with heights from datenscirect1
// and two triangles to a tile.
bool t3d::initrechteck(bool forgridkrig, const std::string& newwertname, int32_t newkel, int32_t newkkn,
                       int32_t* pinz, double* px_, double* py_, double* pot_, double newxp1, double newyp1,
                       double newxp2, double newyp2) {
  wertname = newwertname;
  if (dreideesystem != tdreideesystem::dreiecke) setzeflagsbrfalse();
  dreideesystem = tdreideesystem::rechtecke;
  xp1 = newxp1;
  yp1 = newyp1;
  xp2 = newxp2;
  yp2 = newyp2;
  if (!netzbinden(newkel, newkkn, pinz, px_, py_, pot_)) {
    kelrect = kknrect = 0;
    return false;
  }
  flaechenrect();
  if (forgridkrig && !flaechepruefen()) return false;
  if (!forgridkrig) {
    // Without a triangle the box below would stay inverted and give no usable tile size.
    if (kel < 1) {
      dialogmeldungton("Fehler", "kelrect <= 0 |", "OK    |", 1, 0);
      kelrect = kknrect = 0;
      return false;
    }
    // The box comes from the corners in use, not from all points, so stray points outside the net
    // do not stretch the grid.
    xminrect = yminrect = 1e20;
    xmaxrect = ymaxrect = -1e20;
    for (int32_t i = 1; i <= 3 * kel; ++i) {
      const int32_t a = inzdreid[i];
      xminrect = std::min(xminrect, x_[a]);
      xmaxrect = std::max(xmaxrect, x_[a]);
      yminrect = std::min(yminrect, y_[a]);
      ymaxrect = std::max(ymaxrect, y_[a]);
    }
    if (rechteckmitdialog && !kacheldialog()) return false;
    if (!kachelnpruefen()) return false;
    const double dx = (xmaxrect - xminrect) / anzux, dy = (ymaxrect - yminrect) / anzuy;
    std::fill(booldreid.begin(), booldreid.end(), false);
    sanduhr(1);
    kknrect = 0;
    for (int32_t i = 1; i <= anzux + 1; ++i)
      for (int32_t j = 1; j <= anzuy + 1; ++j) {
        const size_t k = size_t(++kknrect);
        xrect[k] = xminrect + (i - 1) * dx;
        yrect[k] = yminrect + (j - 1) * dy;
        // A false result marks the grid point as having no value; the tiles that touch it are left
        // out below, so the surface ends where the data end.
        booldreid[k] = datenscirect1(xrect[k], yrect[k], zrect[k]);
      }
    kelrect = 0;
    for (int32_t i = 1; i <= anzux; ++i)
      for (int32_t j = 1; j <= anzuy; ++j) {
        // Grid points are numbered column by column, p being the point (i, j) and q its neighbour
        // in the next column. With anzuy = 4, tile i = 2, j = 3 has p = 8 and q = 13, so its
        // corners are 8, 13, 14 and 9.
        const int32_t p = (i - 1) * (anzuy + 1) + j, q = i * (anzuy + 1) + j;
        if (!(booldreid[size_t(p)] && booldreid[size_t(q)] && booldreid[size_t(q + 1)] && booldreid[size_t(p + 1)]))
          continue;
        ++kelrect;
        int32_t n = 3 * kelrect - 3;
        // Both triangles run counterclockwise and share the diagonal from q to p + 1. It is the
        // second edge of the first triangle and the third edge of the second; waendesortierenrect
        // and the mesh drawing depend on this corner order to leave the diagonal out.
        for (int32_t c : {p, q, p + 1, q, q + 1, p + 1}) inzrect[size_t(++n)] = c;
        // Counts the second triangle, whose corners are already entered. A tile thus takes an odd
        // number and the even one after it, and the parity tells the halves apart later.
        ++kelrect;
      }
    sanduhr(0);
    if (kelrect <= 0) {
      dialogmeldungton("Fehler", "kelrect <= 0 |", "OK    |", 1, 0);
      return false;
    }
  }
  if (rechteckmitdialog) return augvorgaben(false);
  return true;
}

// Exchanges the data without asking: rechteckmitdialog is off while initdreieck runs and is set
// again on success and failure alike. The outline edges must be marked before the sorting, which
// reads strichrect when walls are wanted.
void t3d::updatedreieck(const std::string& newwertname, int32_t newkel, int32_t newkkn, int32_t* pinz, double* px_,
                        double* py_, double* pot_, double newxp1, double newyp1, double newxp2, double newyp2) {
  rechteckmitdialog = false;
  if (initdreieck(newwertname, newkel, newkkn, pinz, px_, py_, pot_, newxp1, newyp1, newxp2, newyp2)) {
    if (mitwaende == 5) polycheckrect();
    if (koordwandeln()) flaechensortieren();
  }
  rechteckmitdialog = true;
}

// The same sequence as updatedreieck, with the flag also holding back the tile dialog in
// initrechteck.
void t3d::updaterechteck(bool forgridkrig, const std::string& newwertname, int32_t newkel, int32_t newkkn,
                         int32_t* pinz, double* px_, double* py_, double* pot_, double newxp1, double newyp1,
                         double newxp2, double newyp2) {
  rechteckmitdialog = false;
  if (initrechteck(forgridkrig, newwertname, newkel, newkkn, pinz, px_, py_, pot_, newxp1, newyp1, newxp2,
                   newyp2)) {
    if (mitwaende == 5) polycheckrect();
    if (koordwandeln()) flaechensortieren();
  }
  rechteckmitdialog = true;
}

// Finds the outline edges, under which walls are hung. strichrect[1..3] stays 1 for an edge
// without a partner and becomes 0 for a shared one; strichrect[4] is one more than the number of
// shared edges found, so 4 means that triangle i has no open edge left and its search can stop.
void t3d::polycheckrect() {
  // The comparison of all pairs grows with the square of kelrect, so its result is kept until the
  // flag is cleared. A changed net needs the flag cleared first, or the old marks stay in use.
  if (flag_sbrarect) return;
  sanduhr(1);
  for (int32_t t = 1; t <= kelrect; ++t)
    for (size_t s = 1; s <= 4; ++s) strichrect[s][size_t(t)] = 1;
  for (int32_t i = 1; i <= kelrect; ++i)
    for (int32_t k = i + 1; k <= kelrect && strichrect[4][size_t(i)] < 4; ++k)
      for (int32_t m = 1; m <= 3; ++m)
        for (int32_t n = 1; n <= 3; ++n) {
          const int32_t im1 = ecke(i, m), im2 = ecke(i, m % 3 + 1);
          const int32_t kn1 = ecke(k, n), kn2 = ecke(k, n % 3 + 1);
          // Edge m runs from corner m to corner m % 3 + 1, so edge 3 leads from corner 3 back to
          // 1. Neighbours with the same winding pass their common edge in opposite directions,
          // hence the crossed comparison.
          if (im1 == kn2 && im2 == kn1) {
            strichrect[size_t(m)][size_t(i)] = 0;
            strichrect[size_t(n)][size_t(k)] = 0;
            ++strichrect[4][size_t(i)];
            ++strichrect[4][size_t(k)];
          }
        }
  flag_sbrarect = true;
  sanduhr(0);
}

// Takes the next entry of the face list, which the caller must then fill at index anzflaechen.
// When the list is full it is emptied, so that no partial picture is painted from it.
bool t3d::neueflaeche() {
  if (anzflaechen >= maxanzahl) {
    sanduhr(0);
    dialogmeldungton("Fehler", "System für Hidden-Surface zu komplex !|", "  OK  |", 1, 0);
    anzflaechen = 0;
    return false;
  }
  ++anzflaechen;
  return true;
}

// The two halves of the wall under the edge d -> e of surface triangle t; the
// room for both was checked.
void t3d::wandflaechen(int32_t t, int32_t d, int32_t e) {
  // The distance is measured from the eye to the middle of the edge in plan, with zaug as the
  // height difference; the heights of the surface do not enter. Triangles are measured the same
  // way, so walls and triangles can be sorted together.
  const double mx = 0.5 * (xrect[size_t(d)] + xrect[size_t(e)]), my = 0.5 * (yrect[size_t(d)] + yrect[size_t(e)]);
  const double r = std::sqrt((xaug - mx) * (xaug - mx) + (yaug - my) * (yaug - my) + zaug * zaug);
  // ifl0 tells the kinds of entry apart: positive is a triangle number, 0 and -1 are the two
  // halves of a wall. The edge's corners are kept in ifl1 and ifl2; the foot points are looked up
  // when painting.
  for (int32_t haelfte : {0, -1}) {
    const size_t f = size_t(++anzflaechen);
    ifl0[f] = haelfte;
    ifl1[f] = d;
    ifl2[f] = e;
    ifl3[f] = 0;
    rad[f] = r;
    intensen[f] = 0.0;
    if (iflboa && boafe3) iflboa[f] = boafe3[t];
    if (iflby4 && indfe3) iflby4[f] = indfe3[t];
  }
}

namespace {
// wandflaechen adds two entries without a test of its own, so room for both must be there before
// it is called.
bool wandplatz(t3d& t) {
  if (t.anzflaechen + 2 <= t3d::maxanzahl) return true;
  sanduhr(0);
  dialogmeldungton("Fehler", "System für Hidden-Surface zu komplex !|", "  OK  |", 1, 0);
  t.anzflaechen = 0;
  return false;
}

// True means go on with an empty list; the second button, Abbruch, gives false and makes the
// sorting fail.
bool keineflaeche() {
  sanduhr(0);
  return dialogmeldungton("Fehler", "Keine Fläche des Feldes sichtbar !|", "  OK  | Abbruch |", 1, 0) != 2;
}
}  // namespace

// Builds the face list from the projected corners: triangles facing the viewer first, then the
// visible outline walls, and finally the order by distance. The projection in xytr and xytrun must
// be up to date, which is why the callers run koordwandeln before it.
bool t3d::flaechensortieren() {
  sanduhr(1);
  anzflaechen = 0;
  const auto& px = xytr[1];
  const auto& py = xytr[2];
  for (int32_t t = 1; t <= kelrect; ++t) {
    const size_t c1 = size_t(ecke(t, 1)), c2 = size_t(ecke(t, 2)), c3 = size_t(ecke(t, 3));
    // Back faces turn clockwise in the picture and are dropped; the small margin keeps faces seen
    // edge-on. Written as a negated comparison, it also drops a triangle whose projected area is
    // not a number.
    if (!(doppelflaeche(px[c1], py[c1], px[c2], py[c2], px[c3], py[c3]) > -0.00001)) continue;
    if (!neueflaeche()) return false;
    const size_t f = size_t(anzflaechen);
    ifl0[f] = t;
    ifl1[f] = int32_t(c1);
    ifl2[f] = int32_t(c2);
    ifl3[f] = int32_t(c3);
    if (iflboa && boafe3) iflboa[f] = boafe3[t];
    if (iflby4 && indfe3) iflby4[f] = indfe3[t];
    const double mx = 0.333333333 * (xrect[c1] + xrect[c2] + xrect[c3]);
    const double my = 0.333333333 * (yrect[c1] + yrect[c2] + yrect[c3]);
    rad[f] = std::sqrt((xaug - mx) * (xaug - mx) + (yaug - my) * (yaug - my) + zaug * zaug);
    // The cross product of the two edges from the first corner is the triangle's normal, not yet
    // of unit length.
    mpkt1 = {xrect[c2] - xrect[c1], yrect[c2] - yrect[c1], zrect[c2] - zrect[c1], 0.0};
    mpkt2 = {xrect[c3] - xrect[c1], yrect[c3] - yrect[c1], zrect[c3] - zrect[c1], 0.0};
    mpkt = {mpkt1[1] * mpkt2[2] - mpkt1[2] * mpkt2[1], mpkt1[2] * mpkt2[0] - mpkt1[0] * mpkt2[2],
            mpkt1[0] * mpkt2[1] - mpkt1[1] * mpkt2[0], 0.0};
    const double l = std::sqrt(mpkt[0] * mpkt[0] + mpkt[1] * mpkt[1] + mpkt[2] * mpkt[2]);
    // A triangle without area has no normal, and the division below would fail. Its entry is given
    // back, and the next triangle overwrites it.
    if (!(l > 0.0) || !std::isfinite(l)) {
      --anzflaechen;
      continue;
    }
    intensen[f] = (mpkt[0] * vpnshade[0] + mpkt[1] * vpnshade[1] + mpkt[2] * vpnshade[2]) / l;
  }
  if (anzflaechen > 0) {
    // Spreads the brightness over 0 to 1: with values from -0.2 to 0.6, a face at 0.2 becomes 0.5.
    // This happens before the walls are added, as their fixed 0.0 would otherwise shift the range.
    // Equal values are left as they are, which avoids a division by nought.
    const auto [imin, imax] = std::minmax_element(intensen.begin() + 1, intensen.begin() + 1 + anzflaechen);
    const double lo = *imin, spanne = *imax - *imin;
    if (spanne > 0.0)
      for (int32_t f = 1; f <= anzflaechen; ++f) intensen[size_t(f)] = (intensen[size_t(f)] - lo) / spanne;
  }
  if (mitwaende == 5) {
    const auto& bx = xytrun[1];
    const auto& by = xytrun[2];
    for (int32_t t = 1; t <= kelrect; ++t)
      for (int32_t j = 1; j <= 3; ++j) {
        if (strichrect[size_t(j)][size_t(t)] != 1) continue;
        const size_t d = size_t(ecke(t, j)), e = size_t(ecke(t, j % 3 + 1));
        // The wall is taken when foot of d, foot of e and top of e turn counterclockwise in the
        // picture, or when the foot of e has a larger picture y than its top.
        const bool sichtbar = doppelflaeche(bx[d], by[d], bx[e], by[e], px[e], py[e]) > -0.00001 || by[e] > py[e];
        if (!sichtbar) continue;
        if (!wandplatz(*this)) return false;
        wandflaechen(t, int32_t(d), int32_t(e));
      }
  }
  if (anzflaechen == 0 && !keineflaeche()) return false;
  if (anzflaechen > 1) sortieren();
  sanduhr(0);
  return true;
}

// Builds a list of walls alone, under the tile sides instead of the outline, and without a
// visibility test. Odd triangles give edges 3 and 1, even ones edges 1 and 2, which leaves out the
// diagonal as initrechteck numbers it. A triangle takes four entries, two walls of two halves.
bool t3d::waendesortierenrect() {
  anzflaechen = 0;
  for (int32_t t = 1; t <= kelrect; ++t) {
    const std::pair<int32_t, int32_t> kanten[2] = {t % 2 == 1 ? std::pair{3, 1} : std::pair{1, 2},
                                                    t % 2 == 1 ? std::pair{1, 2} : std::pair{2, 3}};
    for (const auto& [a, b] : kanten) {
      if (!wandplatz(*this)) return false;
      wandflaechen(t, ecke(t, a), ecke(t, b));
    }
  }
  if (anzflaechen == 0 && !keineflaeche()) return false;
  if (anzflaechen > 1) sortieren();
  return true;
}

void t3d::sortieren() {
  sanduhr(1);
  // One face is spread over several parallel arrays, so they must all be exchanged together; an
  // array added to the list has to be added here too. The last two exist only when their pointers
  // are set.
  auto tausche = [&](size_t i, size_t j) {
    std::swap(rad[i], rad[j]);
    std::swap(intensen[i], intensen[j]);
    std::swap(ifl0[i], ifl0[j]);
    std::swap(ifl1[i], ifl1[j]);
    std::swap(ifl2[i], ifl2[j]);
    std::swap(ifl3[i], ifl3[j]);
    if (iflboa) std::swap(iflboa[i], iflboa[j]);
    if (iflby4) std::swap(iflby4[i], iflby4[j]);
  };
  const int32_t n = std::clamp(anzflaechen, int32_t(0), maxanzahl);
  if (n > 1) radsortieren(rad, 1, n, tausche);
  sanduhr(0);
}

// Fills the polygon held in the first anz entries of xx and yy with colour col. The cuts made by
// farbabfrage have at most five points, closed outlines four.
void t3d::farbfuellung(int32_t anz, int32_t col) {
  tfillpoly p;
  initpoly(p);
  for (int32_t i = 1; i <= std::min<int32_t>(anz, 6); ++i) addpoly(p, xx[size_t(i)], yy[size_t(i)]);
  fuellepoly(p, col);
}

// Paints one triangle in colour bands. The corners are sorted by rising value, and for each band
// the part of the triangle between its two limits is cut out as a polygon and filled with the
// band's number as colour.
void t3d::farbabfrage(double h1, double h2, double h3, double x1, double x2, double x3, double y1, double y2,
                      double y3, int32_t nhl, const std::array<double, maxfarben + 1>& hl) {
  double h[4] = {0, h1, h2, h3}, x[4] = {0, x1, x2, x3}, y[4] = {0, y1, y2, y3};
  for (int i = 1; i <= 2; ++i)
    for (int j = i + 1; j <= 3; ++j)
      if (h[i] > h[j]) {
        std::swap(h[i], h[j]);
        std::swap(x[i], x[j]);
        std::swap(y[i], y[j]);
      }
  int32_t n = 0;
  auto punkt = [&](int i) {
    ++n;
    xx[size_t(n)] = x[i];
    yy[size_t(n)] = y[i];
  };
  // The point of the edge between corners a and b where the value is l.
  auto kante = [&](int a, int b, double l) {
    ++n;
    // Along an edge of constant value there is no single crossing and the quotient would divide by
    // nought; corner b stands for it.
    if (h[a] == h[b]) {
      xx[size_t(n)] = x[b];
      yy[size_t(n)] = y[b];
    } else {
      // Linear interpolation starting from b: with values 10 at a, 20 at b and l = 12.5, s is
      // 0.75, so the point lies three quarters of the way from b to a.
      const double s = (l - h[b]) / (h[a] - h[b]);
      xx[size_t(n)] = x[b] + (x[a] - x[b]) * s;
      yy[size_t(n)] = y[b] + (y[a] - y[b]) * s;
    }
  };
  nhl = std::clamp(nhl, int32_t(0), maxbaender);
  for (int32_t k = 1; k <= nhl; ++k) {
    const double lo = hl[size_t(k - 1)], hi = hl[size_t(k)];
    n = 0;
    // The whole triangle lies within the band and needs no cutting.
    if (lo <= h[1] && hi >= h[3]) {
      punkt(1);
      punkt(2);
      punkt(3);
    } else if (lo >= h[1] && hi < h[3]) {
      // The band lies between the lowest and the highest corner. For values 0, 5, 10 and a band
      // from 3 to 6 the points are the cut at 3 on edge 1-3, the cut at 3 on 1-2, corner 2, the
      // cut at 6 on 2-3 and the cut at 6 on 1-3: five points in order round the piece.
      kante(1, 3, lo);
      if (lo > h[2]) {
        kante(2, 3, lo);
      } else {
        kante(1, 2, lo);
        if (hi >= h[2]) punkt(2);
      }
      if (hi > h[2])
        kante(2, 3, hi);
      else
        kante(1, 2, hi);
      kante(1, 3, hi);
    } else if (lo < h[3] && hi >= h[3]) {
      // The band holds the highest corner but not the lowest. For values 0, 5, 10 and a band from
      // 4 to 12 this gives corner 3, two cuts at 4 and corner 2.
      punkt(3);
      kante(1, 3, lo);
      if (lo >= h[2]) {
        kante(2, 3, lo);
      } else {
        kante(1, 2, lo);
        punkt(2);
      }
    } else if (lo <= h[1] && hi >= h[1]) {
      // The band holds the lowest corner but not the highest; with values 0, 5, 10 and an upper
      // limit of 3 a triangle remains, with an upper limit of 6 a quadrilateral.
      punkt(1);
      if (hi >= h[2]) {
        punkt(2);
        kante(2, 3, hi);
      } else {
        kante(1, 2, hi);
      }
      kante(1, 3, hi);
    }
    // A band that misses the triangle leaves n at 0 and paints nothing.
    if (n > 0) farbfuellung(n, k);
  }
}

void t3d::zugzeichnen(std::initializer_list<std::array<double, 3>> punkte) {
  bool erster = true;
  for (const auto& p : punkte) {
    double xa = 0, ya = 0;
    if (!perspecwerteberechnen(p[0], p[1], p[2], xa, ya)) {
      // A point that cannot be projected breaks the line; the next usable point starts a new one,
      // so no stroke bridges the gap.
      erster = true;
      continue;
    }
    if (erster)
      positn(xa, ya);
    else
      join(xa, ya);
    erster = false;
  }
}

// Returns the box to the caller as well as drawing it, so the limits are computed even when
// mitquader is 6 and nothing is drawn. The lower limits are moved inwards by a thousandth of the
// range: 0 to 100 becomes 0.1 to 100.
void t3d::paintquader(double& zmin, double& zmax, double& xmin, double& xmax, double& ymin, double& ymax) {
  flaechenbox(xmin, xmax, ymin, ymax, zmin, zmax);
  zmin += 0.001 * (zmax - zmin);
  xmin += 0.001 * (xmax - xmin);
  ymin += 0.001 * (ymax - ymin);
  if (mitquader == 6) return;
  setzestift(ifblk);
  // Two closed frames at ymin and ymax and four lines joining them make up the twelve edges.
  for (double y : {ymin, ymax})
    zugzeichnen({{xmin, y, zmin}, {xmin, y, zmax}, {xmax, y, zmax}, {xmax, y, zmin}, {xmin, y, zmin}});
  for (double x : {xmin, xmax})
    for (double z : {zmin, zmax}) zugzeichnen({{x, ymin, z}, {x, ymax, z}});
}

// Draws the top frame again after the faces, which may have painted over it.
void t3d::paintquadersecond(double /*zmin*/, double zmax, double xmin, double xmax, double ymin, double ymax) {
  if (mitquader == 6) return;
  zugzeichnen({{xmin, ymin, zmax}, {xmin, ymax, zmax}, {xmax, ymax, zmax}, {xmax, ymin, zmax}, {xmin, ymin, zmax}});
}

// With quest it just stores the two pens and runs the settings dialog. Otherwise it paints the
// list left by the sorting, then adds labels, axes, text lines and the legend. False from the
// painting means that the user broke off with a right click.
bool t3d::flaechendarstellen(bool quest, int32_t nifblk, int32_t nifrot) {
  ifblk = nifblk;
  ifrot = nifrot;
  if (quest) return einstellungsdialog();
  graph3dinit();
  map(x1m3d, x2m3d, y1m3d, y2m3d);
  pspace(xp1, xp2, yp1, yp2);
  ctrmag(imag_rest);
  cspace(xp1, xp2, yp1, yp2);

  // Band k is centred on hminfarb + (k - 1) dh; the tables hold 99 bands.
  const int32_t baender = std::min(anzcolfla, maxbaender);
  const bool mitbaendern = baender >= 4;
  int32_t nc = 4;
  if (mitbaendern) {
    const double dh = (hmaxfarb - hminfarb) / (baender - 1);
    // With limits 0 and 10 and 11 bands dh is 1, so band 1 reaches from -0.5 to 0.5 and band 11
    // from 9.5 to 10.5; the lowest and highest values thus fall inside a band, not on its edge.
    for (int32_t k = 0; k <= baender; ++k) hlf[size_t(k)] = hminfarb + (k - 0.5) * dh;
    nc = baender;
    farbverlauf(startmitblau == 5, rot1, gruen1, blau1, rot2, gruen2, blau2, baender);
  } else {
    farbtabelle[1] = {255, 255, 255};
  }
  stifttabelle[1].r = stifttabelle[1].g = stifttabelle[1].b = 0;
  stifttabelle[2].r = 255;
  stifttabelle[2].g = stifttabelle[2].b = 0;
  setzestift(ifblk);
  sanduhr(1);

  double zmin = 0, zmax = 0, xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  paintquader(zmin, zmax, xmin, xmax, ymin, ymax);
  double hue1 = 0, sat1 = 0, val1 = 0, hue2 = 0, sat2 = 0, val2 = 0;
  rgbinhsv(rot1, gruen1, blau1, hue1, sat1, val1);
  rgbinhsv(rot2, gruen2, blau2, hue2, sat2, val2);

  const auto& px = xytr[1];
  const auto& py = xytr[2];
  const auto& bx = xytrun[1];
  const auto& by = xytrun[2];
  const bool netz = dreideesystem == tdreideesystem::dreiecke;
  // Runs from the far end of the list to the near one, so that nearer faces cover those behind
  // them. This needs the list in rising order of rad.
  for (int32_t f = std::min(anzflaechen, maxanzahl); f >= 1; --f) {
    const size_t fi = size_t(f);
    if (ifl0[fi] <= 0) {
      const size_t d = size_t(ifl1[fi]), e = size_t(ifl2[fi]);
      const std::pair<double, double> bd{bx[d], by[d]}, be{bx[e], by[e]}, te{px[e], py[e]}, td{px[d], py[d]};
      // Half 0 starts at the foot of d and half -1 at the top of e. The first three points of
      // either order form a triangle on the diagonal between these two, and both together fill the
      // wall.
      const std::pair<double, double> q[4] = {ifl0[fi] == 0 ? bd : te, ifl0[fi] == 0 ? be : td,
                                              ifl0[fi] == 0 ? te : bd, ifl0[fi] == 0 ? td : be};
      for (size_t i = 0; i < 4; ++i) {
        xx[i + 1] = q[i % 3].first;
        yy[i + 1] = q[i % 3].second;
      }
      // Colour 1 is borrowed for the wall and put back at once, because band 1 and the legend use
      // the same entry.
      const rcolor_ext alt = farbtabelle[1];
      farbtabelle[1] = {rotrect, gruenrect, blaurect};
      farbfuellung(4, 1);
      farbtabelle[1] = alt;
      if (rechtsklickabbruch()) {
        sanduhr(0);
        return false;
      }
      setzestift(ifblk);
      positn(q[0].first, q[0].second);
      // Both halves draw the full outline of the wall, since filling the later half may cover
      // lines drawn with the earlier one.
      for (size_t i : {1, 2, 3, 0}) join(q[i].first, q[i].second);
      continue;
    }
    const size_t c1 = size_t(ifl1[fi]), c2 = size_t(ifl2[fi]), c3 = size_t(ifl3[fi]);
    if (mitbaendern && mitschatten != 5) {
      farbabfrage(zrect[c1], zrect[c2], zrect[c3], px[c1], px[c2], px[c3], py[c1], py[c2], py[c3], nc, hlf);
    } else {
      if (mitschatten == 5) {
        // The brightness picks a colour between the two end colours in hue, saturation and value:
        // t = 0 gives the second, t = 1 the first, and the direction turns when startmitblau is 5.
        // The clamp covers brightness values that were not spread to 0 to 1.
        double t = startmitblau == 5 ? 1.0 - intensen[fi] : intensen[fi];
        t = std::clamp(t, 0.0, 1.0);
        rcolor_ext& c = farbtabelle[1];
        hsvinrgb(c.r, c.g, c.b, hue2 + t * (hue1 - hue2), sat2 + t * (sat1 - sat2), val2 + t * (val1 - val2));
      }
      const size_t ecken[4] = {c1, c2, c3, c1};
      for (size_t i = 0; i < 4; ++i) {
        xx[i + 1] = px[ecken[i]];
        yy[i + 1] = py[ecken[i]];
      }
      farbfuellung(4, 1);
    }
    if (rechtsklickabbruch()) {
      sanduhr(0);
      return false;
    }
    if (mitnetz == 5) {
      if (netzstiftgesetzt)
        setzestiftdirekt(netzstift.r, netzstift.g, netzstift.b, netzstift.penwidth);
      else
        setzestift(ifblk);
      const bool zu = mitdreieckrect == 5 || netz;
      // The pen starts so that the open path follows the two tile sides and misses the diagonal:
      // corners 3, 1, 2 for odd triangles and 1, 2, 3 for even ones. In a triangle net, or when
      // mitdreieckrect is 5, the third side is drawn as well.
      const size_t weg[3] = {ifl0[fi] % 2 == 1 ? c3 : c1, ifl0[fi] % 2 == 1 ? c1 : c2, ifl0[fi] % 2 == 1 ? c2 : c3};
      positn(px[weg[0]], py[weg[0]]);
      join(px[weg[1]], py[weg[1]]);
      join(px[weg[2]], py[weg[2]]);
      if (zu) join(px[weg[0]], py[weg[0]]);
      setzestift(ifblk);
    }
  }
  setzestift(ifblk);
  paintquadersecond(zmin, zmax, xmin, xmax, ymin, ymax);

  if (pflarectbeschriften == 5) {
    ctrmag(imag_pflarect);
    ctrori(0);
    // booldreid serves here as a mark for points not yet labelled, so that a corner shared by
    // several triangles gets its value written once.
    std::fill(booldreid.begin(), booldreid.end(), true);
    for (int32_t t = 1; t <= kelrect; ++t)
      for (int32_t j = 1; j <= 3; ++j) {
        const size_t a = size_t(ecke(t, j));
        if (!booldreid[a]) continue;
        booldreid[a] = false;
        positn(px[a], py[a]);
        linefd(0.5);
        tcscen(reellzahltext(1, 2, zrect[a]), 1);
      }
  }
  punktebeschriften();

  // Axes from the box's lower front corner on the base level.
  setzestift(ifrot);
  ctrmag(imag_rest);
  double x0 = 0, y0 = 0;
  // All three axes start here; if this corner cannot be projected, none is drawn.
  if (perspecwerteberechnen(xmin, ymin, hnull, x0, y0)) {
    const std::pair<point3d, const char*> achsen[3] = {
        {{xmin + 0.1 * (xmax - xmin), ymin, hnull, 1}, "x"},
        {{xmin, ymin + 0.1 * (ymax - ymin), hnull, 1}, "y"},
        {{xmin, ymin, hnull + 0.2 * (zmax - zmin), 1}, "z"}};
    for (const auto& [p, name] : achsen) {
      double xa = 0, ya = 0;
      if (!perspecwerteberechnen(p[0], p[1], p[2], xa, ya)) continue;
      positn(x0, y0);
      join(xa, ya);
      typecs(name, 1);
    }
  }

  // The two information lines above the picture.
  setzestift(ifblk);
  ctrori(0);
  cspace(0, 10, 0, 10);
  map(0, 1, 0, 1);
  pspace(xp1, xp2, yp2, 1.0);
  ctrmag(imag_rest);
  // Both texts are emptied first, so that a line written into the picture leaves no older copy
  // behind; a line that is not written is kept in its text instead.
  dreidtext1.clear();
  dreidtext2.clear();
  const std::string zeile1 = uebersetzegraphik("\"Lage\" des Auges (x/y/z) = ") + reellzahltext(1, 3, xaug) + " / " +
                             reellzahltext(1, 3, yaug) + " / " + reellzahltext(1, 3, zaug);
  if (mittextautoinanlge == 5)
    typecsanpunkt(0.05, 0.3, zeile1, 1);
  else
    dreidtext1 = zeile1;
  const std::string zeile2 = uebersetzegraphik("Nullebene = ") + reellzahltext(1, 3, hnull) + "      " +
                             uebersetzegraphik("min. / max. Wert = ") + reellzahltext(1, 3, zmin) + " / " +
                             reellzahltext(1, 3, zmax);
  positn(0.05, 0.3);
  linefd(1.5);
  if (mittextautoinanlge == 5)
    typecs(zeile2, 1);
  else
    dreidtext2 = zeile2;

  // Legend strip right of the picture.
  map(0, 1, 0, nc + 1);
  pspace(xp2, xp2 + 0.05, yp1, yp2);
  ctrmag(25.0);
  double lx = 0, ly = 0;
  // Moves the pen by one and a half lines and reads its position back, which gives the label
  // height in the legend's own units, where neighbouring bands are 1 apart.
  positn(0, 0);
  linefd(1.5);
  getposition(lx, ly);
  const double zeilenhoehe = std::fabs(ly);
  if (mitbaendern && mitschatten != 5) {
    double letztey = 0.0;
    for (int32_t k = 1; k <= nc; ++k) {
      const double ecken[5][2] = {{0.05, k - 0.5}, {0.05, k + 0.5}, {0.35, k + 0.5}, {0.35, k - 0.5}, {0.05, k - 0.5}};
      for (size_t i = 0; i < 4; ++i) {
        xx[i + 1] = ecken[i][0];
        yy[i + 1] = ecken[i][1];
      }
      farbfuellung(4, k);
      // A label closer to the last one written than the label height is left out, though its
      // colour box is painted. With a height of 1.5 the bands 2, 4, 6 and so on are labelled.
      if (std::fabs(k - letztey) <= zeilenhoehe) continue;
      double wert = 0.5 * (hlf[size_t(k - 1)] + hlf[size_t(k)]);
      // The values are taken as decimal logarithms here, so a band centred on 2 is labelled 100.
      if (ichbingeoelektrik) wert = std::pow(10.0, wert);
      positn(0.35, k);
      gspace(0.5);
      typecs(reellzahltext(5, 2, wert), 1);
      letztey = k;
    }
  }
  plotende();
  sanduhr(0);
  setzestift(ifblk);
  return true;
}
