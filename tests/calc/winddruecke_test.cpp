// Wind loads: pressures and head loads, the legend lines, the dialog and the
// wind block of the data file.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "calc/laermwand.h"
#include "calc/winddruecke.h"
#include "dialogs/diaralo.h"
#include "dialogskript.h"
#include "platform/dc.h"
#include "platform/textfile.h"
#include "util/globale.h"
#include "util/zahltext.h"

namespace {

using calctest::Skript;

// Three decimals as text, so that the expected loads can be written as decimals and the last
// binary digits do not matter.
std::string z3(long double v) { return reellzahltext(1, 3, static_cast<double>(v)); }

// Fixture for the wind loads. The zone, region and wall area live in twinddruecke, the geometry
// and the resulting loads in the wall, which the wind code reaches through mylaermwand. The first
// argument of edit_calc asks for the dialog, the second for the loads to be written to the wall.
// Message boxes are collected in skript.boxes and dialogs in skript.dialoge, so a test can also
// show that nothing was opened.
class Wind : public ::testing::Test {
 protected:
  void SetUp() override {
    berechnet = 1;
    // 5 and not the 6 that accepted input leaves behind, so that a change of the calculation state
    // shows.
    bemessen = 5;
    geaendert = 0;
    wand = std::make_unique<tlaermwand>();
    mylaermwand = wand.get();
    wind = std::make_unique<twinddruecke>();
  }
  void TearDown() override {
    mylaermwand = nullptr;
    berechnet = 0;
    bemessen = 6;
    geaendert = 0;
  }

  // Sets the inputs that vary most between the tests. Note that x is the ratio of wall length to
  // wall height, not a length. Spacing, plinth height and dhs keep their values.
  void setze(int32_t zone, int32_t region, int32_t bereich, long double h, long double hd, long double x) {
    wind->meinezone = zone;
    wind->binnenland_kueste_nordsee = region;
    wind->wandbereiche = bereich;
    wand->wandhoehe = h;
    wand->dammhoehe = hd;
    wand->wandlaenge_wandhoehe = x;
  }
  // The result lines count from 1, as in getergebnistext, so the entry at index 0 is skipped.
  std::vector<std::string> zeilen() const {
    return {wind->ergebnistexte.begin() + 1, wind->ergebnistexte.end()};
  }
  std::vector<std::string> boxtexte() const {
    std::vector<std::string> t;
    for (const auto& b : skript.boxes) t.push_back(b.text);
    return t;
  }

  std::unique_ptr<tlaermwand> wand;
  std::unique_ptr<twinddruecke> wind;
  Skript skript;
};

TEST_F(Wind, VorgabenErgebnistextUndKopflasten) {
  EXPECT_EQ(wind->getanzahlergebnistexte(), 0);
  ASSERT_TRUE(wind->edit_calc(false, true));
  const std::vector<std::string> erwartet = {
      "Wandhöhe h = 4.00 m ; Dammhöhe h,D = 0.00 m",
      "Dammhöhe + Wandhöhe = h,G = 4.00 m",
      "Sockelhöhe hs = 1.70 m",
      "OK Pfahl / UK Wand dhs = 0.00 m",
      "Pfahlabstand a = 6.00 m",
      "Windzone 2 --> qb,0 = 0.39 kN/m²",
      "(DIN EN 1991-1-4 NA/2010-12 Bild NA.A.1)",
      "Binnenland (Geländekategorien GK II + III)",
      // 1.5 x 0.39 = 0.585, an exact half as the user reads it: 0.59
      // (its binary neighbour lies below the half).
      "q,pz = 0.59 kN/m² (DIN EN 1991-1-4 NA/2010-12 Formel NA.B.1)",
      "Wandbereich B (0.3 - 2 · h)",
      "Wandlänge / Wandhöhe = 10.00",
      " --> cp,net und cp,pe",
      "cp,net = 2.10 (DIN EN 1991-1-4:2010-12 Tabelle 7.9)",
      "we(1+2) = Windlast = q,pz · cp,net = 1.24 kN/m²",
      "cp,pe = 1.30 (Merkblatt Tabelle 2.3)",
      "we2 = Soglast = q,pz · cp,pe = 0.77 kN/m²",
  };
  EXPECT_EQ(zeilen(), erwartet);
  EXPECT_EQ(wind->getanzahlergebnistexte(), 16);
  // Blank lines after lines 5, 7, 8, 9, 12 and 14 in the whole text.
  EXPECT_NE(wind->ergebnistext.find("a = 6.00 m\r\rWindzone 2"), std::string::npos);
  EXPECT_NE(wind->ergebnistext.find("kN/m²\r\rcp,pe"), std::string::npos);

  // H = (2.1·0.59·4 + 1.7·1.3·0.59)·6 = 37.5594; M = 3.7·2.1·0.59·6·4 + 1.7²·1.3·0.59·6/2.
  EXPECT_EQ(z3(wand->hkraft_eingabe_verke), "37.560");  // rounded to 2 decimals
  EXPECT_EQ(z3(wand->moment_eingabe_verke), "116.673");
  EXPECT_EQ(z3(wand->hkraft_eingabe_staen), "46.818");  // 2.7 · 1.7² · 6
  EXPECT_EQ(z3(wand->moment_eingabe_staen), "26.530");  // 1.7 / 3 · 46.818
  // The silent run leaves the calculation state alone.
  EXPECT_EQ(berechnet, 1);
  EXPECT_EQ(bemessen, 5);
  EXPECT_TRUE(skript.boxes.empty());
  EXPECT_TRUE(skript.dialoge.empty());
}

// The formula depends on the region and on the height z = h + hd, which is why the rows give both
// parts. Inland, z = 7 still has the constant value of 1.5 x 0.32 = 0.48 and z = 8 has the next
// formula. On the coast the constant value holds at z = 4 and the height counts at z = 10.
TEST_F(Wind, BoeengeschwindigkeitsdruckJeZoneUndRegion) {
  struct Fall {
    int32_t zone, region;
    long double h, hd;
    const char* zeile;
  };
  const Fall faelle[] = {
      {1, 1, 4, 2, "q,pz = 0.48 kN/m² (DIN EN 1991-1-4 NA/2010-12 Formel NA.B.1)"},
      {1, 1, 4, 3, "q,pz = 0.48 kN/m² (DIN EN 1991-1-4 NA/2010-12 Formel NA.B.1)"},  // z = 7
      {1, 1, 4, 4, "q,pz = 0.50 kN/m² (DIN EN 1991-1-4 NA/2010-12 Formel NA.B.2)"},
      {4, 1, 40, 20, "q,pz = 1.81 kN/m² (DIN EN 1991-1-4 NA/2010-12 Formel NA.B.3)"},
      {2, 2, 3, 1, "q,pz = 0.70 kN/m² (DIN EN 1991-1-4 NA/2010-12 Formel NA.B.4)"},
      {3, 2, 10, 0, "q,pz = 1.08 kN/m² (DIN EN 1991-1-4 NA/2010-12 Formel NA.B.5)"},
      {2, 2, 15, 5, "q,pz = 1.08 kN/m² (DIN EN 1991-1-4 NA/2010-12 Formel NA.B.5)"},
      {4, 2, 60, 40, "q,pz = 2.26 kN/m² (DIN EN 1991-1-4 NA/2010-12 Formel NA.B.6)"},
      {4, 3, 2, 0, "q,pz = 1.10 kN/m² (DIN EN 1991-1-4 NA/2010-12 Formel NA.B.7)"},
      // North Sea islands: the same for every zone.
      {1, 3, 20, 10, "q,pz = 1.85 kN/m² (DIN EN 1991-1-4 NA/2010-12 Formel NA.B.8)"},
      {2, 3, 20, 10, "q,pz = 1.85 kN/m² (DIN EN 1991-1-4 NA/2010-12 Formel NA.B.8)"},
      {4, 3, 20, 10, "q,pz = 1.85 kN/m² (DIN EN 1991-1-4 NA/2010-12 Formel NA.B.8)"},
  };
  for (const Fall& f : faelle) {
    setze(f.zone, f.region, 2, f.h, f.hd, 10);
    ASSERT_TRUE(wind->edit_calc(false, false)) << f.zeile;  // questions answered with OK
    // Entry 9 is the line with q,pz. The entries keep their places for all inputs, so the tests
    // can address them by index.
    EXPECT_EQ(wind->ergebnistexte[9], f.zeile) << f.zone << "/" << f.region << " z = " << double(f.h + f.hd);
  }
  // The object still holds the last row of the table: zone 4 with 20 m of wall on 10 m of
  // embankment.
  EXPECT_EQ(wind->ergebnistexte[6], "Windzone 4 --> qb,0 = 0.56 kN/m²");
  EXPECT_EQ(wind->ergebnistexte[2], "Dammhöhe + Wandhöhe = h,G = 30.00 m");
}

// The coefficients are interpolated over the length ratio and stay constant beyond its end. In
// area A they rise from 2.30 at 3 to 2.60 at 4, hence 2.90 at 5. The ratio 7.5 lies halfway from
// there to 3.40 at 10 and gives 3.15, while 12 keeps 3.40. Area D has the same values for 4 and
// 50.
TEST_F(Wind, DruckbeiwerteJeWandbereich) {
  struct Fall {
    int32_t bereich;
    long double x;
    const char* cpnet;
    const char* cppe;
  };
  const Fall faelle[] = {
      {1, 4, "2.60", "1.80"},   {1, 12, "3.40", "2.60"},  {1, 3, "2.30", "1.50"},  {1, 7.5, "3.15", "2.35"},
      {2, 3, "1.40", "0.70"},   {2, 7.5, "1.95", "1.15"}, {2, 10, "2.10", "1.30"}, {3, 2, "1.20", "0.50"},
      {3, 4, "1.30", "0.60"},   {3, 20, "1.70", "0.90"},  {4, 4, "1.20", "0.50"},  {4, 50, "1.20", "0.50"},
  };
  for (const Fall& f : faelle) {
    // Zone, region and heights are the same for all rows, so only the area and the ratio can
    // change the coefficients.
    setze(2, 1, f.bereich, 4, 0, f.x);
    ASSERT_TRUE(wind->edit_calc(false, false));
    EXPECT_EQ(wind->ergebnistexte[13], std::string("cp,net = ") + f.cpnet + " (DIN EN 1991-1-4:2010-12 Tabelle 7.9)")
        << f.bereich << " x = " << double(f.x);
    EXPECT_EQ(wind->ergebnistexte[15], std::string("cp,pe = ") + f.cppe + " (Merkblatt Tabelle 2.3)")
        << f.bereich << " x = " << double(f.x);
  }
}

TEST_F(Wind, KopflastenMitSockelUndEinbindung) {
  // Zone 3, coast, area A, x = 4: q_p = 2.3·0.47·0.8^0.27 = 1.02, cp,net 2.6,
  // cp,pe 1.8; the plinth stands 1.0 m above the pile head.
  setze(3, 2, 1, 5, 3, 4);
  wand->pfahlabstand = 4.5L;
  wand->sockelhoehe = 1.2L;
  // dhs shortens the plinth for the wind, which acts on 1.2 - 0.2 = 1.0 m of it. The earth
  // pressure keeps the full 1.2 m in its force, and dhs only reduces its lever arm from 1.2 / 3 =
  // 0.4 to 0.2 m.
  wand->abstd_UKsockel_OKpfahl = 0.2L;
  ASSERT_TRUE(wind->edit_calc(false, true));
  EXPECT_EQ(wind->ergebnistexte[9], "q,pz = 1.02 kN/m² (DIN EN 1991-1-4 NA/2010-12 Formel NA.B.5)");
  // H = (2.6·1.02·5 + 1.0·1.8·1.02)·4.5 = 67.932 -> 67.93
  EXPECT_EQ(z3(wand->hkraft_eingabe_verke), "67.930");
  // M = (2.5 + 1.0)·2.6·1.02·4.5·5 + 1.0²·1.8·1.02·4.5/2 = 208.845 + 4.131
  EXPECT_EQ(z3(wand->moment_eingabe_verke), "212.976");
  EXPECT_EQ(z3(wand->hkraft_eingabe_staen), "17.496");  // 2.7·1.2²·4.5
  EXPECT_EQ(z3(wand->moment_eingabe_staen), "3.499");   // (0.4 - 0.2)·17.496
}

// edit_calc writes the rounded geometry back to the wall, so the legend, the loads and the stored
// values agree.
TEST_F(Wind, GeometrieWirdAufZweiStellenGerundet) {
  // Halves go away from zero as read, whatever their binary neighbour.
  const long double faelle[][2] = {{2.675L, 2.68L}, {1.005L, 1.01L}, {0.125L, 0.13L}, {2.345L, 2.35L}, {1.004L, 1.0L}};
  for (const auto& f : faelle) {
    wand->wandhoehe = f[0];
    ASSERT_TRUE(wind->edit_calc(false, false));
    EXPECT_EQ(wand->wandhoehe, f[1]) << double(f[0]);
  }
  wand->wandhoehe = 4.004L;
  // Rounding has to come before the check of the areas: 3.996 as it stands is below 4 and would be
  // refused for area D.
  wand->wandlaenge_wandhoehe = 3.996L;  // 4.00: area D exists
  wind->wandbereiche = 4;
  ASSERT_TRUE(wind->edit_calc(false, false));
  EXPECT_EQ(wand->wandhoehe, 4.0L);
  EXPECT_EQ(wand->wandlaenge_wandhoehe, 4.0L);
}

TEST_F(Wind, PruefungenLehnenAbUndBehaltenDieZeilen) {
  ASSERT_TRUE(wind->edit_calc(false, false));
  // The legend of a successful run. A refused run must leave it standing, although its inputs no
  // longer match.
  const std::vector<std::string> vorher = zeilen();
  struct Fall {
    int32_t bereich;
    long double x, hs, h, hd, a, dhs;
    const char* meldung;
  };
  const Fall faelle[] = {
      {2, -1, 1.7, 4, 0, 6, 0, "Wandlänge / Wandhöhe < 0.0 !"},
      {4, 3.9, 1.7, 4, 0, 6, 0, "Wandbereich D nicht vorhanden !"},
      {3, 1.9, 1.7, 4, 0, 6, 0, "Wandbereich C nicht vorhanden !"},
      {4, 1.9, 1.7, 4, 0, 6, 0, "Wandbereich D nicht vorhanden !"},
      {2, 10, -0.1, 4, 0, 6, 0, "Sockelhöhe < 0.0 !"},
      {2, 10, 1.7, 0, 0, 6, 0, "Wandhöhe <= 0.0 !"},
      {2, 10, 1.7, 300.01, 0, 6, 0, "Wandhöhe > 300.0 !"},
      {2, 10, 1.7, 4, -1, 6, 0, "Dammhöhe < 0.0 !"},
      {2, 10, 1.7, 4, 0, 0, 0, "Pfahlabstand < 0.0 !"},
      {2, 10, 1.7, 4, 0, 6, -0.5, "OK Pfahl / UK Wand dhs < 0.0 !"},
      // The first failing check is named.
      {4, -1, -1, 0, -1, 0, -1, "Wandlänge / Wandhöhe < 0.0 !"},
  };
  for (const Fall& f : faelle) {
    // Emptied for each case, so that exactly one box proves that the run stops at the first
    // failing check.
    skript.boxes.clear();
    setze(2, 1, f.bereich, f.h, f.hd, f.x);
    wand->sockelhoehe = f.hs;
    wand->pfahlabstand = f.a;
    wand->abstd_UKsockel_OKpfahl = f.dhs;
    // A mark for the load: the refused run was asked to write loads and must not get that far.
    wand->hkraft_eingabe_verke = 1.0L;
    EXPECT_FALSE(wind->edit_calc(false, true)) << f.meldung;
    ASSERT_EQ(skript.boxes.size(), 1u) << f.meldung;
    EXPECT_EQ(skript.boxes[0].caption, "Fehler");
    // rfind with position 0 tests whether the text begins with the message. The box may add more
    // after it.
    EXPECT_EQ(skript.boxes[0].text.rfind(f.meldung, 0), 0u) << skript.boxes[0].text;
    EXPECT_EQ(zeilen(), vorher) << f.meldung;
    EXPECT_EQ(wand->hkraft_eingabe_verke, 1.0L);
  }
  // Sizes no wall has (from a file) must not put infinite loads into the model.
  skript.boxes.clear();
  setze(2, 1, 2, 4, 0, 10);
  // Both sizes are positive and finite and pass the single checks, but 2.7 · hs² · a is then about
  // 1e900, beyond the range of a double. The result itself has to be checked before it is stored.
  wand->sockelhoehe = 1e300L, wand->pfahlabstand = 1e300L, wand->abstd_UKsockel_OKpfahl = 0;
  EXPECT_FALSE(wind->edit_calc(false, true));
  ASSERT_EQ(skript.boxes.size(), 1u);
  EXPECT_EQ(skript.boxes[0].text.rfind("Wert zu groß !", 0), 0u);
  EXPECT_EQ(wand->hkraft_eingabe_verke, 1.0L);
  EXPECT_EQ(zeilen(), vorher);
  // 300 m is the largest wall height taken.
  skript.boxes.clear();
  // Exactly 300 passes, while 300.01 in the table above is refused.
  setze(2, 1, 2, 300, 0, 10);
  wand->sockelhoehe = 1.7L, wand->pfahlabstand = 6, wand->abstd_UKsockel_OKpfahl = 0;
  EXPECT_TRUE(wind->edit_calc(false, false));
  EXPECT_TRUE(skript.boxes.empty());
}

// After a data file is loaded there is no dialog to return to: a refused
// input ends the run with one box, nothing opens and nothing changes.
TEST_F(Wind, StillerLaufEndetOhneDialog) {
  ASSERT_TRUE(wind->edit_calc(false, false));
  const std::vector<std::string> vorher = zeilen();
  // Area D needs a ratio of at least 4, so 3.5 is refused. The height of 4.004 would become 4.00
  // in a successful run and so shows whether a refused one writes anything back.
  setze(2, 1, 4, 4.004L, 0, 3.5L);
  EXPECT_FALSE(wind->edit_calc(false, false));
  EXPECT_EQ(boxtexte().size(), 1u);
  EXPECT_TRUE(skript.dialoge.empty());
  EXPECT_EQ(zeilen(), vorher);
  EXPECT_EQ(wand->wandhoehe, 4.004L);  // not even rounded
  EXPECT_EQ(wind->wandbereiche, 4);

  // A cancelled question ends it as well, after the one question.
  skript.boxes.clear();
  setze(1, 3, 2, 4, 0, 10);
  // Answers are used up in the order in which the boxes appear. This one cancels the question
  // raised by zone 1 together with the North Sea islands.
  skript.answers = {plat::IDCANCEL};
  EXPECT_FALSE(wind->edit_calc(false, false));
  ASSERT_EQ(skript.boxes.size(), 1u);
  EXPECT_EQ(skript.boxes[0].caption, "Bestätigen");
  EXPECT_EQ(skript.boxes[0].text.rfind("Windzone 1 und \rInseln der Nordsee (Geländekategorie GK I) ?", 0), 0u);
  EXPECT_TRUE(skript.dialoge.empty());
  // The cancelled question comes before the legend is replaced, so the lines of the first run
  // remain.
  EXPECT_EQ(zeilen(), vorher);
}

TEST_F(Wind, PlausibilitaetsfragenNurBeiUngewoehnlichenPaaren) {
  struct Fall {
    int32_t zone, region;
    bool frage;
  };
  // The question comes for zone 1 on the coast and for the islands in zones 1 to 3. Zone 4 is
  // accepted with all three regions.
  const Fall faelle[] = {{1, 1, false}, {4, 1, false}, {2, 2, false}, {4, 2, false}, {1, 2, true},
                         {1, 3, true},  {2, 3, true},  {3, 3, true},  {4, 3, false}};
  for (const Fall& f : faelle) {
    skript.boxes.clear();
    setze(f.zone, f.region, 2, 4, 0, 10);
    // A question answered with OK does not stop the run, so the unusual pairs succeed as well.
    EXPECT_TRUE(wind->edit_calc(false, false));
    EXPECT_EQ(skript.boxes.size(), f.frage ? 1u : 0u) << f.zone << "/" << f.region;
  }
}

TEST_F(Wind, ErgebnistextMitIndexauszeichnung) {
  wand->dammhoehe = 1.0L;
  ASSERT_TRUE(wind->edit_calc(false, false));
  // An index outside the lines gives an empty text and not an error: 17 is one past the last of
  // the 16 lines, 0 is the unused entry.
  EXPECT_EQ(wind->getergebnistext(0), "");
  EXPECT_EQ(wind->getergebnistext(17), "");
  EXPECT_EQ(wind->getergebnistext(-3), "");
  // The markup is a backslash with t before the subscript and a backslash with e after it. The
  // plain line has a comma there instead, h,D.
  EXPECT_EQ(wind->getergebnistext(1), "Wandhöhe h = 4.00 m ; Dammhöhe h\\tD\\e = 1.00 m");
  EXPECT_EQ(wind->getergebnistext(2), "Dammhöhe + Wandhöhe = h\\tG\\e = 5.00 m");
  EXPECT_EQ(wind->getergebnistext(3), "Sockelhöhe h\\ts\\e = 1.70 m");
  // Whole symbols only: dhs is not hs.
  EXPECT_EQ(wind->getergebnistext(4), "OK Pfahl / UK Wand dhs = 0.00 m");
  EXPECT_EQ(wind->getergebnistext(6), "Windzone 2 --> q\\tb,0\\e = 0.39 kN/m²");
  EXPECT_EQ(wind->getergebnistext(12), " --> c\\tp,net\\e und c\\tp,e\\e");
  // Some symbols change more than their comma: q,pz becomes q with the subscript p followed by
  // (z), and cp,pe becomes c with the subscript p,e.
  EXPECT_EQ(wind->getergebnistext(14), "w\\te(1+2)\\e = Windlast = q\\tp\\e(z) · c\\tp,net\\e = 1.24 kN/m²");
  EXPECT_EQ(wind->getergebnistext(16), "w\\te2\\e = Soglast = q\\tp\\e(z) · c\\tp,e\\e = 0.77 kN/m²");
  // init drops the lines.
  wind->init();
  EXPECT_EQ(wind->getanzahlergebnistexte(), 0);
  EXPECT_EQ(wind->getergebnistext(1), "");
}

// ---- the data-file block ----------------------------------------------------

class Windblock : public Wind {
 protected:
  // Writes the block and returns its bytes, so the tests can compare line ends and number format
  // exactly. The file is closed before it is read.
  std::string speichern() {
    std::string pfad = dir.file("wind.txt");
    plat::TextFile f;
    f.create(pfad);
    wind->save(f);
    f.close();
    return plat::readFileBytes(pfad);
  }
  // Loads a block given as text. The geometry in it goes to the wall in mylaermwand, which must
  // therefore be set.
  void laden(const std::string& bytes) {
    std::string pfad = dir.file("lesen.txt");
    plat::writeFileBytes(pfad, bytes);
    plat::TextFile f;
    f.openRead(pfad);
    wind->load(f);
  }
  tvktest::TempDir dir;
};

TEST_F(Windblock, SchreibtSiebenZeilen) {
  EXPECT_EQ(speichern(),
            "2\r\n1\r\n2\r\n"
            " 4.00000000000000E+0000 #  0.00000000000000E+0000 #  0.00000000000000E+0000 # \r\n"
            " 6.00000000000000E+0000\r\n"
            " 1.70000000000000E+0000\r\n"
            " 1.00000000000000E+0001\r\n");
}

TEST_F(Windblock, Rundreise) {
  setze(4, 3, 1, 5.25L, 1.5L, 7.125L);
  wand->pfahlabstand = 4.75L;
  wand->sockelhoehe = 0.3L;
  wand->abstd_UKsockel_OKpfahl = 0.1L;
  const std::string text = speichern();

  // Both objects are replaced, since the block fills both. Values found afterwards can only come
  // from the text.
  wind = std::make_unique<twinddruecke>();
  wand = std::make_unique<tlaermwand>();
  // The assignment above has destroyed the old wall, so the global must point to the new one
  // before anything is loaded.
  mylaermwand = wand.get();
  laden(text);
  EXPECT_EQ(wind->meinezone, 4);
  EXPECT_EQ(wind->binnenland_kueste_nordsee, 3);
  EXPECT_EQ(wind->wandbereiche, 1);
  // Fifteen significant digits travel: compared as doubles.
  EXPECT_EQ(double(wand->wandhoehe), 5.25);
  EXPECT_EQ(double(wand->dammhoehe), 1.5);
  EXPECT_EQ(double(wand->abstd_UKsockel_OKpfahl), 0.1);
  EXPECT_EQ(double(wand->pfahlabstand), 4.75);
  EXPECT_EQ(double(wand->sockelhoehe), 0.3);
  EXPECT_EQ(double(wand->wandlaenge_wandhoehe), 7.125);
  // Saving what was loaded gives the same bytes again, so repeated loading and saving does not
  // wear the values down.
  EXPECT_EQ(speichern(), text);
}

TEST_F(Windblock, AeltereUndFehlerhafteZeileVier) {
  struct Fall {
    const char* zeile;
    long double h, hd, dhs;
  };
  // Before each read: wall height 9, embankment and dhs 7.
  const Fall faelle[] = {
      {"5.5", 5.5L, 0, 0},              // older form: the wall height alone
      {"  3,25  ", 3.25L, 0, 0},
      {"4.5 # 2 # 0.25 # ", 4.5L, 2, 0.25L},
      {" # 2 #  # ", 9, 2, 0},           // empty fields stay
      {"4.5 #", 4.5L, 0, 0},
  };
  for (const Fall& f : faelle) {
    // Starting values that differ from the expected ones. An empty height keeps its 9, but an
    // embankment or dhs that is empty or absent becomes 0 and does not keep its 7.
    wand->wandhoehe = 9;
    wand->dammhoehe = 7;
    wand->abstd_UKsockel_OKpfahl = 7;
    laden(std::string("3\r\n2\r\n1\r\n") + f.zeile + "\r\n6\r\n1.7\r\n10\r\n");
    EXPECT_EQ(wand->wandhoehe, f.h) << f.zeile;
    EXPECT_EQ(wand->dammhoehe, f.hd) << f.zeile;
    EXPECT_EQ(wand->abstd_UKsockel_OKpfahl, f.dhs) << f.zeile;
    EXPECT_EQ(wind->meinezone, 3);
  }
}

TEST_F(Windblock, UnbrauchbarerBlockAendertNichts) {
  const char* const bloecke[] = {
      "x\r\n1\r\n2\r\n4\r\n6\r\n1.7\r\n10\r\n",          // no number
      "5\r\n1\r\n2\r\n4\r\n6\r\n1.7\r\n10\r\n",          // zone 5
      "2\r\n0\r\n2\r\n4\r\n6\r\n1.7\r\n10\r\n",          // region 0
      "2\r\n1\r\n-1\r\n4\r\n6\r\n1.7\r\n10\r\n",         // area -1
      "2\r\n1\r\n2\r\n4\r\n6\r\nabc\r\n10\r\n",          // plinth height
      "2\r\n1\r\n2\r\n4\r\n6\r\n1.7\r\n",                // cut short
      "",
      "2\r\n1\r\n2\r\nkein\r\n6\r\n1.7\r\n10\r\n",         // older form, no number
      "2\r\n1\r\n2\r\nx # 2 # y # \r\n6\r\n1.7\r\n10\r\n",  // fields that are no number
      "2\r\n1\r\n2\r\n4\r\n6\r\n-9.6E+0011\r\n10\r\n",    // a negative plinth height
  };
  for (const char* b : bloecke) {
    wind->meinezone = 3;
    wand->wandhoehe = 2.5L;
    wand->sockelhoehe = 0.5L;
    EXPECT_THROW(laden(b), plat::IoError) << b;
    EXPECT_EQ(wind->meinezone, 3) << b;
    EXPECT_EQ(wand->wandhoehe, 2.5L) << b;
    EXPECT_EQ(wand->sockelhoehe, 0.5L) << b;
  }
}

// ---- the dialog ---------------------------------------------------------------

// Items: zones 1-4, regions 5-7, areas 8-11; label and edit of the embankment
// 12/13, wall height 14/15, pile spacing 16/17, length ratio 18/19, plinth
// 20/21, dhs 22/23; "?" 24; the two pictures 25, 26; OK 27, Abbruch 28.
enum {
  // The first item of each group of check boxes has a name, and the others follow by offset:
  // i_zone1 + 2 is zone 3. The label of an edit field is the item before it.
  i_zone1 = 1, i_region1 = 5, i_bereich1 = 8, i_damm = 13, i_hoehe = 15, i_abstand = 17, i_laenge = 19,
  i_sockel = 21, i_dhs = 23, i_frage = 24, i_ok = 27, i_abbruch = 28
};

class Winddialog : public Wind {
 protected:
  void SetUp() override {
    // The base comes first because it creates the wind object whose pictures are loaded below.
    Wind::SetUp();
    // Fixed base units, so that the size of the dialog does not depend on the machine's font.
    dialogbasisx = 8;
    dialogbasisy = 16;
    programmordner = std::string(TVK_TEST_DATA) + "/../../resources/";
    wind->bilderladen();
  }
};

TEST_F(Winddialog, BilderSindGeladen) {
  for (plat::Hbitmap b : {wind->hwindzonen_bitmap, wind->hwandbereiche_bitmap, wind->hwandeinbindung_bitmap}) {
    // A failed load would leave a null handle, and the least size shows that real pictures were
    // read.
    ASSERT_NE(b, nullptr);
    plat::Size s = plat::bitmapSize(b);
    EXPECT_GE(s.cx, 200);
    EXPECT_GE(s.cy, 150);
  }
}

TEST_F(Winddialog, EingabenUebernehmen) {
  skript.schritte = {
      [](plat::Hwnd h) {
        Skript::klicke(h, i_zone1 + 2);     // zone 3
        Skript::klicke(h, i_region1 + 1);   // coast
        Skript::klicke(h, i_bereich1);      // area A
        // More decimals than the model keeps: the value arrives in the legend and in the wall as
        // 5.00.
        Skript::tippe(h, i_hoehe, "5.004");
        Skript::tippe(h, i_laenge, "4");
        Skript::tippe(h, i_dhs, "0.2");
        Skript::klicke(h, i_ok);
      },
  };
  ASSERT_TRUE(wind->edit_calc(true, true));
  ASSERT_EQ(skript.dialoge.size(), 1u);
  // The picture is taken before the step runs, so the height reads 4.00 here although the step
  // types 5.004.
  const calctest::Dialogbild& d = skript.dialoge[0];
  EXPECT_EQ(d.titel, "Windlasten DIN EN 1991-1-4:2010-12");
  // Check boxes show their text after a blank, buttons without the padding.
  EXPECT_EQ(d.texte.at(100 + i_zone1), " Windzone 1");
  EXPECT_EQ(d.texte.at(100 + i_region1 + 2), " Inseln der Nordsee (Geländekategorie GK I)");
  EXPECT_EQ(d.texte.at(100 + i_bereich1 + 3), " Wandbereich D (> 4 · h)");
  EXPECT_EQ(d.texte.at(100 + i_damm - 1), "Dammhöhe h,D [m]");
  EXPECT_EQ(d.texte.at(100 + i_damm), "    0.00");
  EXPECT_EQ(d.texte.at(100 + i_hoehe), "    4.00");
  EXPECT_EQ(d.texte.at(100 + i_laenge), "   10.00");
  EXPECT_EQ(d.texte.at(100 + i_sockel), "    1.70");
  EXPECT_EQ(d.texte.at(100 + i_dhs - 1), "OK Pfahl / UK Wand dhs [m]");
  EXPECT_EQ(d.texte.at(100 + i_ok), "OK");

  // The one question (zone 3 on the coast needs none), then the confirmation
  // with the result text and the load summary.
  ASSERT_EQ(skript.boxes.size(), 1u);
  EXPECT_EQ(skript.boxes[0].caption, "Bestätigen");
  const std::string& t = skript.boxes[0].text;
  EXPECT_EQ(t.rfind("Wandhöhe h = 5.00 m ; Dammhöhe h,D = 0.00 m\r", 0), 0u);
  // The blank line separates the legend from the load summary, which shows the loads before they
  // are taken.
  EXPECT_NE(t.find("\r\rH,q,k = "), std::string::npos);
  EXPECT_NE(t.find(" kN (Wind)\rH,g,k = 46.82 kN (Erddruck)\rM,q,k = "), std::string::npos);
  EXPECT_NE(t.find(" kN·m (Wind)\rM,g,k = 17.17 kN·m (Erddruck)"), std::string::npos);

  EXPECT_EQ(wind->meinezone, 3);
  EXPECT_EQ(wind->binnenland_kueste_nordsee, 2);
  EXPECT_EQ(wind->wandbereiche, 1);
  EXPECT_EQ(wand->wandhoehe, 5.0L);
  EXPECT_EQ(wand->abstd_UKsockel_OKpfahl, 0.2L);
  EXPECT_EQ(wind->ergebnistexte[10], "Wandbereich A (0 - 0.3 · h)");
  EXPECT_EQ(z3(wand->hkraft_eingabe_staen), "46.818");
  EXPECT_EQ(z3(wand->moment_eingabe_staen), "17.167");  // (1.7/3 - 0.2)·46.818
  // New loads make an existing calculation and design outdated, so both states are reset and the
  // file counts as changed.
  EXPECT_EQ(berechnet, 0);
  EXPECT_EQ(bemessen, 6);
  EXPECT_EQ(geaendert, 1);
}

TEST_F(Winddialog, FehlerFrageUndBestaetigungFuehrenZurueck) {
  skript.schritte = {
      [](plat::Hwnd h) { Skript::tippe(h, i_abstand, "0"), Skript::klicke(h, i_ok); },
      [](plat::Hwnd h) { Skript::tippe(h, i_abstand, "5"), Skript::klicke(h, i_zone1), Skript::klicke(h, i_region1 + 2),
                         Skript::klicke(h, i_ok); },
      [](plat::Hwnd h) { Skript::klicke(h, i_ok); },
      [](plat::Hwnd h) { Skript::klicke(h, i_region1), Skript::klicke(h, i_ok); },
  };
  // Question cancelled, then the confirmation cancelled, then both taken.
  skript.answers = {plat::IDOK, plat::IDCANCEL, plat::IDOK, plat::IDCANCEL, plat::IDOK};
  // The second argument is false, so the inputs are accepted while the loads of the wall stay as
  // they were.
  ASSERT_TRUE(wind->edit_calc(true, false));
  ASSERT_EQ(skript.dialoge.size(), 4u);
  const std::vector<std::string> boxen = boxtexte();
  ASSERT_EQ(boxen.size(), 5u);
  EXPECT_EQ(boxen[0].rfind("Pfahlabstand < 0.0 !", 0), 0u);
  // The refused 0 was already read into the wall, which is why it is shown again. Abbruch
  // therefore has to restore values, as the next test shows.
  EXPECT_EQ(skript.dialoge[1].texte.at(100 + i_abstand), "    0.00");  // reopened with the value read
  EXPECT_EQ(boxen[1].rfind("Windzone 1 und \rInseln der Nordsee", 0), 0u);
  EXPECT_EQ(boxen[2].rfind("Windzone 1 und \rInseln der Nordsee", 0), 0u);
  EXPECT_EQ(boxen[3].rfind("Wandhöhe h = ", 0), 0u);
  EXPECT_EQ(boxen[4].rfind("Wandhöhe h = ", 0), 0u);
  EXPECT_EQ(wind->meinezone, 1);
  EXPECT_EQ(wind->binnenland_kueste_nordsee, 1);
  EXPECT_EQ(wand->pfahlabstand, 5.0L);
  EXPECT_EQ(wind->getanzahlergebnistexte(), 16);
  EXPECT_EQ(wand->hkraft_eingabe_verke, 52.6L);  // loads not taken
}

TEST_F(Winddialog, AbbruchStelltWiederHer) {
  ASSERT_TRUE(wind->edit_calc(false, false));
  const std::vector<std::string> vorher = zeilen();
  skript.schritte = {
      [](plat::Hwnd h) { Skript::tippe(h, i_abstand, "0"), Skript::klicke(h, i_zone1 + 3), Skript::klicke(h, i_ok); },
      [](plat::Hwnd h) { Skript::klicke(h, i_abbruch); },
  };
  // Set after the first run, which would have rounded it. The dialog shows two decimals, but
  // Abbruch must bring back the full 4.004.
  wand->wandhoehe = 4.004L;
  EXPECT_FALSE(wind->edit_calc(true, true));
  EXPECT_EQ(skript.dialoge.size(), 2u);
  EXPECT_EQ(skript.dialoge[1].texte.at(100 + i_hoehe), "    4.00");
  // The spacing of 0 and zone 4 had been read with the refused OK, so these comparisons test a
  // true restoration.
  EXPECT_EQ(wand->pfahlabstand, 6.0L);
  EXPECT_EQ(wand->wandhoehe, 4.004L);
  EXPECT_EQ(wind->meinezone, 2);
  EXPECT_EQ(zeilen(), vorher);
  EXPECT_EQ(berechnet, 1);
  EXPECT_EQ(geaendert, 0);
}

TEST_F(Winddialog, FragezeichenZeigtDieWandeinbindung) {
  skript.schritte = {
      [](plat::Hwnd h) {
        // The click returns only after the inner box has closed, so the second step runs inside
        // this one. The check after it shows that closing the inner box did not end the outer
        // dialog.
        Skript::klicke(h, i_frage);  // the box below opens and closes inside
        EXPECT_FALSE(plat::dialogEnded(h));
        Skript::klicke(h, i_abbruch);
      },
      [](plat::Hwnd h) { plat::user::enter(h); },
  };
  EXPECT_FALSE(wind->edit_calc(true, true));
  ASSERT_EQ(skript.dialoge.size(), 2u);
  EXPECT_EQ(skript.dialoge[1].titel, "Info");
  EXPECT_EQ(skript.dialoge[1].texte.at(102), "OK");
  // The global for the current dialog must not keep pointing to one that has closed.
  EXPECT_EQ(aktdiaralo, nullptr);
}

// The dialog and its "?" box rendered to build/<tree>/testbilder for a look
// by eye. No two controls overlap; no label is cut where the screen holds the
// dialog unscaled (it is laid out for 1024 x 768 and more).
TEST_F(Winddialog, Ansicht) {
  // The directory may be missing in a fresh build tree, and the pictures could not be saved
  // without it.
  std::filesystem::create_directories(TVK_TEST_OUTPUT);
  std::vector<std::string> abgeschnitten, ueberlappend;
  int geprueft = 0;
  // Saves the picture of one dialog and collects the faults of its controls. The findings of both
  // dialogs go into the same lists, which are judged after the run, while the dialogs must still
  // be open here.
  auto ansicht = [&](plat::Hwnd h, const char* datei) {
    EXPECT_TRUE(plat::saveWindowImage(h, std::string(TVK_TEST_OUTPUT) + "/" + datei));
    std::vector<std::pair<std::string, plat::Rect>> controls;
    for (int id = 101; id <= 130; ++id)
      if (plat::Hwnd c = plat::getDlgItem(h, id)) {
        ++geprueft;
        if (!plat::controlTextFits(c)) abgeschnitten.push_back(plat::getWindowText(c));
        plat::Rect r = plat::getWindowRect(c);
        // Compares with the controls already seen, so each pair is looked at once. The strict
        // comparisons let controls share an edge without counting as an overlap.
        for (const auto& [text, q] : controls)
          if (r.left < q.right && q.left < r.right && r.top < q.bottom && q.top < r.bottom)
            ueberlappend.push_back(plat::getWindowText(c) + " / " + text);
        controls.emplace_back(plat::getWindowText(c), r);
      }
  };
  skript.schritte = {
      [&](plat::Hwnd h) {
        ansicht(h, "winddialog.png");
        // This opens the "?" box, whose own step saves the second picture before the Abbruch below
        // is clicked.
        Skript::klicke(h, i_frage);
        Skript::klicke(h, i_abbruch);
      },
      [&](plat::Hwnd h) {
        ansicht(h, "winddialog_wandeinbindung.png");
        plat::user::enter(h);
      },
  };
  EXPECT_FALSE(wind->edit_calc(true, true));
  // The main dialog has 28 items and the rest come from the "?" box. Without this lower bound the
  // empty lists would also pass if no control had been found.
  EXPECT_GE(geprueft, 30);
  // front() is evaluated only when the expectation fails, and the list then has an entry. The same
  // holds for the cut labels below.
  EXPECT_TRUE(ueberlappend.empty()) << ueberlappend.front();
  if (plat::screenWidth() >= 1024 && plat::screenHeight() >= 768) {
    EXPECT_TRUE(abgeschnitten.empty()) << abgeschnitten.front();
  }
}

}  // namespace
