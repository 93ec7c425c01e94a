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

TEST(Erddruck, SingulaereWerteGebenDieFehlerzeile) {
  // phi - delta + beta = 90 degrees: the 1987 cohesion term divides by zero.
  std::string z1987, z2011;
  erddruckbeiwertezeilen(30.0, -1.0, -30.0, z1987, z2011);
  EXPECT_EQ(z1987, "abs(beta) zu groß");
  EXPECT_NE(z2011.find("kpgh = "), std::string::npos);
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
  EXPECT_GT(fr, 0.0);
  EXPECT_LE(fr, 1.0);
  EXPECT_GT(fk, 0.0);
  EXPECT_LE(fk, 1.0);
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
