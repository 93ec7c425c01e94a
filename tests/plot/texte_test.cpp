// Texts of the plotting kernel: stroke-font loading, placement and size in
// both font kinds (trace transcripts and pixels), boxes, measuring.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/codec.h"
#include "platform/dc.h"
#include "platform/dialog.h"
#include "platform/textfile.h"
#include "plot/kern.h"
#include "plot/texte.h"
#include "testsupport.h"
#include "util/globale.h"
#include "util/schriftslots.h"
#include "util/stifte.h"

namespace {

// The tests read the kernel's global state through k and check its fields right after a call, so
// whatever one test leaves in it is there for the next. SetUp and TearDown put back just the few
// fields named there; the rest has to be set by the picture a test starts.
tkernzustand& k = kernzustand;

using tvktest::ressourcen;
std::string standardstz() { return ressourcen() + "STANDARD.STZ"; }


// The sheet window as the kernel sees it: an image of w x h pixels.
void bildschirm(int w, int h, plat::ColorRef grund) {
  // The DC held before is not released here, so call this while aktdc is null; TearDown deletes
  // the one left at the end.
  aktdc = plat::createImageDC(w, h, grund);
  clientlinks = clientoben = 0;
  clientbreite = w;
  clienthoehe = h;
  scrolloffsetx = scrolloffsety = 0;
  bildschirmbreite = 1920;
  bildschirmhoehe = 1080;
  // Eight kernel units make one pixel. With 12768 units for the 297 mm sheet height, 5 mm come to
  // 5 * 12768 / 297 / 8 = 26.9 pixels, the size the pixel tests expect.
  grundteiler = zoomteiler = 8;
}

using tvktest::zeilen;

// Records message boxes and the captions of builder dialogs.
struct Antworten : tvktest::Responder {
  // Keeps the caption and the text of item 101, side by side at the same index, so a test can
  // check which error was shown after the call has returned.
  void dialog(plat::Hwnd dlg) override {
    dialoge.push_back(plat::getWindowText(dlg));
    dialogtexte.push_back(plat::getDlgItemText(dlg, 101));
  }
  std::vector<std::string> dialoge, dialogtexte;
};

class Texte : public ::testing::Test {
 protected:
  void SetUp() override {
    zeichnenaus = false;
    metafileaktiv = false;
    aktdc = nullptr;
    // The slots as the program's first picture makes them, with the committed font.
    altordner = programmordner;
    // The folder has to be set before the slots are made, because schriftslotserzeugen looks for
    // STANDARD.STZ in it.
    programmordner = ressourcen();
    schriftslotserzeugen();
    k.schriftartfest = 0;
    k.plottertextfaktor = 1.0;
  }
  void TearDown() override {
    // Several tests start a trace and never call stapelende, so it can still be open here. It is
    // closed before the fixture's temporary folder ends with the fixture.
    if (tracedatei.isOpen()) tracedatei.close();
    k.ausgabegeraet = geraet_bildschirm;
    if (aktdc) plat::deleteDC(aktdc);
    // A null aktdc tells later code that no DC is held and keeps the deleted one from being used
    // or deleted again.
    aktdc = nullptr;
    schriftslotsaufraeumen();
    programmordner = altordner;
  }

  // A picture on the batch trace; the lines written after it go to a second file.
  void stapelbeginnen() { tvktest::stapelbeginnen(dir); }
  std::vector<std::string> stapelende() { return tvktest::stapelende(dir); }

  tvktest::TempDir dir;
  // Boxes add up over a whole test, so a test that expects exactly one box per case clears
  // antworten.boxes before each case.
  Antworten antworten;
  std::string altordner;
};

// ---------------------------------------------------------------- loading

TEST_F(Texte, TheGeneratedStandardFontLoadsWithItsMetricsAndGlyphs) {
  ASSERT_TRUE(zeichensatzladen(true, 5, standardstz()));
  EXPECT_TRUE(antworten.boxes.empty());
  const t_char_vec& v = *schriftvektor[5];
  EXPECT_EQ(v.artset, 0);
  EXPECT_TRUE(v.charsetgeladen);
  EXPECT_EQ(v.charname, standardstz());
  // The capital height is the middle plus the upper length, and the full height adds the lower
  // length. A header with 14, 28 and 14 gives 28 + 14 = 42 and 14 + 42 = 56.
  EXPECT_EQ(v.versalhoehe, v.mittellaenge + v.oberlaenge);
  EXPECT_EQ(v.maxhoehe, v.unterlaenge + v.versalhoehe);

  // Lowest and highest y over both ends of a glyph's strokes. A glyph without strokes gives
  // {INT_MAX, INT_MIN}, so the result has a meaning just for glyphs that have some.
  auto yspanne = [&](unsigned char c) {
    int lo = INT_MAX, hi = INT_MIN;
    for (const strich& s : v.c[c].striche) {
      lo = std::min({lo, int(s.y1), int(s.y2)});
      hi = std::max({hi, int(s.y1), int(s.y2)});
    }
    return std::pair{lo, hi};
  };
  // Baseline at 0 after loading: capitals stand on it and reach the capital height.
  EXPECT_EQ(yspanne('H'), (std::pair{0, int(v.versalhoehe)}));
  // The g reaches down to the full lower length, which is negative here because the baseline lies
  // at 0.
  EXPECT_EQ(yspanne('g').first, -v.unterlaenge);
  // The widest advance is worked out again from the entries, in the same 16-bit type as the stored
  // widths, and must match what the loader noted in maxbreite.
  int16_t breiteste = 0;
  for (const zeicheneintrag& e : v.c) {
    EXPECT_EQ(e.anzahl, int(e.striche.size()));
    breiteste = std::max(breiteste, e.breite);
  }
  EXPECT_EQ(v.maxbreite, breiteste);
  // The characters of Windows-1252 the program writes.
  for (int c : {int('A'), int('z'), int('0'), int('9'), int('.'), int('['), 0xC4, 0xD6, 0xDC, 0xE4, 0xF6, 0xFC, 0xDF,
                0xB0, 0xB2, 0xB3, 0xB7, 0xB5})
    EXPECT_GT(v.c[c].anzahl, 0) << c;
  EXPECT_GT(v.c[' '].breite, 0);
  EXPECT_EQ(v.c[0].anzahl, 0);
  // Code 64 is the overbar: no advance, a bar above the capitals.
  EXPECT_EQ(v.c['@'].breite, 0);
  EXPECT_GT(yspanne('@').first, v.versalhoehe);
}

// Every character of Windows-1252 the program can write (all but the five
// codes the code page leaves undefined) has a glyph of its own with a width.
// The characters above 0x7F are typed onto testbilder/strichschrift.png.
TEST_F(Texte, TheStandardFontHasAGlyphForEveryWindows1252Character) {
  ASSERT_TRUE(zeichensatzladen(true, 5, standardstz()));
  const t_char_vec& v = *schriftvektor[5];
  std::string alle;
  for (int c = 0x20; c <= 0xFF; ++c) {
    if (c == 0x7F) continue;
    // An undefined code comes back as a control character: 0x81 becomes the bytes C2 81 and is
    // skipped, while 0xA0 becomes C2 A0 and stays, as its second byte is not below A0.
    std::string u = plat::cp1252ToUtf8(std::string(1, char(c)));
    if (u.size() == 2 && uint8_t(u[0]) == 0xC2 && uint8_t(u[1]) < 0xA0) continue;  // undefined: a C1 control
    if (c >= 0x80) alle += u;
    EXPECT_EQ(v.c[c].breite > 0, c != '@') << c;  // the overbar does not advance
    // The blanks are the only glyphs without strokes.
    EXPECT_EQ(v.c[c].anzahl > 0, c != 0x20 && c != 0xA0) << c;
  }
  // The characters named for the translations and the sheet, by their text.
  const std::string genannt = "€„–—™±×§ÀÇÈÉÊËÌÍÎÏÑÒÓÔÕØÙÚÛÝàâçèéêëîïñòóôõøùúûýÿ…";
  for (size_t i = 0; i < genannt.size();) {
    // The lead byte gives the length: ä starts with C3, and C3 & E0 is C0, so two bytes; € starts
    // with E2 and takes three. This holds because the text has no ASCII and no character of four
    // bytes.
    size_t n = (uint8_t(genannt[i]) & 0xE0) == 0xC0 ? 2 : 3;
    std::string b = plat::utf8ToCp1252(genannt.substr(i, n));
    ASSERT_EQ(b.size(), 1u);
    EXPECT_GT(v.c[uint8_t(b[0])].anzahl, 0) << genannt.substr(i, n);
    i += n;
  }

  bildschirm(1200, 700, plat::rgb(255, 255, 255));
  // Replaces the 8 units per pixel set by bildschirm. 12768 units now fill the 700 pixel rows, and
  // with 12 by 7 user units on 1200 by 700 pixels one user unit is 100 pixels.
  grundteiler = zoomteiler = 12768.0 / 700;
  grinit("", geraet_bildschirm, false, 297.0, 1.0);
  pspace(0, 12.0 / 7, 0, 1);
  map(0, 12, 0, 7);
  cspace(0, 12.0 / 7, 0, 1);
  // Loaded after grinit and into slot 1, the slot that grinit makes current, so the texts below
  // use this font without a choice of slot.
  ASSERT_TRUE(zeichensatzladennr(false, 1, standardstz()));
  ctrmag(150);
  size_t pos = 0;
  // Sixteen characters to a row: the 128 codes from 0x80 less the five undefined ones are 123
  // characters, which take eight rows. The last one stands at 6.3 - 0.8 * 7 = 0.7, still above the
  // lower edge of the map.
  for (int zeile = 0; pos < alle.size(); ++zeile) {
    std::string text;
    for (int n = 0; n < 16 && pos < alle.size(); ++n) {
      size_t l = (uint8_t(alle[pos]) & 0xE0) == 0xC0 ? 2 : 3;
      text += alle.substr(pos, l) + " ";
      pos += l;
    }
    typecsanpunkt(0.3, 6.3 - 0.8 * zeile, text, 1);
  }
  // The picture is there to be looked at; the test itself checks no more than that it could be
  // saved.
  std::filesystem::create_directories(TVK_TEST_OUTPUT);
  EXPECT_TRUE(plat::saveDCImage(aktdc, std::string(TVK_TEST_OUTPUT) + "/strichschrift.png"));
}

TEST_F(Texte, DamagedFontFilesAreRefusedAndLeaveTheSlot) {
  // Slot 5 gets a good font first, so that each refused file below can be shown to leave its name
  // and glyphs as they were.
  ASSERT_TRUE(zeichensatzladen(false, 5, standardstz()));
  const std::string gut = plat::readFileBytes(standardstz());
  // Font files hold 16-bit numbers with the low byte first: 84 becomes 54 00 and -1 becomes FF FF.
  auto i16 = [](int16_t v) { return std::string{char(v & 0xFF), char((v >> 8) & 0xFF)}; };
  // Builds the 14 bytes of a header: four fixed numbers, of which the first three are the
  // identification, then the lower, middle and upper length. Glyph data therefore starts at offset
  // 14 of a good file, which is why the cases join it with gut.substr(14).
  auto kopf = [&](int16_t unter, int16_t mittel, int16_t ober) {
    return i16(12) + i16(7) + i16(83) + i16(0) + i16(unter) + i16(mittel) + i16(ober);
  };
  struct Fall {
    const char* name;
    std::string bytes;
  };
  // Each case breaks one rule. 30000 strokes need far more than the 64 bytes that follow. The
  // count of -1 has plenty of data behind it, so the count itself must be refused. 20000 + 20000 +
  // 100 = 40100 exceeds 32767, and a y of -20000 moved down by the lower length of 20000 gives
  // -40000, below -32768.
  const std::vector<Fall> faelle = {
      {"leer", ""},
      {"nur Kennung", gut.substr(0, 6)},
      {"nur Kopf", gut.substr(0, 14)},
      {"abgeschnitten", gut.substr(0, gut.size() / 2)},
      {"ein Byte zu kurz", gut.substr(0, gut.size() - 1)},
      {"Kennung 12 7 84", i16(12) + i16(7) + i16(84) + gut.substr(6)},
      {"riesige Strichzahl", kopf(14, 28, 14) + i16(30000) + i16(10) + std::string(64, '\0')},
      {"negative Strichzahl", kopf(14, 28, 14) + i16(-1) + i16(10) + std::string(2000, '\0')},
      {"Versalhoehe 0", kopf(14, 0, 0) + gut.substr(14)},
      {"Hoehe ueber 16 Bit", kopf(20000, 20000, 100) + gut.substr(14)},
      {"y unter 16 Bit", kopf(20000, 28, 14) + i16(1) + i16(10) + i16(0) + i16(-20000) + i16(0) + i16(0) +
                             std::string(254 * 4, '\0')},
  };
  for (const Fall& f : faelle) {
    std::string pfad = dir.file("kaputt.stz");
    plat::writeFileBytes(pfad, f.bytes);
    antworten.boxes.clear();
    // The false in the first argument silences just the report of a missing file; a file that is
    // there but damaged is reported all the same.
    EXPECT_FALSE(zeichensatzladen(false, 5, pfad)) << f.name;
    ASSERT_EQ(antworten.boxes.size(), 1u) << f.name;
    EXPECT_EQ(antworten.boxes[0].text, "Zeichensatz fehlerhaft !") << f.name;
    EXPECT_EQ(antworten.boxes[0].caption, pfad) << f.name;
    EXPECT_EQ(antworten.boxes[0].type, plat::MB_ICONQUESTION) << f.name;
    EXPECT_EQ(schriftvektor[5]->charname, standardstz()) << f.name;
    EXPECT_GT(schriftvektor[5]->c['A'].anzahl, 0) << f.name;
  }
  // A well-formed file that ends with trailing bytes is fine.
  plat::writeFileBytes(dir.file("lang.stz"), gut + "xyz");
  EXPECT_TRUE(zeichensatzladen(false, 6, dir.file("lang.stz")));
}

TEST_F(Texte, AMissingFontFileIsReportedOnlyWhenAsked) {
  // With false the caller learns of the missing file from the return value alone; with true, in
  // the call by slot number below, a box also names the path.
  EXPECT_FALSE(zeichensatzladen(false, 5, dir.file("fehlt.stz")));
  EXPECT_TRUE(antworten.boxes.empty());
  EXPECT_FALSE(zeichensatzladennr(true, 5, dir.file("fehlt.stz")));
  ASSERT_EQ(antworten.boxes.size(), 1u);
  EXPECT_EQ(antworten.boxes[0].text, "Zeichensatz nicht gefunden !");
  EXPECT_EQ(antworten.boxes[0].caption, dir.file("fehlt.stz"));
}

TEST_F(Texte, WithoutAUsableStandardFontSlotOneBecomesAWindowsFont) {
  struct Fall {
    const char* name;
    std::string bytes;  // empty: no file
    const char* meldung;
  };
  for (const Fall& f : {Fall{"fehlt", "", "Datei mit dem Standardzeichensatz nicht gefunden !"},
                        Fall{"kaputt", "\x0c\x00\x07\x00", "Zeichensatz fehlerhaft !"}}) {
    tvktest::TempDir ordner;
    if (!f.bytes.empty()) plat::writeFileBytes(ordner.file("STANDARD.STZ"), std::string(f.bytes.data(), 4));
    // The closing slash is needed because file names are appended to programmordner as they are.
    programmordner = ordner.path().string() + "/";
    antworten.boxes.clear();
    schriftslotserzeugen();
    // The temporary folder ends with this pass of the loop, so the program folder is pointed back
    // before anything else can use it.
    programmordner = ressourcen();

    ASSERT_EQ(antworten.boxes.size(), 1u) << f.name;
    EXPECT_EQ(antworten.boxes[0].text, f.meldung) << f.name;
    EXPECT_EQ(antworten.boxes[0].caption, ordner.file("STANDARD.STZ")) << f.name;
    const t_char_vec& eins = *schriftvektor[1];
    // An artset of 1 marks a Windows font, against 0 for the stroke font loaded from a file.
    EXPECT_EQ(eins.artset, 1) << f.name;
    EXPECT_TRUE(eins.charsetgeladen) << f.name;
    EXPECT_GT(eins.versalhoehe, 0) << f.name;
    EXPECT_EQ(schriftvektor[7]->versalhoehe, eins.versalhoehe) << f.name;
    EXPECT_EQ(k.aktzeichensatz, 0) << f.name;
  }
  // The program goes on: a picture in slot 1 types its texts in the Windows font.
  bildschirm(200, 100, plat::rgb(255, 255, 255));
  grinit("", geraet_bildschirm, false, 297.0, 1.0);
  pspace(0.0, 0.12, 0.0, 0.06);
  map(0.0, 100.0, 0.0, 50.0);
  cspace(0.0, 0.12, 0.0, 0.06);
  ctrmag(50);
  positn(10, 10);
  typecs("Hallo", 1);
  // One pixel that differs from the white ground is enough; the flag ends both loops at the first
  // one found.
  bool dunkel = false;
  for (int y = 0; y < 100 && !dunkel; ++y)
    for (int x = 0; x < 200 && !dunkel; ++x) dunkel = plat::getPixel(aktdc, x, y) != plat::rgb(255, 255, 255);
  EXPECT_TRUE(dunkel);
}

// ---------------------------------------------------------------- state and trace

TEST_F(Texte, DirectionAndSlotChangesKeepTheSizeExactly) {
  stapelbeginnen();
  ctrmag(20);
  ctrori(0);
  EXPECT_EQ(getctrmag(), 20.0);
  ctrori(33);
  EXPECT_EQ(getctrmag(), 20.0);
  EXPECT_EQ(getctrori(), 33.0);
  EXPECT_EQ(k.orientierunggerundet, 33);
  // The expected value has to use the same shortened pi as the kernel: the exact one would change
  // the cosine by about 4e-11, far more than EXPECT_DOUBLE_EQ lets pass.
  EXPECT_DOUBLE_EQ(k.cosw, std::cos(3.141592654 * 33 / 180));
  EXPECT_TRUE(choosecharset(0));
  EXPECT_TRUE(choosecharset(1));
  EXPECT_EQ(getctrmag(), 20.0);
  // The direction is turned into whole degrees before its sine and cosine are taken. 0.4 becomes
  // 0, so the cosine is exactly 1 and not 0.99998.
  ctrori(0.4);
  EXPECT_EQ(k.orientierunggerundet, 0);
  EXPECT_EQ(k.cosw, 1.0);
  EXPECT_EQ(k.sinw, 0.0);
}

TEST_F(Texte, TheBatchTraceRecordsEveryTextCall) {
  stapelbeginnen();
  ctrmag(12.5);
  ctrori(90);
  setwindowsschriften(true);
  choosecharset(1);
  typecs("Ab", 1);
  tcscen("x", 1);
  tcsend("y", 1);
  typenc("@");
  gspace(2);
  gspaceprop("w", -0.5);
  // Set after ctrmag, the factor leaves the recorded sizes alone and shows in linefd: 1.5 * 2 is
  // written as 3.
  k.plottertextfaktor = 2;
  linefd(1.5);
  k.plottertextfaktor = 1;
  setwindowsschriften(false);
  // ctrmag is called once but recorded three times, as the size is set anew after the change of
  // direction and after the change of slot. With Windows fonts on, the choice of slot 1 is
  // recorded as slot 0.
  EXPECT_EQ(stapelende(), (std::vector<std::string>{
                              "ctrmag", " 1.25000000000000E+0001",
                              "ctrori", " 9.00000000000000E+0001",
                              "ctrmag", " 1.25000000000000E+0001",
                              "setwindowsschriften", "5",
                              "choosecharset", "0 1 Arial",
                              "ctrmag", " 1.25000000000000E+0001",
                              "typecs", "Ab",
                              "tcscen", "x",
                              "tcsend", "y",
                              "typenc", "@",
                              "gspace", " 2.00000000000000E+0000",
                              "gspaceprop", "-5.00000000000000E-0001 w",
                              "linefd", " 3.00000000000000E+0000",
                              "setwindowsschriften", "6",
                          }));
}

TEST_F(Texte, ChoosingSlots) {
  aktdc = plat::createImageDC(50, 50);
  grinit("", geraet_bildschirm, false, 297.0, 1.0);
  EXPECT_EQ(k.aktzeichensatz, 1);
  // A false result covers two cases: the slot is current already, which raises no dialog, or it
  // cannot be chosen, as with the unloaded slot 3 below.
  EXPECT_FALSE(choosecharset(1));  // already the current slot
  EXPECT_TRUE(choosecharset(0));
  EXPECT_EQ(k.aktzeichensatz, 0);
  EXPECT_TRUE(choosecharset(1));
  EXPECT_EQ(k.aktzeichensatz, 1);

  // With Windows fonts on, slot 1 means slot 0.
  setwindowsschriften(true);
  EXPECT_EQ(k.aktzeichensatz, 0);
  setwindowsschriften(false);
  EXPECT_EQ(k.aktzeichensatz, 1);
  setwindowsschriften(true);
  EXPECT_FALSE(choosecharset(3));  // not loaded
  EXPECT_EQ(k.aktzeichensatz, 0);
  EXPECT_TRUE(choosecharset(1));
  EXPECT_EQ(k.aktzeichensatz, 0);
  // ... unless the choice is fixed.
  k.schriftartfest = 1;
  // Slot 4 is loaded and chosen in between so that going to slot 1 is a real change; with the
  // choice fixed it lands in slot 1 itself although Windows fonts are still on.
  ASSERT_TRUE(zeichensatzladen(false, 4, standardstz()));
  EXPECT_TRUE(choosecharset(4));
  EXPECT_TRUE(choosecharset(1));
  EXPECT_EQ(k.aktzeichensatz, 1);
  k.schriftartfest = 0;

  ASSERT_EQ(antworten.dialoge.size(), 1u);
  EXPECT_EQ(antworten.dialoge[0], "Fehler");
  EXPECT_EQ(antworten.dialogtexte[0], "Zeichensatz 3 nicht geladen !");
  EXPECT_FALSE(choosecharset(26));
  EXPECT_FALSE(choosecharset(-1));
}

TEST_F(Texte, WindowsFontWidthsAddUpBeyond16Bits) {
  stapelbeginnen();
  setwindowsschriften(true);
  ctrmag(20);
  std::string lang(2000, 'W');
  // Makes sure that the sum really leaves the range of 16 bits. A W of 33 units would do: 33 *
  // 2000 = 66000.
  ASSERT_GT((*schriftbreiten[0])['W'] * 2000, 65535);
  EXPECT_NEAR(textmasse(lang), 2000 * textmasse("W"), 1e-9 * textmasse(lang));
  long double x0 = k.aktposition.x;
  typecs(lang, 1);
  // textmasse answers in user units while aktposition counts kernel units, so the measured width
  // is multiplied by weltmassstab before the two are compared.
  EXPECT_NEAR(double(k.aktposition.x - x0), 2000 * textmasse("W") * k.weltmassstab.x, 1e-6);
}

TEST_F(Texte, TypingMovesOnlyTheKernelPoint) {
  stapelbeginnen();
  positn(10, 20);
  typecs("abc", 1);
  // positn sets both points, typing moves just aktposition. getposition reads the moved one and
  // turns it back into user units, so the two differ after a text.
  EXPECT_EQ(k.weltposition.x, 10.0);
  EXPECT_EQ(k.weltposition.y, 20.0);
  double x, y;
  getposition(x, y);
  EXPECT_NEAR(x, 10 + textmasse("abc"), 1e-9);
  EXPECT_NEAR(y, 20.0, 1e-9);
}

TEST_F(Texte, StrokeFontMeasuresFollowTheGlyphs) {
  stapelbeginnen();
  ctrmag(30);
  const t_char_vec& v = *schriftvektor[1];
  // Capital height 0.1 x size mm, three quarters of it while stroke fonts are chosen freely.
  double mm = k.einheitenfaktor / k.bezugslaenge / k.blattfaktor;
  EXPECT_NEAR(v.versalhoehe * k.zeichenbreiteeinheit, 0.75 * 3.0 * mm, 1e-9);
  EXPECT_NEAR(textmasse("AB"), (v.c['A'].breite + v.c['B'].breite) * k.zeichenbreiteeinheit / k.weltmassstab.x,
              1e-9);
  EXPECT_NEAR(getzeilenhoehe(), v.maxhoehe * k.zeichenbreiteeinheit / k.weltmassstab.y, 1e-9);
  // Turned by 90 degrees the text advances along y, so the same glyph widths are now divided by
  // the vertical scale.
  ctrori(90);
  EXPECT_NEAR(textmasse("AB"), (v.c['A'].breite + v.c['B'].breite) * k.zeichenbreiteeinheit / k.weltmassstab.y,
              1e-9);
  // The special character does not advance, whatever its width.
  schriftvektor[1]->c['@'].breite = 30;
  positn(0, 0);
  typecs("a@b", 1);
  long double y1 = k.aktposition.y;
  // Both texts start at the same point and run along y, the direction still being 90 degrees, so
  // equal y values mean that the overbar added nothing.
  positn(0, 0);
  typecs("ab", 1);
  EXPECT_EQ(y1, k.aktposition.y);
}

TEST_F(Texte, RichTextCodesAreRemovedForMeasuring) {
  struct Fall {
    const char* ein;
    const char* aus;
  };
  // A known code goes with its letter or digit, as in H\t2\eO. After a backslash that starts no
  // code the character stays: a\x gives ax and a\0b gives a0b. A lone backslash at the end is
  // dropped.
  for (const Fall& f : {Fall{"H\\t2\\eO", "H2O"}, Fall{"m\\h2", "m2"}, Fall{"\\3Symbol\\1", "Symbol"},
                        Fall{"a\\x", "ax"}, Fall{"a\\0b", "a0b"}, Fall{"ende\\", "ende"}, Fall{"", ""}})
    EXPECT_EQ(richtextohnecodes(f.ein), f.aus) << f.ein;
  stapelbeginnen();
  EXPECT_DOUBLE_EQ(getrichtextbreite("H\\t2\\eO"), textmasse("H2O"));
}

TEST_F(Texte, BoxesAreFilledWhiteUnlessTheModeSaysNo) {
  // Entry 1 gets a colour other than white, so white in the trace must come from the box and not
  // from the table. The last check shows that the entry is put back afterwards.
  farbtabelle[1] = rcolor_ext{1, 2, 3};
  stapelbeginnen();
  typecsbox("a", 1);  // grinit set mode 6
  k.textboxmodus = 5;
  typecsbox("b", 1);
  typecshinterlegt("c", 1, true);
  std::vector<std::string> z = stapelende();
  EXPECT_EQ(std::count(z.begin(), z.end(), "fuellepoly"), 2);
  EXPECT_EQ(std::count(z.begin(), z.end(), "typecs"), 2);  // the "c" box only
  // Two boxes of four corners each. The text a has none because mode 6 is still set when it is
  // typed.
  EXPECT_EQ(std::count(z.begin(), z.end(), "addpoly"), 8);
  EXPECT_EQ(std::count(z.begin(), z.end(), "255 255 255"), 2);
  EXPECT_EQ(farbtabelle[1], (rcolor_ext{1, 2, 3}));
  farbtabelle[1] = rcolor_ext{255, 255, 255};
}

// ---------------------------------------------------------------- pixels

class TexteBild : public Texte {
 protected:
  // At 1596 pixels for the sheet height, the plot space of 0.25 by 0.18 takes 399 by 287 pixels
  // and so fits this image. One user unit is 3.99 pixels in both directions.
  static constexpr int W = 400, H = 300;
  void SetUp() override {
    // The base has to run first: it sets aktdc to null before bildschirm stores a new image there,
    // and it makes the font slots that the picture types with.
    Texte::SetUp();
    // The ground is grey so that both black text and white boxes stand out from it.
    bildschirm(W, H, plat::rgb(200, 200, 200));
    grinit("", geraet_bildschirm, false, 297.0, 1.0);
    pspace(0.0, 0.25, 0.0, 0.18);
    map(0.0, 100.0, 0.0, 72.0);
    cspace(0.0, 0.25, 0.0, 0.18);
  }
  // Pixel of the current point.
  double px() const { return double(k.aktposition.x) * k.kehrteiler; }
  // Kernel y grows upwards and pixel rows grow downwards, so the height is taken from H: 800 units
  // are 100 pixels, which is row 200.
  double py() const { return H - double(k.aktposition.y) * k.kehrteiler; }
  // Kernel units to pixels.
  double pix(double v) const { return v * k.kehrteiler; }

  struct Kasten {
    // The box starts inside out, so the first pixel found sets all four sides; left still beyond
    // right means that nothing was found.
    int links = INT_MAX, oben = INT_MAX, rechts = INT_MIN, unten = INT_MIN;
    bool leer() const { return links > rechts; }
  };
  // Bounds the pixels that have exactly this colour, or with gleich false those that do not.
  // Antialiased edges are mixed colours and therefore do not count as black.
  Kasten kasten(plat::ColorRef farbe, bool gleich) {
    Kasten b;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x)
        if ((plat::getPixel(aktdc, x, y) == farbe) == gleich) {
          b.links = std::min(b.links, x);
          b.rechts = std::max(b.rechts, x);
          b.oben = std::min(b.oben, y);
          b.unten = std::max(b.unten, y);
        }
    return b;
  }
  Kasten schwarz() { return kasten(plat::rgb(0, 0, 0), true); }
};

TEST_F(TexteBild, StrokeGlyphsStandOnTheBaselineAtTheirSize) {
  ctrmag(50);
  positn(20, 20);
  double x0 = px(), y0 = py();
  typecs("I", 1);
  // The I of the font: one stroke at x = 8 from the baseline to the capital height.
  double s = pix(k.zeichenbreiteeinheit);
  double versal = schriftvektor[1]->versalhoehe * s;
  // 0.75 * 26.9 gives capitals of about 20.2 pixels.
  EXPECT_NEAR(versal, 0.75 * 5.0 * 12768 / 297 / 8, 1e-9);
  Kasten b = schwarz();
  ASSERT_FALSE(b.leer());
  EXPECT_NEAR(b.links, x0 + 8 * s, 1.0);
  EXPECT_LE(b.rechts - b.links, 1);
  EXPECT_NEAR(b.unten, y0, 1.5);
  EXPECT_NEAR(b.unten - b.oben, versal, 1.5);
}

// At tiny sizes the short strokes of a dot meet on one pixel; the dot must
// still leave ink where the character stands.
TEST_F(TexteBild, ATinyStrokeDotStaysVisible) {
  for (double groesse : {0.5, 2.0, 6.0}) {
    SCOPED_TRACE(groesse);
    // Each size starts on a fresh image, or the dot of the size before would be counted as well.
    // The scales set by grinit live in k and go on applying to the new one.
    plat::deleteDC(aktdc);
    aktdc = plat::createImageDC(W, H, plat::rgb(200, 200, 200));
    ctrmag(groesse);
    positn(20, 20);
    const double x0 = px(), y0 = py();
    // Confirms that the size is small enough for the case: the whole character is less than two
    // pixels wide.
    ASSERT_LT(pix(k.zeichenbreiteeinheit) * schriftvektor[1]->c['.'].breite, 2.0);
    typecs(".", 1);
    Kasten b = schwarz();
    ASSERT_FALSE(b.leer());
    EXPECT_NEAR(b.links, x0, 2.0);
    EXPECT_NEAR(b.unten, y0, 2.0);
    EXPECT_LE(b.rechts - b.links, 1);
  }
}

TEST_F(TexteBild, TurnedStrokeGlyphsTurnAboutTheCurrentPoint) {
  ctrmag(50);
  ctrori(90);
  positn(50, 20);
  double x0 = px(), y0 = py();
  typecs("I", 1);
  double s = pix(k.zeichenbreiteeinheit);
  Kasten b = schwarz();
  ASSERT_FALSE(b.leer());
  // The stroke now runs from the point to the left, 8 units above it.
  EXPECT_NEAR(b.oben, y0 - 8 * s, 1.0);
  EXPECT_LE(b.unten - b.oben, 1);
  EXPECT_NEAR(b.rechts, x0, 1.0);
  EXPECT_NEAR(b.rechts - b.links, schriftvektor[1]->versalhoehe * s, 1.5);
}

TEST_F(TexteBild, TheOverbarStandsOverTheNextCharacter) {
  ctrmag(50);
  positn(20, 20);
  typecs("ab", 1);
  Kasten ohne = schwarz();
  plat::deleteDC(aktdc);
  aktdc = plat::createImageDC(W, H, plat::rgb(200, 200, 200));
  positn(20, 20);
  double y0 = py();
  // The a is typed by itself to learn the pixel where the b starts.
  typecs("a", 1);
  double xb = px();
  typecs("@b", 1);
  Kasten mit = schwarz();
  double s = pix(k.zeichenbreiteeinheit);
  // Only a bar above the capital height was added, starting within the b.
  EXPECT_LT(mit.oben, y0 - schriftvektor[1]->versalhoehe * s);
  EXPECT_EQ(mit.unten, ohne.unten);
  EXPECT_GE(mit.links, ohne.links);
  // W stands for no black pixel found, and the upper limit checked below would then fail.
  int balkenlinks = W;
  for (int x = 0; x < W; ++x)
    if (plat::getPixel(aktdc, x, mit.oben) == plat::rgb(0, 0, 0)) balkenlinks = std::min(balkenlinks, x);
  EXPECT_GE(balkenlinks, xb);
  EXPECT_LT(balkenlinks, xb + schriftvektor[1]->c['b'].breite * s);
}

TEST_F(TexteBild, WindowsGlyphsSitOnTheBaselineAtTheirSize) {
  setwindowsschriften(true);
  ctrmag(50);
  positn(20, 20);
  double x0 = px(), y0 = py();
  typecs("HHHH", 1);
  // Windows fonts get the full 26.9 pixels, without the three quarters that apply to stroke fonts.
  // The limits below allow 20.2 to 28.2.
  double versal = 5.0 * 12768 / 297 / 8;  // 0.1 x size mm in pixels
  Kasten b = schwarz();
  ASSERT_FALSE(b.leer());
  EXPECT_NEAR(b.unten, y0, 2.5);
  EXPECT_GT(b.unten - b.oben, 0.75 * versal);
  EXPECT_LT(b.unten - b.oben, 1.05 * versal);
  EXPECT_GE(b.links, x0);
  EXPECT_LT(b.links, x0 + 0.2 * versal);
  // The advance and the measured width agree with the drawing.
  double breite = px() - x0;
  EXPECT_NEAR(breite, textmasse("HHHH") * k.weltmassstab.x * k.kehrteiler, 1e-6);
  EXPECT_GT(b.rechts - b.links, 0.8 * breite);
  EXPECT_LE(b.rechts, x0 + breite);
}

TEST_F(TexteBild, TurnedWindowsTextsRunFromTheirPoint) {
  setwindowsschriften(true);
  ctrmag(50);
  ctrori(90);
  positn(50, 10);
  double x0 = px(), y0 = py();
  typecs("HHHH", 1);
  double versal = 5.0 * 12768 / 297 / 8;
  Kasten b = schwarz();
  ASSERT_FALSE(b.leer());
  // Upwards from the point, the capitals to its left (the fully black
  // pixels: antialiased edges are grey).
  EXPECT_NEAR(b.rechts, x0, 3.0);
  EXPECT_GT(b.rechts - b.links, 0.75 * versal);
  EXPECT_LT(b.rechts - b.links, 1.05 * versal);
  EXPECT_LE(b.unten, y0);
  EXPECT_GT(b.unten, y0 - 0.2 * versal);
  EXPECT_NEAR(py(), y0 - textmasse("HHHH") * k.weltmassstab.y * k.kehrteiler, 1e-6);
  EXPECT_GE(b.oben, py());
}

TEST_F(TexteBild, TextsOutsideTheClipSpaceAreNotDrawnButAdvance) {
  // The clip space ends 160 pixels from the left and lower edge, while the point (80, 60) lies 319
  // pixels across and 239 up, outside it in both directions.
  cspace(0.0, 0.1, 0.0, 0.1);
  for (bool windows : {false, true}) {
    setwindowsschriften(windows);
    ctrmag(50);
    positn(80, 60);
    double x0 = px();
    typecs("Hx", 1);
    EXPECT_TRUE(schwarz().leer()) << windows;
    EXPECT_GT(px(), x0) << windows;
  }
}

TEST_F(TexteBild, TheWhiteBoxLiesUnderTheWholeText) {
  // With blue in entry 1, white pixels can come just from the box, and the entry must be blue
  // again afterwards.
  farbtabelle[1] = rcolor_ext{0, 0, 200};
  ctrmag(50);
  k.textboxmodus = 5;
  positn(20, 30);
  typecsbox("Wand", 1);
  Kasten text = schwarz();
  Kasten weiss = kasten(plat::rgb(255, 255, 255), true);
  ASSERT_FALSE(weiss.leer());
  EXPECT_LT(weiss.links, text.links);
  EXPECT_GT(weiss.rechts, text.rechts);
  EXPECT_LT(weiss.oben, text.oben);
  EXPECT_GE(weiss.unten, text.unten);
  EXPECT_EQ(farbtabelle[1], (rcolor_ext{0, 0, 200}));
  farbtabelle[1] = rcolor_ext{255, 255, 255};
}

}  // namespace

namespace {

// The stems of a row of "l" in a small Windows font lie exactly one kernel
// advance apart: the characters are placed at fractional pixels, not each at
// its own rounded pixel.
TEST_F(TexteBild, WindowsCharactersKeepTheKernelsSpacing) {
  plat::deleteDC(aktdc);
  // A white ground lets the ink of a pixel be read as 255 less one colour channel: 0 for the
  // ground, 255 for black.
  aktdc = plat::createImageDC(W, H, plat::rgb(255, 255, 255));
  setwindowsschriften(true);
  ctrmag(20);
  positn(10, 30);
  const double y0 = py();
  const std::string text(14, 'l');
  typecs(text, 1);
  const double schritt = textmasse("l") * k.weltmassstab.x * k.kehrteiler;
  // The stems must lie far enough apart to be told from each other, and their step must not be
  // whole, or rounding each character would give the same picture. At 3.4 pixels rounded places
  // would be 3 or 4 apart, both outside the 0.25 allowed below.
  ASSERT_GT(schritt, 2.5);
  ASSERT_GT(std::fabs(schritt - std::round(schritt)), 0.1);  // not a whole number of pixels

  // Ink per column just above the baseline, then the centre of each stem.
  std::vector<double> tinte(W, 0.0);
  // Five rows above the baseline, where an l is a plain upright stem.
  for (int y = int(y0) - 6; y < int(y0) - 1; ++y)
    for (int x = 0; x < W; ++x) tinte[size_t(x)] += 255 - (plat::getPixel(aktdc, x, y) & 0xFF);
  // Columns with up to a twentieth of the strongest ink count as gaps, so faint antialiasing does
  // not join neighbouring stems.
  const double grenze = 0.05 * *std::max_element(tinte.begin(), tinte.end());
  std::vector<double> mitten;
  // The loop head does not advance x; a gap moves it by one column and a stem moves it past its
  // last inked column.
  for (int x = 0; x < W;) {
    if (tinte[size_t(x)] <= grenze) {
      ++x;
      continue;
    }
    double summe = 0, moment = 0;
    for (; x < W && tinte[size_t(x)] > grenze; ++x) {
      summe += tinte[size_t(x)];
      // The centre is the mean of the columns weighted by ink: 300 in column 10 and 100 in column
      // 11 give (3000 + 1100) / 400 = 10.25, which shows shifts of less than a pixel.
      moment += tinte[size_t(x)] * x;
    }
    mitten.push_back(moment / summe);
  }
  // Stems that ran together or fell apart would change the count, and the distances below would
  // then no longer belong to neighbouring characters.
  ASSERT_EQ(mitten.size(), text.size());
  for (size_t i = 1; i < mitten.size(); ++i) EXPECT_NEAR(mitten[i] - mitten[i - 1], schritt, 0.25) << i;
}

}  // namespace
