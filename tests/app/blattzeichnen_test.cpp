// The sheet paint: the exact call transcript of the batch-trace device with
// the plug-in places in their fixed order, the cut marks as a switch, the
// mini-CAD split, the white sheet before the first data set, and the pixels
// of the empty sheet on an image (written to the test picture folder).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/blattglobale.h"
#include "app/blattzeichnen.h"
#include "calc/laermwand.h"
#include "platform/dc.h"
#include "platform/textfile.h"
#include "plot/kern.h"
#include "testsupport.h"
#include "util/globale.h"
#include "util/stifte.h"

using namespace plat;

namespace {

using tvktest::zeilen;

// Each plug-in leaves its name in the transcript.
void marke(const char* name) { stapelzeile(name, ""); }
bool geteilt = false;

void hooksetzen() {
  blatthooks.mincad_zuerstzuletzt = [] { return geteilt; };
  blatthooks.mincad_initgrundwerte = [](const std::string& n) { stapelzeile("initgrundwerte", n); };
  blatthooks.mincad_paint_zuerst = [] { marke("paint_zuerst"); };
  blatthooks.mincad_paint_zuletzt = [] { marke("paint_zuletzt"); };
  blatthooks.mincad_paint = [](int32_t m) { stapelzeile("paint", std::to_string(m)); };
  blatthooks.windlegende = [] { marke("windlegende"); };
  blatthooks.stahlbetonlegende = [] { marke("stahlbetonlegende"); };
  blatthooks.summevlegende = [] { marke("summevlegende"); };
  blatthooks.systemlegende_neu = [] { marke("systemlegende_neu"); };
  blatthooks.systemlegende_alt = [] { marke("systemlegende_alt"); };
  blatthooks.dateinamenlegende = [] { marke("dateinamenlegende"); };
  blatthooks.eingabedaten = [] { marke("eingabedaten"); };
  blatthooks.ergebnislegende = [] { marke("ergebnislegende"); };
}

class Blattzeichnen : public ::testing::Test {
 protected:
  void SetUp() override {
    althooks = blatthooks;
    altordner = programmordner;
    programmordner = std::string(TVK_TEST_DATA) + "/../../resources/";
    keinedaten = 0;
    blattbreite = 420.0;
    blatthoehe = 297.0;
    blatthoehe_bezug = 297.0;
    blattmassstab = 1.0;
    rand_links = 25.0;
    rand_rechts = rand_unten = rand_oben = 8.0;
    weltfenster_x1 = 0.0;
    weltfenster_x2 = 420.0;
    weltfenster_y1 = 0.0;
    weltfenster_y2 = 297.0;
    windowsschriften = 5;
    mitschneidkanten = 5;
    modus_mebgs = 5;
    cad_datei = "blatt.cad";
    for (size_t i = 1; i <= 101; ++i) stifttabelle[i] = {0.2f, 0, 0, 0};
    stifttabelle[1] = {0.25f, 0, 0, 0};
    geteilt = false;
  }
  void TearDown() override {
    blatthooks = althooks;
    programmordner = altordner;
    keinedaten = 1;
    welchegraphik = 0;
    if (tracedatei.isOpen()) tracedatei.close();
  }
  std::vector<std::string> transkript() {
    const std::string datei = dir.file("blatt.stp");
    tracedatei.create(datei, false);
    welchegraphik = geraet_stapel;
    EXPECT_TRUE(blattzeichnen(datei, true));
    tracedatei.close();
    return zeilen(datei);
  }
  // The keywords alone (every second line).
  static std::vector<std::string> woerter(const std::vector<std::string>& z) {
    std::vector<std::string> w;
    for (size_t i = 0; i < z.size(); i += 2) w.push_back(z[i]);
    return w;
  }
  tvktest::TempDir dir;
  tvktest::Responder antwort;
  tblatthooks althooks;
  std::string altordner;
};

}  // namespace

TEST_F(Blattzeichnen, TranskriptDerStapelausgabe) {
  hooksetzen();
  const std::vector<std::string> z = transkript();
  const std::string ganz = " 0.00000000000000E+0000  1.41414141414141E+0000  0.00000000000000E+0000  1.00000000000000E+0000";
  const std::string innen = " 8.41750841750842E-0002  1.38720538720539E+0000  2.69360269360269E-0002  9.73063973063973E-0001";
  const std::string stift = "0 0 0  2.50000000000000E-0001";
  // What the kernel writes for the start of each picture.
  const std::vector<std::string> kernstart = {
      "grinit", " 2.97000000000000E+0002  1.00000000000000E+0000",
      "setstrichelung", "0  5.00000000000000E+0000",
      "ctrmag", " 2.00000000000000E+0001",
      "pspace", " 1.00000000000000E-0001  9.50000000000000E-0001  1.00000000000000E-0001  9.50000000000000E-0001",
      "map", " 0.00000000000000E+0000  1.00000000000000E+0000  0.00000000000000E+0000  1.00000000000000E+0000",
      "positn", "-1.00000000000000E+0001 -1.00000000000000E+0001",
      "cspace", " 0.00000000000000E+0000  1.00000000000000E+0001  0.00000000000000E+0000  1.00000000000000E+0001",
      "ctrori", " 0.00000000000000E+0000",
      "ctrmag", " 2.00000000000000E+0001",
      "newpene", "1",
  };
  std::vector<std::string> soll = kernstart;
  // 420 / 297 = 1.41414...: the whole sheet in millimetres.
  for (const std::string& s : {std::string("setzestift"), stift, std::string("setwindowsschriften"), std::string("5"),
                               std::string("setzestift"), stift, std::string("pspace"), ganz, std::string("cspace"), ganz,
                               std::string("map"),
                               std::string(" 0.00000000000000E+0000  4.20000000000000E+0002  0.00000000000000E+0000  "
                                           "2.97000000000000E+0002"),
                               std::string("dyp_strich"), std::string(" 0.00000000000000E+0000  1.00000000000000E+0000")})
    soll.push_back(s);
  // The page set-up: a picture of its own, the cut marks, the frame inside
  // the margins at twice the pen's width, the world window.
  soll.insert(soll.end(), kernstart.begin(), kernstart.end());
  const std::vector<std::string> rest = {
      "setwindowsschriften", "5",
      "setzestift", stift,
      "pspace", ganz,
      "cspace", ganz,
      "map", " 0.00000000000000E+0000  4.20000000000000E+0002  0.00000000000000E+0000  2.97000000000000E+0002",
      "border", "",
      "dyp_strich", " 0.00000000000000E+0000  1.00000000000000E+0000",
      "pspace", innen,
      "cspace", innen,
      "newpenbreite", " 5.00000000000000E-0001",
      "setzestiftdirekt", "0 0 0  5.00000000000000E-0001",
      "border", "",
      "newpenbreite", " 2.50000000000000E-0001",
      "setzestiftdirekt", stift,
      "pspace", innen,
      "map", " 0.00000000000000E+0000  4.20000000000000E+0002  2.97000000000000E+0002  0.00000000000000E+0000",
      // The boxes and the system drawing in their fixed order.
      "windlegende", "",
      "stahlbetonlegende", "",
      "summevlegende", "",
      "systemlegende_neu", "",
      "dateinamenlegende", "",
      "eingabedaten", "",
      "ergebnislegende", "",
      "setzestift", stift,
      // Without the layer split the mini-CAD paints everything on top.
      "initgrundwerte", dir.file("blatt.stp"),
      "paint", "1",
  };
  soll.insert(soll.end(), rest.begin(), rest.end());
  EXPECT_EQ(z, soll);
}

TEST_F(Blattzeichnen, SchneidkantenSystemartUndMincadTeilung) {
  hooksetzen();
  mitschneidkanten = 6;
  modus_mebgs = 6;
  geteilt = true;
  std::vector<std::string> w = woerter(transkript());
  // From the page set-up's settings on: only the frame inside the margins,
  // the old system drawing, the mini-CAD's lower layers before the boxes and
  // its upper ones after them.
  const auto ab = std::find(w.begin() + 1, w.end(), "grinit") + 10;
  ASSERT_LT(ab - w.begin(), std::ptrdiff_t(w.size()));
  w.erase(w.begin(), ab);
  const std::vector<std::string> soll = {
      "setwindowsschriften", "setzestift", "pspace", "cspace", "map", "dyp_strich",
      "pspace", "cspace", "newpenbreite", "setzestiftdirekt", "border", "newpenbreite", "setzestiftdirekt",
      "pspace", "map",
      "initgrundwerte", "paint_zuerst",
      "windlegende", "stahlbetonlegende", "summevlegende", "systemlegende_alt",
      "dateinamenlegende", "eingabedaten", "ergebnislegende",
      "setzestift", "initgrundwerte", "paint_zuletzt",
  };
  EXPECT_EQ(w, soll);

  // Without any plug-in the sheet still gets its frames.
  blatthooks = tblatthooks{};
  mitschneidkanten = 5;
  w = woerter(transkript());
  EXPECT_EQ(std::count(w.begin(), w.end(), "border"), 2);
  EXPECT_EQ(w.back(), "setzestift");
}

TEST_F(Blattzeichnen, OhneDatensatzBleibtDasBlattLeer) {
  hooksetzen();
  keinedaten = 1;
  EXPECT_TRUE(transkript().empty());
}

TEST_F(Blattzeichnen, LeeresBlattAufEinemBild) {
  // An A3 sheet across at one pixel per 0.5 mm, scrolled 10 pixels into the
  // image so that its edges are inside.
  const int rand = 10, bw = 840, bh = 594;
  const int breite = bw + 2 * rand, hoehe = bh + 2 * rand;
  Hdc dc = createImageDC(breite, hoehe);
  aktdc = dc;
  clientlinks = clientoben = 0;
  clientbreite = breite;
  clienthoehe = hoehe;
  scrolloffsetx = scrolloffsety = -rand;
  bildschirmbreite = breite;
  bildschirmhoehe = hoehe;
  grundteiler = zoomteiler = 12768.0 / bh;
  welchegraphik = geraet_bildschirm;
  stifttabelle[1] = {0.5f, 0, 0, 0};
  EXPECT_TRUE(blattzeichnen("", true));

  std::filesystem::create_directories(TVK_TEST_OUTPUT);
  EXPECT_TRUE(saveDCImage(dc, std::string(TVK_TEST_OUTPUT) + "/blatt_leer.png"));
  const ColorRef weiss = rgb(255, 255, 255);
  auto tinte = [&](int x, int y) {
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (getPixel(dc, x + dx, y + dy) != weiss) return true;
    return false;
  };
  // Sheet edges (the cut marks) and the frame inside the margins: left 25 mm,
  // the others 8 mm.
  const int sl = rand, sr = rand + bw, so = rand, su = rand + bh;
  const int fl = sl + 50, fr = sr - 16, fo = so + 16, fu = su - 16;
  const int mx = breite / 2, my = hoehe / 2;
  for (auto [x, y] : {std::pair{sl, my}, {sr, my}, {mx, so}, {mx, su}, {fl, my}, {fr, my}, {mx, fo}, {mx, fu}})
    EXPECT_TRUE(tinte(x, y)) << x << "," << y;
  // White outside the sheet, between the edges and the frame, and inside.
  for (auto [x, y] : {std::pair{sl - 5, my}, {mx, so - 5}, {sl + 25, my}, {sr - 8, my}, {mx, so + 8}, {mx, my}})
    EXPECT_FALSE(tinte(x, y)) << x << "," << y;
  // The frame is drawn with twice the pen's width of the cut marks.
  auto dicke = [&](int x0, int x1) {
    int n = 0;
    for (int x = x0; x <= x1; ++x) n += getPixel(dc, x, my) != weiss;
    return n;
  };
  EXPECT_GT(dicke(fl - 5, fl + 5), dicke(sl - 5, sl + 5));

  aktdc = nullptr;
  deleteDC(dc);
}
