// The tool bar: its icons and what a click sends to the sheet window, the
// layout of the popup and the horizontal bar, the settings block, the
// settings dialog through the testing seam, and the tool tips of the bar and
// of builder dialogs.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <tuple>
#include <utility>
#include <string>
#include <vector>

#include "dialogs/diavemo.h"
#include "dialogs/smartik.h"
#include "dialogs/statusbar.h"
#include "platform/controls.h"
#include "platform/dc.h"
#include "platform/dialog.h"
#include "platform/textfile.h"
#include "platform/window.h"
#include "testsupport.h"
#include "util/globale.h"

using namespace plat;

namespace {

// One message as the sheet window received it. The defaulted comparison covers msg, wp and lp
// together, so a test can check a whole message with a single EXPECT_EQ.
struct Nachricht {
  uint32_t msg;
  WParam wp;
  LParam lp;
  bool operator==(const Nachricht&) const = default;
};
// Global because the window procedure has no access to the fixture. It keeps growing until it is
// cleared, so tests clear it before the click they want to examine.
std::vector<Nachricht> g_blatt;

// Records only the three message kinds the tool bar icons send. Paint, size and mouse messages are
// passed on unrecorded, otherwise the checks on the exact number of entries would fail.
LResult blattproc(Hwnd w, uint32_t msg, WParam wp, LParam lp) {
  if (msg == WM_COMMAND || msg == WM_KEYDOWN || msg == 2048) g_blatt.push_back({msg, wp, lp});
  return defWindowProc(w, msg, wp, lp);
}

// The null check matters: most tests run without a status bar, and WM_SIZE can arrive while the
// window is being created or after TearDown has reset the pointer.
LResult hauptproc(Hwnd w, uint32_t msg, WParam wp, LParam lp) {
  if (msg == WM_SIZE && mystatusbar) mystatusbar->wmsize(w, wp, lp);
  return defWindowProc(w, msg, wp, lp);
}

// Scripts the settings dialog.
struct Skript : tvktest::Responder {
  // May stay empty; then a dialog is only recorded by its title.
  std::function<void(Hwnd)> tun;
  std::vector<std::string> titel;
  void dialog(Hwnd dlg) override {
    // Recorded before the script runs, so with nested dialogs the outer title comes first in the
    // list.
    titel.push_back(getWindowText(dlg));
    if (tun) tun(dlg);
  }
};

// Element numbers count from 1 and control ids from 101, so element 7 is found under id 107. Calls
// that take an id instead of a handle have to add the 100 themselves.
Hwnd el(Hwnd dlg, int nr) { return getDlgItem(dlg, nr + 100); }

// Items of the settings dialog.
enum { popupan = 1, spaltenedit = 2, horizontal = 4, aus = 5, status = 6, ok = 7, abbruch = 8 };

// Gives each test a real main window with a child window as the sheet and a fresh tool bar, all
// reachable through the program's globals. The bar's windows do not exist until a test calls
// createikons(), so icons and mode can be set first.
class Symbolleiste : public ::testing::Test {
 protected:
  void SetUp() override {
    dialogbasisx = 8;
    dialogbasisy = 16;
    // A flag left set by an earlier test would make the bar swallow clicks and double-clicks.
    dialogoffen = systemdialogoffen = false;
    // The two literals are joined at compile time, so TVK_TEST_DATA has to be a string literal
    // itself.
    programmordner = TVK_TEST_DATA "/../../resources/";
    registerClass({"SmartyTestHaupt", 0, hauptproc, rgb(255, 255, 255)});
    registerClass({"SmartyTestBlatt", 0, blattproc, rgb(255, 255, 255)});
    haupt = createWindow("SmartyTestHaupt", "Talvernoskarde", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 700, 500,
                         nullptr);
    blatt = createWindow("SmartyTestBlatt", "", WS_CHILD | WS_VISIBLE, 0, 0, 700, 450, haupt);
    hauptfenster = haupt;
    // The messages of the icons are expected in this window; blattproc records them there.
    blattfenster = blatt;
    // The layout and settings tests rely on this bar starting with four columns and in mode 2, the
    // horizontal bar.
    mysmarty = new tsmarty("Talvernoskarde", haupt, 4);
    g_blatt.clear();
  }
  // The pointers are reset before haupt is destroyed, so that hauptproc cannot forward a late
  // WM_SIZE to a deleted status bar. Deleting a null mystatusbar does nothing, which covers the
  // tests that never create one. The sheet goes down with its parent.
  void TearDown() override {
    delete mysmarty;
    mysmarty = nullptr;
    delete mystatusbar;
    mystatusbar = nullptr;
    blattfenster = hauptfenster = nullptr;
    destroyWindow(haupt);
    processEvents();
  }

  tsmarty& s() { return *mysmarty; }

  // Moves the bar's top-level window so that the button lies under the mouse
  // cursor, as it does when a user clicks it.
  void unterdenzeiger(Hwnd fenster, Hwnd knopf) {
    // Shifts the window by the distance from the button's centre to the cursor and keeps its size.
    // With the cursor at (300, 200) and a button spanning 107 to 133 by 77 to 103, the centre is
    // (120, 90) and the window moves by (180, 110).
    Point c = getCursorPos();
    Rect k = getWindowRect(knopf), f = getWindowRect(fenster);
    int dx = c.x - (k.left + k.right) / 2, dy = c.y - (k.top + k.bottom) / 2;
    moveWindow(fenster, f.left + dx, f.top + dy, f.right - f.left, f.bottom - f.top);
  }
  void klicke(int32_t nr) {
    // In popup mode (4) the bar is a top-level window of its own and is moved itself. In the other
    // case it sits in the main window, so that one is moved and takes the buttons along.
    Hwnd fenster = (s().symbolleiste & 4) ? s().hhwndback : haupt;
    unterdenzeiger(fenster, s().smarticon[size_t(nr)]);
    processEvents();  // the bar is shown and active
    user::click(s().smarticon[size_t(nr)]);
  }
  // Position of a button in the bar's client area.
  Point lage(int32_t nr) {
    // The window rectangle is in screen coordinates; converting it makes the result independent of
    // where the bar currently lies.
    Rect r = getWindowRect(s().smarticon[size_t(nr)]);
    return screenToClient(s().hhwndback, {r.left, r.top});
  }

  Hwnd haupt = nullptr, blatt = nullptr;
};

}  // namespace

// Clicks the whole standard set one by one in the popup and checks that each icon sends exactly
// one message with the right parameters. Afterwards it samples the tool tips and the lock while a
// dialog is open.
TEST_F(Symbolleiste, JedesSymbolDesStandardsatzesSchicktSeineNachrichtAnsBlatt) {
  standardsymbolleiste(s());
  ASSERT_EQ(s().anzikons, 16);
  s().symbolleiste = 4;
  s().createikons();
  ASSERT_TRUE(isWindow(s().hhwndback));
  // Ordered by icon number: icon n belongs to entry n - 1. The two key messages carry virtual key
  // codes, 27 for Escape at icon 7 and 122 for F11 at icon 12.
  const std::vector<Nachricht> erwartet = {
      {WM_COMMAND, 101, 0}, {WM_COMMAND, 102, 0},  {WM_COMMAND, 103, 0},  {WM_COMMAND, 104, 0},
      {WM_COMMAND, 107, 0}, {WM_COMMAND, 106, 0},  {WM_KEYDOWN, 27, 0},   {WM_COMMAND, 9997, 0},
      {WM_COMMAND, 9998, 0}, {WM_COMMAND, 202, 0}, {WM_COMMAND, 301, 0},  {WM_KEYDOWN, 122, 0},
      {WM_COMMAND, 9999, 0}, {2048, 0, 0},         {WM_COMMAND, 505, 0},  {WM_COMMAND, 602, 0}};
  for (int32_t n = 1; n <= 16; ++n) {
    ASSERT_TRUE(isWindow(s().smarticon[size_t(n)])) << "Symbol " << n << " ohne Bild";
    g_blatt.clear();
    klicke(n);
    // Has to be an ASSERT, because the next line reads entry 0, which does not exist if the click
    // sent nothing.
    ASSERT_EQ(g_blatt.size(), 1u) << "Symbol " << n;
    EXPECT_EQ(g_blatt[0], erwartet[size_t(n - 1)]) << "Symbol " << n;
  }
  EXPECT_EQ(getToolTip(s().smarticon[1]), "Neu");
  EXPECT_EQ(getToolTip(s().smarticon[3]), "Datei speichern");
  EXPECT_EQ(getToolTip(s().smarticon[7]), "\"entzoomen\"");
  EXPECT_EQ(getToolTip(s().smarticon[10]), "Systemdaten");
  EXPECT_EQ(getToolTip(s().smarticon[14]), "Farbe ein/aus");

  // While a dialog is open a click only beeps.
  g_blatt.clear();
  // klicke() still moves the window and clicks as before, so the empty list below is due to this
  // flag alone.
  dialogoffen = true;
  klicke(1);
  dialogoffen = false;
  EXPECT_TRUE(g_blatt.empty());
}

// The offset is added to a WPARAM only if that is strictly greater than the limit; LPARAM stays as
// given, including the negative one.
TEST_F(Symbolleiste, WParamVersatzJenseitsDerGrenze) {
  int32_t klein = s().setikon(1, WM_COMMAND, 101, 7);
  int32_t gross = s().setikon(2, WM_COMMAND, 9997, -3);
  s().createikons();
  struct Fall {
    int32_t versatz, grenze;
    WParam klein, gross;
  };
  // With offset 1000 and limit 5000, 101 stays and 9997 becomes 10997. Limit -1 lies below both,
  // giving 106 and 10002. The last case sets the limit to exactly 101: equal is not beyond, so 101
  // stays while 9997 still becomes 10002.
  for (Fall f : {Fall{0, 32000, 101, 9997}, Fall{1000, 5000, 101, 10997}, Fall{5, -1, 106, 10002},
                 Fall{5, 101, 101, 10002}}) {
    // The bar is not rebuilt between the cases, so a new offset must take effect on buttons that
    // already exist.
    s().setwparamoffset_grenze(f.versatz, f.grenze);
    g_blatt.clear();
    klicke(klein);
    klicke(gross);
    ASSERT_EQ(g_blatt.size(), 2u);
    EXPECT_EQ(g_blatt[0], (Nachricht{WM_COMMAND, f.klein, 7})) << f.grenze;
    EXPECT_EQ(g_blatt[1], (Nachricht{WM_COMMAND, f.gross, -3})) << f.grenze;
  }
}

TEST_F(Symbolleiste, PopupSpaltenUndHorizontaleLeiste) {
  standardsymbolleiste(s());
  // Edge length of one button in pixels; the expected positions and sizes are multiples of it plus
  // a small fixed margin.
  const int h = 26;
  s().symbolleiste = 4;
  s().createikons();
  // Four columns: 16 icons in four rows.
  EXPECT_EQ(s().width, 4 * h + 5);
  // Four rows of 26 plus 3 pixels, with the caption on top, since the popup has a title bar of its
  // own.
  EXPECT_EQ(s().smartikonhoehe, systemMetric(SM_CYCAPTION) + 4 * h + 3);
  // The popup floats above the main window and takes no room from the sheet, so the height to keep
  // free is 0.
  EXPECT_EQ(s().gethoehe(), 0);
  // Icons fill the rows from left to right. Icon 4 ends the first row at x = 78, icon 5 starts the
  // second at (0, 26), and icon 16 lies in the fourth row at y = 78.
  EXPECT_EQ(lage(4).x, 3 * h);
  EXPECT_EQ(lage(5).x, 0);
  EXPECT_EQ(lage(5).y, h);
  EXPECT_EQ(lage(16).y, 3 * h);
  // The popup lies at the right edge of the main window, below its caption.
  // (The platform adds the popup's frame when it is shown: a few pixels.)
  Rect hr = getWindowRect(haupt), lr = getWindowRect(s().hhwndback);
  // The popup leaves the main window's vertical scroll bar, border and frame uncovered, so its
  // right edge is expected that much further in.
  int rechts = hr.right - (systemMetric(SM_CXVSCROLL) + systemMetric(SM_CXBORDER) + systemMetric(SM_CXFRAME));
  int oben = hr.top + systemMetric(SM_CYCAPTION) + systemMetric(SM_CYBORDER) + systemMetric(SM_CYFRAME) +
             systemMetric(SM_CYMENU);
  EXPECT_NEAR(lr.right, rechts, 8);
  EXPECT_NEAR(lr.top, oben, 8);

  // More columns than icons: one column.
  s().spalten = 40;
  s().createikons();
  EXPECT_EQ(s().width, h + 5);
  for (int32_t n = 1; n <= 16; ++n) {
    EXPECT_EQ(lage(n).x, 0);
    EXPECT_EQ(lage(n).y, (n - 1) * h);
  }

  // The horizontal bar: one row across the screen; 28 pixels left free.
  s().symbolleiste = 2;
  s().createikons();
  EXPECT_EQ(s().width, systemMetric(SM_CXSCREEN));
  EXPECT_EQ(s().height, h + 2);
  // This is the bar's height of 26 + 2, which the main window's layout keeps free above the sheet.
  EXPECT_EQ(s().gethoehe(), 28);
  EXPECT_EQ(lage(16).x, 15 * h);
  EXPECT_EQ(lage(16).y, 0);

  // Switched off: nothing happens.
  Hwnd vorher = s().hhwndback;
  s().symbolleiste = 1;
  s().createikons();
  EXPECT_EQ(s().hhwndback, vorher);
}

TEST_F(Symbolleiste, ZumachenDesPopupsSchaltetAbUndBleibtGespeichert) {
  standardsymbolleiste(s());
  s().symbolleiste = 4;
  s().createikons();
  // Keep the handle: after closing, the member can no longer be relied on to name the window that
  // was closed.
  Hwnd leiste = s().hhwndback;
  sendMessage(leiste, WM_CLOSE, 0, 0);
  EXPECT_FALSE(isWindow(leiste));
  EXPECT_EQ(s().symbolleiste, 1);

  tvktest::TempDir dir;
  TextFile f;
  f.create(dir.file("einst.txt"));
  s().write(f);
  f.close();
  // The block has three lines: a marker, the mode and the column count. Closing the popup has
  // turned mode 4 into 1, while the 4 columns are kept for the next time.
  EXPECT_EQ(readFileBytes(dir.file("einst.txt")), "SMI_IKONKENNUNG01\r\n1\r\n4\r\n");
}

// Writes a block, reads it into a second bar, and then feeds hand-made blocks to the reader to pin
// down what it accepts, corrects or refuses.
TEST_F(Symbolleiste, EinstellungsblockHinUndZurueck) {
  tvktest::TempDir dir;
  s().symbolleiste = 4;
  s().spalten = 3;
  TextFile f;
  f.create(dir.file("einst.txt"));
  s().write(f);
  // This line after the block shows that read() consumes exactly its own three lines and leaves
  // the file at the next section.
  f.writeLine("danach");
  f.close();

  // Constructed with 7 so that the 3 expected below can only come from the file.
  tsmarty zweite("Zweite", haupt, 7);
  TextFile r;
  r.openRead(dir.file("einst.txt"));
  zweite.read(r);
  EXPECT_EQ(zweite.symbolleiste, 4);
  EXPECT_EQ(zweite.spalten, 3);
  EXPECT_EQ(r.readLine(), "danach");

  // The first line is skipped untested; a column count below 1 becomes 1;
  // what is no number or missing is a read error.
  struct Fall {
    std::string inhalt;
    bool fehler;
    int32_t modus, spalten;
  };
  // Blanks around a number are accepted (" 4 "), 0 and -5 columns become 1, and 16 passes
  // unchanged. "zwei", "4x" and a missing third line are errors; the zeros in those cases are
  // placeholders that are not compared.
  for (const Fall& fall : {Fall{"irgendwas\r\n2\r\n0\r\n", false, 2, 1}, Fall{"x\r\n 4 \r\n-5\r\n", false, 4, 1},
                           Fall{"x\r\n1\r\n16\r\n", false, 1, 16}, Fall{"x\r\nzwei\r\n4\r\n", true, 0, 0},
                           Fall{"x\r\n2\r\n4x\r\n", true, 0, 0}, Fall{"x\r\n2\r\n", true, 0, 0}}) {
    writeFileBytes(dir.file("f.txt"), fall.inhalt);
    tsmarty t("T", haupt, 4);
    TextFile g;
    g.openRead(dir.file("f.txt"));
    if (fall.fehler) {
      EXPECT_THROW(t.read(g), IoError) << fall.inhalt;
      continue;
    }
    t.read(g);
    EXPECT_EQ(t.symbolleiste, fall.modus) << fall.inhalt;
    EXPECT_EQ(t.spalten, fall.spalten) << fall.inhalt;
    t.symbolleiste = 4;
    t.createikons();  // no icons: nothing to divide
  }
}

// setikon() takes the kind of icon first and returns the icon's number, counted from 1 in the
// order of the calls. Some kinds are remembered, so that their number can be asked for later.
TEST_F(Symbolleiste, ArtenBilderNummernUndDasVolleFeld) {
  // Catches the error boxes raised when the table is full and keeps them for the checks at the
  // end.
  tvktest::Responder antwort;
  EXPECT_EQ(s().setikon(12, WM_COMMAND, 1, 0), 1);
  EXPECT_EQ(s().setikon(17, WM_COMMAND, 2, 0), 2);
  EXPECT_EQ(s().setikon(18, WM_COMMAND, 3, 0), 3);
  EXPECT_EQ(s().setikon(19, WM_COMMAND, 4, 0), 4);
  EXPECT_EQ(s().setikon(20, WM_COMMAND, 5, 0), 5);
  EXPECT_EQ(s().setikon(21, WM_COMMAND, 6, 0), 6);
  EXPECT_EQ(s().setikon(99, WM_COMMAND, 7, 0), 7);  // no such kind: no button
  EXPECT_EQ(s().setikontext(11, WM_COMMAND, 8, 0, "Rechnen"), 8);
  EXPECT_EQ(s().getprotokollbuttonnr(), 1);
  EXPECT_EQ(s().getundobuttonnr(), 2);
  EXPECT_EQ(s().getredobuttonnr(), 3);
  EXPECT_EQ(s().getnaechsteseitebuttonnr(), 4);
  EXPECT_EQ(s().getvorherigeseitebuttonnr(), 5);
  EXPECT_EQ(s().getseitewaehlenbuttonnr(), 6);
  for (int32_t n = 1; n <= 6; ++n) {
    EXPECT_NE(s().iconbt[size_t(n)], nullptr) << n;
    EXPECT_NE(s().iconbtdis[size_t(n)], nullptr) << n;
    // The three page buttons, icons 4 to 6, start out disabled; protocol, undo and redo start
    // enabled.
    EXPECT_EQ(s().iconbtdisaktiv[size_t(n)], n >= 4) << n;
  }
  // An unknown kind takes a number but has no picture, and without a picture no button window is
  // created for it.
  EXPECT_EQ(s().iconbt[7], nullptr);
  EXPECT_EQ(s().iconbtdis[8], nullptr);
  EXPECT_EQ(s().smarttext[8][1], "Rechnen");
  EXPECT_EQ(s().smarttext[1][1], "Protokoll");

  s().symbolleiste = 4;
  s().createikons();
  EXPECT_EQ(s().smarticon[7], nullptr);
  // The icon without a picture still counts: 8 icons in two rows of four.
  EXPECT_EQ(s().smartikonhoehe, systemMetric(SM_CYCAPTION) + 2 * 26 + 3);
  // x = 52 is the third column, the place icon 7 would have had: the icon without a button leaves
  // no gap in the row.
  EXPECT_EQ(lage(8).x, 2 * 26);

  s().aktivierebutton(1, false);
  EXPECT_FALSE(isWindowEnabled(s().smarticon[1]));
  EXPECT_TRUE(s().iconbtdisaktiv[1]);
  s().aktivierebutton(1, true);
  EXPECT_TRUE(isWindowEnabled(s().smarticon[1]));
  // 0 and 9 lie outside the eight icons in use; such calls must pass without effect.
  s().aktivierebutton(0, false);
  s().aktivierebutton(9, false);
  // Changes only the tip being shown. The stored text stays "Rechnen", and dochangealltooltips()
  // below brings it back from there.
  s().changebzeichnung(8, "anders");
  EXPECT_EQ(getToolTip(s().smarticon[8]), "anders");
  EXPECT_EQ(s().smarttext[8][1], "Rechnen");
  s().changebzeichnung(40, "nichts");
  s().dochangealltooltips();
  EXPECT_EQ(getToolTip(s().smarticon[8]), "Rechnen");

  // The table holds 32 icons; the 33rd is refused with an error box.
  while (s().anzikons < 32) ASSERT_GT(s().setikon(1, WM_COMMAND, 1, 0), 0);
  EXPECT_TRUE(antwort.boxes.empty());
  EXPECT_EQ(s().setikon(1, WM_COMMAND, 1, 0), 0);
  // An icon with a picture of its own is subject to the same limit, so there are two boxes in all,
  // one for each refusal.
  EXPECT_EQ(s().setownikontxt(WM_COMMAND, 1, 0, smikonladen("SMIKONSYST"), "x", nullptr), 0);
  EXPECT_EQ(s().anzikons, 32);
  ASSERT_EQ(antwort.boxes.size(), 2u);
  EXPECT_EQ(antwort.boxes[0].caption, "Fehler");
  EXPECT_NE(antwort.boxes[0].text.find("32"), std::string::npos);
}

// addgroup() takes the group and then the icon, while handlegroup() takes just the icon and finds
// its group. Here icons 1 and 2 share group 1, and icon 3 is alone in group 2.
TEST_F(Symbolleiste, UmschaltgruppenDruckenUndLoesen) {
  for (int k = 0; k < 4; ++k) s().setikon(1, WM_COMMAND, 1, 0);
  s().addgroup(1, 1);
  s().addgroup(1, 2);
  s().addgroup(2, 3);
  s().addgroup(4, 4);  // no such group
  // The second index is the place within the group, counted from 1, not the icon number: icon 3 is
  // member 1 of group 2.
  auto gedrueckt = [this](int g, int m) { return s().smigroups[size_t(g)][size_t(m)].pressed; };
  s().handlegroup(1);
  EXPECT_TRUE(gedrueckt(1, 1));
  // Pressing one member releases the other, so at most one icon of the group is down.
  s().handlegroup(2);
  EXPECT_FALSE(gedrueckt(1, 1));
  EXPECT_TRUE(gedrueckt(1, 2));
  s().handlegroup(2);  // pressed in a group of two: stays
  EXPECT_TRUE(gedrueckt(1, 2));
  s().handlegroup(3);
  EXPECT_TRUE(gedrueckt(2, 1));
  s().handlegroup(3);  // the only member: released
  EXPECT_FALSE(gedrueckt(2, 1));

  // A pressed member is drawn inverted.
  Hdc dc = createImageDC(26, 26, rgb(255, 255, 255));
  // The first argument is an icon number. Icon 2 is pressed, so the white area turns black; icon 1
  // is released, so the second call must leave it black instead of inverting it back.
  s().invertgroup(2, dc, {0, 0, 26, 26});
  EXPECT_EQ(getPixel(dc, 5, 5), rgb(0, 0, 0));
  s().invertgroup(1, dc, {0, 0, 26, 26});
  EXPECT_EQ(getPixel(dc, 5, 5), rgb(0, 0, 0));
  deleteDC(dc);
}

// Runs the settings dialog four times with a new script each time. Every run starts from the state
// the previous one left, so the order of the blocks matters.
TEST_F(Symbolleiste, EinstellungsdialogDurchDieNaht) {
  standardsymbolleiste(s());
  // Needed for the dialog's status bar switch to start out ticked; TearDown deletes it.
  mystatusbar = new tstatusbar(haupt, 3);
  mystatusbar->init();
  s().createikons();
  ASSERT_EQ(s().symbolleiste, 2);

  Skript skript;
  // Popup with 40 columns for 16 icons: 16.
  skript.tun = [](Hwnd dlg) {
    EXPECT_TRUE(isDlgButtonChecked(dlg, horizontal + 100));
    EXPECT_FALSE(isDlgItemEnabled(dlg, spaltenedit + 100));
    EXPECT_TRUE(isDlgButtonChecked(dlg, status + 100));
    user::click(el(dlg, popupan));
    EXPECT_FALSE(isDlgButtonChecked(dlg, horizontal + 100));
    EXPECT_TRUE(isDlgItemEnabled(dlg, spaltenedit + 100));
    user::typeText(el(dlg, spaltenedit), "40");
    user::click(el(dlg, ok));
  };
  // Returns only when the script has closed the dialog, so the results can be checked right after
  // it.
  sendMessage(s().hhwndback, WM_LBUTTONDBLCLK, 0, 0);
  ASSERT_EQ(skript.titel, std::vector<std::string>{"Symbolleiste / Statusleiste"});
  EXPECT_EQ(s().symbolleiste, 4);
  EXPECT_EQ(s().spalten, 16);
  ASSERT_TRUE(isWindow(s().hhwndback));
  // The column count was cut to the 16 icons before the bar was rebuilt: 16 * 26 + 5 = 421 pixels.
  EXPECT_EQ(s().width, 16 * 26 + 5);

  // 0 columns becomes 1; the status bar is switched off and the sheet grows.
  skript.tun = [](Hwnd dlg) {
    EXPECT_TRUE(isDlgButtonChecked(dlg, popupan + 100));
    EXPECT_EQ(getDlgItemText(dlg, spaltenedit + 100), "16");
    user::typeText(el(dlg, spaltenedit), "0");
    user::click(el(dlg, status));
    user::click(el(dlg, ok));
  };
  s().setikonleiste();
  EXPECT_EQ(s().spalten, 1);
  EXPECT_EQ(s().width, 26 + 5);
  EXPECT_FALSE(mystatusbar->aktiv());
  // Nothing here sends a size message: switching the status bar off in the dialog must by itself
  // lay out the sheet again down to the bottom edge.
  EXPECT_EQ(getClientRect(blatt).bottom, getClientRect(haupt).bottom);

  // Cancel changes nothing.
  skript.tun = [](Hwnd dlg) {
    user::click(el(dlg, aus));
    user::click(el(dlg, abbruch));
  };
  s().setikonleiste();
  EXPECT_EQ(s().symbolleiste, 4);
  EXPECT_TRUE(isWindow(s().hhwndback));

  // Switched off: no bar window; the column count stays for later.
  skript.tun = [](Hwnd dlg) {
    user::click(el(dlg, aus));
    EXPECT_FALSE(isDlgButtonChecked(dlg, popupan + 100));
    user::click(el(dlg, ok));
  };
  s().setikonleiste();
  EXPECT_EQ(s().symbolleiste, 1);
  // Unlike a plain createikons() in mode 1, which leaves an existing bar alone, confirming the
  // dialog with the bar off removes the window and clears the handle.
  EXPECT_EQ(s().hhwndback, nullptr);
  EXPECT_EQ(s().spalten, 1);
}

// Two separate locks are tested: the dialogoffen flag, and a builder dialog that is really open.
TEST_F(Symbolleiste, DoppelklickBeiOffenemDialogPiepstNur) {
  standardsymbolleiste(s());
  s().createikons();
  Skript skript;
  dialogoffen = true;
  sendMessage(s().hhwndback, WM_LBUTTONDBLCLK, 0, 0);
  dialogoffen = false;
  EXPECT_TRUE(skript.titel.empty());
  // A builder dialog open: dialogaktiv.
  skript.tun = [this](Hwnd dlg) {
    // Sent from inside the running dialog. If a settings dialog opened here, its title would
    // follow "Außen" in the list and the comparison at the end would fail.
    sendMessage(s().hhwndback, WM_LBUTTONDBLCLK, 0, 0);
    user::escape(dlg);
  };
  mydiavemo->init(haupt, "Außen", 1);
  mydiavemo->add(0, 0, "&OK", 8, 1);
  mydiavemo->doit(false);
  EXPECT_EQ(skript.titel, std::vector<std::string>{"Außen"});
}

TEST(Tooltip, BuilderDialogGibtJedemElementSeinenTip) {
  dialogbasisx = 8;
  dialogbasisy = 16;
  tdiavemo& d = *mydiavemo;
  d.init(nullptr, "Tips", 1);
  int32_t feld = d.add(0, 0, "12", 2, 1);
  int32_t knopf = d.add(0, 40, "&OK", 8, 1);
  d.addtooltiptxt(feld, "Länge in m", 1);
  std::vector<std::string> tips;
  Skript skript;
  // Tips have to be read while the dialog is open, since its controls and the tool tip object are
  // gone once doit() returns. Escape lets doit() return.
  skript.tun = [&](Hwnd dlg) {
    tips.push_back(getToolTip(el(dlg, feld)));
    tips.push_back(getToolTip(el(dlg, knopf)));
    EXPECT_NE(d.ctooltip, nullptr);
    user::escape(dlg);
  };
  d.doit(false);
  // The button was given no tip, so its entry is an empty string rather than the text of its
  // neighbour.
  EXPECT_EQ(tips, (std::vector<std::string>{"Länge in m", ""}));
  EXPECT_EQ(d.ctooltip, nullptr);
}

TEST(Tooltip, OhneFensterKeinTip) {
  registerClass({"TooltipTestFenster", 0, blattproc, rgb(255, 255, 255)});
  Hwnd w = createWindow("TooltipTestFenster", "t", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr);
  Hwnd k = createControl(w, CtlClass::button, WS_VISIBLE, 0, 0, 50, 20, 1, "k");
  {
    tmytooltip t;
    // Before DoCreateTooltip() there is no tool tip window, so both calls report failure.
    EXPECT_FALSE(t.DoAddTooltip(k, "früh"));
    EXPECT_FALSE(t.DoAktiviereTooltip(k, false));
    ASSERT_TRUE(t.DoCreateTooltip(w));
    EXPECT_TRUE(t.DoAddTooltip(k, "eins"));
    EXPECT_TRUE(t.DoChangeTooltip(k, "zwei"));
    EXPECT_EQ(getToolTip(k), "zwei");
    EXPECT_FALSE(t.DoAddTooltip(nullptr, "x"));
    // Despite its name this also disables the control itself, as the next check shows.
    EXPECT_TRUE(t.DoAktiviereTooltip(k, false));
    EXPECT_FALSE(isWindowEnabled(k));
  }
  destroyWindow(w);
}

// Writes pictures of both bar forms to look at. The test itself checks only that they could be
// saved, not what they show.
TEST_F(Symbolleiste, BildDerSymbolleiste) {
  standardsymbolleiste(s());
  s().setikon(12, WM_COMMAND, 1, 0);
  s().setikon(17, WM_COMMAND, 1, 0);
  s().setikon(18, WM_COMMAND, 1, 0);
  s().setikon(20, WM_COMMAND, 1, 0);
  s().setikon(19, WM_COMMAND, 1, 0);
  s().setikon(21, WM_COMMAND, 1, 0);
  s().setikon(6, WM_COMMAND, 1, 0);
  s().setikon(9, WM_COMMAND, 1, 0);
  // Icon 18 is the second one added after the 16 standard icons, the undo button, so the pictures
  // also show a disabled button.
  s().aktivierebutton(18, false);
  s().symbolleiste = 4;
  s().createikons();
  processEvents();
  std::filesystem::create_directories(TVK_TEST_OUTPUT);
  std::string popup = std::string(TVK_TEST_OUTPUT) + "/symbolleiste_popup.png";
  EXPECT_TRUE(saveWindowImage(s().hhwndback, popup));
  s().symbolleiste = 2;
  s().createikons();
  processEvents();
  std::string leiste = std::string(TVK_TEST_OUTPUT) + "/symbolleiste_horizontal.png";
  EXPECT_TRUE(saveWindowImage(s().hhwndback, leiste));
  EXPECT_TRUE(fileExists(popup));
  EXPECT_TRUE(fileExists(leiste));
}

TEST_F(Symbolleiste, GesperrtesSymbolOhneEigenesBildWirdGrauGezeichnet) {
  ASSERT_EQ(s().setikon(4, WM_COMMAND, 104, 0), 1);  // "Drucken": no picture for the disabled look
  // Precondition of the test: with a picture for the disabled state the bar would have no need to
  // derive a grey one.
  ASSERT_FALSE(s().iconbtdis[1]);
  s().createikons();
  ASSERT_TRUE(isWindow(s().smarticon[1]));
  tvktest::TempDir dir;
  // Grey pixels and all pixels of the button as it shows now.
  auto zaehle = [&](const std::string& name) {
    std::string datei = dir.file(name);
    // Goes through a file: the button is saved as an image and loaded into a memory DC, where
    // single pixels can be read.
    saveWindowImage(s().smarticon[1], datei);
    Hbitmap b = loadBitmapFile(datei);
    Size g = bitmapSize(b);
    Hdc dc = createImageDC(g.cx, g.cy);
    stretchBitmap(dc, 0, 0, g.cx, g.cy, b);
    std::pair<int, int> n{0, 0};
    for (int y = 0; y < g.cy; ++y)
      for (int x = 0; x < g.cx; ++x) {
        ColorRef c = getPixel(dc, x, y);
        // A pixel is grey if its three colour bytes are equal, so black and white count as well.
        // The comparison yields 0 or 1 and is added directly: 0x808080 counts, 0x0000FF does not.
        n.first += (c & 0xFF) == ((c >> 8) & 0xFF) && (c & 0xFF) == ((c >> 16) & 0xFF);
        ++n.second;
      }
    deleteDC(dc);
    deleteBitmap(b);
    return n;
  };
  auto [grau, alle] = zaehle("an.png");
  // Without this an empty picture would pass the later check for only grey pixels as 0 == 0.
  ASSERT_GT(alle, 0);
  EXPECT_LT(grau, alle);  // the picture has colours
  s().aktivierebutton(1, false);
  std::tie(grau, alle) = zaehle("aus.png");
  EXPECT_EQ(grau, alle);
  s().aktivierebutton(1, true);
  // Enabling the button again must bring the colours back, so the grey look may not overwrite the
  // original picture.
  EXPECT_LT(zaehle("wieder.png").first, alle);
}
