// Drawing helpers and dimension lines: exact batch-trace transcripts, tick
// steps of the axes, grip pixels, and a picture of every helper for a look by eye.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "platform/dc.h"
#include "platform/textfile.h"
#include "plot/geraetestift.h"
#include "plot/kern.h"
#include "plot/steuertext.h"
#include "plot/texte.h"
#include "plot/zeichenhilfen.h"
#include "testsupport.h"
#include "util/globale.h"
#include "util/schriftslots.h"
#include "util/stifte.h"
#include "util/zahltext.h"

namespace {

tkernzustand& k = kernzustand;
using Zeilen = std::vector<std::string>;
constexpr double pi = std::numbers::pi;

using tvktest::Erwartet;
using tvktest::ressourcen;
using tvktest::werte;
using tvktest::zeilen;

class Hilfen : public ::testing::Test {
 protected:
  void SetUp() override {
    zeichnenaus = false;
    metafileaktiv = false;
    aktdc = nullptr;
    altordner = programmordner;
    programmordner = ressourcen();
    schriftslotserzeugen();
    k.schriftartfest = 0;
    k.plottertextfaktor = 1.0;
    k.plotmodus = 6;
    farbenalt = farbtabelle;
  }
  void TearDown() override {
    if (tracedatei.isOpen()) tracedatei.close();
    k.ausgabegeraet = geraet_bildschirm;
    k.plotmodus = 6;
    if (aktdc) plat::deleteDC(aktdc);
    aktdc = nullptr;
    farbtabelle = farbenalt;
    stifteundregionenfreigeben();
    schriftslotsaufraeumen();
    programmordner = altordner;
  }

  // A trace picture whose world window fills the picture space; the lines
  // written after it go to a file of their own.
  void stapelbeginnen(double x1 = 0, double x2 = 100, double y1 = 0, double y2 = 100) {
    tvktest::stapelbeginnen(dir, x1, x2, y1, y2);
  }
  Zeilen stapelende() { return tvktest::stapelende(dir); }

  tvktest::TempDir dir;
  tvktest::Responder antworten;
  std::string altordner;
  std::array<rcolor_ext, 101> farbenalt;
};

}  // namespace

// ---------------------------------------------------------------- rectangles and bars

TEST_F(Hilfen, RectanglesKeepOrderWhenClosedAndSortWhenOpen) {
  struct Fall {
    int seite;
    double x1, x2, y1, y2;
    Zeilen erwartet;
  };
  const Fall faelle[] = {
      // Closed: the corners in the order passed, right to left here.
      {0, 30, 10, 5, 20, Erwartet()("positn", {30, 5})("join", {10, 5})("join", {10, 20})("join", {30, 20})(
                              "join", {30, 5}).z},
      // Open sides: the corners sorted first, so x1 > x2 and y1 > y2 change nothing.
      {1, 30, 10, 20, 5, Erwartet()("positn", {10, 5})("join", {10, 20})("join", {30, 20})("join", {30, 5}).z},
      {2, 10, 30, 5, 20, Erwartet()("positn", {30, 20})("join", {30, 5})("join", {10, 5})("join", {10, 20}).z},
      {3, 10, 30, 5, 20, Erwartet()("positn", {10, 20})("join", {30, 20})("join", {30, 5})("join", {10, 5}).z},
      {4, 30, 10, 20, 5, Erwartet()("positn", {30, 20})("join", {10, 20})("join", {10, 5})("join", {30, 5}).z},
      {5, 10, 30, 5, 20, {}},
      {-1, 10, 30, 5, 20, {}},
  };
  for (const Fall& f : faelle) {
    stapelbeginnen();
    positn(1, 2);
    tracedatei.close();
    tracedatei.create(dir.file("t.stp"));
    rechteckzeichnen(f.seite, f.x1, f.x2, f.y1, f.y2);
    EXPECT_EQ(stapelende(), f.erwartet) << f.seite;
    if (f.erwartet.empty()) {
      double x, y;
      getposition(x, y);
      EXPECT_NEAR(x, 1, 1e-12);
      EXPECT_NEAR(y, 2, 1e-12);
    }
  }
}

TEST_F(Hilfen, EndBarsStandAcrossBothEnds) {
  stapelbeginnen();
  doppellinie(10, 10, 20, 10, 2);
  doppellinie(10, 10, 20, 10, 0);   // no distance
  doppellinie(10, 10, 20, 10, -1);  // nor a negative one
  doppellinie(5, 5, 5, 5, 2);       // no segment
  EXPECT_EQ(stapelende(), Erwartet()("positn", {10, 8})("join", {10, 12})("positn", {20, 8})("join", {20, 12}).z);
}

TEST_F(Hilfen, EndBarsHaveTheSamePaperLengthOnUnequalScales) {
  // x twice as many world units per paper length as y.
  stapelbeginnen(0, 200, 0, 100);
  doppellinie(10, 10, 10, 20, 4);  // vertical: bars along x
  doppellinie(10, 10, 30, 10, 4);  // horizontal: bars along y
  Zeilen z = stapelende();
  ASSERT_EQ(z.size(), 16u);
  std::vector<double> a = werte(z[1]), b = werte(z[3]), c = werte(z[9]), d = werte(z[11]);
  EXPECT_NEAR(a[0] - b[0], 8, 1e-9);  // 4 x-units to either side
  EXPECT_NEAR(a[1], b[1], 1e-9);
  EXPECT_NEAR(d[1] - c[1], 4, 1e-9);  // the same paper length in y-units
  EXPECT_NEAR(c[0], d[0], 1e-9);
}

// ---------------------------------------------------------------- arrows

TEST_F(Hilfen, ArrowHeadIsAFilledOutlinedTriangleAtTheTarget) {
  farbtabelle[1] = rcolor_ext{9, 8, 7};
  stapelbeginnen();
  positn(0, 0);
  tracedatei.close();
  tracedatei.create(dir.file("t.stp"));
  joinpfeil(10, 0, 2, 0.5, true, false, 200, 100, 50, false);
  EXPECT_EQ(stapelende(), Erwartet()("join", {10, 0}).kopf(8, -0.5, 8, 0.5, 10, 0, true, "200 100 50").z);
  EXPECT_EQ(farbtabelle[1], (rcolor_ext{9, 8, 7}));  // entry 1 gets its colour back
  double x, y;
  getposition(x, y);
  EXPECT_NEAR(x, 10, 1e-12);
  EXPECT_NEAR(y, 0, 1e-12);
}

TEST_F(Hilfen, ArrowEdgeCases) {
  struct Fall {
    const char* name;
    double laenge;
    double zx, zy;
    bool begrenzen, startstrich, umriss;
    Zeilen erwartet;
    double endx, endy;
  };
  const Fall faelle[] = {
      {"length 0: the line only", 0, 10, 0, false, false, true, Erwartet()("join", {10, 0}).z, 10, 0},
      {"target on the start: no head", 2, 0, 0, false, false, true, Erwartet()("join", {0, 0}).z, 0, 0},
      // A line of 1 with a head of 2: limited, the base lies on the start...
      {"limited", 2, 1, 0, true, false, false,
       Erwartet()("join", {1, 0}).kopf(0, -0.25, 0, 0.25, 1, 0, false).z, 1, 0},
      // ...unlimited, it reaches back past it.
      {"unlimited", 2, 1, 0, false, false, false,
       Erwartet()("join", {1, 0}).kopf(-1, -0.5, -1, 0.5, 1, 0, false).z, 1, 0},
      // A start bar without outline leaves the point at the bar's second end.
      {"start bar", 2, 0, 10, false, true, false,
       Erwartet()("join", {0, 10})("positn", {0.5, 0})("join", {-0.5, 0}).kopf(0.5, 8, -0.5, 8, 0, 10, false).z,
       -0.5, 0},
  };
  for (const Fall& f : faelle) {
    stapelbeginnen();
    positn(0, 0);
    tracedatei.close();
    tracedatei.create(dir.file("t.stp"));
    joinpfeil(f.zx, f.zy, f.laenge, 0.5, f.umriss, f.begrenzen, 0, 0, 0, f.startstrich);
    EXPECT_EQ(stapelende(), f.erwartet) << f.name;
    double x, y;
    getposition(x, y);
    EXPECT_NEAR(x, f.endx, 1e-12) << f.name;
    EXPECT_NEAR(y, f.endy, 1e-12) << f.name;
  }
}

// ---------------------------------------------------------------- arcs

TEST_F(Hilfen, ArcsRunFromTheSmallerAngleWhateverTheOrder) {
  auto bogen = [&](double w1, double w2, int n, int pfeile) {
    stapelbeginnen();
    ellipsenbogen(n, pfeile, true, 50, 50, 20, 10, w1, w2, 3, 0.4, false, 0, 0, 0);
    return stapelende();
  };
  Zeilen vor = bogen(0, pi, 4, 1), rueck = bogen(pi, 0, 4, 1);
  EXPECT_EQ(vor, rueck);
  // The arc from angle 0, four segments, then the last segment again with its head at pi.
  auto p = [](double a) { return std::vector<double>{50 + 20 * std::cos(a), 50 + 10 * std::sin(a)}; };
  ASSERT_GE(vor.size(), 14u);
  EXPECT_EQ(vor[0], "positn");
  EXPECT_EQ(werte(vor[1]), p(0));
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(vor[2 * i], "join");
  EXPECT_EQ(vor[10], "positn");
  EXPECT_NEAR(werte(vor[11])[0], p(3 * pi / 4)[0], 1e-12);
  EXPECT_EQ(vor[12], "join");
  EXPECT_NEAR(werte(vor[13])[0], 30, 1e-12);
  EXPECT_EQ(std::count(vor.begin(), vor.end(), "fuellepoly"), 1);

  Zeilen beide = bogen(0, pi, 10, 3);
  EXPECT_EQ(std::count(beide.begin(), beide.end(), "fuellepoly"), 2);
  // The second head points back along the first segment to angle 0: after
  // the arc (22 lines) and the first head (22 lines).
  ASSERT_GE(beide.size(), 48u);
  EXPECT_EQ(beide[44], "positn");
  EXPECT_NEAR(werte(beide[45])[0], p(pi / 10)[0], 1e-12);
  EXPECT_NEAR(werte(beide[47])[0], 70, 1e-12);

  // Fewer than one segment: nothing, where the step would divide by zero.
  EXPECT_TRUE(bogen(0, pi, 0, 3).empty());
  EXPECT_TRUE(bogen(0, pi, -2, 1).empty());
}

// ---------------------------------------------------------------- grips

TEST_F(Hilfen, GripsCoverTheirPixelsOnTheScreenOnly) {
  const int W = 60, H = 50;
  aktdc = plat::createImageDC(W, H);
  clientlinks = clientoben = 0;
  clientbreite = W;
  clienthoehe = H;
  scrolloffsetx = scrolloffsety = 0;
  grundteiler = zoomteiler = 1.0;
  // One kernel unit per pixel, world units are pixels with y up.
  grinit("", geraet_bildschirm, false, 297.0, 50.0 / 12768.0);
  pspace(0, 1.2, 0, 1);
  map(0, 60, 0, 50);
  setzestiftdirekt(10, 20, 30, 0.3f);
  markezeichnen(5, 5, 20, 20);
  markezeichnen(4, 2, 40.4, 10);
  int schwarz = 0, spalte0 = W, spalte1 = -1, zeile0 = H, zeile1 = -1;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < 30; ++x)
      if (plat::getPixel(aktdc, x, y) == plat::rgb(0, 0, 0)) {
        ++schwarz;
        spalte0 = std::min(spalte0, x);
        spalte1 = std::max(spalte1, x);
        zeile0 = std::min(zeile0, y);
        zeile1 = std::max(zeile1, y);
      }
  // Pixel (20, 30): columns x0 .. x0 + 4, rows y0 + 1 .. y0 + 5 with x0 = 18, y0 = 28.
  EXPECT_EQ(schwarz, 25);
  EXPECT_EQ(spalte0, 18);
  EXPECT_EQ(spalte1, 22);
  EXPECT_EQ(zeile0, 29);
  EXPECT_EQ(zeile1, 33);
  int zweite = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 30; x < W; ++x) zweite += plat::getPixel(aktdc, x, y) == plat::rgb(0, 0, 0);
  EXPECT_EQ(zweite, 8);
  // The pen of the caller is back.
  EXPECT_EQ(stiftfarbe, (rcolor_ext{10, 20, 30}));
  EXPECT_FLOAT_EQ(stiftbreite, 0.3f);

  // Another device, or a point beyond the kernel's range: nothing.
  k.ausgabegeraet = geraet_drucker;
  markezeichnen(5, 5, 50, 40);
  k.ausgabegeraet = geraet_bildschirm;
  markezeichnen(5, 5, 1e300, 40);
  for (int y = 0; y < 20; ++y)
    for (int x = 40; x < W; ++x) ASSERT_NE(plat::getPixel(aktdc, x, y), plat::rgb(0, 0, 0));

  stapelbeginnen();
  markezeichnen(5, 5, 50, 50);
  EXPECT_TRUE(stapelende().empty());
}

// ---------------------------------------------------------------- axes

namespace {

Zeilen texte(const Zeilen& z, const std::string& schluessel) {
  Zeilen r;
  for (size_t i = 0; i + 1 < z.size(); i += 2)
    if (z[i] == schluessel) r.push_back(z[i + 1]);
  return r;
}

}  // namespace

TEST_F(Hilfen, AxisStepsFollowTheWindowExtent) {
  struct Fall {
    double bis;
    bool xachse;
    double schritt;
  };
  const Fall faelle[] = {
      {7.3, true, 1.0}, {4.9, true, 0.5}, {5.5, false, 0.5}, {5.5, true, 1.0},
      {0.012, true, 0.001}, {0.012, false, 0.002}, {1.5, true, 0.1}, {1.5, false, 0.2},
      {350, true, 50}, {3500, false, 500},
  };
  for (const Fall& f : faelle) {
    stapelbeginnen(0, f.bis, 0, f.bis);
    ctrmag(0.001);  // labels too small to widen the x step
    if (f.xachse)
      zeichnexachse("");
    else
      zeichneyachse("");
    // Each tick starts with its point and a line feed (halbzeile on the y axis).
    Zeilen z = stapelende();
    std::vector<double> t;
    for (size_t i = 0; i + 3 < z.size(); i += 2)
      if (z[i] == "positn" && z[i + 2] == "linefd") t.push_back(werte(z[i + 1])[f.xachse ? 0 : 1]);
    ASSERT_GE(t.size(), 2u) << f.bis;
    EXPECT_NEAR(t[1] - t[0], f.schritt, 1e-12 * f.bis) << f.bis << (f.xachse ? " x" : " y");
  }
}

TEST_F(Hilfen, AxisTicksIncludeTheStartAndStopBeforeTheEnd) {
  stapelbeginnen(0, 5, 0, 5);
  ctrmag(0.001);
  tracedatei.close();
  tracedatei.create(dir.file("t.stp"));
  zeichneachsen("Weg", "Kraft");
  Zeilen z = stapelende();
  EXPECT_EQ(texte(z, "tcscen"), (Zeilen{"0", "1", "2", "3", "4", "Kraft"}));
  EXPECT_EQ(texte(z, "tcsend"), (Zeilen{"Weg", "0", "0.5", "1.0", "1.5", "2.0", "2.5", "3.0", "3.5", "4.0", "4.5"}));
  // The axis itself comes first, then a tick of half a line up per label.
  EXPECT_EQ(z[0], "positn");
  EXPECT_EQ(werte(z[1]), (std::vector<double>{0, 0}));
  EXPECT_EQ(z[2], "join");
  EXPECT_EQ(werte(z[3]), (std::vector<double>{5, 0}));
}

TEST_F(Hilfen, AxisLabelsOfLargeAndSmallValues) {
  stapelbeginnen(0, 500000, 0, 0.0004);
  ctrmag(0.001);
  zeichneachsen("", "");
  Zeilen z = stapelende();
  Zeilen x = texte(z, "tcscen"), y = texte(z, "tcsend");
  ASSERT_GE(x.size(), 3u);
  EXPECT_EQ(x[0], "0");
  EXPECT_EQ(x[1], exponenttext(1, 100000.0));
  EXPECT_EQ(x[2], exponenttext(0, 200000.0));
  ASSERT_GE(y.size(), 2u);
  EXPECT_EQ(y[0], "0");
  EXPECT_EQ(y[1], exponenttext(1, 0.00005));
}

TEST_F(Hilfen, AxesDrawNothingInPlotModeFiveOnTheMiniCadDevice) {
  grinit("", geraet_mincad, false, 297.0, 1.0);
  pspace(0, 1, 0, 1);
  map(0, 10, 0, 10);
  positn(3, 4);
  k.plotmodus = 5;
  zeichneachsen("x", "y");
  double x, y;
  getposition(x, y);
  EXPECT_NEAR(x, 3, 1e-9);
  EXPECT_NEAR(y, 4, 1e-9);
}

// ---------------------------------------------------------------- dimension lines

TEST_F(Hilfen, DimensionLineWithEndBarsAndNoLabel) {
  stapelbeginnen();
  ctrmag(20);
  const double a = zeichengroessefaktor() / 2;
  tracedatei.close();
  tracedatei.create(dir.file("t.stp"));
  masslinie(10, 50, 90, 50, 4, 0.5, true, false, 0, 0, 0, true, true, 0, "");
  EXPECT_EQ(stapelende(), Erwartet()("positn", {50, 50})("join", {10, 50})
                              .kopf(14, 51, 14, 49, 10, 50)("positn", {50, 50})("join", {90, 50})
                              .kopf(86, 49, 86, 51, 90, 50)("positn", {10, 50 - a})("join", {10, 50 + a})(
                                  "positn", {90, 50 - a})("join", {90, 50 + a})
                              .z);
  EXPECT_EQ(k.textboxmodus, 6);
}

TEST_F(Hilfen, DimensionLineHeadsAreLimitedToAQuarterOfTheLine) {
  stapelbeginnen();
  masslinie(0, 0, 8, 0, 5, 0.5, false, false, 0, 0, 0, true, false, 0, "");
  Zeilen z = stapelende();
  // Heads of 2 (a quarter of 8): the bases at 2 and 6.
  ASSERT_EQ(z.size(), 2u * 14);
  EXPECT_EQ(werte(z[7]), (std::vector<double>{2, 0.5}));
  EXPECT_EQ(werte(z[21]), (std::vector<double>{6, -0.5}));
}

namespace {

// The label part of a dimension-line transcript: size and direction changes,
// the first line feed after the midpoint and the texts typed.
Zeilen beschriftungsverlauf(const Zeilen& z) {
  Zeilen r;
  size_t nachpfeilen = 0;
  for (size_t i = 0; i + 1 < z.size(); i += 2)
    if (z[i] == "fuellepoly" && z[i + 1] == "0 0 0") nachpfeilen = i + 2;
  bool zeilevorschub = false;
  for (size_t i = nachpfeilen; i + 1 < z.size(); i += 2) {
    const std::string& s = z[i];
    // ctrori makes the font again and records that as a ctrmag of its own.
    if (s == "ctrmag" && i >= 2 && z[i - 2] == "ctrori") continue;
    if (s == "ctrmag" || s == "ctrori" || s == "typecs" || (s == "linefd" && !zeilevorschub)) {
      if (s == "linefd") zeilevorschub = true;
      r.push_back(s + " " + (s == "typecs" ? z[i + 1] : reellzahltextkurz(0, 4, werte(z[i + 1])[0])));
    }
  }
  return r;
}

}  // namespace

TEST_F(Hilfen, DimensionLabelsShrinkTurnOrVanishWhenTheyDoNotFit) {
  const std::string label = "h = 2.50";
  stapelbeginnen();
  ctrmag(20);
  const double w = textmasse(label);
  ctrmag(10);
  const double h10 = zeichengroessefaktor();
  ctrmag(20);
  const double h20 = zeichengroessefaktor();
  ASSERT_GT(w, 4 * h20);  // the cases below rely on a label much longer than high
  tracedatei.close();

  struct Fall {
    const char* name;
    int modus;
    double laenge, pfeil;
    Zeilen erwartet;
  };
  const Fall faelle[] = {
      {"fits, above", 0, w + 1.4 * 2 + 1, 2, {"linefd -0.35", "typecs " + label}},
      {"fits, on the line", 1, w + 2.8 * 2 + 1, 2, {"linefd 0.5", "typecs " + label}},
      {"fits, below", 2, w + 1.4 * 2 + 1, 2, {"linefd 1.5", "typecs " + label}},
      {"shrinks upright", 0, 0.75 * w + 1.4 * 2, 2, {"ctrmag 15", "linefd -0.35", "typecs " + label, "ctrmag 20"}},
      // On the line: too long with 2.8 heads, but fits with 1.4.
      {"fits on retry", 1, w + 1.4 * (w / 2) + 0.01, w / 2, {"linefd 0.5", "typecs " + label}},
      {"shrinks on retry", 1, 0.75 * w + 1.4 * (w / 2), w / 2,
       {"ctrmag 15", "linefd 0.5", "typecs " + label, "ctrmag 20"}},
      {"turns down at size 10", 1, 0.3 * w + 1.4 * w, w,
       {"ctrmag 10", "ctrori -90", "linefd 0.5", "typecs " + label, "ctrori 0", "ctrmag 20"}},
      {"turns up", 0, 0.4 * w + 1.4 * 0.1, 0.1, {"ctrori 90", "linefd 0.5", "typecs " + label, "ctrori 0"}},
      {"turns up, smaller", 2, 0.75 * h20 + 1.4 * 0.1, 0.1,
       {"ctrmag 15", "ctrori 90", "linefd 0.5", "typecs " + label, "ctrori 0", "ctrmag 20"}},
      {"too short above", 0, 0.3 * h20 + 1.4 * 0.1, 0.1, {}},
      {"too short on the line", 1, 0.5 * h10 / 0.8 + 0.01, 0.01, {"ctrmag 10", "ctrmag 20"}},
  };
  for (const Fall& f : faelle) {
    tracedatei.create(dir.file("t.stp"));
    ctrmag(20);
    ctrori(0);
    tracedatei.close();
    tracedatei.create(dir.file("t.stp"));
    masslinie(10, 50, 10 + f.laenge, 50, f.pfeil, 0.5, false, false, 0, 0, 0, false, false, f.modus, label);
    EXPECT_EQ(beschriftungsverlauf(stapelende()), f.erwartet) << f.name;
    EXPECT_EQ(getctrmag(), 20.0) << f.name;
    EXPECT_EQ(getctrori(), 0.0) << f.name;
    EXPECT_EQ(k.textboxmodus, 6) << f.name;
  }
}

TEST_F(Hilfen, TheSecondDimensionLineTurnsItsLabelToTheLine) {
  struct Fall {
    const char* name;
    double x2, y2;
    bool spiegeln, richtext;
    int modus;
    Zeilen erwartet;
  };
  const Fall faelle[] = {
      {"45 degrees", 60, 60, false, false, 0, {"ctrori 45", "linefd -0.35", "typecs a", "ctrori 0"}},
      {"mirrored", 60, 60, true, false, 0, {"ctrori -45", "linefd -0.35", "typecs a", "ctrori 0"}},
      {"rich text on the line", 60, 60, false, true, 1,
       {"ctrori 45", "linefd 0.25", "typecs a", "ctrori 0"}},
      {"plain text on the line", 60, 60, false, false, 1, {"ctrori 45", "linefd 0.5", "typecs a", "ctrori 0"}},
  };
  for (const Fall& f : faelle) {
    stapelbeginnen();
    ctrmag(20);
    tracedatei.close();
    tracedatei.create(dir.file("t.stp"));
    masslinie2(10, 10, f.x2, f.y2, 2, 0.5, false, false, 0, 0, 0, false, false, f.modus, "a", f.spiegeln,
               f.richtext);
    EXPECT_EQ(beschriftungsverlauf(stapelende()), f.erwartet) << f.name;
  }

  // Too long for the line: turned a quarter, and kept readable from below.
  stapelbeginnen();
  ctrmag(20);
  const std::string lang = "\\hLänge\\e = 12.345 m";
  const double w = getrichtextbreite(lang);
  tracedatei.close();
  for (double richtung : {1.0, -1.0}) {
    tracedatei.create(dir.file("t.stp"));
    const double d = 0.3 * w / std::sqrt(2.0) * richtung;
    masslinie2(50, 50, 50 + d, 50 + d, 0.01, 0.5, false, false, 0, 0, 0, false, false, 0, lang, false, true);
    Zeilen v = beschriftungsverlauf(stapelende());
    ASSERT_GE(v.size(), 3u);
    // 45 + 90 and -135 + 90 both come out as -45.
    EXPECT_EQ(v[0], richtung > 0 ? "ctrori 45" : "ctrori -135");
    EXPECT_EQ(v[1], "ctrori -45");
    EXPECT_EQ(v[2], "linefd 0.1");
    EXPECT_EQ(v.back(), "ctrori 0");
    // The rich-text writer types character by character while a code
    // follows, the rest in one piece.
    const Zeilen schrift = {"ctrmag 13", "typecs L", "typecs ä", "typecs n", "typecs g", "typecs e", "ctrmag 20",
                            "typecs  = 12.345 m"};
    EXPECT_TRUE(std::search(v.begin(), v.end(), schrift.begin(), schrift.end()) != v.end())
        << ::testing::PrintToString(v);
  }
}

// ---------------------------------------------------------------- abort test

TEST_F(Hilfen, TheAbortTestIsFalseAwayFromTheScreen) {
  stapelbeginnen();
  EXPECT_FALSE(rechtsklickabbruch());
  tracedatei.close();
}

// ---------------------------------------------------------------- picture

TEST_F(Hilfen, PictureOfEveryHelper) {
  const int W = 1000, H = 750;
  aktdc = plat::createImageDC(W, H);
  clientlinks = clientoben = 0;
  clientbreite = W;
  clienthoehe = H;
  scrolloffsetx = scrolloffsety = 0;
  bildschirmbreite = 1920;
  bildschirmhoehe = 1080;
  // One picture-space unit is the image's height; world units are 1/10 of it.
  grundteiler = zoomteiler = 12768.0 / H;
  ASSERT_TRUE(zeichensatzladen(false, 2, ressourcen() + "STANDARD.STZ"));
  grinit("", geraet_bildschirm, false, 297.0, 1.0);
  pspace(0, 4.0 / 3.0, 0, 1);
  map(0, 400, 0, 300);
  cspace(0, 4.0 / 3.0, 0, 1);
  setzestiftdirekt(0, 0, 0, 0.3f);
  ctrmag(50);

  auto titel = [](double x, double y, const std::string& t) {
    ctrmag(45);
    positn(x, y);
    typecs(t, 1);
    ctrmag(50);
  };

  // Rectangles: closed and each side open.
  titel(5, 290, "rechteckzeichnen 0..4");
  for (int s = 0; s <= 4; ++s) rechteckzeichnen(s, 8 + 24 * s, 26 + 24 * s, 258, 278);
  // End bars.
  titel(130, 290, "doppellinie");
  positn(135, 268);
  join(185, 268);
  doppellinie(135, 268, 185, 268, 6);
  positn(195, 258);
  join(215, 280);
  doppellinie(195, 258, 215, 280, 4);

  // Arrows.
  titel(5, 245, "joinpfeil");
  positn(10, 235);
  joinpfeil(70, 235, 8, 0.5, true, false, 0, 0, 0, false);
  positn(10, 222);
  joinpfeil(70, 222, 10, 0.8, false, false, 220, 30, 30, true);
  positn(80, 215);
  joinpfeil(95, 240, 12, 0.4, true, true, 30, 90, 220, false);
  positn(105, 215);
  joinpfeil(110, 220, 30, 0.5, true, true, 0, 0, 0, false);  // limited to the short line

  // Arcs.
  titel(130, 245, "ellipsenbogen");
  ellipsenbogen(40, 1, true, 160, 215, 25, 15, 0, pi, 6, 0.4, false, 0, 0, 0);
  ellipsenbogen(10, 3, true, 215, 215, 12, 20, -pi / 2, pi / 2, 5, 0.4, false, 0, 120, 0);
  ellipsenbogen(20, 2, false, 160, 215, 10, 6, pi, 2 * pi, 4, 0.4, false, 200, 0, 0);

  // Grips.
  titel(250, 290, "markezeichnen");
  for (int i = 0; i < 4; ++i) markezeichnen(3 + 2 * i, 3 + 2 * i, 260 + 15 * i, 270);

  // Rich texts, plain and on white boxes.
  titel(250, 245, "steuertext");
  farbtabelle[7] = rcolor_ext{190, 210, 230};
  tfillpoly grund;
  initpoly(grund);
  for (auto [x, y] : {std::pair{250.0, 170.0}, {395.0, 170.0}, {395.0, 238.0}, {250.0, 238.0}}) addpoly(grund, x, y);
  fuellepoly(grund, 7);
  positn(255, 228);
  steuertextroh("H\\t2\\eO und m\\h2\\e, \\2b\\e = 30°");
  positn(255, 212);
  steuertextweissroh("Fläche A\\tS\\e = 12 cm\\h2");
  positn(322, 196);
  steuertextweisszentriertroh("zentriert\\h*");
  positn(390, 180);
  steuertextweissrechtsroh("rechts\\t1,2");
  // The box of textrechteck around a text placed with each alignment.
  for (int a = 0; a < 3; ++a) {
    KPointD start;
    std::array<KPointD, 4> e;
    const double x = 270 + 55 * a, y = 150;
    textrechteck(x, y, "Text", a, start, e);
    positn(start.x, start.y);
    typecs("Text", 1);
    positn(e[3].x, e[3].y);
    for (const KPointD& p : e) join(p.x, p.y);
    markezeichnen(3, 3, x, y);
  }

  // Dimension lines: the three label modes, a long label that turns, limited heads.
  titel(5, 190, "masslinie");
  ctrmag(40);
  masslinie(10, 175, 110, 175, 5, 0.5, true, false, 0, 0, 0, true, true, 0, "oben 100");
  masslinie(10, 160, 110, 160, 5, 0.5, true, false, 0, 0, 0, true, true, 1, "auf 100");
  masslinie(10, 148, 110, 148, 5, 0.5, true, false, 0, 0, 0, true, true, 2, "unten 100");
  masslinie(120, 125, 130, 125, 5, 0.5, true, false, 0, 0, 0, true, true, 0, "lang 10.00");
  ctrori(90);
  masslinie(140, 100, 140, 180, 5, 0.5, true, false, 0, 0, 0, true, true, 0, " h = 80.00 ");
  ctrori(0);
  titel(160, 190, "masslinie2");
  ctrmag(40);
  masslinie2(165, 110, 235, 170, 5, 0.5, true, false, 0, 0, 0, true, true, 0, "\\2b\\e-Linie", false, true);
  masslinie2(165, 100, 235, 100, 5, 0.5, true, false, 0, 0, 0, true, true, 1, "d\\t0\\e = 70", false, true);
  masslinie2(245, 100, 245, 130, 4, 0.5, true, false, 0, 0, 0, true, true, 0, "x\\t0\\e = 30.0 m", false, true);

  // Labelled axes in a picture space of their own.
  pspace(0.08, 0.7, 0.06, 0.3);
  map(-2.5, 7.3, 0, 0.012);
  cspace(0, 4.0 / 3.0, 0, 1);
  ctrmag(30);
  setzestiftdirekt(0, 0, 0, 0.2f);
  zeichneachsen("Weg [m]", "Kraft [MN]");
  plotende();
  pspace(0.8, 1.3, 0.06, 0.3);
  map(0, 500000, 5.5, 0);
  cspace(0, 4.0 / 3.0, 0, 1);
  zeichneachsen("gross", "umgekehrt");

  std::filesystem::create_directories(TVK_TEST_OUTPUT);
  const std::string datei = std::string(TVK_TEST_OUTPUT) + "/zeichenhilfen.png";
  EXPECT_TRUE(plat::saveDCImage(aktdc, datei));
  EXPECT_TRUE(antworten.boxes.empty());
  int tinte = 0;
  for (int y = 0; y < H; y += 2)
    for (int x = 0; x < W; x += 2) tinte += plat::getPixel(aktdc, x, y) != plat::rgb(255, 255, 255);
  EXPECT_GT(tinte, 5000);
}
