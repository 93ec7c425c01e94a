// Steel post design: classification, resistances and result codes with the
// worked IPE 300 numbers, the result lines and their markup, the data-file
// block, the profile file and the shipped profile table, the table tools and
// the profile search.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "calc/bodin1993.h"
#include "calc/dialogskript.h"
#include "calc/laermwand.h"
#include "platform/textfile.h"
#include "testsupport.h"
#include "util/globale.h"
#include "util/zahltext.h"

namespace {

// A fresh object on the built-in table (no profile file beside the program).
class Bodin : public ::testing::Test {
 protected:
  // The constructor of t_bodin_en1993 takes its profile table by way of programmordner and
  // programmname, so both globals have to point into the empty temporary folder before make_unique
  // runs. The old values are kept first, because TearDown gives them back to the tests that
  // follow.
  void SetUp() override {
    altordner = programmordner;
    altname = programmname;
    programmordner = dir.path().string() + "/";
    programmname = "Test";
    o = std::make_unique<t_bodin_en1993>();
  }
  // The object goes before the globals change back, so its whole life lies within the temporary
  // folder.
  void TearDown() override {
    o.reset();
    programmordner = altordner;
    programmname = altname;
  }
  // Row 0 of a profile table is a placeholder and real rows start at 1. The result refers into the
  // table of o, so take a copy before a call that may append rows or load a table.
  const rbohltraeger_1993& ipe300() const { return o->bohltraeger_1993[1]; }
  // A tube uses the double-T fields: height and width both hold the outer diameter, flange and web
  // thickness both hold the wall. The 56 goes with the tube grades used here (4 and 6), as 7 goes
  // with grades 1 to 3 of the rolled double-T.
  static rbohltraeger_1993 rohr219() {
    rbohltraeger_1993 p;
    p.name = "RO 219.1*8";
    p.hoehe = p.breite_bohle = 219.1;
    p.t_flansch = p.t_steg = 8;
    p.flaeche = 53.0552;
    p.traegy = 2959.6329;
    p.wider_el = 270.1627;
    p.wider_pl = 356.6763;
    p.dpt_oder_rohr = dpu_rohr;
    p.mystahlsorten = 56;
    return p;
  }
  // Compares the start of a line, since a result line may go on after the value: "max µ = 1.177"
  // is followed by "> 1.0 !". The lines are those of the latest design run, so ask before the next
  // call of lastfallbemessen.
  bool hatzeile(const std::string& anfang) const {
    for (const std::string& s : o->textefuerlegende.lines)
      if (s.rfind(anfang, 0) == 0) return true;
    return false;
  }
  // Returns the full line for messages and exact comparisons. If there is none, the text names the
  // missing start, which makes a failed EXPECT readable.
  std::string zeilemit(const std::string& anfang) const {
    for (const std::string& s : o->textefuerlegende.lines)
      if (s.rfind(anfang, 0) == 0) return s;
    return "(keine Zeile " + anfang + ")";
  }

  tvktest::TempDir dir;
  std::string altordner, altname;
  std::unique_ptr<t_bodin_en1993> o;
};

// The slender double-T of the class-4 cases: web c/t 140, h,w / t,w 145.
rbohltraeger_1993 schlank() {
  rbohltraeger_1993 p;
  p.name = "SCHLANK";
  p.hoehe = 600;
  p.breite_bohle = 200;
  p.t_flansch = 10;
  p.t_steg = 4;
  p.radius = 10;
  // The values leave out the fillets: A = 2 * 200 * 10 + 580 * 4 = 6320 mm² = 63.2 cm², and I =
  // (200 * 600³ - 196 * 580³) / 12 = 41317 cm^4. The moduli follow from these plates too, 41317 /
  // 30 = 1377, so change the dimensions and the values together.
  p.flaeche = 63.2;
  p.traegy = 41317;
  p.wider_el = 1377;
  p.wider_pl = 1516.4;
  p.mystahlsorten = 7;
  return p;
}

// Exact section values of a rolled double-T with root fillets (mm in, cm out).
struct querschnitt {
  double a, i;
};
// Adds the four root fillets to the plain plates. A fillet is the square r * r less a quarter
// circle, area af, with its centroid at e (about 0.223 r) from the flange and web faces. The
// corrosion test uses this as an independent reference for area and second moment.
querschnitt doppelt(double h, double b, double tw, double tf, double r) {
  const double pi = 3.14159265358979323846;
  double hw = h - 2 * tf;
  double af = (1 - pi / 4) * r * r;
  double e = (10 - 3 * pi) / (12 - 3 * pi) * r;
  // Second moment of one fillet about the flange face: square r^4 / 3 less the quarter circle. The
  // circle part is first taken from its centre to its own centroid (minus A * d²) and then out to
  // the flange face (plus A * d²).
  double iface = r * r * r * r / 3 -
                 (pi * r * r * r * r / 16 - (pi * r * r / 4) * std::pow(4 * r / (3 * pi), 2) +
                  (pi * r * r / 4) * std::pow(r - 4 * r / (3 * pi), 2));
  double y = hw / 2 - e;
  double a = 2 * b * tf + hw * tw + 4 * af;
  // The outer rectangle less the two recesses beside the web gives the plates. For the fillets,
  // iface - af * e² moves to the fillet's own centroid and af * y² moves on to mid-height.
  double i = (b * h * h * h - (b - tw) * hw * hw * hw) / 12 + 4 * (iface - af * e * e + af * y * y);
  return {a / 100, i / 1e4};
}

}  // namespace

// ---------------------------------------------------------------- worked numbers

TEST_F(Bodin, BuiltInIpe300ReproducesTheWorkedNumbers) {
  // Without a profile file the table holds the one built-in row. These are ASSERTs because
  // ipe300() reads row 1 and the numbers below belong to that profile.
  ASSERT_EQ(o->anzbohltraeger_EN_1993, 1);
  ASSERT_EQ(o->aktbohltraeger_1993.name, "IPE 300");
  rbohltraeger_1993 p = ipe300();
  bool schub = true;
  int32_t ks = 0, kf = 0;
  // Here N comes before M (-100 kN, 500 kNm), while lastfallbemessen takes M, V, N and then the
  // buckling length. Compression is negative.
  EXPECT_EQ(o->klasseermitteln(1, 1, schub, ks, kf, -100, 500, p), 1);
  EXPECT_FALSE(schub);
  EXPECT_EQ(ks, 1);
  EXPECT_EQ(kf, 1);
  // Flange (150 - 7.1 - 2 * 15) / 2 / 10.7 = 5.28 and web (300 - 2 * 10.7 - 2 * 15) / 7.1 = 35.01:
  // the straight parts between the fillets.
  EXPECT_NEAR(p.ctw_wert_flansch, 5.28, 0.005);
  EXPECT_NEAR(p.ctw_wert_steg, 35.01, 0.005);
  // Share of the web under compression in the plastic state: 0.5 * (1 + 100000 / (248.6 * 7.1 *
  // 235)) = 0.621. It gives the class 1 limit 396 / (13 * alpha - 1) = 56.0, and the web with
  // 35.01 stays well below it.
  double alpha = t_bodin_en1993::getalpha(p, -100, 235);
  EXPECT_NEAR(alpha, 0.621, 0.0005);
  EXPECT_NEAR(396.0 / (13 * alpha - 1), 56.0, 0.05);
  // Mpl,Rd = 628 cm³ * 23.5 kN/cm² / 100 = 147.6 kNm. Vpl,Rd rests on the shear area 53.8 - 2 * 15
  // * 1.07 + (0.71 + 2 * 1.5) * 1.07 = 25.67 cm², times 23.5 / sqrt(3) = 348.3 kN.
  EXPECT_NEAR(o->getmplrd(1, 1, 1, p), 147.6, 0.05);
  EXPECT_NEAR(o->getvplrd(1, 1, p), 348.3, 0.05);
  // Buckling curve a with 0.21 at lambda 1.0: phi = 0.5 * (1 + 0.21 * 0.8 + 1) = 1.084, chi = 1 /
  // (1.084 + sqrt(1.084² - 1)) = 0.6656.
  EXPECT_NEAR(o->getchi(1, p, 1.0), 0.6656, 0.00005);

  // The default situation "max M" (500 kNm) exceeds Mpl,Rd.
  double mu = 0;
  EXPECT_EQ(o->lastfallbemessen(1, false, p, mu, o->moment_d_arr[1], o->querkraft_d_arr[1], o->normalkraft_d_arr[1],
                                o->knicklaenge_arr[1]),
            8);
  EXPECT_TRUE(hatzeile("Mpl,Rd = 147.6 kN·m"));
  EXPECT_TRUE(hatzeile("M,Ed > Mpl,Rd !"));

  // A moment it carries: lambda 0.854 in the interaction lines.
  EXPECT_EQ(o->lastfallbemessen(1, false, p, mu, 100, 50, -100, 10), 0);
  // Ncr = pi² * 21000 * 8356 / 1000² = 1732 kN for the length of 10 m and Npl = 53.8 * 23.5 = 1264
  // kN, so lambda = sqrt(1264 / 1732) = 0.854.
  EXPECT_TRUE(hatzeile("lambda = 0.854")) << zeilemit("lambda");
  EXPECT_TRUE(hatzeile("Vpl,Rd = 348.3 kN"));
  EXPECT_NEAR(mu, 0.971, 0.001);
  // The full line is compared, so the printed figure has to come from the returned mu, and nothing
  // may follow it while the profile carries the load.
  EXPECT_EQ(zeilemit("max µ"), "max µ = " + reellzahltext(1, 3, mu));
}

// ---------------------------------------------------------------- result codes

TEST_F(Bodin, ResultCodesOfOneSituation) {
  enum profil { ipe, duenn, rohr };
  // One row is one call of lastfallbemessen: grade and the two switches go into the object, loads
  // and length (M, V, N, L) go in as arguments. A null zeile means that the row checks the code
  // alone.
  struct fall {
    const char* was;
    profil welches;
    int32_t guete;
    uint8_t plastisch, reduzieren;
    double m, v, n, l;
    int32_t code;
    const char* zeile;  // a line the design must write
  };
  // The loads are chosen so that the wanted check is the one that decides. M = 140 is below Mpl,Rd
  // = 147.6 and fails through V = 300, which is more than half of 348.3. M = 110 on the IPE gives
  // 0.114 + 0.943 plastically (code 3); elastically the moment share grows by Wpl / Wel = 628 /
  // 557 to 1.063, which makes 1.177 (code 9).
  const fall faelle[] = {
      {"carried", ipe, 1, 5, 5, 100, 50, -100, 10, 0, "max µ = 0.971"},
      {"tension skips buckling", ipe, 1, 5, 5, 100, 50, 100, 10, 0, "N,Ed > 0.0 (Zug)"},
      {"N,Ed = 0 counts as tension but is too small to buckle", ipe, 1, 5, 5, 100, 50, 0, 10, 0,
       "N,Ed / Ncr = 0.000 <= 0.04"},
      {"tube: n > 1 makes M,N,Rd negative", rohr, 4, 5, 5, 10, 0, -1300, 1, 1, "M,Rd < 0.0!"},
      {"plastic buckling fails", ipe, 1, 5, 5, 110, 50, -100, 10, 3, "µ = 0.114 + 0.943 = 1.057 > 1,0"},
      {"shear reduces M,Rd below M,Ed", ipe, 1, 5, 5, 140, 300, -10, 1, 4, "M,V,Rd < Mpl,Rd -> M,V,Rd maßgebend"},
      {"tube: normal force reduces M,Rd below M,Ed", rohr, 4, 5, 5, 80, 0, -600, 1, 4,
       "M,N,Rd < Mpl,Rd -> M,N,Rd maßgebend"},
      {"grade not available", ipe, 4, 5, 5, 100, 50, -100, 10, 5, nullptr},
      {"class 4 refused", duenn, 1, 5, 6, 0, 0, -500, 20, 6, nullptr},
      {"M,Ed > Mpl,Rd", ipe, 1, 5, 5, 150, 0, -100, 10, 8, "M,Ed > Mpl,Rd !"},
      {"elastic buckling failure ends as mu > 1", ipe, 1, 6, 5, 110, 50, -100, 10, 9, "max µ = 1.177 > 1.0 !"},
      {"reduced yield strength cannot buckle", duenn, 1, 5, 5, 0, 0, -500, 20, 10, "fy,red < 235.0 kN/mm² !"},
  };
  for (const fall& f : faelle) {
    SCOPED_TRACE(f.was);
    // The object is shared by the rows, so each row sets the grade and both switches again;
    // otherwise a row would run with what the one before left behind.
    o->nrstahlguete = f.guete;
    // 5 designs plastically and 6 elastically. In the next switch 5 lets a class 4 section go on
    // with a reduced yield strength and 6 refuses it with code 6; the slender profile appears once
    // with each.
    o->klasse2profil_pl_el = f.plastisch;
    o->suche_fyk_red_kl4_kl3_nehmen = f.reduzieren;
    double mu = 0;
    EXPECT_EQ(o->lastfallbemessen(1, false, f.welches == duenn ? schlank() : f.welches == rohr ? rohr219() : ipe300(), mu, f.m, f.v, f.n, f.l),
              f.code);
    // A null pointer must not reach hatzeile, which would build a std::string from it.
    if (f.zeile) {
      EXPECT_TRUE(hatzeile(f.zeile)) << f.zeile;
    }
  }
}

TEST_F(Bodin, ClassFourWithReducedYieldStrengthAndSlenderWebWithoutStress) {
  // Class 4 taken with the reduced yield strength, designed elastically: "Kl. 4 -> Kl. 3".
  double mu = 0;
  o->klasse2profil_pl_el = 6;
  EXPECT_EQ(o->lastfallbemessen(1, false, schlank(), mu, 0, 0, -100, 5), 0);
  // The reduction is kept per situation, indexed from 1, with 5 meaning that the reduced value
  // applies. In pure compression the class 3 limit 42 * eps asks for eps >= 140 / 42 = 3.33, so fy
  // may be at most 235 / 3.33² = 21.15; the design ends just below, at 21.05.
  EXPECT_EQ(o->fyk_red_kl4_kl3_nehmen[1], 5);
  EXPECT_NEAR(o->fyk_red_kl4_kl3[1], 21.05, 0.01);
  EXPECT_TRUE(hatzeile("Bemessung nach EC 3 (el.-el.)"));
  EXPECT_TRUE(hatzeile("fy = 21.1 N/mm² (Kl. 4 -> Kl. 3)")) << zeilemit("fy =");  // 21.05 as read

  // The shear-buckling limit alone makes a class-1 web class 4.
  rbohltraeger_1993 p = schlank();
  p.t_steg = 7.0;  // c/t 80: class 1 under tension, h,w / t,w 82.9 > 72
  bool schub = false;
  int32_t ks = 0, kf = 0;
  // The first design left situation 1 at 5 with its reduced strength. Back at 6, the call below
  // judges the section with the strength of the grade itself.
  o->fyk_red_kl4_kl3_nehmen[1] = 6;
  EXPECT_EQ(o->klasseermitteln(1, 1, schub, ks, kf, 500, 0, p), 4);
  EXPECT_TRUE(schub);

  // No moment and no normal force: both edge stresses vanish, class -1, elastic branch.
  EXPECT_EQ(o->lastfallbemessen(1, false, schlank(), mu, 0, 0, 0, 10), 0);
  EXPECT_TRUE(hatzeile("Klasse: -1"));
  EXPECT_TRUE(hatzeile("Bemessung nach EC 3 (el.-el.)"));
}

TEST_F(Bodin, ChiAndTheCurveOfTheGrades) {
  rbohltraeger_1993 p = ipe300();
  for (double l : {0.2000001, 0.5, 1.0, 2.5}) EXPECT_LE(o->getchi(1, p, l), 1.0);
  // At lambda = 0.2 the curve starts with exactly 1: phi = 0.5 * (1 + 0 + 0.04) = 0.52 and 1 /
  // (0.52 + sqrt(0.2704 - 0.04)) = 1 / (0.52 + 0.48). The tiny excess over 0.2 makes the curve
  // formula itself count.
  EXPECT_NEAR(o->getchi(1, p, 0.2000001), 1.0, 1e-6);
  o->nrstahlguete = 3;  // S 460 takes curve a0 ...
  // Curve a0 has 0.13 in place of 0.21, which lifts chi at lambda 1.0 from 0.666 to about 0.725.
  double a0 = o->getchi(1, p, 1.0);
  EXPECT_GT(a0, 0.6656);
  o->fyk_red_kl4_kl3_nehmen[1] = 5;  // ... but with fy reduced to 420 that of S 235
  o->fyk_red_kl4_kl3[1] = 420.0;
  EXPECT_NEAR(o->getchi(1, p, 1.0), 0.6656, 0.00005);
  // A grade can have a name and still no values: number 9 has its text, but getfy and getepsilon
  // answer -1. Code that calculates with them has to rule out -1 first.
  EXPECT_EQ(t_bodin_en1993::getstahlname(9), "S 355 J");
  EXPECT_EQ(o->getfy(0, 9), -1.0);
  EXPECT_EQ(o->getepsilon(0, 9), -1.0);
  // The names come in one string with a carriage return after each one, the last included.
  EXPECT_EQ(t_bodin_en1993::lieferbarestahlsorten(p), "S 235\rS 355\rS 460\r");
}

TEST_F(Bodin, StoppedDesignLeavesNoStaleLines) {
  double mu = 0;
  o->lastfallbemessen(1, false, ipe300(), mu, 100, 50, -100, 10);
  // The first design must have filled the list, or the single line expected further down would
  // prove nothing about clearing it.
  ASSERT_GT(o->getanztextzeilen(), 20);
  o->nrstahlguete = 5;
  EXPECT_EQ(o->lastfallbemessen(1, false, ipe300(), mu, 100, 50, -100, 10), 5);
  // Only the reason stands, as its box gives it.
  ASSERT_EQ(o->getanztextzeilen(), 1);
  EXPECT_EQ(o->gettext(1, false).rfind("Das Profil IPE 300 ist nicht lieferbar in der Stahlgüte: ", 0), 0u);
  // The positive mu of the first design is overwritten as well, so a caller can't mistake an old
  // utilisation for that of the stopped design.
  EXPECT_EQ(mu, -1.0);
}

// ---------------------------------------------------------------- take-over and self-weight

TEST_F(Bodin, TakeOverFromTheWallAndOwnSelfWeight) {
  tlaermwand w;
  w.max_moment = 315.07L;
  w.x0 = 1.87L;
  w.tief = 4.17L;
  w.deltatief = 0.83L;
  w.hkraft_eingabe_staen = 2.0L;
  w.hkraft_eingabe_verke = 52.6L;
  w.vkraft_eingabe_verke = 10.0L;
  w.vkraft_eingabe_staen = 50.0L;
  w.gamma_g = 1.35L;
  w.gamma_q = 1.5L;
  // lastenuebernehmen finds the wall through the global pointer mylaermwand. w lives on the stack
  // of this test, so the old pointer goes back right after the call.
  tlaermwand* alt = mylaermwand;
  mylaermwand = &w;
  // To be set before the loads are taken over. With this value the moment arrives unchanged, while
  // the shear and normal forces get gamma_g and gamma_q from the wall.
  teilsicherheitskonzept = 5;
  o->lastenuebernehmen();
  mylaermwand = alt;

  // Weight in kN per metre from the area in cm²: 53.8 * 0.001 * 7.85 = 0.422. The factor is 78.5
  // kN/m³ times 1e-4 m² per cm².
  const double g = 53.8 * 0.001 * 7.85;
  EXPECT_NEAR(o->moment_d_arr[1], 315.07, 1e-9);
  EXPECT_EQ(o->moment_d_arr[2], 0.0);
  EXPECT_EQ(o->moment_d_arr[3], 0.0);
  for (size_t i = 1; i <= 3; ++i) {
    // Shear is the same in the three situations: 1.35 * 2.0 + 1.5 * 52.6 = 81.6 kN. The buckling
    // length is 1.4 times the whole embedment, 1.4 * (4.17 + 0.83) = 7.0 m.
    EXPECT_NEAR(o->querkraft_d_arr[i], 1.35 * 2.0 + 1.5 * 52.6, 1e-9);
    EXPECT_NEAR(o->knicklaenge_arr[i], 1.4 * 5.0, 1e-9);
  }
  // The situations differ in the length of post whose weight counts: down to x0 = 1.87 m, none,
  // and the full 5.0 m. That gives about -82.07, -81.00 and -83.85 kN.
  EXPECT_NEAR(o->normalkraft_d_arr[1], -(1.35 * 10 + 1.35 * (50 + g * 1.87)), 1e-9);
  EXPECT_NEAR(o->normalkraft_d_arr[2], -(1.35 * 10 + 1.35 * 50), 1e-9);
  EXPECT_NEAR(o->normalkraft_d_arr[3], -(1.35 * 10 + 1.35 * (50 + g * 5.0)), 1e-9);

  // Another profile carries its own weight, not that of the profile taken over with.
  rbohltraeger_1993 schwer = ipe300();
  schwer.flaeche = 149.1;
  const double gs = 149.1 * 0.001 * 7.85;
  // normalkraftfuer corrects the stored force by the difference in weight to the profile taken
  // over with. The same profile changes nothing, and neither does situation 2 with its length of
  // zero. The heavier one has 1.170 kN/m, so situation 3 goes from -83.85 to about -88.90 kN.
  EXPECT_NEAR(o->normalkraftfuer(3, ipe300()), o->normalkraft_d_arr[3], 1e-12);
  EXPECT_NEAR(o->normalkraftfuer(3, schwer), -(1.35 * 10 + 1.35 * (50 + gs * 5.0)), 1e-9);
  EXPECT_NEAR(o->normalkraftfuer(2, schwer), o->normalkraft_d_arr[2], 1e-12);
}

// ---------------------------------------------------------------- legend markup

TEST(BodinMarkup, LegendLinesGetTheirMarkup) {
  struct fall {
    const char* roh;
    const char* markup;
  };
  // \t opens a subscript, \h a raised part, and \2 stands before the letter that replaces gamma,
  // sig, eps, lambda or chi; \e closes each of them. "fy" becomes f with subscript y before a
  // slash, but the line with "fy,red" has to come through untouched.
  const fall faelle[] = {
      {"gamma,M0 = 1.00  / gamma,M1 = 1.10", "\\2g\\e\\tM0\\e = 1.00  / \\2g\\e\\tM1\\e = 1.10"},
      {"sig,Rd = fy / gam,M0 = 23.50 kN/cm²", "\\2s\\e\\tRd\\e = f\\ty\\e / \\2g\\e\\tM0\\e = 23.50 kN/cm²"},
      {"fy,red < 235.0 kN/mm² !", "fy,red < 235.0 kN/mm² !"},
      {"W,pl = 628.0 cm³ / I = 8356.0 cm^4", "W\\tpl\\e = 628.0 cm³ / I = 8356.0 cm\\h4\\e"},
      {"M,N,Rd < M,V,Rd -> M,N,Rd maßgebend", "M\\tN,Rd\\e < M\\tV,Rd\\e -> M\\tN,Rd\\e maßgebend"},
      {"eps = 1.000", "\\2e\\e = 1.000"},
      {"lambda = 0.8544 -> chi = 0.7634", "\\2l\\e = 0.8544 -> \\2c\\e = 0.7634"},
  };
  for (const fall& f : faelle) EXPECT_EQ(t_bodin_en1993::legendenmarkup(f.roh), f.markup) << f.roh;

  std::string viele;
  // 23 equal names against a ceiling of 21 replacements: the last two must stay as plain text,
  // which the eight characters at the end show.
  for (int i = 0; i < 23; ++i) viele += "Ncr ";
  std::string m = t_bodin_en1993::legendenmarkup(viele);
  size_t n = 0;
  for (size_t k = m.find("N\\tcr\\e"); k != std::string::npos; k = m.find("N\\tcr\\e", k + 1)) ++n;
  EXPECT_EQ(n, 21u);
  EXPECT_EQ(m.substr(m.size() - 8), "Ncr Ncr ");
}

TEST_F(Bodin, GettextCountsFromOne) {
  double mu = 0;
  o->lastfallbemessen(1, false, ipe300(), mu, 100, 50, -100, 10);
  // The second argument chooses between the plain line and the one with markup. Numbers outside 1
  // to getanztextzeilen() give an empty string, so a drawing loop that runs one too far does no
  // harm.
  EXPECT_EQ(o->gettext(2, false), "M,Ed = 100.0 kN·m");
  EXPECT_EQ(o->gettext(2, true), "M\\tEd\\e = 100.0 kN·m");
  EXPECT_EQ(o->gettext(0, false), "");
  EXPECT_EQ(o->gettext(o->getanztextzeilen() + 1, true), "");
}

// ---------------------------------------------------------------- data-file block

TEST_F(Bodin, DataBlockRoundTrip) {
  double mu = 0;
  o->nrstahlguete = 2;
  o->klasse2profil_pl_el = 6;
  // Entry 0 is unused; situations 1 to 3 follow. The fractions are exact in binary, so the loaded
  // arrays can be compared with == below.
  o->moment_d_arr = {0, 1.5, -2.25, 3};
  o->normalkraft_d_arr = {0, -10, -20.125, -30};
  o->gamma_m1 = 1.15;
  o->optimalesprofilfinden = 6;
  // Run for the result lines, which belong to the block and must come back unchanged.
  o->lastfallbemessen(1, false, ipe300(), mu, 100, 50, -100, 10);
  const std::string datei = dir.file("block.txt");
  {
    plat::TextFile f;
    f.create(datei);
    EXPECT_TRUE(o->save(f));
    f.close();
  }
  // Read raw to pin the layout: lines end in CR LF, so getline leaves the \r, and reals have 15
  // significant digits, a four-digit exponent and a leading blank in place of a plus sign.
  std::ifstream roh(datei);
  std::string z1, z2, z3, z4;
  std::getline(roh, z1);
  std::getline(roh, z2);
  std::getline(roh, z3);
  std::getline(roh, z4);
  EXPECT_EQ(z1, "1 # 6 # \r");
  EXPECT_EQ(z4, " 1.00000000000000E+0002\r");

  // A second object does the loading, so a value that save left out can't be hidden by what o
  // still holds.
  t_bodin_en1993 b;
  b.null();
  plat::TextFile f;
  f.openRead(datei);
  EXPECT_TRUE(b.load(f));
  EXPECT_EQ(b.nrstahlguete, 2);
  EXPECT_EQ(b.klasse2profil_pl_el, 6);
  EXPECT_EQ(b.optimalesprofilfinden, 6);
  EXPECT_EQ(b.moment_d_arr, o->moment_d_arr);
  EXPECT_EQ(b.normalkraft_d_arr, o->normalkraft_d_arr);
  EXPECT_EQ(b.gamma_m1, 1.15);
  EXPECT_EQ(b.textefuerlegende.lines, o->textefuerlegende.lines);
  EXPECT_TRUE(t_bodin_en1993::sindgleich(b.aktbohltraeger_1993, o->aktbohltraeger_1993));
  // The profile of the block is already in the built-in table. It has to be found there and
  // chosen, not appended as a second row.
  EXPECT_EQ(b.anzbohltraeger_EN_1993, 1);
  EXPECT_EQ(b.nrprofil, 1);
}

namespace {

// Builds a block whose profile is missing from the built-in table. The argument supplies the count
// of situations and their lines (M, V, N, length), so a test can send wrong counts between
// otherwise sound parts; the two result lines with their own count follow.
std::string block(const std::string& situationen) {
  return "7 # 5 # \n1\n5\n 1.0E+0002\n 1.0E+0002\n-1.0E+0002\n 1.0E+0001\n 1.0E+0000\n 1.1E+0000\n"
         "RO 219.1*8\n   27.3875   219.1000   219.1000     8.0000     8.0000     0.0000    53.0552      270.1627"
         "      356.6763     2959.6329 1 56\n" +
         situationen + "2\nerste Zeile\nzweite Zeile\n";
}

}  // namespace

TEST_F(Bodin, DataBlockCountsAndUnknownProfile) {
  const std::string datei = dir.file("b.txt");
  auto laden = [&](const std::string& inhalt) {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is opened for reading. Binary mode keeps the line ends as given.
    std::ofstream(datei, std::ios::binary) << inhalt;
    plat::TextFile f;
    f.openRead(datei);
    return o->load(f);
  };
  // One situation only: the others read as zero. The profile is not in the
  // table: it is appended and chosen.
  ASSERT_TRUE(laden(block("1\n 5.0 6.0 -7.0 8.0\n")));
  // The line "5.0 6.0 -7.0 8.0" spreads over four arrays: 5 is the moment and 8 the buckling
  // length of situation 1.
  EXPECT_EQ(o->moment_d_arr, (std::vector<double>{0, 5, 0, 0}));
  EXPECT_EQ(o->knicklaenge_arr, (std::vector<double>{0, 8, 0, 0}));
  EXPECT_EQ(o->anzbohltraeger_EN_1993, 2);
  EXPECT_EQ(o->nrprofil, 2);
  EXPECT_EQ(o->bohltraeger_1993[2].dpt_oder_rohr, dpu_rohr);
  EXPECT_EQ(o->bohltraeger_1993[2].mystahlsorten, 56);
  EXPECT_EQ(o->textefuerlegende.lines, (std::vector<std::string>{"erste Zeile", "zweite Zeile"}));
  // Loading it again finds the row.
  ASSERT_TRUE(laden(block("3\n1 1 1 1\n2 2 2 2\n3 3 3 3\n")));
  EXPECT_EQ(o->anzbohltraeger_EN_1993, 2);
  EXPECT_EQ(o->querkraft_d_arr, (std::vector<double>{0, 1, 2, 3}));

  // A profile value with more digits than the file writes: after a save the
  // block loads back onto the same row instead of adding it again.
  std::string lang = block("1\n 5.0 6.0 -7.0 8.0\n");
  // Changes the first of the two 219.1000 values of the profile line. The extra digits are lost
  // when the block is saved with four decimals, so the loaded row and the saved text no longer
  // agree exactly.
  lang.replace(lang.find("219.1000"), 8, "219.100012345678");
  ASSERT_TRUE(laden(lang));
  const int32_t zeilen = o->anzbohltraeger_EN_1993, nr = o->nrprofil;
  // The second round saves what the first one loaded, so a row that drifts a little with each save
  // would show up as well.
  for (int runde = 0; runde < 2; ++runde) {
    const std::string gespeichert = dir.file("gespeichert.txt");
    {
      plat::TextFile f;
      f.create(gespeichert);
      ASSERT_TRUE(o->save(f));
      f.close();
    }
    plat::TextFile f;
    f.openRead(gespeichert);
    ASSERT_TRUE(o->load(f));
    EXPECT_EQ(o->anzbohltraeger_EN_1993, zeilen);
    EXPECT_EQ(o->nrprofil, nr);
  }

  // Counts that cannot be right are refused before anything is sized or changed.
  o->nrstahlguete = 4;
  // The last entry announces two situations and brings one. The reader then meets the count of
  // result lines, a lone 2, where four numbers should stand.
  for (const char* falsch : {"-1\n", "2000000000\n", "x\n", "2\n1 1 1 1\n"}) {
    SCOPED_TRACE(falsch);
    EXPECT_THROW(laden(block(falsch)), plat::IoError);
    EXPECT_EQ(o->nrstahlguete, 4);
  }
}

// ---------------------------------------------------------------- profile file

// Appending a full file to a table keeps the table within what its own file
// may hold: 127 rows plus 5000 would be written and then refused.
TEST_F(Bodin, AnhaengenHaeltDieGrenzeDerTabelle) {
  // A table starts with the placeholder row 0, so its size is one more than its count of profiles.
  // The count travels separately and both have to stay in step.
  tbohltraeger_1993 voll(1);
  for (int32_t i = 0; i < t_bodin_en1993::maxprofile; ++i) voll.push_back(ipe300());
  const std::string datei = dir.file("voll.tbw_qrv");
  o->profdateischreiben(datei, t_bodin_en1993::maxprofile, voll);

  tbohltraeger_1993 b(1);
  for (int i = 0; i < 127; ++i) b.push_back(ipe300());
  int32_t n = 127;
  EXPECT_THROW(o->profdateilesen(datei, true, n, b), plat::IoError);
  // After the refusal both the count and the table are as before: 127 profiles and the placeholder
  // make 128 entries.
  EXPECT_EQ(n, 127);
  EXPECT_EQ(b.size(), 128u);
  // Replacing takes the full file, appending to an empty table too.
  EXPECT_TRUE(o->profdateilesen(datei, false, n, b));
  EXPECT_EQ(n, t_bodin_en1993::maxprofile);
  // A table that full is written and read back.
  o->profdateischreiben(dir.file("wieder.tbw_qrv"), n, b);
  EXPECT_TRUE(o->profdateilesen(dir.file("wieder.tbw_qrv"), false, n, b));
}

// ---------------------------------------------------------------- profile file

TEST_F(Bodin, ProfileFileRoundTripHeaderAndHalfWayFailure) {
  tbohltraeger_1993 t(1);
  t.push_back(ipe300());
  t.back().ctw_wert_steg = 35.0141;
  rbohltraeger_1993 r;
  r.name = "RO 406.4*6";
  r.hoehe = r.breite_bohle = 406.4;
  r.t_flansch = r.t_steg = 6;
  r.flaeche = 75.4;
  r.traegy = 14910;
  r.wider_el = 734;
  r.wider_pl = 952;
  r.dpt_oder_rohr = dpu_rohr;
  r.mystahlsorten = 56;
  t.push_back(r);
  const std::string datei = dir.file("p.tbw_qrv");
  o->profdateischreiben(datei, 2, t);

  int32_t n = 0;
  // Left empty on purpose: replacing builds the table itself, placeholder row included.
  tbohltraeger_1993 b;
  ASSERT_TRUE(o->profdateilesen(datei, false, n, b));
  ASSERT_EQ(n, 2);
  EXPECT_TRUE(t_bodin_en1993::sindgleich(b[1], t[1]));
  EXPECT_TRUE(t_bodin_en1993::sindgleich(b[2], t[2]));
  // Checked separately, because sindgleich ignores the c/t values.
  EXPECT_EQ(b[1].ctw_wert_steg, 35.0141);
  // Appending gives rows n+1..n+m.
  ASSERT_TRUE(o->profdateilesen(datei, true, n, b));
  EXPECT_EQ(n, 4);
  EXPECT_EQ(b[4].name, "RO 406.4*6");

  std::ifstream roh(datei);
  std::string zeile;
  std::getline(roh, zeile);
  EXPECT_EQ(zeile, "Bohltraeger_EN_1993 V1.0\r");
  // The heading is followed by the number of profiles, then two lines per profile, name and
  // values. These three reads step over count and name to the values of the first row.
  std::getline(roh, zeile);
  std::getline(roh, zeile);
  std::getline(roh, zeile);
  // The order in the file is c/t of the web, width, height, flange, web, radius, area, elastic and
  // plastic modulus, second moment, type and grades. Width stands before height and the moduli
  // before the second moment, unlike in the text import.
  EXPECT_EQ(zeile,
            "   35.0141   150.0000   300.0000    10.7000     7.1000    15.0000    53.8000     557.0000     628.0000  "
            "  8356.0000 0 7\r");

  // The data file writes a tube as 1: it reads as a tube all the same.
  std::ofstream(dir.file("eins.tbw_qrv")) << "Bohltraeger_EN_1993 V1.0\n1\nR\n1 2 3 4 5 6 7 8 9 10 1 56\n";
  ASSERT_TRUE(o->profdateilesen(dir.file("eins.tbw_qrv"), false, n, b));
  EXPECT_EQ(n, 1);
  EXPECT_EQ(b[1].dpt_oder_rohr, dpu_rohr);

  // A wrong first line and a file that breaks off both leave the table alone.
  std::ofstream(dir.file("falsch.tbw_qrv")) << "Bohltraeger V0.9\n1\nR\n1 2 3 4 5 6 7 8 9 10 1 56\n";
  std::ofstream(dir.file("halb.tbw_qrv")) << "Bohltraeger_EN_1993 V1.0\n3\nA\n1 2 3 4 5 6 7 8 9 10 0 7\nB\n1 2 x\n";
  std::ofstream(dir.file("kurz.tbw_qrv")) << "Bohltraeger_EN_1993 V1.0\n3\nA\n1 2 3 4 5 6 7 8 9 10 0 7\n";
  std::ofstream(dir.file("null.tbw_qrv")) << "Bohltraeger_EN_1993 V1.0\n0\n";
  // A foreign heading is answered with false, while a file with the right heading and unusable
  // contents throws. Bad number, missing rows and a count of zero all take the second way.
  EXPECT_FALSE(o->profdateilesen(dir.file("falsch.tbw_qrv"), false, n, b));
  EXPECT_THROW(o->profdateilesen(dir.file("halb.tbw_qrv"), false, n, b), plat::IoError);
  EXPECT_THROW(o->profdateilesen(dir.file("kurz.tbw_qrv"), false, n, b), plat::IoError);
  EXPECT_THROW(o->profdateilesen(dir.file("null.tbw_qrv"), false, n, b), plat::IoError);
  EXPECT_EQ(n, 1);
  // Placeholder and row "R" of the last good load: the failed reads before did not touch count or
  // table, even where the first row of the file was fine.
  EXPECT_EQ(b.size(), 2u);
  EXPECT_EQ(b[1].name, "R");

  // A name longer than the editor takes (the file is in Windows-1252), or a
  // line longer than any: refused
  // with its line, and the loading user is told why.
  const std::string zeilen[] = {"Bohltraeger_EN_1993 V1.0", "1", "", "1 2 3 4 5 6 7 8 9 10 0 7"};
  struct Lang {
    std::string name, grund;
  };
  // \xDF is the single byte for ß in Windows-1252, so the first name has 60 + 1 = 61 characters.
  // The limit counts characters, not the bytes of the converted text, in which ß takes two.
  for (const Lang& l : {Lang{std::string(60, 'P') + "\xDF", "Zeile 3: Profilname mit 61 Zeichen (höchstens 60)"},
                        Lang{std::string(10u << 20, 'P'), "Zeile 3: Zeile länger als 65536 Zeichen"}}) {
    std::ofstream(dir.file("lang.tbw_qrv")) << zeilen[0] << "\n" << zeilen[1] << "\n" << l.name << "\n" << zeilen[3] << "\n";
    // Caught by hand and not with EXPECT_THROW, since the text of the exception is compared and
    // has to carry the line number.
    try {
      o->profdateilesen(dir.file("lang.tbw_qrv"), false, n, b);
      ADD_FAILURE() << l.grund;
    } catch (const plat::IoError& e) {
      EXPECT_EQ(std::string(e.what()), l.grund);
    }
    // The user's load: the box names the line and the reason.
    calctest::Skript s;
    const bodin_dateidialog vorher = bodin_dateiwaehlen;
    // Stands in for the file dialog: it accepts and leaves the names alone, so profload takes the
    // file preset in profname.
    bodin_dateiwaehlen = [](std::string&, std::string&) { return true; };
    o->profname = dir.file("lang.tbw_qrv");
    int32_t m = 0;
    tbohltraeger_1993 c;
    EXPECT_FALSE(o->profload(false, false, m, c));
    bodin_dateiwaehlen = vorher;
    ASSERT_EQ(s.dialoge.size(), 1u);
    ASSERT_GE(s.dialoge[0].zeilen().size(), 2u);
    EXPECT_EQ(s.dialoge[0].zeilen()[0], "Datei ungeeignet !");
    EXPECT_EQ(s.dialoge[0].zeilen()[1], l.grund);
  }
  // 59 letters and the ß make exactly 60 characters, the longest name still taken. It comes back
  // as UTF-8.
  std::ofstream(dir.file("genau.tbw_qrv")) << zeilen[0] << "\n1\n" << std::string(59, 'P') << "\xDF\n" << zeilen[3] << "\n";
  ASSERT_TRUE(o->profdateilesen(dir.file("genau.tbw_qrv"), false, n, b));
  EXPECT_EQ(b[1].name, std::string(59, 'P') + "ß");
  // Puts row "R" back, which the start-up cases below expect to survive.
  ASSERT_TRUE(o->profdateilesen(dir.file("eins.tbw_qrv"), false, n, b));

  // At start-up the reader stays silent and keeps what it has.
  tvktest::Responder antw;
  // The third file does not exist. A missing file, a foreign one and a broken one must look the
  // same at start-up: false, no box, table kept.
  for (const char* name : {"falsch.tbw_qrv", "halb.tbw_qrv", "fehlt.tbw_qrv"}) {
    o->profname = dir.file(name);
    EXPECT_FALSE(o->profload(true, false, n, b));
    EXPECT_EQ(b[1].name, "R");
  }
  EXPECT_TRUE(antw.boxes.empty());
}

TEST(BodinShippedTable, LoadedAtStartAndTrueToPublishedValues) {
  std::string altordner = programmordner, altname = programmname;
  // The constructor reads the table that lies beside the program, so the globals matter for that
  // one line. They go back before the first ASSERT, which could leave the test early.
  programmordner = std::string(TVK_TEST_DATA) + "/../../resources/";
  programmname = "Kestramond M DADA-Lsw 2018";
  t_bodin_en1993 o;
  programmordner = altordner;
  programmname = altname;
  // More than 100 rows rules out that the object fell back on its single built-in profile.
  ASSERT_GT(o.anzbohltraeger_EN_1993, 100);
  EXPECT_EQ(o.nrprofil, 1);
  EXPECT_TRUE(t_bodin_en1993::sindgleich(o.aktbohltraeger_1993, o.bohltraeger_1993[1]));

  struct veroeffentlicht {
    const char* name;
    double a, i, wel, wpl;
  };
  const veroeffentlicht werte[] = {
      {"IPE 300", 53.8, 8356, 557, 628},        {"IPE 80", 7.64, 80.1, 20.0, 23.2},
      {"HEA 200", 53.8, 3692, 389, 430},        {"HEA 1000", 346.8, 553800, 11190, 12820},
      {"HEB 300", 149.1, 25170, 1678, 1869},    {"HEB 100", 26.0, 450, 89.9, 104},
      {"HEM 300", 303.1, 59200, 3482, 4078},    {"HEM 100", 53.2, 1143, 190, 236},
      {"RO 219.1*8", 53.1, 2960, 270, 357},     {"RO 323.9*10", 98.6, 12160, 751, 986},
  };
  for (const veroeffentlicht& v : werte) {
    SCOPED_TRACE(v.name);
    // The search starts behind the placeholder row 0.
    auto it = std::find_if(o.bohltraeger_1993.begin() + 1, o.bohltraeger_1993.end(),
                           [&](const rbohltraeger_1993& p) { return p.name == v.name; });
    ASSERT_NE(it, o.bohltraeger_1993.end());
    // Ratios and not differences, so that 0.5 % holds alike for an area of 7.64 and a second
    // moment of 553800. Published values are rounded to about three or four digits.
    EXPECT_NEAR(it->flaeche / v.a, 1.0, 0.005);
    EXPECT_NEAR(it->traegy / v.i, 1.0, 0.005);
    EXPECT_NEAR(it->wider_el / v.wel, 1.0, 0.005);
    EXPECT_NEAR(it->wider_pl / v.wpl, 1.0, 0.005);
  }
  // Every row is sound and designable in one of its grades.
  int rohre = 0;
  for (int32_t z = 1; z <= o.anzbohltraeger_EN_1993; ++z) {
    const rbohltraeger_1993& p = o.bohltraeger_1993[static_cast<size_t>(z)];
    EXPECT_GT(p.flaeche, 0);
    EXPECT_GT(p.wider_pl, p.wider_el) << p.name;
    // hoehe / 20 is half the height in cm: 300 mm gives 15, and 8356 / 15 = 557.1 cm³.
    EXPECT_NEAR(p.wider_el, p.traegy / (p.hoehe / 20), 1e-3) << p.name;
    if (p.dpt_oder_rohr == dpu_rohr) {
      ++rohre;
      EXPECT_EQ(p.mystahlsorten, 56);
      // The name must follow from the dimensions, with diameter and wall written without trailing
      // zeros, as in "RO 219.1*8".
      EXPECT_EQ(p.name, "RO " + t_bodin_en1993::kurzzahl(p.hoehe) + "*" + t_bodin_en1993::kurzzahl(p.t_steg));
    } else {
      EXPECT_EQ(p.mystahlsorten, 7);
      EXPECT_NEAR(p.ctw_wert_steg, (p.hoehe - 2 * p.t_flansch - 2 * p.radius) / p.t_steg, 1e-4);
    }
  }
  EXPECT_GE(rohre, 20);
}

// ---------------------------------------------------------------- table tools

TEST(BodinTools, EqualitySortingAndDuplicates) {
  rbohltraeger_1993 a;
  a.name = "A";
  a.flaeche = 10;
  a.traegy = 100;
  rbohltraeger_1993 b = a;
  // c/t follows from the dimensions and takes no part in the comparison. The area may differ by
  // 0.001: 10.0009 still equals 10, 10.0011 does not. Name (case included), grades and even a
  // height of 1e-12 against 0 do make a difference.
  b.ctw_wert_steg = 99;
  b.ctw_wert_flansch = 99;
  b.flaeche = 10.0009;
  EXPECT_TRUE(t_bodin_en1993::sindgleich(a, b));
  b.flaeche = 10.0011;
  EXPECT_FALSE(t_bodin_en1993::sindgleich(a, b));
  b = a;
  b.name = "a";
  EXPECT_FALSE(t_bodin_en1993::sindgleich(a, b));
  b = a;
  b.hoehe = 1e-12;
  EXPECT_FALSE(t_bodin_en1993::sindgleich(a, b));
  b = a;
  b.mystahlsorten = 1;
  EXPECT_FALSE(t_bodin_en1993::sindgleich(a, b));

  tbohltraeger_1993 t(1);
  for (const char* n : {"b", "B", "a", "A", "b"}) {
    rbohltraeger_1993 p = a;
    p.name = n;
    t.push_back(p);
  }
  int32_t n = 5;
  t[5].ctw_wert_steg = 7;  // differs in c/t only: a duplicate all the same
  // Returns the number of rows removed and lowers n. The first of two equal rows stays, seen from
  // c/t 0 in row 1, where the removed one had 7.
  EXPECT_EQ(t_bodin_en1993::doppelteentfernen(n, t), 1);
  ASSERT_EQ(n, 4);
  EXPECT_EQ(t[1].ctw_wert_steg, 0);
  // 5 sorts upwards and 6 downwards, here by name. Names compare by character code, so capitals
  // come before small letters: A B a b.
  t_bodin_en1993::sortieren(n, t, 5, 2);
  EXPECT_EQ(t[1].name + t[2].name + t[3].name + t[4].name, "ABab");
  t_bodin_en1993::sortieren(n, t, 6, 2);
  EXPECT_EQ(t[1].name + t[2].name + t[3].name + t[4].name, "baBA");
}

TEST(BodinTools, CorrodedDoubleTMatchesTheReducedSection) {
  rbohltraeger_1993 p;
  p.name = "IPE 300";
  p.hoehe = 300;
  p.breite_bohle = 150;
  p.t_flansch = 10.7;
  p.t_steg = 7.1;
  p.radius = 15;
  querschnitt q0 = doppelt(300, 150, 7.1, 10.7, 15);
  // Area and second moment come from doppelt and not from a profile table, so both sides of the
  // comparison below rest on the same geometry.
  p.flaeche = q0.a;
  p.traegy = q0.i;
  p.wider_el = q0.i / 15;
  p.wider_pl = 628.4;
  rbohltraeger_1993 k = t_bodin_en1993::abgerostet(p, 1.0);
  // The same section rolled 1 mm smaller on every face.
  querschnitt q1 = doppelt(298, 148, 5.1, 8.7, 14);
  EXPECT_NEAR(k.flaeche / q1.a, 1.0, 0.015);
  EXPECT_NEAR(k.traegy / q1.i, 1.0, 0.015);
  EXPECT_NEAR(k.wider_el, k.traegy / 15.0, 1e-9);
  EXPECT_EQ(k.hoehe, 298);
  EXPECT_EQ(k.t_steg, 5.1);
  EXPECT_EQ(k.radius, 14);
  // A loss of 20 mm is more than the radius of 15, which stops at 0 instead of turning negative.
  EXPECT_EQ(t_bodin_en1993::abgerostet(p, 20).radius, 0);
  EXPECT_EQ(t_bodin_en1993::kurzzahl(1.0), "1");
  EXPECT_EQ(t_bodin_en1993::kurzzahl(1.2), "1.2");
  EXPECT_EQ(t_bodin_en1993::kurzzahl(406.4), "406.4");
}

TEST(BodinTools, TubeValuesAndTextImport) {
  t_bodin_en1993::rohrwerte r = t_bodin_en1993::rohrberechnen(219.1, 8);
  EXPECT_NEAR(r.flaeche, 53.1, 0.1);
  EXPECT_NEAR(r.traegy, 2960, 3);
  EXPECT_NEAR(r.wider_el, 270, 0.5);
  EXPECT_NEAR(r.wider_pl, 357, 0.5);
  // The plastic modulus is twice the static moment of half the section, true for a section
  // symmetric about its axis.
  EXPECT_NEAR(r.wider_pl, 2 * r.statmoment, 1e-9);

  rbohltraeger_1993 p;
  // Without a # there is no end of the name, and the line is refused.
  EXPECT_FALSE(t_bodin_en1993::asciizeile("IPE 300 300 150", p));
  // The name is the text before the #, trimmed. Of the fields behind it the first (x) is skipped,
  // then come height, width, web, flange, radius and area, one more skipped field (y), second
  // moment, elastic and plastic modulus.
  ASSERT_TRUE(t_bodin_en1993::asciizeile("  IPE 300#x 300 150 7.1 10.7 15 53.8 y 8356 557 628  ", p));
  EXPECT_EQ(p.name, "IPE 300");
  EXPECT_EQ(p.hoehe, 300);
  EXPECT_EQ(p.breite_bohle, 150);
  EXPECT_EQ(p.t_steg, 7.1);
  EXPECT_EQ(p.t_flansch, 10.7);
  EXPECT_EQ(p.radius, 15);
  EXPECT_EQ(p.flaeche, 53.8);
  EXPECT_EQ(p.traegy, 8356);
  EXPECT_EQ(p.wider_el, 557);
  EXPECT_EQ(p.wider_pl, 628);
  EXPECT_EQ(p.mystahlsorten, 7);
  // The 1 is the skipped first field, the empty field becomes height 0, 2 is the width and z, not
  // a number, gives web 0. Fields that are absent read as 0 too, so nothing of the IPE from the
  // call before stays in p.
  ASSERT_TRUE(t_bodin_en1993::asciizeile("X # 1  2 z", p));  // two blanks: an empty field
  EXPECT_EQ(p.hoehe, 0);
  EXPECT_EQ(p.breite_bohle, 2);
  EXPECT_EQ(p.t_steg, 0);
  EXPECT_EQ(p.wider_pl, 0);
}

// ---------------------------------------------------------------- the search

TEST(BodinSearch, ChoiceAgreesWithCheckingEveryProfile) {
  std::string altordner = programmordner, altname = programmname;
  programmordner = std::string(TVK_TEST_DATA) + "/../../resources/";
  programmname = "Kestramond M DADA-Lsw 2018";
  t_bodin_en1993 o;
  programmordner = altordner;
  programmname = altname;

  struct last {
    double m, v, l;
  };
  // The self-weight counts: taken over with the first row over a post of 9 m.
  o.uebernahme_flaeche = o.bohltraeger_1993[1].flaeche;
  o.uebernahme_gamma_g = 1.35;
  o.uebernahme_laenge = {0, 3.0, 0.0, 9.0};
  for (const last& f : {last{80, 60, 8}, last{315, 110, 7}, last{900, 300, 12}}) {
    for (r_dpt_oder_rohr typ : {dpt_bohl, dpu_rohr}) {
      // 5 looks for the smallest area, 6 for the highest utilisation that still passes.
      for (int32_t kriterium : {5, 6}) {
        SCOPED_TRACE(std::to_string(f.m) + " " + std::to_string(typ) + " " + std::to_string(kriterium));
        o.moment_d_arr = {0, f.m, 0, 0};
        o.querkraft_d_arr = {0, f.v, f.v, f.v};
        o.normalkraft_d_arr = {0, -80, -60, -120};
        o.knicklaenge_arr = {0, f.l, f.l, f.l};
        o.optimal_bohl_oder_rohr = typ;
        o.optimalesprofilfinden_uberflaeche = kriterium;
        // The grade must fit the type, or istlieferbar would refuse the whole table and the
        // comparison would be empty.
        o.nrstahlguete = typ == dpt_bohl ? 1 : 6;
        std::vector<t_bodin_en1993::suchkandidat> k;
        // profilsuche fills k and returns how many profiles it examined; besterkandidat then gives
        // an index into k, or -1 if nothing passed. That index is not the table row, which stands
        // in the zeile of the candidate.
        int32_t untersucht = o.profilsuche(k);
        int32_t best = o.besterkandidat(k);

        // Every row by hand: which pass all three situations with their own weight.
        int32_t zahl = 0;
        int32_t bestzeile = 0;
        double bestwert = 0;
        for (int32_t z = 1; z <= o.anzbohltraeger_EN_1993; ++z) {
          const rbohltraeger_1993 p = o.bohltraeger_1993[static_cast<size_t>(z)];
          if (p.dpt_oder_rohr != typ) continue;
          // Counted before the design, so profiles that fail are included: the count stands for
          // the rows examined, not for those that pass. A row not available in the grade ends with
          // code 5 below and drops out there.
          if (t_bodin_en1993::istlieferbar(o.nrstahlguete, p)) ++zahl;
          double maxmu = -1;
          bool gut = true;
          for (int32_t j = 1; j <= 3; ++j) {
            const double g = p.flaeche * 0.001 * 7.85, g0 = o.uebernahme_flaeche * 0.001 * 7.85;
            // Compression is negative, so a heavier profile makes n smaller. With 100 cm² more
            // than the first row, situation 3 gets 1.35 * 0.785 * 9 = 9.5 kN more compression.
            double n = o.normalkraft_d_arr[static_cast<size_t>(j)] -
                       1.35 * (g - g0) * o.uebernahme_laenge[static_cast<size_t>(j)];
            double mu = 0;
            int32_t e = o.lastfallbemessen(j, false, p, mu, o.moment_d_arr[static_cast<size_t>(j)], f.v, n, f.l);
            if (e != 0 || mu > 1.0) gut = false;
            maxmu = std::max(maxmu, mu);
          }
          if (!gut) continue;
          double wert = kriterium == 5 ? p.flaeche : maxmu;
          // Strict comparison keeps the first of two equal rows, so on a tie the search has to
          // prefer the lower row too. For the utilisation the first choice also needs a value
          // above 0.
          bool besser = bestzeile == 0 ? (kriterium == 5 || wert > 0) : (kriterium == 5 ? wert < bestwert : wert > bestwert);
          if (besser) {
            bestzeile = z;
            bestwert = wert;
          }
        }
        EXPECT_EQ(untersucht, zahl);
        if (bestzeile == 0) {
          EXPECT_EQ(best, -1);
        } else {
          ASSERT_GE(best, 0);
          EXPECT_EQ(k[static_cast<size_t>(best)].zeile, bestzeile);
        }
      }
    }
  }
}

// The classification lines print the ratio as a hand check reads it: c / t,w
// of HEB 340 is 243 / 12 = 20.25, D / t of RO 244.5*10 is 24.45.
TEST(BodinShippedTable, ClassificationLinesRoundTheHalfAsRead) {
  std::string altordner = programmordner, altname = programmname;
  programmordner = std::string(TVK_TEST_DATA) + "/../../resources/";
  programmname = "Kestramond M DADA-Lsw 2018";
  t_bodin_en1993 o;
  programmordner = altordner;
  programmname = altname;
  struct Fall {
    const char* profil;
    int32_t guete;
    const char* zeile;
  };
  // Both ratios lie on a half in the last printed digit. 20.25 is exact in binary, and rounding
  // half to even would print 20.2; 24.45 has no exact binary form, so its printed digit must not
  // depend on the tiny error.
  for (const Fall& f : {Fall{"HEB 340", 1, "c / t,w = 20.3 (St.)"}, Fall{"RO 244.5*10", 4, "D / t = 24.5"}}) {
    SCOPED_TRACE(f.profil);
    auto it = std::find_if(o.bohltraeger_1993.begin() + 1, o.bohltraeger_1993.end(),
                           [&](const rbohltraeger_1993& p) { return p.name == f.profil; });
    ASSERT_NE(it, o.bohltraeger_1993.end());
    rbohltraeger_1993 p = *it;
    o.nrstahlguete = f.guete;
    double mu = 0;
    // The result code is left out on purpose of the comparison: the classification lines are
    // written before the resistances are checked, and they alone count here.
    o.lastfallbemessen(1, false, p, mu, 100, 50, -100, 10);
    const auto& z = o.textefuerlegende.lines;
    EXPECT_TRUE(std::any_of(z.begin(), z.end(), [&](const std::string& s) { return s.rfind(f.zeile, 0) == 0; }))
        << ::testing::PrintToString(z);
  }
}
