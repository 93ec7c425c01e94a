// A data file opens the same whatever was open before: an older file (made
// from a current one by the data file's own table) opened in a program just
// started and opened after a 6.0 file that differs in every value the older
// one lacks saves the same, but for the system drawing's wall colour, which
// a file before 4.0 leaves as it was. Its file-name kind stays as it says,
// and the font table a file without page drawing lacks is the program's own.
// A damaged settings file in the program folder is named at the start.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/befehle.h"
#include "app/blattglobale.h"
#include "app/blattzeichnen.h"
#include "app/datendatei.h"
#include "app/einstellungen.h"
#include "app/legenden.h"
#include "app/systemlegende.h"
#include "app/talvernoskarde.h"
#include "bedienung.h"
#include "calc/bodin1993.h"
#include "calc/din1054.h"
#include "calc/laermwand.h"
#include "calc/nachweisverttrag.h"
#include "calc/winddruecke.h"
#include "cadmodel/objekt.h"
#include "minicad/kopcad.h"
#include "platform/commondlg.h"
#include "platform/system.h"
#include "platform/textfile.h"
#include "platform/window.h"
#include "plot/kern.h"
#include "plot/texte.h"
#include "testsupport.h"
#include "util/dateifelder.h"
#include "util/globale.h"
#include "util/schriftslots.h"

namespace {

using namespace plat;
using shelltest::Bedienung;

// The user also answers the file dialogs of "Speichern unter" and "Laden".
using Nutzer = shelltest::Dateibedienung;

class AlteDatei : public ::testing::Test {
 protected:
  void SetUp() override { starten(); }
  void TearDown() override {
    if (tracedatei.isOpen()) tracedatei.close();
    programmschluss();
  }

  void starten() {
    setKeyState(VK_CONTROL, false);
    ASSERT_TRUE(programmanfang());
    processEvents();
    // The shipped profile table, as beside the program.
    t_bodin_en1993& stahl = *mybodin_en1993;
    ASSERT_TRUE(stahl.profdateilesen(std::string(TVK_TEST_DATA) + "/../../resources/Kestramond M DADA-Lsw 2018.tbw_qrv",
                                     false, stahl.anzbohltraeger_EN_1993, stahl.bohltraeger_1993));
  }
  void neustart() {
    programmschluss();
    starten();
  }

  static void befehl(uint32_t id) { sendMessage(hauptfenster, WM_COMMAND, id, 0); }
  void laden(const std::string& datei) {
    nutzer.datei = datei;
    befehl(bef_laden);
    ASSERT_EQ(datendatei, datei);
  }
  std::vector<std::string> speichern(const std::string& datei) {
    nutzer.datei = datei;
    befehl(bef_speichernunter);
    EXPECT_EQ(datendatei, datei);
    return tvktest::zeilen(datei);
  }

  // A new data set as the user starts it; the file-name box shows the name alone.
  void neuerdatensatz() {
    befehl(bef_neu);
    dateinamenart = 1;
  }

  // The data set in memory as a file of version v, by the data file's table;
  // without the page drawing as a file of the first version was written.
  static void alsversion(int v, const std::string& datei, bool mitzeichnung = true) {
    plat::TextFile f;
    f.create(datei);
    f.writeLine("Talvernoskarde Dtstz " + std::to_string(v) + ".0");
    tdatendateilokal l;
    l.version = v;
    l.mitzeichnung = mitzeichnung;
    datendateifelder(l).schreiben(f, v);
    f.close();
  }

  // Every value a 1.0 file lacks, unlike a new data set.
  static void andereswerte() {
    tnachweisverttrag& n = *mynachweisverttrag;
    n.erf_pfahl_mindestlaenge = 6.5;
    n.erf_einbindung_in_tragfaehige_schicht = 3.5;
    n.prozentwert_eapfaehle = 0.25;
    n.abminderung_spitze_eapfaehle = 0.8;
    n.abminderung_mantel_eapfaehle = 0.9;
    n.laenge_unter_TF_summe_v = 1.5;
    n.qc_kleiner_7_5_zulaessig = 5;
    n.cuk_kleiner_60_zulaessig = 5;
    n.bei_bindigen_boeden_eab = 5;
    n.tbw_alsbohrpfahl_v_ea_pfaehle = 5;
    n.bohrpfahl_alsrammpfahl_v_ea_pfaehle = 5;
    n.nachweis_ohnespitzendruck = 5;
    n.vertikale_tragfaehigkeit_nach_EAU_EAB = 6;
    n.mantelreibung_mob_ep_mit_qc_cuk = 6;
    n.bodbezei = "Mergel";
    drucksonde_qc = 11.5;
    scherfestigkeit_cuk = 45;
    mantelreibung_qsk = 60;
    spitzendruck_qbk = 2.5;
    kennwertedirekt = 5;

    t_bodin_en1993& s = *mybodin_en1993;
    ASSERT_GT(s.anzbohltraeger_EN_1993, 20);
    s.nrprofil = 20;
    s.aktbohltraeger_1993 = s.bohltraeger_1993[20];
    s.optimalesprofilfinden = 6;
    s.nrstahlguete = 2;
    s.klasse2profil_pl_el = 6;
    s.moment_d = 210.5;
    s.querkraft_d = 55.5;
    s.normalkraft_d = -20.5;
    s.knicklaenge = 7.5;
    s.gamma_m0 = 1.05;
    s.gamma_m1 = 1.2;
    s.moment_d_arr = {0.0, 1.5, 2.5, 3.5};
    s.querkraft_d_arr = {0.0, 11.5, 12.5, 13.5};
    s.normalkraft_d_arr = {0.0, -21.5, -22.5, -23.5};
    s.knicklaenge_arr = {0.0, 4.5, 5.5, 6.5};
    s.textefuerlegende.lines = {"Profil HEB 200"};
    mystahlbetonlegende->ueberschrift_beton = "Beton Ü";
    mystahlbetonlegende->ueberschrift_stahl = "Stahl ß";

    twinddruecke& w = *mywinddruecke;
    w.meinezone = 3;
    w.binnenland_kueste_nordsee = 2;
    w.wandbereiche = 4;
    tlaermwand& l = *mylaermwand;
    l.wandhoehe = 6.0L;
    l.dammhoehe = 1.25L;
    l.abstd_UKsockel_OKpfahl = 0.5L;
    l.pfahlabstand = 4.5L;
    l.sockelhoehe = 1.2L;
    l.wandlaenge_wandhoehe = 12.0L;

    summev_nk = 1.5;
    summev_nk_kopie = 2.5;
    reibungsfaktor_pfahl_boden = 0.75;
    mantelreibung_ab_okpfahl = 1.25;
    mantelreibung_wert = 55;
    mobep_kraft = 12.5;
    pfahleigengewicht_gk = 8.25;
    wichte_beton = 24.5;
    summev_berechnet = 5;
    summev_fuehren = 6;
    summev_mantelflaeche = 6;
    mitmobep = 5;

    tdin1054_neu& b = *mydin1054_neu;
    b.rissbreitennachweisfuehren = 5;
    b.grenzrissweite = 0.2;
    b.durchmesser_laengsbewehrung = 16;
    b.anzahlbewehrungen = 7;
    b.protokollausfuehrlich = 5;
    b.myfuerkreis = 5;
    b.mitftk = 6;
    b.artbeton = 7;
    b.artstahl = 1;
    b.anzstaehle1 = 9;
    double wert = 0.5;
    for (double* x : {&b.durchmbew, &b.alphabeton, &b.gammabeton, &b.hoehe, &b.breite, &b.d2unten, &b.bohrpfahlabstd,
                      &b.bohrpfahlradius, &b.moment, &b.normkr, &b.querkr, &b.as1, &b.as2, &b.epss1, &b.epss2, &b.eps1,
                      &b.eps2, &b.vrdmax, &b.asschub, &b.asschubmin})
      *x = wert += 1.25;
    b.textefuerlegende.lines = {"As = 12.3 cm²"};

    mysummevlegende->xleg = 111;
    mysummevlegende->anzzeilen = 12;
    mystahlbetonlegende->yleg = 77;
    mywindlegende->xleg = 122;
    mywindlegende->boollegende = 6;
    mywindlegende->ueberschrift = "Wind";
    mysystemlegende->wandstift = {1, 2, 3};
    dateinamenart = 2;
  }

  // Two saved files, line by line.
  static void gleich(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    EXPECT_EQ(a.size(), b.size());
    for (size_t i = 0, fehler = 0; i < std::min(a.size(), b.size()) && fehler < 12; ++i)
      if (a[i] != b[i]) {
        ADD_FAILURE() << "line " << i + 1 << ":\n  " << a[i] << "\n  " << b[i];
        ++fehler;
      }
  }

  // The whole sheet through the batch trace.
  std::vector<std::string> blatt() {
    const std::string datei = dir.file("blatt.stp");
    tracedatei.create(datei, false);
    const int32_t welche = welchegraphik;
    welchegraphik = geraet_stapel;
    EXPECT_TRUE(blattzeichnen(datei, true));
    welchegraphik = welche;
    tracedatei.close();
    return tvktest::zeilen(datei);
  }

  tvktest::TempDir dir;
  Nutzer nutzer;
};

TEST_F(AlteDatei, OeffnetSichGleichWasVorherOffenWar) {
  neuerdatensatz();
  speichern(dir.file("aktuell.tvk_lsw"));
  const std::string wandfarbe = "1 2 3";
  const std::string wandfarbeneu = [] {
    const rcolor_ext c = tsystemlegende().wandstift;
    return std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b);
  }();
  for (int v : {1, 2, 3, 4, 5}) {
    SCOPED_TRACE("version " + std::to_string(v));
    const std::string alt = dir.file("alt" + std::to_string(v) + ".tvk_lsw");
    neustart();
    laden(dir.file("aktuell.tvk_lsw"));
    alsversion(v, alt);

    // In a program just started.
    neustart();
    laden(alt);
    const std::vector<std::string> frisch = speichern(dir.file("frisch.tvk_lsw"));

    // After a 6.0 file unlike it in every value it lacks.
    neustart();
    neuerdatensatz();
    andereswerte();
    speichern(dir.file("vorher.tvk_lsw"));
    laden(dir.file("vorher.tvk_lsw"));
    ASSERT_EQ(mylaermwand->wandhoehe, 6.0L);
    ASSERT_EQ(mybodin_en1993->nrprofil, 20);
    ASSERT_EQ(mydin1054_neu->artbeton, 7);
    laden(alt);
    const std::vector<std::string> danach = speichern(dir.file("danach.tvk_lsw"));

    EXPECT_EQ(danach.size(), frisch.size());
    std::vector<size_t> anders;
    for (size_t i = 0; i < std::min(frisch.size(), danach.size()); ++i)
      if (frisch[i] != danach[i]) {
        anders.push_back(i);
        if (v >= 4 || danach[i] != wandfarbe)
          ADD_FAILURE() << "line " << i + 1 << ":\n  just started: " << frisch[i] << "\n  after 6.0:    " << danach[i];
      }
    // Before 4.0 the wall colour stays from the file before.
    if (v < 4) {
      ASSERT_EQ(anders.size(), 1u);
      EXPECT_EQ(frisch[anders[0]], wandfarbeneu);
      EXPECT_EQ(danach[anders[0]], wandfarbe);
    }
  }
}

TEST_F(AlteDatei, KurzerDateinameBleibt) {
  neuerdatensatz();
  speichern(dir.file("neu.tvk_lsw"));
  laden(dir.file("neu.tvk_lsw"));
  const std::vector<std::string> neu = speichern(dir.file("aktuell.tvk_lsw"));
  const std::string alt = dir.file("kurz3.tvk_lsw");
  alsversion(3, alt);
  neustart();
  laden(alt);
  EXPECT_EQ(dateinamenart, 1);
  // Every box writes the kind back: the saved file is the one it was made from.
  gleich(speichern(dir.file("wieder.tvk_lsw")), neu);
  const std::vector<std::string> sheet = blatt();
  EXPECT_NE(std::find(sheet.begin(), sheet.end(), "Datei: wieder.tvk_lsw"), sheet.end());
}

// A 1.0 file holds the drawing's before-set as one number, taken only when
// above 0: with 0 the before-set is a new program's, not the file's before.
TEST_F(AlteDatei, EbenenfolgeDerAltenDateiOhneWert) {
  const int32_t frisch = mykopcad->get_mincad_zuzerst_zuletzt_bits();
  neuerdatensatz();
  mykopcad->set_mincad_zuzerst_zuletzt_bits(5);
  ASSERT_NE(frisch, 5);
  speichern(dir.file("vorher.tvk_lsw"));
  const std::string alt = dir.file("alt1.tvk_lsw");
  alsversion(1, alt);
  std::vector<std::string> z = tvktest::zeilen(alt);
  ASSERT_GT(z.size(), 2u);
  ASSERT_EQ(z[2].rfind("5 # ", 0), 0u) << z[2];
  z[2] = "0";
  tvktest::schreibe(alt, z);
  laden(dir.file("vorher.tvk_lsw"));
  ASSERT_EQ(mykopcad->get_mincad_zuzerst_zuletzt_bits(), 5);
  laden(alt);
  EXPECT_EQ(mykopcad->get_mincad_zuzerst_zuletzt_bits(), frisch);
}

// A file of version 1.0 has no page drawing, and so no font table: it takes
// the program's own, whatever the file opened before gave the fonts (other
// heights, a font of its own), and saves as from a program just started.
TEST_F(AlteDatei, OhneSchrifttabelleGiltDieDesProgramms) {
  neuerdatensatz();
  speichern(dir.file("aktuell.tvk_lsw"));
  const std::string alt = dir.file("alt1.tvk_lsw");
  alsversion(1, alt, false);
  const std::vector<std::string> ohne = tvktest::zeilen(alt);
  ASSERT_EQ(std::find(ohne.begin(), ohne.end(), "KOPCAD0005"), ohne.end());

  neustart();
  laden(alt);
  const std::vector<std::string> frisch = speichern(dir.file("frisch.tvk_lsw"));

  // A file whose texts stand in Arial and in a Windows font of their own,
  // both 14 high in its font table.
  neustart();
  neuerdatensatz();
  int eigen = 2;
  while (eigen < schriftslotanzahl && schriftslotvergeben(eigen)) ++eigen;
  ASSERT_LT(eigen, schriftslotanzahl);
  setzeschriftart(eigen, "Courier New");
  for (const auto& [text, slot] : {std::pair{"Arial", 0}, std::pair{"Courier", eigen}}) {
    ttexte_mincad t;
    texte_mincad_vorbelegen(t);
    t.s_s_t = text;
    t.x1 = 20;
    t.y1 = slot == 0 ? 200.0 : 180.0;
    t.chsetnr = uint8_t(slot);
    mykopcad->CObjektliste->addtext(t);
  }
  const std::string vorher = dir.file("vorher.tvk_lsw");
  speichern(vorher);
  std::vector<std::string> z = tvktest::zeilen(vorher);
  int hoehen = 0;
  for (size_t i = 0; i + 1 < z.size(); ++i)
    if (z[i] == "1  Artset") {
      z[i + 1] = "14" + z[i + 1].substr(z[i + 1].find(' '));
      ++hoehen;
    }
  ASSERT_GE(hoehen, 2);
  tvktest::schreibe(vorher, z);
  laden(vorher);
  ASSERT_EQ(schriftlogfont[0]->lfHeight, 14);

  laden(alt);
  gleich(speichern(dir.file("danach.tvk_lsw")), frisch);
}

// A program folder of the test's own: every file of the real one but the
// settings file, so that the damaged settings file meets no other test
// program started from the shared folder at the same time.
class Programmordner {
 public:
  explicit Programmordner(const std::string& ordner) : ordner_(ordner) {
    const std::filesystem::path echt = programFolder();
    std::filesystem::create_directories(ordner_);
    for (const auto& e : std::filesystem::directory_iterator(echt))
      if (e.path().extension() != ".alg") std::filesystem::create_symlink(e.path(), ordner_ / e.path().filename());
    setProgramFolder(ordner_.string());
  }
  ~Programmordner() { setProgramFolder(""); }
  std::string alg() const { return (ordner_ / "Kestramond M DADA-Lsw 2018.alg").string(); }

 private:
  std::filesystem::path ordner_;
};

TEST_F(AlteDatei, BeschaedigteEinstellungenWerdenAmStartGenannt) {
  Programmordner ordner(dir.file("programm"));
  ASSERT_TRUE(einstellungendateischreiben(ordner.alg()));
  std::vector<std::string> z = tvktest::zeilen(ordner.alg());
  ASSERT_GT(z.size(), 13u);
  z[13] = "abc";
  tvktest::schreibe(ordner.alg(), z);

  const size_t n = nutzer.dialoge.size();
  neustart();
  ASSERT_EQ(alg_datei, ordner.alg());
  std::vector<shelltest::Dialogbild> boxen;
  for (size_t i = n; i < nutzer.dialoge.size(); ++i)
    if (nutzer.dialoge[i].enthaelt("Datei nicht vom geeigneten Typ !")) boxen.push_back(nutzer.dialoge[i]);
  ASSERT_EQ(boxen.size(), 1u);
  EXPECT_EQ(boxen[0].titel, "Fehler");
  EXPECT_TRUE(boxen[0].enthaelt("Kestramond M DADA-Lsw 2018.alg"));
  EXPECT_TRUE(boxen[0].enthaelt("Zeile 14: Blattrand links: \"abc\" ist keine Zahl"));
  // The start goes on with the defaults.
  EXPECT_EQ(rand_links, 25.0);

  // Another first line stays silent, as no file does.
  z[0] = "Talvernoskarde INI 2";
  tvktest::schreibe(ordner.alg(), z);
  const size_t m = nutzer.dialoge.size();
  neustart();
  for (size_t i = m; i < nutzer.dialoge.size(); ++i)
    EXPECT_FALSE(nutzer.dialoge[i].enthaelt("Datei nicht vom geeigneten Typ !"));
}

}  // namespace
