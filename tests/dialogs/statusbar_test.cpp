// The status bar: part edges from weights, texts of its parts, and the
// layout of the main window's client area; a picture of the main window's
// furniture and of a progress dialog.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/abbruchdialog.h"
#include "dialogs/smartik.h"
#include "dialogs/statusbar.h"
#include "platform/controls.h"
#include "platform/window.h"
#include "testsupport.h"
#include "util/globale.h"

using namespace plat;

namespace {

LResult leerproc(Hwnd w, uint32_t msg, WParam wp, LParam lp) { return defWindowProc(w, msg, wp, lp); }

// Forwards size messages to the status bar, whose wmsize() lays out both the bar and the sheet.
// The pointer is null during window creation and teardown.
LResult hauptproc(Hwnd w, uint32_t msg, WParam wp, LParam lp) {
  if (msg == WM_SIZE && mystatusbar) mystatusbar->wmsize(w, wp, lp);
  return defWindowProc(w, msg, wp, lp);
}

// Creates the output directory on demand, so a test can save to the returned path without further
// preparation.
std::string bilddatei(const std::string& name) {
  std::filesystem::create_directories(TVK_TEST_OUTPUT);
  return std::string(TVK_TEST_OUTPUT) + "/" + name;
}

// Sets up a main window, a sheet and a status bar object. The bar's window does not exist until a
// test calls init(); a tool bar is created only by the tests that need one.
class Statusleiste : public ::testing::Test {
 protected:
  void SetUp() override {
    registerClass({"StatusTestHaupt", 0, hauptproc, rgb(255, 255, 255)});
    registerClass({"StatusTestBlatt", 0, leerproc, rgb(255, 255, 255)});
    haupt = createWindow("StatusTestHaupt", "Talvernoskarde", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 640, 420,
                         nullptr);
    blatt = createWindow("StatusTestBlatt", "", WS_CHILD | WS_VISIBLE, 0, 0, 640, 400, haupt);
    hauptfenster = haupt;
    blattfenster = blatt;
    mystatusbar = new tstatusbar(haupt, 3, "Talvernoskarde");
  }
  // Also deletes the tool bar, which some tests create through the global pointer. Both pointers
  // are null before the main window is destroyed, so hauptproc has nothing left to call.
  void TearDown() override {
    delete mystatusbar;
    mystatusbar = nullptr;
    delete mysmarty;
    mysmarty = nullptr;
    blattfenster = hauptfenster = nullptr;
    destroyWindow(haupt);
    processEvents();
  }
  tstatusbar& s() { return *mystatusbar; }
  Hwnd haupt = nullptr, blatt = nullptr;
};

}  // namespace

TEST_F(Statusleiste, TeilraenderAusGewichten) {
  struct Fall {
    std::vector<int32_t> gewichte;
    int32_t breite;
    std::vector<int> raender;
  };
  // Each share is width * weight / sum, rounded on its own, and the edges are running sums. For
  // 100, 100, 40 at 1280 the shares are 533.33, 533.33 and 213.33, giving 533, 1066 and 1279; the
  // last edge can therefore miss the width by a pixel or so.
  const std::vector<Fall> faelle = {
      {{100, 100, 40}, 1280, {533, 1066, 1279}},
      {{100, 100, 100}, 1280, {427, 854, 1281}},  // each share rounded on its own
      {{1, 1}, 5, {2, 4}},                         // 2.5: halves go to the even neighbour
      {{1, 1}, 7, {4, 8}},                         // 3.5
      {{0, 0, 0}, 900, {300, 600, 900}},           // no weight at all: equal shares
      {{100}, 800, {800}},
  };
  for (const Fall& f : faelle) {
    // Needs no parent window, because the edges are pure arithmetic on the weights.
    tstatusbar t(nullptr, int32_t(f.gewichte.size()));
    for (size_t i = 0; i < f.gewichte.size(); ++i) t.setzebreite(int32_t(i + 1), f.gewichte[i]);
    EXPECT_EQ(t.teilraender(int32_t(f.gewichte.size()), f.breite), f.raender) << f.breite;
  }
  // At most ten parts; weights outside 1..10 are ignored.
  tstatusbar t(nullptr, 25);
  EXPECT_EQ(t.anzparts, 10);
  t.setzebreite(0, 5000);
  t.setzebreite(11, 5000);
  // Asking for 12 edges yields only the 10 that exist; they end at the full width, ten shares of
  // 100 each.
  EXPECT_EQ(t.teilraender(12, 1000).size(), 10u);
  EXPECT_EQ(t.teilraender(12, 1000).back(), 1000);
}

TEST_F(Statusleiste, FensterTeileUndTexte) {
  EXPECT_FALSE(s().aktiv());
  EXPECT_EQ(s().gethoehe(), 0);
  // Without a window the text is dropped, not kept for a later init().
  s().setzetext("vorher", 1, 1);
  EXPECT_EQ(s().holetext(1), "");

  // Set before init(), which divides the new window by the weights. The edges are computed for the
  // width of the screen, not for that of the main window.
  s().setzebreite(3, 40);
  s().init();
  ASSERT_TRUE(s().aktiv());
  EXPECT_GT(s().gethoehe(), 0);
  EXPECT_EQ(statusGetParts(s().hwndstatusbar), s().teilraender(3, systemMetric(SM_CXSCREEN)));

  // The last argument decides about translation: 1 shows the text as given, 0 looks it up first.
  s().setzetext("x = 12.50 m", 3, 1);
  EXPECT_EQ(s().holetext(3), "x = 12.50 m");
  s().setzetext("Tiefe", 1, 0);  // translated: no translation loaded, stays
  EXPECT_EQ(s().holetext(1), "Tiefe");
  // Parts outside 1..anzparts: nothing.
  s().setzetext("null", 0, 1);
  s().setzetext("vier", 4, 1);
  EXPECT_EQ(s().holetext(0), "");
  EXPECT_EQ(s().holetext(4), "");
  // At most 500 characters.
  std::string lang;
  for (int i = 0; i < 600; ++i) lang += "ä";
  s().setzetext(lang, 2, 1);
  // The limit counts characters, not bytes: 500 times "ä" at two bytes each in UTF-8.
  EXPECT_EQ(s().holetext(2).size(), 1000u);

  // A second init replaces the window.
  Hwnd alt = s().hwndstatusbar;
  // The old window must be destroyed, otherwise two status bars would lie in the main window.
  s().init();
  EXPECT_FALSE(isWindow(alt));
  EXPECT_TRUE(isWindow(s().hwndstatusbar));

  s().deinit();
  EXPECT_FALSE(s().aktiv());
  EXPECT_EQ(s().gethoehe(), 0);
  EXPECT_EQ(s().holetext(3), "");
}

TEST_F(Statusleiste, LayoutZwischenSymbolleisteUndStatusleiste) {
  s().init();
  const int hs = s().gethoehe();
  // Calls wmsize() directly with an invented client size; the real window keeps its size, so the
  // figures do not depend on frame or screen.
  auto groesse = [&](int b, int h) {
    EXPECT_TRUE(s().wmsize(haupt, 0, makelparam(b, h)));
  };
  // Returns the window's rectangle in client coordinates of bezug, so that it can be compared with
  // the sizes passed to wmsize().
  auto rechteck = [](Hwnd w, Hwnd bezug) {
    Rect r = getWindowRect(w);
    Point p = screenToClient(bezug, {r.left, r.top});
    return Rect{p.x, p.y, p.x + r.right - r.left, p.y + r.bottom - r.top};
  };
  groesse(600, 400);
  Rect b = rechteck(blatt, haupt), st = rechteck(s().hwndstatusbar, haupt);
  EXPECT_EQ(b.top, 0);
  EXPECT_EQ(b.right - b.left, 600);
  EXPECT_EQ(b.bottom, 400 - hs);
  EXPECT_EQ(st.top, 400 - hs);
  EXPECT_EQ(st.bottom, 400);
  EXPECT_EQ(st.right - st.left, 600);

  // With the horizontal tool bar the sheet starts 28 pixels down.
  mysmarty = new tsmarty("Talvernoskarde", haupt, 4);
  groesse(500, 300);
  b = rechteck(blatt, haupt);
  EXPECT_EQ(b.top, 28);
  EXPECT_EQ(b.bottom, 300 - hs);
  // A popup takes no room in the main window, so the sheet moves back to the top.
  mysmarty->symbolleiste = 4;
  groesse(500, 300);
  EXPECT_EQ(rechteck(blatt, haupt).top, 0);

  // Without the status bar the sheet reaches the bottom.
  s().deinit();
  groesse(500, 300);
  EXPECT_EQ(rechteck(blatt, haupt).bottom, 300);
}

TEST_F(Statusleiste, BildDesHauptfenstersUndDesFortschrittsdialogs) {
  programmordner = TVK_TEST_DATA "/../../resources/";
  mysmarty = new tsmarty("Talvernoskarde", haupt, 4);
  standardsymbolleiste(*mysmarty);
  mysmarty->createikons();
  s().setzebreite(3, 40);
  s().init();
  s().setzetext("Systemdaten geändert", 1, 1);
  s().setzetext("Tiefe = 4.25 m", 2, 1);
  s().setzetext("Zoom 1.00", 3, 1);
  Rect c = getClientRect(haupt);
  // Sent by hand because the window has not changed size since the bars were created, and the
  // layout runs only on WM_SIZE.
  sendMessage(haupt, WM_SIZE, 0, makelparam(c.right, c.bottom));
  processEvents();
  std::string fenster = bilddatei("hauptfenster_leisten.png");
  EXPECT_TRUE(saveWindowImage(haupt, fenster));

  // The progress dialog of a calculation, four lines.
  tvktest::Responder seam;
  tabbruchdialog d("Talvernoskarde", "", "");
  d.starten(4);
  d.setzetext("Berechnung der Einbindetiefe", 1, 1);
  d.setzetext("Iteration 12", 2, 1);
  d.setzetext("Tiefe t = 4.250 m", 3, 1);
  d.setzetext("Gleitflächenwinkel = 31.5°", 4, 1);
  // Lets the dialog paint its four lines before the picture is taken; beenden() must wait until
  // after that.
  processEvents();
  std::string dialog = bilddatei("fortschrittsdialog.png");
  EXPECT_TRUE(saveWindowImage(d.gethwnd(), dialog));
  d.beenden();
  EXPECT_TRUE(fileExists(fenster));
  EXPECT_TRUE(fileExists(dialog));
}
