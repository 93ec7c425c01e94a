// The sheet set-up: picture space from the margins, the kernel calls of one
// sheet picture (through the batch trace), the world window and the title.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "app/blatt.h"
#include "app/blattglobale.h"
#include "calc/bodin1993.h"
#include "platform/clipboard.h"
#include "platform/textfile.h"
#include "plot/kern.h"
#include "testsupport.h"
#include "util/dateidialoge.h"
#include "util/globale.h"
#include "util/stifte.h"

namespace {

using tvktest::zeilen;

// blatteinrichten reads its sheet data from globals. SetUp assigns them anew before each test, so
// a test may change them freely; pen 1, device, file name and title hook are put back in TearDown.
class Blatt : public ::testing::Test {
 protected:
  void SetUp() override {
    programmordner = std::string(TVK_TEST_DATA) + "/../../resources/";  // the stroke fonts
    stift1_ = stifttabelle[1];
    // The set-up sequence returns to the width of pen 1 after the thick frame, so the expected
    // transcript needs a known value here. The original pen is restored afterwards.
    stifttabelle[1] = {0.25f, 0, 0, 0};
    blattbreite = 210.0;
    blatthoehe = 297.0;
    blatthoehe_bezug = 297.0;
    blattmassstab = 1.0;
    rand_links = 25.0;
    rand_rechts = rand_unten = rand_oben = 8.0;
    weltfenster_x1 = 10.0;
    weltfenster_x2 = 200.0;
    weltfenster_y1 = 5.0;
    weltfenster_y2 = 290.0;
    // 5 stands for on and 6 for off, as the second half of the kernel order test shows.
    windowsschriften = 5;
    mitschneidkanten = 5;
  }
  void TearDown() override {
    stifttabelle[1] = stift1_;
    welchegraphik = 0;
    kernzustand.ausgabegeraet = geraet_bildschirm;
    datendatei.clear();
    kopcadtitelhook = nullptr;
  }

  // The trace of blatteinrichten from its own first call on, as keyword and
  // argument pairs (grinit's own calls left out).
  std::vector<std::string> spur() {
    // The folder lives only as long as this call; the lines are read into memory before it goes.
    tvktest::TempDir dir;
    std::string datei = dir.file("blatt.stp");
    tracedatei.create(datei, false);
    welchegraphik = geraet_stapel;
    blatteinrichten();
    // The file is closed before it is read, so that buffered lines are not missing from the
    // result.
    tracedatei.close();
    std::vector<std::string> z = zeilen(datei);
    // Steps over keyword and argument pairs. If the keyword is absent, i can end past the last
    // line; std::min then limits it and the result is empty.
    size_t i = 0;
    while (i < z.size() && z[i] != "setwindowsschriften") i += 2;
    return std::vector<std::string>(z.begin() + static_cast<std::ptrdiff_t>(std::min(i, z.size())), z.end());
  }

  rstifttype_ext stift1_;
  tvktest::Responder antwort_;
};

}  // namespace

TEST_F(Blatt, PictureSpaceFromTheMargins) {
  bildraumberechnen();
  // The values are sheet positions divided by the height 297: left 25 / 297, right (210 - 8) /
  // 297, bottom 8 / 297 and top (297 - 8) / 297.
  EXPECT_NEAR(bildraum_xmin, 0.0842, 5e-5);
  EXPECT_NEAR(bildraum_xmax, 0.6801, 5e-5);
  EXPECT_NEAR(bildraum_ymin, 0.0269, 5e-5);
  EXPECT_NEAR(bildraum_ymax, 0.9731, 5e-5);
  EXPECT_DOUBLE_EQ(bildraum_xmax, 202.0 / 297.0);  // also in x a fraction of the height
}

TEST_F(Blatt, SheetSetUpCallsTheKernelInOrder) {
  // Numbers are compared as printed, with 15 significant digits and a leading blank in place of a
  // sign.
  const std::string null = " 0.00000000000000E+0000", eins = " 1.00000000000000E+0000";
  const std::string r = " 7.07070707070707E-0001";  // 210 / 297
  const std::string bild =
      " 8.41750841750842E-0002  6.80134680134680E-0001  2.69360269360269E-0002  9.73063973063973E-0001";
  std::vector<std::string> erwartet = {
      "setwindowsschriften", "5",
      "setzestift", "0 0 0  2.50000000000000E-0001",
      "pspace", null + " " + r + " " + null + " " + eins,
      "cspace", null + " " + r + " " + null + " " + eins,
      "map", null + "  2.10000000000000E+0002 " + null + "  2.97000000000000E+0002",
      "border", "",
      "dyp_strich", null + " " + eins,
      "pspace", bild,
      "cspace", bild,
      "newpenbreite", " 5.00000000000000E-0001",
      "setzestiftdirekt", "0 0 0  5.00000000000000E-0001",
      "border", "",
      "newpenbreite", " 2.50000000000000E-0001",
      "setzestiftdirekt", "0 0 0  2.50000000000000E-0001",
      "pspace", bild,
      // The world window with its y bounds exchanged.
      "map", " 1.00000000000000E+0001  2.00000000000000E+0002  2.90000000000000E+0002  5.00000000000000E+0000",
  };
  EXPECT_EQ(spur(), erwartet);
  EXPECT_TRUE(antwort_.boxes.empty());

  // Without cut marks only the frame of the picture space is drawn.
  mitschneidkanten = 6;
  windowsschriften = 6;
  std::vector<std::string> ohne = spur();
  erwartet[1] = "6";
  // Entries 10 and 11 are the first border and its empty argument, the frame around the whole
  // sheet. The later border around the picture space stays.
  erwartet.erase(erwartet.begin() + 10, erwartet.begin() + 12);
  EXPECT_EQ(ohne, erwartet);
}

TEST_F(Blatt, WorldOfTheWholeSheetAndTheKernelAfterSetUp) {
  welchegraphik = geraet_bildschirm;
  blattbreite = 420.0;
  blatteinrichten();
  const KArgs& p = kernzustand.pspacewerte;
  // The sheet is now 420 wide, but the divisor is still the height: (420 - 8) / 297 is greater
  // than 1.
  EXPECT_DOUBLE_EQ(p.x2, 412.0 / 297.0);
  EXPECT_DOUBLE_EQ(p.y1, 8.0 / 297.0);
  // m is a reference into the kernel's state, so after blattweltsetzen it shows the new world
  // without being fetched again.
  const KArgs& m = kernzustand.mapwerte;
  EXPECT_EQ(std::vector<double>({m.x1, m.x2, m.y1, m.y2}), std::vector<double>({10.0, 200.0, 290.0, 5.0}));
  blattweltsetzen();
  EXPECT_EQ(std::vector<double>({m.x1, m.x2, m.y1, m.y2}), std::vector<double>({0.0, 420.0, 0.0, 297.0}));
}

namespace {
// The hook receives just the title text, so the test keeps what it was given in a variable of the
// namespace.
std::string gesetztertitel;
void titelmerken(const std::string& t) { gesetztertitel = t; }
}  // namespace

// Both slashes and backslashes end the folder part, so paths written on either platform work. An
// empty file name gives an empty title.
TEST_F(Blatt, FileTitleWithoutFolder) {
  struct Fall {
    std::string datei, titel;
  };
  const Fall faelle[] = {
      {"/home/u/Projekte/Wand 3.tvk_lsw", "Wand 3.tvk_lsw"},
      {"C:\\Daten\\a.tvk_lsw", "a.tvk_lsw"},
      {"b.tvk_lsw", "b.tvk_lsw"},
      {"", ""},
  };
  std::string text;
  for (const Fall& f : faelle) {
    datendatei = f.datei;
    dateititelsetzen(text);  // no page mini-CAD yet
    EXPECT_EQ(text, f.titel);
  }
  // With a hook set, the title is handed to it as well; TearDown removes it again.
  kopcadtitelhook = titelmerken;
  datendatei = "/x/y/Wand.tvk_lsw";
  dateititelsetzen(text);
  EXPECT_EQ(gesetztertitel, "Wand.tvk_lsw");
}

TEST_F(Blatt, SteelDesignHooksReachTheDialogsAndTheClipboard) {
  // The hooks are globals. They are copied into a tuple here and written back through std::tie at
  // the end, so later tests find them as they were.
  auto alt = std::tuple{bodin_dateiwaehlen, bodin_dateispeichernunter, bodin_zeilenkopieren};
  stahlbauhooksanbinden();
  EXPECT_EQ(bodin_dateiwaehlen, &dateiwaehlen);
  EXPECT_EQ(bodin_dateispeichernunter, &dateispeichernunter);
  ASSERT_NE(bodin_zeilenkopieren, nullptr);
  bodin_zeilenkopieren({"HEB 200", "Nachweis erfüllt"});
  // Each line is closed with a carriage return and line feed, including the last.
  EXPECT_EQ(plat::clipboardGet(plat::CF_TEXT).value_or(""), "HEB 200\r\nNachweis erfüllt\r\n");
  EXPECT_EQ(antwort_.boxes.size(), 1u);  // the confirmation
  std::tie(bodin_dateiwaehlen, bodin_dateispeichernunter, bodin_zeilenkopieren) = alt;
}
