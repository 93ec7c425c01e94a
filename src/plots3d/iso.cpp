#include "plots3d/iso.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <utility>
#include <vector>

#include "dialogs/diavemo.h"
#include "dialogs/statusbar.h"
#include "plot/zeichenhilfen.h"
#include "util/systemabfragen.h"
#include "util/uebersetzer.h"
#include "util/zahltext.h"

namespace {

struct punkt {
  double x, y;
};

double orientierung(punkt a, punkt b, punkt q) { return (q.y - a.y) * b.x + (b.y - q.y) * a.x + (a.y - b.y) * q.x; }

double abstandquadrat(punkt p, punkt q) { return (p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y); }

// ---- signs without rounding faults ----
// Where the rounding of a double result leaves its sign in doubt, the sign is
// found exactly: the value is held as a sum of doubles, each formed without
// rounding, kept nonoverlapping in rising magnitude, so that the largest
// part carries the sign. (Values stay far from overflow and underflow.)
constexpr double einheit = 0x1p-53;  // the relative rounding of one operation

void zweisumme(double a, double b, double& s, double& f) {
  s = a + b;
  const double bv = s - a, av = s - bv;
  f = (a - av) + (b - bv);
}

void zweiprodukt(double a, double b, double& p, double& f) {
  p = a * b;
  f = std::fma(a, b, -p);
}

// Adds b to the expansion e[0..n); returns the new length, at most n + 1.
int anwachsen(double* e, int n, double b) {
  if (b == 0.0) return n;
  double q = b;
  int m = 0;
  for (int i = 0; i < n; ++i) {
    double s, f;
    zweisumme(q, e[i], s, f);
    q = s;
    if (f != 0.0) e[m++] = f;
  }
  if (q != 0.0) e[m++] = q;
  return m;
}

int vorzeichen(const double* e, int n) { return n == 0 ? 0 : e[n - 1] > 0.0 ? 1 : -1; }

// The difference of two doubles without rounding, as h + l.
struct paar {
  double h, l;
};
paar differenz(double a, double b) {
  paar p;
  zweisumme(a, -b, p.h, p.l);
  return p;
}

// Adds the product x * y, times s (1 or -1), to e: at most 8 parts more.
int produktdazu(double* e, int n, paar x, paar y, double s) {
  auto teil = [&](double u, double v) {
    if (u == 0.0 || v == 0.0) return;
    double p, f;
    zweiprodukt(s * u, v, p, f);
    n = anwachsen(e, n, f);
    n = anwachsen(e, n, p);
  };
  teil(x.h, y.h);
  if (y.l != 0.0) teil(x.h, y.l);
  if (x.l != 0.0) {
    teil(x.l, y.h);
    teil(x.l, y.l);
  }
  return n;
}

// The sign of (b - a) x (c - a) - t, exactly.
int flaechevorzeichen(punkt a, punkt b, punkt c, double t) {
  double e[17];
  int n = 0;
  n = produktdazu(e, n, differenz(b.x, a.x), differenz(c.y, a.y), 1.0);
  n = produktdazu(e, n, differenz(b.y, a.y), differenz(c.x, a.x), -1.0);
  n = anwachsen(e, n, -t);
  return vorzeichen(e, n);
}

// Where c lies against a -> b and the doubled area t: 1 left by more than t,
// 0 left by at most t, -1 not left. The trapezoid sum (twice the signed
// area) decides where its rounding cannot matter: each of its three
// products is within 3 and the sum within 5 roundings of the sum of their
// magnitudes.
int seite(punkt a, punkt b, punkt c, double t) {
  const double t1 = (b.y - a.y) * (b.x + a.x), t2 = (c.y - b.y) * (c.x + b.x), t3 = (a.y - c.y) * (a.x + c.x);
  const double f = t1 + t2 + t3;
  const double fehler = 6.0 * einheit * (std::fabs(t1) + std::fabs(t2) + std::fabs(t3));
  const double d = f - t;
  if (d > fehler) return 1;
  if (f < -fehler) return -1;
  if (d < -fehler) return f > fehler ? 0 : flaechevorzeichen(a, b, c, 0.0) > 0 ? 0 : -1;
  return flaechevorzeichen(a, b, c, t) > 0 ? 1 : flaechevorzeichen(a, b, c, 0.0) > 0 ? 0 : -1;
}
bool linksvon(punkt a, punkt b, punkt c, double t) { return seite(a, b, c, t) > 0; }

// The sign of the turn a -> b -> c, exactly.
int drehung(punkt a, punkt b, punkt c) {
  const double l = (b.x - a.x) * (c.y - a.y), r = (b.y - a.y) * (c.x - a.x), d = l - r;
  // Each product is within 3 roundings, the difference within one more.
  const double fehler = 5.0 * einheit * (std::fabs(l) + std::fabs(r));
  if (d > fehler) return 1;
  if (d < -fehler) return -1;
  return flaechevorzeichen(a, b, c, 0.0);
}

// Positive when d lies inside the circle through a, b, c (counterclockwise),
// nought on it. For a and b an edge with c and d on its left: positive when
// d sees the edge under a larger angle than c.
int imkreisexakt(punkt a, punkt b, punkt c, punkt d) {
  const paar ax = differenz(a.x, d.x), ay = differenz(a.y, d.y), bx = differenz(b.x, d.x), by = differenz(b.y, d.y),
             cx = differenz(c.x, d.x), cy = differenz(c.y, d.y);
  const paar zeilen[3][4] = {{ax, ay, bx, by}, {bx, by, cx, cy}, {cx, cy, ax, ay}};
  // Row i's lift times the cross product of the other two rows.
  double summe[3 * 16 * 16 * 2];
  int m = 0;
  for (int i = 0; i < 3; ++i) {
    const paar x = zeilen[(i + 2) % 3][0], y = zeilen[(i + 2) % 3][1];
    const paar* k = zeilen[i];
    double hub[16], kreuz[16];
    int nh = produktdazu(hub, 0, x, x, 1.0);
    nh = produktdazu(hub, nh, y, y, 1.0);
    int nk = produktdazu(kreuz, 0, k[0], k[3], 1.0);
    nk = produktdazu(kreuz, nk, k[1], k[2], -1.0);
    for (int u = 0; u < nh; ++u)
      for (int v = 0; v < nk; ++v) {
        double p, f;
        zweiprodukt(hub[u], kreuz[v], p, f);
        m = anwachsen(summe, m, f);
        m = anwachsen(summe, m, p);
      }
  }
  return vorzeichen(summe, m);
}

// The same in doubles where that decides; 2 where it does not.
int imkreisgrob(punkt a, punkt b, punkt c, punkt d) {
  const double adx = a.x - d.x, ady = a.y - d.y, bdx = b.x - d.x, bdy = b.y - d.y, cdx = c.x - d.x, cdy = c.y - d.y;
  const double bc1 = bdx * cdy, bc2 = bdy * cdx, ca1 = cdx * ady, ca2 = cdy * adx, ab1 = adx * bdy, ab2 = ady * bdx;
  const double al = adx * adx + ady * ady, bl = bdx * bdx + bdy * bdy, cl = cdx * cdx + cdy * cdy;
  const double det = al * (bc1 - bc2) + bl * (ca1 - ca2) + cl * (ab1 - ab2);
  // Each lift is within 4 roundings, each cross product within 4 of the sum
  // of its magnitudes, their product within 9 and the sum within 11 of the
  // permanent.
  const double permanent = al * (std::fabs(bc1) + std::fabs(bc2)) + bl * (std::fabs(ca1) + std::fabs(ca2)) +
                           cl * (std::fabs(ab1) + std::fabs(ab2));
  const double fehler = 12.0 * einheit * permanent;
  if (det > fehler) return 1;
  if (det < -fehler) return -1;
  return 2;
}

int imkreis(punkt a, punkt b, punkt c, punkt d) {
  const int grob = imkreisgrob(a, b, c, d);
  return grob != 2 ? grob : imkreisexakt(a, b, c, d);
}

// Twice the cosine of the angle at d (smaller is a larger angle), with a
// bound on its rounding: g, h and l are within 4 roundings, g + h - l within
// 6 of g + h + l, the root within 6, so v is within 13 roundings of
// (g + h + l) / root of the true value.
struct winkelwert {
  double v, summe, wurzel;
  static constexpr double faktor = 16.0 * einheit;
  double fehler() const { return faktor * summe / wurzel; }
  // Certainly above a true doubled cosine of at most grenze.
  bool sicherueber(double grenze) const { return (v - grenze) * wurzel > faktor * summe; }
};
winkelwert zweikosinuswert(punkt a, punkt b, punkt d) {
  const double g = abstandquadrat(a, d), h = abstandquadrat(b, d), l = abstandquadrat(a, b);
  const double w = std::sqrt(g * h);
  return {(g + h - l) / w, g + h + l, w};
}

// Sine of the angle at a between the edge and the direction to d.
double winkelsinus(punkt a, punkt b, punkt d) {
  const double ux = d.x - a.x, uy = d.y - a.y, vx = b.x - a.x, vy = b.y - a.y;
  const double laengen = std::sqrt(ux * ux + uy * uy) * std::sqrt(vx * vx + vy * vy);
  const double c = laengen == 0.0 ? 0.0 : (ux * vx + uy * vy) / laengen;
  return std::fabs(c) < 1.0 ? std::sqrt(1.0 - c * c) : 0.0;
}

// Circumradius and inradius; false when the area is not positive.
bool dreieckradien(punkt a, punkt b, punkt c, double& rr, double& ri) {
  const double f = 0.5 * (a.x * b.y + b.x * c.y + c.x * a.y - a.x * c.y - b.x * a.y - c.x * b.y);
  if (f <= 0.0) return false;
  const double sa = std::sqrt(abstandquadrat(b, c)), sb = std::sqrt(abstandquadrat(a, c)),
               sc = std::sqrt(abstandquadrat(a, b));
  rr = sa * sb * sc / (4.0 * f);
  ri = 2.0 * f / (sa + sb + sc);
  if (rr > 1e20 || ri > 1e20 || ri < 0.0 || rr / ri > 1e20) {
    rr = 1.0;
    ri = 1e-6;
  }
  return true;
}

constexpr double linkstoleranz = 0.0001;

struct kante {
  int32_t a, b;
  int32_t rechts = 0;  // the triangle on its right that put it on the front; 0: not known
};

struct abbruchlauf {};  // the user cancelled; newkel already holds the count

}  // namespace

// One run of autonetz over the caller's arrays.
struct autonetzlauf {
  tiso& t;
  int32_t kelvorher;
  bool ergaenzen;
  // The neighbour rows: the first few entries of a row in one flat table,
  // the rest (a fan over a row of points can be long) in a row of its own.
  static constexpr int32_t llplatz = 8;
  std::vector<int32_t> ll;
  std::vector<uint8_t> llzahl;
  std::vector<std::vector<int32_t>> llmehr;
  std::vector<kante> front;  // a stack: back() is the next edge

  // A tree of cells over the points: a cell is cut at the median of its
  // points along their longer side until it holds a few, so the cells follow
  // the local density. The leaves also list the triangles made that reach
  // into them, for the overlap test.
  struct zelle {
    double x0, y0, x1, y1;      // the cell's part of the plane
    double bx0, by0, bx1, by1;  // the box of its points
    int32_t links = -1, rechts = -1;  // children; -1: a leaf
    bool inx = true;                  // cut across x (else y) at teilung
    double teilung = 0;
    uint32_t anfang = 0, ende = 0;  // its points in ordnung
    int32_t blatt = -1;
  };
  std::vector<zelle> baum;
  std::vector<int32_t> ordnung;
  // The points' coordinates in the order of ordnung, so that a cell's points
  // are read from one stretch of memory.
  std::vector<punkt> opunkt;
  // The triangles listed in a quarter of a leaf, in pieces of a few taken
  // from one pool: quarter v starts with piece v.
  struct stueck {
    int32_t anzahl = 0, weiter = -1;
    std::array<int32_t, 14> d;
  };
  std::vector<stueck> stuecke;
  std::vector<int32_t> viertelende;
  int32_t viertel = 0;
  void viertelanhaengen(int32_t v, int32_t d) {
    int32_t k = viertelende[size_t(v)];
    if (stuecke[size_t(k)].anzahl == int32_t(stuecke[size_t(k)].d.size())) {
      const int32_t neu = static_cast<int32_t>(stuecke.size());
      stuecke.emplace_back();
      stuecke[size_t(k)].weiter = neu;
      viertelende[size_t(v)] = k = neu;
    }
    stueck& s = stuecke[size_t(k)];
    s.d[size_t(s.anzahl++)] = d;
  }
  struct fund {
    int32_t d;
    double v, fehler;  // doubled cosine and its rounding bound
  };
  std::vector<fund> funde;
  std::vector<int32_t> gleichpuffer;
  // The corners of the triangles entered in the leaves, by triangle number.
  struct ecken {
    punkt e[3];
    double x0, y0, x1, y1;  // their box
  };
  std::vector<ecken> dreieckpunkte;
  // Room for the rounding of the doubled area at a cell's corner, when a
  // whole cell is judged left or right of an edge.
  double rundung = 0;
  std::vector<punkt> huelle;
  // While every triangle made is proven to have no point in or on its
  // circumcircle but its corners, no two of them overlap, and the overlap
  // test is left out; the triangles are entered in the leaves when the
  // first one without that proof comes. A triangle is proven when its edge's
  // search met no tie and no point within the tolerance, and its third
  // point lies outside the proven circle of the triangle on the edge's other
  // side: that circle then holds the other side of its own.
  bool bewiesen = false;
  int32_t eingetragen = 0;  // triangles 1..eingetragen are in the leaves
  int32_t rechtssuchen = 64;  // searches left for the triangle right of an edge
  std::vector<int32_t> rueckpuffer;
  // The last exact incircle sign, by the points' numbers: a tie is judged
  // up to three times in a row (best point, its class, the scan).
  mutable std::array<int32_t, 4> kreisschluessel{};
  mutable int kreiswert = 0;
  int imkreisnr(int32_t e1, int32_t e2, int32_t c, int32_t d) const {
    const punkt a = p(e1), b = p(e2), pc = p(c), pd = p(d);
    const int grob = imkreisgrob(a, b, pc, pd);
    if (grob != 2) return grob;
    // With c and d exchanged the sign turns.
    const std::array<int32_t, 4> schluessel{e1, e2, c, d}, getauscht{e1, e2, d, c};
    if (getauscht == kreisschluessel) return -kreiswert;
    if (schluessel != kreisschluessel) {
      kreisschluessel = schluessel;
      kreiswert = imkreisexakt(a, b, pc, pd);
    }
    return kreiswert;
  }
  // Distance from an edge's line a point must have to count as left of it.
  double abstand = 0;

  autonetzlauf(tiso& tt, bool erg) : t(tt), kelvorher(tt.kel), ergaenzen(erg) {}

  punkt p(int32_t k) const { return {t.x_[k], t.y_[k]}; }
  int32_t ecke(int32_t dreieck, int i) const { return t.inzdreid[3 * dreieck - 2 + i]; }

  bool nachbar(int32_t k, int32_t q) const {
    const int32_t* z = &ll[size_t(k) * llplatz];
    const int32_t n = llzahl[size_t(k)];
    for (int32_t i = 0; i < std::min(n, llplatz); ++i)
      if (z[i] == q) return true;
    if (n <= llplatz) return false;
    const auto& m = llmehr[size_t(k)];
    return std::find(m.begin(), m.end(), q) != m.end();
  }
  // A point can be a corner of any number of triangles (a fan over a row).
  void nachbareintragen(int32_t k, int32_t q) {
    uint8_t& n = llzahl[size_t(k)];
    if (n < llplatz) {
      ll[size_t(k) * llplatz + n] = q;
      ++n;
      return;
    }
    n = llplatz + 1;
    llmehr[size_t(k)].push_back(q);
  }
  void nachbarnleeren() {
    std::fill(llzahl.begin(), llzahl.end(), uint8_t{0});
    for (auto& m : llmehr) m.clear();
  }

  // The doubled area a point must have left of the edge (a, b) to count as
  // left of it: that of a point 1e-13 of the set's position away from the
  // edge's line, so that a net of small coordinates is as sound as one of
  // large, and never above the fixed one, so that sets of whole-number
  // coordinates (doubled areas of 0 or at least 1) keep their nets. The
  // sign is exact, so the tolerance only has to take points within the
  // coordinates' own resolution for ones on the line; any point farther is
  // a corner of its own (short edges in a dense part of a wide set), and
  // taking it for one on the edge lays later triangles over the one made.
  double toleranz(punkt a, punkt b) const {
    return std::min(linkstoleranz, abstand * std::sqrt(abstandquadrat(a, b)));
  }
  void toleranzbestimmen() {
    double x0 = t.x_[1], x1 = x0, y0 = t.y_[1], y1 = y0;
    for (int32_t k = 2; k <= t.kkn; ++k) {
      x0 = std::min(x0, t.x_[k]);
      x1 = std::max(x1, t.x_[k]);
      y0 = std::min(y0, t.y_[k]);
      y1 = std::max(y1, t.y_[k]);
    }
    const double ausdehnung = std::max(x1 - x0, y1 - y0);
    const double lage = std::max({std::fabs(x0), std::fabs(x1), std::fabs(y0), std::fabs(y1), ausdehnung});
    abstand = std::isfinite(lage) ? 1e-13 * lage : HUGE_VAL;
    rundung = 1e-12 * lage * lage;
  }

  // ---- the tree of cells ----
  static constexpr uint32_t blattgroesse = 8;

  int32_t aufbauen(uint32_t anfang, uint32_t ende, double x0, double y0, double x1, double y1) {
    const int32_t i = static_cast<int32_t>(baum.size());
    zelle z;
    z.x0 = x0, z.y0 = y0, z.x1 = x1, z.y1 = y1;
    z.anfang = anfang, z.ende = ende;
    z.bx0 = z.by0 = HUGE_VAL;
    z.bx1 = z.by1 = -HUGE_VAL;
    for (uint32_t u = anfang; u < ende; ++u) {
      const punkt q = p(ordnung[u]);
      z.bx0 = std::min(z.bx0, q.x), z.bx1 = std::max(z.bx1, q.x);
      z.by0 = std::min(z.by0, q.y), z.by1 = std::max(z.by1, q.y);
    }
    z.inx = z.bx1 - z.bx0 >= z.by1 - z.by0;
    baum.push_back(z);
    if (ende - anfang <= blattgroesse) {
      baum[size_t(i)].blatt = viertel;
      viertel += 4;
      return i;
    }
    const bool inx = z.inx;
    const uint32_t mitte = anfang + (ende - anfang) / 2;
    auto koord = [&](int32_t k) { return inx ? t.x_[k] : t.y_[k]; };
    std::nth_element(ordnung.begin() + anfang, ordnung.begin() + mitte, ordnung.begin() + ende,
                     [&](int32_t a, int32_t b) { return koord(a) < koord(b); });
    const double s = koord(ordnung[mitte]);
    const int32_t l = inx ? aufbauen(anfang, mitte, x0, y0, s, y1) : aufbauen(anfang, mitte, x0, y0, x1, s);
    const int32_t r = inx ? aufbauen(mitte, ende, s, y0, x1, y1) : aufbauen(mitte, ende, x0, s, x1, y1);
    baum[size_t(i)].links = l;
    baum[size_t(i)].rechts = r;
    baum[size_t(i)].teilung = s;
    return i;
  }

  void rasteraufbauen() {
    ordnung.resize(size_t(t.kkn));
    for (int32_t k = 1; k <= t.kkn; ++k) ordnung[size_t(k - 1)] = k;
    baum.clear();
    baum.reserve(4 * size_t(t.kkn) / blattgroesse + 4);
    dreieckpunkte.reserve(2 * size_t(t.kkn) + size_t(std::max(t.kel, 0)) + 1);
    viertel = 0;
    double x0 = t.x_[1], x1 = x0, y0 = t.y_[1], y1 = y0;
    for (int32_t k = 2; k <= t.kkn; ++k) {
      x0 = std::min(x0, t.x_[k]);
      x1 = std::max(x1, t.x_[k]);
      y0 = std::min(y0, t.y_[k]);
      y1 = std::max(y1, t.y_[k]);
    }
    aufbauen(0, uint32_t(t.kkn), x0, y0, x1, y1);
    stuecke.assign(size_t(viertel), stueck{});
    stuecke.reserve(size_t(viertel) + size_t(viertel) / 4 + 16);
    viertelende.resize(size_t(viertel));
    for (int32_t v = 0; v < viertel; ++v) viertelende[size_t(v)] = v;
    opunkt.resize(ordnung.size());
    for (size_t u = 0; u < ordnung.size(); ++u) opunkt[u] = p(ordnung[u]);
    huelleaufbauen();
  }

  static double kastenabstand2(const zelle& z, punkt q) {
    const double dx = std::max({z.bx0 - q.x, 0.0, q.x - z.bx1}), dy = std::max({z.by0 - q.y, 0.0, q.y - z.by1});
    return dx * dx + dy * dy;
  }

  // The triangle list of the quarter of the leaf whose part of the plane
  // holds q. A leaf's triangles are listed by quarters, so that a point is
  // tested against fewer of them.
  int32_t blattbei(punkt q) const {
    int32_t i = 0;
    while (baum[size_t(i)].links >= 0) {
      const zelle& z = baum[size_t(i)];
      i = (z.inx ? q.x : q.y) <= z.teilung ? z.links : z.rechts;
    }
    const zelle& z = baum[size_t(i)];
    return z.blatt + (q.x <= 0.5 * (z.x0 + z.x1) ? 0 : 1) + (q.y <= 0.5 * (z.y0 + z.y1) ? 0 : 2);
  }

  // The deepest cell whose part of the plane holds the whole box: straight
  // down while the box lies on one side of the cut.
  int32_t zelleum(double x0, double y0, double x1, double y1) const {
    int32_t i = 0;
    while (baum[size_t(i)].links >= 0) {
      const zelle& z = baum[size_t(i)];
      const double u0 = z.inx ? x0 : y0, u1 = z.inx ? x1 : y1;
      if (u1 < z.teilung) {
        i = z.links;
      } else if (u0 > z.teilung) {
        i = z.rechts;
      } else {
        break;
      }
    }
    return i;
  }

  // Vertices of the convex hull: the point farthest left of an edge is
  // taken at one of them, which tells hull edges apart at once.
  void huelleaufbauen() {
    std::vector<int32_t> idx(size_t(t.kkn));
    for (int32_t k = 1; k <= t.kkn; ++k) idx[size_t(k - 1)] = k;
    std::sort(idx.begin(), idx.end(), [&](int32_t a, int32_t b) {
      return t.x_[a] < t.x_[b] || (t.x_[a] == t.x_[b] && t.y_[a] < t.y_[b]);
    });
    std::vector<punkt> h(2 * idx.size() + 1);
    size_t m = 0;
    for (int32_t k : idx) {
      while (m >= 2 && drehung(h[m - 2], h[m - 1], p(k)) <= 0) --m;
      h[m++] = p(k);
    }
    for (size_t i = idx.size() - 1, u = m + 1; i-- > 0;) {
      while (m >= u && drehung(h[m - 2], h[m - 1], p(idx[i])) <= 0) --m;
      h[m++] = p(idx[i]);
    }
    h.resize(m);
    huelle = std::move(h);
  }

  // The hull is exact, and the point farthest left of an edge is one of its
  // corners.
  bool linksvorhanden(punkt a, punkt b, double tol) const {
    for (const punkt& q : huelle)
      if (linksvon(a, b, q, tol)) return true;
    return false;
  }

  // ---- the steps of the Part's method ----
  struct suche {
    double best = 2.0, fehler = 0.0;  // the best point's doubled cosine and its rounding bound
    int32_t p = 0;
    bool gefunden = false, gleich = false;
  };

  void pruefe(int32_t e1, int32_t e2, int32_t d, suche& s) const {
    if (d == e1 || d == e2) return;
    const punkt a = p(e1), b = p(e2), q = p(d);
    if (!linksvon(a, b, q, toleranz(a, b))) return;
    const winkelwert w = zweikosinuswert(a, b, q);
    if (s.p != 0) {
      // The larger angle, exactly; of points on one circle, the doubled
      // cosines decide as computed.
      int besser = imkreisnr(e1, e2, s.p, d);
      if (besser == 0) besser = w.v < s.best ? 1 : w.v > s.best ? -1 : 0;
      if (besser < 0) return;
      if (besser == 0) {
        s.gleich = true;
        if (winkelsinus(a, b, q) > winkelsinus(a, b, p(s.p))) return;
      }
    }
    s.best = w.v;
    s.fehler = w.fehler();
    s.p = d;
    s.gefunden = true;
  }

  // Enters triangle d in every leaf whose part of the plane meets its box.
  void dreieckeintragen(int32_t d) {
    const punkt a = p(ecke(d, 0)), b = p(ecke(d, 1)), c = p(ecke(d, 2));
    if (dreieckpunkte.size() <= size_t(d)) dreieckpunkte.resize(std::max(size_t(d) + 1, 2 * dreieckpunkte.size()));
    const double x0 = std::min({a.x, b.x, c.x}), x1 = std::max({a.x, b.x, c.x});
    const double y0 = std::min({a.y, b.y, c.y}), y1 = std::max({a.y, b.y, c.y});
    dreieckpunkte[size_t(d)] = {{a, b, c}, x0, y0, x1, y1};
    auto eintragen = [&](auto&& selbst, int32_t i) -> void {
      const zelle& z = baum[size_t(i)];
      if (z.links < 0) {
        const double mx = 0.5 * (z.x0 + z.x1), my = 0.5 * (z.y0 + z.y1);
        for (int32_t v = 0; v < 4; ++v)
          if ((v & 1 ? x1 >= mx : x0 <= mx) && (v & 2 ? y1 >= my : y0 <= my))
            viertelanhaengen(z.blatt + v, d);
        return;
      }
      const double u0 = z.inx ? x0 : y0, u1 = z.inx ? x1 : y1;
      if (u0 <= z.teilung) selbst(selbst, z.links);
      if (u1 >= z.teilung) selbst(selbst, z.rechts);
    };
    eintragen(eintragen, zelleum(x0, y0, x1, y1));
  }

  // The points that can see the edge under the largest angle, ascending: the
  // cells are searched nearest to the edge's middle first; every point
  // seeing the edge under an angle at least that of the best so far lies in
  // that point's circumcircle, left of the edge, so only cells meeting that
  // part of the circle are taken. knapp: whether a point was seen that is
  // left of the edge by no more than the tolerance (ignored, it may lie in
  // the circle of the triangle made).
  void kandidaten(int32_t e1, int32_t e2, std::vector<int32_t>& aus, bool& knapp) {
    aus.clear();
    funde.clear();
    knapp = false;
    const punkt a = p(e1), b = p(e2);
    const double tol = toleranz(a, b);
    if (!linksvorhanden(a, b, tol)) return;
    const double bx = b.x - a.x, by = b.y - a.y;
    const punkt m{0.5 * (a.x + b.x), 0.5 * (a.y + b.y)};
    // At least the true doubled cosine of a point seen: a point certainly
    // above it cannot win, nor tie.
    double grenze = HUGE_VAL;
    bool kreis = false;
    punkt c{};
    double r2 = 0;
    auto linkskante = [&](double qx, double qy) { return bx * (qy - a.y) - by * (qx - a.x); };
    auto nehmen = [&](uint32_t u) {
      const int32_t d = ordnung[u];
      if (d == e1 || d == e2) return;
      const punkt pd = opunkt[u];
      // The doubled area from the edge's differences: each product within
      // 3 roundings, their difference within 4 and less the tolerance within
      // 5 of the sum of their magnitudes; where that leaves it open, seite.
      const double l1 = bx * (pd.y - a.y), l2 = by * (pd.x - a.x), l = l1 - l2;
      const double fehler = 6.0 * einheit * (std::fabs(l1) + std::fabs(l2));
      const int lage = l - tol > fehler ? 1 : l < -fehler ? -1 : seite(a, b, pd, tol);
      if (lage <= 0) {
        knapp = knapp || lage == 0;
        return;
      }
      // Outside the circle: certainly a smaller angle than a point seen.
      if (kreis && !(abstandquadrat(pd, c) <= r2)) return;
      const winkelwert w = zweikosinuswert(a, b, pd);
      if (w.sicherueber(grenze)) return;
      const double f = w.fehler();
      funde.push_back({d, w.v, f});
      if (!(w.v + f < grenze)) return;
      grenze = w.v + f;
      kreis = kreisbiswert(a, b, grenze + 1e-12, c, r2);
    };
    // A first circle from the leaf where the edge is seen at a right angle
    // left of its middle; it leads the search straight down to the cell that
    // holds the whole circle. Every point left of the edge in the circle of
    // the best point is still visited, so the candidates are the same.
    int32_t start = 0;
    while (baum[size_t(start)].links >= 0) {
      const zelle& z = baum[size_t(start)];
      start = (z.inx ? m.x - 0.5 * by : m.y + 0.5 * bx) <= z.teilung ? z.links : z.rechts;
    }
    const int32_t erstesblatt = start;
    for (uint32_t u = baum[size_t(start)].anfang; u < baum[size_t(start)].ende; ++u) nehmen(u);
    start = 0;
    if (kreis) {
      const double r = std::sqrt(r2) * (1.0 + 1e-9);
      start = zelleum(c.x - r, c.y - r, c.x + r, c.y + r);
    }
    // The corner of a box farthest left of the edge.
    const bool obenlinks = bx > 0, linksx = by > 0;
    // Depth first, the cells on a stack: the tree is at most about
    // log2(points) deep, and each level leaves one cell waiting.
    int32_t stapel[128];
    int hoehe = 0;
    stapel[hoehe++] = start;
    while (hoehe > 0) {
      const int32_t i = stapel[--hoehe];
      const zelle& z = baum[size_t(i)];
      if (z.ende == z.anfang || i == erstesblatt) continue;
      // Wholly right of the edge, or outside the circle: no candidate there.
      const double l = linkskante(linksx ? z.bx0 : z.bx1, obenlinks ? z.by1 : z.by0);
      if (l < -rundung) continue;
      if (kreis && kastenabstand2(z, c) > r2) continue;
      if (z.links >= 0) {
        const bool linkszuerst =
            kreis || kastenabstand2(baum[size_t(z.links)], m) <= kastenabstand2(baum[size_t(z.rechts)], m);
        stapel[hoehe++] = linkszuerst ? z.rechts : z.links;
        stapel[hoehe++] = linkszuerst ? z.links : z.rechts;
        continue;
      }
      for (uint32_t u = z.anfang; u < z.ende; ++u) nehmen(u);
    }
    // The points seeing the edge under the largest angle, exactly. A tie the
    // plain scan meets after the first of them is a tie with that angle; one
    // before it is found by gleichvor.
    int32_t best = 0;
    for (const fund& f : funde) {
      if (f.v - f.fehler > grenze) continue;
      aus.push_back(f.d);
      if (best == 0 || imkreisnr(e1, e2, best, f.d) > 0) best = f.d;
    }
    if (aus.size() > 1) {
      aus.erase(std::remove_if(aus.begin(), aus.end(),
                               [&](int32_t d) { return d != best && imkreisnr(e1, e2, best, d) != 0; }),
                aus.end());
      std::sort(aus.begin(), aus.end());
    }
  }

  // The circle holding every point left of the edge (a, b) that sees it
  // under an angle whose doubled cosine is at most w, with room for the
  // rounding of its centre and radius; false when that is every point left
  // of it.
  static bool kreisbiswert(punkt a, punkt b, double w, punkt& c, double& r2) {
    if (!(w < 2.0)) return false;
    const double bx = b.x - a.x, by = b.y - a.y, l = std::sqrt(bx * bx + by * by);
    const double cw = 0.5 * std::max(w, -2.0), sw = std::sqrt((1.0 - cw) * (1.0 + cw));
    if (!(sw > 0.0)) return false;
    const double k = 0.5 * cw / sw;
    const punkt m{0.5 * (a.x + b.x), 0.5 * (a.y + b.y)};
    c = {m.x - by * k, m.y + bx * k};
    // The centre is within a few roundings of its coordinates and m's.
    const double lage = std::fabs(m.x) + std::fabs(m.y) + std::fabs(c.x) + std::fabs(c.y);
    const double r = 0.5 * l / sw * (1.0 + 1e-7) + 1e-9 * l + 16.0 * einheit * lage;
    r2 = r * r;
    return std::isfinite(r2) && std::isfinite(c.x) && std::isfinite(c.y);
  }

  // The points of the tree left of the edge (a, b) and, when mitkreis, in
  // the circle (c, r2), passed to nimm by their place in ordnung.
  template <class F>
  void linksimkreis(punkt a, punkt b, bool mitkreis, punkt c, double r2, F&& nimm) const {
    const double bx = b.x - a.x, by = b.y - a.y, tol = toleranz(a, b);
    auto linkskante = [&](double qx, double qy) { return bx * (qy - a.y) - by * (qx - a.x); };
    auto besuchen = [&](auto&& selbst, int32_t i) -> void {
      const zelle& z = baum[size_t(i)];
      if (z.ende == z.anfang) return;
      const double l = std::max({linkskante(z.bx0, z.by0), linkskante(z.bx1, z.by0), linkskante(z.bx0, z.by1),
                                 linkskante(z.bx1, z.by1)});
      if (l < -rundung) return;
      if (mitkreis && kastenabstand2(z, c) > r2) return;
      if (z.links >= 0) {
        selbst(selbst, z.links);
        selbst(selbst, z.rechts);
        return;
      }
      for (uint32_t u = z.anfang; u < z.ende; ++u) {
        const punkt q = opunkt[u];
        if (!linksvon(a, b, q, tol)) continue;
        if (mitkreis && !(abstandquadrat(q, c) <= r2)) continue;
        nimm(u);
      }
    };
    besuchen(besuchen, 0);
  }

  // Is there a tie among the points left of the edge numbered below erster,
  // as the plain scan of every point meets them? The scan changes its state
  // only at points that see the edge under at least the angle of the best
  // point so far, which lie in the circle through the edge and that point:
  // after a first stretch of the scan, only those are taken, in their order.
  bool gleichvor(int32_t e1, int32_t e2, int32_t erster) {
    suche s;
    const int32_t vorlauf = std::min(erster, static_cast<int32_t>(64 + 2 * std::sqrt(double(t.kkn))));
    int32_t d = 1;
    for (; d < vorlauf && !s.gleich; ++d) pruefe(e1, e2, d, s);
    if (s.gleich || d >= erster) return s.gleich;
    const punkt a = p(e1), b = p(e2);
    bool kreis = false;
    punkt c{};
    double r2 = 0;
    // Generous room for rounding: taking more points changes nothing.
    if (s.p != 0) kreis = kreisbiswert(a, b, s.best + s.fehler + 1e-9, c, r2);
    std::vector<int32_t>& rest = gleichpuffer;
    rest.clear();
    linksimkreis(a, b, kreis, c, r2, [&](uint32_t u) {
      const int32_t k = ordnung[u];
      if (k >= d && k < erster) rest.push_back(k);
    });
    std::sort(rest.begin(), rest.end());
    for (int32_t k : rest) {
      pruefe(e1, e2, k, s);
      if (s.gleich) break;
    }
    return s.gleich;
  }

  // The closest pair, the last of equally close pairs in the order i < j:
  // each point's neighbours within the best distance so far, the points
  // taken in the tree's order so that one search finds the last one's cells
  // at hand. Every pair as close as the best at its time is noted; the pairs
  // as close as the final best are among them.
  void naechstespaar(int32_t& si, int32_t& sj, double& best) {
    const uint32_t n = static_cast<uint32_t>(ordnung.size());
    struct paar {
      int32_t i, j;
      double e;
    };
    std::vector<paar> notiert;
    for (uint32_t w = 0; w < n; ++w) {
      const punkt pk = opunkt[w];
      const int32_t k = ordnung[w];
      auto suchen = [&](auto&& selbst, int32_t i) -> void {
        const zelle& z = baum[size_t(i)];
        const double grenze = best * (1.0 + 1e-12);
        if (z.ende == z.anfang || kastenabstand2(z, pk) > grenze * grenze) return;
        if (z.links >= 0) {
          const bool linkszuerst = kastenabstand2(baum[size_t(z.links)], pk) <= kastenabstand2(baum[size_t(z.rechts)], pk);
          selbst(selbst, linkszuerst ? z.links : z.rechts);
          selbst(selbst, linkszuerst ? z.rechts : z.links);
          return;
        }
        for (uint32_t u = z.anfang; u < z.ende; ++u) {
          if (u == w) continue;
          const double e = std::sqrt(abstandquadrat(pk, opunkt[u]));
          if (!(e <= best)) continue;
          best = e;
          const int32_t d = ordnung[u];
          notiert.push_back({std::min(k, d), std::max(k, d), e});
        }
      };
      // Straight down while the ball around the point lies on one side of
      // the cut: the cells beside the path hold nothing that close.
      const double r = best * (1.0 + 1e-9);
      suchen(suchen, zelleum(pk.x - r, pk.y - r, pk.x + r, pk.y + r));
    }
    for (const paar& q : notiert)
      if (q.e == best && (q.i > si || (q.i == si && q.j > sj))) si = q.i, sj = q.j;
  }

  bool drin(int32_t dreieck, punkt q) const {
    const punkt a = p(ecke(dreieck, 0)), b = p(ecke(dreieck, 1)), c = p(ecke(dreieck, 2));
    return drin(a, b, c, q);
  }
  static bool drin(punkt a, punkt b, punkt c, punkt q) {
    return orientierung(a, b, q) >= 0 && orientierung(b, c, q) >= 0 && orientierung(c, a, q) >= 0;
  }

  // Does the triangle (i, j, k) overlap one of the triangles erster..letzter?
  bool ueberlappt(int32_t erster, int32_t letzter, int32_t i, int32_t j, int32_t k) const {
    if (t.kel < 1) return false;
    const punkt e[3] = {p(i), p(j), p(k)};
    const punkt c{(e[0].x + e[1].x + e[2].x) * t.eindrittel, (e[0].y + e[1].y + e[2].y) * t.eindrittel};
    punkt q[4] = {c, {}, {}, {}};
    for (int n = 0; n < 3; ++n) q[n + 1] = {e[n].x + 0.001 * (c.x - e[n].x), e[n].y + 0.001 * (c.y - e[n].y)};
    if (!t.mitraster) {
      for (const punkt& qq : q)
        for (int32_t d = erster; d <= letzter; ++d)
          if (drin(d, qq)) return true;
      return false;
    }
    // A triangle holding a test point is listed in the quarter of the leaf
    // that holds the point, and its box holds the point.
    int32_t viertel[4];
    int nv = 0;
    double x0 = q[0].x, x1 = x0, y0 = q[0].y, y1 = y0;
    for (const punkt& qq : q) {
      const int32_t v = blattbei(qq);
      if (std::find(viertel, viertel + nv, v) == viertel + nv) viertel[nv++] = v;
      x0 = std::min(x0, qq.x), x1 = std::max(x1, qq.x);
      y0 = std::min(y0, qq.y), y1 = std::max(y1, qq.y);
    }
    for (int iv = 0; iv < nv; ++iv)
      for (int32_t k = viertel[iv]; k >= 0; k = stuecke[size_t(k)].weiter) {
        const stueck& st = stuecke[size_t(k)];
        for (int32_t u = 0; u < st.anzahl; ++u) {
          const int32_t d = st.d[size_t(u)];
          if (d < erster || d > letzter) continue;
          const ecken& e3 = dreieckpunkte[size_t(d)];
          if (e3.x0 > x1 || e3.x1 < x0 || e3.y0 > y1 || e3.y1 < y0) continue;
          for (const punkt& qq : q)
            if (qq.x >= e3.x0 && qq.x <= e3.x1 && qq.y >= e3.y0 && qq.y <= e3.y1 && drin(e3.e[0], e3.e[1], e3.e[2], qq))
              return true;
        }
      }
    return false;
  }

  // The third point for the edge (e1, e2); makes the triangle when it may.
  // False when the caller's room for triangles is used up.
  bool drittenpunktsuchen(int32_t e1, int32_t e2, int32_t rechts, int32_t& pp, bool& gefunden,
                          std::vector<int32_t>& puffer) {
    suche s;
    bool knapp = false;
    if (t.mitraster) {
      kandidaten(e1, e2, puffer, knapp);
      for (int32_t d : puffer) pruefe(e1, e2, d, s);
    } else {
      for (int32_t d = 1; d <= t.kkn; ++d) pruefe(e1, e2, d, s);
    }
    pp = s.p;
    gefunden = s.gefunden;
    const int32_t erster = ergaenzen ? kelvorher + 1 : 1;
    if (gefunden && !t.mitraster && s.gleich && ueberlappt(erster, t.kel, e1, e2, pp)) gefunden = false;
    // The candidates hold every tie that decides, but not the ties among
    // points seen before them that the plain scan meets too. Those count only
    // where the triangle overlaps one made, and not where it is one made:
    // then the edges it would add are known already and come to nothing.
    // Without a tie, a triangle that is one made needs no overlap test.
    if (gefunden && t.mitraster) {
      const bool bekannt = t.kel > 1 && nachbar(e1, pp) && nachbar(e2, pp);
      const bool pruefen = s.gleich || !bekannt;
      if (pruefen && bewiesen && !beweisbar(e1, e2, pp, rechts, knapp, s.gleich || puffer.size() > 1)) beweisende();
      if (pruefen && !bewiesen && ueberlappt(erster, t.kel, e1, e2, pp))
        if (s.gleich || gleichvor(e1, e2, puffer.front())) gefunden = false;
    }
    if (!gefunden) return true;
    if (nachbar(e1, pp) || nachbar(e2, pp)) return true;
    if (ergaenzen && ueberlappt(1, t.kel, e1, e2, pp)) return true;
    if (t.kel >= t.maxkel) {
      t.fehler("Zu viele Dreiecke !|");
      return false;
    }
    ++t.kel;
    if (!t.still() && t.kel % 25 == 0 && mystatusbar)
      mystatusbar->setzetext("Triangulation:  Dreieck " + ganzzahltext(t.kel, 3), 1, 0);
    t.inzdreid[3 * t.kel - 2] = e1;
    t.inzdreid[3 * t.kel - 1] = e2;
    t.inzdreid[3 * t.kel] = pp;
    t.boa[t.kel] = 1;
    if (t.mitraster && !bewiesen) {
      dreieckeintragen(t.kel);
      eingetragen = t.kel;
    }
    return true;
  }

  // Is the triangle (e1, e2, pp) proven, all before it being so?
  bool beweisbar(int32_t e1, int32_t e2, int32_t pp, int32_t rechts, bool knapp, bool gleich) {
    if (knapp || gleich) return false;
    const punkt a = p(e1), b = p(e2), c = p(pp);
    if (t.kel == 0) {
      // The first: the other side of the seed edge is searched here. No
      // point lies on the seed edge, the closest pair.
      bool knapp2 = false;
      kandidaten(e2, e1, rueckpuffer, knapp2);
      return !knapp2 && (rueckpuffer.empty() || (rueckpuffer.size() == 1 && imkreis(a, b, c, p(rueckpuffer[0])) < 0));
    }
    if (rechts == 0) rechts = dreieckrechts(e1, e2);
    return rechts != 0 && imkreis(p(ecke(rechts, 0)), p(ecke(rechts, 1)), p(ecke(rechts, 2)), c) < 0;
  }

  // The triangle with the edge (e2, e1); 0 when none is found.
  int32_t dreieckrechts(int32_t e1, int32_t e2) {
    if (rechtssuchen <= 0) return 0;
    --rechtssuchen;
    for (int32_t d = t.kel; d >= 1; --d)
      for (int i = 0; i < 3; ++i)
        if (ecke(d, i) == e2 && ecke(d, (i + 1) % 3) == e1) return d;
    return 0;
  }

  void beweisende() {
    bewiesen = false;
    for (int32_t d = eingetragen + 1; d <= t.kel; ++d) dreieckeintragen(d);
    eingetragen = t.kel;
  }

  bool kantebearbeiten(std::vector<int32_t>& puffer) {
    const kante k = front.back();
    front.pop_back();
    const int32_t e1 = k.a, e2 = k.b;
    if (nachbar(e1, e2)) return true;
    if (t.kel > 0) {
      nachbareintragen(e1, e2);
      nachbareintragen(e2, e1);
    }
    int32_t pp = 0;
    bool gefunden = false;
    const int32_t vorher = t.kel;
    if (!drittenpunktsuchen(e1, e2, k.rechts, pp, gefunden, puffer)) return false;
    if (!gefunden) return true;
    if (t.kel == 1) front.assign(1, {e2, e1, 1});
    const int32_t neu = t.kel > vorher ? t.kel : 0;
    front.push_back({pp, e2, neu});
    front.push_back({e1, pp, neu});
    return true;
  }

  // The seed edge: the closest pair, the last of equally close pairs in the
  // order i < j. False when there is none.
  bool saat(int32_t& si, int32_t& sj) {
    double best = 1e20;
    si = sj = 0;
    auto abst = [&](int32_t i, int32_t j) { return std::sqrt(abstandquadrat(p(i), p(j))); };
    if (!t.mitraster) {
      for (int32_t i = 1; i <= t.kkn; ++i)
        for (int32_t j = i + 1; j <= t.kkn; ++j) {
          const double d = abst(i, j);
          if (d <= best) {
            best = d;
            si = i;
            sj = j;
          }
        }
      return si != 0;
    }
    naechstespaar(si, sj, best);
    return si != 0;
  }

  bool laufen() {
    try {
      ll.assign((size_t(t.kkn) + 1) * llplatz, 0);
      llzahl.assign(size_t(t.kkn) + 1, 0);
      llmehr.assign(size_t(t.kkn) + 1, {});
      toleranzbestimmen();
      if (t.mitraster) {
        rasteraufbauen();
        for (int32_t d = 1; d <= t.kel; ++d) dreieckeintragen(d);
        eingetragen = t.kel;
        bewiesen = !ergaenzen && t.kel == 0;
      }
    } catch (const std::bad_alloc&) {
      t.fehler("Zu wenig Speicher !|");
      return false;
    }
    if (!t.still() && mystatusbar) mystatusbar->setzetext("Triangulation", 1, 0);
    int32_t si = 0, sj = 0;
    if (!saat(si, sj)) return false;
    front.assign(1, {si, sj});
    std::vector<int32_t> puffer;
    bool erste = true;
    while (!front.empty()) {
      try {
        if (!kantebearbeiten(puffer)) return false;
      } catch (const std::bad_alloc&) {
        t.fehler("System zu komplex !|");
        return false;
      }
      t.aktlinien = static_cast<int32_t>(std::min<size_t>(front.size(), INT32_MAX));
      if (erste && front.empty()) {
        nachbarnleeren();
        front.assign(1, {sj, si});
      }
      erste = false;
      if (!t.still() && rechtsklickabbruch()) {
        if (dialogmeldung("Bestätigen", "Triangulation wirklich abbrechen ?|", "ja      |nein    |", 1, 0) == 1)
          throw abbruchlauf{};
        sanduhr(1);
      }
    }
    return true;
  }
};

tiso::tiso() = default;

void tiso::fehler(const char* text) const {
  if (!still()) dialogmeldungton("Fehler", text, "OK      |", 1, 0);
}

bool tiso::autonetz(int32_t& newkel, int32_t newkkn, int32_t nmaxkel, int32_t* pinz, double* px_, double* py_,
                    int32_t* boa_) {
  kel = newkel;
  kkn = newkkn;
  maxkel = nmaxkel;
  inzdreid = pinz;
  x_ = px_;
  y_ = py_;
  boa = boa_;
  if (kkn < 3 || !pinz || !px_ || !py_ || !boa_) {
    fehler("Weniger als 3 Punkte !|");
    return false;
  }
  bool ergaenzen = false;
  if (kel > 0) {
    switch (dialogmeldung("Bestätigen", "Dreiecksnetz bereits vorhanden !|", "löschen  |ergänzen  |Abbruch |", 2, 0)) {
      case 1: kel = 0; break;
      case 2: ergaenzen = true; break;
      default: return false;
    }
  }
  // A held net beyond the room or with corners that are not points of this
  // set, or points that are not numbers, cannot be worked on.
  bool brauchbar = kel <= maxkel;
  for (int32_t i = 1; brauchbar && i <= 3 * kel; ++i) brauchbar = inzdreid[i] >= 1 && inzdreid[i] <= kkn;
  for (int32_t k = 1; brauchbar && k <= kkn; ++k) brauchbar = std::isfinite(x_[k]) && std::isfinite(y_[k]);
  if (!brauchbar) {
    fehler("System zu komplex !|");
    return false;
  }
  const int32_t vorher = kel;
  sanduhr(1);
  bool ok = false;
  try {
    autonetzlauf lauf(*this, ergaenzen);
    ok = lauf.laufen();
  } catch (const abbruchlauf&) {
    newkel = kel;
    sanduhr(0);
    return false;
  }
  sanduhr(0);
  if (!ok) return false;
  if (!still() && autonetzmitdia) {
    radienverhaeltnis(1);
    dialogmeldung("Info", ganzzahltext(kel - vorher, 1) + " Elemente erzeugt|", "OK       |", 1, 0);
  }
  newkel = kel;
  if (!still() && mystatusbar) mystatusbar->setzetext("", 1, 0);
  return true;
}

bool tiso::radienverhaeltnis(int32_t sc) {
  double groesste = 0.0, summe = 0.0;
  int32_t anzahl = 0, wo = 0;
  for (int32_t d = 1; d <= kel; ++d) {
    const int32_t* e = &inzdreid[3 * d - 2];
    double rr = 0, ri = 0;
    if (!dreieckradien({x_[e[0]], y_[e[0]]}, {x_[e[1]], y_[e[1]]}, {x_[e[2]], y_[e[2]]}, rr, ri)) continue;
    if (ri <= 0.0) continue;
    const double q = rr / ri;
    if (q > groesste) {
      groesste = q;
      wo = d;
    }
    summe += q;
    ++anzahl;
  }
  if (anzahl == 0) return false;
  const int32_t* e = &inzdreid[3 * wo - 2];
  const double mx = (x_[e[0]] + x_[e[1]] + x_[e[2]]) * eindrittel, my = (y_[e[0]] + y_[e[1]] + y_[e[2]]) * eindrittel;
  const std::string text = "Maximales Radienverhältnis = " + reellzahltext(1, 4, groesste) + " in Dreieck " +
                           ganzzahltext(wo, 1) + "|" + "Mittleres Radienverhältnis = " +
                           reellzahltext(1, 4, summe / anzahl) + "|" + "Mittelpunktskoordinaten (" +
                           uebersetzedialog("Dreieck") + "): x = " + reellzahltext(1, 4, mx) +
                           "  y = " + reellzahltext(1, 4, my) + "|";
  if (sc != 0) {
    dialogmeldung("Info", text, "OK      |", 1, 0);
  } else if (dialogmeldung("Info", text, "OK      |Abbruch  |", 1, 0) == 2) {
    return false;
  }
  rarifest = 0.95 * groesste;
  return true;
}

void tiso::abstdsortieren(int32_t anz) {
  sanduhr(1);
  anz = std::clamp(anz, int32_t(0), static_cast<int32_t>(rad.size()) - 1);
  // ifl0 follows rad.
  auto tausche = [&](size_t i, size_t j) {
    std::swap(rad[i], rad[j]);
    std::swap(ifl0[i], ifl0[j]);
  };
  if (anz > 1) radsortieren(rad, 1, anz, tausche);
}

bool tiso::entwanzen(int32_t& newkel, int32_t newkkn, int32_t nmaxkel, int32_t* pinz, double* px_, double* py_,
                     int32_t* boa_) {
  kel = newkel;
  kkn = newkkn;
  maxkel = nmaxkel;
  inzdreid = pinz;
  x_ = px_;
  y_ = py_;
  boa = boa_;
  if (kel < 1) {
    dialogmeldungton("Fehler", "Weniger als 1 Dreieck !|", "OK      |", 1, 0);
    return false;
  }
  if (!netzpruefen(false)) return false;
  if (!radienverhaeltnis(0)) return false;
  tdiavemo& d = *mydiavemo;
  d.init(nullptr, "Radienverhältnis", 0);
  d.add(0, 0, "Außenliegende Dreiecke entfernen, die ein ", 1, 0);
  d.add(0, 20, "Radienverhältnis > rv haben.", 1, 0);
  d.add(0, 50, "rv = ", 1, 0);
  const int32_t irv = d.add(150, 50, reellzahltext(5, 2, rarifest), 3, 1);
  const int32_t iok = d.add(0, 80, "&OK       ", 8, 0);
  d.add(150, 80, "&Abbruch  ", 7, 0);
  if (d.doit(false) != iok) return false;
  // Not a number reads as 0.
  double rv = 0.0;
  d.getdoub(irv, rv);
  rarifest = rv;
  // 2 is the ratio of the equilateral triangle, the smallest there is.
  if (!(rarifest >= 2.0)) {
    dialogmeldungton("Fehler", "rv < 2.0 !|", "OK      |", 1, 0);
    return false;
  }
  sanduhr(1);
  const int32_t vorher = kel;
  auto ecke = [&](int32_t t, int32_t j) { return inzdreid[3 * t - 3 + (j - 1) % 3 + 1]; };
  // Every removal shortens the net, so the restarts end.
  int32_t t = 1;
  while (t <= kel) {
    double rr = 0, ri = 0;
    const int32_t a = ecke(t, 1), b = ecke(t, 2), c = ecke(t, 3);
    if (dreieckradien({x_[a], y_[a]}, {x_[b], y_[b]}, {x_[c], y_[c]}, rr, ri) && ri > 0.0 && rr / ri > rarifest) {
      int32_t k = 0;
      for (int32_t m = 1; m <= 3; ++m)
        for (int32_t j = 1; j <= kel; ++j) {
          if (j == t) continue;
          for (int32_t n = 2; n <= 4; ++n)
            if (ecke(t, m) == ecke(j, n) && ecke(t, m + 1) == ecke(j, n - 1)) ++k;
        }
      if (k == 1 || k == 2) {
        for (int32_t j = 1; j <= 3; ++j) std::swap(inzdreid[3 * t - 3 + j], inzdreid[3 * kel - 3 + j]);
        if (boa) std::swap(boa[t], boa[kel]);
        --kel;
        t = 1;
        continue;
      }
    }
    ++t;
  }
  newkel = kel;
  setzeflagsbrfalse();
  sanduhr(0);
  const int32_t weg = vorher - kel;
  const std::string anzahl =
      weg == 0 ? "Kein Dreieck" : weg == 1 ? "1 Dreieck" : ganzzahltext(weg, 1) + " Dreiecke";
  dialogmeldung("Info", anzahl + " entfernt !|", "OK      |", 1, 0);
  return true;
}

namespace {
double flaeche(punkt a, punkt b, punkt c) { return 0.5 * ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)); }
}  // namespace

double tiso::volumenbeilevel(double l, volumen& e) const {
  e = volumen{};
  double summe = 0.0;
  for (int32_t t = 1; t <= kel; ++t) {
    const int32_t* k = &inzdreid[3 * t - 2];
    punkt p[3];
    double w[3], d[3];
    for (int j = 0; j < 3; ++j) {
      p[j] = {x_[k[j]], y_[k[j]]};
      w[j] = potdreidee[k[j]];
      d[j] = w[j] - l;
    }
    const double ux = p[2].x - p[0].x, uy = p[2].y - p[0].y, uz = d[2] - d[0];
    const double vx = p[2].x - p[1].x, vy = p[2].y - p[1].y, vz = d[2] - d[1];
    const double cx = uy * vz - uz * vy, cy = uz * vx - ux * vz, cz = ux * vy - uy * vx;
    e.oberflaeche += 0.5 * std::sqrt(cx * cx + cy * cy + cz * cz);
    const double a = flaeche(p[0], p[1], p[2]);
    // Corners by falling d.
    punkt q[3] = {p[0], p[1], p[2]};
    double h[3] = {d[0], d[1], d[2]};
    for (int i = 0; i < 2; ++i)
      for (int j = i + 1; j < 3; ++j)
        if (h[j] > h[i]) {
          std::swap(h[i], h[j]);
          std::swap(q[i], q[j]);
        }
    auto nullpunkt = [](punkt von, punkt nach, double dv, double dn) {
      const double s = (0.0 - dv) / (dn - dv);
      return punkt{von.x + (nach.x - von.x) * s, von.y + (nach.y - von.y) * s};
    };
    if (h[2] > 0.0) {
      e.positiv += a * (w[0] + w[1] + w[2]) / 3.0;
    } else if (h[0] <= 0.0) {
      e.negativ += a * (w[0] + w[1] + w[2]) / 3.0;
    } else {
      const punkt e13 = nullpunkt(q[2], q[0], h[2], h[0]);
      if (h[1] <= 0.0) {
        const punkt e12 = nullpunkt(q[1], q[0], h[1], h[0]);
        e.positiv += std::fabs(flaeche(e13, e12, q[0])) * h[0] / 3.0;
        e.negativ += std::fabs(flaeche(e13, e12, q[1])) * h[1] / 3.0;
        e.negativ += std::fabs(flaeche(e13, q[1], q[2])) * (h[1] + h[2]) / 3.0;
      } else {
        const punkt e23 = nullpunkt(q[2], q[1], h[2], h[1]);
        e.negativ += std::fabs(flaeche(e13, e23, q[2])) * h[2] / 3.0;
        e.positiv += std::fabs(flaeche(e13, q[0], e23)) * h[0] / 3.0;
        e.positiv += std::fabs(flaeche(q[0], q[1], e23)) * (h[0] + h[1]) / 3.0;
      }
    }
    summe += a * (d[0] + d[1] + d[2]) / 3.0;
    e.grundflaeche += a;
  }
  e.summe = summe;
  return summe;
}

void tiso::volumenflaeche(int32_t newkel, int32_t* pinz, double* px_, double* py_, double* pot_) {
  sanduhr(1);
  kel = newkel;
  inzdreid = pinz;
  x_ = px_;
  y_ = py_;
  potdreidee = pot_;
  volumenergebnis = volumen{};
  // Without a point count of its own the net is checked against the
  // capacity the caller's arrays are made for.
  bool gut = kel >= 0 && kel <= maxanzahl && (kel == 0 || (inzdreid && x_ && y_ && potdreidee));
  for (int32_t i = 1; gut && i <= 3 * kel; ++i) gut = inzdreid[i] >= 1 && inzdreid[i] <= maxanzahl;
  if (!gut) {
    sanduhr(0);
    dialogmeldungton("Fehler", "Programmierfehler in dreidee !|", "OK    |", 1, 0);
    return;
  }
  double vmin = 1e30, vmax = -1e30;
  for (int32_t i = 1; i <= 3 * kel; ++i) {
    const double v = potdreidee[inzdreid[i]];
    if (v < vmin) vmin = v;
    if (v > vmax) vmax = v;
  }
  volumen e;
  const double s = (vmax - vmin) / 5000.0;
  double ausgleich = 0.5 * (vmax + vmin), differenz = 1e20;
  const bool suchen = s > 0.0 && std::isfinite(s);
  if (suchen) {
    // Counted steps: a step too small to change a large level would never end.
    for (int32_t i = 0; i <= 5000; ++i) {
      const double l = vmin + i * s;
      if (l > vmax) break;
      const double d = std::fabs(volumenbeilevel(l, e));
      if (d < differenz) {
        differenz = d;
        ausgleich = l;
      }
    }
  }
  volumenbeilevel(0.0, e);
  e.mitausgleich = suchen;
  e.ausgleich = ausgleich;
  e.differenz = differenz;
  volumenergebnis = e;
  sanduhr(0);

  tdiavemo& d = *mydiavemo;
  d.init(nullptr, "Fläche und Volumen", 0);
  d.add(0, 0, "Fläche und Volumen wurde über das von Ihnen", 1, 0);
  d.add(0, 20, "definierte Dreiecksnetz berechnet.", 1, 0);
  const std::pair<const char*, double> zeilen[5] = {{"Grundfläche  = ", e.grundflaeche},
                                                    {"Oberfläche  = ", e.oberflaeche},
                                                    {"Volumen (+)  = ", e.positiv},
                                                    {"Volumen (-)  = ", e.negativ},
                                                    {"Summe Volumen  = ", e.summe}};
  int32_t y = 48;
  for (const auto& [text, wert] : zeilen) {
    d.add(0, y, text + reellzahltext(1, 4, wert), 1, 1);
    y += 20;
  }
  y -= 20;
  if (suchen) {
    const std::string niveau = ausgleich < 0.0001 ? exponenttext(5, ausgleich) : reellzahltext(1, 5, ausgleich);
    d.add(0, 156, "Volumenausgleich bei einem Wert von: " + niveau, 1, 1);
    d.add(0, 176, "Zugehöriges Differenz-Volumen  = " + reellzahltext(1, 4, differenz), 1, 1);
    y = 176;
  }
  d.add(0, y + 36, "&OK        ", 8, 0);
  d.doit(false);
}
