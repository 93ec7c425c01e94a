// The first view of the sheet and scrolling from it, as a user starts the
// program: the main window maximised, a data file given or a new data set
// made. Where the sheet fits the window it is shown whole; where it does not,
// its frame starts at the window's top and left edge, and no scroll shows a
// blank band beyond its edges. ctest runs these tests on screens of several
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

std::string schirmname() {
  const char* s = std::getenv("TVK_SCHIRM");
  const char* k = std::getenv("QT_SCALE_FACTOR");
  std::string r = s && *s ? s : "ohne";
  if (k && *k) r += std::string("_") + k;
  return r;
}

// The sheet's edges in a picture of the sheet window, in window pixels, -1
// where an edge is not in view: the outermost long lines, with nothing
// painted beyond them (the sheet is all that the window shows).
struct Blattbild {
  int oben = -1, fuss = -1, links = -1, rechts = -1;
  int breite = 0, hoehe = 0;  // the window's inside
  double skala = 1.0;         // picture pixels per window pixel
  std::vector<int> zeilen, spalten;  // dark pixels per picture row and column
  std::vector<uint8_t> dunkel;       // the picture's inside, 1 where dark
  int b = 0, z = 0;                  // its columns and rows
  std::string bild;
};

Blattbild blattbild(const std::string& name) {
  invalidateRect(blattfenster, false);
  updateWindow(blattfenster);
  processEvents();
  std::filesystem::create_directories(TVK_TEST_OUTPUT);
  Blattbild r;
  // Written when a check fails.
  r.bild = std::string(TVK_TEST_OUTPUT) + "/erstansicht_" + schirmname() + "_" + name + ".png";
  int breite = 0, hoehe = 0;
  std::vector<uint32_t> argb;
  EXPECT_TRUE(windowPixels(blattfenster, breite, hoehe, argb));
  if (breite <= 0 || hoehe <= 0) return r;
  // The picture holds the window in device pixels, scroll bars and all.
  const Rect fenster = getWindowRect(blattfenster), innen = getClientRect(blattfenster);
  r.skala = double(breite) / std::max(1, fenster.right - fenster.left);
  r.breite = innen.right - innen.left;
  r.hoehe = innen.bottom - innen.top;
  const int z = std::min(hoehe, int(std::lround(r.hoehe * r.skala)));
  const int b = std::min(breite, int(std::lround(r.breite * r.skala)));
  auto dunkel = [&](int x, int y) { return ((argb[size_t(y) * size_t(breite) + size_t(x)] >> 8) & 0xFF) < 128; };
  r.zeilen.assign(size_t(z), 0);
  r.spalten.assign(size_t(b), 0);
  r.dunkel.assign(size_t(b) * size_t(z), 0);
  r.b = b;
  r.z = z;
  for (int y = 0; y < z; ++y)
    for (int x = 0; x < b; ++x)
      if (dunkel(x, y)) {
        ++r.zeilen[size_t(y)];
        ++r.spalten[size_t(x)];
        r.dunkel[size_t(y) * size_t(b) + size_t(x)] = 1;
      }
  auto lauf = [&](bool waagrecht, int k) {  // the longest dark run along row or column k
    int best = 0, n = 0;
    for (int i = 0; i < (waagrecht ? b : z); ++i) {
      n = (waagrecht ? dunkel(i, k) : dunkel(k, i)) ? n + 1 : 0;
      best = std::max(best, n);
    }
    return best;
  };
  // From the window's edge inwards: the first painted row or column is the
  // sheet's edge when a line a quarter of the window long runs there and the
  // picture frame's line runs parallel to it the margin further in (else it
  // is the picture frame itself, the sheet's edge beyond the window).
  // An edge line runs across all that is painted.
  auto ausdehnung = [](const std::vector<int>& profil) {
    int a = -1, e = -1;
    for (int i = 0; i < int(profil.size()); ++i)
      if (profil[size_t(i)] > 0) {
        if (a < 0) a = i;
        e = i;
      }
    return e - a + 1;
  };
  const int quer[2] = {ausdehnung(r.zeilen) - 4, ausdehnung(r.spalten) - 4};  // for a column, a row
  const double mm = 12768.0 / zoomteiler / blatthoehe_bezug * r.skala;
  const int lang = std::min(b, z) / 4;
  auto linie = [&](bool waagrecht, int k, int n, int laenge) {
    for (int j = -3; j <= 3; ++j)
      if (k + j >= 0 && k + j < n && lauf(waagrecht, k + j) >= laenge) return true;
    return false;
  };
  auto kante = [&](bool waagrecht, const std::vector<int>& profil, bool vorn, double rand) {
    const int n = int(profil.size());
    for (int i = 0; i < n; ++i) {
      const int k = vorn ? i : n - 1 - i;
      if (profil[size_t(k)] == 0) continue;
      for (int j = 0; j < 3 && j <= i; ++j) {
        const int kk = vorn ? k + j : k - j;
        const int laenge = kk < 0 || kk >= n ? 0 : lauf(waagrecht, kk);
        if (laenge < std::max(lang, quer[waagrecht ? 1 : 0])) continue;
        // The picture frame is shorter than the sheet's edge by its margins only.
        const int innen = kk + int(std::lround((vorn ? 1 : -1) * rand * mm));
        if (innen >= 0 && innen < n && !linie(waagrecht, innen, n, laenge * 6 / 10)) return -1;
        return int(std::lround(kk / r.skala));
      }
      return -1;
    }
    return -1;
  };
  r.oben = kante(true, r.zeilen, true, rand_oben);
  r.fuss = kante(true, r.zeilen, false, rand_unten);
  r.links = kante(false, r.spalten, true, rand_links);
  r.rechts = kante(false, r.spalten, false, rand_rechts);
  return r;
}

// The sheet as it is painted at the current zoom, in window pixels.
double blattpixelhoch() { return blatthoehe / blatthoehe_bezug * 12768.0 / zoomteiler; }
double blattpixelbreit() { return blattbreite / blatthoehe_bezug * 12768.0 / zoomteiler; }

// One direction of the view: the sheet fits and is whole, or it does not and
// shows no blank band beyond its edges; the thumb stands where the view
// stands (at the start where the sheet fits).
void richtungpruefen(const char* was, int bar, int client, double blatt, int vorn, int hinten,
                     const std::string& bild) {
  SCOPED_TRACE(std::string(was) + " in " + bild);
  const double rand = blattabstand, spanne = blatt + 2 * rand - client;
  const bool senkrecht = bar == SB_VERT;
  double teil = 0;  // where the view stands in its range, 0 at the top or left
  if (spanne <= 0.5) {
    EXPECT_GE(vorn, 0) << "the sheet fits, and its first edge is cut";
    EXPECT_GE(hinten, 0) << "the sheet fits, and its last edge is cut";
    EXPECT_NEAR(hinten - vorn, blatt, 3);
    if (senkrecht) {
      EXPECT_NEAR(hinten, client - rand, 3) << "the sheet that fits stands on the lower edge";
    } else {
      EXPECT_NEAR(vorn, rand, 3) << "the sheet that fits stands at the left edge";
    }
  } else {
    EXPECT_FALSE(vorn >= 0 && hinten >= 0);
    if (vorn >= 0) {
      EXPECT_LE(vorn, rand + 3) << "a blank band before the sheet";
    }
    if (hinten >= 0) {
      EXPECT_GE(hinten, client - rand - 3) << "a blank band after the sheet";
    }
    if (vorn >= 0)
      teil = 0;
    else if (hinten >= 0)
      teil = 1;
    else
      teil = senkrecht ? 1 - scrolloffsety / spanne : scrolloffsetx / spanne;
  }
  Rect rinne{}, daumen{};
  ASSERT_TRUE(scrollBarParts(blattfenster, bar, rinne, daumen));
  const double weg = senkrecht ? (rinne.bottom - rinne.top) - (daumen.bottom - daumen.top)
                               : (rinne.right - rinne.left) - (daumen.right - daumen.left);
  const double steht = senkrecht ? daumen.top - rinne.top : daumen.left - rinne.left;
  ASSERT_GT(weg, 0);
  EXPECT_NEAR(steht / weg, teil, 2.0 / weg + (spanne > 0 ? 4.0 / spanne : 0)) << "the thumb";
}

struct Ansicht {
  Blattbild bild;
  std::string name;
};

Ansicht ansichtpruefen(const std::string& name) {
  Ansicht a{blattbild(name), name};
  const Blattbild& r = a.bild;
  std::printf("[ Bildlauf ] %s %s: frame top %d, foot %d, left %d, right %d in %d x %d\n", schirmname().c_str(),
              name.c_str(), r.oben, r.fuss, r.links, r.rechts, r.breite, r.hoehe);
  richtungpruefen("down", SB_VERT, r.hoehe, blattpixelhoch(), r.oben, r.fuss, r.bild);
  richtungpruefen("across", SB_HORZ, r.breite, blattpixelbreit(), r.links, r.rechts, r.bild);
  if (::testing::Test::HasFailure()) saveWindowImage(blattfenster, r.bild);
  return a;
}

// The same view of the sheet in both pictures, measured from the window's
// top and left edge where the sheet's top shows, else from its lower edge.
void gleicheansicht(const Blattbild& a, const Blattbild& b) {
  auto stand = [](const Blattbild& r) {
    const bool passt = r.oben >= 0 && r.fuss >= 0;
    return std::vector<int>{passt || r.oben < 0 ? r.fuss - r.hoehe : r.oben, r.links};
  };
  EXPECT_EQ(stand(a), stand(b)) << a.bild << " and " << b.bild;
}

// The first view now: whole where the sheet fits, else its top at the
// window's top and its left edge at the window's; Escape brings it back.
void ersteansichtpruefen(const std::string& name) {
  const Blattbild erst = ansichtpruefen(name).bild;
  if (erst.oben < 0) {
    ADD_FAILURE() << "the first view does not show the sheet's top: " << erst.bild;
    return;
  }
  EXPECT_GE(erst.links, 0) << erst.bild;
  sendMessage(blattfenster, WM_KEYDOWN, VK_ESCAPE, 0);
  gleicheansicht(erst, ansichtpruefen(name + "_escape").bild);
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

// "Zoom" in the view menu, a preset clicked.
void zoomen(Waehler& nutzer, const std::string& knopf) {
  nutzer.schritte.push_back([knopf](Hwnd h) {
    ASSERT_EQ(getWindowText(h), "Zoom");
    Bedienung::klicke(h, knopf);
  });
  sendMessage(hauptfenster, WM_COMMAND, 501, 0);
  processEvents();
  nutzer.schritte.clear();
}

// A zoom after a scroll starts where the view stands: the sheet's point at
// the marked rectangle's lower-left corner comes to the window's.
TEST_F(Erstansicht, ZoomNachDemScrollen) {
  mitdateistarten();
  zoomen(nutzer, "2.5");
  for (WParam taste : {VK_NEXT, VK_RIGHT}) sendMessage(blattfenster, WM_KEYDOWN, taste, 0);
  processEvents();
  ASSERT_GT(scrolloffsety, 0);
  ASSERT_GT(scrolloffsetx, 0);
  const int x1 = 200, y1 = 300, x2 = 600, y2 = 100;  // window pixels, y down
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
  ASSERT_GT(grundteiler / zoomteiler, 2.5 * 1.5);
  ASSERT_TRUE(mylupe->pixelinblattmm(0, clienthoehe, xb, yb));
  EXPECT_NEAR(xb, xa, rand);
  EXPECT_NEAR(yb, ya, rand);
}

// ---------------------------------------------------------------- scrolling

void taste(WParam t, int mal = 1) {
  for (int i = 0; i < mal; ++i) sendMessage(blattfenster, WM_KEYDOWN, t, 0);
  processEvents();
}

// The wheel as the platform hands it on: the delta in the high word.
void rad(int delta) {
  sendMessage(blattfenster, WM_MOUSEWHEEL, WParam(uint16_t(int16_t(delta))) << 16, 0);
  processEvents();
}

// A click into a scroll bar's track beyond the thumb: a page on.
void rinneklicken(int bar, int mal) {
  for (int i = 0; i < mal; ++i) {
    Rect rinne{}, daumen{};
    ASSERT_TRUE(scrollBarParts(blattfenster, bar, rinne, daumen));
    const Point p = bar == SB_VERT ? Point{(rinne.left + rinne.right) / 2, rinne.bottom - 2}
                                   : Point{rinne.right - 2, (rinne.top + rinne.bottom) / 2};
    user::mouseClick(blattfenster, p);
    processEvents();
  }
}

// The main window made smaller than the screen (restored), then maximised again.
void fenstergroesse(double anteil) {
  const Rect voll = getWindowRect(hauptfenster);
  moveWindow(hauptfenster, 0, 0, int((voll.right - voll.left) * anteil), int((voll.bottom - voll.top) * anteil));
  processEvents();
}

// From the first view and after a zoom: the keys, the wheel, the bars, a
// resize and Escape each leave the sheet whole where it fits and without a
// blank band beyond its edges where it does not, the thumbs where the view is.
TEST_F(Erstansicht, Bildlauf) {
  mitdateistarten();
  for (const std::string zoom : {"", "zoom_"}) {
    SCOPED_TRACE(zoom);
    if (!zoom.empty()) {
      zoomen(nutzer, "2.5");
      ASSERT_DOUBLE_EQ(bildzoom, 2.5);
    }
    const Ansicht erst = ansichtpruefen(zoom + "erst");
    taste(VK_PRIOR);
    const Ansicht bildauf = ansichtpruefen(zoom + "bildauf");
    taste(VK_NEXT);
    ansichtpruefen(zoom + "bildab");
    taste(VK_NEXT, 12);
    ansichtpruefen(zoom + "bildab_ende");
    taste(VK_UP);
    ansichtpruefen(zoom + "hoch");
    taste(VK_RIGHT);
    ansichtpruefen(zoom + "rechts");
    taste(VK_DOWN);
    taste(VK_LEFT);
    ansichtpruefen(zoom + "runter_links");
    rad(120);
    ansichtpruefen(zoom + "rad_hoch");
    setKeyState(VK_SHIFT, true);
    rad(-120);
    setKeyState(VK_SHIFT, false);
    ansichtpruefen(zoom + "rad_quer");
    rinneklicken(SB_HORZ, 8);
    rinneklicken(SB_VERT, 8);
    ansichtpruefen(zoom + "balken_ende");
    // Smaller, from the sheet's top a page down, larger again.
    fenstergroesse(0.6);
    taste(VK_PRIOR, 4);
    ansichtpruefen(zoom + "klein");
    taste(VK_NEXT);
    showWindow(hauptfenster, SW_SHOWMAXIMIZED);
    processEvents();
    const Ansicht gross = ansichtpruefen(zoom + "gross");
    // Escape after a zoom of the magnifier: the zoom of the dialog and its first view.
    const double dialogzoom = bildzoom;
    setKeyState(VK_CONTROL, true);
    rad(120);
    setKeyState(VK_CONTROL, false);
    ASSERT_NE(bildzoom, dialogzoom);
    ansichtpruefen(zoom + "lupe");
    taste(VK_ESCAPE);
    EXPECT_EQ(bildzoom, dialogzoom);
    gleicheansicht(erst.bild, ansichtpruefen(zoom + "escape").bild);
    std::printf("[ Bildlauf ] %s %s: Page Up from the first view: top %d, foot %d; after the resize: top %d, foot %d\n",
                schirmname().c_str(), zoom.empty() ? "start zoom" : "zoom 2.5", bildauf.bild.oben, bildauf.bild.fuss,
                gross.bild.oben, gross.bild.fuss);
  }
}

// How far the picture after differs from the one before moved up (or left)
// by k picture pixels: the share of the dark pixels in the part both show
// that have no dark pixel next to them in the other picture (at scales like
// 1.25 the same line falls on neighbouring pixels).
double abweichung(const Blattbild& vor, const Blattbild& nach, bool senkrecht, int k) {
  const int b = std::min(vor.b, nach.b) - (senkrecht ? 0 : k), z = std::min(vor.z, nach.z) - (senkrecht ? k : 0);
  const int dx = senkrecht ? 0 : k, dy = senkrecht ? k : 0;
  auto in = [&](const Blattbild& r, int x, int y, int sx, int sy) {
    return x >= 0 && y >= 0 && x < b && y < z && r.dunkel[size_t(y + sy) * size_t(r.b) + size_t(x + sx)] != 0;
  };
  auto nahe = [&](const Blattbild& r, int x, int y, int sx, int sy) {
    for (int j = -1; j <= 1; ++j)
      for (int i = -1; i <= 1; ++i)
        if (in(r, x + i, y + j, sx, sy)) return true;
    return false;
  };
  long anders = 0, dunkel = 0;
  for (int y = 0; y < z; ++y)
    for (int x = 0; x < b; ++x) {
      const bool a = in(vor, x, y, dx, dy), n = in(nach, x, y, 0, 0);
      if (!a && !n) continue;
      ++dunkel;
      if (a != n && !(a ? nahe(nach, x, y, 0, 0) : nahe(vor, x, y, dx, dy))) ++anders;
    }
  return dunkel > 0 ? double(anders) / double(dunkel) : 1.0;
}

// Dragging a thumb: it follows the mouse, and the release moves the sheet by
// the drag's share of the thumb's way along the track.
TEST_F(Erstansicht, DaumenZiehen) {
  mitdateistarten();
  zoomen(nutzer, "2.5");
  for (int bar : {SB_VERT, SB_HORZ}) {
    const bool senkrecht = bar == SB_VERT;
    SCOPED_TRACE(senkrecht ? "vertical" : "horizontal");
    const Blattbild vorher = blattbild(std::string("ziehen_vorher_") + (senkrecht ? "v" : "h"));
    Rect rinne{}, daumen{};
    ASSERT_TRUE(scrollBarParts(blattfenster, bar, rinne, daumen));
    const int weg = senkrecht ? (rinne.bottom - rinne.top) - (daumen.bottom - daumen.top)
                              : (rinne.right - rinne.left) - (daumen.right - daumen.left);
    ASSERT_GT(weg, 20);
    const int zug = weg * 3 / 10;
    const Point a{(daumen.left + daumen.right) / 2, (daumen.top + daumen.bottom) / 2};
    auto punkt = [&](int d) { return senkrecht ? Point{a.x, a.y + d} : Point{a.x + d, a.y}; };
    const int stand = senkrecht ? daumen.top : daumen.left;
    user::mouseDown(blattfenster, a);
    for (int i = 1; i <= 4; ++i) {
      user::mouseMove(blattfenster, punkt(zug * i / 4), true);
      processEvents();
      Rect r2{}, d2{};
      ASSERT_TRUE(scrollBarParts(blattfenster, bar, r2, d2));
      EXPECT_NEAR((senkrecht ? d2.top : d2.left) - stand, zug * i / 4, 1) << "the thumb follows the mouse";
    }
    user::mouseUp(blattfenster, punkt(zug));
    processEvents();
    ASSERT_TRUE(scrollBarParts(blattfenster, bar, rinne, daumen));
    EXPECT_NEAR((senkrecht ? daumen.top : daumen.left) - stand, zug, 2) << "the thumb stays where it was let go";
    const Blattbild nachher = blattbild(std::string("ziehen_nachher_") + (senkrecht ? "v" : "h"));
    const int client = senkrecht ? nachher.hoehe : nachher.breite;
    const double spanne = (senkrecht ? blattpixelhoch() : blattpixelbreit()) + 2 * blattabstand - client;
    const double erwartet = double(zug) / weg * spanne;
    // The picture after is the one before moved by the expected amount:
    // the best match near it, and a close one.
    const int mitte = int(std::lround(erwartet * nachher.skala));
    int best = -1;
    double bestwert = 2.0;
    for (int k = std::max(0, mitte - 6); k <= mitte + 6; ++k)
      if (const double a = abweichung(vorher, nachher, senkrecht, k); a < bestwert) {
        best = k;
        bestwert = a;
      }
    const double gemessen = best / nachher.skala;
    std::printf("[ Bildlauf ] %s drag %s by %d of %d: sheet moved %.1f (%.3f differ), expected %.1f\n",
                schirmname().c_str(), senkrecht ? "down" : "right", zug, weg, gemessen, bestwert, erwartet);
    EXPECT_LT(bestwert, 0.05) << "the sheet did not move so: " << nachher.bild;
    EXPECT_NEAR(gemessen, erwartet, 3.0) << nachher.bild;
    if (HasFailure()) saveWindowImage(blattfenster, nachher.bild);
  }
}

}  // namespace
