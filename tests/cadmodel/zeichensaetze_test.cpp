// The font-set table of drawing files: writing the current slots and fitting
// a stored table into them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cadmodel/ebenen.h"
#include "meldeprotokoll.h"
#include "platform/textfile.h"
#include "plot/texte.h"
#include "testsupport.h"
#include "util/globale.h"
#include "util/schriftslots.h"
#include "util/stifte.h"

namespace {

using Zeilen = std::vector<std::string>;

class Zeichensaetze : public ::testing::Test {
 protected:
  void SetUp() override {
    zeichnenaus = false;
    altordner = programmordner;
    programmordner = tvktest::ressourcen();
    // Slot 0 as a program starts with it, whatever the test before left there.
    schriftslotstandard(0);
    schriftslotserzeugen();
    for (int i = 0; i < 26; ++i) zuordnung[static_cast<size_t>(i)] = i;
  }
  void TearDown() override {
    schriftslotsaufraeumen();
    for (int n = 2; n < 26; ++n) schriftvektor[static_cast<size_t>(n)] = std::make_unique<t_char_vec>();
    schriftslotserzeugen();
    programmordner = altordner;
  }
  Zeilen schreiben(const tschriftslotmenge& benutzt = {}) {
    plat::TextFile f;
    f.create(dir.file("z.txt"));
    zeichensaetzeschreiben(f, benutzt);
    f.close();
    Zeilen z = tvktest::zeilen(dir.file("z.txt"));
    // The count that writers announce the table's length by.
    EXPECT_EQ(z.size(), size_t(1 + 4 * zeichensaetzeanzahl(benutzt)));
    return z;
  }
  bool lesen(const Zeilen& z, int32_t& zeilen) {
    Zeilen mit = z;
    mit.push_back("folgt");
    tvktest::schreibe(dir.file("r.txt"), mit);
    plat::TextFile f;
    f.openRead(dir.file("r.txt"));
    bool ok = zeichensaetzelesen(f, dir.file("zeichnung.mcd"), zuordnung, zeilen);
    EXPECT_EQ(f.readLine(), "folgt");  // every line of the table read
    return ok;
  }
  // Slot n as a Windows font of that face and weight.
  void windowsschrift(int n, const std::string& name, int32_t weight) {
    schriftslotstandard(n);
    schriftlogfont[static_cast<size_t>(n)]->lfWeight = weight;
    schriftlogfont[static_cast<size_t>(n)]->lfFaceName = name;
    t_char_vec& v = *schriftvektor[static_cast<size_t>(n)];
    v.charname = name;
    v.artset = 1;
    v.charsetgeladen = true;
  }
  void leeren() {
    for (auto& v : schriftvektor) v->charsetgeladen = false;
  }

  tvktest::TempDir dir;
  std::string altordner;
  tzeichensatzzuordnung zuordnung{};
};

std::string windowszeile(int32_t weight, int italic = 0) {
  return "255 0 0 0 " + std::to_string(weight) + " " + std::to_string(italic) + " 0 0 0 0 0 0 34";
}

}  // namespace

TEST_F(Zeichensaetze, WritesEverySlotInUse) {
  leeren();
  EXPECT_EQ(schreiben(), (Zeilen{"0   #"}));
  int32_t zeilen = 0;
  EXPECT_TRUE(lesen({"0   #"}, zeilen));
  EXPECT_EQ(zeilen, 1);

  windowsschrift(0, "Arial", 400);
  schriftvektor[3]->charname = "C:\\Fonts\\STANDARD.STZ";
  schriftvektor[3]->artset = 0;
  schriftvektor[3]->charsetgeladen = true;
  EXPECT_EQ(schreiben(), (Zeilen{"2   #", "0 Nummer des Zeichensatznamens", "Arial", "1  Artset", windowszeile(400),
                                 "3 Nummer des Zeichensatznamens", "STANDARD.STZ", "0  Artset", " "}));
}

TEST_F(Zeichensaetze, FitsStoredFontsIntoTheSlots) {
  leeren();
  windowsschrift(0, "Arial", 400);
  int32_t zeilen = 0;
  // Same face, other weight: a slot of its own (the first free one, 1).
  ASSERT_TRUE(lesen({"1   #", "4 Nummer des Zeichensatznamens", "ARIAL", "1  Artset", windowszeile(700)}, zeilen));
  EXPECT_EQ(zeilen, 5);
  EXPECT_EQ(zuordnung[4], 1);
  EXPECT_EQ(schriftlogfont[1]->lfWeight, 700);
  EXPECT_EQ(schriftvektor[1]->charname, "ARIAL");
  EXPECT_TRUE(schriftvektor[1]->charsetgeladen);

  // Weight 10 matches any weight and sets the slot's to 400.
  leeren();
  windowsschrift(0, "Arial", 700);
  ASSERT_TRUE(lesen({"1   #", "4 Nummer des Zeichensatznamens", "arial", "1  Artset", windowszeile(10)}, zeilen));
  EXPECT_EQ(zuordnung[4], 0);
  EXPECT_EQ(schriftlogfont[0]->lfWeight, 400);

  // The older form (no "#") matches by name alone.
  leeren();
  windowsschrift(0, "Arial", 400);
  ASSERT_TRUE(lesen({"1", "6 Nummer des Zeichensatznamens", "Arial", "1  Artset", windowszeile(700)}, zeilen));
  EXPECT_EQ(zuordnung[6], 0);
  EXPECT_EQ(schriftlogfont[0]->lfWeight, 400);

  // Two slots of one name are both free: the first takes the stored font.
  leeren();
  for (int n : {2, 5}) {
    schriftvektor[static_cast<size_t>(n)]->charname = "STANDARD.STZ";
    schriftvektor[static_cast<size_t>(n)]->charsetgeladen = true;
  }
  ASSERT_TRUE(lesen({"1   #", "0 Nummer des Zeichensatznamens", "Courier", "1  Artset", windowszeile(400)}, zeilen));
  EXPECT_EQ(zuordnung[0], 0);
  EXPECT_EQ(schriftvektor[0]->charname, "Courier");
}

TEST_F(Zeichensaetze, StrokeFontsComeFromTheProgramFolderOrFail) {
  leeren();
  int32_t zeilen = 0;
  ASSERT_TRUE(lesen({"1   #", "1 Nummer des Zeichensatznamens", "..\\irgendwo\\STANDARD.STZ", "0  Artset", " "},
                    zeilen));
  EXPECT_EQ(zuordnung[1], 0);
  EXPECT_TRUE(schriftvektor[0]->charsetgeladen);
  EXPECT_EQ(schriftvektor[0]->artset, 0);

  for (int i = 0; i < 26; ++i) zuordnung[static_cast<size_t>(i)] = i;
  {
    // Not found anywhere: the user is told which font the texts lose.
    tvktest::Meldeprotokoll p;
    EXPECT_FALSE(lesen({"2   #", "1 Nummer des Zeichensatznamens", "FEHLT.STZ", "0  Artset", " ",
                        "2 Nummer des Zeichensatznamens", "Arial", "1  Artset", windowszeile(400)},
                       zeilen));
    ASSERT_EQ(p.meldungen.size(), 1u);
    EXPECT_EQ(p.meldungen[0].caption, "Fehler");
    EXPECT_EQ(p.meldungen[0].text, "Zeichensatz|FEHLT.STZ|nicht gefunden!|");
  }
  EXPECT_EQ(zeilen, 9);
  // The missing font keeps a slot of its own by its name (never 0 or 1), and
  // the entries after it are fitted in as well.
  EXPECT_EQ(zuordnung[1], 2);
  EXPECT_TRUE(schriftvektor[2]->nurname);
  EXPECT_EQ(zuordnung[2], 1);
  EXPECT_EQ(schriftvektor[1]->charname, "Arial");

  // Slot numbers outside the table are skipped, garbage counts as 0.
  EXPECT_TRUE(lesen({"1   #", "99 Nummer des Zeichensatznamens", "Arial", "1  Artset", windowszeile(400)}, zeilen));
  EXPECT_TRUE(lesen({"x   #"}, zeilen));
  EXPECT_EQ(zeilen, 1);
}

// A stroke font whose name Windows-1252 lacks: the table keeps the name as
// escapes, and the reader finds the file beside the drawing again.
TEST_F(Zeichensaetze, StrokeFontNamesOutsideTheCodePageAreFoundAgain) {
  const std::string schrift = dir.file("Ωstroke.STZ");
  std::filesystem::copy_file(tvktest::ressourcen() + "STANDARD.STZ", schrift);
  leeren();
  ASSERT_TRUE(zeichensatzladennr(false, 3, schrift));
  const Zeilen z = schreiben();
  EXPECT_EQ(z, (Zeilen{"1   #", "3 Nummer des Zeichensatznamens", "\\U+03A9stroke.STZ", "0  Artset", " "}));
  leeren();
  schriftvektor[3]->charname.clear();
  int32_t zeilen = 0;
  ASSERT_TRUE(lesen(z, zeilen));
  const t_char_vec& v = *schriftvektor[size_t(zuordnung[3])];
  EXPECT_TRUE(v.charsetgeladen);
  EXPECT_EQ(v.artset, 0);
  EXPECT_EQ(v.charname, schrift);
}

TEST_F(Zeichensaetze, NoFreeSlotEndsTheReading) {
  for (int n = 0; n < 26; ++n) windowsschrift(n, "F" + std::to_string(n), 400);
  int32_t zeilen = 0;
  EXPECT_FALSE(lesen({"1   #", "3 Nummer des Zeichensatznamens", "Neu", "1  Artset", windowszeile(400)}, zeilen));
  EXPECT_TRUE(lesen({"1   #", "3 Nummer des Zeichensatznamens", "f7", "1  Artset", windowszeile(400)}, zeilen));
  EXPECT_EQ(zuordnung[3], 7);
}

// A stroke font not found at a load keeps its slot by its name: tables that
// carry its texts name it again, other fonts stay out of its slot, each load
// that misses it says so, and the load that finds it fills the slot.
TEST_F(Zeichensaetze, AStrokeFontNotFoundKeepsItsSlotByName) {
  const Zeilen zwei = {"1   #", "3 Nummer des Zeichensatznamens", "ZWEI.STZ", "0  Artset", " "};
  const Zeilen standard = schreiben();  // slot 0 Arial, slot 1 the standard stroke font
  ASSERT_EQ(standard.size(), 9u);
  int32_t zeilen = 0;
  for (int mal = 0; mal < 2; ++mal) {
    tvktest::Meldeprotokoll p;
    EXPECT_FALSE(lesen(zwei, zeilen));
    ASSERT_EQ(p.meldungen.size(), 1u);
    EXPECT_EQ(p.meldungen[0].text, "Zeichensatz|ZWEI.STZ|nicht gefunden!|");
    EXPECT_EQ(zuordnung[3], 2);  // the second load finds the kept slot again
    const t_char_vec& v = *schriftvektor[2];
    EXPECT_FALSE(v.charsetgeladen);
    EXPECT_TRUE(v.nurname);
    EXPECT_EQ(v.charname, "ZWEI.STZ");
    EXPECT_EQ(v.artset, 0);
  }
  EXPECT_TRUE(schriftslotvergeben(2));
  EXPECT_FALSE(schriftslotinbenutzung(2));

  // Written where texts name it, in slot order.
  EXPECT_EQ(schreiben(), standard);
  tschriftslotmenge benutzt{};
  benutzt[2] = true;
  Zeilen mit = standard;
  mit[0] = "3   #";
  for (const char* z : {"2 Nummer des Zeichensatznamens", "ZWEI.STZ", "0  Artset", " "}) mit.push_back(z);
  EXPECT_EQ(schreiben(benutzt), mit);

  // Another font goes to another slot.
  ASSERT_TRUE(lesen({"1   #", "5 Nummer des Zeichensatznamens", "Courier", "1  Artset", windowszeile(400)}, zeilen));
  EXPECT_EQ(zuordnung[5], 3);

  // The font loaded meanwhile from elsewhere: its texts take that slot.
  std::filesystem::create_directories(dir.file("anderswo"));
  std::filesystem::copy_file(tvktest::ressourcen() + "STANDARD.STZ", dir.file("anderswo/ZWEI.STZ"));
  ASSERT_TRUE(zeichensatzladennr(false, 5, dir.file("anderswo/ZWEI.STZ")));
  {
    tvktest::Meldeprotokoll p;
    EXPECT_TRUE(lesen(zwei, zeilen));
    EXPECT_TRUE(p.meldungen.empty());
    EXPECT_EQ(zuordnung[3], 5);
  }
  schriftslotfreigeben(5);

  // The font beside the drawing: loaded into its slot, without a word.
  std::filesystem::copy_file(tvktest::ressourcen() + "STANDARD.STZ", dir.file("ZWEI.STZ"));
  tvktest::Meldeprotokoll p;
  EXPECT_TRUE(lesen(zwei, zeilen));
  EXPECT_TRUE(p.meldungen.empty());
  EXPECT_EQ(zuordnung[3], 2);
  const t_char_vec& v = *schriftvektor[2];
  EXPECT_TRUE(v.charsetgeladen);
  EXPECT_FALSE(v.nurname);
  EXPECT_EQ(v.charname, dir.file("ZWEI.STZ"));
  EXPECT_GT(v.c['A'].anzahl, 0);
}

// The standard stroke font in slot 1 and again in other slots, as an older
// save listed it: stored slot 1 stays the standard slot, the others are one
// font in one slot of its own, which a round trip keeps; slots holding the
// same font take no other font.
TEST_F(Zeichensaetze, AStrokeFontListedSeveralTimesIsOneFont) {
  const Zeilen standard = schreiben();  // slot 0 Arial, slot 1 the standard stroke font
  ASSERT_EQ(standard.size(), 9u);
  auto stz = [](int nr) {
    return Zeilen{std::to_string(nr) + " Nummer des Zeichensatznamens", "STANDARD.STZ", "0  Artset", " "};
  };
  Zeilen dreimal = {"3   #"};
  for (int nr : {1, 4, 7})
    for (const std::string& z : stz(nr)) dreimal.push_back(z);
  int32_t zeilen = 0;
  ASSERT_TRUE(lesen(dreimal, zeilen));
  EXPECT_EQ(zuordnung[1], 1);
  const int32_t slot = zuordnung[4];
  ASSERT_GE(slot, 2);
  EXPECT_EQ(zuordnung[7], slot);
  for (int n = 2; n < 26; ++n) {
    const t_char_vec& v = *schriftvektor[size_t(n)];
    EXPECT_EQ(v.charsetgeladen && v.artset == 0, n == slot) << n;
  }
  EXPECT_EQ(schriftvektor[size_t(slot)]->charname, tvktest::ressourcen() + "STANDARD.STZ");

  Zeilen gespeichert = standard;
  gespeichert[0] = "3   #";
  for (const std::string& z : stz(slot)) gespeichert.push_back(z);
  EXPECT_EQ(schreiben(), gespeichert);
  for (int i = 0; i < 26; ++i) zuordnung[size_t(i)] = i;
  ASSERT_TRUE(lesen(gespeichert, zeilen));
  EXPECT_EQ(zuordnung[1], 1);
  EXPECT_EQ(zuordnung[size_t(slot)], slot);
  EXPECT_EQ(schreiben(), gespeichert);

  // A font new to the program takes neither slot.
  ASSERT_TRUE(lesen({"1   #", "5 Nummer des Zeichensatznamens", "Courier", "1  Artset", windowszeile(400)}, zeilen));
  EXPECT_GE(zuordnung[5], 2);
  EXPECT_NE(zuordnung[5], slot);
  EXPECT_EQ(schriftvektor[1]->artset, 0);
  EXPECT_EQ(schriftvektor[size_t(slot)]->artset, 0);
}

// The height a Windows font's line carries is the file's, whatever the
// kernel made of the font for the texts drawn since.
TEST_F(Zeichensaetze, AWindowsFontKeepsTheHeightItsTableGave) {
  windowsschrift(0, "Arial", 400);
  Zeilen z = schreiben();
  ASSERT_EQ(z.size(), 9u);
  z[4] = "77 0 0 0 400 0 0 0 0 0 0 0 34";
  int32_t zeilen = 0;
  ASSERT_TRUE(lesen(z, zeilen));
  EXPECT_EQ(zuordnung[0], 0);
  EXPECT_EQ(schreiben(), z);
  // Chosen and sized for a text as a paint does.
  setzeschriftslot(0, schriftvektor[0]->charname, -1, 0);
  schriftslotwaehlen(0);
  EXPECT_EQ(schreiben(), z);
}
