// The 3D view: projection against a look-at matrix of the test's own, points
// behind the eye, binding checks, the face order on convex surfaces, the
// colour bands of one triangle, tile limits, the dialogs, the ASCII grid
// export read back, and pictures of a terrain and a grid surface.
#include "plots3d/dreid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "calc/dialogskript.h"
#include "meldeprotokoll.h"
#include "platform/commondlg.h"
#include "platform/dc.h"
#include "plot/kern.h"
#include "plot/texte.h"
#include "plots3d/iso.h"
#include "plots3dtest.h"
#include "util/globale.h"
#include "util/schriftslots.h"
#include "util/stifte.h"
#include "util/zahltext.h"

namespace {

using calctest::Skript;
using plots3dtest::Bild;
using plots3dtest::gitternetz;
using plots3dtest::Netz;

// The net as the surface, without dialogs.
bool netzflaeche(t3d& t, Netz& g) {
  t.rechteckmitdialog = false;
  const bool ok =
      t.initdreieck("Wert", g.kel, g.kkn(), g.inz.data(), g.x.data(), g.y.data(), g.z.data(), 0.05, 0.05, 1.1, 0.85);
  t.rechteckmitdialog = true;
  return ok;
}

bool gitterflaeche(t3d& t, Netz& g, int32_t nx, int32_t ny) {
  t.rechteckmitdialog = false;
  t.anzux = nx;
  t.anzuy = ny;
  const bool ok = t.initrechteck(false, "Wert", g.kel, g.kkn(), g.inz.data(), g.x.data(), g.y.data(), g.z.data(),
                                 0.05, 0.05, 1.1, 0.85);
  t.rechteckmitdialog = true;
  return ok;
}

// Eye and base level from the surface's box as the set-up computes them.
void standardauge(t3d& t) {
  double zmin = 1e300, zmax = -1e300, xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
  for (int32_t k = 1; k <= t.kknrect; ++k) {
    zmin = std::min(zmin, t.zrect[size_t(k)]);
    zmax = std::max(zmax, t.zrect[size_t(k)]);
    xmin = std::min(xmin, t.xrect[size_t(k)]);
    xmax = std::max(xmax, t.xrect[size_t(k)]);
    ymin = std::min(ymin, t.yrect[size_t(k)]);
    ymax = std::max(ymax, t.yrect[size_t(k)]);
  }
  t.x3dmin = xmin, t.x3dmax = xmax, t.y3dmin = ymin, t.y3dmax = ymax, t.z3dmin = zmin, t.z3dmax = zmax;
  t.x3dmitte = 0.5 * (xmin + xmax), t.y3dmitte = 0.5 * (ymin + ymax), t.z3dmitte = 0.5 * (zmin + zmax);
  t.hnull = zmin - 0.001 * (zmax - zmin);
  t.calcaugwerte();
}

using V3 = std::array<double, 3>;
V3 minus(V3 a, V3 b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
double dot(V3 a, V3 b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
V3 cross(V3 a, V3 b) { return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]}; }
V3 unit(V3 a) {
  const double l = std::sqrt(dot(a, a));
  return {a[0] / l, a[1] / l, a[2] / l};
}

// A camera looking from eye at centre with z up: right = f x up, true up =
// right x f; a point goes to (right, up, forward) components.
struct LookAt {
  V3 s, u, f, eye;
  LookAt(V3 e, V3 centre) : eye(e) {
    f = unit(minus(centre, e));
    s = unit(cross(f, {0, 0, 1}));
    u = cross(s, f);
  }
  V3 kamera(V3 p) const {
    const V3 d = minus(p, eye);
    return {dot(d, s), dot(d, u), dot(d, f)};
  }
};

TEST(Dreid, ProjektionGleichEinerEigenenBlickmatrix) {
  Netz g;
  g.punkt(0, 0, 1.0);
  g.punkt(10, 0, 2.5);
  g.punkt(10, 8, -1.0);
  g.punkt(0, 8, 4.0);
  g.punkt(5, 4, 3.0);
  g.dreieck(1, 2, 5);
  g.dreieck(2, 3, 5);
  g.dreieck(3, 4, 5);
  g.dreieck(4, 1, 5);
  tnetz t;
  ASSERT_TRUE(netzflaeche(t, g));
  // The point the eye looks at: the mean over every corner reference.
  V3 mitte{};
  for (int32_t i = 1; i <= 3 * g.kel; ++i) {
    const int32_t a = g.inz[size_t(i)];
    mitte = {mitte[0] + g.x[size_t(a)], mitte[1] + g.y[size_t(a)], mitte[2] + g.z[size_t(a)]};
  }
  for (double& c : mitte) c /= 3.0 * g.kel;
  const V3 augen[] = {{4.0, -15.0, 12.0}, {-9.0, 20.0, 7.0}, {30.0, 3.0, -5.0}};
  for (const V3& auge : augen) {
    for (int32_t art : {5, 6}) {
      SCOPED_TRACE(testing::Message() << "Auge " << auge[0] << "/" << auge[1] << "/" << auge[2] << " Art " << art);
      t.xaug = auge[0], t.yaug = auge[1], t.zaug = auge[2];
      t.artproj = art;
      t.hnull = -2.0;
      ASSERT_TRUE(t.koordwandeln());
      const LookAt cam(auge, mitte);
      auto erwartet = [&](V3 p) {
        const V3 k = cam.kamera(p);
        return art == 5 ? std::array<double, 2>{k[0] / k[2], k[1] / k[2]} : std::array<double, 2>{k[0], k[1]};
      };
      for (int32_t a = 1; a <= g.kkn(); ++a) {
        const auto e = erwartet({g.x[size_t(a)], g.y[size_t(a)], g.z[size_t(a)]});
        EXPECT_NEAR(t.xytr[1][size_t(a)], e[0], 1e-12);
        EXPECT_NEAR(t.xytr[2][size_t(a)], e[1], 1e-12);
        const auto b = erwartet({g.x[size_t(a)], g.y[size_t(a)], -2.0});
        EXPECT_NEAR(t.xytrun[1][size_t(a)], b[0], 1e-12);
        EXPECT_NEAR(t.xytrun[2][size_t(a)], b[1], 1e-12);
      }
      // Single points anywhere in front of the eye.
      for (const V3& p : {V3{2, 2, 2}, V3{-3, 1, 0.5}, V3{7, 7, -1}}) {
        double xa = 0, ya = 0;
        ASSERT_TRUE(t.perspecwerteberechnen(p[0], p[1], p[2], xa, ya));
        EXPECT_NEAR(xa, erwartet(p)[0], 1e-12);
        EXPECT_NEAR(ya, erwartet(p)[1], 1e-12);
      }
    }
  }
}

// A point at or behind the eye is refused in perspective, never drawn
// mirrored; the parallel projection has no such points.
TEST(Dreid, PunkteHinterDemAugeWerdenAbgewiesen) {
  Netz g = gitternetz(4, 10.0, [](double, double) { return 0.0; });
  tnetz t;
  ASSERT_TRUE(netzflaeche(t, g));
  // The eye above the middle of the net, looking at a point below it beside:
  // the net's far corners lie behind it.
  t.xaug = 5.0, t.yaug = 9.9, t.zaug = 0.01;
  t.artproj = 5;
  {
    tvktest::Meldeprotokoll r;
    EXPECT_FALSE(t.koordwandeln());
    ASSERT_EQ(r.meldungen.size(), 1u);
    EXPECT_NE(r.meldungen[0].text.find("Ungeeignete Lage des \"Auges\" !"), std::string::npos);
  }
  t.xaug = 5.0, t.yaug = -20.0, t.zaug = 10.0;
  ASSERT_TRUE(t.koordwandeln());
  double xa = 0, ya = 0;
  EXPECT_FALSE(t.perspecwerteberechnen(5.0, -30.0, 10.0, xa, ya));  // behind
  EXPECT_FALSE(t.perspecwerteberechnen(5.0, -20.0, 10.0, xa, ya));  // the eye itself
  EXPECT_EQ(xa, t.xminrect);
  EXPECT_TRUE(t.perspecwerteberechnen(5.0, -10.0, 5.0, xa, ya));
  t.artproj = 6;
  EXPECT_TRUE(t.perspecwerteberechnen(5.0, -30.0, 10.0, xa, ya));
  t.xaug = 5.0, t.yaug = 9.9, t.zaug = 0.01;
  EXPECT_TRUE(t.koordwandeln());
  // An eye on the point it looks at gives no direction.
  t.xaug = 5.0, t.yaug = 5.0, t.zaug = 0.0;
  tvktest::Meldeprotokoll r;
  EXPECT_FALSE(t.koordwandeln());
  EXPECT_EQ(r.meldungen.size(), 1u);
}

TEST(Dreid, NetzWirdBeimBindenGeprueft) {
  struct Fall {
    const char* name;
    int32_t kel, kkn, ecke;
    double wert;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Fall faelle[] = {{"Ecke 0", 2, 4, 0, 1.0},       {"Ecke hinter kkn", 2, 4, 5, 1.0},
                         {"kel zu gross", 15001, 4, 1, 1.0}, {"kkn zu gross", 2, 15001, 1, 1.0},
                         {"kel negativ", -1, 4, 1, 1.0},    {"Wert NaN", 2, 4, 1, nan}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Netz g = gitternetz(1, 1.0, [](double, double) { return 1.0; });
    g.inz[2] = f.ecke;
    g.z[3] = f.wert;
    tnetz t;
    tvktest::Meldeprotokoll r;
    t.rechteckmitdialog = false;
    // Both set-ups refuse before they read the arrays (the counts are
    // larger than the arrays in two cases).
    EXPECT_FALSE(
        t.initdreieck("W", f.kel, f.kkn, g.inz.data(), g.x.data(), g.y.data(), g.z.data(), 0, 0, 1, 1));
    EXPECT_FALSE(t.initrechteck(false, "W", f.kel, f.kkn, g.inz.data(), g.x.data(), g.y.data(), g.z.data(), 0, 0,
                                1, 1));
    ASSERT_EQ(r.meldungen.size(), 2u);
    EXPECT_NE(r.meldungen[0].text.find("Programmierfehler in dreidee !"), std::string::npos);
    EXPECT_EQ(t.kelrect, 0);
  }
  // A grid the caller filled is checked the same way.
  Netz g = gitternetz(1, 1.0, [](double, double) { return 1.0; });
  tnetz t;
  t.rechteckmitdialog = false;
  t.kelrect = 1;
  t.kknrect = 3;
  t.inzrect[1] = 1, t.inzrect[2] = 2, t.inzrect[3] = 4;
  tvktest::Meldeprotokoll r;
  EXPECT_FALSE(t.initrechteck(true, "W", g.kel, g.kkn(), g.inz.data(), g.x.data(), g.y.data(), g.z.data(), 0, 0, 1, 1));
  ASSERT_EQ(r.meldungen.size(), 1u);
  EXPECT_EQ(t.kelrect, 0);
  t.kelrect = 1;
  t.kknrect = 4;
  EXPECT_TRUE(t.initrechteck(true, "W", g.kel, g.kkn(), g.inz.data(), g.x.data(), g.y.data(), g.z.data(), 0, 0, 1, 1));
}

// The value at a point of the net from the plane of its triangle; outside
// the net the list lookup fails and the matrix lookup gives the missing value.
TEST(Dreid, WertImNetz) {
  Netz g;
  g.punkt(0, 0, 0);
  g.punkt(2, 0, 2);
  g.punkt(2, 2, 10);
  g.punkt(0, 2, 4);
  g.dreieck(1, 2, 3);  // value x + 4 (y)
  g.dreieck(1, 3, 4);  // value 3 x + 2 y
  tnetz t;
  ASSERT_TRUE(netzflaeche(t, g));
  t.flaechenrect();
  t.missingvalue = -1.5;
  double h = 7;
  ASSERT_TRUE(t.datenscirect1(1.5, 0.5, h));
  EXPECT_NEAR(h, 1.5 + 4 * 0.5, 1e-12);
  ASSERT_TRUE(t.datenscirect1(1.0, 1.0, h));  // on the diagonal: both planes give 5
  EXPECT_NEAR(h, 5.0, 1e-12);
  double h2 = 0;
  t.datenscirect2(0.5, 1.5, h2);
  EXPECT_NEAR(h2, 3 * 0.5 + 2 * 1.5, 1e-12);
  h = 7;
  EXPECT_FALSE(t.datenscirect1(3.0, 1.0, h));
  EXPECT_EQ(h, 7.0);
  t.datenscirect2(3.0, 1.0, h);
  EXPECT_EQ(h, -1.5);
}

// A flat surface: the base level is its value, the eye as high above it again.
TEST(Dreid, AugeUeberEinerEbenenFlaeche) {
  Netz g = gitternetz(2, 10.0, [](double, double) { return 3.0; });
  tnetz t;
  calctest::Skript s;
  s.schritte = {[](plat::Hwnd h) { plat::user::enter(h); }};
  ASSERT_TRUE(t.initdreieck("W", g.kel, g.kkn(), g.inz.data(), g.x.data(), g.y.data(), g.z.data(), 0, 0, 1, 1));
  EXPECT_EQ(t.hnull, 3.0);
  EXPECT_EQ(t.zaug, 2 * t.z3dmax - t.hnull);
  EXPECT_NEAR(t.yaug, 5.0 - std::sqrt(200.0), 1e-12);
  EXPECT_NEAR(t.xaug, 5.0 - 0.05 * std::sqrt(200.0), 1e-12);
}

// A dome over a grid is convex: seen from anywhere above, the painter's order
// must never paint a face after one nearer the eye. The keys are recomputed
// here from each face's corners.
TEST(Dreid, FlaechenWerdenVonHintenNachVornGemalt) {
  Netz g = gitternetz(12, 20.0, [](double x, double y) { return 30.0 - 0.08 * ((x - 10) * (x - 10) + (y - 10) * (y - 10)); });
  const V3 augen[] = {{9.0, -25.0, 40.0}, {45.0, 12.0, 35.0}, {-20.0, 40.0, 60.0}, {10.5, 9.5, 80.0}};
  for (bool gitter : {false, true}) {
    tnetz t;
    ASSERT_TRUE(gitter ? gitterflaeche(t, g, 15, 11) : netzflaeche(t, g));
    t.polycheckrect();
    for (const V3& auge : augen) {
      SCOPED_TRACE(testing::Message() << (gitter ? "Gitter" : "Netz") << " Auge " << auge[0] << "/" << auge[1]);
      t.xaug = auge[0], t.yaug = auge[1], t.zaug = auge[2];
      t.hnull = 0.0;
      ASSERT_TRUE(t.koordwandeln());
      ASSERT_TRUE(t.flaechensortieren());
      ASSERT_GT(t.anzflaechen, 10);
      int32_t waende = 0, flaechen = 0;
      double vorher = std::numeric_limits<double>::infinity();
      for (int32_t f = t.anzflaechen; f >= 1; --f) {  // paint order
        double mx = 0, my = 0;
        if (t.ifl0[size_t(f)] > 0) {
          ++flaechen;
          for (int32_t c : {t.ifl1[size_t(f)], t.ifl2[size_t(f)], t.ifl3[size_t(f)]}) {
            mx += t.xrect[size_t(c)] / 3.0;
            my += t.yrect[size_t(c)] / 3.0;
          }
        } else {
          ++waende;
          for (int32_t c : {t.ifl1[size_t(f)], t.ifl2[size_t(f)]}) {
            mx += t.xrect[size_t(c)] / 2.0;
            my += t.yrect[size_t(c)] / 2.0;
          }
        }
        const double r = std::sqrt((auge[0] - mx) * (auge[0] - mx) + (auge[1] - my) * (auge[1] - my) + auge[2] * auge[2]);
        EXPECT_NEAR(t.rad[size_t(f)], r, 1e-6 * r);
        EXPECT_LE(r, vorher + 1e-6 * r) << "Fläche " << f;
        vorher = r;
        // Brightness of each face scaled to 0..1.
        EXPECT_GE(t.intensen[size_t(f)], 0.0);
        EXPECT_LE(t.intensen[size_t(f)], 1.0);
      }
      EXPECT_GT(flaechen, 0);
      EXPECT_EQ(waende % 2, 0);
      if (auge[0] == 10.5) {
        // From high above a dome every face is seen.
        EXPECT_EQ(flaechen, t.kelrect);
      } else {
        EXPECT_GT(waende, 0);
      }
    }
  }
}

TEST(Dreid, RandkantenEinesGitters) {
  Netz g = gitternetz(3, 9.0, [](double x, double) { return x; });
  tnetz t;
  ASSERT_TRUE(gitterflaeche(t, g, 5, 4));
  EXPECT_EQ(t.kelrect, 40);
  EXPECT_EQ(t.kknrect, 30);
  t.polycheckrect();
  int32_t rand = 0;
  for (int32_t k = 1; k <= t.kelrect; ++k)
    for (size_t j = 1; j <= 3; ++j) rand += t.strichrect[j][size_t(k)];
  EXPECT_EQ(rand, 2 * (5 + 4));
  // Walls of every tile: four sides each, never the diagonal.
  ASSERT_TRUE(t.waendesortierenrect());
  EXPECT_EQ(t.anzflaechen, 2 * 2 * t.kelrect);
}

TEST(Dreid, KachelgrenzenUndLeereGitter) {
  Netz g = gitternetz(2, 10.0, [](double x, double y) { return x + y; });
  struct Fall {
    int32_t nx, ny;
    const char* meldung;  // empty: accepted
  };
  const Fall faelle[] = {{1, 7500, "Zu enge Teilung !"}, {1, 7499, ""},      {87, 87, "Zu enge Teilung !"},
                         {0, 5, "Fehlerhafte Eingabe !"}, {5, -1, "Fehlerhafte Eingabe !"}, {1, 1, ""}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.nx << " x " << f.ny);
    tnetz t;
    tvktest::Meldeprotokoll r;
    const bool ok = gitterflaeche(t, g, f.nx, f.ny);
    EXPECT_EQ(ok, std::string(f.meldung).empty());
    if (!ok) {
      ASSERT_EQ(r.meldungen.size(), 1u);
      EXPECT_NE(r.meldungen[0].text.find(f.meldung), std::string::npos);
    } else {
      EXPECT_EQ(t.kknrect, (f.nx + 1) * (f.ny + 1));
      EXPECT_EQ(t.kelrect, 2 * f.nx * f.ny);
    }
  }
  // One corner outside the net: no tile.
  Netz halb;
  halb.punkt(0, 0, 0);
  halb.punkt(1, 0, 0);
  halb.punkt(0, 1, 0);
  halb.dreieck(1, 2, 3);
  tnetz t;
  tvktest::Meldeprotokoll r;
  EXPECT_FALSE(gitterflaeche(t, halb, 1, 1));
  ASSERT_EQ(r.meldungen.size(), 1u);
  EXPECT_NE(r.meldungen[0].text.find("kelrect <= 0"), std::string::npos);
}

// Records the polygons of the colour bands.
class Baender : public tnetz {
 public:
  struct Polygon {
    int32_t farbe;
    std::vector<std::array<double, 2>> p;
  };
  std::vector<Polygon> polygone;
  void farbfuellung(int32_t anz, int32_t col) override {
    Polygon q{col, {}};
    for (int32_t i = 1; i <= anz; ++i) q.p.push_back({xx[size_t(i)], yy[size_t(i)]});
    polygone.push_back(q);
  }
};

double flaeche(const std::vector<std::array<double, 2>>& p) {
  double a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const auto& u = p[i];
    const auto& v = p[(i + 1) % p.size()];
    a += u[0] * v[1] - v[0] * u[1];
  }
  return 0.5 * a;
}

// The bands tile the triangle: their polygons, each wound like the triangle
// and lying where the linear value is inside the band, add up to its area.
TEST(Dreid, FarbbaenderZerlegenDasDreieck) {
  std::mt19937 zufall(17);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  for (int lauf = 0; lauf < 300; ++lauf) {
    const double x[3] = {u(zufall), u(zufall) + 1.0, u(zufall)}, y[3] = {u(zufall), u(zufall), u(zufall) + 1.0};
    double h[3] = {u(zufall) * 10, u(zufall) * 10, u(zufall) * 10};
    if (lauf % 5 == 0) h[1] = h[0];  // two equal corners
    Baender b;
    const int32_t n = 2 + lauf % 12;
    for (int32_t k = 0; k <= n; ++k) b.hlf[size_t(k)] = -0.5 + 11.0 * k / n;
    if (lauf % 7 == 0) h[2] = b.hlf[size_t(n / 2)];  // a corner on a boundary
    b.farbabfrage(h[0], h[1], h[2], x[0], x[1], x[2], y[0], y[1], y[2], n, b.hlf);
    const double soll = flaeche({{x[0], y[0]}, {x[1], y[1]}, {x[2], y[2]}});
    // The linear value at a point of the triangle.
    const double det = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
    auto wert = [&](double px, double py) {
      const double l1 = ((px - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (py - y[0])) / det;
      const double l2 = ((x[1] - x[0]) * (py - y[0]) - (px - x[0]) * (y[1] - y[0])) / det;
      return h[0] + l1 * (h[1] - h[0]) + l2 * (h[2] - h[0]);
    };
    double summe = 0;
    int richtung = 0;
    for (const auto& q : b.polygone) {
      ASSERT_LE(q.p.size(), 5u);
      // The band polygons are wound like the corners sorted by value.
      const double a = flaeche(q.p);
      if (std::fabs(a) > 1e-12) {
        if (richtung == 0) richtung = a > 0 ? 1 : -1;
        EXPECT_GT(a * richtung, 0.0) << "Lauf " << lauf;
      }
      summe += std::fabs(a);
      for (const auto& p : q.p) {
        EXPECT_GE(wert(p[0], p[1]), b.hlf[size_t(q.farbe - 1)] - 1e-9) << "Lauf " << lauf;
        EXPECT_LE(wert(p[0], p[1]), b.hlf[size_t(q.farbe)] + 1e-9) << "Lauf " << lauf;
      }
    }
    EXPECT_NEAR(summe, std::fabs(soll), 1e-9 * (1 + std::fabs(soll))) << "Lauf " << lauf;
  }
  // Three corners on the boundary between bands 1 and 2: filled by both, so
  // band 2 ends on top.
  Baender b;
  b.hlf[0] = 0, b.hlf[1] = 1, b.hlf[2] = 2;
  b.farbabfrage(1, 1, 1, 0, 1, 0, 0, 0, 1, 2, b.hlf);
  ASSERT_EQ(b.polygone.size(), 2u);
  EXPECT_EQ(b.polygone.back().farbe, 2);
}


// The band count reaches the painting as 99 at most, also with shading on,
// where the dialog says nothing.
TEST(Dreid, FarbanzahlBleibtInDerTabelle) {
  Netz g = gitternetz(2, 10.0, [](double x, double y) { return x - y; });
  tnetz t;
  ASSERT_TRUE(netzflaeche(t, g));
  standardauge(t);
  for (int32_t schatten : {6, 5}) {
    SCOPED_TRACE(schatten);
    Skript s;
    tvktest::Meldeprotokoll m;
    s.schritte = {[&](plat::Hwnd h) {
      Skript::tippe(h, 13, "150");  // the colour count
      if (schatten == 5) Skript::klicke(h, 19);
      Skript::tippe(h, 2, "-10");
      Skript::tippe(h, 4, "10");
      plat::user::enter(h);
    }};
    t.mitschatten = 6;
    EXPECT_TRUE(t.flaechendarstellen(true, 1, 2));
    EXPECT_EQ(t.anzcolfla, 99);
    EXPECT_EQ(t.mitschatten, schatten);
    ASSERT_EQ(m.meldungen.size(), schatten == 6 ? 1u : 0u);
    if (schatten == 6) {
      EXPECT_EQ(m.meldungen[0].text, "Anzahl Farben >= 100 !|");
    }
  }
  // A host that sets the count itself: painting keeps to the tables.
  t.anzcolfla = 500;
  t.mitschatten = 6;
  Bild bild;
  EXPECT_TRUE(t.flaechendarstellen(false, 1, 2));
}

TEST(Dreid, AugendialogUndBeschriftung) {
  Netz g = gitternetz(2, 10.0, [](double x, double) { return x; });
  tnetz t;
  Skript s;
  // First: old values (all zero after construction), shown again; then a
  // change of 0.0005 is not stored but accepted.
  s.schritte = {[](plat::Hwnd h) { Skript::klicke(h, 15); },
                [&](plat::Hwnd h) {
                  double x = 1;
                  EXPECT_TRUE(textzureell(plat::getDlgItemText(h, 103), x, false));
                  EXPECT_EQ(x, 0.0);
                  Skript::tippe(h, 3, "0.0005");
                  plat::user::enter(h);
                }};
  t.rechteckmitdialog = true;
  EXPECT_TRUE(t.initdreieck("Wert", g.kel, g.kkn(), g.inz.data(), g.x.data(), g.y.data(), g.z.data(), 0, 0, 1, 1));
  EXPECT_EQ(t.xaug, 0.0);
  EXPECT_EQ(t.artproj, 5);
  ASSERT_EQ(s.dialoge.size(), 2u);
  EXPECT_EQ(s.dialoge[0].titel, "Wert");
  // A real change and parallel projection are stored and become the old values.
  s.schritte = {[](plat::Hwnd h) {
    Skript::tippe(h, 7, "33");
    Skript::klicke(h, 10);
    plat::user::enter(h);
  }};
  EXPECT_TRUE(t.initdreieck("Wert", g.kel, g.kkn(), g.inz.data(), g.x.data(), g.y.data(), g.z.data(), 0, 0, 1, 1));
  EXPECT_EQ(t.zaug, 33.0);
  EXPECT_EQ(t.zaugalt, 33.0);
  EXPECT_EQ(t.artproj, 6);
  EXPECT_EQ(t.artprojalt, 6);
  s.schritte = {[](plat::Hwnd h) { Skript::klicke(h, 14); }};
  EXPECT_FALSE(t.initdreieck("Wert", g.kel, g.kkn(), g.inz.data(), g.x.data(), g.y.data(), g.z.data(), 0, 0, 1, 1));

  // Character sizes are kept between 0.5 and 5 mm; the two boxes exclude each other.
  s.schritte = {[](plat::Hwnd h) {
    Skript::klicke(h, 2);
    Skript::tippe(h, 4, "0.3");
    Skript::tippe(h, 7, "7");
    plat::user::enter(h);
  }};
  t.rectbeschriftung();
  EXPECT_EQ(t.imag_pflarect, 5.0);
  EXPECT_EQ(t.imag_wertrect, 50.0);
  EXPECT_EQ(t.pflarectbeschriften, 5);
  EXPECT_EQ(t.wertrectbeschriften, 6);
}

// Reads an export file back as numbers.
std::vector<std::vector<std::string>> woerter(const std::string& datei) {
  std::vector<std::vector<std::string>> z;
  for (const std::string& zeile : tvktest::zeilen(datei)) {
    std::vector<std::string> w;
    size_t p = 0;
    while (p < zeile.size()) {
      const size_t e = zeile.find(' ', p);
      EXPECT_NE(e, std::string::npos) << "every item ends with a blank: " << zeile;
      if (e == std::string::npos) break;
      w.push_back(zeile.substr(p, e - p));
      p = e + 1;
    }
    z.push_back(w);
  }
  return z;
}

class Exportskript : public Skript {
 public:
  std::string datei;
  std::string fileDialog(plat::FileDialogRequest& req) override {
    EXPECT_TRUE(req.save);
    return datei;
  }
};

double zahlaus(const std::string& s) {
  double v = std::nan("");
  EXPECT_TRUE(textzureell(s, v, false)) << s;
  return v;
}

// A plane over a 10 x 10 net, exported in both forms and read back: the
// values are the plane's at the grid points, to the 6 decimals written.
TEST(Dreid, AsciiExportGelesenGleich) {
  auto ebene = [](double x, double y) { return 2.5 * x - 1.25 * y + 3.0; };
  Netz g = gitternetz(4, 10.0, ebene);
  // A corner cut off, so that some grid points lie outside the net.
  g.inz.resize(size_t(3 * (g.kel - 1) + 1));
  --g.kel;
  tvktest::TempDir dir;
  Exportskript s;
  s.datei = dir.file("raster.txt");
  tnetz t;
  t.missingvalue = -999.0;
  s.schritte = {[](plat::Hwnd h) { plat::user::enter(h); }};
  t.scigraph(g.kel, g.kkn(), g.inz.data(), g.x.data(), g.y.data(), g.z.data());
  auto matrix = woerter(s.datei);
  ASSERT_EQ(matrix.size(), 15u);
  int fehlend = 0;
  for (size_t i = 0; i < 15; ++i) {
    ASSERT_EQ(matrix[i].size(), 15u);
    for (size_t j = 0; j < 15; ++j) {
      const double x = 0.000001 + i * (10.0 / 15), y = 0.000001 + j * (10.0 / 15);
      const double v = zahlaus(matrix[i][j]);
      if (v == -999.0) {
        ++fehlend;
        EXPECT_GT(x, 7.4);
        EXPECT_GT(y, x);
      } else {
        EXPECT_NEAR(v, ebene(x, y), 1e-6);
      }
      EXPECT_EQ(matrix[i][j], reellzahltext(1, 6, v));
    }
  }
  EXPECT_GT(fehlend, 0);

  // List form with names and coordinates: only the points inside, numbered.
  s.schritte = {[](plat::Hwnd h) {
    Skript::tippe(h, 6, "7");
    Skript::tippe(h, 8, "5");
    Skript::klicke(h, 11);
    Skript::klicke(h, 12);
    Skript::tippe(h, 13, "P");
    plat::user::enter(h);
  }};
  t.scigraph(g.kel, g.kkn(), g.inz.data(), g.x.data(), g.y.data(), g.z.data());
  EXPECT_EQ(t.name_zusatz, "P");
  auto liste = woerter(s.datei);
  ASSERT_GT(liste.size(), 20u);
  EXPECT_LE(liste.size(), 35u);
  for (size_t n = 0; n < liste.size(); ++n) {
    ASSERT_EQ(liste[n].size(), 4u);
    EXPECT_EQ(liste[n][0], "P_" + std::to_string(n + 1));
    const double x = zahlaus(liste[n][1]), y = zahlaus(liste[n][2]);
    EXPECT_NEAR(zahlaus(liste[n][3]), ebene(x, y), 1e-5);
  }
  EXPECT_EQ(liste[0][1], "0.000001");

  // One division or less: nothing is written.
  std::filesystem::remove(s.datei);
  s.schritte = {[](plat::Hwnd h) {
    Skript::tippe(h, 6, "1");
    plat::user::enter(h);
  }};
  t.scigraph(g.kel, g.kkn(), g.inz.data(), g.x.data(), g.y.data(), g.z.data());
  EXPECT_FALSE(std::filesystem::exists(s.datei));
}

// Pictures of a triangulated terrain (2000 random points with random heights
// on a smooth ground) and of a grid over it, with colour bands and walls,
// from three eye points, into the test pictures.
TEST(Dreid, BilderVonGelaendeUndGitter) {
  std::mt19937 zufall(4711);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  const int32_t n = 2000;
  std::vector<double> x(n + 1), y(n + 1), z(n + 1);
  for (int32_t k = 1; k <= n; ++k) {
    x[size_t(k)] = 200.0 * u(zufall);
    y[size_t(k)] = 150.0 * u(zufall);
    const double a = x[size_t(k)] / 200.0, b = y[size_t(k)] / 150.0;
    z[size_t(k)] = 12.0 * std::sin(3.0 * a) * std::cos(2.5 * b) + 8.0 * a * b + 1.5 * u(zufall);
  }
  std::vector<int32_t> inz(3 * t3d::maxanzahl + 1), boa(t3d::maxanzahl + 1);
  tiso iso;
  iso.mitautonetzhinweisen = 6;
  int32_t kel = 0;
  ASSERT_TRUE(iso.autonetz(kel, n, t3d::maxanzahl, inz.data(), x.data(), y.data(), boa.data()));
  ASSERT_GT(kel, 3800);

  const V3 augen[3] = {{0, 0, 0}, {330.0, 60.0, 70.0}, {-120.0, 260.0, 90.0}};
  for (bool gitter : {false, true}) {
    for (int a = 0; a < 3; ++a) {
      SCOPED_TRACE(testing::Message() << (gitter ? "Gitter" : "Gelände") << " Auge " << a);
      // The 3D view is the isoline object's base: the arrays stay shared.
      iso.rechteckmitdialog = false;
      iso.anzux = 30;
      iso.anzuy = 24;
      const bool ok = gitter ? iso.initrechteck(false, "Höhe", kel, n, inz.data(), x.data(), y.data(), z.data(),
                                                0.05, 0.06, 1.15, 0.84)
                             : iso.initdreieck("Höhe", kel, n, inz.data(), x.data(), y.data(), z.data(), 0.05, 0.06,
                                               1.15, 0.84);
      iso.rechteckmitdialog = true;
      ASSERT_TRUE(ok);
      EXPECT_EQ(iso.inzdreid, inz.data());
      standardauge(iso);
      if (a > 0) iso.xaug = augen[a][0], iso.yaug = augen[a][1], iso.zaug = augen[a][2];
      iso.mitwaende = 5;
      iso.mitnetz = gitter ? 5 : 6;
      iso.mitquader = 5;
      iso.anzcolfla = 12;
      iso.hminfarb = *std::min_element(z.begin() + 1, z.end());
      iso.hmaxfarb = *std::max_element(z.begin() + 1, z.end());
      iso.setzeflagsbrfalse();
      iso.dreideesystem = gitter ? tdreideesystem::rechtecke : tdreideesystem::dreiecke;
      iso.polycheckrect();
      ASSERT_TRUE(iso.koordwandeln());
      ASSERT_TRUE(iso.flaechensortieren());
      ASSERT_TRUE(iso.bild_ko_3d());
      Bild bild;
      ASSERT_TRUE(iso.flaechendarstellen(false, 1, 2));
      bild.speichern(std::string(gitter ? "dreid_gitter_" : "dreid_gelaende_") + char('1' + a) + ".png");
      // Both ends of the colour scale and the grey walls appear.
      EXPECT_GT(bild.nahe(255, 0, 0), 50);
      EXPECT_GT(bild.nahe(0, 0, 255), 50);
      EXPECT_GT(bild.nahe(192, 192, 192), 200);
    }
  }
  // Shaded from colour 2 (dark faces) to colour 1 (bright ones), net lines
  // in a pen of their own, point values on a coarse grid.
  iso.rechteckmitdialog = false;
  iso.anzux = 12;
  iso.anzuy = 9;
  ASSERT_TRUE(iso.initrechteck(false, "Höhe", kel, n, inz.data(), x.data(), y.data(), z.data(), 0.05, 0.06, 1.15,
                               0.84));
  iso.rechteckmitdialog = true;
  iso.xaug = 330.0, iso.yaug = -60.0, iso.zaug = 90.0;
  iso.mitschatten = 5;
  iso.rot1 = 255, iso.gruen1 = 230, iso.blau1 = 120;
  iso.rot2 = 40, iso.gruen2 = 60, iso.blau2 = 160;
  iso.setzenetzstift({0.35f, 90, 0, 0});
  iso.pflarectbeschriften = 5;
  iso.polycheckrect();
  ASSERT_TRUE(iso.koordwandeln());
  ASSERT_TRUE(iso.flaechensortieren());
  ASSERT_TRUE(iso.bild_ko_3d());
  Bild bild;
  ASSERT_TRUE(iso.flaechendarstellen(false, 1, 2));
  bild.speichern("dreid_schattiert.png");
  EXPECT_GT(bild.nahe(192, 192, 192), 200);
}

}  // namespace
