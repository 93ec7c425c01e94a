// The start defaults and the settings file: the exact lines written, the round
// trip through write and read, the refusal of another first line, and damaged
// bodies (pen counts beyond the table among them) that leave every value as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/blattglobale.h"
#include "app/einstellungen.h"
#include "calc/dialogskript.h"
#include "calc/laermwand.h"
#include "calc/nachweisverttrag.h"
#include "dialogs/satzdialog.h"
#include "dialogs/smartik.h"
#include "platform/commondlg.h"
#include "platform/textfile.h"
#include "testsupport.h"
#include "util/globale.h"
#include "util/schriftslots.h"
#include "util/stifte.h"
#include "util/systemabfragen.h"

namespace {

using tvktest::zeilen;

using tvktest::schreibe;

// A responder that also answers the file dialogs with a fixed path.
struct Skript : calctest::Skript {
  // An empty path stands for a dialog that was cancelled; the load test clears it for that case.
  std::string datei;
  int dateidialoge = 0;
  std::string fileDialog(plat::FileDialogRequest&) override {
    ++dateidialoge;
    return datei;
  }
};

// The layout blocks of the boxes are recorded where the file reaches them.
std::vector<std::string> blockspur;
void block1schreiben(plat::TextFile& f) { f.writeLine("Block Ergebnis"); }
// The reader takes its line from the file at once but only hands back a closure; blockspur grows
// when the caller runs that closure. Reading and applying stay separate, so a body that fails
// further down can be dropped before a block has taken effect.
std::function<void()> block1lesen(plat::TextFile& f) {
  std::string z = f.readLine();
  return [z] { blockspur.push_back(z); };
}
// The second pair writes a different text, so the recorded trail also shows the order in which the
// blocks ran.
void block7schreiben(plat::TextFile& f) { f.writeLine("Block Dateiname"); }
std::function<void()> block7lesen(plat::TextFile& f) {
  std::string z = f.readLine();
  return [z] { blockspur.push_back(z); };
}

// The settings live in globals, so the fixture swaps in its own tool bar, empty block table and
// known values, and puts the saved pointer, blocks and folders back afterwards.
class Einstellungen : public ::testing::Test {
 protected:
  void SetUp() override {
    altbloecke = einstellungsbloecke;
    altleiste = mysmarty;
    altordner = programmordner;
    altstartordner = startordner;
    programmname = "Talvernoskarde";
    // The program name is set before this because the bar is built from it. The bar must exist
    // before bild() or werteB() runs, since both go through mysmarty.
    leiste = std::make_unique<tsmarty>(programmname, nullptr, 4);
    mysmarty = leiste.get();
    schriftslotstandard(0);
    blockspur.clear();
    // With no blocks registered the file holds no box lines, which gives the 74 lines that two of
    // the tests count on.
    einstellungsbloecke = {};
    werteA();
  }
  void TearDown() override {
    // The global pointer has to leave this bar before the fixture's members are destroyed, or it
    // would dangle once leiste frees it.
    mysmarty = altleiste;
    einstellungsbloecke = altbloecke;
    programmordner = altordner;
    startordner = altstartordner;
    schriftslotstandard(0);
  }

  // A set of values unlike the defaults.
  static void werteA() {
    // Entry 0 is the same here and in werteB() because the file carries only entries 1 to 3, one
    // line each. A differing entry 0 could not come back through a read.
    strichart = {0, 3, 1, 2};
    strichlaenge = {0.0, 2.5, 4.0, 7.125};
    blattfarbe = {1, 2, 3};
    farbig = 6;
    farbe_grau = {100, 110, 120};
    rand_links = 20.5;
    rand_rechts = 7.0;
    rand_unten = 9.0;
    rand_oben = 10.0;
    blattzusatzwert = 33.0;
    blattbreite = 420.0;
    blatthoehe = 297.0;
    systemdarstellen = 6;
    mitschneidkanten = 6;
    windowsschriften = 6;
    for (size_t i = 1; i <= 101; ++i) stifttabelle[i] = {0.2f, 0, 0, 0};
    // Pens 1 and 50 stand out from the uniform rest, so the first and last pen line of the file
    // can be recognised.
    stifttabelle[1] = {0.35f, 10, 20, 30};
    stifttabelle[50] = {1.25f, 255, 128, 0};
  }

  // What the settings file carries, for comparison.
  struct Bild {
    std::array<int32_t, 4> strichart;
    std::array<double, 4> strichlaenge;
    rcolor_ext blattfarbe, farbe_grau;
    int32_t farbig, systemdarstellen, mitschneidkanten, windowsschriften, symbolleiste, spalten;
    double rl, rr, ru, ro, zusatz, breite, hoehe;
    std::array<rstifttype_ext, 102> stifte;
    std::string schrift;
    // The comparison is exact, doubles included. It holds after a round trip because the doubles
    // in werteA(), such as 20.5 or 7.125, have short exact binary forms that survive the printed
    // digits.
    bool operator==(const Bild&) const = default;
  };
  // The values are matched to the members by position, so a new member of Bild needs its value at
  // the same place here.
  static Bild bild() {
    return {strichart,        strichlaenge,   blattfarbe,        farbe_grau,
            farbig,           systemdarstellen, mitschneidkanten, windowsschriften,
            mysmarty->symbolleiste, mysmarty->spalten, rand_links, rand_rechts,
            rand_unten,       rand_oben,      blattzusatzwert,   blattbreite,
            blatthoehe,       stifttabelle,   schriftlogfont[0]->lfFaceName};
  }

  // Other values everywhere, so that a read must bring them all back.
  static void werteB() {
    strichart = {0, 0, 0, 0};
    strichlaenge = {0.0, 1.0, 1.0, 1.0};
    blattfarbe = farbe_grau = {9, 9, 9};
    farbig = systemdarstellen = mitschneidkanten = windowsschriften = 5;
    mysmarty->symbolleiste = 4;
    mysmarty->spalten = 1;
    rand_links = rand_rechts = rand_unten = rand_oben = 1.0;
    blattzusatzwert = 0.0;
    blattbreite = 210.0;
    blatthoehe = 200.0;
    for (size_t i = 1; i <= 101; ++i) stifttabelle[i] = {0.7f, 7, 7, 7};
    schriftlogfont[0]->lfFaceName = "Anders";
  }

  tvktest::TempDir dir;
  // The fixture owns the bar; mysmarty only points to it.
  std::unique_ptr<tsmarty> leiste;
  std::array<teinstellungsblock, eb_anzahl> altbloecke;
  tsmarty* altleiste = nullptr;
  std::string altordner, altstartordner;
};

}  // namespace

TEST_F(Einstellungen, StandardwerteSetzenDieStartwerte) {
  tvktest::Responder antwort;
  // These globals start away from the expected results, so the checks below cannot pass on
  // leftovers.
  modus_mebgs = 5;
  pfahlart = 6;
  berechnet = 1;
  mydialog->darfnachwmpaint_global = false;
  standardwerte();
  EXPECT_EQ(modus_mebgs, 6);
  EXPECT_EQ(blattbreite, 210.0);  // the ZTV mode's upright sheet
  EXPECT_EQ(blatthoehe, 297.0);
  EXPECT_EQ(pfahlart, 5);
  EXPECT_EQ(berechnet, 0);
  // The expected value follows the same date query, so the test holds on either side of the
  // cut-off day.
  EXPECT_EQ(ec7, stichtag2012erreicht() ? 5 : 6);
  EXPECT_EQ(versionstext, "Talvernoskarde / Merkblatt-Version 1.00 / 02.10.2018");
  EXPECT_EQ(clienthoehe, bildschirmhoehe);
  // The conversion to double comes after the arithmetic. With an integer height of 1080 the
  // division gives 11, and the result is 13.
  EXPECT_EQ(grundteiler, double(12768 / bildschirmhoehe + 2));
  EXPECT_EQ(zoomteiler, grundteiler);
  EXPECT_EQ(bildzoom, 1.0);
  EXPECT_EQ(bildraum_xmax, 210.0 / 297.0);
  EXPECT_EQ(weltfenster_x2, 210.0);
  EXPECT_EQ((std::array<double, 4>{rand_links, rand_rechts, rand_unten, rand_oben}),
            (std::array<double, 4>{25.0, 8.0, 8.0, 8.0}));
  EXPECT_EQ(stifttabelle[1], (rstifttype_ext{0.2f, 0, 0, 0}));
  EXPECT_EQ(stifttabelle[2], (rstifttype_ext{0.2f, 0, 0, 0}));
  EXPECT_EQ(stifttabelle[3], (rstifttype_ext{0.2f, 0, 0, 200}));
  EXPECT_EQ(stifttabelle[4], (rstifttype_ext{0.6f, 255, 0, 0}));
  EXPECT_EQ(schriftlogfont[2]->lfFaceName, "Symbol");
  EXPECT_EQ(alg_datei, programmordner + "Talvernoskarde.alg");
  EXPECT_EQ(alg_maske, programmordner + "*.alg");
  EXPECT_EQ(cad_datei, startordner + "Talvernoskarde.cad");
  EXPECT_EQ(datendatei_maske, startordner + "*.tvk_lsw");
  // Only the folder and the six letters of the name are compared; what follows them is left open.
  EXPECT_EQ(datendatei.substr(0, startordner.size() + 6), startordner + "Noname");
  EXPECT_EQ(satzdialogstandardtitel, "Talvernoskarde");
  EXPECT_TRUE(mydialog->darfnachwmpaint_global);
  EXPECT_EQ(strichart, (std::array<int32_t, 4>{0, 0, 1, 2}));
  EXPECT_EQ(blattfarbe, (rcolor_ext{250, 250, 255}));
  EXPECT_EQ(reservewerte_datei, (std::array<double, 7>{0, 0, 1, 0, 15, 5, 1}));
}

// The settings file saved through a link keeps the link and gives its target
// the content with its permissions; a failed save names path and reason.
TEST_F(Einstellungen, DateiDurchVerweisUndFehlerMitPfadUndGrund) {
  namespace fs = std::filesystem;
  fs::create_directory(dir.path() / "geteilt");
  const std::string echt = dir.file("geteilt/echt.alg");
  plat::writeFileBytes(echt, "alt");
  // The mode is set outright, so the later check does not depend on the umask of the test run.
  fs::permissions(echt, fs::perms(0640), fs::perm_options::replace);
  // A relative link target is resolved from the folder of the link, so this one stays inside the
  // temporary folder.
  fs::create_symlink("geteilt/echt.alg", dir.path() / "link.alg");
  ASSERT_TRUE(einstellungendateischreiben(dir.file("link.alg")));
  // A save that renamed a new file over the given path would leave a plain file here instead of
  // the link.
  EXPECT_TRUE(fs::is_symlink(dir.path() / "link.alg"));
  EXPECT_EQ(zeilen(echt).front(), "Talvernoskarde INI 3");
  EXPECT_EQ(fs::status(echt).permissions(), fs::perms(0640));

  // On Linux this device can be opened, but writes to it fail for lack of space. The failure thus
  // comes while writing, whereas the missing folder fails on opening.
  fs::create_symlink("/dev/full", dir.path() / "voll.alg");
  // Pair deduction turns both literals into const char*, so the two pairs have one type and fit
  // the list despite their different text lengths.
  for (const auto& [pfad, grund] : {std::pair{dir.file("fehlt/x.alg"), "Datei oder Ordner nicht gefunden !"},
                                    std::pair{dir.file("voll.alg"), "Datenträger ist voll !"}}) {
    SCOPED_TRACE(pfad);
    // A fresh responder in each pass makes the dialog count start at zero.
    Skript s;
    EXPECT_FALSE(einstellungendateischreiben(pfad));
    ASSERT_EQ(s.dialoge.size(), 1u);
    const std::vector<std::string> z = s.dialoge[0].zeilen();
    ASSERT_GE(z.size(), 3u);
    EXPECT_EQ(z[0], "Fehler beim Speichern der Datei");
    EXPECT_PRED2(tvktest::zeigtpfad, z[1], pfad);
    EXPECT_EQ(z[2], grund);
  }
  EXPECT_TRUE(fs::is_symlink(dir.path() / "voll.alg"));
}

TEST_F(Einstellungen, DateiZeilenUndRundreise) {
  // Each entry pairs a writer with its reader. The entries left empty add no lines.
  einstellungsbloecke[eb_ergebnislegende] = {block1schreiben, block1lesen};
  einstellungsbloecke[eb_dateinamenlegende] = {block7schreiben, block7lesen};
  mysmarty->symbolleiste = 4;
  mysmarty->spalten = 3;
  schriftlogfont[0]->lfFaceName = "DejaVu Sans";
  const std::string datei = dir.file("t.alg");
  ASSERT_TRUE(einstellungendateischreiben(datei));
  const Bild vorher = bild();

  // The count is 26 lines up to and including the pen count, then 50 pens, 76 in total. Pen i
  // stands at index 25 + i, so pen 50 is at index 75.
  std::vector<std::string> z = zeilen(datei);
  // The tool bar and font slot 0 take three lines each; no box lines but
  // the two recorded blocks.
  ASSERT_EQ(z.size(), 76u);
  EXPECT_EQ(z[0], "Talvernoskarde INI 3");
  EXPECT_EQ(z[1], "3  2.50000000000000E+0000");
  EXPECT_EQ(z[3], "2  7.12500000000000E+0000");
  EXPECT_EQ(z[4], "SMI_IKONKENNUNG01");
  EXPECT_EQ(z[5], "4");
  EXPECT_EQ(z[6], "3");
  EXPECT_EQ(z[7], schriftslotkennung);
  EXPECT_EQ(z[9], "DejaVu Sans");
  EXPECT_EQ(z[10], "1 2 3");
  EXPECT_EQ(z[11], "6");
  EXPECT_EQ(z[12], "100 110 120");
  EXPECT_EQ(z[13], " 2.05000000000000E+0001");
  EXPECT_EQ(z[18], " 4.20000000000000E+0002");
  EXPECT_EQ(z[20], "6");
  EXPECT_EQ(z[21], "Block Ergebnis");
  EXPECT_EQ(z[22], "Block Dateiname");
  EXPECT_EQ(z[23], "6");
  EXPECT_EQ(z[24], "6");
  EXPECT_EQ(z[25], "50");
  // The width is stored as float, and 0.35f widened to double is slightly below 0.35, hence these
  // digits.
  EXPECT_EQ(z[26], "10 20 30  3.49999994039536E-0001");
  EXPECT_EQ(z[75], "255 128 0  1.25000000000000E+0000");

  werteB();
  // Without this difference the comparison after the read would prove nothing.
  ASSERT_NE(bild(), vorher);
  Skript s;
  EXPECT_TRUE(einstellungendateilesen(datei, true));
  EXPECT_TRUE(s.dialoge.empty());
  // Pens beyond the 50 written keep their values.
  for (size_t i = 51; i <= 101; ++i) {
    EXPECT_EQ(stifttabelle[i], (rstifttype_ext{0.7f, 7, 7, 7})) << i;
    // Once checked, these pens get their earlier values back, so the whole snapshot can be
    // compared below.
    stifttabelle[i] = vorher.stifte[i];
  }
  EXPECT_EQ(bild(), vorher);
  EXPECT_EQ(blockspur, (std::vector<std::string>{"Block Ergebnis", "Block Dateiname"}));
  // The scale is not part of Bild and needs its own check.
  EXPECT_EQ(blattmassstab, 1.0);
}

TEST_F(Einstellungen, StartliestDieStandarddateiStillUndDenBreitenBogen) {
  // A 420 mm sheet written in one mode comes back at the next start in the other.
  alg_datei = dir.file("Talvernoskarde.alg");
  ASSERT_TRUE(einstellungendateischreiben(alg_datei));
  werteB();
  // The mode changes between writing and reading, so the wide sheet has to get past the other
  // mode.
  modus_mebgs = 6;
  Skript s;
  standardeinstellungenlesen();
  EXPECT_EQ(blattbreite, 420.0);
  EXPECT_EQ(blatthoehe, 297.0);

  // Another first line or no file at all: nothing happens, no message.
  std::vector<std::string> z = zeilen(alg_datei);
  z[0] = "Talvernoskarde INI 2";
  schreibe(alg_datei, z);
  // The successful read above brought back the written values; they are overwritten again so that
  // a wrongly accepted file would show.
  werteB();
  const Bild vorher = bild();
  standardeinstellungenlesen();
  EXPECT_EQ(bild(), vorher);
  alg_datei = dir.file("fehlt.alg");
  standardeinstellungenlesen();
  EXPECT_EQ(bild(), vorher);
  EXPECT_TRUE(s.dialoge.empty());
  EXPECT_TRUE(s.boxes.empty());
}

TEST_F(Einstellungen, MenueLadenVerweigertFremdeKennung) {
  const std::string datei = dir.file("fremd.alg");
  ASSERT_TRUE(einstellungendateischreiben(datei));
  std::vector<std::string> z = zeilen(datei);
  // Only the first line differs from a valid file, so the refusal can come from nothing else.
  z[0] = "Talvernoskarde INI 1";
  schreibe(datei, z);
  werteB();
  const Bild vorher = bild();

  Skript s;
  s.datei = datei;
  EXPECT_FALSE(blatteinstellungenladen());
  EXPECT_EQ(s.dateidialoge, 1);
  ASSERT_EQ(s.dialoge.size(), 1u);
  EXPECT_EQ(s.dialoge[0].titel, "Fehler");
  EXPECT_EQ(s.dialoge[0].zeilen().front(), "Datei nicht vom geeigneten Typ !");
  EXPECT_EQ(bild(), vorher);

  // Cancel in the open dialog: false, no message.
  s.datei.clear();
  EXPECT_FALSE(blatteinstellungenladen());
  // The count is still the one message from the refused file.
  EXPECT_EQ(s.dialoge.size(), 1u);

  // The right magic line loads.
  z[0] = "Talvernoskarde INI 3";
  schreibe(datei, z);
  s.datei = datei;
  EXPECT_TRUE(blatteinstellungenladen());
  EXPECT_EQ(blattbreite, 420.0);
  EXPECT_EQ(s.dialoge.size(), 1u);
}

TEST_F(Einstellungen, MenueSpeichernSchreibtDieGewaehlteDatei) {
  Skript s;
  s.datei = dir.file("neu.alg");
  blatteinstellungenspeichern();
  // Without box blocks the pen count is at index 23, so 24 lines and 50 pens make 74.
  ASSERT_EQ(zeilen(s.datei).size(), 74u);
  EXPECT_EQ(zeilen(s.datei)[0], "Talvernoskarde INI 3");
  // A file that cannot be created is reported, not claimed.
  s.datei = dir.file("fehlt/neu.alg");
  blatteinstellungenspeichern();
  // Either kind of message satisfies this, a dialog or a message box.
  EXPECT_FALSE(s.dialoge.empty() && s.boxes.empty());
}

TEST_F(Einstellungen, BeschaedigterRumpfLaesstAllesWieEsWar) {
  const std::string gut = dir.file("gut.alg");
  ASSERT_TRUE(einstellungendateischreiben(gut));
  const std::vector<std::string> z = zeilen(gut);
  // The line indexes in the table below rely on this layout, where pen i stands at index 23 + i.
  ASSERT_EQ(z.size(), 74u);

  struct Fall {
    const char* was;
    size_t zeile;  // 0-based; beyond the end: the file is cut there
    std::string text;
  };
  // Most cases break a line after valid ones, so a reader that assigned values while parsing would
  // be caught. The count 102 is the smallest that is too large, as the last usable index is 101.
  const std::vector<Fall> faelle = {
      {"more pens than the table holds", 23, "102"},
      {"a pen count far beyond the file", 23, "2000000000"},
      {"a negative pen count", 23, "-1"},
      {"a colour byte out of range", 12, "256 0 0"},
      {"a colour with two values", 10, "1 2"},
      {"a margin that is no number", 13, "abc"},
      {"a zero sheet height", 19, " 0.00000000000000E+0000"},
      {"a pen line without width", 30, "0 0 0"},
      {"a tool-bar value that is no number", 5, "x"},
      {"a font record that is cut", 8, "1 2"},
      {"the file ends among the pens", 40, ""},
  };
  for (const Fall& f : faelle) {
    std::vector<std::string> k = z;
    if (f.text.empty() && f.zeile > 30)
      k.resize(f.zeile);
    else
      k[f.zeile] = f.text;
    const std::string datei = dir.file("kaputt.alg");
    schreibe(datei, k);
    werteB();
    const Bild vorher = bild();
    Skript s;
    EXPECT_FALSE(einstellungendateilesen(datei, true)) << f.was;
    EXPECT_EQ(bild(), vorher) << f.was;
    EXPECT_EQ(s.dialoge.size(), 1u) << f.was;
  }

  // Up to 101 pens are taken; pen 101 is the table's last.
  std::vector<std::string> k = z;
  k[23] = "101";
  // The 51 added lines bring the pens to the 101 that the changed count announces.
  for (int i = 51; i <= 101; ++i) k.push_back("1 2 3  5.00000000000000E-0001");
  schreibe(dir.file("voll.alg"), k);
  werteB();
  EXPECT_TRUE(einstellungendateilesen(dir.file("voll.alg"), false));
  EXPECT_EQ(stifttabelle[101], (rstifttype_ext{0.5f, 1, 2, 3}));
}
