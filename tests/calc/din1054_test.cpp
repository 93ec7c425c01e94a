// The reinforced-concrete design of the pile section: material laws, the
// section integration against closed forms, the design against an
// independent strain-compatibility check, the shear and crack-width parts,
// the result lines, the data-file block, the take-over and the dialogs.
#include "calc/din1054.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "calc/laermwand.h"
#include "calc/rissbreiten.h"
#include "platform/dialog.h"
#include "platform/textfile.h"
#include "platform/window.h"
#include "querschnittspruefung.h"
#include "testsupport.h"
#include "util/zahltext.h"

namespace {

constexpr double pi = 3.14159265358979323846;

// What a modal dialog showed: its title and the texts and states of its controls.
struct Bild {
  std::string titel;
  std::map<int, std::string> texte;  // item number -> text
  std::map<int, bool> aktiv;
  std::vector<std::string> zeilen() const {
    std::vector<std::string> z;
    for (const auto& [nr, t] : texte) z.push_back(t);
    return z;
  }
};

// Records every dialog and acts on it with the next step queued for its
// title; without a step the dialog gets Escape.
class Skript : public tvktest::Responder {
 public:
  using Schritt = std::function<void(plat::Hwnd)>;
  void dialog(plat::Hwnd h) override {
    Bild b;
    b.titel = plat::getWindowText(h);
    for (int nr = 1; nr <= 200; ++nr)
      if (plat::getDlgItem(h, nr + 100)) {
        b.texte[nr] = plat::getDlgItemText(h, nr + 100);
        b.aktiv[nr] = plat::isDlgItemEnabled(h, nr + 100);
      }
    bilder.push_back(b);
    auto& q = schritte[b.titel];
    if (q.empty()) return;
    Schritt s = q.front();
    q.pop_front();
    if (s) s(h);
  }
  std::vector<Bild> mit(const std::string& titel) const {
    std::vector<Bild> r;
    for (const Bild& b : bilder)
      if (b.titel == titel) r.push_back(b);
    return r;
  }
  // The texts of the "Fehler" boxes, lines joined by "|".
  std::vector<std::string> fehler() const {
    std::vector<std::string> r;
    for (const Bild& b : mit("Fehler")) {
      std::string t;
      for (const auto& [nr, s] : b.texte)
        if (s.find("OK") == std::string::npos) t += s + "|";
      r.push_back(t);
    }
    return r;
  }
  static void tippe(plat::Hwnd h, int nr, const std::string& text) {
    plat::user::typeText(plat::getDlgItem(h, nr + 100), text);
  }
  static void klicke(plat::Hwnd h, int nr) { plat::user::click(plat::getDlgItem(h, nr + 100)); }
  static void waehle(plat::Hwnd h, int nr, int index) { plat::user::select(plat::getDlgItem(h, nr + 100), index); }

  std::map<std::string, std::deque<Schritt>> schritte;
  std::vector<Bild> bilder;
};

class Din1054 : public ::testing::Test {
 protected:
  void SetUp() override {
    teilsicherheitskonzept = 5;
    ec7 = 6;
    berechnet = 1;
    bemessen = 6;
    wichte_beton = 25.0;
    wand = std::make_unique<tlaermwand>();
    mylaermwand = wand.get();
  }
  void TearDown() override {
    mylaermwand = nullptr;
    berechnet = 0;
    bemessen = 6;
    ec7 = 6;
  }
  // A circle of diameter h with the design actions already in place.
  static tdin1054_neu kreis(double h, double n, double m, double q = 0) {
    tdin1054_neu d;
    d.myfuerkreis = 5;
    d.hoehe = d.breite = h;
    d.bohrpfahlradius = h / 2;
    d.moment = d.moment_d = m;
    d.normkr = d.normkr_d = n;
    d.querkr = d.querkr_d = q;
    return d;
  }
  static tdin1054_neu rechteck(double h, double n, double m, double q = 0) {
    tdin1054_neu d = kreis(h, n, m, q);
    d.myfuerkreis = 6;
    return d;
  }
  // The default pile of the wall model after its design pass.
  static tdin1054_neu standardpfahl() {
    tdin1054_neu d = kreis(0.7, -91.0, 315.07, 78.9);
    d.moment_k = 210.05;
    d.normkr_k = -68.0;
    d.rissbreitennachweisfuehren = 5;
    d.protokollausfuehrlich = 5;
    return d;
  }
  std::unique_ptr<tlaermwand> wand;
  Skript skript;
};

const double fcd = 30000 * 0.85 / 1.5;  // kN/m² of C 30/37
const double fyd = 500000 / 1.15;

}  // namespace

TEST_F(Din1054, Werkstoffgesetze) {
  tdin1054_neu d;
  const struct {
    double eps, beton;
  } beton[] = {{0.001, 0},           {0.0, 0},          {-0.0005, -0.4375 * fcd}, {-0.001, -0.75 * fcd},
               {-0.002, -fcd},       {-0.003, -fcd},    {-0.0035, -fcd},          {-0.00351, 0}};
  for (const auto& b : beton) EXPECT_NEAR(d.betonspannung(b.eps), b.beton, 1e-6) << b.eps;

  const double eyd = fyd / 2e8, ftd = 1.05 * fyd;
  const struct {
    double eps, stahl;
  } stahl[] = {{0.001, 2e5},
               {-eyd, -fyd},
               {0.01, fyd + (0.01 - eyd) * (ftd - fyd) / (0.025 - eyd)},
               {-0.025, -ftd},
               {0.025, ftd},
               {0.0251, 0},
               {-0.03, 0}};
  for (const auto& s : stahl) EXPECT_NEAR(d.stahlspannung(s.eps), s.stahl, 1e-6) << s.eps;
  // A strain that is 25 per mille only up to a rounding step still carries.
  EXPECT_NEAR(d.stahlspannung(0.025 * (1 + 1e-15)), ftd, 1e-6);
  d.mitftk = 6;
  EXPECT_NEAR(d.stahlspannung(0.02), fyd, 1e-6);
  d.artstahl = 1;
  EXPECT_NEAR(d.stahlspannung(0.02), 420000 / 1.15, 1e-6);
}

TEST_F(Din1054, Tabellen) {
  tdin1054_neu d;
  EXPECT_EQ(d.betonname(), "Beton C 30/37");
  EXPECT_EQ(d.stahlname(), "Stahl BSt 500/550");
  EXPECT_DOUBLE_EQ(d.getfck(), 30000);
  EXPECT_NEAR(d.getfcd(), fcd, 1e-9);
  EXPECT_NEAR(d.getfyd(), fyd, 1e-9);
  EXPECT_DOUBLE_EQ(d.getrhomin(), 0.00093);
  d.artbeton = 1;
  d.artstahl = 1;
  EXPECT_EQ(d.betonname(), "Beton C 12/15");
  EXPECT_EQ(d.stahlname(), "Stahl BSt 420/500");
  EXPECT_DOUBLE_EQ(d.getfyk(), 420000);
  d.artbeton = 10;
  d.artstahl = 3;
  EXPECT_EQ(d.betonname(), "");
  EXPECT_EQ(d.stahlname(), "");
  EXPECT_DOUBLE_EQ(d.getfck(), 50000);
  EXPECT_DOUBLE_EQ(d.getrhomin(), 0.00131);
  EXPECT_DOUBLE_EQ(d.getfyk(), 420000);
}

// Uniform strains: every strip and bar has the same stress, so the sums are
// the areas times the stresses.
TEST_F(Din1054, SchnittkraefteVollUeberdrueckt) {
  tdin1054_neu r = rechteck(0.6, 0, 0);
  r.breite = 0.4;
  r.as1 = 5e-4;
  r.as2 = 8e-4;
  r.eps1 = r.eps2 = -0.003;
  long double n = 0, m = 0;
  r.schnittkraefte(false, n, m);
  double sigs = r.stahlspannung(-0.003);
  EXPECT_NEAR(static_cast<double>(n), -fcd * 0.24 + sigs * 13e-4, 1e-6);
  EXPECT_NEAR(static_cast<double>(m), (0.3 - 0.075) * sigs * (-5e-4 + 8e-4), 1e-6);
  EXPECT_NEAR(r.z1stahl, sigs * 5e-4, 1e-9);
  EXPECT_NEAR(r.epss1, -0.003, 1e-15);

  // The circle's strips approximate its area to about 0.1 %.
  tdin1054_neu k = kreis(0.8, 0, 0);
  k.as2 = 20e-4;
  k.eps1 = k.eps2 = -0.0025;
  k.schnittkraefte(true, n, m);
  EXPECT_NEAR(static_cast<double>(n), -fcd * pi * 0.16 + k.stahlspannung(-0.0025) * 20e-4, 0.002 * fcd * pi * 0.16);
  EXPECT_NEAR(static_cast<double>(m), 0.0, 1e-6);
}

// The parabola-rectangle block of a rectangle with -3.5 per mille at the
// top: 17/21 fcd b x acting 99/238 x below the top.
TEST_F(Din1054, SchnittkraefteParabelRechteckBlock) {
  tdin1054_neu r = rechteck(0.7, 0, 0);
  const double x = 0.28;
  r.eps1 = -0.0035;
  r.eps2 = 0.0035 * (0.7 - x) / x;
  long double n = 0, m = 0;
  r.schnittkraefte(false, n, m);
  const double f = 17.0 / 21 * fcd * 0.7 * x;
  EXPECT_NEAR(static_cast<double>(n), -f, 0.003 * f);
  EXPECT_NEAR(static_cast<double>(m), f * (0.35 - 99.0 / 238 * x), 0.003 * f * 0.35);
  // The same plane in domain form 3: the lower fibre strain given directly.
  long double n3 = 0, m3 = 0;
  r.schnittkraefte_bereich(false, 3, -0.001, -0.0035, n3, m3);
  r.eps1 = -0.0035;
  r.eps2 = -0.001;
  r.schnittkraefte(false, n, m);
  EXPECT_DOUBLE_EQ(static_cast<double>(n3), static_cast<double>(n));
  EXPECT_DOUBLE_EQ(static_cast<double>(m3), static_cast<double>(m));
  // Domain form 2 with a positive a: a is the strain of the lower bars.
  r.as2 = 10e-4;
  r.schnittkraefte_bereich(false, 2, 0.01, -0.002, n, m);
  EXPECT_NEAR(r.epss2, 0.01, 1e-15);
}

// The design against the independent check (tests/calc/querschnittspruefung):
// the required ring reinforcement of a circle, C 30/37, BSt 500, d1 7.5 cm.
TEST_F(Din1054, BemessungGegenUnabhaengigePruefung) {
  const struct {
    const char* fall;
    double h, n, m;
  } faelle[] = {{"reine Biegung", 0.7, 0, 300},
                {"Biegung mit Druck", 0.7, -800, 300},
                {"Biegung mit Zug", 0.7, 200, 300},
                {"Biegung, Stahl an der Grenze", 1.0, 0, 100},
                {"Biegung mit großem Zug", 0.7, 1000, 50}};
  for (const auto& f : faelle) {
    tdin1054_neu d = kreis(f.h, f.n, f.m);
    double z = 0, hz = 0, hd = 0;
    ASSERT_TRUE(d.dehnungenfinden(true, z, false, hz, hd)) << f.fall;
    pruefung::Kreis q{f.h, 0.075, 30};
    double soll = pruefung::erforderlichebewehrung(q, f.n, f.m);
    EXPECT_NEAR(d.as2 * 1e4, soll, 0.01 * soll) << f.fall;
    // The strain state found carries the actions (eps2 is the strain of the
    // lowest bars when positive).
    long double n = 0, m = 0;
    d.schnittkraefte_bereich(true, 2, d.eps2, d.eps1, n, m);
    EXPECT_NEAR(static_cast<double>(n), f.n, 0.5) << f.fall;
    EXPECT_NEAR(static_cast<double>(m), f.m, 0.5) << f.fall;
    // Ultimate state: concrete at -3.5 or the lowest bar at 25 per mille.
    EXPECT_TRUE(std::fabs(d.eps1 + 0.0035) < 1e-12 || std::fabs(d.epss2 - 0.025) < 1e-12) << f.fall;
    EXPECT_GT(hd, 0) << f.fall;
    EXPECT_LT(hz, 0) << f.fall;
  }
}

// The rectangle in domain 2 (lower bars at exactly 25 per mille) against
// the parabola-rectangle block at the strain found.
TEST_F(Din1054, RechteckGegenParabelRechteckBlock) {
  tdin1054_neu d = rechteck(0.7, -91, 315.07);
  double z = 0, hz = 0, hd = 0;
  ASSERT_TRUE(d.dehnungenfinden(false, z, false, hz, hd));
  EXPECT_DOUBLE_EQ(d.eps2, 0.025);
  EXPECT_EQ(d.as1, 0.0);
  const double ec = -d.eps1 * 1000;  // between 2 and 3.5 per mille
  ASSERT_GT(ec, 2.0);
  const double x = ec / (ec + 25) * 0.625;
  const double alpha = 1 - 2 / (3 * ec), ka = (ec * (3 * ec - 4) + 2) / (2 * ec * (3 * ec - 2));
  const double fc = alpha * fcd * 0.7 * x, fs = 1.05 * fyd * d.as2;
  EXPECT_NEAR(-fc + fs, -91, 1.0);
  EXPECT_NEAR(fc * (0.35 - ka * x) + fs * 0.275, 315.07, 1.0);
  EXPECT_NEAR(z, 0.625 - ka * x, 0.002);
}

// A section whose concrete alone carries the actions: the search must not
// report a negative reinforcement but the equilibrium without steel.
TEST_F(Din1054, NegativeBewehrungIstKeineLoesung) {
  tdin1054_neu d = kreis(0.7, -2000, 400);
  double z = 0, hz = 0, hd = 0;
  ASSERT_TRUE(d.dehnungenfinden(true, z, false, hz, hd));
  EXPECT_GE(d.as2, 0.0);
  EXPECT_LT(d.as2 * 1e4, 0.01);
  EXPECT_EQ(pruefung::erforderlichebewehrung(pruefung::Kreis{0.7, 0.075, 30}, -2000, 400), 0.0);
  long double n = 0, m = 0;
  d.schnittkraefte(true, n, m);
  EXPECT_NEAR(static_cast<double>(n), -2000, 1.0);
  EXPECT_NEAR(static_cast<double>(m), 400, 1.0);
  EXPECT_GE(d.eps1, -0.0035);
  EXPECT_EQ(hz, 0.0);  // a Newton result has no lever arms
  EXPECT_EQ(hd, 0.0);
}

TEST_F(Din1054, NegativesMomentWieSeinBetrag) {
  tdin1054_neu a = kreis(0.7, 0, -300), b = kreis(0.7, 0, 300);
  double z, hz, hd;
  ASSERT_TRUE(a.dehnungenfinden(true, z, false, hz, hd));
  ASSERT_TRUE(b.dehnungenfinden(true, z, false, hz, hd));
  EXPECT_EQ(a.moment, 300.0);
  EXPECT_EQ(a.as2, b.as2);
}

// Tiny actions need no reinforcement; the minimum governs the bar count
// (0.80 m: 25 cm², 7.96 bars of 20 mm, 9 bars).
TEST_F(Din1054, KleineEinwirkungen) {
  tdin1054_neu d = kreis(0.8, -0.01, 0.5);
  double z, hz, hd;
  ASSERT_TRUE(d.dehnungenfinden(true, z, false, hz, hd));
  EXPECT_LT(d.as2 * 1e4, 0.01);
  EXPECT_EQ(d.anzstaehle1, 9);
}

TEST_F(Din1054, MindestbewehrungUndStabzahl) {
  const struct {
    double h, b, mind;
  } faelle[] = {{0.7, 0.7, 24.5}, {1.0, 0.5, 25.0}, {1.0, 0.75, 25.0}, {1.0, 1.0, 25.0}, {1.1, 1.1, 30.25}};
  for (const auto& f : faelle) {
    tdin1054_neu d = rechteck(f.h, 0, 0);
    d.breite = f.b;
    EXPECT_NEAR(d.mindestbewehrung(false), f.mind, 1e-9) << f.h << " " << f.b;
  }
  EXPECT_NEAR(kreis(0.7, 0, 0).mindestbewehrung(true), 0.005 * pi * 0.1225 * 1e4, 1e-9);
  EXPECT_NEAR(kreis(0.8, 0, 0).mindestbewehrung(true), 25.0, 1e-9);
  EXPECT_NEAR(kreis(1.2, 0, 0).mindestbewehrung(true), 0.0025 * pi * 0.36 * 1e4, 1e-9);
  // The design of the default pile needs exactly the minimum: 25.0 cm².
  tdin1054_neu d = kreis(0.8, 0, 300);
  double z, hz, hd;
  ASSERT_TRUE(d.dehnungenfinden(true, z, false, hz, hd));
  ASSERT_LT(d.as2, 25e-4);
  EXPECT_EQ(d.anzstaehle1, 9);
}

TEST_F(Din1054, VollUeberdruecktGibtKeineBewehrung) {
  bemessen = 5;
  tdin1054_neu d = kreis(0.7, -1000, 10);
  d.textefuerlegende.Add("alte Zeile");
  EXPECT_FALSE(d.berechnen());
  EXPECT_EQ(skript.fehler(), (std::vector<std::string>{"Querschnitt voll überdrückt !|", "Keine Bewehrung gefunden !|"}));
  EXPECT_TRUE(skript.mit("Bewehrung DIN 1045-1").empty());
  // Nothing designed: the old lines are gone and the sheet says why.
  EXPECT_EQ(bemessen, 5);
  EXPECT_EQ(d.textefuerlegende.lines, (std::vector<std::string>{"Bewehrung DIN 1045-1", "Keine Bewehrung gefunden !"}));
  EXPECT_EQ(d.getanzzeilen(), 2);
}

// Beyond 8 % of the section only the Newton search finds a reinforcement;
// it is refused.
TEST_F(Din1054, MaximalerBewehrungsgrad) {
  tdin1054_neu d = kreis(0.7, 0, 4000);
  d.anzahlaufpunkte = 11;  // the slow Newton path; a coarse section will do
  EXPECT_FALSE(d.berechnen());
  EXPECT_EQ(skript.fehler(), (std::vector<std::string>{"Maximaler Bewehrungsgrad = 0,08 * Betonfläche überschritten !|",
                                                       "Keine Bewehrung gefunden !|"}));
  EXPECT_GT(d.as2, 0.08 * pi * 0.35 * 0.35);
}

TEST_F(Din1054, OhneEinwirkungenKeineBewehrung) {
  tdin1054_neu d = kreis(0.7, 0, 0);
  EXPECT_FALSE(d.berechnen());
  EXPECT_EQ(skript.fehler(), std::vector<std::string>{"Keine Bewehrung gefunden !|"});
}

TEST_F(Din1054, EingabepruefungenDerBemessung) {
  const struct {
    std::function<void(tdin1054_neu&)> setze;
    bool kreis;
    const char* text;
    std::function<bool(const tdin1054_neu&)> korrigiert;
  } faelle[] = {
      {[](tdin1054_neu& d) { d.hoehe = 0; }, true, "Durchmesser <= 0.0 !|",
       [](const tdin1054_neu& d) { return d.hoehe == 0.1; }},
      {[](tdin1054_neu& d) { d.hoehe = -1; }, false, "Höhe <= 0.0 !|",
       [](const tdin1054_neu& d) { return d.hoehe == 0.1; }},
      {[](tdin1054_neu& d) { d.breite = 0; }, false, "Breite <= 0.0 !|",
       [](const tdin1054_neu& d) { return d.breite == 0.1; }},
      {[](tdin1054_neu& d) { d.d2unten = 0; }, true, "d1 <= 0.0 !|",
       [](const tdin1054_neu& d) { return d.d2unten == 0.01; }},
      {[](tdin1054_neu& d) { d.gammabeton = 0; }, true, "gamma(Beton) <= 0.0 !|",
       [](const tdin1054_neu& d) { return d.gammabeton == 0.1; }},
      {[](tdin1054_neu& d) { d.alphabeton = -1; }, true, "alpha(Beton) <= 0.0 !|",
       [](const tdin1054_neu& d) { return d.alphabeton == 0.1; }},
      {[](tdin1054_neu& d) { d.durchmbew = 0; }, true, "Durchmesser Bewehrung [mm] <= 0.0 !|",
       [](const tdin1054_neu& d) { return d.durchmbew == 1.0; }},
      {[](tdin1054_neu& d) { d.d2unten = 0.35; }, true, "d1 zu groß !|",
       [](const tdin1054_neu& d) { return d.d2unten == 0.175; }},
  };
  for (const auto& f : faelle) {
    Skript s;
    tdin1054_neu d = f.kreis ? kreis(0.7, 0, 300) : rechteck(0.7, 0, 300);
    f.setze(d);
    EXPECT_FALSE(d.berechnen()) << f.text;
    EXPECT_EQ(s.fehler(), std::vector<std::string>{f.text});
    EXPECT_TRUE(f.korrigiert(d)) << f.text;
  }
  // A circle without width goes on (its width is not used).
  tdin1054_neu d = kreis(0.7, 0, 300);
  d.breite = 0;
  EXPECT_TRUE(d.berechnen());
  EXPECT_EQ(d.breite, 0.1);
}

// The shear design of the default pile by its formulas: tau,Rd,c exceeds
// tau,Ed, so cot theta is 3 and tau,Rd,max = 0.75 fcd / (3 + 1/3).
TEST_F(Din1054, SchubKreis) {
  tdin1054_neu d = standardpfahl();
  double z, hz, hd;
  ASSERT_TRUE(d.dehnungenfinden(true, z, false, hz, hd));
  d.hebelarm_beton_schub = hd;
  d.hebelarm_stahl_schub = hz;
  ASSERT_TRUE(d.schubbemessung(true, false, d.as2, false));
  const double x = std::fabs(d.eps1 * 0.625 / (d.epss2 - d.eps1));
  const double bw = 2 * std::sqrt(0.35 * 0.35 - (0.35 - x) * (0.35 - x));
  EXPECT_NEAR(d.breite_bei_nullinie, bw, 1e-12);
  const double ted = 78.9 * 0.001 / (bw * (hd - hz));
  EXPECT_NEAR(d.tau_ed, ted, 1e-12);
  EXPECT_NEAR(d.tau_rdmax, 0.75 * 17 / (3 + 1.0 / 3), 1e-12);
  EXPECT_NEAR(d.asschub, ted * bw / (fyd / 1000 * 3) * 1e4, 1e-9);
  EXPECT_NEAR(d.asschubmin, 0.00093 * 0.7 * 1e4, 1e-12);

  // Below the minimum reinforcement the lever arm is h/2, shown as +-h/4.
  ASSERT_TRUE(d.schubbemessung(true, false, 10e-4, false));
  EXPECT_NEAR(d.tau_ed, 78.9 * 0.001 / (bw * 0.35), 1e-12);
  EXPECT_EQ(d.hebelarm_beton_schub, 0.7 / 4);
  EXPECT_EQ(d.hebelarm_stahl_schub, -0.7 / 4);
  // After a Newton search there are no lever arms: h/4.
  d.hebelarm_beton_schub = d.hebelarm_stahl_schub = 0;
  ASSERT_TRUE(d.schubbemessung(true, false, 30e-4, false));
  EXPECT_NEAR(d.tau_ed, 78.9 * 0.001 / (bw * 0.175), 1e-12);
  // The second pair is chosen by zweites.
  d.hebelarm_beton_schub_g = 0.3;
  d.hebelarm_stahl_schub_g = -0.1;
  ASSERT_TRUE(d.schubbemessung(true, false, 30e-4, true));
  EXPECT_NEAR(d.tau_ed, 78.9 * 0.001 / (bw * 0.4), 1e-12);
}

TEST_F(Din1054, SchubStrebenUeberlastet) {
  tdin1054_neu d = standardpfahl();
  d.querkr_d = 3000;
  d.rissbreitennachweisfuehren = 6;
  ASSERT_TRUE(d.berechnen());
  EXPECT_EQ(skript.fehler(), std::vector<std::string>{"tauSd > tauRd,max! (Druckstrebe ist überbeansprucht!)|"});
  ASSERT_EQ(skript.mit("Bewehrung DIN 1045-1").size(), 1u);
  std::vector<std::string> z = skript.mit("Bewehrung DIN 1045-1")[0].zeilen();
  EXPECT_EQ(z[z.size() - 2], "tauSd > tauRd,max! (Druckstrebe ist überbeansprucht!)");
  EXPECT_EQ(d.gettext(d.getanzzeilen()), "tauSd > tauRd,max! (Druckstrebe ist überbeansprucht!)");
}

// Strong compression and no shear force: tau,Rd,c / tau,Ed divides by zero.
// The shear part reports its failure instead of a reinforcement.
TEST_F(Din1054, SchubRechenfehlerAlsFehlerzeile) {
  tdin1054_neu d = kreis(0.7, -5600, 600, 0);
  ASSERT_TRUE(d.berechnen());
  EXPECT_EQ(d.asschub, 9999.0);
  std::vector<std::string> z = skript.mit("Bewehrung DIN 1045-1").at(0).zeilen();
  EXPECT_EQ(z[z.size() - 3], "Q,d = VSd = 0.0 kN");
  EXPECT_EQ(z[z.size() - 2], "Numerischer Fehler in der Schubbemessung");
  EXPECT_EQ(d.gettext(d.getanzzeilen()), "Numerischer Fehler in der Schubbemessung");
  for (int i = 1; i <= d.getanzzeilen(); ++i) EXPECT_EQ(d.gettext(i).find("9999"), std::string::npos);
}

// The result dialog and the legend of the default pile with the crack-width
// check, as the lines are listed.
TEST_F(Din1054, ErgebniszeilenKreis) {
  tdin1054_neu d = standardpfahl();
  ASSERT_TRUE(d.berechnen());
  const std::vector<std::string> dialog = {
      "Beton C 30/37",
      "Stahl BSt 500/550",
      "M,d = 315.1 kN · m",
      "N,d = -91.0 kN",
      "eps(c2) [o/oo] = -3.5",
      "ep(s1) [o/oo] = 11.6",
      "As [cm²] = 25.0",
      "Pfahldurchmesser = 0.700 m",
      "d1 = 0.0750 m",
      "m(Sd) = 0.0688 / n(Sd) = -0.0139",
      "omega(tot) = 0.1661",
      "9 Durchmesser 20.0 mm",
      "Betondeckung = 6.50 cm",
      "Abstand zwischen 2 Bew.-Stählen = 171.99 mm",
      "sig1(I) = 9.12 / sig2(I) = -9.59 MN/m²",
      "Q,d = VSd = 78.9 kN   (bw = 0.567 m   z = 0.377 m)",
      "tauRd,max = 3.83 N/mm²  (tauSd / tauRd,max = 0.0965)",
      "As(Schub) = 6.5 cm²/m (Mindestbew.)",
      "M,(g+q) = 210.1 kN · m   N,(g+q) = -68.0 kN",
      "Effektive Zugfestigkeit des Betons [N/mm²] = 3.00",
      "Grenzrissweite [mm] = 0.30",
      "Bewehrungsgehalt [%] = 0.650",
      "Erforderlich: 23 Bewehrungsstähle (D = 14 mm)",
      "Erforderlich As [cm²] = 35.4",
      "Rissbreitennachweis maßgebend !",
      "OK"};
  ASSERT_EQ(skript.mit("Bewehrung DIN 1045-1").size(), 1u);
  const Bild b = skript.mit("Bewehrung DIN 1045-1")[0];
  EXPECT_EQ(b.zeilen(), dialog);
  EXPECT_EQ(bemessen, 5);
  std::vector<std::string> legende;
  for (int i = 1; i <= d.getanzzeilen(); ++i) legende.push_back(d.gettext(i));
  std::vector<std::string> soll = {"Bewehrung DIN 1045-1"};
  for (const std::string& z : dialog) {
    if (z == "9 Durchmesser 20.0 mm" || z.rfind("Betondeckung", 0) == 0 || z.rfind("Abstand", 0) == 0 || z == "OK")
      continue;
    if (z.rfind("M,(g+q)", 0) == 0) soll.push_back("Rissbreitennachweis:");
    soll.push_back(z);
  }
  EXPECT_EQ(legende, soll);
  EXPECT_EQ(d.anzahlbewehrungen, 23);

  // Without the detailed protocol the legend drops the detail lines; the
  // dialog keeps them. A limit the design's reinforcement keeps already needs
  // no bars: dialog and sheet say "nicht maßgebend" and count none.
  Skript s2;
  tdin1054_neu e = standardpfahl();
  e.protokollausfuehrlich = 6;
  e.moment_k = 50;
  ASSERT_TRUE(e.berechnen());
  std::vector<std::string> z = s2.mit("Bewehrung DIN 1045-1").at(0).zeilen();
  EXPECT_EQ(z[z.size() - 2], "Rissbreitennachweis nicht maßgebend");
  EXPECT_EQ(z[z.size() - 3], "Bewehrungsgehalt [%] = 0.650");
  EXPECT_EQ(z[z.size() - 4], "Grenzrissweite [mm] = 0.30");
  std::vector<std::string> l;
  for (int i = 1; i <= e.getanzzeilen(); ++i) l.push_back(e.gettext(i));
  EXPECT_EQ(std::vector<std::string>(l.end() - 3, l.end()),
            (std::vector<std::string>{"Rissbreitennachweis:", "M,(g+q) = 50.0 kN · m   N,(g+q) = -68.0 kN",
                                      "Rissbreitennachweis nicht maßgebend"}));
  for (const std::string& t : l) EXPECT_EQ(t.find("Erforderlich"), std::string::npos) << t;
}

TEST_F(Din1054, ErgebniszeilenRechteck) {
  ec7 = 5;
  tdin1054_neu d = rechteck(0.7, -91, 315.07, 78.9);
  d.moment_k = 210.05;
  d.normkr_k = -68;
  d.rissbreitennachweisfuehren = 5;
  d.protokollausfuehrlich = 5;
  ASSERT_TRUE(d.berechnen());
  const std::vector<std::string> dialog = {"Beton C 30/37",
                                           "Stahl BSt 500/550",
                                           "M,d = 315.1 kN · m",
                                           "N,d = -91.0 kN",
                                           "eps(c2) [o/oo] = -2.8",
                                           "ep(s1) [o/oo] = 25.0",
                                           "As1 [cm²] = 24.5 (Mindestbew.)",
                                           "Breite = Höhe = 0.700 m",
                                           "d1 = 0.0750 m",
                                           "sig1(I) = 5.33 / sig2(I) = -5.70 MN/m²",
                                           "Q,d = VSd = 78.9 kN",
                                           "VRd,max = 1506.1 kN  (VSd / VRd,max = 0.0524)",
                                           "As(Schub) = 6.5 cm²/m (Mindestbew.)",
                                           "Bügelabstand = 30.0 cm",
                                           "M,(g+q) = 210.1 kN · m   N,(g+q) = -68.0 kN",
                                           "Effektive Zugfestigkeit des Betons [N/mm²] = 2.90",
                                           "Grenzrissweite [mm] = 0.30",
                                           "Hebelarm der inneren Kräfte [m] = 0.600",
                                           "Bewehrungsgehalt [%] = 0.500",
                                           // The minimum reinforcement of 24.5 cm² keeps the limit.
                                           "Rissbreitennachweis nicht maßgebend",
                                           "OK"};
  ASSERT_EQ(skript.mit("Bewehrung EC 2").size(), 1u);
  EXPECT_EQ(skript.mit("Bewehrung EC 2")[0].zeilen(), dialog);
  EXPECT_EQ(d.gettext(1), "Bewehrung EC 2");

  // A rectangle with mu,Eds = 600 / (0.5 * 0.425² * 17000) = 0.39 > 0.3 is
  // reinforced symmetrically and shows both layers.
  Skript s2;
  tdin1054_neu e = rechteck(0.5, 0, 600);
  ASSERT_TRUE(e.berechnen());
  std::vector<std::string> z = s2.mit("Bewehrung EC 2").at(0).zeilen();
  EXPECT_EQ(z[0], "symmetrisch bewehrt");
  EXPECT_EQ(z[5].rfind("eps(c2) [o/oo] = ", 0), 0u);
  EXPECT_NE(z[5].find(" / eps(s2) [o/oo] = "), std::string::npos);
  EXPECT_EQ(z[7].rfind("As2 [cm²] = ", 0), 0u);
  EXPECT_EQ(z[8].rfind("As1 [cm²] = ", 0), 0u);
  EXPECT_EQ(z[7].substr(12), z[8].substr(12));
  EXPECT_GT(e.as1, 0);
  EXPECT_EQ(e.as1, e.as2);
}

// A crack-width check that cannot be made shows on the sheet with the
// dialog's line, which says why, and the design does not count as complete.
TEST_F(Din1054, RissbreitennachweisFehlgeschlagen) {
  const std::string zug = "Querschnitt hat unter Gebrauchslast nur Zugspannungen!";
  const struct {
    double mk, nk, wk;
    std::string zeile;
  } faelle[] = {
      {0, -68, 0.3, "Ohne Moment M,(g+q) kein Rissbreitennachweis möglich!"},
      {0, 0, 0.3, "Ohne Moment M,(g+q) kein Rissbreitennachweis möglich!"},
      {0, 50, 0.3, zug},      // a tensile force alone
      {10, 2000, 0.3, zug},   // eccentricity within the bars: no neutral axis
      {-10, 2000, 0.3, zug},  // a negative moment acts as its amount
      {210.05, -68, 0.001, "Grenzrissweite auch mit 8 % Bewehrung überschritten!"},
  };
  for (const auto& f : faelle) {
    Skript s;
    tdin1054_neu d = standardpfahl();
    d.moment_k = f.mk;
    d.normkr_k = f.nk;
    d.grenzrissweite = f.wk;
    EXPECT_FALSE(d.berechnen());
    EXPECT_EQ(bemessen, 5);
    EXPECT_EQ(d.anzahlbewehrungen, -1);
    std::vector<std::string> z = s.mit("Bewehrung DIN 1045-1").at(0).zeilen();
    EXPECT_EQ(z[z.size() - 2], f.zeile) << f.mk << " " << f.nk;
    EXPECT_EQ(z[z.size() - 3], "As(Schub) = 6.5 cm²/m (Mindestbew.)");
    const int32_t n = d.getanzzeilen();
    EXPECT_EQ(d.gettext(n), f.zeile);
    EXPECT_EQ(d.gettext(n - 1), "Rissbreitennachweis:");
    for (const std::string& t : z) EXPECT_EQ(t.find("Überlauf"), std::string::npos) << t;
  }
}

// A design that ends in the Newton search finds no lever arms of its own; the
// shear check then takes h/4, and its line names the z it took, not 0. Its
// neighbour keeps the lever arm of its strain state.
TEST_F(Din1054, SchubzeileNenntDenVerwendetenHebelarm) {
  const struct {
    double m, n, z;
  } faelle[] = {{128.5, 262.8, 0.426 / 4}, {128, 260, 0}};
  for (const auto& f : faelle) {
    Skript s;
    tdin1054_neu d = kreis(0.426, f.n, f.m, 27.7);
    d.d2unten = 0.126;
    d.artbeton = 9;  // C 50/60
    ASSERT_TRUE(d.berechnen()) << f.m;
    // The lever arm the check divided by.
    const double z = 27.7 * 0.001 / (d.breite_bei_nullinie * d.tau_ed);
    if (f.z > 0) {
      EXPECT_NEAR(z, f.z, 1e-9);
    }
    EXPECT_GT(z, 0.1);
    const std::string erwartet = "Q,d = VSd = 27.7 kN   (bw = " + reellzahltext(1, 3, d.breite_bei_nullinie) +
                                 " m   z = " + reellzahltext(1, 3, z) + " m)";
    const std::vector<std::string> zeilen = s.mit("Bewehrung DIN 1045-1").at(0).zeilen();
    EXPECT_NE(std::find(zeilen.begin(), zeilen.end(), erwartet), zeilen.end()) << erwartet;
    bool imblatt = false;
    for (int32_t i = 1; i <= d.getanzzeilen(); ++i) imblatt = imblatt || d.gettext(i) == erwartet;
    EXPECT_TRUE(imblatt) << erwartet;
  }
}

// A section in tension all over: the shear design does not run, so its line
// has no width and lever arm.
TEST_F(Din1054, SchubzeileOhneSchubbemessung) {
  tdin1054_neu d = kreis(0.7, 800, 20, 30);
  d.breite_bei_nullinie = 0.123;  // left over from an earlier design
  ASSERT_TRUE(d.berechnen());
  std::vector<std::string> z = skript.mit("Bewehrung DIN 1045-1").at(0).zeilen();
  EXPECT_EQ(z[z.size() - 3], "Q,d = VSd = 30.0 kN");
  EXPECT_EQ(z[z.size() - 2], "Querschnitt hat nur Zugspannungen!");
  const int32_t n = d.getanzzeilen();
  EXPECT_EQ(d.gettext(n - 1), "Q,d = VSd = 30.0 kN");
}

TEST_F(Din1054, LegendeNurWennBemessen) {
  tdin1054_neu d = standardpfahl();
  ASSERT_TRUE(d.berechnen());
  int32_t n = d.textefuerlegende.Count();
  EXPECT_EQ(d.getanzzeilen(), n);
  bemessen = 6;
  EXPECT_EQ(d.getanzzeilen(), 0);
  EXPECT_EQ(d.gettext(0), "");
  EXPECT_EQ(d.gettext(n + 1), "");
  EXPECT_EQ(d.gettext(1), "Bewehrung DIN 1045-1");
}

TEST_F(Din1054, DatenblockRundreise) {
  tvktest::TempDir dir;
  tdin1054_neu d = standardpfahl();
  ASSERT_TRUE(d.berechnen());
  d.textefuerlegende.Add("Zeile mit Ümlaut, ² und ·");
  {
    plat::TextFile f;
    f.create(dir.file("b.dat"));
    d.save(f);
    f.close();
  }
  std::vector<std::string> zeilen;
  {
    plat::TextFile f;
    f.openRead(dir.file("b.dat"));
    while (!f.eof()) zeilen.push_back(f.readLine());
  }
  ASSERT_EQ(zeilen.size(), 40u + d.textefuerlegende.Count());
  EXPECT_EQ(zeilen[0], "5");
  EXPECT_EQ(zeilen[1], "14");
  EXPECT_EQ(zeilen[2], " 3.00000000000000E-0001");
  EXPECT_EQ(zeilen[3], "23");
  for (int i = 5; i < 14; ++i) EXPECT_EQ(zeilen[static_cast<size_t>(i)], "-1");
  EXPECT_EQ(zeilen[14], "5");
  EXPECT_EQ(zeilen[19], " 2.00000000000000E+0001");
  EXPECT_EQ(zeilen[23], " 7.00000000000000E-0001");
  EXPECT_EQ(zeilen[39], ganzzahltext(d.textefuerlegende.Count(), 0));
  EXPECT_EQ(d.myrdmy01, -1.0);
  EXPECT_EQ(d.myrdmy10, -1.0);

  tdin1054_neu e;
  e.moment_d = 1;
  e.textefuerlegende.Add("alt");
  {
    plat::TextFile f;
    f.openRead(dir.file("b.dat"));
    e.load(f);
  }
  EXPECT_EQ(e.textefuerlegende.lines, d.textefuerlegende.lines);
  EXPECT_EQ(e.rissbreitennachweisfuehren, 5);
  EXPECT_EQ(e.anzahlbewehrungen, 23);
  EXPECT_EQ(e.myfuerkreis, 5);
  EXPECT_EQ(e.anzstaehle1, d.anzstaehle1);
  EXPECT_EQ(e.myrdmy05, -1.0);
  for (auto feld : {&tdin1054_neu::durchmbew, &tdin1054_neu::hoehe, &tdin1054_neu::bohrpfahlradius,
                    &tdin1054_neu::moment, &tdin1054_neu::normkr, &tdin1054_neu::as2, &tdin1054_neu::eps1,
                    &tdin1054_neu::epss2, &tdin1054_neu::asschub, &tdin1054_neu::asschubmin, &tdin1054_neu::grenzrissweite})
    EXPECT_NEAR(e.*feld, d.*feld, 1e-14 * std::fabs(d.*feld));  // 15 digits in the file
  // Fields outside the block keep their values.
  EXPECT_EQ(e.moment_d, 1.0);
}

TEST_F(Din1054, DatenblockFehlerhaft) {
  tvktest::TempDir dir;
  tdin1054_neu d = standardpfahl();
  d.textefuerlegende.Add("a");
  d.textefuerlegende.Add("b");
  std::vector<std::string> gut;
  {
    plat::TextFile f;
    f.create(dir.file("gut.dat"));
    d.save(f);
    f.close();
    f.openRead(dir.file("gut.dat"));
    while (!f.eof()) gut.push_back(f.readLine());
  }
  const struct {
    size_t zeile;
    const char* text;
  } faelle[] = {{0, "x"}, {2, "0,3e"}, {5, ""}, {16, "5.5"}, {25, "abc"}, {39, "-1"}, {39, "3"}};
  for (const auto& f : faelle) {
    std::vector<std::string> z = gut;
    z[f.zeile] = f.text;
    {
      plat::TextFile w;
      w.create(dir.file("f.dat"));
      for (const std::string& s : z) w.writeLine(s);
      w.close();
    }
    tdin1054_neu e;
    plat::TextFile r;
    r.openRead(dir.file("f.dat"));
    EXPECT_THROW(e.load(r), plat::IoError) << f.zeile << " " << f.text;
  }
  // Any real text is read; the rest of a line is skipped.
  std::vector<std::string> z = gut;
  z[2] = "0,25 mm";
  z[20] = "  0.9";
  {
    plat::TextFile w;
    w.create(dir.file("f.dat"));
    for (const std::string& s : z) w.writeLine(s);
    w.close();
  }
  tdin1054_neu e;
  plat::TextFile r;
  r.openRead(dir.file("f.dat"));
  e.load(r);
  EXPECT_EQ(e.grenzrissweite, 0.25);
  EXPECT_EQ(e.alphabeton, 0.9);
  EXPECT_EQ(e.textefuerlegende.lines, (std::vector<std::string>{"a", "b"}));
}

// ---- The input dialog -------------------------------------------------------

namespace {

// Items of the circle's input dialog.
enum {
  i_beton = 1, i_stahl = 2, i_md = 4, i_nd = 6, i_info = 7, i_qd = 9, i_d1 = 11, i_schnitt = 12, i_nachweis = 13,
  i_mk = 15, i_nk = 17, i_wk = 19, i_dsl = 21, i_ok = 22, i_abbruch = 23
};
const char* const titel = "Bemessung nach DIN 1045-1";

}  // namespace

class Din1054Eingabe : public Din1054 {
 protected:
  void SetUp() override {
    Din1054::SetUp();
    wand->max_moment = 315.07L;
    wand->x0 = 1.87L;
    wand->pfahlbreite = 0.7L;
    wand->vkraft_eingabe_staen = 50.0L;  // a wall's own weight on the pile
    d.rissbreitennachweisfuehren = 5;
  }
  void ok(std::function<void(plat::Hwnd)> vorher = {}) {
    skript.schritte[titel].push_back([vorher](plat::Hwnd h) {
      if (vorher) vorher(h);
      Skript::klicke(h, i_ok);
    });
  }
  tdin1054_neu d;
};

// The actions of the default wall with 50 kN from above: M,d = max moment, Q,d = 1.5 * 52.6,
// M,k = 315.07 / 1.5, the pile's weight down to x0 = 1.87 m is
// 1.87 * 25 * pi * 0.49 / 4 = 17.9915 kN.
TEST_F(Din1054Eingabe, UebernahmeUndAbbruch) {
  skript.schritte[titel].push_back([](plat::Hwnd h) { Skript::klicke(h, i_info); });
  EXPECT_FALSE(d.einstellen(true));
  ASSERT_EQ(skript.boxes.size(), 1u);
  EXPECT_NE(skript.boxes[0].text.find("bei x0 = 1.87 m"), std::string::npos);
  EXPECT_EQ(d.myfuerkreis, 5);
  EXPECT_NEAR(d.moment_d, 315.07, 1e-12);
  EXPECT_NEAR(d.querkr_d, 78.9, 1e-12);
  EXPECT_NEAR(d.moment_k, 315.07 / 1.5, 1e-12);
  const double g = 1.87 * 25 * pi * 0.49 / 4;
  EXPECT_NEAR(d.normkr_k, -(50 + g), 1e-12);
  EXPECT_NEAR(d.normkr_d, -(50 + g) * 1.35, 1e-12);
  EXPECT_EQ(d.bohrpfahlradius, 0.35);

  ASSERT_EQ(skript.mit(titel).size(), 1u);
  const Bild b = skript.mit(titel)[0];
  EXPECT_EQ(b.texte.at(i_beton), "Beton C 30/37");
  EXPECT_EQ(b.texte.at(i_stahl), "Stahl BSt 500/550");
  EXPECT_EQ(b.texte.at(3), "M,d [kN·m]:");
  EXPECT_EQ(b.texte.at(i_md), "315.070");
  EXPECT_EQ(b.texte.at(i_nd), "-91.789");
  EXPECT_EQ(b.texte.at(i_info), "?");
  EXPECT_EQ(b.texte.at(i_qd), "78.900");
  EXPECT_EQ(b.texte.at(i_d1), "0.075");
  EXPECT_EQ(b.texte.at(i_schnitt), "(Pfahldurchmesser = 0.700 m)");
  EXPECT_EQ(b.texte.at(14), "M,(g+q) [kN·m]:");
  EXPECT_EQ(b.texte.at(i_mk), "210.047");
  EXPECT_EQ(b.texte.at(i_nk), "-67.992");
  EXPECT_EQ(b.texte.at(18), "Grenzrissweite [mm]");
  EXPECT_EQ(b.texte.at(i_wk), "0.300");
  EXPECT_EQ(b.texte.at(20), "Durchmesser Längsbewehrung [mm]");
  EXPECT_EQ(b.texte.at(i_dsl), "  14");
  EXPECT_TRUE(b.aktiv.at(i_mk) && b.aktiv.at(i_dsl));

  // In the global safety concept both factors are 1.0; the rectangle takes
  // no axial force and the pile width as its size. EC 2 names the dialog.
  teilsicherheitskonzept = 6;
  ec7 = 5;
  tdin1054_neu r;
  EXPECT_FALSE(r.einstellen(false));
  EXPECT_NEAR(r.moment_k, 315.07, 1e-12);
  EXPECT_NEAR(r.querkr_d, 52.6, 1e-12);
  EXPECT_EQ(r.normkr_d, 0.0);
  EXPECT_EQ(r.normkr_k, 0.0);
  EXPECT_EQ(r.hoehe, 0.7);
  EXPECT_EQ(r.breite, 0.7);
  ASSERT_EQ(skript.mit("Bemessung nach EC 2").size(), 1u);
  EXPECT_EQ(skript.mit("Bemessung nach EC 2")[0].texte.at(11), "(Breite = Höhe = 0.700 m)");
}

// Head moments of zero are allowed by the system data: the characteristic
// moment then follows from the head forces, without dividing by zero.
TEST_F(Din1054Eingabe, UebernahmeOhneKopfmomente) {
  wand->moment_eingabe_verke = 0;
  wand->moment_eingabe_staen = 0;
  wand->hkraft_eingabe_verke = 30;
  wand->hkraft_eingabe_staen = 10;
  d.einstellen(true);
  EXPECT_NEAR(d.moment_k, 315.07 * 0.75 / 1.5 + 315.07 * 0.25 / 1.35, 1e-9);
  wand->hkraft_eingabe_verke = 0;
  wand->hkraft_eingabe_staen = 0;
  d.einstellen(true);
  EXPECT_NEAR(d.moment_k, 315.07 / 1.35, 1e-9);
  // Both moments given: the split of the design moment by their ratio.
  wand->moment_eingabe_verke = 30;
  wand->moment_eingabe_staen = 10;
  d.einstellen(true);
  EXPECT_NEAR(d.moment_k, 315.07 * 0.75 / 1.5 + 315.07 * 0.25 / 1.35, 1e-9);
}

TEST_F(Din1054Eingabe, OhneBerechnungKeinDialog) {
  berechnet = 0;
  EXPECT_FALSE(d.einstellen(true));
  EXPECT_EQ(skript.fehler(), std::vector<std::string>{"Zunächst System berechnen !|"});
  EXPECT_TRUE(skript.mit(titel).empty());
}

TEST_F(Din1054Eingabe, WerteWerdenGelesen) {
  ok([](plat::Hwnd h) {
    Skript::waehle(h, i_beton, 2);
    Skript::waehle(h, i_stahl, 0);
    Skript::tippe(h, i_md, "400");
    Skript::tippe(h, i_nd, "-120,5");
    Skript::tippe(h, i_qd, "90");
    Skript::tippe(h, i_d1, "0.08");
    Skript::tippe(h, i_mk, "250");
    Skript::tippe(h, i_nk, "-80");
    Skript::tippe(h, i_wk, "0.3");
    Skript::tippe(h, i_dsl, "28");
  });
  ASSERT_TRUE(d.einstellen(true));
  EXPECT_EQ(d.artbeton, 3);
  EXPECT_EQ(d.artstahl, 1);
  EXPECT_EQ(d.moment_d, 400.0);
  EXPECT_EQ(d.normkr_d, -120.5);
  EXPECT_EQ(d.querkr_d, 90.0);
  EXPECT_EQ(d.d2unten, 0.08);
  EXPECT_EQ(d.moment_k, 250.0);
  EXPECT_EQ(d.normkr_k, -80.0);
  EXPECT_EQ(d.grenzrissweite, 0.3);
  EXPECT_EQ(d.durchmesser_laengsbewehrung, 28);
  EXPECT_EQ(d.protokollausfuehrlich, 5);
  EXPECT_EQ(d.hoehe, 0.7);
  EXPECT_EQ(d.breite, 0.7);
  EXPECT_TRUE(skript.fehler().empty());
  // The design runs with what was read.
  EXPECT_TRUE(d.berechnen());
  EXPECT_EQ(d.moment, 400.0);
}

// A refused value shows its box and opens the dialog again; the next
// opening shows the value as it now stands.
TEST_F(Din1054Eingabe, Grenzen) {
  const struct {
    int nr;
    const char* falsch;
    const char* text;
    const char* gezeigt;  // the field in the dialog opened again
    const char* richtig;
  } faelle[] = {{i_wk, "0.31", "Grenzrissweite > 0.3 !|", "0.310", "0.3"},
                {i_wk, "0", "Grenzrissweite <= 0.0 !|", "0.000", "0.05"},
                {i_dsl, "7", "Durchmesser Längebewehrung < 8 !|", "   7", "8"},
                {i_dsl, "29", "Durchmesser Längebewehrung > 28 !|", "  29", "28"},
                {i_d1, "0", "d1 <= 0.0!|", "0.010", "0.1"},
                {i_d1, "0.35", "d1 zu groß !|", "0.175", "0.1"}};
  for (const auto& f : faelle) {
    Skript s;
    tdin1054_neu e;
    e.rissbreitennachweisfuehren = 5;
    s.schritte[titel].push_back([&](plat::Hwnd h) {
      Skript::tippe(h, f.nr, f.falsch);
      Skript::klicke(h, i_ok);
    });
    s.schritte[titel].push_back([&](plat::Hwnd h) {
      Skript::tippe(h, f.nr, f.richtig);
      Skript::klicke(h, i_ok);
    });
    EXPECT_TRUE(e.einstellen(true)) << f.text;
    EXPECT_EQ(s.fehler(), std::vector<std::string>{f.text});
    ASSERT_EQ(s.mit(titel).size(), 2u) << f.text;
    EXPECT_EQ(s.mit(titel)[1].texte.at(f.nr), f.gezeigt);
  }
  EXPECT_EQ(d.durchmesser_laengsbewehrung, 14);
}

// With the check box cleared the four crack-width edits are disabled and
// not read; the taken-over actions stay.
TEST_F(Din1054Eingabe, NachweisAus) {
  ok([](plat::Hwnd h) {
    Skript::tippe(h, i_mk, "999");
    Skript::klicke(h, i_nachweis);
    Skript::tippe(h, i_md, "350");
  });
  ASSERT_TRUE(d.einstellen(true));
  EXPECT_EQ(d.rissbreitennachweisfuehren, 6);
  EXPECT_NEAR(d.moment_k, 315.07 / 1.5, 1e-12);
  EXPECT_EQ(d.moment_d, 350.0);

  // The next opening starts with the box clear and the edits disabled.
  skript.bilder.clear();
  d.einstellen(true);
  const Bild b = skript.mit(titel).at(0);
  EXPECT_FALSE(b.aktiv.at(i_mk));
  EXPECT_FALSE(b.aktiv.at(i_nk));
  EXPECT_FALSE(b.aktiv.at(i_wk));
  EXPECT_FALSE(b.aktiv.at(i_dsl));
  EXPECT_TRUE(b.aktiv.at(i_md));
}

// Cancelling leaves the taken-over actions, not the earlier edits.
TEST_F(Din1054Eingabe, AbbruchBehaeltUebernahme) {
  d.moment_d = 1;
  d.normkr_d = 2;
  d.querkr_d = 3;
  d.moment_k = 4;
  d.normkr_k = 5;
  skript.schritte[titel].push_back([](plat::Hwnd h) {
    Skript::tippe(h, i_md, "123");
    Skript::klicke(h, i_abbruch);
  });
  EXPECT_FALSE(d.einstellen(true));
  EXPECT_NEAR(d.moment_d, 315.07, 1e-12);
  EXPECT_NEAR(d.querkr_d, 78.9, 1e-12);
  EXPECT_NEAR(d.moment_k, 210.0467, 1e-4);
  EXPECT_LT(d.normkr_d, -90);
  EXPECT_LT(d.normkr_k, -60);
}

TEST_F(Din1054Eingabe, PfahlOhneDurchmesser) {
  wand->pfahlbreite = 0;
  EXPECT_FALSE(d.einstellen(true));
  EXPECT_EQ(skript.fehler(), std::vector<std::string>{"Pfahldurchmesser <= 0.0 !|"});
  EXPECT_TRUE(skript.mit(titel).empty());
}
