// The data file: a data set with every block filled goes through write and
// read unchanged; hand-made files of the versions 1.0 to 6.0 get the values
// their version lacks from the reset; converted and refused combinations;
// damaged files that change nothing; saving that keeps the old file when it
// fails; the questions and the new-data-set dialog.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/blattglobale.h"
#include "app/datendatei.h"
#include "app/einstellungen.h"
#include "app/legenden.h"
#include "app/systemlegende.h"
#include "calc/bodin1993.h"
#include "calc/dialogskript.h"
#include "calc/din1054.h"
#include "calc/laermwand.h"
#include "calc/nachweisverttrag.h"
#include "calc/winddruecke.h"
#include "platform/commondlg.h"
#include "platform/textfile.h"
#include "plot/kern.h"
#include "testsupport.h"
#include "util/dateifelder.h"
#include "util/globale.h"
#include "util/schriftslots.h"
#include "util/stifte.h"
#include "util/zahltext.h"
#include "util/zuletzt.h"

namespace {

using tvktest::zeilen;

using tvktest::schreibe;

// The lines one object writes.
std::vector<std::string> block(const std::string& datei, const std::function<void(plat::TextFile&)>& schreiber) {
  plat::TextFile f;
  f.create(datei);
  schreiber(f);
  f.close();
  return zeilen(datei);
}

// Answers file dialogs with a fixed path and clicks buttons by their text.
struct Skript : calctest::Skript {
  std::string datei;
  std::string fileDialog(plat::FileDialogRequest&) override { return datei; }
  // The builder's message box puts an "&" before each button text.
  static Schritt knopf(const std::string& text) {
    return [text](plat::Hwnd h) {
      for (int id = 101; id <= 300; ++id)
        if (plat::Hwnd c = plat::getDlgItem(h, id);
            c && trimmeleerzeichen(plat::getDlgItemText(h, id)) == "&" + trimmeleerzeichen(text)) {
          plat::user::click(c);
          return;
        }
      ADD_FAILURE() << "kein Knopf " << text;
    };
  }
  // A dialog button by its text.
  static Schritt schaltflaeche(const std::string& text) {
    return [text](plat::Hwnd h) {
      for (int id = 101; id <= 300; ++id)
        if (plat::Hwnd c = plat::getDlgItem(h, id); c && trimmeleerzeichen(plat::getDlgItemText(h, id)) == text) {
          plat::user::click(c);
          return;
        }
      ADD_FAILURE() << "kein Knopf " << text;
    };
  }
};

class Datendatei : public ::testing::Test {
 protected:
  void SetUp() override {
    alt = {blattbreite, blatthoehe, blattmassstab};
    altschalter = {teilsicherheitskonzept, modus_mebgs, ec7, pfahlart, freieeingabe, bemessen};
    programmname = "Talvernoskarde";
    schriftslotstandard(0);
    datendateikopcad = {};
    objekteneu();
    geaendert = 0;
    keinedaten = 0;
  }
  void TearDown() override {
    legendenfreigeben();
    mylaermwand = nullptr;
    mywinddruecke = nullptr;
    mybodin_en1993 = nullptr;
    mydin1054_neu = nullptr;
    mynachweisverttrag = nullptr;
    mysumme_v_stringlist = nullptr;
    datendateikopcad = {};
    kopcad_block.clear();
    berechnet = 0;
    geaendert = 0;
    keinedaten = 1;
    blattbreite = alt[0];
    blatthoehe = alt[1];
    blattmassstab = alt[2];
    teilsicherheitskonzept = altschalter[0];
    modus_mebgs = altschalter[1];
    ec7 = altschalter[2];
    pfahlart = altschalter[3];
    freieeingabe = altschalter[4];
    bemessen = altschalter[5];
  }

  // Every object of a data set as the start-up creates it.
  void objekteneu() {
    legendenfreigeben();
    mylaermwand = nullptr;
    wand = std::make_unique<tlaermwand>();
    wind = std::make_unique<twinddruecke>();
    stahl = std::make_unique<t_bodin_en1993>();
    beton = std::make_unique<tdin1054_neu>();
    vertikal = std::make_unique<tnachweisverttrag>();
    liste = std::make_unique<tsumme_v_stringlist>();
    mylaermwand = wand.get();
    mywinddruecke = wind.get();
    mybodin_en1993 = stahl.get();
    mydin1054_neu = beton.get();
    mynachweisverttrag = vertikal.get();
    mysumme_v_stringlist = liste.get();
    legendenanlegen();
  }

  // A data set unlike every default, every block filled.
  static void werteA() {
    tnachweisverttrag& n = *mynachweisverttrag;
    n.erf_pfahl_mindestlaenge = 6.5;
    n.prozentwert_eapfaehle = 0.25;
    n.bodbezei = "Mergel";
    drucksonde_qc = 11.5;
    scherfestigkeit_cuk = 45;
    mantelreibung_qsk = 60;
    spitzendruck_qbk = 2.5;
    kennwertedirekt = 5;

    t_bodin_en1993& s = *mybodin_en1993;
    s.moment_d = 210.5;
    s.nrstahlguete = 2;
    s.textefuerlegende.lines = {"Profil HEB 200", "\\tM\\e ok"};
    mystahlbetonlegende->ueberschrift_beton = "Beton Ü";
    mystahlbetonlegende->ueberschrift_stahl = "Stahl ß";

    twinddruecke& w = *mywinddruecke;
    w.meinezone = 3;
    w.binnenland_kueste_nordsee = 2;
    w.wandbereiche = 4;

    tlaermwand& l = *mylaermwand;
    l.wandhoehe = 3.5L;
    l.dammhoehe = 1.25L;
    l.abstd_UKsockel_OKpfahl = 0.5L;
    l.pfahlabstand = 5.0L;
    l.sockelhoehe = 1.2L;
    l.wandlaenge_wandhoehe = 12.0L;
    l.faktorkohaesion = 0.75L;
    l.gamma_q = 1.45L;
    l.moment_eingabe_staen = 12.5L;
    l.hkraft_eingabe_staen = 3.25L;
    l.gamma_g = 1.4L;
    // Every load clears both, so only zero comes back.
    l.vkraft_eingabe_verke = 0;
    l.vkraft_eingabe_staen = 0;
    l.boeschungsneigung = 30.0L;
    l.max_moment = 88.5L;
    l.x0 = 1.75L;
    l.tief = 3.25L;
    l.deltatief = 0.5L;
    l.anzfelder = 3;
    for (size_t i = 0; i <= 3; ++i) {
      l.hor[i] = 1.5L * i;
      l.mom[i] = -2.25L * i;
      l.epi[i] = 0.125L * i;
    }

    summev_nk = 1.5;
    summev_nk_kopie = 2.5;
    reibungsfaktor_pfahl_boden = 0.75;
    mantelreibung_ab_okpfahl = 1.25;
    mantelreibung_wert = 55;
    mobep_kraft = 12.5;
    pfahleigengewicht_gk = 8.25;
    wichte_beton = 24.5;
    summev_berechnet = 5;
    summev_fuehren = 5;
    summev_mantelflaeche = 6;
    mitmantelreibung = 6;
    mitmobep = 5;
    kopcad_zuerstbits = 5;
    kopcad_darstellenbits = 1023;
    teilsicherheitskonzept = 5;
    freieeingabe = 5;
    bemessen = 5;

    tdin1054_neu& b = *mydin1054_neu;
    b.grenzrissweite = 0.2;
    b.durchmesser_laengsbewehrung = 16;
    b.textefuerlegende.lines = {"As = 12.3 cm²"};

    ec7 = 5;
    normeintragen = 5;
    summev_mue = 0.45;
    pfahlart = 5;
    programmnameeintragen = 5;
    versionstext = "Talvernoskarde / Test 1.00";
    modus_mebgs = 5;
    datensatz_aktuell = 5;
    for (size_t i = 1; i <= 10; ++i) reservewerte[i] = double(i);
    schriftlogfont[0]->lfWeight = 700;
    schriftlogfont[0]->lfItalic = 1;
    schriftlogfont[0]->lfFaceName = "Courier New";
    farbig = 6;
    reserveschalter = 6;
    reservewert_datei2 = 0.25;
    datensatzbezeichnung = "Lärmschutzwand Süd – Achse 3";
    berechnet = 1;
    strichart = {0, 2, 3, 1};
    strichlaenge = {0.0, 3.5, 5.0, 2.25};
    blattfarbe = {240, 241, 242};
    for (size_t i = 1; i <= 10; ++i)
      stifttabelle[i] = {float(0.05 * i), uint8_t(10 * i), uint8_t(20 * i), uint8_t(25 * i)};
    farbe_grau = {100, 110, 120};
    systemdarstellen = 5;
    rand_links = 20;
    rand_rechts = 10;
    rand_unten = 12;
    rand_oben = 9;
    blattzusatzwert = 15;
    blattbreite = 420;
    blatthoehe = 594;
    mitschneidkanten = 6;
    reservewerte_datei = {0.0, 1.5, 2.5, 3.5, 4.5, 5.5, 6.5};

    myergebnislegende->xleg = 101.5;
    myergebnislegende->ueberschrift = "Resultate";
    myeingabedaten->yleg = 71.25;
    mysummevlegende->anzzeilen = 12;
    mystahlbetonlegende->imag_leg = 25;
    mydateinamenlegende->mitrahmen = 6;
    mywindlegende->boollegende = 6;
    dateinamenart = 2;
    tsystemlegende& y = *mysystemlegende;
    y.xleg = 50;
    y.yleg = 60;
    y.bleg = 170;
    y.hleg = 150;
    y.rmag = 35;
    y.wandstift = {1, 2, 3};
    boeschunglinks = 5;
    kopcad_block = {"6", "Kopf der Zeichnung"};
  }

  // Shell values unlike werteA.
  static void werteB() {
    teilsicherheitskonzept = 5;
    modus_mebgs = 6;
    datensatz_aktuell = 5;
    versionstext = "alt";
    datensatzbezeichnung = "alt";
    berechnet = 0;
    blattbreite = 210;
    blatthoehe = 297;
    for (size_t i = 1; i <= 10; ++i) stifttabelle[i] = {0.2f, 0, 0, 0};
    schriftslotstandard(0);
    kopcad_block.clear();
    kopcad_zuerstbits = 0;
    kopcad_darstellenbits = (1 << 20) - 1;
    strichart = {0, 0, 1, 2};
    strichlaenge = {0.0, 4.0, 4.0, 4.0};
    dateinamenart = 0;
    boeschunglinks = 6;
    farbig = 5;
    mitschneidkanten = 5;
  }

  // The file of the data set now in memory.
  std::string gespeichert(const std::string& name) {
    std::string datei = dir.file(name);
    datendateischreiben(datei);
    return plat::readFileBytes(datei);
  }

  tvktest::TempDir dir;
  std::array<double, 3> alt{};
  std::array<int32_t, 6> altschalter{};
  std::unique_ptr<tlaermwand> wand;
  std::unique_ptr<twinddruecke> wind;
  std::unique_ptr<t_bodin_en1993> stahl;
  std::unique_ptr<tdin1054_neu> beton;
  std::unique_ptr<tnachweisverttrag> vertikal;
  std::unique_ptr<tsumme_v_stringlist> liste;
};

TEST_F(Datendatei, JederBlockKommtUnveraendertZurueck) {
  werteA();
  const std::string datei = dir.file("a.tvk_lsw");
  datendateischreiben(datei);
  const std::vector<std::string> z = zeilen(datei);
  ASSERT_FALSE(z.empty());
  EXPECT_EQ(z.front(), "Talvernoskarde Dtstz 6.0");
  const std::string original = plat::readFileBytes(datei);

  objekteneu();
  werteB();
  ASSERT_TRUE(datendateilesen(datei));

  // Values with rules of their own, then every written field through the
  // same file once more.
  EXPECT_EQ(mynachweisverttrag->bodbezei, "Mergel");
  EXPECT_EQ(kennwertedirekt, 5);
  EXPECT_EQ(mybodin_en1993->textefuerlegende.lines, (std::vector<std::string>{"Profil HEB 200", "\\tM\\e ok"}));
  EXPECT_EQ(mystahlbetonlegende->ueberschrift_beton, "Beton Ü");
  EXPECT_EQ(mywinddruecke->meinezone, 3);
  EXPECT_DOUBLE_EQ(double(mylaermwand->wandhoehe), 3.5);
  EXPECT_DOUBLE_EQ(summev_nk, 1.5);
  EXPECT_EQ(mitmobep, 5);
  EXPECT_DOUBLE_EQ(double(mylaermwand->faktorkohaesion), 0.75);
  EXPECT_EQ(kopcad_zuerstbits, 5);
  EXPECT_EQ(kopcad_darstellenbits, 1023);
  EXPECT_EQ(mydin1054_neu->textefuerlegende.lines, (std::vector<std::string>{"As = 12.3 cm²"}));
  EXPECT_DOUBLE_EQ(double(mylaermwand->gamma_g), 1.4);
  EXPECT_DOUBLE_EQ(double(mylaermwand->hkraft_eingabe_staen), 3.25);
  EXPECT_EQ(versionstext, "Talvernoskarde / Test 1.00");
  EXPECT_EQ(modus_mebgs, 5);
  EXPECT_EQ(schriftlogfont[0]->lfFaceName, "Courier New");
  EXPECT_EQ(schriftlogfont[0]->lfWeight, 700);
  EXPECT_EQ(datensatzbezeichnung, "Lärmschutzwand Süd – Achse 3");
  EXPECT_EQ(berechnet, 1);
  EXPECT_EQ(strichart[2], 3);
  EXPECT_DOUBLE_EQ(strichlaenge[3], 2.25);
  EXPECT_EQ(stifttabelle[7], (rstifttype_ext{float(0.05 * 7), 70, 140, 175}));
  EXPECT_DOUBLE_EQ(blatthoehe, 594);
  EXPECT_DOUBLE_EQ(reservewerte_datei[6], 6.5);
  EXPECT_DOUBLE_EQ(myergebnislegende->xleg, 101.5);
  EXPECT_EQ(myergebnislegende->ueberschrift, "Resultate");
  EXPECT_EQ(mywindlegende->boollegende, 6);
  EXPECT_EQ(dateinamenart, 2);
  EXPECT_DOUBLE_EQ(mysystemlegende->bleg, 170);
  EXPECT_EQ(mysystemlegende->wandstift, (rcolor_ext{1, 2, 3}));
  EXPECT_EQ(boeschunglinks, 5);
  EXPECT_DOUBLE_EQ(double(mylaermwand->mom[2]), -4.5);
  EXPECT_DOUBLE_EQ(double(mylaermwand->max_moment), 88.5);
  EXPECT_EQ(kopcad_block, (std::vector<std::string>{"6", "Kopf der Zeichnung"}));
  EXPECT_EQ(gespeichert("b.tvk_lsw"), original);
}

TEST_F(Datendatei, SpeichernSchreibtFesteWerte) {
  werteA();
  const std::string datei = dir.file("a.tvk_lsw");
  datendateischreiben(datei);
  const std::vector<std::string> z = zeilen(datei);
  // The ten reserve values are always -1, whatever they held.
  size_t schrift = 0;
  while (schrift < z.size() && z[schrift] != schriftslotkennung) ++schrift;
  ASSERT_GE(schrift, 10u);
  for (size_t i = schrift - 10; i < schrift; ++i) EXPECT_EQ(z[i], "-1") << i;
  for (size_t i = 1; i <= 10; ++i) EXPECT_EQ(reservewerte[i], -1.0);
  // The pen count after the sheet colour is always 10, then ten pens.
  size_t farbe = schrift;
  while (farbe < z.size() && z[farbe] != "240 241 242") ++farbe;
  ASSERT_LT(farbe + 11, z.size());
  EXPECT_EQ(z[farbe + 1], "10");
  EXPECT_EQ(z[farbe + 2].substr(0, 9), "10 20 25 ");
  EXPECT_EQ(z[farbe + 12], "100 110 120");
}

// ---- Older versions -------------------------------------------------------

// A file of version v as the table lays it out, with the blocks of the objects
// as they stand now and the shell's own lines written out here.
std::vector<std::string> fixture(int v, const tvktest::TempDir& dir) {
  const std::string tmp = dir.file("block.txt");
  auto dazu = [](std::vector<std::string>& z, const std::vector<std::string>& b) {
    z.insert(z.end(), b.begin(), b.end());
  };
  std::vector<std::string> z = {"Talvernoskarde Dtstz " + std::to_string(v) + ".0"};
  if (v >= 6) dazu(z, block(tmp, [](plat::TextFile& f) { mynachweisverttrag->save(f); }));
  if (v >= 5) {
    dazu(z, block(tmp, [](plat::TextFile& f) { mybodin_en1993->save(f); }));
    dazu(z, {"Beton Datei", "Stahl Datei"});
  }
  if (v >= 4) dazu(z, block(tmp, [](plat::TextFile& f) { mywinddruecke->save(f); }));
  if (v >= 3)
    dazu(z, {" 1.50000000000000E+0000", " 0.00000000000000E+0000", " 7.50000000000000E-0001", " 1.25000000000000E+0000",
             " 5.50000000000000E+0001", " 0.00000000000000E+0000", " 0.00000000000000E+0000", " 2.45000000000000E+0001",
             "5", "5", "6", "5", "5"});
  dazu(z, {" 6.00000000000000E-0001", v == 1 ? "3" : "3 # 255 # ", "5", " 1.50000000000000E+0000", "5", "6"});
  if (v >= 2) dazu(z, block(tmp, [](plat::TextFile& f) { mydin1054_neu->save(f); }));
  if (v == 1) {
    // The older single-value forms.
    dazu(z, {"5", ""});
  } else {
    dazu(z, {"5 # 5 # -1.00000000000000E+0000 #  1.00000000000000E+0001 #  0.00000000000000E+0000 #  "
             "1.35000000000000E+0000 # 5 #  7.00000000000000E+0000 #  8.00000000000000E+0000 # ",
             "5 # Talvernoskarde / Datei # "});
  }
  dazu(z, {"6", "5", "-1", "-1", "-1", "-1", "-1", "-1", "-1", "-1", "-1", "-1"});
  dazu(z, block(tmp, [](plat::TextFile& f) { schriftslotschreiben(f, 0); }));
  dazu(z, {"5", "5", " 1.00000000000000E-0001", "Datensatz " + std::to_string(v), "0", "0  4.00000000000000E+0000",
           "1  4.00000000000000E+0000", "2 4", "250 250 255", "10"});
  for (int i = 1; i <= 10; ++i) z.push_back("0 0 0  2.00000000000000E-0001");
  dazu(z, {"192 192 192", "5", " 2.50000000000000E+0001", " 8.00000000000000E+0000", " 8.00000000000000E+0000",
           " 8.00000000000000E+0000", " 2.00000000000000E+0001", " 2.10000000000000E+0002", " 2.97000000000000E+0002",
           "5", "0", "0", "0", "0", "0", "0"});
  dazu(z, block(tmp, [](plat::TextFile& f) { myergebnislegende->save(f); }));
  dazu(z, block(tmp, [](plat::TextFile& f) { myeingabedaten->save(f); }));
  if (v >= 3) {
    dazu(z, block(tmp, [](plat::TextFile& f) { mysummevlegende->save(f); }));
    dazu(z, block(tmp, [](plat::TextFile& f) { mystahlbetonlegende->save(f); }));
  }
  std::vector<std::string> system = block(tmp, [](plat::TextFile& f) { mysystemlegende->save(f); });
  if (v < 4) system.pop_back();  // the wall colour came with version 4
  dazu(z, system);
  dazu(z, block(tmp, [](plat::TextFile& f) { mydateinamenlegende->save(f); }));
  dazu(z, block(tmp, [](plat::TextFile& f) { mylaermwand->save(f); }));
  if (v >= 4) dazu(z, block(tmp, [](plat::TextFile& f) { mywindlegende->save(f); }));
  return z;
}

class AlteVersion : public Datendatei, public ::testing::WithParamInterface<int> {};

TEST_P(AlteVersion, FehlendesKommtAusDemZuruecksetzen) {
  const int v = GetParam();
  berechnet = 0;
  // What the blocks of the file hold.
  mynachweisverttrag->erf_pfahl_mindestlaenge = 9.5;
  mywinddruecke->meinezone = 4;
  mydin1054_neu->grenzrissweite = 0.15;
  mysummevlegende->xleg = 111;
  mywindlegende->xleg = 122;
  mysystemlegende->wandstift = {7, 8, 9};
  mylaermwand->wandhoehe = 5.5L;
  kennwertedirekt = 5;
  dateinamenart = 1;
  const std::vector<std::string> z = fixture(v, dir);
  const std::string datei = dir.file("alt.tvk_lsw");
  schreibe(datei, z);

  // What the data set in memory holds before.
  mynachweisverttrag->erf_pfahl_mindestlaenge = 1.5;
  mywinddruecke->meinezone = 1;
  mydin1054_neu->grenzrissweite = 0.4;
  mysummevlegende->xleg = 1;
  mywindlegende->xleg = 2;
  mysystemlegende->wandstift = {4, 5, 6};
  mystahlbetonlegende->ueberschrift_beton = "vorher";
  summev_nk = 99;
  reibungsfaktor_pfahl_boden = 9;
  wichte_beton = 9;
  summev_fuehren = 9;
  ec7 = 9;
  versionstext = "vorher";
  mylaermwand->gamma_g = 9;
  kopcad_zuerstbits = 0;
  kopcad_darstellenbits = 7;
  mylaermwand->wandhoehe = 7.5L;
  dateinamenart = 2;

  ASSERT_TRUE(datendateilesen(datei)) << v;
  EXPECT_EQ(dateinamenart, 1);  // every box of every version holds it
  const tsummevlegende summevneu;
  const twindlegende windneu;
  const tstahlbetonlegende stahlbetonneu;

  EXPECT_DOUBLE_EQ(mynachweisverttrag->erf_pfahl_mindestlaenge,
                   v >= 6 ? 9.5 : tnachweisverttrag().erf_pfahl_mindestlaenge);
  EXPECT_EQ(mystahlbetonlegende->ueberschrift_beton, v >= 5 ? "Beton Datei" : stahlbetonneu.ueberschrift_beton);
  EXPECT_EQ(mywinddruecke->meinezone, v >= 4 ? 4 : 2);
  EXPECT_DOUBLE_EQ(summev_nk, v >= 3 ? 1.5 : 0.0);
  EXPECT_DOUBLE_EQ(reibungsfaktor_pfahl_boden, v >= 3 ? 0.75 : 1.0);
  EXPECT_DOUBLE_EQ(mantelreibung_ab_okpfahl, v >= 3 ? 1.25 : 2.0);
  EXPECT_DOUBLE_EQ(mantelreibung_wert, v >= 3 ? 55.0 : 70.0);
  EXPECT_DOUBLE_EQ(wichte_beton, v >= 3 ? 24.5 : 25.0);
  EXPECT_EQ(summev_fuehren, v >= 3 ? 5 : 6);
  EXPECT_EQ(summev_mantelflaeche, v >= 3 ? 6 : 5);
  EXPECT_EQ(mitmobep, v >= 3 ? 5 : 6);
  EXPECT_EQ(mitmantelreibung, 6);  // whatever the file says
  EXPECT_DOUBLE_EQ(mydin1054_neu->grenzrissweite, v >= 2 ? 0.15 : tdin1054_neu().grenzrissweite);
  // The wind block's wall height and the vertical check's soil switch: a new data set's without their blocks.
  EXPECT_DOUBLE_EQ(double(mylaermwand->wandhoehe), v >= 4 ? 5.5 : double(tlaermwand().wandhoehe));
  EXPECT_EQ(kennwertedirekt, v >= 6 ? 5 : 6);
  EXPECT_DOUBLE_EQ(mysummevlegende->xleg, v >= 3 ? 111.0 : summevneu.xleg);
  EXPECT_DOUBLE_EQ(mywindlegende->xleg, v >= 4 ? 122.0 : windneu.xleg);
  EXPECT_EQ(mysystemlegende->wandstift, (v >= 4 ? rcolor_ext{7, 8, 9} : rcolor_ext{4, 5, 6}));
  // Line 21: version 1 holds the before-set only; line 27 only ec7; line 28 nothing.
  EXPECT_EQ(kopcad_zuerstbits, 3);
  EXPECT_EQ(kopcad_darstellenbits, v == 1 ? (1 << 20) - 1 : 255);
  EXPECT_EQ(ec7, 5);
  EXPECT_EQ(normeintragen, v == 1 ? 6 : 5);
  EXPECT_DOUBLE_EQ(double(mylaermwand->gamma_g), 1.35);
  EXPECT_DOUBLE_EQ(double(mylaermwand->moment_eingabe_staen), v == 1 ? 0.0 : 10.0);
  EXPECT_DOUBLE_EQ(double(mylaermwand->vkraft_eingabe_staen), 0.0);
  EXPECT_EQ(programmnameeintragen, v == 1 ? 6 : 5);
  EXPECT_EQ(versionstext, v == 1 ? "" : "Talvernoskarde / Datei");
  EXPECT_EQ(datensatzbezeichnung, "Datensatz " + std::to_string(v));
  EXPECT_DOUBLE_EQ(double(mylaermwand->faktorkohaesion), 0.6);
  EXPECT_EQ(strichart[3], 2);
  EXPECT_DOUBLE_EQ(strichlaenge[3], 4.0);
}

INSTANTIATE_TEST_SUITE_P(Versionen, AlteVersion, ::testing::Range(1, 7));

TEST_F(Datendatei, AlterDatensatzWirdUmgestellt) {
  const std::string datei = dir.file("alt.tvk_lsw");
  std::vector<std::string> z = fixture(1, dir);
  // datensatz_aktuell follows modus_mebgs (6) after the field lines.
  size_t i = 0;
  while (z[i] != "Datensatz 1") ++i;
  berechnet = 1;  // the wall block then carries its curve
  z = fixture(1, dir);
  std::vector<std::string>::iterator modus = z.begin() + long(i) - 18;
  ASSERT_EQ(*modus, "6");
  *modus = "5";                      // M DADA
  *(modus + 1) = "6";                // an old data set
  *(z.begin() + long(i) + 1) = "1";  // calculated
  schreibe(datei, z);
  blattbreite = 420;
  myergebnislegende->xleg = 1;
  mysystemlegende->xleg = 2;
  ASSERT_TRUE(datendateilesen(datei));
  EXPECT_EQ(datensatz_aktuell, 5);
  EXPECT_EQ(modus_mebgs, 6);
  EXPECT_EQ(teilsicherheitskonzept, 5);
  EXPECT_EQ(ec7, 5);
  EXPECT_EQ(pfahlart, 5);
  EXPECT_EQ(mylaermwand->mitseiten, 5);
  EXPECT_EQ(berechnet, 0);
  EXPECT_EQ(bemessen, 6);
  EXPECT_DOUBLE_EQ(blattbreite, 210);
  EXPECT_DOUBLE_EQ(blatthoehe, 297);
  EXPECT_DOUBLE_EQ(myergebnislegende->xleg, tergebnislegende().xleg);
  EXPECT_DOUBLE_EQ(mysystemlegende->xleg, 32.5);
}

TEST_F(Datendatei, GlobalsicherheitUndMDadaLaedtImZtvModus) {
  werteA();
  teilsicherheitskonzept = 6;
  modus_mebgs = 5;
  berechnet = 1;
  bemessen = 5;
  summev_berechnet = 5;
  const std::string datei = dir.file("g.tvk_lsw");
  datendateischreiben(datei);
  objekteneu();
  werteB();
  ASSERT_TRUE(datendateilesen(datei));
  EXPECT_EQ(teilsicherheitskonzept, 6);
  EXPECT_EQ(modus_mebgs, 6);
  EXPECT_EQ(berechnet, 0);
  EXPECT_EQ(bemessen, 6);
  EXPECT_EQ(summev_berechnet, 6);
}

// ---- Loading through the shell's command -----------------------------------

TEST_F(Datendatei, LadenRechnetNachUndTraegtEin) {
  werteA();
  const std::string datei = dir.file("voll.tvk_lsw");
  datendateischreiben(datei);
  objekteneu();
  werteB();
  Skript s;
  geaendert = 1;
  datendatei = datei;
  blattmassstab = 7;
  ASSERT_TRUE(datenladen(true, true, false));
  EXPECT_EQ(geaendert, 0);
  EXPECT_DOUBLE_EQ(blattmassstab, 594.0 / 297.0);
  EXPECT_EQ(zuletztdateien[1], datei);
  // The Summe V lines are computed from the values read.
  EXPECT_GT(mysumme_v_stringlist->getanztextzeilen(), 0);
}

TEST_F(Datendatei, FragenVorDemLaden) {
  werteA();
  const std::string datei = dir.file("f.tvk_lsw");
  datendateischreiben(datei);
  objekteneu();
  werteB();
  const std::string vorher = gespeichert("vorher.tvk_lsw");

  {  // Unsaved data: "nein" keeps everything.
    Skript s;
    s.schritte.push_back(Skript::knopf(" nein "));
    geaendert = 1;
    datendatei = datei;
    EXPECT_FALSE(datenladen(true, false, false));
    ASSERT_EQ(s.dialoge.size(), 1u);
    EXPECT_EQ(s.dialoge[0].titel, "Bestätigen");
    EXPECT_EQ(s.dialoge[0].zeilen()[0], "Daten verändert !!!!");
    EXPECT_EQ(gespeichert("nachher.tvk_lsw"), vorher);
  }
  {  // A missing file is named.
    Skript s;
    geaendert = 0;
    datendatei = dir.file("fehlt.tvk_lsw");
    EXPECT_FALSE(datenladen(true, false, false));
    ASSERT_EQ(s.dialoge.size(), 1u);
    EXPECT_EQ(s.dialoge[0].titel, "Fehler");
    EXPECT_PRED2(tvktest::zeigtpfad, s.dialoge[0].zeilen()[1], dir.file("fehlt.tvk_lsw"));
    EXPECT_EQ(s.dialoge[0].zeilen()[2], "existiert nicht!");
  }
  {  // The open dialog names the file.
    Skript s;
    s.datei = datei;
    datendatei = dir.file("anderer.tvk_lsw");
    datendatei_maske = dir.file("*.tvk_lsw");
    EXPECT_TRUE(datenladen(false, false, false));
    EXPECT_EQ(datendatei, datei);
    EXPECT_EQ(datensatzbezeichnung, "Lärmschutzwand Süd – Achse 3");
  }
}

// ---- Damaged files ------------------------------------------------------------

TEST_F(Datendatei, BeschaedigteDateiAendertNichts) {
  werteA();
  const std::string gutdatei = dir.file("gut.tvk_lsw");
  kopcad_block.clear();  // so that every shorter file lacks something
  datendateischreiben(gutdatei);
  const std::vector<std::string> gut = zeilen(gutdatei);

  objekteneu();
  werteB();
  mynachweisverttrag->bodbezei = "Ton";
  mywinddruecke->meinezone = 1;
  kopcad_block = {"bleibt"};
  const std::string vorher = gespeichert("vorher.tvk_lsw");

  // The line `abstand` lines after the first line `anker`, replaced.
  auto ersetzt = [&](const std::string& anker, size_t abstand, const std::string& neu) {
    std::vector<std::string> z = gut;
    size_t i = 0;
    while (i < z.size() && z[i] != anker) ++i;
    EXPECT_LT(i + abstand, z.size()) << anker;
    if (i + abstand < z.size()) z[i + abstand] = neu;
    return z;
  };
  struct Fall {
    std::string was;
    std::vector<std::string> z;
  };
  std::vector<Fall> faelle = {
      {"andere Kennung", ersetzt("Talvernoskarde Dtstz 6.0", 0, "Talvernoskarde Dtstz 7.0")},
      {"leer", {}},
      {"keine Zahl", ersetzt("Courier New", 1, "abc")},
      {"zu viele Stifte", ersetzt("240 241 242", 1, "102")},
      {"negative Stiftzahl", ersetzt("240 241 242", 1, "-1")},
      {"Farbwert", ersetzt("240 241 242", 0, "240 256 242")},
      {"Stiftbreite", ersetzt("240 241 242", 2, "10 20 25 -1")},
      {"Strichlänge", ersetzt("Lärmschutzwand Süd – Achse 3", 2, "2 1E-300")},
      {"Blatthöhe 0", ersetzt(" 5.94000000000000E+0002", 0, " 0.00000000000000E+0000")},
      {"unendlich", ersetzt(" 5.94000000000000E+0002", 0, "inf")},
  };
  for (size_t n = 1; n < gut.size(); ++n)
    faelle.push_back({"gekürzt auf " + std::to_string(n), {gut.begin(), gut.begin() + long(n)}});

  for (const Fall& f : faelle) {
    Skript s;
    const std::string datei = dir.file("kaputt.tvk_lsw");
    schreibe(datei, f.z);
    datendatei = datei;
    EXPECT_FALSE(datenladen(true, true, false)) << f.was;
    ASSERT_EQ(s.dialoge.size(), 1u) << f.was;
    EXPECT_EQ(s.dialoge[0].titel, "Fehler") << f.was;
    EXPECT_EQ(s.dialoge[0].zeilen()[0], "Datei ungeeignet !") << f.was;
    EXPECT_EQ(gespeichert("nachher.tvk_lsw"), vorher) << f.was;
    if (::testing::Test::HasFailure()) break;
  }
}

TEST_F(Datendatei, AbgelehnteDateiWirdNichtZurAktuellen) {
  Skript s;
  const std::string datei = dir.file("kaputt.tvk_lsw");
  schreibe(datei, {"keine Datendatei"});
  datendatei = dir.file("aktuell.tvk_lsw");
  s.datei = datei;
  EXPECT_FALSE(datenladen(false, false, false));
  EXPECT_EQ(datendatei, dir.file("aktuell.tvk_lsw"));
}

// ---- The drawing's share --------------------------------------------------

std::vector<std::string> kopcadspur;
std::vector<std::string> kopcadgelesen;

TEST_F(Datendatei, ZeichnungLiestIhrenBlockUndKommtNachFehlernZurueck) {
  werteA();
  kopcad_block.clear();
  datendateikopcad.speichern = [](plat::TextFile& f) {
    f.writeLine("Zeichnung");
    f.writeLine("Ende");
  };
  const std::string datei = dir.file("z.tvk_lsw");
  datendateischreiben(datei);
  std::vector<std::string> z = zeilen(datei);
  ASSERT_GE(z.size(), 2u);
  EXPECT_EQ(z[z.size() - 2], "Zeichnung");

  kopcadspur.clear();
  kopcadgelesen.clear();
  datendateikopcad.leeren = [] { kopcadspur.push_back("leeren"); };
  datendateikopcad.laden = [](plat::TextFile& f) {
    while (!f.eof()) kopcadgelesen.push_back(f.readLine());
  };
  datendateikopcad.sichern = []() -> std::function<void()> {
    kopcadspur.push_back("sichern");
    return [] { kopcadspur.push_back("zurück"); };
  };
  ASSERT_TRUE(datendateilesen(datei));
  EXPECT_EQ(kopcadspur, (std::vector<std::string>{"sichern", "leeren"}));
  EXPECT_EQ(kopcadgelesen, (std::vector<std::string>{"Zeichnung", "Ende"}));

  // A wrong first line empties nothing; a damaged body puts the drawing back.
  kopcadspur.clear();
  schreibe(datei, {"Talvernoskarde Dtstz 9.0"});
  EXPECT_FALSE(datendateilesen(datei));
  EXPECT_TRUE(kopcadspur.empty());
  z.resize(z.size() / 2);
  schreibe(datei, z);
  EXPECT_FALSE(datendateilesen(datei));
  EXPECT_EQ(kopcadspur, (std::vector<std::string>{"sichern", "leeren", "zurück"}));
}

// ---- Saving ---------------------------------------------------------------------

TEST_F(Datendatei, FehlgeschlagenesSpeichernLaesstDieAlteDatei) {
  werteA();
  const std::string datei = dir.file("s.tvk_lsw");
  schreibe(datei, {"alte Datei"});
  datendatei = datei;
  geaendert = 1;
  datendateikopcad.speichern = [](plat::TextFile& f) {
    f.writeLine("halb");
    throw plat::IoError("Platte voll");
  };
  Skript s;
  EXPECT_FALSE(datenspeichern(false, false));
  EXPECT_EQ(zeilen(datei), (std::vector<std::string>{"alte Datei"}));
  EXPECT_EQ(geaendert, 1);
  ASSERT_EQ(s.dialoge.size(), 1u);
  EXPECT_EQ(s.dialoge[0].titel, "Fehler");
  EXPECT_EQ(s.dialoge[0].zeilen()[0].find("Fehler beim Speichern der Datei"), 0u);
  // No temporary file is left beside it.
  size_t dateien = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
    (void)e;
    ++dateien;
  }
  EXPECT_EQ(dateien, 1u);
}

// A file the user may write is saved in place where its folder refuses a
// new file; a new file there is refused, and the box names the folder.
TEST_F(Datendatei, SpeichernInSchreibgeschuetztenOrdner) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  werteA();
  const std::filesystem::path ordner = dir.path() / "nurlesen";
  std::filesystem::create_directory(ordner);
  const std::string datei = (ordner / "s.tvk_lsw").string();
  schreibe(datei, {"alte Datei"});
  std::filesystem::permissions(ordner, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  datendatei = datei;
  Skript s;
  EXPECT_TRUE(datenspeichern(false, false));
  EXPECT_EQ(zeilen(datei).front(), datendateikennung);
  EXPECT_TRUE(s.dialoge.empty());
  s.datei = (ordner / "neu.tvk_lsw").string();
  EXPECT_FALSE(datenspeichern(true, false));
  std::filesystem::permissions(ordner, std::filesystem::perms::owner_all);
  EXPECT_FALSE(std::filesystem::exists(s.datei));
  EXPECT_EQ(datendatei, datei);
  ASSERT_EQ(s.dialoge.size(), 1u);
  EXPECT_EQ(s.dialoge[0].titel, "Fehler");
  const std::vector<std::string> z = s.dialoge[0].zeilen();
  EXPECT_NE(std::find(z.begin(), z.end(), "Ordner " + ordner.string() + " ist schreibgeschützt !"), z.end());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(ordner), {}), 1);
}

TEST_F(Datendatei, SpeichernUnterUndSpeichern) {
  werteA();
  Skript s;
  const std::string datei = dir.file("neu.tvk_lsw");
  s.datei = datei;
  datendatei = dir.file("gibtesnicht.tvk_lsw");
  datendatei_maske = dir.file("*.tvk_lsw");
  geaendert = 1;
  // A file that does not exist yet is asked for.
  ASSERT_TRUE(datenspeichern(false, false));
  EXPECT_EQ(datendatei, datei);
  EXPECT_EQ(geaendert, 0);
  EXPECT_EQ(zeilen(datei).front(), datendateikennung);
  EXPECT_EQ(zuletztdateien[1], datei);
  // Cancelled save-as: nothing written, false.
  s.datei.clear();
  geaendert = 1;
  EXPECT_FALSE(datenspeichern(true, false));
  EXPECT_EQ(geaendert, 1);
}

// ---- New data set ---------------------------------------------------------

TEST_F(Datendatei, NeuerDatensatzUndBeschreibung) {
  datendatei_maske = dir.file("*.tvk_lsw");
  datendatei = dir.file("bisher.tvk_lsw");
  datensatzbezeichnung = "bisher";
  {  // Description only: the file name stays.
    Skript s;
    s.schritte.push_back([](plat::Hwnd h) {
      Skript::tippe(h, 1, "Wand Nord   ");
      Skript::klicke(h, 2);
    });
    datensatzbeschreibung();
    ASSERT_EQ(s.dialoge.size(), 1u);
    EXPECT_EQ(s.dialoge[0].titel, "Datensatzbezeichnung");
    EXPECT_EQ(datensatzbezeichnung, "Wand Nord");
    EXPECT_EQ(datendatei, dir.file("bisher.tvk_lsw"));
  }
  {  // Unsaved data: "nein" ends it before the dialog.
    Skript s;
    s.schritte.push_back(Skript::knopf("nein    "));
    geaendert = 1;
    EXPECT_FALSE(neuerdatensatz(false));
    ASSERT_EQ(s.dialoge.size(), 1u);
    EXPECT_EQ(s.dialoge[0].titel, "Bestätigen");
  }
  {  // Abbruch keeps the description.
    Skript s;
    geaendert = 0;
    s.schritte.push_back([](plat::Hwnd h) {
      Skript::tippe(h, 1, "verworfen");
      Skript::schaltflaeche("Abbruch")(h);
    });
    EXPECT_FALSE(neuerdatensatz(false));
    EXPECT_EQ(datensatzbezeichnung, "Wand Nord");
  }
  {  // A new data set gets the first free name.
    Skript s;
    s.schritte.push_back(Skript::schaltflaeche("OK"));
    EXPECT_TRUE(neuerdatensatz(false));
    EXPECT_EQ(s.dialoge[0].titel, "Neuer Datensatz");
    EXPECT_EQ(datendatei, dir.file("Noname0.tvk_lsw"));
  }
}

TEST_F(Datendatei, NeuerDatensatzMitGlobalsicherheitUndMDada) {
  datendatei_maske = dir.file("*.tvk_lsw");
  teilsicherheitskonzept = 6;
  modus_mebgs = 5;
  freieeingabe = 5;
  berechnet = 1;
  bemessen = 5;
  blattbreite = 420;
  mysystemlegende->xleg = 215;
  Skript s;
  s.schritte.push_back(Skript::schaltflaeche("OK"));
  s.schritte.push_back(Skript::schaltflaeche("OK"));
  EXPECT_TRUE(neuerdatensatz(false));
  EXPECT_EQ(s.dialoge.size(), 2u);  // shown again after the correction
  EXPECT_EQ(modus_mebgs, 6);
  EXPECT_DOUBLE_EQ(blattbreite, 210);
  EXPECT_DOUBLE_EQ(blatthoehe, 297);
  EXPECT_DOUBLE_EQ(mysystemlegende->xleg, 32.5);
  EXPECT_DOUBLE_EQ(mysystemlegende->hleg, 140);
  EXPECT_EQ(berechnet, 0);
  EXPECT_EQ(bemessen, 6);
  EXPECT_EQ(geaendert, 1);
  ASSERT_FALSE(s.boxes.empty());
  EXPECT_NE(s.boxes[0].text.find("Globalsicherheitskonzept und M DADA geht nicht !"), std::string::npos);
}

// A program-written M DADA data set whose wind block holds an absurd base
// height (one line changed). Whether the reader takes it or refuses it, the
// system drawing of such a wall hatches only what the sheet shows: its trace
// holds about as many strokes as that of the sound data set, where the
// hatching once ran one line every 3 mm down to -9.6e11 m.
TEST_F(Datendatei, RiesigeSockelhoeheWirdBegrenztGezeichnet) {
  auto striche = [&](const std::string& name) {
    tracedatei.create(dir.file("vorlauf.stp"));
    grinit("", geraet_stapel, false, 297.0, blattmassstab);
    tracedatei.close();
    tracedatei.create(dir.file(name));
    mysystemlegende->paint_neu();
    tracedatei.close();
    kernzustand.ausgabegeraet = geraet_bildschirm;
    const std::vector<std::string> z = zeilen(dir.file(name));
    return std::count(z.begin(), z.end(), std::string("positn"));
  };
  Skript s;
  objekteneu();
  modus_mebgs = 5;
  teilsicherheitskonzept = 5;
  const auto normal = striche("normal.stp");
  ASSERT_GT(normal, 10);
  for (auto [datei, sockel] : {std::pair{"wind_sockel_e11.tvk_lsw", -9.6e11L}, {"wind_sockel_e7.tvk_lsw", -1e7L}}) {
    objekteneu();
    if (!datendateilesen(std::string(TVK_TEST_DATA) + "/" + datei)) {
      // Refused at load: the same geometry set directly.
      modus_mebgs = 5;
      teilsicherheitskonzept = 5;
      mylaermwand->sockelhoehe = sockel;
    }
    EXPECT_EQ(modus_mebgs, 5) << datei;
    EXPECT_EQ(mylaermwand->sockelhoehe, sockel) << datei;
    EXPECT_LT(striche("riesig.stp"), 3 * normal + 200) << datei;
  }
}

}  // namespace

// ---- Reasons, dialog ranges and the exact round trip ------------------------

namespace {

// Where the lines `teil` start in `z`; z.size() when they are not there.
size_t stelle(const std::vector<std::string>& z, const std::vector<std::string>& teil) {
  for (size_t i = 0; i + teil.size() <= z.size(); ++i)
    if (std::equal(teil.begin(), teil.end(), z.begin() + long(i))) return i;
  return z.size();
}

// Every value of a table somewhere in its range, its bounds often.
void zufaellig(const tfelder& t, std::mt19937_64& g) {
  auto zahl = [&g](long double min, long double max, bool untenoffen, bool obenoffen) {
    // An open bound as close as a user would type it.
    const long double schritt = std::max(std::fabs(min), std::fabs(max)) * 1e-12L;
    if (untenoffen) min += schritt;
    if (obenoffen) max -= schritt;
    switch (g() % 4) {
      case 0: return min;
      case 1: return max;
      default: {
        const long double u = std::uniform_real_distribution<long double>(0.0L, 1.0L)(g);
        return std::clamp(min + (max - min) * u, min, max);
      }
    }
  };
  const std::string zeichen = "aZ 09.,-+äöüßÄ€()/";
  for (const tfelder::tzeile& z : t.zeilen())
    for (const tfelder::twert& w : z.werte) {
      switch (w.a) {
        case tfelder::art::ganz:
          *static_cast<int32_t*>(w.ziel) =
              g() % 2 ? int32_t(w.min + (w.untenoffen ? 1 : 0))
                      : int32_t(std::uniform_int_distribution<int64_t>(int64_t(w.min), int64_t(w.max))(g));
          break;
        case tfelder::art::reell:
          *static_cast<double*>(w.ziel) = double(zahl(double(w.min), double(w.max), w.untenoffen, w.obenoffen));
          break;
        case tfelder::art::gerundet: *static_cast<double*>(w.ziel) = double(int32_t(g())); break;
        case tfelder::art::lang:
          *static_cast<long double*>(w.ziel) = zahl(w.min, w.max, w.untenoffen, w.obenoffen);
          break;
        case tfelder::art::text: {
          std::string s;
          const size_t n = g() % (w.max > 0 ? std::min<size_t>(size_t(w.max), 60) : 60);
          for (size_t i = 0; i < n; ++i) s += zeichen[g() % zeichen.size()];
          // A multi-byte character may be cut: keep whole characters only.
          *static_cast<std::string*>(w.ziel) = s.substr(0, s.find_last_of("aZ 09.,-+()/") + 1);
          break;
        }
        case tfelder::art::farbe:
          *static_cast<rcolor_ext*>(w.ziel) = {uint8_t(g()), uint8_t(g()), uint8_t(g())};
          break;
        case tfelder::art::stift:
          *static_cast<rstifttype_ext*>(w.ziel) = {float(zahl(0, 1000, false, false)), uint8_t(g()), uint8_t(g()),
                                                   uint8_t(g())};
          break;
      }
    }
}

}  // namespace

// A file refused for a value names the value, its bound and the line; the
// data set stays as it was. The values are those a program-written file gets
// when one line is changed: a pen count, an 80-bit number beyond the double
// range, "INF" in a field of the wall block's "#" line, a negative plinth
// height of the wind block.
TEST_F(Datendatei, AbgelehnteWerteNennenGrundUndZeile) {
  werteA();
  kopcad_block.clear();
  const std::string gutdatei = dir.file("gut.tvk_lsw");
  datendateischreiben(gutdatei);
  const std::vector<std::string> gut = zeilen(gutdatei);
  const size_t stifte = stelle(gut, {"240 241 242"}) + 1;
  const size_t wandblock = stelle(gut, block(dir.file("w.txt"), [](plat::TextFile& f) { mylaermwand->save(f); }));
  const size_t windblock = stelle(gut, block(dir.file("i.txt"), [](plat::TextFile& f) { mywinddruecke->save(f); }));
  ASSERT_LT(wandblock, gut.size());
  ASSERT_LT(windblock, gut.size());

  objekteneu();
  werteB();
  const std::string vorher = gespeichert("vorher.tvk_lsw");
  struct Fall {
    size_t zeile;
    std::string text, grund;
  };
  const Fall faelle[] = {
      {stifte, "5000", "Anzahl der Stifte 5000 (höchstens 101)"},
      {wandblock + 6, "1.0E+0400", "Moment 1.0E+0400 (höchstens 1e+12)"},
      {wandblock, " 5.00000000000000E+0001", "Böschungsneigung 5.00000000000000E+0001 (kleiner als 50)"},
      {wandblock + 5, " 5.0E-0001 #  5.0E-0001 # 6 # INF # 1.0000 # ", "Korrektur Reibung: \"INF\" ist keine Zahl"},
      {windblock + 5, "-9.6E+0011", "Sockelhöhe -9.6E+0011 (mindestens 0)"},
  };
  for (const Fall& f : faelle) {
    std::vector<std::string> z = gut;
    z[f.zeile] = f.text;
    const std::string datei = dir.file("kaputt.tvk_lsw");
    schreibe(datei, z);
    Skript s;
    datendatei = datei;
    EXPECT_FALSE(datenladen(true, true, false)) << f.text;
    ASSERT_EQ(s.dialoge.size(), 1u) << f.text;
    const std::vector<std::string> box = s.dialoge[0].zeilen();
    ASSERT_GE(box.size(), 2u) << f.text;
    EXPECT_EQ(box[0], "Datei ungeeignet !");
    EXPECT_EQ(box[1], "Zeile " + std::to_string(f.zeile + 1) + ": " + f.grund);
    EXPECT_EQ(gespeichert("nachher.tvk_lsw"), vorher) << f.text;
  }
}

// Values no dialog types but the calculation holds (80-bit results, sums
// that have no short decimal text) come back exactly.
TEST_F(Datendatei, WerteOhneKurzenTextKommenGenauZurueck) {
  werteA();
  tlaermwand& w = *mylaermwand;
  w.my_moment = 1.0L / 3.0L;
  w.theta = std::nextafter(0.7L, 1.0L);
  w.kohaesion = 0.1L;
  summev_nk = 0.1 + 0.2;
  mobep_kraft = std::nextafter(1e12, 0.0);
  const long double moment = w.my_moment, theta = w.theta, kohaesion = w.kohaesion;
  const double nk = summev_nk, mobep = mobep_kraft;
  const std::string datei = dir.file("a.tvk_lsw");
  datendateischreiben(datei);
  const std::string erst = plat::readFileBytes(datei);
  EXPECT_EQ(erst.find("INF"), std::string::npos);

  objekteneu();
  werteB();
  ASSERT_TRUE(datendateilesen(datei));
  EXPECT_EQ(mylaermwand->my_moment, moment);
  EXPECT_EQ(mylaermwand->theta, theta);
  EXPECT_EQ(mylaermwand->kohaesion, kohaesion);
  EXPECT_EQ(summev_nk, nk);
  EXPECT_EQ(mobep_kraft, mobep);
  EXPECT_EQ(gespeichert("b.tvk_lsw"), erst);
}

// Random data sets, every value of the shell's lines, the wall and the wind
// block across the range its dialog accepts (bounds included), go through
// save, load and save into the same file.
TEST_F(Datendatei, ZufaelligeDatensaetzeKommenGenauZurueck) {
  for (uint64_t saat = 1; saat <= 40; ++saat) {
    std::mt19937_64 g(saat);
    objekteneu();
    werteA();
    tdatendateilokal l;
    zufaellig(datendateifelder(l), g);
    long double wandreibung = 0;
    zufaellig(wandblockfelder(*mylaermwand, wandreibung), g);
    twinddruecke& wd = *mywinddruecke;
    zufaellig(windblockfelder(wd.meinezone, wd.binnenland_kueste_nordsee, wd.wandbereiche, *mylaermwand), g);
    tbodenwerte boden;
    zufaellig(vertikalblockfelder(*mynachweisverttrag, boden), g);
    drucksonde_qc = boden.qc;
    scherfestigkeit_cuk = boden.cuk;
    mantelreibung_qsk = boden.qsk;
    spitzendruck_qbk = boden.qbk;
    kennwertedirekt = boden.direkt;
    std::array<double, 10> reserve{};
    zufaellig(betonblockfelder(*mydin1054_neu, reserve), g);
    int32_t klasse2 = 5;
    zufaellig(stahlblockfelder(*mybodin_en1993, klasse2), g);
    mybodin_en1993->klasse2profil_pl_el = uint8_t(klasse2);
    // The post's profile is a row of its table, as every load makes it.
    t_bodin_en1993& stahl = *mybodin_en1993;
    stahl.nrprofil = 1;
    stahl.aktbohltraeger_1993 = stahl.bohltraeger_1993.at(1);
    for (size_t i = 0; i <= 3; ++i) {
      mylaermwand->hor[i] = std::uniform_real_distribution<double>(-1e6, 1e6)(g);
      mylaermwand->mom[i] = std::uniform_real_distribution<double>(-1e6, 1e6)(g);
    }
    // What every load sets or converts: a data set in memory never holds it.
    datensatz_aktuell = 5;
    if (teilsicherheitskonzept == 6) modus_mebgs = 6;
    mitmantelreibung = 6;
    mylaermwand->vkraft_eingabe_verke = mylaermwand->vkraft_eingabe_staen = 0;
    if (mylaermwand->wandlaenge_wandhoehe < 4) wd.wandbereiche = std::min(wd.wandbereiche, 2);

    const std::string erst = gespeichert("a.tvk_lsw");
    objekteneu();
    werteB();
    std::string grund;
    ASSERT_TRUE(datendateilesen(dir.file("a.tvk_lsw"), grund)) << "Saat " << saat << ": " << grund;
    ASSERT_EQ(gespeichert("b.tvk_lsw"), erst) << "Saat " << saat;
  }
}

// The program's own settings file, every layout block included, damaged at
// each line in turn: refused with its line and reason, and nothing the sheet
// is painted from changes (the settings writer puts all of it in the file).
TEST_F(Datendatei, EinstellungsdateiAnJederZeileBeschaedigt) {
  werteA();
  const std::string gut = dir.file("gut.alg");
  ASSERT_TRUE(einstellungendateischreiben(gut));
  const std::vector<std::string> z = zeilen(gut);
  ASSERT_EQ(z.size(), 134u);

  werteB();
  myergebnislegende->xleg = 17;
  mysystemlegende->yleg = 23;
  const std::string vorher = dir.file("vorher.alg");
  ASSERT_TRUE(einstellungendateischreiben(vorher));
  const std::string vorherbytes = plat::readFileBytes(vorher);
  const double massstab = blattmassstab;
  auto unveraendert = [&](const std::string& was) {
    const std::string jetzt = dir.file("jetzt.alg");
    ASSERT_TRUE(einstellungendateischreiben(jetzt));
    EXPECT_EQ(plat::readFileBytes(jetzt), vorherbytes) << was;
    EXPECT_EQ(blattmassstab, massstab) << was;
  };
  auto verweigert = [&](const std::vector<std::string>& k, size_t zeile, const std::string& was) {
    const std::string datei = dir.file("kaputt.alg");
    schreibe(datei, k);
    Skript s;
    EXPECT_FALSE(einstellungendateilesen(datei, true)) << was;
    ASSERT_EQ(s.dialoge.size(), 1u) << was;
    const std::vector<std::string> box = s.dialoge[0].zeilen();
    ASSERT_GE(box.size(), 2u) << was;
    EXPECT_EQ(box[0], "Datei nicht vom geeigneten Typ !") << was;
    EXPECT_EQ(box[1].rfind("Zeile " + std::to_string(zeile) + ": ", 0), 0u) << was << ": " << box[1];
    unveraendert(was);
  };

  for (size_t i = 1; i < z.size(); ++i) {
    // Cut before line i + 1: the file ends where that line should be.
    verweigert({z.begin(), z.begin() + long(i)}, i + 1, "gekürzt auf " + std::to_string(i));
    // Line i + 1 replaced by text that is no number: refused unless the line
    // is a text (a heading, a font or tool-bar name).
    std::vector<std::string> k = z;
    k[i] = "x";
    double zahl = 0;
    const std::vector<std::string> w = woerter(z[i]);
    if (!w.empty() && textzureell(w[0], zahl, false)) verweigert(k, i + 1, "Zeile " + std::to_string(i + 1));
    if (::testing::Test::HasFailure()) break;
  }

  // The example of a pen count beyond the table.
  std::vector<std::string> k = z;
  ASSERT_EQ(z[83], "50");
  k[83] = "5000";
  schreibe(dir.file("stifte.alg"), k);
  Skript s;
  EXPECT_FALSE(einstellungendateilesen(dir.file("stifte.alg"), true));
  ASSERT_EQ(s.dialoge.size(), 1u);
  EXPECT_EQ(s.dialoge[0].zeilen()[1], "Zeile 84: Anzahl der Stifte 5000 (höchstens 101)");
  unveraendert("Stifte");

  // The whole file is taken, layouts included.
  EXPECT_TRUE(einstellungendateilesen(gut, true));
  EXPECT_EQ(myergebnislegende->xleg, 101.5);
  EXPECT_EQ(mysystemlegende->yleg, 60);
}

// The settings file: the tool-bar name beyond what the bar takes, a heading
// of 10 MB; refused with line and reason, nothing changes.
TEST_F(Datendatei, EinstellungsdateiMitUeberlangemText) {
  werteA();
  const std::string gut = dir.file("gut.alg");
  ASSERT_TRUE(einstellungendateischreiben(gut));
  const std::vector<std::string> z = zeilen(gut);
  werteB();
  ASSERT_TRUE(einstellungendateischreiben(dir.file("vorher.alg")));
  const size_t leiste = stelle(z, {"SMI_IKONKENNUNG01"}), kopf = stelle(z, {"Resultate"});
  ASSERT_LT(leiste, z.size());
  ASSERT_LT(kopf, z.size());
  const std::pair<size_t, std::string> faelle[] = {
      {leiste, std::string(25, 'S') + "ß"}, {kopf, std::string(10u << 20, 'K')}};
  const std::string gruende[] = {"Symbolleiste mit 26 Zeichen (höchstens 25)", "Zeile länger als 65536 Zeichen"};
  for (size_t i = 0; i < 2; ++i) {
    std::vector<std::string> k = z;
    k[faelle[i].first] = faelle[i].second;
    schreibe(dir.file("lang.alg"), k);
    Skript s;
    EXPECT_FALSE(einstellungendateilesen(dir.file("lang.alg"), true));
    ASSERT_EQ(s.dialoge.size(), 1u);
    ASSERT_GE(s.dialoge[0].zeilen().size(), 2u);
    EXPECT_EQ(s.dialoge[0].zeilen()[1], "Zeile " + std::to_string(faelle[i].first + 1) + ": " + gruende[i]);
    ASSERT_TRUE(einstellungendateischreiben(dir.file("jetzt.alg")));
    EXPECT_EQ(plat::readFileBytes(dir.file("jetzt.alg")), plat::readFileBytes(dir.file("vorher.alg")));
  }
}

// A line far longer than any field (10 MB) in place of each text field and of
// a number field is refused at once with its line and a short reason; a text
// one character longer than its dialog takes is refused naming the field, and
// a refused number quotes only a short piece of its field. Nothing changes.
TEST_F(Datendatei, UeberlangeZeilenWerdenAbgelehnt) {
  werteA();
  kopcad_block.clear();
  myeingabedaten->ueberschrift = "Kopf Eingabe";
  mysummevlegende->ueberschrift = "Kopf Summe V";
  mystahlbetonlegende->ueberschrift = "Kopf Bemessung";
  mydateinamenlegende->ueberschrift = "Kopf Dateiname";
  mywindlegende->ueberschrift = "Kopf Wind";
  const std::string gutdatei = dir.file("gut.tvk_lsw");
  datendateischreiben(gutdatei);
  const std::vector<std::string> gut = zeilen(gutdatei);

  objekteneu();
  werteB();
  const std::string vorher = gespeichert("vorher.tvk_lsw");
  auto abgelehnt = [&](std::vector<std::string> z, size_t zeile, const std::string& grund, const std::string& was) {
    schreibe(dir.file("lang.tvk_lsw"), z);
    Skript s;
    datendatei = dir.file("lang.tvk_lsw");
    EXPECT_FALSE(datenladen(true, true, false)) << was;
    ASSERT_EQ(s.dialoge.size(), 1u) << was;
    const std::vector<std::string> box = s.dialoge[0].zeilen();
    ASSERT_GE(box.size(), 2u) << was;
    EXPECT_EQ(box[0], "Datei ungeeignet !") << was;
    EXPECT_EQ(box[1], "Zeile " + std::to_string(zeile + 1) + ": " + grund) << was;
    EXPECT_EQ(gespeichert("nachher.tvk_lsw"), vorher) << was;
  };

  struct Textfeld {
    std::string zeile;  // the field's line in the file
    std::string name;
    size_t grenze;
    std::string vorn = {}, hinten = {};  // what stays around the text on its line
  };
  const Textfeld felder[] = {
      {"Mergel", "Bodenbezeichnung", 1000},
      {"IPE 300", "Profilname", 60},
      {"Profil HEB 200", "Legendenzeile", 1500},
      {"As = 12.3 cm²", "Legendenzeile", 1500},
      {"Beton Ü", "Überschrift Stahlbeton", 1000},
      {"Stahl ß", "Überschrift Stahl", 1000},
      {"5 # Talvernoskarde / Test 1.00 # ", "Versionstext", 1500, "5 # ", " # "},
      {"Lärmschutzwand Süd – Achse 3", "Datensatzbezeichnung", 100},
      {"Resultate", "Überschrift", 1500},
      {"Kopf Eingabe", "Überschrift", 1500},
      {"Kopf Summe V", "Überschrift", 1500},
      {"Kopf Bemessung", "Überschrift", 1500},
      {"Kopf Dateiname", "Überschrift", 1500},
      {"Kopf Wind", "Überschrift", 1500},
  };
  const std::string riesig(10u << 20, 'A');
  for (const Textfeld& t : felder) {
    const size_t i = stelle(gut, {t.zeile});
    ASSERT_LT(i, gut.size()) << t.zeile;
    std::vector<std::string> z = gut;
    z[i] = t.vorn + riesig + t.hinten;
    abgelehnt(z, i, "Zeile länger als 65536 Zeichen", t.name + " 10 MB");
    // Umlauts count as one character each, as the dialog counts them.
    z[i] = t.vorn + std::string(t.grenze, 'A') + "ä" + t.hinten;
    abgelehnt(z, i, t.name + " mit " + std::to_string(t.grenze + 1) + " Zeichen (höchstens " +
                        std::to_string(t.grenze) + ")", t.name);
    if (::testing::Test::HasFailure()) break;
  }

  // The font's face is held to what a font takes.
  {
    const size_t i = stelle(gut, {"Courier New"});
    ASSERT_LT(i, gut.size());
    std::vector<std::string> z = gut;
    z[i] = riesig;
    abgelehnt(z, i, "Zeile länger als 65536 Zeichen", "Schriftname 10 MB");
    z[i] = std::string(5000, 'S');
    schreibe(dir.file("schrift.tvk_lsw"), z);
    ASSERT_TRUE(datendateilesen(dir.file("schrift.tvk_lsw")));
    EXPECT_EQ(schriftlogfont[0]->lfFaceName, std::string(31, 'S'));
    objekteneu();
    werteB();
  }

  // A number field: 10 MB, and a long text no number, quoted in short.
  const size_t hoehe = stelle(gut, {" 5.94000000000000E+0002"});
  ASSERT_LT(hoehe, gut.size());
  std::vector<std::string> z = gut;
  z[hoehe] = std::string(10u << 20, '1');
  abgelehnt(z, hoehe, "Zeile länger als 65536 Zeichen", "Blatthöhe 10 MB");
  z[hoehe] = std::string(60000, '7') + "x";
  abgelehnt(z, hoehe, "Blatthöhe: \"" + std::string(40, '7') + "…\" ist keine Zahl", "Blatthöhe");
  z[hoehe] = std::string(300, '9');
  abgelehnt(z, hoehe, "Blatthöhe " + std::string(40, '9') + "… (höchstens 1200)", "Blatthöhe groß");
}
