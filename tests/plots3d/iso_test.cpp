// The triangulation of point sets: the worked nets, valid Delaunay nets of
// the convex hull for random sets, the grid search against the plain scan,
// the caller's room for triangles, the questions and the quality report.
#include "plots3d/iso.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "calc/dialogskript.h"
#include "ueberlappung.h"

namespace {

using Dreieck = std::array<int32_t, 3>;

struct Netz {
  std::vector<double> x{0.0}, y{0.0};  // index 0 unused
  std::vector<int32_t> inz, boa;
  int32_t kel = 0;
  bool ok = false;

  explicit Netz(const std::vector<std::pair<double, double>>& pkt) {
    for (auto [a, b] : pkt) {
      x.push_back(a);
      y.push_back(b);
    }
  }
  int32_t n() const { return static_cast<int32_t>(x.size()) - 1; }
  // Runs a silent triangulation with room for raum triangles (default: all a
  // planar net of n points can have), guarded by a value past the end.
  bool lauf(bool raster, int32_t raum = -1) {
    if (raum < 0) raum = std::max(1, 2 * n());
    inz.assign(size_t(3 * raum + 2), -7);
    boa.assign(size_t(raum + 2), -7);
    tiso t;
    t.mitautonetzhinweisen = 6;
    t.mitraster = raster;
    kel = 0;
    ok = t.autonetz(kel, n(), raum, inz.data(), x.data(), y.data(), boa.data());
    EXPECT_EQ(inz[size_t(3 * raum + 1)], -7);
    EXPECT_EQ(boa[size_t(raum + 1)], -7);
    return ok;
  }
  std::vector<Dreieck> dreiecke() const {
    std::vector<Dreieck> d;
    for (int32_t k = 1; k <= kel; ++k) d.push_back({inz[size_t(3 * k - 2)], inz[size_t(3 * k - 1)], inz[size_t(3 * k)]});
    return d;
  }
  long double flaeche2(const Dreieck& d) const {
    const long double ax = x[size_t(d[0])], ay = y[size_t(d[0])], bx = x[size_t(d[1])], by = y[size_t(d[1])],
                      cx = x[size_t(d[2])], cy = y[size_t(d[2])];
    return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
  }
};

long double huellenflaeche2(const Netz& n) {
  std::vector<std::pair<double, double>> p;
  for (int32_t k = 1; k <= n.n(); ++k) p.emplace_back(n.x[size_t(k)], n.y[size_t(k)]);
  std::sort(p.begin(), p.end());
  auto kreuz = [](auto o, auto a, auto b) {
    return (long double)(a.first - o.first) * (b.second - o.second) -
           (long double)(a.second - o.second) * (b.first - o.first);
  };
  std::vector<std::pair<double, double>> h(2 * p.size());
  size_t m = 0;
  for (const auto& q : p) {
    while (m >= 2 && kreuz(h[m - 2], h[m - 1], q) <= 0) --m;
    h[m++] = q;
  }
  for (size_t i = p.size() - 1, u = m + 1; i-- > 0;) {
    while (m >= u && kreuz(h[m - 2], h[m - 1], p[i]) <= 0) --m;
    h[m++] = p[i];
  }
  long double f = 0;
  for (size_t i = 0; i + 1 < m; ++i) f += (long double)h[i].first * h[i + 1].second - (long double)h[i + 1].first * h[i].second;
  return f;
}

// Counterclockwise triangles, area of the hull, and no point of a
// neighbouring triangle inside any triangle's circumcircle.
void pruefedelaunay(const Netz& n) {
  const std::vector<Dreieck> d = n.dreiecke();
  long double summe = 0;
  for (const Dreieck& t : d) {
    const long double f = n.flaeche2(t);
    EXPECT_GT(f, 0.0L);
    summe += f;
  }
  const long double huelle = huellenflaeche2(n);
  EXPECT_NEAR(double(summe / huelle), 1.0, 1e-9);
  std::map<std::pair<int32_t, int32_t>, std::vector<std::pair<size_t, int32_t>>> kanten;
  for (size_t k = 0; k < d.size(); ++k)
    for (int i = 0; i < 3; ++i) {
      const int32_t a = d[k][size_t(i)], b = d[k][size_t((i + 1) % 3)], c = d[k][size_t((i + 2) % 3)];
      kanten[{std::min(a, b), std::max(a, b)}].push_back({k, c});
    }
  int innen = 0;
  for (const auto& [kante, seiten] : kanten) {
    ASSERT_LE(seiten.size(), 2u) << "edge in more than two triangles";
    if (seiten.size() < 2) continue;
    ++innen;
    for (int s = 0; s < 2; ++s) {
      const Dreieck& t = d[seiten[size_t(s)].first];
      const int32_t q = seiten[size_t(1 - s)].second;
      long double m[3][3];
      for (int i = 0; i < 3; ++i) {
        const long double dx = (long double)n.x[size_t(t[size_t(i)])] - n.x[size_t(q)];
        const long double dy = (long double)n.y[size_t(t[size_t(i)])] - n.y[size_t(q)];
        m[i][0] = dx;
        m[i][1] = dy;
        m[i][2] = dx * dx + dy * dy;
      }
      const long double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                              m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                              m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
      const long double groesse = std::fabs(m[0][2]) + std::fabs(m[1][2]) + std::fabs(m[2][2]);
      EXPECT_LE(det, 1e-9L * groesse * groesse) << "point " << q << " inside a circumcircle";
    }
  }
  EXPECT_GT(innen, 0);
}

std::vector<std::pair<double, double>> zufall(int anzahl, unsigned saat) {
  std::mt19937 g(saat);
  std::uniform_real_distribution<double> u(0.0, 1000.0);
  std::vector<std::pair<double, double>> p;
  for (int i = 0; i < anzahl; ++i) p.emplace_back(u(g), u(g));
  return p;
}

std::vector<std::pair<double, double>> raster(int k) {
  std::vector<std::pair<double, double>> p;
  for (int j = 0; j < k; ++j)
    for (int i = 0; i < k; ++i) p.emplace_back(i, j);
  return p;
}

}  // namespace

TEST(Triangulation, VorgerechneteNetzeInBeidenSuchen) {
  struct Fall {
    std::vector<std::pair<double, double>> punkte;
    std::vector<Dreieck> netz;
  };
  const Fall faelle[] = {
      {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{3, 4, 1}, {3, 1, 2}}},
      {{{0, 0}, {2, 0}, {1, 1}, {1, 3}, {3, 2}}, {{2, 3, 1}, {1, 3, 4}, {4, 3, 5}, {5, 3, 2}}},
      {{{0, 0}, {1, 0}, {2, 0}}, {}},                          // collinear
      {{{0, 0}, {1, 0}, {0, 0}, {0, 1}}, {}},                  // a doubled point
      {{{0, 0}, {1000, 0}, {500, 1e-11}}, {}},                 // below the tolerance
      {{{0, 0}, {0.05, 0}, {0, 0.05}}, {{3, 1, 2}}},  // seed (1, 3) has nothing on its left
      {{{0, 0}, {0.005, 0}, {0, 0.005}}, {{3, 1, 2}}},  // the tolerance scales with the set
  };
  for (bool mitraster : {false, true})
    for (const Fall& f : faelle) {
      Netz n(f.punkte);
      EXPECT_TRUE(n.lauf(mitraster));
      EXPECT_EQ(n.dreiecke(), f.netz) << "grid search " << mitraster << ", " << f.punkte.size() << " points";
      for (int32_t k = 1; k <= n.kel; ++k) EXPECT_EQ(n.boa[size_t(k)], 1);
    }
}

TEST(Triangulation, HuelleDesLUndDesRasters) {
  for (bool mitraster : {false, true}) {
    Netz l({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    ASSERT_TRUE(l.lauf(mitraster));
    EXPECT_EQ(l.kel, 5);
    EXPECT_EQ(huellenflaeche2(l), 7.0L);
    long double f = 0;
    for (const Dreieck& d : l.dreiecke()) f += l.flaeche2(d);
    EXPECT_EQ(f, 7.0L);

    // Four points on one circle in every small square: still no overlap.
    Netz g(raster(5));
    ASSERT_TRUE(g.lauf(mitraster));
    EXPECT_EQ(g.kel, 32);
    pruefedelaunay(g);
  }
}

TEST(Triangulation, ZufallsmengenSindDelaunaynetzeDerHuelle) {
  for (int anzahl : {100, 1000, 10000}) {
    Netz n(zufall(anzahl, 17u + unsigned(anzahl)));
    ASSERT_TRUE(n.lauf(true)) << anzahl;
    // A planar net of n points in general position with h on the hull: 2n - 2 - h triangles.
    EXPECT_GT(n.kel, 2 * anzahl - 2 - 60);
    pruefedelaunay(n);
  }
}

TEST(Triangulation, RastersucheGibtDasNetzDerVollenSuche) {
  std::vector<std::vector<std::pair<double, double>>> mengen = {zufall(100, 3), zufall(1000, 4), raster(12)};
  // Points on circles and on lines: many exact ties.
  std::vector<std::pair<double, double>> kreise;
  for (int r = 1; r <= 4; ++r)
    for (int k = 0; k < 12; ++k) kreise.emplace_back(r * std::cos(k * M_PI / 6), r * std::sin(k * M_PI / 6));
  mengen.push_back(kreise);
  // A long thin strip and two far clusters: large circles, cells mostly empty.
  std::vector<std::pair<double, double>> streifen = zufall(400, 5), haufen = zufall(400, 6);
  for (auto& [x, y] : streifen) y *= 0.002;
  for (size_t i = 0; i < haufen.size(); ++i) {
    haufen[i].first *= 0.01;
    haufen[i].second *= 0.01;
    if (i % 2) haufen[i].first += 5000;
  }
  mengen.push_back(streifen);
  mengen.push_back(haufen);
  for (const auto& m : mengen) {
    Netz voll(m), schnell(m);
    ASSERT_TRUE(voll.lauf(false));
    ASSERT_TRUE(schnell.lauf(true));
    EXPECT_EQ(schnell.dreiecke(), voll.dreiecke()) << m.size() << " points";
  }
}

TEST(Triangulation, ZuWenigPlatzUndFehler) {
  // Room for two triangles where five arise: false, nothing beyond the room.
  for (bool mitraster : {false, true}) {
    Netz l({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    EXPECT_FALSE(l.lauf(mitraster, 2));
    EXPECT_EQ(l.kel, 0);  // newkel unchanged after a failure
  }
  Netz zwei({{0, 0}, {1, 0}});
  EXPECT_FALSE(zwei.lauf(true));
  Netz nan({{0, 0}, {1, 0}, {NAN, 1}});
  EXPECT_FALSE(nan.lauf(true));

  // Interactive: the error texts.
  calctest::Skript s;
  tiso t;
  double x[] = {0, 0, 1}, y[] = {0, 0, 0};
  int32_t inz[4] = {}, boa[2] = {}, kel = 0;
  EXPECT_FALSE(t.autonetz(kel, 2, 1, inz, x, y, boa));
  ASSERT_EQ(s.dialoge.size(), 1u);
  EXPECT_EQ(s.dialoge[0].titel, "Fehler");
  EXPECT_EQ(s.dialoge[0].zeilen()[0], "Weniger als 3 Punkte !");
}

TEST(Triangulation, VorhandenesNetzWirdErfragt) {
  calctest::Skript s;
  tiso t;
  t.mitautonetzhinweisen = 6;  // the question comes also in silent mode
  std::vector<double> x = {0, 0, 1, 1, 0}, y = {0, 0, 0, 1, 1};
  std::vector<int32_t> inz(3 * 8 + 1), boa(9);
  int32_t kel = 0;
  ASSERT_TRUE(t.autonetz(kel, 4, 8, inz.data(), x.data(), y.data(), boa.data()));
  ASSERT_EQ(kel, 2);
  EXPECT_TRUE(s.dialoge.empty());
  // Escape: Abbruch; Enter: the default "ergänzen", which adds nothing here.
  EXPECT_FALSE(t.autonetz(kel, 4, 8, inz.data(), x.data(), y.data(), boa.data()));
  ASSERT_EQ(s.dialoge.size(), 1u);
  EXPECT_EQ(s.dialoge[0].titel, "Bestätigen");
  EXPECT_EQ(kel, 2);
  s.schritte = {[](plat::Hwnd h) { plat::user::enter(h); }};
  EXPECT_TRUE(t.autonetz(kel, 4, 8, inz.data(), x.data(), y.data(), boa.data()));
  EXPECT_EQ(kel, 2);
}

TEST(Triangulation, RadienverhaeltnisUndSortieren) {
  calctest::Skript s;
  tiso t;
  const double h = std::sqrt(3.0) / 2;
  std::vector<double> x = {0, 0, 1, 0.5, 0, 1}, y = {0, 0, 0, h, 0, 1};
  std::vector<int32_t> inz = {0, 1, 2, 3, 2, 5, 4};
  t.x_ = x.data();
  t.y_ = y.data();
  t.inzdreid = inz.data();
  t.kel = 1;
  EXPECT_TRUE(t.radienverhaeltnis(1));
  ASSERT_EQ(s.dialoge.size(), 1u);
  EXPECT_EQ(s.dialoge[0].titel, "Info");
  EXPECT_EQ(s.dialoge[0].zeilen()[0], "Maximales Radienverhältnis = 2.0000 in Dreieck 1");
  EXPECT_EQ(s.dialoge[0].zeilen()[1], "Mittleres Radienverhältnis = 2.0000");
  EXPECT_NEAR(t.rarifest, 1.9, 1e-9);
  // Right isosceles triangle (1,0), (1,1), (0,0) as the second one: the largest.
  t.kel = 2;
  inz[4] = 2, inz[5] = 5, inz[6] = 1;
  s.schritte = {[](plat::Hwnd hw) { plat::user::escape(hw); }};
  EXPECT_FALSE(t.radienverhaeltnis(0));
  EXPECT_EQ(s.dialoge[1].zeilen()[0], "Maximales Radienverhältnis = 2.4142 in Dreieck 2");
  EXPECT_NEAR(t.rarifest, 1.9, 1e-9);
  t.kel = 0;
  EXPECT_FALSE(t.radienverhaeltnis(1));

  const double werte[] = {5, 1, 4, 1, 3};
  for (int i = 0; i < 5; ++i) {
    t.rad[size_t(i + 1)] = werte[i];
    t.ifl0[size_t(i + 1)] = 10 * (i + 1);
  }
  t.abstdsortieren(5);
  for (int i = 1; i < 5; ++i) EXPECT_LE(t.rad[size_t(i)], t.rad[size_t(i + 1)]);
  EXPECT_EQ(t.ifl0[5], 10);
  EXPECT_EQ(t.ifl0[4], 30);
}

namespace {

// Every point is a corner, no two triangles overlap, no edge is in more than
// two triangles: the net covers the hull exactly.
void pruefegueltig(const Netz& n) {
  std::vector<bool> benutzt(size_t(n.n()) + 1, false);
  for (const Dreieck& d : n.dreiecke())
    for (int32_t k : d) benutzt[size_t(k)] = true;
  for (int32_t k = 1; k <= n.n(); ++k) EXPECT_TRUE(benutzt[size_t(k)]) << "point " << k << " unused";
  pruefedelaunay(n);
}

}  // namespace

// Small coordinates make no worse a net than large ones.
TEST(Triangulation, KleineKoordinatenGebenGueltigeNetze) {
  for (double massstab : {1e-3, 1.0, 1e3}) {
    std::vector<std::pair<double, double>> p = zufall(1000, 23);
    for (auto& [x, y] : p) {
      x *= massstab / 1000.0;
      y *= massstab / 1000.0;
    }
    for (bool mitraster : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "extent " << massstab << ", grid search " << mitraster);
      Netz n(p);
      ASSERT_TRUE(n.lauf(mitraster));
      pruefegueltig(n);
    }
  }
}

namespace {

std::vector<std::pair<double, double>> gitter(int spalten, int zeilen, double dx = 1.0, double dy = 1.0) {
  std::vector<std::pair<double, double>> p;
  for (int j = 0; j < zeilen; ++j)
    for (int i = 0; i < spalten; ++i) p.emplace_back(i * dx, j * dy);
  return p;
}

}  // namespace

// Regular grids and strips: every square in two triangles, in both searches.
TEST(Triangulation, GitterUndStreifenGanzVernetzt) {
  struct Fall {
    int spalten, zeilen;
    double dx, dy;
  };
  const Fall faelle[] = {{2, 2, 1, 1}, {7, 3, 1, 1}, {40, 25, 1, 1}, {300, 2, 1, 1}, {120, 3, 10, 0.01},
                         {3, 200, 1, 1}, {60, 60, 0.001, 0.001}};
  for (const Fall& f : faelle)
    for (bool mitraster : {false, true}) {
      if (!mitraster && f.spalten * f.zeilen > 1000) continue;
      SCOPED_TRACE(::testing::Message() << f.spalten << " x " << f.zeilen << ", grid search " << mitraster);
      Netz n(gitter(f.spalten, f.zeilen, f.dx, f.dy));
      ASSERT_TRUE(n.lauf(mitraster));
      EXPECT_EQ(n.kel, 2 * (f.spalten - 1) * (f.zeilen - 1));
      pruefegueltig(n);
    }
}

// A point that is a corner of more than a hundred triangles: a fan over a
// row of points, and a grid whose last row holds a single point.
TEST(Triangulation, PunktMitVielenNachbarn) {
  std::vector<std::pair<double, double>> faecher;
  for (int i = 0; i < 150; ++i) faecher.emplace_back(i, 0);
  faecher.emplace_back(75, 40);
  std::vector<std::pair<double, double>> angebrochen = gitter(130, 3);
  angebrochen.emplace_back(0, 3);
  for (bool mitraster : {false, true}) {
    Netz f(faecher);
    ASSERT_TRUE(f.lauf(mitraster));
    EXPECT_EQ(f.kel, 149);
    pruefegueltig(f);
    Netz g(angebrochen);
    ASSERT_TRUE(g.lauf(mitraster));
    EXPECT_EQ(g.kel, 2 * 129 * 2 + 129);
    pruefegueltig(g);
  }
}

// Thin strips of random points: the grid search gives the plain scan's net,
// ties and their overlap test included.
TEST(Triangulation, DuenneStreifenWieVolleSuche) {
  for (unsigned saat = 1; saat <= 40; ++saat) {
    std::vector<std::pair<double, double>> p = zufall(60, saat);
    for (auto& [x, y] : p) y *= 1e-6;
    Netz voll(p), schnell(p);
    ASSERT_TRUE(voll.lauf(false));
    ASSERT_TRUE(schnell.lauf(true));
    EXPECT_EQ(schnell.dreiecke(), voll.dreiecke()) << "seed " << saat;
  }
}

// Longer thin strips: ties among points far down the scan, before the
// candidates, decide whether an overlapping triangle is made. The grid
// search gives the plain scan's result, a failure included.
TEST(Triangulation, LangeDuenneStreifenWieVolleSuche) {
  for (unsigned saat = 1; saat <= 6; ++saat) {
    std::vector<std::pair<double, double>> p = zufall(800, saat);
    for (auto& [x, y] : p) y *= 1e-6;
    Netz voll(p), schnell(p);
    const bool v = voll.lauf(false), s = schnell.lauf(true);
    EXPECT_EQ(s, v) << "seed " << saat;
    EXPECT_EQ(schnell.dreiecke(), voll.dreiecke()) << "seed " << saat;
  }
}

// The overlap count itself: triangles sharing an edge or a corner, or
// touching along a line, do not overlap; one laid over another does, also
// when it is long and thin.
TEST(Triangulation, UeberlappungsZaehlung) {
  const std::vector<double> x{0, 0, 4, 0, 4, 8, 2, 100000, 0, 50000}, y{0, 0, 0, 4, 4, 0, 1, 1e-3, 1e-6, 1e-6};
  auto paare = [&](std::vector<std::array<int32_t, 3>> d) { return ueberlappung::zaehlen(x, y, d).paare; };
  EXPECT_EQ(paare({{1, 2, 3}, {2, 4, 3}, {2, 5, 4}}), 0);
  EXPECT_EQ(paare({{1, 2, 3}, {1, 2, 6}}), 1);
  EXPECT_EQ(paare({{1, 2, 3}, {1, 2, 3}}), 1);
  EXPECT_EQ(paare({{1, 2, 4}, {1, 4, 3}, {1, 2, 6}}), 1);
  EXPECT_EQ(paare({{1, 2, 4}, {1, 4, 3}, {1, 6, 3}}), 2);
  EXPECT_EQ(paare({{1, 7, 8}, {1, 9, 8}}), 1);
  EXPECT_EQ(paare({{1, 7, 8}, {1, 5, 7}, {8, 7, 3}}), 0);
}

// Strips a thousand times as long as wide: near a straight angle, and near
// nought, the doubled cosine in doubles took a point of a long thin triangle
// along the edge for one that sees the edge under a larger angle, and the
// net got triangles laid over others.
TEST(Triangulation, LangeStreifenOhneUeberlappung) {
  for (unsigned saat : {9u, 17u, 28u}) {
    std::mt19937 g(saat);
    std::uniform_real_distribution<double> u(0.0, 1000.0);
    std::vector<std::pair<double, double>> p;
    for (int i = 0; i < 3000; ++i) {
      const double x = u(g) * 100.0;
      p.emplace_back(x, u(g) * 0.01);
    }
    Netz n(p);
    ASSERT_TRUE(n.lauf(true)) << "seed " << saat;
    const ueberlappung::ergebnis e = ueberlappung::zaehlen(n.x, n.y, n.dreiecke());
    EXPECT_EQ(e.paare, 0) << "seed " << saat;
    EXPECT_EQ(e.flach, 0) << "seed " << saat;
    pruefegueltig(n);
  }
}

// A dense cluster in a set a thousand units wide: points a hair left of an
// edge, whose doubled area fell below a tolerance sized for the set's extent,
// were taken as on the edge, and later triangles were laid over the one made.
TEST(Triangulation, DichteHaufenOhneUeberlappung) {
  for (unsigned saat : {1u, 2u}) {
    std::mt19937 g(saat);
    std::normal_distribution<double> nv(0.0, 0.3);
    std::vector<std::pair<double, double>> p{{0, 0}, {1000, 1000}};
    for (int i = 0; i < 1000; ++i) {
      const double x = 500.0 + nv(g);
      p.emplace_back(x, 500.0 + nv(g));
    }
    Netz n(p);
    ASSERT_TRUE(n.lauf(true)) << "seed " << saat;
    EXPECT_EQ(ueberlappung::zaehlen(n.x, n.y, n.dreiecke()).paare, 0) << "seed " << saat;
    pruefegueltig(n);
  }
}

// Strips a million times and more as long as wide. Near an angle of nought
// the doubled cosine rounds past 2, where the first point left of an edge
// was passed over, and differences between the angles of far points lie
// below the resolution even of extended precision: the point seeing the
// edge under the larger angle must be found exactly, or triangles overlap.
// Nor may a point left of a short edge count as on it because its doubled
// area is small against the set's extent.
TEST(Triangulation, HaarduenneStreifenOhneUeberlappung) {
  struct Fall {
    int anzahl;
    unsigned saat;
    double massstab;  // of y: the width is a thousand times that
  };
  for (const Fall f : {Fall{500, 23, 1e-6}, Fall{500, 27, 1e-6}, Fall{2000, 3, 1e-6}, Fall{300, 28, 1e-7},
                       Fall{300, 15, 1e-8}}) {
    std::mt19937 g(f.saat);
    std::uniform_real_distribution<double> u(0.0, 1000.0);
    std::vector<std::pair<double, double>> p;
    for (int i = 0; i < f.anzahl; ++i) {
      const double x = u(g);
      p.emplace_back(x, u(g) * f.massstab);
    }
    SCOPED_TRACE(::testing::Message() << f.anzahl << " points, seed " << f.saat << ", width " << 1000 * f.massstab);
    Netz n(p);
    ASSERT_TRUE(n.lauf(true));
    const ueberlappung::ergebnis e = ueberlappung::zaehlen(n.x, n.y, n.dreiecke());
    EXPECT_EQ(e.paare, 0);
    EXPECT_EQ(e.flach, 0);
    pruefegueltig(n);
    if (f.anzahl > 500) continue;
    Netz voll(p);
    ASSERT_TRUE(voll.lauf(false));
    EXPECT_EQ(n.dreiecke(), voll.dreiecke());
  }
}
