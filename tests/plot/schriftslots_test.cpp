// The font slot table: text records, freeing, measuring, the font dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "platform/dc.h"
#include "platform/textfile.h"
#include "testsupport.h"
#include "util/schriftslots.h"
#include "util/stifte.h"

namespace {

// Exercises the global font slot tables through the functions that store, load, free, measure and
// edit a slot. The tables are shared by the whole process, so SetUp and TearDown rebuild them
// around each test and a slot changed by one test does not reach the next. Text records travel
// through files in a temporary directory and are compared after reading. Measuring starts in
// setzeschriftslot, which leaves its results in parallel arrays indexed by slot number. The dialog
// tests answer schriftdialog from a local responder in place of a user.
class Schriftslots : public ::testing::Test {
 protected:
  void SetUp() override {
    zeichnenaus = false;
    metafileaktiv = false;
    schriftslotsinit();
    schriftslotsstart();
    // Character vectors start out null, so a test allocates the ones it needs, and one found
    // afterwards without that was made by the call under test.
    for (auto& v : schriftvektor) v.reset();
  }
  void TearDown() override {
    schriftslotsaufraeumen();
    schriftslotsinit();
    schriftslotsstart();
  }

  std::vector<std::string> zeilen(const std::string& pfad) {
    plat::TextFile f;
    f.openRead(pfad);
    std::vector<std::string> r;
    while (!f.eof()) r.push_back(f.readLine());
    return r;
  }
  // Closes the file before returning, so the same path can be opened for reading straight away.
  void schreiben(const std::string& pfad, const std::vector<std::string>& z) {
    plat::TextFile f;
    f.create(pfad);
    for (const std::string& s : z) f.writeLine(s);
    f.close();
  }

  tvktest::TempDir dir;
};

// Slot 0 holds the default description after SetUp. Its twelve numbers run from the width to the
// pitch and family, with the weight 400 in fourth place; the height is not among them.
TEST_F(Schriftslots, StandardbeschreibungWirdAlsDreiZeilenGeschrieben) {
  plat::TextFile f;
  f.create(dir.file("s.txt"));
  schriftslotschreiben(f, 0);
  f.close();
  EXPECT_EQ(zeilen(dir.file("s.txt")),
            (std::vector<std::string>{"ZOVUVIZ Vers. 3.11", "0 0 0 400 0 0 0 0 0 0 0 34", "Arial"}));
}

TEST_F(Schriftslots, RecordRoundTripKeepsEveryFieldButTheHeight) {
  plat::LogFont quelle;
  // Differs from the default 255 on purpose: if the height travelled with the record, slot 6 would
  // not end up at 255.
  quelle.lfHeight = 77;
  quelle.lfWidth = -3;
  quelle.lfEscapement = 900;
  quelle.lfOrientation = -450;
  quelle.lfWeight = 700;
  quelle.lfItalic = 1;
  quelle.lfUnderline = 1;
  quelle.lfStrikeOut = 0;
  quelle.lfCharSet = 2;
  quelle.lfOutPrecision = 3;
  quelle.lfClipPrecision = 4;
  quelle.lfQuality = 5;
  quelle.lfPitchAndFamily = 255;
  schriftslotstandard(5);
  logfontsetzen(*schriftlogfont[5], quelle, "Schrift für Maße");
  plat::TextFile f;
  f.create(dir.file("r.txt"));
  schriftslotschreiben(f, 5);
  f.close();

  f.openRead(dir.file("r.txt"));
  schriftslotlesen(f, 6);  // empty slot: gets the default first, so its height is defined
  const plat::LogFont& gelesen = *schriftlogfont[6];
  plat::LogFont erwartet = quelle;
  // Two fields cannot come from quelle: the height is the default that slot 6 gets before reading,
  // and the name was passed to logfontsetzen separately.
  erwartet.lfHeight = 255;
  erwartet.lfFaceName = "Schrift für Maße";
  EXPECT_EQ(std::tie(gelesen.lfHeight, gelesen.lfWidth, gelesen.lfEscapement, gelesen.lfOrientation,
                     gelesen.lfWeight, gelesen.lfItalic, gelesen.lfUnderline, gelesen.lfStrikeOut, gelesen.lfCharSet,
                     gelesen.lfOutPrecision, gelesen.lfClipPrecision, gelesen.lfQuality, gelesen.lfPitchAndFamily,
                     gelesen.lfFaceName),
            std::tie(erwartet.lfHeight, erwartet.lfWidth, erwartet.lfEscapement, erwartet.lfOrientation,
                     erwartet.lfWeight, erwartet.lfItalic, erwartet.lfUnderline, erwartet.lfStrikeOut,
                     erwartet.lfCharSet, erwartet.lfOutPrecision, erwartet.lfClipPrecision, erwartet.lfQuality,
                     erwartet.lfPitchAndFamily, erwartet.lfFaceName));
}

TEST_F(Schriftslots, FaceNamesAreCutTo31Characters) {
  // In UTF-8 the five non-ASCII letters take two bytes each, 38 in all. A cut at 31 bytes would
  // already end after "ö"; counting characters keeps 30 letters and the "X".
  std::string lang = "Äbcdefghij" "klmnopqrst" "uvwxyzäöüß" "XYZ";  // 33 characters, more bytes
  plat::LogFont lf;
  logfontsetzen(lf, plat::LogFont{}, lang);
  EXPECT_EQ(lf.lfFaceName, "Äbcdefghij" "klmnopqrst" "uvwxyzäöüß" "X");

  // The first line is arbitrary here and the record is still read, so the version text does not
  // decide whether a record is accepted.
  schreiben(dir.file("n.txt"), {"egal", "0 0 0 400 0 0 0 0 0 0 0 34", lang});
  plat::TextFile f;
  f.openRead(dir.file("n.txt"));
  schriftslotlesen(f, 2);
  // Reading a record and setting a description directly must shorten a name in the same way.
  EXPECT_EQ(schriftlogfont[2]->lfFaceName, lf.lfFaceName);
}

TEST_F(Schriftslots, DamagedRecordsAreRefusedAndLeaveTheSlot) {
  const std::vector<std::string> falsch = {
      "0 0 0 400 0 0 0 0 0 0 0",         // eleven numbers
      "0 0 0 400 0 0 0 0 0 0 0 34 1",    // thirteen
      "0 0 0 400 0 0 0 0 0 0 0 3x4",     // not a number
      "0 0 0 400 256 0 0 0 0 0 0 34",    // byte field out of range
      "0 0 0 400 0 0 0 0 0 0 0 -1",      // negative byte
      "0 0 0 99999999999 0 0 0 0 0 0 0 34",  // beyond 32 bits
      "",
  };
  for (const std::string& zeile : falsch) {
    schriftslotstandard(4);
    // A weight found neither in the default (400) nor in the records shows whether a refused
    // record touched the slot. The face name does the same, as "Courier" would replace "Arial".
    // Both hold only if the numbers are checked before anything is stored.
    schriftlogfont[4]->lfWeight = 123;
    schreiben(dir.file("d.txt"), {"ZOVUVIZ Vers. 3.11", zeile, "Courier"});
    plat::TextFile f;
    f.openRead(dir.file("d.txt"));
    EXPECT_THROW(schriftslotlesen(f, 4), plat::IoError) << zeile;
    EXPECT_EQ(schriftlogfont[4]->lfWeight, 123) << zeile;
    EXPECT_EQ(schriftlogfont[4]->lfFaceName, "Arial") << zeile;
  }
  // A record cut short.
  schreiben(dir.file("k.txt"), {"ZOVUVIZ Vers. 3.11"});
  plat::TextFile f;
  f.openRead(dir.file("k.txt"));
  // Missing lines raise the same error as bad numbers, so a caller has one exception type to
  // handle.
  EXPECT_THROW(schriftslotlesen(f, 4), plat::IoError);
}

TEST_F(Schriftslots, FreeingKeepsSlotsZeroAndOneAndEmptiesTheOthers) {
  for (int n : {0, 1, 2, 3}) {
    schriftvektor[n] = std::make_unique<t_char_vec>();
    schriftvektor[n]->charname = "Satz";
    schriftvektor[n]->charsetgeladen = true;
  }
  // Slot 3 gets a character with one stroke and a width, to tell what freeing clears inside the
  // vector from what it leaves.
  schriftvektor[3]->c['A'].anzahl = 1;
  schriftvektor[3]->c['A'].striche = {strich{0, 0, 5, 5}};
  schriftvektor[3]->c['A'].breite = 9;

  // False means the slot was refused and keeps its character set.
  EXPECT_FALSE(schriftslotfreigeben(0));
  EXPECT_FALSE(schriftslotfreigeben(1));
  EXPECT_EQ(schriftvektor[1]->charname, "Satz");
  EXPECT_TRUE(schriftvektor[1]->charsetgeladen);

  EXPECT_TRUE(schriftslotfreigeben(2));
  EXPECT_EQ(schriftvektor[2]->charname, "");
  EXPECT_FALSE(schriftvektor[2]->charsetgeladen);

  // Freeing empties the vector but does not release it, so it can still be dereferenced below.
  // Stroke count and strokes go, while the width 9 stays.
  EXPECT_TRUE(schriftslotfreigeben(3));
  EXPECT_EQ(schriftvektor[3]->c['A'].anzahl, 0);
  EXPECT_TRUE(schriftvektor[3]->c['A'].striche.empty());
  EXPECT_EQ(schriftvektor[3]->c['A'].breite, 9);
}

TEST_F(Schriftslots, FirstMeasuredSlotLendsItsMetricsToTheUnmeasured) {
  // With -1 for italic and 0 for the weight, the slot's own values are kept.
  setzeschriftslot(3, "", -1, 0);
  ASSERT_TRUE(schriftvermessen[3]);
  EXPECT_EQ(schriftvektor[3]->artset, 1);
  EXPECT_TRUE(schriftvektor[3]->charsetgeladen);
  EXPECT_EQ(schriftvektor[3]->charname, "Arial");
  EXPECT_GT(schrifthoehenfaktor[3], 1.0);
  EXPECT_DOUBLE_EQ(schriftmassfaktor[3], 3.4 / schrifthoehenfaktor[3]);
  // The ascent is part of the cell height 255, so it has to stay below that.
  EXPECT_GT(schriftascent[3], 150);
  EXPECT_LT(schriftascent[3], 255);
  // Only slot 3 is marked as measured, yet factor and ascent are copied to all slots, so a slot
  // not yet measured already has usable values.
  for (int n = 0; n < schriftslotanzahl; ++n) {
    EXPECT_EQ(schriftvermessen[n], n == 3) << n;
    EXPECT_EQ(schriftmassfaktor[n], schriftmassfaktor[3]) << n;
    EXPECT_EQ(schriftascent[n], schriftascent[3]) << n;
  }
  // Widths of the font at its cell height 255; nothing below the first code.
  ASSERT_NE(schriftbreiten[3], nullptr);
  tschriftmass& b = *schriftbreiten[3];
  EXPECT_EQ(b[0], 0);
  EXPECT_GT(b['W'], b['i']);
  EXPECT_GT(b['i'], 0);
  EXPECT_GT(b[0x00E4], 0);  // ä
  EXPECT_GT(b[0x03B1], 0);  // α, far above the code page

  // A second slot keeps its own measurement; the first is not remeasured.
  schriftslotstandard(4);
  schriftlogfont[4]->lfFaceName = "Courier New";
  setzeschriftslot(4, "", -1, 0);
  EXPECT_EQ((*schriftbreiten[4])['i'], (*schriftbreiten[4])['W']);  // fixed pitch
  // Slot 3 still has a proportional font's differing widths, so measuring slot 4 did not overwrite
  // them.
  EXPECT_NE((*schriftbreiten[3])['i'], (*schriftbreiten[3])['W']);
}

// A font is measured once in a run: the clearing before and after each
// repaint keeps the measurement, slots of one description share it, and it
// can be had without any device context (a metafile before the first paint).
TEST_F(Schriftslots, WidthsAreMeasuredOncePerFontAndKept) {
  plat::LogFont lf = *schriftlogfont[0];
  lf.lfHeight = 17;  // height and direction do not count
  lf.lfEscapement = 900;
  tschriftmass& mass = schriftmass(lf);
  ASSERT_TRUE(mass.gueltig());
  // The height 17 set above has no influence: the measurement is taken near schriftgrundhoehe.
  EXPECT_NEAR(mass.metrik().tmHeight, schriftgrundhoehe, 3);
  EXPECT_GT(mass.breite(0x20AC), 0.0);  // the euro sign of Windows-1252
  EXPECT_EQ(mass.breite(0x1F), 0.0);
  // Fractional advances at the cell height.
  EXPECT_NE(mass.breite('E'), std::round(mass.breite('E')));

  setzeschriftslot(3, "", -1, 0);
  // Comparing addresses proves that the slot points to the shared measurement and not to an equal
  // copy.
  ASSERT_EQ(schriftbreiten[3], &mass);
  // Clearing resets the measured flag but must not destroy the measurement, since mass is a
  // reference to it and is used again below.
  schriftslotsaufraeumen();
  EXPECT_FALSE(schriftvermessen[3]);
  setzeschriftslot(3, "", -1, 0);
  EXPECT_TRUE(schriftvermessen[3]);
  EXPECT_EQ(schriftbreiten[3], &mass);
  schriftslotstandard(5);
  setzeschriftslot(5, "", -1, 0);
  EXPECT_EQ(schriftbreiten[5], &mass);

  // Another weight is another font.
  lf.lfWeight = 700;
  EXPECT_NE(&schriftmass(lf), &mass);
  EXPECT_GT(schriftmass(lf).breite('W'), 0.0);
}

TEST_F(Schriftslots, ItalicAndWeightAreKeptUnlessGiven) {
  schriftslotstandard(7);
  schriftlogfont[7]->lfItalic = 1;
  schriftlogfont[7]->lfWeight = 700;
  setzeschriftslot(7, "Name", -1, 0);
  EXPECT_EQ(schriftlogfont[7]->lfItalic, 1);
  EXPECT_EQ(schriftlogfont[7]->lfWeight, 700);
  setzeschriftslot(7, "Name", 0, 400);
  EXPECT_EQ(schriftlogfont[7]->lfItalic, 0);
  EXPECT_EQ(schriftlogfont[7]->lfWeight, 400);
  // Neither call may disturb the height, which stays at the default 255.
  EXPECT_EQ(schriftlogfont[7]->lfHeight, 255);
}

// A metafile made before any screen paint has only its own measuring to go by.
TEST_F(Schriftslots, WhileRecordingAMetafileTheSlotIsMeasuredAsOnTheScreen) {
  schriftvektor[8] = std::make_unique<t_char_vec>();
  // The old name "alt" must give way to the face name, and the argument "neu" must not be taken as
  // the name either.
  schriftvektor[8]->charname = "alt";
  metafileaktiv = true;
  setzeschriftslot(8, "neu", -1, 0);
  // Switched off before the checks, because a failed ASSERT leaves the test at once.
  metafileaktiv = false;
  EXPECT_NE(schrifthandle[8], nullptr);
  EXPECT_EQ(schriftvektor[8]->charname, "Arial");  // the measured face
  EXPECT_EQ(schriftvektor[8]->artset, 1);
  EXPECT_TRUE(schriftvermessen[8]);
  EXPECT_GT(schriftmassfaktor[8], 0.0);
  ASSERT_NE(schriftbreiten[8], nullptr);
  EXPECT_GT((*schriftbreiten[8])['W'], (*schriftbreiten[8])['i']);
}

TEST_F(Schriftslots, NothingHappensWhileDrawingIsOff) {
  zeichnenaus = true;
  setzeschriftslot(9, "x", -1, 0);
  zeichnenaus = false;
  // Still null as SetUp left it: the call returned before allocating a vector.
  EXPECT_EQ(schriftvektor[9], nullptr);
  EXPECT_EQ(schrifthandle[9], nullptr);
}

TEST_F(Schriftslots, FontDialogEditsTheSlotInPlace) {
  struct Antwort : tvktest::Responder {
    bool fontDialog(plat::LogFont& lf) override {
      // Records the height the dialog is handed, which is 20 and not the 255 of a default
      // description.
      gesehen = lf.lfHeight;
      lf.lfFaceName = "Times New Roman";
      lf.lfWeight = 700;
      return ok;
    }
    int gesehen = 0;
    bool ok = true;
  } antwort;
  EXPECT_TRUE(schriftdialog(nullptr, 11));
  EXPECT_EQ(antwort.gesehen, 20);
  EXPECT_EQ(schriftlogfont[11]->lfFaceName, "Times New Roman");
  EXPECT_EQ(schriftlogfont[11]->lfWeight, 700);
  // The responder writes the same values again, so this checks the return value on Cancel and not
  // whether the slot is restored.
  antwort.ok = false;
  EXPECT_FALSE(schriftdialog(nullptr, 11));
}

// Through the toolkit's own dialog: confirmed as it opens, a slot keeps the
// face name it holds, also where another family stands in for it on this
// machine; a family the user picks is kept by the name picked; Cancel
// changes nothing.
TEST_F(Schriftslots, TheRealFontDialogKeepsTheNameUnlessAnotherIsPicked) {
  // Lets the toolkit's dialog open and acts on it as it appears: notes the family shown, then sets
  // the pick and the confirmation.
  struct Nutzer : tvktest::Responder {
    bool showFontDialog() const override { return true; }
    void fontDialogShown(plat::FontDialogView& v) override {
      gezeigt.push_back(v.shown);
      v.pick = waehle;
      v.ok = ok;
    }
    std::vector<std::string> gezeigt;
    std::string waehle;
    bool ok = true;
  } nutzer;
  schriftenliste();
  ASSERT_FALSE(schriftnamen.empty());
  std::string anderer;
  // The last match wins. The family has to be an installed one that differs from the three names
  // tried below.
  for (const std::string& n : schriftnamen)
    if (n.find("Serif") != std::string::npos) anderer = n;
  ASSERT_FALSE(anderer.empty());
  // The third name is made up, so the dialog has to show some other family while the slot keeps
  // the name.
  for (const char* name : {"Arial", "Times New Roman", "Gibt Es Nicht Sans"}) {
    SCOPED_TRACE(name);
    schriftslotstandard(12);
    schriftlogfont[12]->lfFaceName = name;
    const plat::LogFont vorher = *schriftlogfont[12];
    // An empty pick means the user chose nothing; the previous round left anderer here.
    nutzer.waehle.clear();
    nutzer.ok = true;
    EXPECT_TRUE(schriftdialog(nullptr, 12));
    ASSERT_FALSE(nutzer.gezeigt.empty());
    EXPECT_FALSE(nutzer.gezeigt.back().empty());
    EXPECT_EQ(schriftlogfont[12]->lfFaceName, name);
    EXPECT_EQ(schriftlogfont[12]->lfWeight, vorher.lfWeight);
    EXPECT_EQ(schriftlogfont[12]->lfItalic, vorher.lfItalic);
    // Cancel comes with a pick already made, so a slot that took over the choice too early would
    // show it.
    nutzer.ok = false;
    nutzer.waehle = anderer;
    EXPECT_FALSE(schriftdialog(nullptr, 12));
    EXPECT_EQ(schriftlogfont[12]->lfFaceName, name);
    nutzer.ok = true;
    EXPECT_TRUE(schriftdialog(nullptr, 12));
    EXPECT_EQ(schriftlogfont[12]->lfFaceName, anderer);
  }
}

TEST_F(Schriftslots, InstalledFontsAreListedSorted) {
  schriftenliste();
  ASSERT_FALSE(schriftnamen.empty());
  // Strings are compared byte by byte, so capitals sort before small letters.
  EXPECT_TRUE(std::is_sorted(schriftnamen.begin(), schriftnamen.end()));
}

}  // namespace
