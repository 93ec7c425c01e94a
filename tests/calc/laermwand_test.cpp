/*
 * Runs the pile calculation of the wall model with known inputs and checks its result fields, the
 * recorded results dialog, the progress texts and the messages. hauptcalc() makes a characteristic
 * pass and then a design pass; tiefeniteration(true) is the characteristic pass alone. The fixture
 * rebuilds the wall and resets the program-wide globals before every test, because the calculation
 * reads and writes them. Tests that calculate twice clear the recorded dialogs in between, so that
 * index 0 belongs to the latest run.
 */
#include "calc/laermwand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "dialogskript.h"
#include "meldeprotokoll.h"
#include "util/globale.h"
#include "util/zahltext.h"

namespace {

// Compares results as text rounded to two decimals, the precision of most dialog lines, so
// differences further down do not fail a test.
std::string z2(long double v) { return reellzahltext(1, 2, static_cast<double>(v)); }

// Owns the wall and the two recorders; the tests read what the calculation leaves in them.
class Laermwand : public ::testing::Test {
 protected:
  void SetUp() override {
    programmname = "Talvernoskarde";
    teilsicherheitskonzept = 5;
    ec7 = 6;
    // Starts from "not calculated", so a 1 found later must come from the run under test.
    berechnet = 0;
    versionstext.clear();
    wand = std::make_unique<tlaermwand>();
    // A borrowed pointer: ownership stays with wand, so the global is valid just as long as the
    // fixture lives.
    mylaermwand = wand.get();
  }
  void TearDown() override {
    // TearDown runs before the fixture's members are destroyed, so the global is cleared while the
    // wall still exists.
    mylaermwand = nullptr;
    teilsicherheitskonzept = 5;
  }

  // The line of a dialog that starts with the label.
  static std::string zeile(const calctest::Dialogbild& d, const std::string& label) {
    for (const std::string& z : d.zeilen())
      if (z.rfind(label, 0) == 0) return z;
    // A missing line gives a readable text instead of an empty one, so the failed comparison names
    // the label.
    return "(" + label + " fehlt)";
  }
  static bool hat(const calctest::Dialogbild& d, const std::string& label) {
    // Keeps the lines in one local vector, since begin() and end() must belong to the same object.
    std::vector<std::string> z = d.zeilen();
    return std::any_of(z.begin(), z.end(), [&](const std::string& s) { return s.rfind(label, 0) == 0; });
  }

  std::unique_ptr<tlaermwand> wand;
  tvktest::Meldeprotokoll protokoll;  // boxes and progress
  calctest::Skript skript;           // the results dialog
};

TEST_F(Laermwand, VorgabenTeilsicherheitskonzept) {
  ASSERT_TRUE(wand->hauptcalc());
  const tlaermwand& w = *wand;
  // The design force follows from the characteristic 52.60 kN: 1.4 · 1.5 · 52.60 = 110.46. The
  // moment goes the same way: 1.4 · 1.5 · 144.60 = 303.66.
  EXPECT_EQ(z2(w.my_hkraft), "110.46");
  EXPECT_EQ(z2(w.my_moment), "303.66");
  EXPECT_EQ(z2(w.tief), "4.17");
  EXPECT_EQ(z2(w.theta), "1.62");
  EXPECT_EQ(z2(w.eph_d), "550.14");
  EXPECT_EQ(z2(w.deltatief), "0.83");
  EXPECT_EQ(z2(w.x0), "1.87");
  EXPECT_EQ(z2(w.max_moment), "315.07");
  EXPECT_EQ(z2(w.tief + w.deltatief), "5.00");
  // Multiplies the unrounded value: the rounded 550.14 · 1.4 would print as 770.20, while the
  // dialog below shows 770.19.
  EXPECT_EQ(z2(w.eph_k), z2(w.eph_d * 1.4L));
  // Horizontal equilibrium: 550.14 - 110.46 = 439.68 kN, the Eph2,d line of the dialog.
  EXPECT_NEAR(static_cast<double>(w.eph2_d), static_cast<double>(w.eph_d - w.my_hkraft), 1e-9);
  EXPECT_EQ(berechnet, 1);
  EXPECT_EQ(versionstext, "Talvernoskarde / Merkblatt-Version 1.00 / 02.10.2018");

  // Only the design pass shows its results; both passes show their progress.
  ASSERT_EQ(skript.dialoge.size(), 1u);
  const calctest::Dialogbild& d = skript.dialoge[0];
  EXPECT_EQ(d.titel, "Eingaben und Ergebnisse");
  // The order counts, because the list is compared as a whole. Lines without a fixed number are
  // built from the result fields and so check just label, format and position.
  std::vector<std::string> erwartet = {
      "mit Seitenkräften",
      "Böschungsneigung [°]: 33.69",
      "Reibungswinkel [°] :30.00",
      "Kohäsion [kN/m²]: 5.00",
      "Wichte [kN/m³]: 20.00",
      "Wandreibungswinkel [°]: 15.00",
      "Breite des Pfahls [m]: 0.700",
      "gamma(q) [-]: 1.500",
      "gamma(Ep) [-]: 1.400",
      "Horizontalkraft H,q,k [kN]: 52.60",
      "Moment M,q,k [kN·m]: 144.60",
      "Horizontalkraft H,g,k [kN]: 0.00",
      "Moment M,g,k [kN·m]: 0.00",
      "1112 Iterationsschritte",
      "Gleitflächenwinkel theta [°]: 1.62",
      "Fugenlänge l [m]: " + z2(w.fugenlaenge),
      "Fläche A [m²]: " + z2(w.flaeche),
      "Erdwiderstand Eph,d / Eph,k [kN]: 550.14 / 770.19",
      "Erdwiderstand Epv,k [kN]: 206.37",
      "Gleichgewichtskraft Eph2,d / Eph2,k [kN]: 439.68 / 615.55",
      "delta t für Summe H [m]: 0.83",
      "Drehpunkttiefe [m]: 4.17",
      "Reibungskraft (Seiten) [kN]: " + z2(w.reibkraft_seite),
      "Kohäsionskraft (Seiten) [kN]: " + z2(w.kohkraft_seite),
      "Reibungskraft (unten) [kN]: " + z2(w.reibkraft_unten),
      "Kohäsionskraft (unten) [kN]: " + z2(w.kohkraft_unten),
      "Moment M,d [kN·m]: 315.07",
      "in einer Tiefe von [m]: 1.87",
      "Erforderliche Pfahllänge [m]: 5.00",
  };
  std::vector<std::string> z = d.zeilen();
  ASSERT_GE(z.size(), erwartet.size());
  // Drops whatever follows the expected lines. The size check before it matters: resize() on a
  // shorter list would pad it with empty strings and blur the failure.
  z.resize(erwartet.size());
  EXPECT_EQ(z, erwartet);
  EXPECT_GT(w.reibkraft_seite, 0);
  EXPECT_GT(w.kohkraft_seite, 0);
  EXPECT_EQ(d.texte.size(), erwartet.size() + 1);  // and the OK button

  ASSERT_FALSE(protokoll.texte.empty());
  // Each recorded text is a pair of progress row and content: row 1 carries the depth, row 2 the
  // angle.
  EXPECT_EQ(protokoll.texte.front(), (std::pair<int32_t, std::string>{1, "Tiefe = 3.010"}));
  EXPECT_EQ(protokoll.texte[1], (std::pair<int32_t, std::string>{2, "theta = 0.1123"}));
  std::vector<std::string> tiefen = protokoll.zeile(1);
  // 3.190 is the depth at which the characteristic pass ends, so this finds that pass in the same
  // record as the design pass.
  EXPECT_NE(std::find(tiefen.begin(), tiefen.end(), "Tiefe = " + reellzahltext(1, 3, 3.1901757)), tiefen.end());
  EXPECT_EQ(tiefen.back(), "Tiefe = " + reellzahltext(1, 3, static_cast<double>(w.tief)));  // the design pass
  // The caption is set once per pass, but the progress display is started once and shared by both.
  EXPECT_EQ(protokoll.fenstertexte,
            (std::vector<std::string>{"Talvernoskarde nach ZTV-Lsw 88", "Talvernoskarde nach ZTV-Lsw 88"}));
  EXPECT_EQ(protokoll.starts, 1);
  EXPECT_FALSE(protokoll.offen);
  EXPECT_TRUE(protokoll.meldungen.empty());
}

TEST_F(Laermwand, CharakteristischerDurchgang) {
  // hauptcalc() opens the progress display itself; a test that calls the pass directly has to open
  // it here and close it at the end.
  fortschrittstarten(2);
  ASSERT_TRUE(wand->tiefeniteration(true));
  EXPECT_EQ(z2(wand->tief), "3.19");
  EXPECT_EQ(z2(wand->my_hkraft), "52.60");
  EXPECT_EQ(z2(wand->my_moment), "144.60");
  EXPECT_TRUE(skript.dialoge.empty());  // built, not shown
  EXPECT_TRUE(protokoll.offen);         // the design pass goes on with it
  fortschrittbeenden();
}

TEST_F(Laermwand, GlobalesSicherheitskonzept) {
  // Switches to the global safety concept, which has its own factors and its own dialog lines.
  teilsicherheitskonzept = 6;
  fortschrittstarten(2);
  ASSERT_TRUE(wand->tiefeniteration(true));
  // The angle search may end slightly below 0 degrees.
  EXPECT_LT(wand->theta, 0.0L);
  EXPECT_GT(wand->theta, -1.0L);

  skript.dialoge.clear();
  ASSERT_TRUE(wand->hauptcalc());
  const tlaermwand& w = *wand;
  // Here the single safety factor applies: 1.4 · 52.60 = 73.64 kN, without the 1.5 of the partial
  // factors.
  EXPECT_EQ(z2(w.my_hkraft), "73.64");
  EXPECT_EQ(z2(w.my_moment), "202.44");
  EXPECT_EQ(z2(w.tief), "3.85");
  EXPECT_EQ(z2(w.tief + w.deltatief), "4.62");
  EXPECT_EQ(z2(w.max_moment), "204.12");

  ASSERT_EQ(skript.dialoge.size(), 1u);
  const calctest::Dialogbild& d = skript.dialoge[0];
  EXPECT_EQ(zeile(d, "Faktor Kohäsion"), "Faktor Kohäsion [-]: 0.50");
  EXPECT_EQ(zeile(d, "Sicherheit"), "Sicherheit [-]: 1.400");
  EXPECT_EQ(zeile(d, "Wandreibungswinkel"), "Wandreibungswinkel [°]: 15.00");
  EXPECT_EQ(zeile(d, "max. Moment"), "max. Moment M [kN·m]: 204.12");
  // The partial factors and the design-value label belong to the other concept and must not
  // appear.
  EXPECT_FALSE(hat(d, "gamma("));
  EXPECT_FALSE(hat(d, "Moment M,d"));
}

TEST_F(Laermwand, OhneSeitenkraefte) {
  wand->mitseiten = 6;
  // Flatter than the friction angle of 30 degrees. With the default slope of 33.69 degrees and no
  // side forces the angle search would fail.
  wand->boeschungsneigung = 20.0L;
  ASSERT_TRUE(wand->hauptcalc());
  ASSERT_EQ(skript.dialoge.size(), 1u);
  const calctest::Dialogbild& d = skript.dialoge[0];
  EXPECT_EQ(d.zeilen().front(), "ohne Seitenkräfte");
  // The side lines stay in the dialog and show zero rather than disappearing.
  EXPECT_EQ(zeile(d, "Reibungskraft (Seiten)"), "Reibungskraft (Seiten) [kN]: 0.00");
  EXPECT_EQ(zeile(d, "Kohäsionskraft (Seiten)"), "Kohäsionskraft (Seiten) [kN]: 0.00");
}

TEST_F(Laermwand, KorrigierterErdwiderstand) {
  wand->mitkorrektur = 5;
  wand->boeschungsneigung = 5.0L;
  ASSERT_TRUE(wand->hauptcalc());
  ASSERT_LT(wand->korrektur_reib, 1.0L);
  ASSERT_LT(wand->korrektur_kkoh, 1.0L);
  const calctest::Dialogbild& d = skript.dialoge.at(0);
  EXPECT_TRUE(hat(d, "Erdwiderstand korrigiert"));
  // The colon and blank are part of the label: a search for "Reibung" alone would stop at the line
  // of the friction angle.
  EXPECT_EQ(zeile(d, "Reibung: "), "Reibung: " + reellzahltext(1, 3, static_cast<double>(wand->korrektur_reib)));
  EXPECT_EQ(zeile(d, "Kohäsion: "), "Kohäsion: " + reellzahltext(1, 3, static_cast<double>(wand->korrektur_kkoh)));

  // Without cohesion the cohesion factor is 1.0, so neither line appears.
  wand->kohaesion = 0;
  // Without this, at(0) would still return the dialog of the first run.
  skript.dialoge.clear();
  ASSERT_TRUE(wand->hauptcalc());
  EXPECT_EQ(wand->korrektur_kkoh, 1.0L);
  EXPECT_FALSE(hat(skript.dialoge.at(0), "Erdwiderstand korrigiert"));
  EXPECT_FALSE(hat(skript.dialoge.at(0), "Reibung: "));
}

// phi 60 degrees with delta = phi lies outside the 1987 coefficients: the
// correction is not applied (no clamped ratio) and the results say so.
TEST_F(Laermwand, KorrekturAusserhalbDerFormelNichtAngewendet) {
  wand->mitkorrektur = 5;
  wand->reibungswinkel = 60.0L;
  wand->wandreibung_passiv_neu = 1.0L;
  for (long double neigung : {33.69L, 0.0L}) {
    wand->boeschungsneigung = neigung;
    skript.dialoge.clear();
    ASSERT_TRUE(wand->hauptcalc()) << double(neigung);
    // Exactly 1.0 means the earth resistance is left as it is.
    EXPECT_EQ(wand->korrektur_reib, 1.0L);
    EXPECT_EQ(wand->korrektur_kkoh, 1.0L);
    const calctest::Dialogbild& d = skript.dialoge.at(0);
    EXPECT_FALSE(hat(d, "Erdwiderstand korrigiert"));
    EXPECT_TRUE(hat(d, "Erdwiderstand nicht korrigiert (DIN 4085:1987 nicht anwendbar)"));
  }
  // Within the range the note does not appear.
  wand->reibungswinkel = 30.0L;
  // Wall friction angle 0.5 · 30 = 15 degrees, against 1.0 · 60 = 60 degrees in the loop above.
  wand->wandreibung_passiv_neu = 0.5L;
  wand->boeschungsneigung = 5.0L;
  skript.dialoge.clear();
  ASSERT_TRUE(wand->hauptcalc());
  // The label stops before the bracket, so the note would be found whatever reason it gives.
  EXPECT_FALSE(hat(skript.dialoge.at(0), "Erdwiderstand nicht korrigiert"));
}

// Without side forces the slope of the defaults is steeper than the friction
// angle: the design pass's angle search runs away. The successful
// characteristic pass must not leave the system marked as calculated.
TEST_F(Laermwand, WinkelUeber90Grad) {
  wand->mitseiten = 6;
  EXPECT_FALSE(wand->hauptcalc());
  EXPECT_TRUE(skript.dialoge.empty());
  ASSERT_EQ(protokoll.meldungen.size(), 1u);
  const tvktest::Meldeprotokoll::Meldung& d = protokoll.meldungen[0];
  EXPECT_EQ(d.caption, "Fehler bei Iteration");
  EXPECT_EQ(d.buttons, "OK      |");
  EXPECT_TRUE(d.ton);
  std::vector<std::string> z = d.zeilen();
  ASSERT_GE(z.size(), 3u);
  EXPECT_EQ(z[0], "abs(theta) > 90.0° !");
  EXPECT_EQ(z[1], "Berechnung wird abgebrochen.");
  EXPECT_EQ(z[2], "Tiefe = 9.010");
  EXPECT_FALSE(versionstext.empty());  // the characteristic pass succeeded
  EXPECT_EQ(berechnet, 0);
}

TEST_F(Laermwand, GrosserWiderstandKehrtDenSchrittUm) {
  // With loads this small the resistance at the starting depth of 3.01 m is already too large, so
  // the search has to step upwards.
  wand->hkraft_eingabe_verke = 5.0L;
  wand->moment_eingabe_verke = 5.0L;
  ASSERT_TRUE(wand->hauptcalc());
  std::vector<std::string> t = protokoll.zeile(1);
  ASSERT_GE(t.size(), 4u);
  EXPECT_EQ(t[0], "Tiefe = 3.010");
  EXPECT_EQ(t[1], "Tiefe = 3.010");
  // The first step is one metre, 3.01 to 2.01 m, and the final depth lies above that.
  EXPECT_EQ(t[2], "Tiefe = 2.010");
  EXPECT_LT(wand->tief, 2.01L);
}

TEST_F(Laermwand, AbbruchImCharakteristischenDurchgang) {
  // Set beforehand so that the 0 checked below proves that the cancelled run reset it.
  berechnet = 1;
  protokoll.abbrechenbei = 3;
  EXPECT_FALSE(wand->hauptcalc());
  EXPECT_TRUE(skript.dialoge.empty());  // no message, no results
  EXPECT_TRUE(skript.boxes.empty());
  EXPECT_TRUE(protokoll.meldungen.empty());
  // The third poll reports the cancel, and no further poll follows it.
  EXPECT_EQ(protokoll.abfragen, 3);
  EXPECT_EQ(berechnet, 0);
  EXPECT_FALSE(protokoll.offen);
}

// The design pass shows its progress too and is cancelled like the
// characteristic pass: no message, no results, not calculated.
TEST_F(Laermwand, AbbruchImBemessungsdurchgang) {
  ASSERT_TRUE(wand->hauptcalc());
  // Both runs have the same inputs, so the poll count of the complete run tells where the second
  // one can be cancelled.
  const int32_t gesamt = protokoll.abfragen;

  // The newer recorder receives the progress from here on; its own counters start at zero.
  tvktest::Meldeprotokoll neu;
  // Two polls before the end of the whole calculation lies in the design pass, which comes last.
  neu.abbrechenbei = gesamt - 2;
  skript.dialoge.clear();
  EXPECT_FALSE(wand->hauptcalc());
  EXPECT_TRUE(skript.dialoge.empty());
  EXPECT_TRUE(neu.meldungen.empty());
  EXPECT_EQ(neu.abfragen, gesamt - 2);
  EXPECT_EQ(neu.starts, 1);
  EXPECT_FALSE(neu.offen);
  EXPECT_EQ(berechnet, 0);
}

// Texts are passed on and the messages pumped at most every tact: a whole
// calculation (over 2,000 wedge polls) polls the sink once per 50 ms at most.
TEST_F(Laermwand, FortschrittImTakt) {
  setzefortschrittstakt(50);
  const auto anfang = std::chrono::steady_clock::now();
  ASSERT_TRUE(wand->hauptcalc());
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - anfang).count();
  // One poll per full 50 ms plus the first one: a run of 120 ms may poll 120 / 50 + 1 = 3 times.
  EXPECT_LE(protokoll.abfragen, ms / 50 + 1);
  // At most two texts go with a poll, one for the depth and one for the angle.
  EXPECT_LE(protokoll.texte.size(), 2u * static_cast<size_t>(protokoll.abfragen));
  EXPECT_EQ(protokoll.starts, 1);
  EXPECT_FALSE(protokoll.offen);
}

// A depth bound ends a design pass that finds no equilibrium.
TEST_F(Laermwand, KeinGleichgewichtImBemessungsdurchgang) {
  // The design resistance is the characteristic one divided by this factor, so it stays close to
  // nothing at any depth tried.
  wand->eta_erdwider = 100000.0L;
  berechnet = 1;
  EXPECT_FALSE(wand->hauptcalc());
  ASSERT_EQ(protokoll.meldungen.size(), 1u);
  EXPECT_EQ(protokoll.meldungen[0].caption, "Fehler bei Iteration");
  EXPECT_EQ(protokoll.meldungen[0].zeilen().at(0), "Kein Gleichgewicht zwischen 0 m und 100.00 m Tiefe gefunden !");
  EXPECT_EQ(berechnet, 0);
  EXPECT_GT(wand->tief, tlaermwand::grenztiefe);
  // The search stops at the first depth past the bound, so the field keeps a value slightly beyond
  // it, here between 100 and 102.1 m.
  EXPECT_LT(wand->tief, tlaermwand::grenztiefe + 2.1L);
}

TEST_F(Laermwand, NegativeBemessungskraft) {
  // Characteristic head force 1 kN, design head force 1.4 x (10 - 2 x 9) < 0.
  wand->hkraft_eingabe_verke = 10.0L;
  wand->hkraft_eingabe_staen = -9.0L;
  wand->gamma_q = 1.0L;
  wand->gamma_g = 2.0L;
  EXPECT_FALSE(wand->hauptcalc());
  ASSERT_EQ(protokoll.meldungen.size(), 1u);
  EXPECT_EQ(protokoll.meldungen[0].caption, "Fehler");
  EXPECT_EQ(protokoll.meldungen[0].zeilen().at(0), "Ungültige Gleitkommaoperation !");
  // 1.4 · (10 - 18) = -11.2 kN is still in the field, which shows that the design pass had begun
  // when the calculation failed.
  EXPECT_LT(wand->my_hkraft, 0.0L);
  EXPECT_EQ(berechnet, 0);
}

TEST_F(Laermwand, DivisionDurchNull) {
  // No pile width: the side faces alone resist, the pressure ordinate divides by zero.
  wand->pfahlbreite = 0.0L;
  berechnet = 1;
  EXPECT_FALSE(wand->hauptcalc());
  ASSERT_EQ(protokoll.meldungen.size(), 1u);
  EXPECT_EQ(protokoll.meldungen[0].zeilen().at(0), "Division durch Null !");
  EXPECT_EQ(berechnet, 0);
  // The progress display is closed on the error path too.
  EXPECT_FALSE(protokoll.offen);
}

TEST_F(Laermwand, Plotwerte) {
  // Three different values at one index, so a mixed-up array would be noticed.
  wand->epi[3] = 2.5L;
  wand->mom[3] = 7.0L;
  wand->hor[3] = -1.5L;
  struct Fall {
    int32_t art;
    long double wert;
    const char* name;
  };
  // Kind 3 returns the earth pressure with its sign reversed, 2.5 as -2.5. The kinds 0 and 4 have
  // no curve and give 0 and an empty name.
  for (const Fall& f : {Fall{0, 0.0L, ""}, Fall{1, 7.0L, "M"}, Fall{2, -1.5L, "Q"}, Fall{3, -2.5L, "eph"},
                        Fall{4, 0.0L, ""}}) {
    wand->artplotwert = f.art;
    EXPECT_EQ(wand->getplotwert(3), f.wert) << f.art;
    EXPECT_EQ(wand->getplotwertname(), f.name);
  }
  // Needs a kind that has a curve: with the 4 left over from the loop, every index would return 0
  // and the range checks would prove nothing.
  wand->artplotwert = 1;
  EXPECT_EQ(wand->getplotwert(-1), 0.0L);
  EXPECT_EQ(wand->getplotwert(tlaermwand::maxfelder + 1), 0.0L);
}

TEST_F(Laermwand, Getter) {
  wand->gamma_q = 1.3L;
  wand->gamma_g = 1.2L;
  wand->faktorkohaesion = 0.7L;
  wand->wandreibung_passiv_neu = 0.5L;
  wand->wandreibung_passiv_alt = 0.25L;
  // The free functions take no wall argument, yet must return what was set on the fixture's wall,
  // converted to double.
  EXPECT_EQ(getgamma_q(), 1.3);
  EXPECT_EQ(getgamma_g(), 1.2);
  // The 0.7 set above is ignored under partial safety factors, where the cohesion factor reads
  // 1.0.
  EXPECT_EQ(getfaktorkohaesion(), 1.0);
  // The concept selects the ratio: 0.5 · 30 = 15 degrees here, and 0.25 · 30 = 7.5 degrees after
  // the switch below.
  EXPECT_EQ(getwandreibungswinkel(), 15.0);
  teilsicherheitskonzept = 6;
  // Under the global concept both load factors read 1.0, whatever the wall holds.
  EXPECT_EQ(getgamma_q(), 1.0);
  EXPECT_EQ(getgamma_g(), 1.0);
  EXPECT_EQ(getfaktorkohaesion(), 0.7);
  EXPECT_EQ(getwandreibungswinkel(), 7.5);
}

}  // namespace
