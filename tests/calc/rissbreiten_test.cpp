// Crack-width reinforcement of the circle and the rectangle, against hand
// calculations by the crack-width formulas of DIN 1045-1.
#include "calc/rissbreiten.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

constexpr double pi = 3.14159265358979323846;

// Pile 0.70 m, bars on a circle of 0.55 m, strength design 25 cm².
struct Kreisfall {
  double m = 0.21, n = -0.068, wk = 0.3, dsl = 14;
  double rho0 = 25e-4 / (pi * 0.35 * 0.35);
};

int32_t kreis(trissbreiten_brendolk& r, const Kreisfall& f, double& fct, uint8_t ctrl = 2) {
  return r.RissBKreis(0.7, 0.55, f.wk, f.rho0, f.dsl, f.m, f.n, 0.00001, 5, 2, fct, ctrl);
}

}  // namespace

// Hand calculation (numerical cracked elastic section of the circle with the
// ring smeared, n = 10, then w = sr * (eps_sm - eps_cm) of DIN 1045-1 with
// rho_eff = rho / m1): at rho = 0.0090828 the neutral axis lies at x/d =
// 0.27145, the outermost bar has 294.28 N/mm², sr = 14 / (3.6 * 0.011579) =
// 335.87 mm and w = 0.3000 mm; 20.2299 cm²/m on the bar circle are bars of
// 14 mm at 7.61 cm, 23 bars on 172.8 cm.
TEST(Rissbreiten, KreisGegenHandrechnung) {
  trissbreiten_brendolk r;
  double fct = 0;
  EXPECT_EQ(kreis(r, Kreisfall{}, fct), 23);
  EXPECT_DOUBLE_EQ(fct, 3.0);
  EXPECT_NEAR(r.G4, 0.0090828, 2e-7);
  EXPECT_NEAR(r.wkloc, 0.3, 1e-5);
  EXPECT_NEAR(r.xF, 294.28, 0.01);
  EXPECT_NEAR(r.erfas, 20.2299, 1e-3);
  EXPECT_NEAR(r.cals, 7.6100, 1e-3);
  EXPECT_EQ(r.gewn, 23);
  EXPECT_NEAR(r.vorhas, 23 * pi * 14 * 14 / 4, 1e-9);
  EXPECT_NEAR(r.m1, 1.25 * (5 * (0.55 / 0.7) - 1) * (1 - 0.55 / 0.7), 1e-12);
  // The residual of the equilibrium at the neutral axis found is within the tolerance.
  r.G4 = 0.0090828;
  r.xA = 0.27145;
  EXPECT_NEAR(r.RissBKreisSchritt(), 0.0, 2e-4);
}

// The strength design's reinforcement already keeps the crack width: the
// check does not govern and counts the bars of that reinforcement.
TEST(Rissbreiten, KreisGrenzeSchonEingehalten) {
  trissbreiten_brendolk r;
  Kreisfall f;
  f.m = 0.05;
  double fct = 0;
  int32_t n = kreis(r, f, fct);
  EXPECT_TRUE(r.nichtmassgebend);
  EXPECT_DOUBLE_EQ(r.G4, f.rho0);
  EXPECT_DOUBLE_EQ(r.G4a, f.rho0);
  EXPECT_LT(r.wkloc, f.wk);
  double erfas = f.rho0 * 0.7 / (0.55 / 0.7) * 2500;
  double abstand = pi * 1.4 * 1.4 / 4 / erfas * 100;
  EXPECT_EQ(n, static_cast<int32_t>(0.55 * pi * 100 / abstand) + 1);
  EXPECT_EQ(n, 17);
  // D 0.75 m, d1 0.061 m, C 50/60, M 105.4 kNm, N -148.5 kN, 16 mm bars: the
  // minimum ratio of 0.5 % gives 0.243 mm. Counting bars from 0.25 % instead
  // (0.88 mm) would state a wrong requirement.
  trissbreiten_brendolk r3;
  EXPECT_GE(r3.RissBKreis(0.75, 0.628, 0.3, 0.005, 16, 0.1054, -0.1485, 0.00001, 9, 2, fct, 2), 1);
  EXPECT_TRUE(r3.nichtmassgebend);
  EXPECT_DOUBLE_EQ(r3.G4a, 0.005);
  EXPECT_NEAR(r3.wkloc, 0.2433, 1e-4);
  // A negative moment acts on the symmetric circle as its amount.
  trissbreiten_brendolk r2;
  f.m = -0.21;
  EXPECT_EQ(kreis(r2, f, fct), 23);
  EXPECT_FALSE(r2.nichtmassgebend);
}

TEST(Rissbreiten, XCtrlOhneWirkung) {
  for (uint8_t ctrl : {1, 2, 6}) {
    trissbreiten_brendolk r;
    double fct = 0;
    EXPECT_EQ(kreis(r, Kreisfall{}, fct, ctrl), 23) << int(ctrl);
    EXPECT_EQ(r.Ctrll, 1);
    EXPECT_DOUBLE_EQ(r.E7, r.m1);
  }
}

// The circle takes at least 3.0 N/mm², the rectangle fctm itself.
TEST(Rissbreiten, Zugfestigkeit) {
  const struct {
    int32_t art;
    double fctm, ecm, kreis;
  } faelle[] = {{1, 1.6, 25800, 3.0}, {5, 2.9, 31900, 3.0}, {6, 3.2, 33300, 3.2},
                {8, 3.8, 35700, 3.8}, {9, 4.1, 36800, 4.1}, {0, 4.1, 36800, 4.1}, {12, 4.1, 36800, 4.1}};
  for (const auto& f : faelle) {
    trissbreiten_brendolk r;
    double fct = 0;
    r.RissBKreis(0.7, 0.55, 0.3, 0.0065, 14, 0.21, -0.068, 0.00001, f.art, 2, fct, 2);
    EXPECT_DOUBLE_EQ(fct, f.kreis) << f.art;
    EXPECT_DOUBLE_EQ(r.getecm(), f.ecm) << f.art;
    int32_t n = 0;
    r.RissBRechtreck(0.7, 0.7, 0.55, 0.075, 0.3, 0.005, 14, 0.21, -0.068, f.art, 2, fct, n);
    EXPECT_DOUBLE_EQ(fct, f.fctm) << f.art;
  }
  trissbreiten_brendolk r;
  EXPECT_DOUBLE_EQ(r.getfyk(), 500000.0);
  EXPECT_NEAR(r.getfyd(), 500000.0 / 1.15, 1e-9);
  r.artstahl = 1;
  EXPECT_DOUBLE_EQ(r.getfyk(), 420000.0);
}

TEST(Rissbreiten, KreisFehlerfaelle) {
  trissbreiten_brendolk r;
  double fct = 0;
  Kreisfall f;
  // No moment: the model has no eccentricity to read; a tensile force alone
  // leaves the section in tension throughout.
  f.m = 0;
  EXPECT_EQ(kreis(r, f, fct), -1);
  EXPECT_EQ(r.versagen, trissbreiten_brendolk::Versagen::ohnemoment);
  f.n = 0.05;
  EXPECT_EQ(kreis(r, f, fct), -1);
  EXPECT_EQ(r.versagen, trissbreiten_brendolk::Versagen::zugueberall);
  // A section in compression all over does not crack: the limit is kept.
  f.m = 0.01;
  f.n = -5.0;
  EXPECT_EQ(kreis(r, f, fct), 17);
  EXPECT_TRUE(r.nichtmassgebend);
  EXPECT_EQ(r.wkloc, 0.0);
  // In tension all over there is no neutral axis for any ratio, and a limit
  // that even 8 % of reinforcement cannot keep has no answer.
  f.n = 5.0;
  EXPECT_EQ(kreis(r, f, fct), -1);
  EXPECT_EQ(r.versagen, trissbreiten_brendolk::Versagen::zugueberall);
  f = Kreisfall{};
  f.wk = 0.001;
  EXPECT_EQ(kreis(r, f, fct), -1);
  EXPECT_EQ(r.versagen, trissbreiten_brendolk::Versagen::grenzeueberschritten);
  f.wk = 0.3;
  EXPECT_EQ(kreis(r, f, fct), 23);
  EXPECT_EQ(r.versagen, trissbreiten_brendolk::Versagen::keines);
}

// Hand calculation of the rectangle 0.70 x 0.70 m, z = 0.55 m, c = 0.075 m,
// bars 16 mm, C 30/37 (fctm 2.9, alpha_e = 210000 / 31900), M = 400 kNm,
// N = 100 kN, wk = 0.2 mm, start 10 cm²: h_eff = min(0.35, 2.5 * (75 + 8)
// mm) = 0.2075 m. At 30.0 cm² w = 0.20011 mm is still too wide; at 30.1 cm²
// sigma = (400 / 0.55 + 50) * 10 / 30.1 = 258.23 N/mm², rho = 2.0723 %,
// sr = min(16 * 258.23 / (3.6 * 2.9), 16 / (0.036 * 2.0723)) = 214.47 mm,
// eps = 0.92675 per mille, w = 0.19876 mm: 30.1 / 2.0106 + 0.5 = 15.47,
// 15 bars.
TEST(Rissbreiten, RechteckGegenHandrechnung) {
  trissbreiten_brendolk r;
  double fct = 0;
  int32_t n = 0;
  ASSERT_TRUE(r.RissBRechtreck(0.7, 0.7, 0.55, 0.075, 0.2, 10e-4 / 0.49, 16, 0.4, 0.1, 5, 2, fct, n));
  EXPECT_EQ(n, 15);
  EXPECT_FALSE(r.nichtmassgebend);
  EXPECT_DOUBLE_EQ(fct, 2.9);
  // A limit that the first reinforcement meets: 25 cm² of 14 mm bars,
  // 25 / 1.5394 + 0.5 = 16.74, 17 bars; a negative moment counts by its amount.
  ASSERT_TRUE(r.RissBRechtreck(0.7, 0.7, 0.55, 0.075, 0.3, 25e-4 / 0.49, 14, -0.21, -0.068, 5, 2, fct, n));
  EXPECT_EQ(n, 17);
  EXPECT_TRUE(r.nichtmassgebend);
  // Without lever arm the rectangle takes 0.75 d.
  int32_t n0 = 0, n1 = 0;
  r.RissBRechtreck(0.7, 0.7, 0.0, 0.075, 0.2, 10e-4 / 0.49, 16, 0.4, 0.1, 5, 2, fct, n0);
  r.RissBRechtreck(0.7, 0.7, 0.525, 0.075, 0.2, 10e-4 / 0.49, 16, 0.4, 0.1, 5, 2, fct, n1);
  EXPECT_EQ(n0, n1);
}

TEST(Rissbreiten, RechteckUeberlauf) {
  trissbreiten_brendolk r;
  double fct = 0;
  int32_t n = -7;
  EXPECT_FALSE(r.RissBRechtreck(0.7, 0.7, 0.55, 0.075, 0.0001, 10e-4 / 0.49, 16, 0.4, 0.1, 5, 2, fct, n));
  EXPECT_EQ(n, -7);
}

// ---- Convergence ----------------------------------------------------------------

namespace {

// An independent look at the section the last check set up: the neutral axis
// bisected here to the end of double precision, the width from the check's
// own cracked-section step.
double breitebei(trissbreiten_brendolk& r, double rho) {
  r.G4 = rho;
  r.xA = 1.0;
  if (r.RissBKreisSchritt() > 0) return 0.0;  // compressed all over
  double oben = 1e-4, unten = 1.0;
  for (int i = 0; i < 200; ++i) {
    double m = oben + (unten - oben) / 2;
    if (m <= oben || m >= unten) break;
    r.xA = m;
    (r.RissBKreisSchritt() > 0 ? oben : unten) = m;
  }
  r.xA = unten;
  r.RissBKreisSchritt();
  return r.wkloc;
}

// The ratio of n bars of dsl mm in a circle of diameter d m.
double bewehrungsgrad(int32_t n, double dsl, double d) { return n * (dsl / 1000) * (dsl / 1000) / (d * d); }

// The fewest bars whose ratio keeps wk, found by the test's own bisection
// over the ratio (0 when even 8 % does not).
int32_t unabhaengig(trissbreiten_brendolk& r, double d, double dsl, double wk, double rho0) {
  double unten = rho0, oben = 0.08;
  if (breitebei(r, oben) > wk) return 0;
  for (int i = 0; i < 60; ++i) {
    double m = (unten + oben) / 2;
    (breitebei(r, m) > wk ? unten : oben) = m;
  }
  int32_t n = std::max(1, static_cast<int32_t>(oben * d * d / ((dsl / 1000) * (dsl / 1000))) - 2);
  while (breitebei(r, bewehrungsgrad(n, dsl, d)) > wk) ++n;
  return n;
}

struct Pfahl {
  int32_t beton;
  double d, d1, m, n, wk, dsl, rho0;
};

// Runs the check and holds it against the independent count: the bars it
// gives keep the limit, and they are at most one more than needed.
void pruefe(const Pfahl& p, int32_t& anzahl, double& rho) {
  trissbreiten_brendolk r;
  double fct = 0;
  anzahl = r.RissBKreis(p.d, p.d - 2 * p.d1, p.wk, p.rho0, p.dsl, p.m, p.n, 0.00001, p.beton, 2, fct, 2);
  rho = r.G4a;
  ASSERT_GE(anzahl, 1) << "Numerischer Überlauf";
  EXPECT_LE(r.wkloc, p.wk);
  EXPECT_LE(breitebei(r, bewehrungsgrad(anzahl, p.dsl, p.d)), p.wk) << anzahl;
  if (r.nichtmassgebend) {
    EXPECT_LE(breitebei(r, p.rho0), p.wk);
    return;
  }
  const int32_t soll = unabhaengig(r, p.d, p.dsl, p.wk, p.rho0);
  EXPECT_GE(anzahl, soll);
  EXPECT_LE(anzahl, soll + 1);
}

}  // namespace

// Piles on which a search that stops at a loose equilibrium stalls: the
// width then jumps around the limit by more than the search's tolerance.
TEST(Rissbreiten, KreisKonvergiert) {
  const struct {
    Pfahl p;
    int32_t anzahl;
    double rho;
  } faelle[] = {
      {{5, 1.35, 0.063, 1.0402, -0.0876, 0.3, 12, 0.0025}, 67, 0.005222},
      {{5, 1.15, 0.081, 1.2011, -0.0279, 0.3, 16, 0.0025}, 57, 0.011001},
      {{6, 1.20, 0.090, 1.0500, 0.0, 0.25, 20, 0.0025}, 42, 0.011407},
  };
  for (const auto& f : faelle) {
    int32_t n = 0;
    double rho = 0;
    pruefe(f.p, n, rho);
    EXPECT_EQ(n, f.anzahl) << f.p.d;
    EXPECT_NEAR(rho, f.rho, 1e-6) << f.p.d;
  }
}

// A few hundred realistic piles: every one whose answer exists converges,
// and the bars it gives keep the limit.
TEST(Rissbreiten, KreisZufaelligePfaehle) {
  std::mt19937 zufall(18);
  auto gleich = [&zufall](double a, double b) { return std::uniform_real_distribution<double>(a, b)(zufall); };
  const double staebe[] = {12, 14, 16, 20, 25, 28};
  int32_t nichtmassgebend = 0;
  for (int i = 0; i < 300; ++i) {
    Pfahl p{};
    p.beton = 3 + static_cast<int32_t>(zufall() % 7);  // C 20/25 to C 50/60
    p.d = gleich(0.6, 1.5);
    p.d1 = gleich(0.05, 0.1);
    p.m = gleich(0.05, 0.8) * p.d * p.d * p.d;  // MNm
    p.n = gleich(-0.5, 0.02) * p.d * p.d;       // MN, mostly compression
    p.wk = gleich(0.2, 0.4);
    p.dsl = staebe[zufall() % 6];
    const double ac = pi * p.d * p.d / 4;
    p.rho0 = (ac < 0.5 ? 0.005 * ac : ac < 1.0 ? 25e-4 : 0.0025 * ac) / ac;
    int32_t n = 0;
    double rho = 0;
    SCOPED_TRACE(::testing::Message() << "Pfahl " << i << ": C" << p.beton << " D " << p.d << " M " << p.m
                                      << " N " << p.n << " wk " << p.wk << " ds " << p.dsl);
    pruefe(p, n, rho);
    if (rho == p.rho0) ++nichtmassgebend;
  }
  // Most of them need more steel than the minimum: the search is exercised.
  EXPECT_LT(nichtmassgebend, 150);
}
