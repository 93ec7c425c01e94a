// The first view of the sheet, as a user starts the program: the main window
// maximised, a data file given or a new data set made. Where the sheet fits
// the window it is shown whole, as at offset 0; where it does not, its frame
// starts at the window's top. ctest runs these tests on screens of several
// sizes and scales; the frame is taken from the painted window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/befehle.h"
#include "app/blattglobale.h"
#include "app/talvernoskarde.h"
#include "bedienung.h"
#include "plot/lupe.h"
#include "platform/bitmap.h"
#include "platform/commondlg.h"
#include "platform/dialog.h"
#include "platform/system.h"
#include "platform/window.h"
#include "testsupport.h"
#include "util/globale.h"
#include "util/stifte.h"

namespace {

using namespace plat;
using shelltest::Bedienung;

// The sheet's outer frame in a picture of the sheet window: the rows of its
// top and foot lines, -1 where that line is not in the window.
struct Rahmen {
  int oben = -1, fuss = -1;
  int hoehe = 0;       // the window's inside in window pixels
  double skala = 1.0;  // picture pixels per window pixel
  std::string bild;
};

std::string schirmname() {
  const char* s = std::getenv("TVK_SCHIRM");
  const char* k = std::getenv("QT_SCALE_FACTOR");
  std::string r = s && *s ? s : "ohne";
  if (k && *k) r += std::string("_") + k;
  return r;
}

Rahmen rahmenimbild(const std::string& name) {
  invalidateRect(blattfenster, false);
  updateWindow(blattfenster);
  processEvents();
  std::filesystem::create_directories(TVK_TEST_OUTPUT);
  Rahmen r;
  r.bild = std::string(TVK_TEST_OUTPUT) + "/erstansicht_" + schirmname() + "_" + name + ".png";
  int breite = 0, hoehe = 0;
  std::vector<uint32_t> argb;
  EXPECT_TRUE(saveWindowImage(blattfenster, r.bild));
  EXPECT_TRUE(readImagePixels(r.bild, breite, hoehe, argb));
  if (breite <= 0 || hoehe <= 0) return r;
  // The picture holds the window in device pixels, scroll bars and all.
  const Rect fenster = getWindowRect(blattfenster), innen = getClientRect(blattfenster);
  r.skala = double(breite) / std::max(1, fenster.right - fenster.left);
  const int zeilen = std::min(hoehe, int(std::lround((innen.bottom - innen.top) * r.skala)));
  const int b = std::min(breite, int(std::lround((innen.right - innen.left) * r.skala)));
  r.hoehe = innen.bottom - innen.top;
  auto dunkel = [&](int x, int y) { return ((argb[size_t(y) * size_t(breite) + size_t(x)] >> 8) & 0xFF) < 128; };
  auto waagrecht = [&](int x0, int y) {  // the longest dark run right of x0 on rows y-1..y+1
    int best = 0;
    for (int yy = std::max(0, y - 1); yy <= std::min(zeilen - 1, y + 1); ++yy) {
      int lauf = 0;
      for (int x = x0; x < b && dunkel(x, yy); ++x) ++lauf;
      best = std::max(best, lauf);
    }
    return best;
  };
  // The left frame line: the leftmost column with a dark run a third of the
  // window high. Where it begins and ends, a frame line goes right.
  for (int x = 0; x < b / 2; ++x)
    for (int y = 0; y < zeilen; ++y) {
      int lauf = 0;
      while (y + lauf < zeilen && dunkel(x, y + lauf)) ++lauf;
      if (lauf < zeilen / 3) {
        y += lauf;
        continue;
      }
      if (waagrecht(x, y) > b / 10) r.oben = int(y / r.skala);
      if (waagrecht(x, y + lauf - 1) > b / 10) r.fuss = int((y + lauf - 1) / r.skala);
      return r;
    }
  ADD_FAILURE() << "no frame in " << r.bild;
  return r;
}

// The first view now, checked against the view at offset 0 (Escape), where
// the sheet stands on the window's lower edge.
void ersteansichtpruefen(const std::string& name) {
  const Rahmen erst = rahmenimbild(name);
  sendMessage(blattfenster, WM_KEYDOWN, VK_ESCAPE, 0);
  const Rahmen null = rahmenimbild(name + "_offset0");
  std::printf("[ Erstansicht ] %s %s: frame top %d, foot %d of %d rows (at offset 0: %d, %d)\n", schirmname().c_str(),
              name.c_str(), erst.oben, erst.fuss, erst.hoehe, null.oben, null.fuss);
  ASSERT_GE(null.fuss, 0) << "at offset 0 the sheet's foot is in the window: " << null.bild;
  if (null.oben >= 0) {
    // The sheet fits: the first view shows it whole, as at offset 0.
    EXPECT_EQ(erst.oben, null.oben) << erst.bild;
    EXPECT_EQ(erst.fuss, null.fuss) << erst.bild;
  } else {
    // Taller than the window: its frame starts at the window's top.
    EXPECT_GE(erst.oben, 0) << "the frame's top is above the window: " << erst.bild;
    EXPECT_LE(erst.oben, 8) << "a band above the frame: " << erst.bild;
  }
}

// "Neu" as a user answers it: the unsaved data set before is given up, the
// named radios are clicked in "Neuer Datensatz" and OK; other boxes on the
// way (what's new) are accepted.
Bedienung::Schritt neuerdatensatz(Bedienung& n, std::vector<std::string> knoepfe) {
  return [&n, knoepfe](Hwnd h) {
    const std::string titel = getWindowText(h);
    if (titel == "Neuer Datensatz") {
      for (const std::string& k : knoepfe) Bedienung::klicke(h, k);
      Bedienung::klicke(h, "OK");
      return;
    }
    n.schritte.push_front(neuerdatensatz(n, knoepfe));
    if (titel == "Bestätigen")
      Bedienung::klicke(h, "ja");
    else
      user::enter(h);
  };
}

// A user who picks this file in the file dialog.
class Waehler : public Bedienung {
 public:
  std::string fileDialog(FileDialogRequest&) override { return wahl; }
  std::string wahl;
};

class Erstansicht : public ::testing::Test {
 protected:
  void TearDown() override { programmschluss(); }
  const std::string blattdatei = std::string(TVK_TEST_DATA) + "/vnc_blatt.tvk_lsw";
  // The program started as `talvernoskarde <data file>` (an A3 sheet).
  void mitdateistarten() {
    std::string prog = "talvernoskarde", datei = blattdatei;
    char* argv[] = {prog.data(), datei.data()};
    setCommandLineArgs(2, argv);
    const bool gestartet = programmanfang();
    setCommandLineArgs(1, argv);
    ASSERT_TRUE(gestartet);
    ASSERT_EQ(keinedaten, 0);
    processEvents();
  }
  Waehler nutzer;
};

TEST_F(Erstansicht, MitDatendateiGestartet) {
  mitdateistarten();
  ersteansichtpruefen("datei");
}

// Each new data set starts with its own first view, whichever view the one
// before had; the sheet's size changes with the rules chosen.
TEST_F(Erstansicht, NachNeu) {
  mitdateistarten();
  struct Fall {
    const char* name;
    std::vector<std::string> knoepfe;
  };
  const Fall faelle[] = {
      {"neu_ztv_a4", {"ZTV-Lsw 88", "Bohrpfahl"}},
      {"neu_mdada_a3", {"M DADA-Lsw 2018", "Bohrpfahl"}},
      {"neu_ztv_stahl_a4", {"ZTV-Lsw 88", "Stahlprofil"}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    nutzer.schritte.push_back(neuerdatensatz(nutzer, f.knoepfe));
    sendMessage(hauptfenster, WM_COMMAND, bef_neu, 0);
    processEvents();
    nutzer.schritte.clear();
    ersteansichtpruefen(f.name);
  }
}

// A load and a new sheet size begin the first view again, after the user
// had scrolled the view elsewhere; a sheet 420 mm high is taller than the
// window on these screens.
TEST_F(Erstansicht, NachLadenUndNeuemBlattformat) {
  mitdateistarten();
  for (int i = 0; i < 2; ++i) sendMessage(blattfenster, WM_KEYDOWN, VK_PRIOR, 0);
  nutzer.wahl = blattdatei;
  sendMessage(hauptfenster, WM_COMMAND, bef_laden, 0);
  processEvents();
  ASSERT_EQ(datendatei, blattdatei);
  ersteansichtpruefen("laden");

  sendMessage(blattfenster, WM_KEYDOWN, VK_PRIOR, 0);
  nutzer.schritte.push_back([](Hwnd h) {
    ASSERT_EQ(getWindowText(h), "Blattformat");
    for (int id = 1; id <= 400; ++id)
      if (Hwnd c = getDlgItem(h, id); c && shelltest::knopftext(getWindowText(c)) == "297.00") {
        setWindowText(c, "420");
        break;
      }
    Bedienung::klicke(h, "OK");
  });
  sendMessage(hauptfenster, WM_COMMAND, 409, 0);
  processEvents();
  ASSERT_EQ(blatthoehe, 420.0);
  ersteansichtpruefen("blatt_420");
}

// A zoom after a scroll starts where the view stands: the sheet's point at
// the marked rectangle's lower-left corner comes to the window's.
TEST_F(Erstansicht, ZoomNachDemScrollen) {
  mitdateistarten();
  for (WParam taste : {VK_PRIOR, VK_RIGHT}) sendMessage(blattfenster, WM_KEYDOWN, taste, 0);
  processEvents();
  ASSERT_GT(scrolloffsety, 0);
  const int x1 = 200, y1 = 300, x2 = 400, y2 = 200;  // window pixels, y down
  double xa = 0, ya = 0, xb = 0, yb = 0, xr = 0, yr = 0;
  ASSERT_TRUE(mylupe->pixelinblattmm(x1, y1, xa, ya));
  // The window's corner keeps the sheet's margin off its edges.
  ASSERT_TRUE(mylupe->pixelinblattmm(x1 + blattabstand, y1, xr, yr));
  const double rand = xr - xa;
  setKeyState(VK_CONTROL, true);
  sendMessage(blattfenster, WM_LBUTTONDOWN, MK_LBUTTON, makelparam(x1, y1));
  sendMessage(blattfenster, WM_MOUSEMOVE, MK_LBUTTON, makelparam(x2, y2));
  sendMessage(blattfenster, WM_LBUTTONUP, 0, makelparam(x2, y2));
  setKeyState(VK_CONTROL, false);
  processEvents();
  ASSERT_GT(grundteiler / zoomteiler, 1.5);
  ASSERT_TRUE(mylupe->pixelinblattmm(0, clienthoehe, xb, yb));
  EXPECT_NEAR(xb, xa, rand);
  EXPECT_NEAR(yb, ya, rand);
}

}  // namespace
