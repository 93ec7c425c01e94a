// Mesh plot, isolines, colour-band plot, removal of outer triangles, area and
// volume: isolines of a plane and a paraboloid over a random net against the
// exact crossings, volumes against exact integrals, the small cases worked
// out by hand, and pictures of the three plots.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "calc/dialogskript.h"
#include "meldeprotokoll.h"
#include "plot/geraetestift.h"
#include "plot/kern.h"
#include "plot/texte.h"
#include "util/dateidialoge.h"
#include "util/mathe.h"
#include "plots3d/iso.h"
#include "plots3dtest.h"
#include "util/stifte.h"
#include "util/zahltext.h"

namespace {

using calctest::Skript;
using plots3dtest::Bild;
using plots3dtest::gitternetz;
using plots3dtest::Netz;

struct Stueck {
  int32_t linie;
  double xa, ya, xb, yb;
};

// Records the drawn pieces of the lines; with zeichnen also draws them and
// offers their label positions.
class Aufzeichner : public tiso {
 public:
  std::vector<Stueck> stuecke;
  bool zeichnen = false;
  void stueck(int32_t i, double xa, double ya, double xb, double yb) { linienstueck(i, xa, ya, xb, yb); }

 protected:
  void linienstueck(int32_t i, double xa, double ya, double xb, double yb) override {
    stuecke.push_back({i, xa, ya, xb, yb});
    if (zeichnen) tiso::linienstueck(i, xa, ya, xb, yb);
  }
};

// Random points in [0, 10]^2 with the four corners, triangulated silently.
struct Zufallsnetz {
  std::vector<double> x, y, z;
  std::vector<int32_t> inz, boa;
  int32_t kel = 0, kkn = 0;
  explicit Zufallsnetz(int32_t n, unsigned saat = 11) {
    std::mt19937 zufall(saat);
    std::uniform_real_distribution<double> u(0.0, 10.0);
    x = y = z = std::vector<double>(size_t(n) + 5, 0.0);
    const double ecken[4][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    for (int32_t k = 1; k <= n + 4; ++k) {
      x[size_t(k)] = k <= 4 ? ecken[k - 1][0] : u(zufall);
      y[size_t(k)] = k <= 4 ? ecken[k - 1][1] : u(zufall);
    }
    kkn = n + 4;
    inz.assign(3 * t3d::maxanzahl + 1, 0);
    boa.assign(t3d::maxanzahl + 1, 0);
    tiso t;
    t.mitautonetzhinweisen = 6;
    EXPECT_TRUE(t.autonetz(kel, kkn, t3d::maxanzahl, inz.data(), x.data(), y.data(), boa.data()));
  }
  template <class F>
  void werte(F f) {
    for (int32_t k = 1; k <= kkn; ++k) z[size_t(k)] = f(x[size_t(k)], y[size_t(k)]);
  }
};

double abstand(double ax, double ay, double bx, double by) { return std::hypot(ax - bx, ay - by); }

// Every traced point lies on its edge where the net's linear field has the
// level (and on the exact level within fehler(edge length)); every edge the
// level crosses carries a traced point at the exact crossing.
template <class F, class Fehler>
void pruefelinien(Zufallsnetz& n, F f, Fehler fehler) {
  n.werte(f);
  Aufzeichner iso;
  const double lo = *std::min_element(n.z.begin() + 1, n.z.begin() + 1 + n.kkn);
  const double hi = *std::max_element(n.z.begin() + 1, n.z.begin() + 1 + n.kkn);
  const int32_t nhl = 12;
  for (int32_t i = 1; i <= nhl; ++i) iso.hll[size_t(i)] = lo + (hi - lo) * (i - 0.37) / nhl;
  int32_t kreuzungen = 0;
  for (int32_t t = 1; t <= n.kel; ++t) {
    const int32_t e[3] = {n.inz[size_t(3 * t - 2)], n.inz[size_t(3 * t - 1)], n.inz[size_t(3 * t)]};
    double px[3], py[3], h[3];
    for (int j = 0; j < 3; ++j) px[j] = n.x[size_t(e[j])], py[j] = n.y[size_t(e[j])], h[j] = n.z[size_t(e[j])];
    iso.stuecke.clear();
    iso.abfrage(h[0], h[1], h[2], px[0], px[1], px[2], py[0], py[1], py[2], nhl, false);
    for (const Stueck& s : iso.stuecke) {
      const double g = iso.hll[size_t(s.linie)];
      for (auto [qx, qy] : {std::pair{s.xa, s.ya}, std::pair{s.xb, s.yb}}) {
        // On which edge, and the net's value there.
        bool aufkante = false;
        for (int a = 0; a < 3 && !aufkante; ++a) {
          const int b = (a + 1) % 3;
          const double l = abstand(px[a], py[a], px[b], py[b]);
          const double sa = abstand(px[a], py[a], qx, qy), sb = abstand(px[b], py[b], qx, qy);
          if (std::fabs(sa + sb - l) > 1e-9 * l) continue;
          aufkante = true;
          const double wert = h[a] + (h[b] - h[a]) * sa / l;
          EXPECT_NEAR(wert, g, 1e-9 * std::max(1.0, std::fabs(g)));
          EXPECT_LE(std::fabs(f(qx, qy) - g), fehler(l) + 1e-9 * std::max(1.0, std::fabs(g)));
        }
        EXPECT_TRUE(aufkante) << qx << " " << qy;
      }
    }
    for (int32_t i = 1; i <= nhl; ++i) {
      const double g = iso.hll[size_t(i)];
      for (int a = 0; a < 3; ++a) {
        const int b = (a + 1) % 3;
        if (!((h[a] - g) * (h[b] - g) < 0)) continue;
        ++kreuzungen;
        const double s = (g - h[a]) / (h[b] - h[a]);
        const double kx = px[a] + (px[b] - px[a]) * s, ky = py[a] + (py[b] - py[a]) * s;
        const double l = abstand(px[a], py[a], px[b], py[b]);
        bool getroffen = false;
        for (const Stueck& st : iso.stuecke)
          getroffen = getroffen || (st.linie == i && (abstand(st.xa, st.ya, kx, ky) <= 1e-9 * l ||
                                                      abstand(st.xb, st.yb, kx, ky) <= 1e-9 * l));
        EXPECT_TRUE(getroffen) << "triangle " << t << " level " << i;
      }
    }
  }
  EXPECT_GT(kreuzungen, 500);
}

TEST(Isolinien, EbeneUndParaboloidUeberZufallsnetz) {
  Zufallsnetz n(400);
  ASSERT_GT(n.kel, 700);
  SCOPED_TRACE("plane");
  // The plane is the net's own field: exact to rounding.
  pruefelinien(n, [](double x, double y) { return 2.5 * x - 3.0 * y + 7.0; }, [](double) { return 0.0; });
  SCOPED_TRACE("paraboloid");
  // Along an edge of length l the paraboloid's second derivative is 2, so the
  // linear field departs from it by at most l^2 / 4.
  pruefelinien(
      n, [](double x, double y) { return (x - 4.0) * (x - 4.0) + (y - 6.0) * (y - 6.0); },
      [](double l) { return 0.25 * l * l; });
}

TEST(Isolinien, EinzelneDreiecke) {
  Aufzeichner iso;
  iso.hll[1] = 5.0;
  // 20 at (0,10), 10 at (10,0), 0 at (0,0): A on edge 3-1, B on edge 3-2.
  iso.abfrage(0, 10, 20, 0, 10, 0, 0, 0, 10, 1, false);
  ASSERT_EQ(iso.stuecke.size(), 1u);
  EXPECT_DOUBLE_EQ(iso.stuecke[0].xa, 0.0);
  EXPECT_DOUBLE_EQ(iso.stuecke[0].ya, 2.5);
  EXPECT_DOUBLE_EQ(iso.stuecke[0].xb, 5.0);
  EXPECT_DOUBLE_EQ(iso.stuecke[0].yb, 0.0);
  // The lowest value: nothing; unless a second corner has it (that edge).
  iso.stuecke.clear();
  iso.abfrage(5, 10, 20, 0, 10, 0, 0, 0, 10, 1, false);
  EXPECT_TRUE(iso.stuecke.empty());
  iso.abfrage(5, 5, 20, 0, 10, 0, 0, 0, 10, 1, false);
  ASSERT_EQ(iso.stuecke.size(), 1u);
  EXPECT_EQ(std::min(iso.stuecke[0].xa, iso.stuecke[0].xb), 0.0);
  EXPECT_EQ(std::max(iso.stuecke[0].xa, iso.stuecke[0].xb), 10.0);
  EXPECT_EQ(iso.stuecke[0].ya + iso.stuecke[0].yb, 0.0);
  iso.stuecke.clear();
  iso.abfrage(5, 5, 5, 0, 10, 0, 0, 0, 10, 1, false);
  EXPECT_EQ(iso.stuecke.size(), 3u);

  // Seepage: the level 5 along (0,4)-(10,6) has pressure head 1 and -1 at the
  // ends; only (0,4)-(5,5) is drawn. The seepage line itself is uncut.
  iso.stuecke.clear();
  iso.sicker = 1;
  iso.ungesaettigt = 6;
  iso.abfrage(5, 5, 10, 0, 10, 0, 4, 6, 10, 1, false);
  ASSERT_EQ(iso.stuecke.size(), 1u);
  const Stueck s = iso.stuecke[0];
  EXPECT_DOUBLE_EQ(s.xa, 0.0);
  EXPECT_DOUBLE_EQ(s.ya, 4.0);
  EXPECT_DOUBLE_EQ(s.xb, 5.0);
  EXPECT_DOUBLE_EQ(s.yb, 5.0);
  iso.stuecke.clear();
  iso.abfrage(5, 5, 10, 0, 10, 0, 4, 6, 10, 1, true);
  ASSERT_EQ(iso.stuecke.size(), 1u);
  EXPECT_DOUBLE_EQ(std::max(iso.stuecke[0].xa, iso.stuecke[0].xb), 10.0);

  // More lines than the 100 level slots: the slots are traced, no more.
  iso.sicker = 0;
  iso.stuecke.clear();
  std::fill(iso.hll.begin(), iso.hll.end(), 5.0);
  iso.abfrage(0, 10, 20, 0, 10, 0, 0, 0, 10, 500, false);
  EXPECT_EQ(iso.stuecke.size(), 100u);
}

TEST(Isolinien, BeschriftungsortUndText) {
  Bild bild;
  Aufzeichner iso;
  iso.zeichnen = true;
  iso.xm1 = 0, iso.xm2 = 100, iso.ym1 = 0, iso.ym2 = 100;
  // Fifteen pieces inside: the midpoint of the tenth.
  for (int k = 0; k < 15; ++k) iso.stueck(1, 5.0 * k, 10, 5.0 * k + 4, 12);
  EXPECT_EQ(iso.ihl[1], 10);
  EXPECT_DOUBLE_EQ(iso.xhl[1], 47.0);
  EXPECT_DOUBLE_EQ(iso.yhl[1], 11.0);
  // Beyond the 1 % margin: no label; within it: labelled.
  iso.stueck(2, 101.5, 50, 102.5, 50);
  EXPECT_EQ(iso.ihl[2], 0);
  iso.stueck(3, 100.5, 50, 101.3, 50);
  EXPECT_EQ(iso.ihl[3], 1);
  // A window at negative coordinates keeps its margin outward.
  iso.xm1 = -100, iso.xm2 = -50, iso.ym1 = -80, iso.ym2 = -60;
  iso.stueck(4, -100.3, -70, -100.1, -70);
  EXPECT_EQ(iso.ihl[4], 1);
  iso.stueck(5, -60, -79.9, -60, -79.5);
  EXPECT_EQ(iso.ihl[5], 1);
  iso.stueck(6, -101, -70, -100.8, -70);
  EXPECT_EQ(iso.ihl[6], 0);

  iso.aaaaws = -2;
  const std::string e = iso.beschriftungstext(120.0, 7);
  // The width-9 exponent form of the number texts.
  EXPECT_EQ(e, reellzahltext(9, 0, 120.0));
  EXPECT_NE(e.find('E'), std::string::npos) << e;
  double v = 0;
  EXPECT_TRUE(textzureell(e, v, false));
  EXPECT_EQ(v, 120.0);
  iso.aaaaws = 0;
  EXPECT_EQ(iso.beschriftungstext(120.4, 7), "120");
  EXPECT_EQ(iso.beschriftungstext(0.145 * 100, 7), "15");  // the half as read
  iso.aaaaws = 2;
  EXPECT_EQ(iso.beschriftungstext(120.0, 7), "120.00");
}

TEST(Netz, KantenUndBodenfarben) {
  Netz g;
  g.punkt(0, 0, 0), g.punkt(1, 0, 0), g.punkt(1, 1, 0), g.punkt(0, 1, 0);
  g.dreieck(1, 2, 3), g.dreieck(1, 3, 4);
  std::vector<int32_t> boa(t3d::maxanzahl + 1, 1);
  tnetz n;
  n.polycheckmituebergabe(g.kel, g.x.data(), g.y.data(), g.inz.data(), boa.data());
  // Same soil: the diagonal (edge 3 of triangle 1, edge 1 of triangle 2) is inner.
  EXPECT_EQ(n.strich[3][1], 0);
  EXPECT_EQ(n.strich[1][2], 0);
  EXPECT_EQ(n.strich[1][1] + n.strich[2][1] + n.strich[2][2] + n.strich[3][2], 4);
  EXPECT_EQ(n.strich[4][1], 2);
  // Set flags bind nothing; cleared, a second soil type opens the diagonal.
  boa[2] = 2;
  int32_t fremd[7] = {0, 9, 9, 9, 9, 9, 9};
  n.polycheckmituebergabe(g.kel, g.x.data(), g.y.data(), fremd, boa.data());
  EXPECT_EQ(n.inzdreid, g.inz.data());
  n.setzeflagsbrfalse();
  n.polycheckmituebergabe(g.kel, g.x.data(), g.y.data(), g.inz.data(), boa.data());
  EXPECT_EQ(n.strich[3][1], 1);
  EXPECT_EQ(n.strich[1][2], 1);
  // One triangle clockwise: the shared edge is not recognised.
  boa[2] = 1;
  g.inz[4] = 4, g.inz[6] = 1;
  n.setzeflagsbrfalse();
  n.polycheck();
  EXPECT_EQ(n.strich[3][1], 1);

  farbtonskala(false, 100);
  boa[1] = 0, boa[2] = 101;
  EXPECT_EQ(n.getbodenfarbe(1).r, 255);
  EXPECT_EQ(n.getbodenfarbe(2).g, 255);
  EXPECT_EQ(n.getbodenfarbe(2).b, 255);
  boa[2] = 100;
  EXPECT_EQ(n.getbodenfarbe(2).b, farbtabelle[100].b);
  EXPECT_EQ(n.getbodenfarbe(2).r, farbtabelle[100].r);

  // Soil types beyond the colour table: the scale stays in the table, the
  // triangle is white.
  Bild bild;
  boa[1] = 5, boa[2] = 4000;
  tnetz u;
  u.umriss(true, g.kel, g.kkn(), g.x.data(), g.y.data(), g.inz.data(), boa.data(), 0, 1, 0, 1, 0.1, 0.9, 0.1, 0.9);
  boa[2] = 5;
  u.umriss(true, g.kel, g.kkn(), g.x.data(), g.y.data(), g.inz.data(), boa.data(), 0, 1, 0, 1, 0.1, 0.9, 0.1, 0.9);
  // Types 1..5 make an 8-colour scale ending in blue.
  EXPECT_EQ(farbtabelle[8].b, 255);
  EXPECT_EQ(farbtabelle[8].g, 0);

  // Points spanning 100 x 10 in a square picture space.
  Netz p;
  p.punkt(0, 0, 0), p.punkt(100, 10, 0);
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  u.bild_ko(x1, y1, x2, y2, 0, 0, 1, 1, p.kkn(), p.x.data(), p.y.data());
  EXPECT_DOUBLE_EQ(x1, -5.0);
  EXPECT_DOUBLE_EQ(x2, 105.0);
  EXPECT_NEAR(y2 - y1, 110.0, 1e-9);
  EXPECT_NEAR(0.5 * (y1 + y2), 5.0, 1e-9);
}

TEST(Netz, Dialoge) {
  tiso t;
  Skript s;
  std::string achsen, rest;
  s.schritte = {[&](plat::Hwnd h) {
    achsen = plat::getDlgItemText(h, 103);
    rest = plat::getDlgItemText(h, 105);
    Skript::tippe(h, 3, "3");
    plat::user::enter(h);
  }};
  double a = 25, r = 35;
  t.schrift(a, r);
  EXPECT_EQ(achsen, "  2.5");
  EXPECT_EQ(rest, "  3.5");
  EXPECT_EQ(a, 30.0);
  EXPECT_EQ(t.imag_axes, 30.0);
  EXPECT_EQ(t.imag_rest, 35.0);

  // The element numbers; a cancel keeps them.
  s.schritte = {[](plat::Hwnd h) { Skript::klicke(h, 3); }};
  EXPECT_TRUE(t.netzwaehlen());
  EXPECT_EQ(t.netzart, tnetzart::elnr);
  s.schritte = {[](plat::Hwnd h) { Skript::klicke(h, 6); }};
  EXPECT_FALSE(t.netzwaehlen());
  EXPECT_EQ(t.netzart, tnetzart::elnr);

  // Labels in exponent form, turned.
  s.schritte = {[](plat::Hwnd h) {
    Skript::tippe(h, 8, "-2");
    Skript::klicke(h, 9);
    plat::user::enter(h);
  }};
  t.beschriftung();
  EXPECT_EQ(t.schr, 5);
  EXPECT_EQ(t.aaaaws, -2);
  EXPECT_EQ(t.dreh, 5);
  EXPECT_EQ(s.dialoge.back().titel, "Beschriftung");
}

// Volumes of a net over the surface, with the dialog answered.
tiso::volumen volumen(tiso& t, Netz& g, std::vector<std::string>* zeilen = nullptr) {
  Skript s;
  s.schritte = {[&](plat::Hwnd h) {
    for (int i = 3; zeilen && i <= 9; ++i) zeilen->push_back(plat::getDlgItemText(h, 100 + i));
    plat::user::enter(h);
  }};
  t.volumenflaeche(g.kel, g.inz.data(), g.x.data(), g.y.data(), g.z.data());
  EXPECT_EQ(s.dialoge.size(), 1u);
  return t.volumenergebnis;
}

TEST(Volumen, GenaueWerte) {
  tiso t;
  // Flat at 2 over the unit square.
  Netz g = gitternetz(1, 1.0, [](double, double) { return 2.0; });
  tiso::volumen v = volumen(t, g);
  EXPECT_DOUBLE_EQ(v.grundflaeche, 1.0);
  EXPECT_DOUBLE_EQ(v.oberflaeche, 1.0);
  EXPECT_DOUBLE_EQ(v.positiv, 2.0);
  EXPECT_DOUBLE_EQ(v.negativ, 0.0);
  EXPECT_DOUBLE_EQ(v.summe, 2.0);
  EXPECT_FALSE(v.mitausgleich);
  // 2x - 1, both splits of the square.
  for (int split = 0; split < 2; ++split) {
    Netz e;
    e.punkt(0, 0, -1), e.punkt(1, 0, 1), e.punkt(1, 1, 1), e.punkt(0, 1, -1);
    if (split == 0)
      e.dreieck(1, 2, 3), e.dreieck(1, 3, 4);
    else
      e.dreieck(1, 2, 4), e.dreieck(2, 3, 4);
    std::vector<std::string> zeilen;
    v = volumen(t, e, &zeilen);
    ASSERT_EQ(zeilen.size(), 7u);
    EXPECT_EQ(zeilen[0], "Grundfläche  = 1.0000");
    EXPECT_EQ(zeilen[2], "Volumen (+)  = 0.2500");
    EXPECT_EQ(zeilen[3], "Volumen (-)  = -0.2500");
    EXPECT_EQ(zeilen[5].rfind("Volumenausgleich bei einem Wert von: ", 0), 0u) << zeilen[5];
    EXPECT_NEAR(v.positiv, 0.25, 1e-12);
    EXPECT_NEAR(v.negativ, -0.25, 1e-12);
    EXPECT_NEAR(v.summe, 0.0, 1e-12);
    ASSERT_TRUE(v.mitausgleich);
    EXPECT_NEAR(v.ausgleich, 0.0, 0.0004);
  }
  // A plane over a random net of the square [0, 10]^2: x + 2y - 12 is
  // positive above the line x + 2y = 12; every value is the exact integral.
  Zufallsnetz n(300, 5);
  n.werte([](double x, double y) { return x + 2.0 * y - 12.0; });
  Netz r;
  r.x = n.x, r.y = n.y, r.z = n.z;
  r.inz.assign(n.inz.begin(), n.inz.begin() + 3 * n.kel + 1);
  r.kel = n.kel;
  v = volumen(t, r);
  // Integral over the square: 100 * (5 + 10 - 12) = 300.
  EXPECT_NEAR(v.grundflaeche, 100.0, 1e-9);
  EXPECT_NEAR(v.summe, 300.0, 1e-9);
  EXPECT_NEAR(v.oberflaeche, 100.0 * std::sqrt(6.0), 1e-9);
  // Positive part: for y in [1, 6], x runs from 12 - 2y to 10, the integrand
  // (x + 2y - 12) gives (10 - (12 - 2y))^2 / 2 = (2y - 2)^2 / 2; for y in
  // [6, 10] the whole row, 20y - 70. Sum 250/3 + 360.
  EXPECT_NEAR(v.positiv, 250.0 / 3.0 + 360.0, 1e-9);
  EXPECT_NEAR(v.negativ, 300.0 - (250.0 / 3.0 + 360.0), 1e-9);
  // The compensation level: the mean value 3, within one step.
  ASSERT_TRUE(v.mitausgleich);
  EXPECT_NEAR(v.ausgleich, 3.0, (18.0 - (-12.0)) / 5000.0);

  // A paraboloid over a fine grid: the volume 2/3 of x^2 + y^2 over the unit
  // square, within the interpolation error h^2 / 2.
  Netz p = gitternetz(60, 1.0, [](double x, double y) { return x * x + y * y; });
  v = volumen(t, p);
  EXPECT_NEAR(v.summe, 2.0 / 3.0, 0.5 / 3600.0);
  EXPECT_GT(v.summe, 2.0 / 3.0);
  EXPECT_DOUBLE_EQ(v.negativ, 0.0);

  // Values so large that a step does not change the level: the search
  // still ends after its 5001 levels.
  Netz gross = gitternetz(1, 1.0, [](double x, double) { return 1e20 * (1.0 + 4e-16 * x); });
  v = volumen(t, gross);
  EXPECT_TRUE(v.mitausgleich);
  EXPECT_TRUE(std::isfinite(v.summe));

  // An empty net: nothing to search.
  Netz leer;
  v = volumen(t, leer);
  EXPECT_EQ(v.summe, 0.0);
  EXPECT_FALSE(v.mitausgleich);
}

TEST(Entwanzen, RandDreiecke) {
  // A unit triangle and a sliver on its long side's far edge.
  Netz g;
  g.punkt(0, 0, 0), g.punkt(1, 0, 0), g.punkt(0, 1, 0), g.punkt(0.5, 0.51, 0);
  g.dreieck(1, 2, 3);
  std::vector<int32_t> boa(t3d::maxanzahl + 1, 0);
  boa[1] = 7;
  tiso t;
  {
    // One triangle: reported, never removed.
    tvktest::Meldeprotokoll m;
    Skript s;
    s.schritte = {[](plat::Hwnd h) { plat::user::enter(h); }};
    int32_t kel = 1;
    EXPECT_TRUE(t.entwanzen(kel, g.kkn(), 10, g.inz.data(), g.x.data(), g.y.data(), boa.data()));
    EXPECT_EQ(kel, 1);
    ASSERT_EQ(m.meldungen.size(), 2u);
    EXPECT_EQ(m.meldungen[1].text, "Kein Dreieck entfernt !|");
  }
  g.dreieck(2, 4, 3);
  boa[2] = 9;
  {
    tvktest::Meldeprotokoll m;
    Skript s;
    s.schritte = {[](plat::Hwnd h) {
      Skript::tippe(h, 4, "3");
      plat::user::enter(h);
    }};
    int32_t kel = 2;
    EXPECT_TRUE(t.entwanzen(kel, g.kkn(), 10, g.inz.data(), g.x.data(), g.y.data(), boa.data()));
    EXPECT_EQ(kel, 1);
    EXPECT_EQ(t.kel, 1);
    EXPECT_EQ(boa[1], 7);
    ASSERT_EQ(m.meldungen.size(), 2u);
    EXPECT_EQ(m.meldungen[1].text, "1 Dreieck entfernt !|");
  }
  {
    tvktest::Meldeprotokoll m;
    Skript s;
    s.schritte = {[](plat::Hwnd h) {
      Skript::tippe(h, 4, "1.5");
      plat::user::enter(h);
    }};
    int32_t kel = 2;
    EXPECT_FALSE(t.entwanzen(kel, g.kkn(), 10, g.inz.data(), g.x.data(), g.y.data(), boa.data()));
    EXPECT_EQ(kel, 2);
    ASSERT_EQ(m.meldungen.size(), 2u);
    EXPECT_EQ(m.meldungen[1].text, "rv < 2.0 !|");
  }
  {
    // A corner that names no point: the message, the net untouched.
    tvktest::Meldeprotokoll m;
    int32_t kel = 2;
    g.inz[5] = 99;
    EXPECT_FALSE(t.entwanzen(kel, g.kkn(), 10, g.inz.data(), g.x.data(), g.y.data(), boa.data()));
    g.inz[5] = 4;
    ASSERT_EQ(m.meldungen.size(), 1u);
    EXPECT_EQ(m.meldungen[0].text, "Programmierfehler in dreidee !|");
  }
  {
    tvktest::Meldeprotokoll m;
    int32_t kel = 0;
    EXPECT_FALSE(t.entwanzen(kel, g.kkn(), 10, g.inz.data(), g.x.data(), g.y.data(), boa.data()));
    ASSERT_EQ(m.meldungen.size(), 1u);
    EXPECT_EQ(m.meldungen[0].text, "Weniger als 1 Dreieck !|");
  }
}

// Counts the fills of the plot by colour, those of the legend apart.
class Fuellzaehler : public tiso {
 public:
  std::vector<int32_t> netzfuellungen;
  void farbfuellung(int32_t anz, int32_t col) override {
    if (xx[1] >= 5.0) netzfuellungen.push_back(col);
    tiso::farbfuellung(anz, col);
  }
};

TEST(Farbbaender, GrenzenSickerflaechenUndDialog) {
  Bild bild;
  Fuellzaehler f;
  f.hminfarb = 0, f.hmaxfarb = 10, f.anzcolfla = 11;
  Netz g;
  g.punkt(10, 0, 0), g.punkt(20, 0, 0), g.punkt(10, 10, 0);
  g.dreieck(1, 2, 3);
  std::vector<double> pot = {0, 5, 5, 5};
  std::vector<int32_t> boa(4, 1);
  f.initflaechenfarbennachladen(0, "Wert", g.kel, g.kkn(), g.inz.data(), g.x.data(), g.y.data(), g.z.data(),
                                pot.data(), boa.data());
  ASSERT_TRUE(f.flaechenfarben(0.1, 0.1, 0.8, 0.8, 0, 0, 30, 30, 1, 0));
  for (int32_t i = 0; i <= 11; ++i) EXPECT_DOUBLE_EQ(f.hlf[size_t(i)], i - 0.5);
  f.aaaaws = 0;
  EXPECT_EQ(f.beschriftungstext(0.5 * (f.hlf[3] + f.hlf[4]), 9), "3");
  f.ichbingeoelektrik = true;
  EXPECT_EQ(f.beschriftungstext(double(potenz(10.0L, 2.0L)), 9), "100");
  f.ichbingeoelektrik = false;

  // Seepage fill: pressure heads d = value - elevation at the corners.
  f.sicker = 2;
  f.ungesaettigt = 6;
  f.anzcolfla = 2;
  f.hminfarb = 0, f.hmaxfarb = 1000;
  const std::array<std::array<double, 3>, 3> koepfe = {{{-1, 1, 2}, {-2, -1, 1}, {-2, -1, 0}}};
  const size_t erwartet[3] = {2, 1, 0};
  for (size_t k = 0; k < 3; ++k) {
    for (int j = 1; j <= 3; ++j) pot[size_t(j)] = g.z[size_t(j)] + koepfe[k][size_t(j - 1)];
    f.netzfuellungen.clear();
    ASSERT_TRUE(f.flaechenfarben(0.1, 0.1, 0.8, 0.8, 0, 0, 30, 30, 1, 0));
    EXPECT_EQ(f.netzfuellungen.size(), erwartet[k]) << k;
  }

  // All values 3: extremes 3 and 3.0001.
  std::fill(pot.begin(), pot.end(), 3.0);
  f.minmaxbestimmen();
  EXPECT_EQ(f.hminfarb, 3.0);
  EXPECT_DOUBLE_EQ(f.hmaxfarb, 3.0001);

  // One colour asked for: the message, the dialog again with 2.
  tvktest::Meldeprotokoll m;
  Skript s;
  std::string zweiter;
  s.schritte = {[](plat::Hwnd h) {
                  Skript::tippe(h, 11, "1");
                  plat::user::enter(h);
                },
                [&](plat::Hwnd h) {
                  zweiter = plat::getDlgItemText(h, 111);
                  plat::user::enter(h);
                }};
  f.sicker = 0;
  EXPECT_TRUE(f.initflaechenfarben(0, "Wert", g.kel, g.kkn(), g.inz.data(), g.x.data(), g.y.data(), g.z.data(),
                                   pot.data(), boa.data()));
  ASSERT_EQ(s.dialoge.size(), 2u);
  EXPECT_EQ(s.dialoge[0].titel, "Wert in Farbe");
  EXPECT_EQ(trimmeleerzeichen(zweiter), "2");
  ASSERT_EQ(m.meldungen.size(), 1u);
  EXPECT_EQ(m.meldungen[0].text, "Anzahl Farben < 2 !|");
  EXPECT_EQ(f.anzcolfla, 2);
}

// The seepage line: where the potential equals the elevation, uncut.
TEST(Farbbaender, Sickerlinie) {
  Bild bild;
  Aufzeichner f;
  f.zeichnen = true;
  Netz g;
  g.punkt(10, 0, 0), g.punkt(20, 0, 0), g.punkt(10, 10, 10);
  g.dreieck(1, 2, 3);
  std::vector<double> pot = {0, 5, 5, 5};
  f.initflaechenfarbennachladen(1, "Potential", g.kel, g.kkn(), g.inz.data(), g.x.data(), g.y.data(), g.z.data(),
                                pot.data(), nullptr);
  f.hminfarb = 0, f.hmaxfarb = 1000, f.anzcolfla = 2;
  f.boollinien = 5;
  f.boolumriss = 6;
  f.hll[1] = 77.0;
  ASSERT_TRUE(f.flaechenfarben(0.1, 0.1, 0.8, 0.8, 0, 0, 30, 30, 1, 0));
  ASSERT_EQ(f.stuecke.size(), 1u);
  const Stueck s = f.stuecke[0];
  EXPECT_DOUBLE_EQ(std::min(s.xa, s.xb), 10.0);
  EXPECT_DOUBLE_EQ(std::max(s.xa, s.xb), 15.0);
  EXPECT_DOUBLE_EQ(s.ya, 5.0);
  EXPECT_DOUBLE_EQ(s.yb, 5.0);
  // The first level is back after the seepage line.
  EXPECT_DOUBLE_EQ(f.hll[1], f.hlf[1]);
}

// Pictures: a mesh with node and element numbers and soil colours, isolines
// of a paraboloid with labels, and the colour-band plot with its legend.
TEST(Netz, BilderVonNetzIsolinienUndFarbbaendern) {
  Zufallsnetz n(60, 3);
  for (int32_t t = 1; t <= n.kel; ++t) {
    const int32_t a = n.inz[size_t(3 * t - 2)];
    n.boa[size_t(t)] = 1 + int32_t(n.x[size_t(a)] / 2.6) + (n.y[size_t(a)] > 5.0 ? 4 : 0);
  }
  n.werte([](double x, double y) { return (x - 4.0) * (x - 4.0) + (y - 6.0) * (y - 6.0); });
  const double xp1 = 0.05, yp1 = 0.08, xp2 = 1.15, yp2 = 0.9;
  for (tnetzart art : {tnetzart::knnr, tnetzart::elnr}) {
    tiso iso;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    iso.bild_ko(x1, y1, x2, y2, xp1, yp1, xp2, yp2, n.kkn, n.x.data(), n.y.data());
    Bild bild;
    iso.setxyoff_string_plotnetz("x [m]", "y [m]");
    iso.umriss(true, n.kel, n.kkn, n.x.data(), n.y.data(), n.inz.data(), n.boa.data(), x1, x2, y1, y2, xp1, xp2, yp1,
               yp2);
    iso.netzart = art;
    iso.netz(n.kel, n.kkn, n.x.data(), n.y.data(), n.inz.data(), n.boa.data(), xp1, yp1, xp2, yp2, x1, y1, x2, y2);
    bild.speichern(art == tnetzart::knnr ? "netz_knoten.png" : "netz_elemente.png");
    EXPECT_GT(bild.nahe(0, 0, 0), 500);
  }
  {
    // Isolines with labels over the mesh.
    Aufzeichner iso;
    iso.zeichnen = true;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    iso.bild_ko(x1, y1, x2, y2, xp1, yp1, xp2, yp2, n.kkn, n.x.data(), n.y.data());
    Bild bild;
    map(x1, x2, y1, y2);
    pspace(xp1, xp2, yp1, yp2);
    setzestift(1);
    iso.procnetz(' ', n.kel, n.kkn, n.x.data(), n.y.data(), n.inz.data());
    const int32_t nhl = 8;
    for (int32_t i = 1; i <= nhl; ++i) iso.hll[size_t(i)] = 5.0 * i;
    iso.aaaaws = 1;
    stifttabelle[2].r = 255, stifttabelle[2].g = stifttabelle[2].b = 0;
    setzestift(2);
    for (int32_t t = 1; t <= n.kel; ++t) {
      const int32_t a = n.inz[size_t(3 * t - 2)], b = n.inz[size_t(3 * t - 1)], c = n.inz[size_t(3 * t)];
      iso.abfrage(n.z[size_t(a)], n.z[size_t(b)], n.z[size_t(c)], n.x[size_t(a)], n.x[size_t(b)], n.x[size_t(c)],
                  n.y[size_t(a)], n.y[size_t(b)], n.y[size_t(c)], nhl, false);
    }
    cspace(xp1, xp2, yp1, yp2);
    ctrmag(30.0);
    iso.linienbeschriften(nhl);
    bild.speichern("isolinien.png");
    for (int32_t i = 1; i <= 6; ++i) EXPECT_GT(iso.ihl[size_t(i)], 0) << i;
    EXPECT_GT(bild.nahe(255, 0, 0), 100);
  }
  {
    // Colour bands with mesh, lines, outline and legend.
    tiso iso;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    iso.bild_ko(x1, y1, x2, y2, xp1, yp1, xp2 - 0.1, yp2, n.kkn, n.x.data(), n.y.data());
    iso.initflaechenfarbennachladen(0, "Potential", n.kel, n.kkn, n.inz.data(), n.x.data(), n.y.data(), n.z.data(),
                                    n.z.data(), n.boa.data());
    iso.minmaxbestimmen();
    iso.anzcolfla = 12;
    iso.boolnetz = 5;
    iso.boollinien = 5;
    iso.boolumriss = 5;
    iso.aaaaws = 1;
    iso.setxyoff_string_plotnetz("x [m]", "y [m]");
    iso.setzenetzstift({0.1f, 110, 110, 110});
    Bild bild;
    ASSERT_TRUE(iso.flaechenfarben(xp1, yp1, xp2 - 0.1, yp2, x1, y1, x2, y2, 1, 0));
    bild.speichern("farbbaender.png");
    EXPECT_GT(bild.nahe(255, 0, 0), 50);
    EXPECT_GT(bild.nahe(0, 0, 255), 50);
  }
}

}  // namespace
