/*
 * Checks the queries and switches around program start: language, cursor, character sets, command
 * line, date limit, key forwarding and the start and end of the program. Several functions work on
 * globals such as blattfenster, dialogoffen and the folder names, so the tests set these first and
 * read them afterwards. Key messages are observed through a small window class whose procedure
 * records them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "platform/codec.h"
#include "platform/system.h"
#include "platform/window.h"
#include "testsupport.h"
#include "util/dateien.h"
#include "util/globale.h"
#include "util/systemabfragen.h"

// An id may carry a sublanguage above its low ten bits: 0x0415 & 0x3FF is 21, and both give the
// same answer. 54 and 55 mark an edge between the two results.
TEST(SystemabfragenTest, FremdspracheNachSprachkennung) {
  struct Fall {
    uint16_t id;
    bool fremd;
  } faelle[] = {
      {12, false},     {21, true},      {0x0407, false}, {0x0807, false}, {0x0409, false},
      {0x0415, true},  {29, false},     {54, false},     {55, true},      {56, true},
      {0x0419, true},  {0, true},
  };
  for (const Fall& f : faelle) EXPECT_EQ(fremdsprache(f.id), f.fremd) << f.id;
}

TEST(SystemabfragenTest, SanduhrAendertNurBeiNullUndEins) {
  // Start from a cursor that neither 0 nor 1 sets, so that an ignored value can be told from a
  // change.
  plat::setCursor(plat::Cursor::cross);
  sanduhr(2);
  EXPECT_EQ(plat::currentCursor(), plat::Cursor::cross);
  sanduhr(-1);
  EXPECT_EQ(plat::currentCursor(), plat::Cursor::cross);
  sanduhr(1);
  EXPECT_EQ(plat::currentCursor(), plat::Cursor::wait);
  sanduhr(0);
  EXPECT_EQ(plat::currentCursor(), plat::Cursor::arrow);
}

TEST(SystemabfragenTest, OemUndAnsi) {
  // ANSI text and its OEM bytes as the Windows-1252 characters a file gives them.
  struct Fall {
    std::string ansi, oem;
  } faelle[] = {
      {"Wand 1", "Wand 1"},
      {"\xC3\xA4", plat::cp1252ToUtf8("\x84")},  // ä
      {"\xC3\x9F", plat::cp1252ToUtf8("\xE1")},  // ß
      {"\xC3\x9C", plat::cp1252ToUtf8("\x9A")},  // Ü
      {"\xC2\xB0", plat::cp1252ToUtf8("\xF8")},  // °
  };
  for (const Fall& f : faelle) {
    std::string r;
    ansizuoem(f.ansi, r);
    EXPECT_EQ(r, f.oem) << f.ansi;
    oemzuansi(f.oem, r);
    EXPECT_EQ(r, f.ansi) << f.ansi;
  }

  // Characters that one side lacks become "?": the euro sign has no OEM code,
  // the box line at OEM 0xC4 no ANSI one.
  std::string r;
  ansizuoem("\xE2\x82\xAC", r);
  EXPECT_EQ(r, "?");
  oemzuansi(plat::cp1252ToUtf8("\xC4"), r);
  EXPECT_EQ(r, "?");

  // Every ANSI character that code page 850 has survives the round trip.
  int gemeinsam = 0;
  for (int b = 0x80; b < 0x100; ++b) {
    std::string ansi = plat::cp1252ToUtf8(std::string(1, char(b)));
    std::string oem, zurueck;
    ansizuoem(ansi, oem);
    // "?" means that code page 850 lacks the character. The loop starts at 0x80, so a real
    // question mark cannot be confused with it.
    if (oem == "?") continue;
    ++gemeinsam;
    oemzuansi(oem, zurueck);
    EXPECT_EQ(zurueck, ansi) << b;
  }
  // Guards against a loop that skips everything. Code page 850 has the 96 characters from 0xA0 to
  // 0xFF, so more than 90 must get through.
  EXPECT_GT(gemeinsam, 90);
}

TEST(SystemabfragenTest, KommandozeileFindetNamenMitLeerzeichen) {
  tvktest::TempDir tmp;
  std::string datei = tmp.file("mein Wall.tvk_lsw");
  // The temporary stream closes at the end of the statement, so the file exists before the first
  // lookup.
  std::ofstream(datei) << "x";
  std::string erster = tmp.file("mein");

  // A name with a blank arrives as two arguments; they are joined with a blank again until a file
  // is found. Arguments after it, such as "weiter", are ignored.
  EXPECT_EQ(kommandozeilendatei({erster, "Wall.tvk_lsw"}), datei);
  EXPECT_EQ(kommandozeilendatei({erster, "Wall.tvk_lsw", "weiter"}), datei);
  EXPECT_EQ(kommandozeilendatei({datei}), datei);
  EXPECT_EQ(kommandozeilendatei({erster, "Wand.tvk_lsw"}), "");
  EXPECT_EQ(kommandozeilendatei({}), "");
}

TEST(SystemabfragenTest, Stichtag2012) {
  // The limit is midnight at the start of 1 July 2012. December 2011 shows that the year decides
  // before the month.
  EXPECT_FALSE(stichtag2012erreicht(plat::LocalTime{2012, 6, 30, 23, 59, 59}));
  EXPECT_TRUE(stichtag2012erreicht(plat::LocalTime{2012, 7, 1, 0, 0, 0}));
  EXPECT_FALSE(stichtag2012erreicht(plat::LocalTime{2011, 12, 31, 12, 0, 0}));
  EXPECT_TRUE(stichtag2012erreicht(plat::LocalTime{2013, 1, 1, 0, 0, 0}));
  // Without an argument the current time counts, so this needs a system clock set after the limit.
  EXPECT_TRUE(stichtag2012erreicht());
}

namespace {

// Global because the window procedure is a plain function and cannot capture a local list.
std::vector<std::tuple<uint32_t, plat::WParam, plat::LParam>> empfangen;

plat::LResult blattproc(plat::Hwnd w, uint32_t msg, plat::WParam wp, plat::LParam lp) {
  // Creating and destroying the window may bring other messages, which would spoil the count.
  if (msg == plat::WM_KEYDOWN) empfangen.emplace_back(msg, wp, lp);
  return plat::defWindowProc(w, msg, wp, lp);
}

}  // namespace

TEST(SystemabfragenTest, TastenGehenAnsBlatt) {
  // Without a sheet window nothing is sent.
  blattfenster = nullptr;
  // The return value is true even when there is no window to receive the key.
  EXPECT_TRUE(tastezumblatt(nullptr, plat::VK_F5, 0));

  plat::registerClass({"SystemabfragenTestBlatt", 0, blattproc});
  plat::Hwnd w = plat::createWindow("SystemabfragenTestBlatt", "", 0, 0, 0, 100, 100, nullptr);
  ASSERT_NE(w, nullptr);
  blattfenster = w;
  empfangen.clear();
  EXPECT_TRUE(tastezumblatt(nullptr, plat::VK_F5, 7));
  // F5 is not passed on here, while VK_BACK is. Both calls return false, so only the recorded
  // messages show the difference: two in all.
  EXPECT_FALSE(backspacezumblatt(nullptr, plat::VK_F5, 0));
  EXPECT_FALSE(backspacezumblatt(nullptr, plat::VK_BACK, 9));
  // Clear the global before the window goes, so that it never names a destroyed one.
  blattfenster = nullptr;
  plat::destroyWindow(w);
  ASSERT_EQ(empfangen.size(), 2u);
  EXPECT_EQ(empfangen[0], std::make_tuple(uint32_t(plat::WM_KEYDOWN), plat::WParam(plat::VK_F5), plat::LParam(7)));
  EXPECT_EQ(empfangen[1], std::make_tuple(uint32_t(plat::WM_KEYDOWN), plat::WParam(plat::VK_BACK), plat::LParam(9)));
}

TEST(SystemabfragenTest, ProgrammstartSetztOrdnerUndZustand) {
  tvktest::Responder antworten;
  // Set both flags to true first; otherwise the checks below could not show that programmstart
  // resets them.
  dialogoffen = true;
  systemdialogoffen = true;
  programmstart(true, true);
  EXPECT_TRUE(antworten.boxes.empty());  // the system is recognised
  EXPECT_TRUE(windows7oderneuer);
  EXPECT_FALSE(windowsnt3);
  EXPECT_FALSE(dialogoffen);
  EXPECT_FALSE(systemdialogoffen);
  EXPECT_EQ(startordner, plat::currentFolder());
  // The two folders differ in form: the program folder ends with a slash, the Windows folder does
  // not. Code that appends a file name has to allow for that.
  EXPECT_EQ(programmordner.back(), '/');
  EXPECT_EQ(windowsordner.back() == '/', false);
  EXPECT_GE(dialogbasisx, 1);
  EXPECT_LE(dialogbasisx, 8);
  EXPECT_GE(dialogbasisy, 1);
  EXPECT_LE(dialogbasisy, 16);
  // The wait cursor stays on after programmstart, until programmende puts the arrow back.
  EXPECT_EQ(plat::currentCursor(), plat::Cursor::wait);
  programmende();
  EXPECT_EQ(plat::currentCursor(), plat::Cursor::arrow);

  std::string version;
  windowsversion(version);
  EXPECT_FALSE(version.empty());
  EXPECT_EQ(version.find("Unbekannte"), std::string::npos);
  EXPECT_NE(version.front(), ' ');
  EXPECT_NE(version.back(), ' ');
}

TEST(SystemabfragenDeathTest, ProgrammabbruchEndetSofort) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The call runs in a child process, because it would otherwise end the whole test program.
  EXPECT_EXIT(programmabbruch(), ::testing::ExitedWithCode(EXIT_FAILURE), "");
}
