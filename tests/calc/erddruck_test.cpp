#include "calc/erddruck.h"

#include <gtest/gtest.h>

#include <memory>

#include "calc/laermwand.h"
#include "dialogskript.h"
#include "util/mathe.h"

namespace {

constexpr double grad = 57.29577951308232;

class Korrektur : public ::testing::Test {
 protected:
  void SetUp() override {
    wand = std::make_unique<tlaermwand>();
    mylaermwand = wand.get();
    teilsicherheitskonzept = 5;
  }
  void TearDown() override { mylaermwand = nullptr; }

  // The coefficient ratios 2011 / 1987 the correction starts from.
  static void verhaeltnisse(double phi_grad, double beta_grad, double delta_grad, double& reib, double& koh) {
    double phi = phi_grad / grad, beta = -beta_grad / grad, delta = -delta_grad / grad * 0.999;
    double kpgh = 0, kpph = 0, kpch = 0;
    kpbeiwerte_2011(kpgh, kpph, kpch, phi, 0, delta, beta);
    reib = kpgh / kpgh_1987(phi, 0, delta, beta, 0, 0);
    koh = kpch / kpch_1987(phi, 0, delta, beta);
  }

  std::unique_ptr<tlaermwand> wand;
};

TEST(Erddruck, BeiwerteDerVorgaben) {
  std::string z1987, z2011;
  erddruckbeiwertezeilen(30.0, -2.0 / 3.0, 0.0, z1987, z2011);
  EXPECT_EQ(z1987, "kpgh = 5.7372   kpch = 6.9569");
  EXPECT_EQ(z2011, "kpgh = 5.0041   kpch = 5.3870");
}

TEST(Erddruck, NullReibungswinkelIn2011) {
  double kpgh = 0, kpph = 0, kpch = 0;
  EXPECT_TRUE(kpbeiwerte_2011(kpgh, kpph, kpch, 0.0, 0.0, 0.0, -0.1));
  EXPECT_DOUBLE_EQ(kpgh, 1.0);
  EXPECT_DOUBLE_EQ(kpph, 1.0);
  EXPECT_DOUBLE_EQ(kpch, 0.5 * 2 * (1 - 0.1));
}

// Where the plane sliding surface does not exist (the root's argument
// reaches 1, phi - delta + beta >= 90 degrees) the 1987 line says the formula
// does not apply instead of a pole message or a finite value without meaning.
TEST(Erddruck, Formel1987NurImGueltigkeitsbereich) {
  const struct {
    double phi, delta_phi, beta;
    const char* zeile1987;
  } faelle[] = {
      {40.0, -1.0, 0.0, "kpgh = 70.9246   kpch = "},
      {40.0, -1.0, -30.0, "Formel nicht anwendbar (keine ebene Gleitfläche)"},  // was 17.8981
      {30.0, -1.0, -30.0, "Formel nicht anwendbar (keine ebene Gleitfläche)"},  // the pole itself
      {30.0, -1.0, -29.9, "kpgh = "},
      {45.0, -0.5, 0.0, "kpgh = "},
      {45.0, -1.0, 0.0, "Formel nicht anwendbar (keine ebene Gleitfläche)"},
      {45.0, -1.0, 45.0, "kpgh = "},
  };
  for (const auto& f : faelle) {
    std::string z1987, z2011;
    erddruckbeiwertezeilen(f.phi, f.delta_phi, f.beta, z1987, z2011);
    EXPECT_EQ(z1987.rfind(f.zeile1987, 0), 0u) << f.phi << " " << f.beta << ": " << z1987;
    EXPECT_EQ(z2011.rfind("kpgh = ", 0), 0u) << z2011;
  }
  // The bounds of the formulas.
  EXPECT_TRUE(kp1987_anwendbar(30 / grad, 0, -20 / grad, 10 / grad));
  EXPECT_FALSE(kp1987_anwendbar(46 / grad, 0, -10 / grad, 0));        // phi > 45
  EXPECT_FALSE(kp1987_anwendbar(0, 0, 0, 0));                         // phi = 0
  EXPECT_FALSE(kp1987_anwendbar(30 / grad, 0, -31 / grad, 0));        // |delta| > phi
  EXPECT_FALSE(kp1987_anwendbar(30 / grad, 0, -10 / grad, 31 / grad));  // |beta| > phi
}

TEST_F(Korrektur, OhneKorrekturBeideFaktorenEins) {
  wand->mitkorrektur = 6;
  wand->korrektur_reib = 0.3L;
  wand->korrektur_kkoh = 0.4L;
  double fr = 0, fk = 0;
  erdwiderstandskorrektur(fr, fk, 20.0);
  EXPECT_EQ(fr, 1.0);
  EXPECT_EQ(fk, 1.0);
  EXPECT_EQ(wand->korrektur_reib, 1.0L);
  EXPECT_EQ(wand->korrektur_kkoh, 1.0L);
}

TEST_F(Korrektur, VorgabenSindAufEinsBegrenzt) {
  double reib = 0, koh = 0;
  verhaeltnisse(30.0, 30.0, 15.0, reib, koh);  // slope 33.69 limited to phi
  EXPECT_NEAR(reib, 1.49, 0.005);
  EXPECT_NEAR(koh, 1.68, 0.005);
  wand->mitkorrektur = 5;
  double fr = 0, fk = 0;
  erdwiderstandskorrektur(fr, fk, static_cast<double>(wand->boeschungsneigung));
  EXPECT_EQ(fr, 1.0);
  EXPECT_EQ(fk, 1.0);
}

TEST_F(Korrektur, KleinererBeiwert2011VerkleinertDenKeil) {
  wand->mitkorrektur = 5;
  wand->boeschungsneigung = 5.0L;
  double reib = 0, koh = 0;
  verhaeltnisse(30.0, 5.0, 15.0, reib, koh);
  ASSERT_LT(reib, 1.0);
  double fr = 0, fk = 0;
  erdwiderstandskorrektur(fr, fk, 5.0);
  EXPECT_DOUBLE_EQ(fr, reib);
  EXPECT_DOUBLE_EQ(fk, koh < 1.0 ? koh : 1.0);
  EXPECT_EQ(wand->korrektur_reib, static_cast<long double>(fr));
  EXPECT_EQ(wand->korrektur_kkoh, static_cast<long double>(fk));

  wand->kohaesion = 0;
  erdwiderstandskorrektur(fr, fk, 5.0);
  EXPECT_DOUBLE_EQ(fr, reib);
  EXPECT_EQ(fk, 1.0);
}

TEST_F(Korrektur, SteileBoeschungOhneAusnahme) {
  // Beyond about 49.4 degrees the 2011 slope factor of Kpph has no value.
  double kpgh = 0, kpph = 0, kpch = 0;
  EXPECT_THROW(kpbeiwerte_2011(kpgh, kpph, kpch, 60 / grad, 0, -0.2, -49.9 / grad), EInvalidArgument);
  wand->mitkorrektur = 5;
  wand->reibungswinkel = 60.0L;
  double fr = 0, fk = 0;
  EXPECT_NO_THROW(erdwiderstandskorrektur(fr, fk, 49.9));
  EXPECT_EQ(fr, 1.0);
  EXPECT_EQ(fk, 1.0);
}

// phi 60 and 44 degrees with delta = phi: beyond 45 degrees the 1987
// coefficients do not apply and the correction is left out, never clamped
// from a meaningless ratio (24.6 at a level slope); at 44 degrees the plane
// surface exists, close to its pole, and the ratio is the formulas' own.
TEST_F(Korrektur, NurWoDieFormelGilt) {
  wand->mitkorrektur = 5;
  wand->wandreibung_passiv_neu = 1.0L;
  wand->reibungswinkel = 60.0L;
  double fr = 0, fk = 0;
  for (double neigung : {0.0, 33.69, -33.69}) {
    EXPECT_FALSE(erdwiderstandskorrektur_anwendbar(*wand, neigung));
    erdwiderstandskorrektur(fr, fk, neigung);
    EXPECT_EQ(fr, 1.0);
    EXPECT_EQ(fk, 1.0);
  }
  wand->reibungswinkel = 44.0L;
  EXPECT_TRUE(erdwiderstandskorrektur_anwendbar(*wand, 0.0));
  erdwiderstandskorrektur(fr, fk, 0.0);
  double reib = 0, koh = 0;
  verhaeltnisse(44.0, 0.0, 44.0, reib, koh);
  EXPECT_NEAR(fr, reib, 1e-12);
  EXPECT_NEAR(fr, 0.013, 0.0005);
  // A rising slope in front of the pile takes the surface past its pole.
  EXPECT_FALSE(erdwiderstandskorrektur_anwendbar(*wand, -33.69));
  erdwiderstandskorrektur(fr, fk, -33.69);
  EXPECT_EQ(fr, 1.0);
}

// Input dialog items: 2 phi, 4 delta/phi, 6 beta, 8 OK, 9 Abbruch.
TEST(ErddruckDialog, PruefungenUndErgebnis) {
  terddruckbeiwertevergleichen v;
  calctest::Skript s;
  using calctest::Skript;
  s.schritte = {
      [](plat::Hwnd h) { Skript::tippe(h, 2, "45.01"), Skript::klicke(h, 8); },
      nullptr,  // the error box
      [](plat::Hwnd h) { Skript::tippe(h, 2, "45"), Skript::tippe(h, 6, "-45"), Skript::klicke(h, 8); },
      nullptr,  // the results
      [](plat::Hwnd h) { Skript::tippe(h, 4, "-1.01"), Skript::klicke(h, 8); },
      nullptr,
      [](plat::Hwnd h) { Skript::tippe(h, 4, "-0.5"), Skript::tippe(h, 6, "30"), Skript::tippe(h, 2, "20"),
                         Skript::klicke(h, 8); },
      nullptr,
      [](plat::Hwnd h) { Skript::klicke(h, 9); },
  };
  v.start();
  ASSERT_EQ(s.dialoge.size(), 9u);
  EXPECT_EQ(s.dialoge[0].titel, "Erddruckbeiwerte vergleichen");
  EXPECT_EQ(s.dialoge[0].texte.at(102), "     30.00");
  EXPECT_EQ(s.dialoge[0].texte.at(104), "   -0.6667");
  EXPECT_EQ(s.dialoge[1].titel, "Fehler");
  EXPECT_EQ(s.dialoge[1].texte.at(101), "phi <= 0.0 oder > 45.0 !");
  EXPECT_EQ(s.dialoge[2].texte.at(102), "     45.01");

  const auto& erg = s.dialoge[3];
  EXPECT_EQ(erg.titel, "Erddruckbeiwerte");
  std::vector<std::string> z = erg.zeilen();
  ASSERT_GE(z.size(), 7u);
  EXPECT_EQ(z[0], "phi = 45.00 °");
  EXPECT_EQ(z[1], "delta (passiv) = -30.00 °");
  EXPECT_EQ(z[2], "beta = -45.00 °");
  EXPECT_EQ(z[3], "DIN 4085:1987:");
  EXPECT_EQ(z[5], "DIN 4085:2011:");
  std::string z1987, z2011;
  // The ratio comes back from its edit with four decimals.
  erddruckbeiwertezeilen(45.0, -0.6667, -45.0, z1987, z2011);
  EXPECT_EQ(z[4], z1987);
  EXPECT_EQ(z[6], z2011);

  EXPECT_EQ(s.dialoge[5].texte.at(101), "abs(delta) > 1.0 !");
  EXPECT_EQ(s.dialoge[7].texte.at(101), "abs(beta) > phi !");
  EXPECT_DOUBLE_EQ(v.ophi, 20.0);
  EXPECT_DOUBLE_EQ(v.obeta, 30.0);
}

}  // namespace
