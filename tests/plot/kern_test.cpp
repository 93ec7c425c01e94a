// The plotting kernel: mapping, lines, dashes, thick strokes, clipping and
// fills, through the batch trace (exact transcripts) and an image (pixels).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/dc.h"
#include "platform/metafile.h"
#include "platform/textfile.h"
#include "plot/geraetestift.h"
#include "plot/kern.h"
#include "plot/schraffghost.h"
#include "testsupport.h"
#include "util/globale.h"
#include "util/schriftslots.h"
#include "util/stifte.h"

using namespace plat;

namespace {

constexpr ColorRef schwarz = rgb(0, 0, 0);
constexpr ColorRef weiss = rgb(255, 255, 255);
// One picture-space unit is 300 kernel units, and a kernel unit one pixel.
constexpr double blatt = 300.0 / 12768.0;

using tvktest::zeilen;

// A 400 x 300 image as the screen; after SetUp world units are pixels with y
// pointing up (pixel row = 300 - y) and the pen is one pixel wide and black.
class Kern : public ::testing::Test {
 protected:
  void SetUp() override {
    programmordner = std::string(TVK_TEST_DATA) + "/../../resources/";
    stiftealt_ = stifttabelle;
    farbenalt_ = farbtabelle;
    dc_ = createImageDC(400, 300);
    aktdc = dc_;
    clientlinks = clientoben = 0;
    clientbreite = 400;
    clienthoehe = 300;
    scrolloffsetx = scrolloffsety = 0;
    grundteiler = zoomteiler = 1.0;
    zeichnenaus = metafileaktiv = false;
    aktstift = 1;
    bild(0, 1, 0, 1);
  }
  void TearDown() override {
    kernzustand.ausgabegeraet = geraet_bildschirm;
    kernzustand.ohnepolyclip = 1;
    myschraffghost.init();
    stifttabelle = stiftealt_;
    farbtabelle = farbenalt_;
    aktdc = nullptr;
    deleteDC(dc_);
    stifteundregionenfreigeben();
    schriftslotsaufraeumen();
    zeichenmodus = -32000;
  }

  // A fresh screen picture with the picture space given and world = pixels.
  void bild(double x1, double x2, double y1, double y2) {
    grinit("", geraet_bildschirm, false, 297.0, blatt);
    pspace(x1, x2, y1, y2);
    map(300 * x1, 300 * x2, 300 * y1, 300 * y2);
    cspace(x1, x2, y1, y2);
    setzestiftdirekt(0, 0, 0, 0.01f);
  }
  ColorRef px(int x, int y) { return getPixel(dc_, x, y); }
  void linie(double x1, double y1, double x2, double y2) {
    positn(x1, y1);
    join(x2, y2);
  }

  Hdc dc_ = nullptr;
  std::array<rstifttype_ext, 102> stiftealt_;
  std::array<rcolor_ext, 101> farbenalt_;
};

}  // namespace

TEST_F(Kern, MappingPlacesWorldPointsInThePictureSpace) {
  pspace(0.1, 0.9, 0.2, 0.8);
  map(-5, 5, 10, 30);
  EXPECT_EQ(kernzustand.einheitenfaktor, 300);
  positn(1, 12);
  EXPECT_NEAR(static_cast<double>(kernzustand.aktposition.x), 174.0, 1e-9);  // 6 x 24 + 30
  EXPECT_NEAR(static_cast<double>(kernzustand.aktposition.y), 78.0, 1e-9);   // 2 x 9 + 60
  double x, y;
  getposition(x, y);
  EXPECT_NEAR(x, 1.0, 1e-12);
  EXPECT_NEAR(y, 12.0, 1e-12);
  EXPECT_EQ(kernzustand.bildgrenzen.xmin, 30.0);
  EXPECT_EQ(kernzustand.bildgrenzen.ymax, 240.0);
  const KDevRect& r = kernzustand.bildgeraetrechteck;
  EXPECT_EQ(r.x, 30);
  EXPECT_EQ(r.breite, 241);
  EXPECT_EQ(r.y, 60);  // the upper edge comes from y2: 300 - 240
  EXPECT_EQ(r.hoehe, 181);

  map(2, 2, 0, 5);
  EXPECT_DOUBLE_EQ(kernzustand.weltfenster.x2, 2.01);
  double a, b, c, d;
  getmap(a, b, c, d);
  EXPECT_EQ(b, 2.0);
  EXPECT_TRUE(std::isfinite(kernzustand.weltmassstab.x));
}

TEST_F(Kern, ClientPixelsTurnBackIntoWorldPoints) {
  EXPECT_DOUBLE_EQ(pixelinweltx(120, 1.0, 0.0), 120.0);
  EXPECT_DOUBLE_EQ(pixelinwelty(100, 1.0, 0.0), 200.0);
  EXPECT_DOUBLE_EQ(pixelinweltx(60, 2.0, 0.0), 120.0);
}

TEST_F(Kern, EmptySpacesAndFactorsDoNotDivideByZero) {
  pspace(0.5, 0.5, 0.5, 0.5);
  positn(3, 4);
  double x, y;
  getposition(x, y);
  EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));
  EXPECT_TRUE(std::isfinite(pixelinweltx(10, 1.0, 0.0)));
  double mx = 7, my = 8;
  getmassstab(mx, my);
  EXPECT_EQ(mx, 7.0);  // no scale of an empty picture space
  join(5, 6);          // draws nothing, moves on
  getposition(x, y);
  EXPECT_TRUE(std::isfinite(x));

  zoomteiler = 0.0;
  grinit("", geraet_bildschirm, false, 0.0, 0.0);
  EXPECT_NE(kernzustand.einheitenfaktor, 0);
  EXPECT_TRUE(std::isfinite(kernzustand.bildschirmfaktor));
  EXPECT_TRUE(std::isfinite(kernzustand.kehrteiler));
  map(1e300, 1e300, 0, 1);
  positn(1e300, 0.5);
  join(1e300, 0.7);
  getposition(x, y);
  EXPECT_TRUE(std::isfinite(x));
}

TEST_F(Kern, SolidLinesAreClippedToThePictureSpace) {
  pspace(0.1, 0.9, 0.1, 0.9);
  map(30, 270, 30, 270);
  linie(0, 150, 400, 150);
  EXPECT_EQ(px(20, 150), weiss);
  EXPECT_EQ(px(40, 150), schwarz);
  EXPECT_EQ(px(260, 150), schwarz);
  EXPECT_EQ(px(290, 150), weiss);
  // Far beyond the 32-bit range nothing is drawn, but the point moves.
  linie(100, 100, 1e12, 100);
  EXPECT_EQ(px(200, 200), weiss);
  double x, y;
  getposition(x, y);
  EXPECT_EQ(x, 1e12);
}

// A metafile clips to the picture space as the screen does, also where the
// magnifier's marked area makes it wider than the window.
TEST_F(Kern, MetafileClipsAsTheScreenAlsoBeyondTheWindowWidth) {
  deleteDC(dc_);
  dc_ = createMetafileDC(800, 300);
  aktdc = dc_;
  metafileaktiv = true;
  kernzustand.metafilefaktor = 2.0;
  bild(0, 8.0 / 3, 0, 1);
  pspace(0.1, 2.5, 0.1, 0.9);
  map(30, 750, 30, 270);
  linie(0, 150, 800, 150);
  EXPECT_EQ(px(20, 150), weiss);
  EXPECT_EQ(px(40, 150), schwarz);
  EXPECT_EQ(px(700, 150), schwarz);
  EXPECT_EQ(px(770, 150), weiss);
  aktdc = nullptr;
  EXPECT_NE(closeMetafileDC(dc_).svg.find("clip-path"), std::string::npos);
  metafileaktiv = false;
  kernzustand.metafilefaktor = 1.0;
  dc_ = createImageDC(400, 300);
  aktdc = dc_;
}

TEST_F(Kern, DashOfOneAndAHalfPatternUnitsCarriesItsGapOver) {
  setstrichelung(1, 99.0);  // one pattern unit = 300 / 297 x 99 = 100 pixels
  linie(10, 150, 160, 150);
  EXPECT_EQ(kernzustand.strichphase, 1);
  EXPECT_NEAR(kernzustand.strichrest, 5.0 / 7.0, 1e-9);  // 0.5 of the 0.7 gap left
  for (int x : {11, 75, 138}) EXPECT_EQ(px(x, 150), schwarz) << x;
  for (int x : {141, 159}) EXPECT_EQ(px(x, 150), weiss) << x;

  join(260, 150);  // the rest of the gap (50), then the next dash
  for (int x : {161, 190, 209}) EXPECT_EQ(px(x, 150), weiss) << x;
  for (int x : {211, 258}) EXPECT_EQ(px(x, 150), schwarz) << x;

  // positn starts the pattern again with a full dash.
  linie(10, 100, 160, 100);
  EXPECT_EQ(px(138, 200), schwarz);
  EXPECT_EQ(px(141, 200), weiss);
}

TEST_F(Kern, DashPhaseWrapsAndBorderIgnoresTheDashes) {
  setstrichelung(2, 99.0);
  positn(10, 150);
  kernzustand.strichphase = 32765;
  join(300, 150);
  // Element 32765 (a 0.5 gap) is followed by element 0, a 0.9 dash.
  EXPECT_EQ(px(30, 150), weiss);
  EXPECT_EQ(px(100, 150), schwarz);
  EXPECT_EQ(px(145, 150), schwarz);

  pspace(0.1, 0.9, 0.1, 0.9);
  setstrichelung(1, 10.0);
  border();
  for (int x = 31; x < 270; ++x) ASSERT_EQ(px(x, 270), schwarz) << x;
  for (int y = 31; y < 270; ++y) ASSERT_EQ(px(30, y), schwarz) << y;
}

// A dashed line reaching far outside costs only its visible part: whole
// pattern periods outside are stepped over, and what shows is the same as for
// the visible stretch alone when the line starts whole periods earlier.
TEST_F(Kern, DashedLinesFarOutsideDrawOnlyTheirVisiblePart) {
  setstrichelung(1, 99.0);  // one period: a dash of 130 and a gap of 70 pixels
  linie(10, 150, 260, 150);
  std::vector<ColorRef> kurz;
  for (int x = 0; x < 400; ++x) kurz.push_back(px(x, 150));
  const int32_t phase = kernzustand.strichphase;
  const double rest = kernzustand.strichrest;

  for (int32_t perioden : {5000000, 7}) {
    const double weit = -200.0 * perioden;
    bild(0, 1, 0, 1);
    setstrichelung(1, 99.0);
    linie(10 + weit, 150, 260, 150);
    int anders = 0;
    for (int x = 0; x < 400; ++x) anders += px(x, 150) != kurz[size_t(x)];
    EXPECT_LE(anders, 2) << weit;  // at most a rounded end pixel
    // Two elements a period; the counter wraps at 32766.
    EXPECT_EQ(kernzustand.strichphase, (phase + 2 * int64_t(perioden)) % 32766) << weit;
    EXPECT_NEAR(kernzustand.strichrest, rest, 1e-6) << weit;
  }
  // Leaving far to the right: the visible part as before, and the join ends.
  bild(0, 1, 0, 1);
  setstrichelung(1, 99.0);
  linie(10, 150, 10 + 200.0 * 5e6, 150);
  for (int x = 0; x < 250; ++x) ASSERT_EQ(px(x, 150), kurz[size_t(x)]) << x;
  // A pattern unit far below a pixel ends after a bounded number of dashes.
  setstrichelung(1, 1e-12);
  linie(10, 100, 390, 100);
  setstrichelung(0, 5.0);
}

TEST_F(Kern, ZeroWidthPenDrawsParallelStrokes) {
  stifttabelle[1].penwidth = 0.0f;
  newpene(3);
  EXPECT_EQ(kernzustand.strichzahl, 3);
  dyp_strich(0.0, 10000.0 / 12768.0);  // strokes 5 pixels apart
  EXPECT_NEAR(kernzustand.strichabstand, 5000.0, 1e-6);
  linie(50, 150, 250, 150);
  for (int y : {145, 150, 155}) EXPECT_EQ(px(150, y), schwarz) << y;
  for (int y : {143, 147, 152, 157}) EXPECT_EQ(px(150, y), weiss) << y;
  // One zig-zag band: up at the end, back along the top, down across the
  // whole start, along the bottom.
  EXPECT_EQ(px(250, 147), schwarz);
  EXPECT_EQ(px(250, 152), weiss);
  EXPECT_EQ(px(50, 147), schwarz);
  EXPECT_EQ(px(50, 152), schwarz);
}

// A run of connected joins goes to the device as one polyline: the picture
// stays that of the single lines, whatever the pen, dash, strokes, ghost mode
// or clip polygon; a wide pen may differ only where its strokes overlap at
// the corners (there the run's stroke is one shape, not two laid over each
// other).
TEST_F(Kern, JoinRunDrawsTheSamePixelsAsSingleLines) {
  struct Fall {
    const char* name;
    float breite;
    int32_t strichel, striche;
    bool geist, klipp;
  };
  const Fall faelle[] = {{"thin", 0.01f, 0, 0, false, false},   {"dash-dot", 0.01f, 2, 0, false, false},
                         {"strokes", 0.0f, 0, 3, false, false}, {"ghost", 0.01f, 0, 0, true, false},
                         {"clip polygon", 0.01f, 1, 0, false, true}, {"wide", 0.1f, 0, 0, false, false}};
  // A star of 12 corners, one corner repeated, one side leaving the image.
  std::vector<std::pair<double, double>> ecken;
  for (int i = 0; i <= 12; ++i) {
    const double r = i % 2 ? 60.0 : 130.0, w = i * 3.14159265358979 / 6.0;
    ecken.push_back({200 + r * std::cos(w), 150 + r * std::sin(w)});
    if (i == 5) ecken.push_back(ecken.back());
  }
  ecken.push_back({450, 320});
  auto bildpunkte = [&](const Fall& f, bool alsrun) {
    aktdc = nullptr;
    deleteDC(dc_);
    stifteundregionenfreigeben();
    dc_ = createImageDC(400, 300);
    aktdc = dc_;
    bild(0, 1, 0, 1);
    if (f.striche > 0) {
      stifttabelle[1].penwidth = 0.0f;
      setzestift(1);
      newpene(f.striche);
      dyp_strich(0.0, 8000.0 / 12768.0);
    } else {
      setzestiftdirekt(0, 0, 0, f.breite);
    }
    setstrichelung(f.strichel, 5.0);
    if (f.klipp) {
      tfillpoly p;
      initpoly(p);
      for (auto [x, y] : {std::pair{60, 20}, {340, 40}, {300, 290}, {90, 250}}) addpoly(p, x, y);
      EXPECT_TRUE(clippoly(p, 1));
    }
    setzeghostmodus(f.geist);
    {
      std::optional<KLinienzug> zug;
      if (alsrun) zug.emplace();
      positn(ecken[0].first, ecken[0].second);
      for (size_t i = 1; i < ecken.size(); ++i) join(ecken[i].first, ecken[i].second);
    }
    setzeghostmodus(false);
    std::vector<ColorRef> v;
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 400; ++x) v.push_back(px(x, y));
    stifttabelle = stiftealt_;
    kernzustand.ohnepolyclip = 1;
    myschraffghost.init();
    return v;
  };
  for (const Fall& f : faelle) {
    const std::vector<ColorRef> einzeln = bildpunkte(f, false), run = bildpunkte(f, true);
    int tinte = 0, anders = 0;
    for (size_t i = 0; i < einzeln.size(); ++i) {
      tinte += einzeln[i] != weiss;
      if (einzeln[i] == run[i]) continue;
      ++anders;
      const double x = double(i % 400), y = 300.0 - double(i / 400);
      double naechste = 1e9;
      for (auto [ex, ey] : ecken) naechste = std::min(naechste, std::hypot(x - ex, y - ey));
      // Two 4-pixel strokes meeting at a star's sharp corner overlap up to
      // about three widths from it.
      EXPECT_TRUE(f.breite >= 0.1f && naechste <= 12.0) << f.name << " at " << x << ", " << y;
    }
    EXPECT_GT(tinte, 500) << f.name;
    if (f.breite < 0.1f) {
      EXPECT_EQ(anders, 0) << f.name;
    }
  }
}

TEST_F(Kern, PenWidthFollowsTheSheetScale) {
  // 5 pixels: width x einheitenfaktor / (bezugslaenge x blattfaktor)
  setzestiftdirekt(0, 0, 255, static_cast<float>(5.0 * 297.0 * blatt / 300.0));
  linie(50, 150, 250, 150);
  int dicke = 0;
  for (int y = 140; y <= 160; ++y) dicke += px(150, y) == rgb(0, 0, 255);
  EXPECT_EQ(dicke, 5);
  EXPECT_EQ(kernzustand.strichzahl, 0);
}

TEST_F(Kern, PrinterPixelsAndTheLastEndPoint) {
  linie(10, 10, 20, 20);
  EXPECT_EQ(kernzustand.letzterendpunkt.x, -32760);  // not kept on the screen

  kernzustand.druckerbreitepx = 400;
  kernzustand.druckerhoehepx = 300;
  kernzustand.druckerbreitemm = 396;
  kernzustand.druckerhoehemm = 297;
  kernzustand.druckmassstab = 1.0;
  kernzustand.druckerseitenverhaeltnis = 1.0;
  grinit("", geraet_drucker, false, 297.0, 1.0);
  EXPECT_EQ(kernzustand.einheitenfaktor, 300);
  pspace(0.1, 0.9, 0.1, 0.9);
  map(30, 270, 30, 270);
  const KDevRect& r = kernzustand.bildgeraetrechteck;
  EXPECT_EQ(r.x, 29);  // printer rectangles get one pixel more on each side
  EXPECT_EQ(r.breite, 243);
  EXPECT_EQ(r.y, 29);
  EXPECT_EQ(r.hoehe, 243);
  setzestiftdirekt(0, 0, 0, 0.001f);
  linie(0, 150, 400, 150);
  EXPECT_EQ(px(100, 149), schwarz);  // x + 1, 300 - y - 1
  EXPECT_EQ(px(100, 150), weiss);
  EXPECT_EQ(px(10, 149), weiss);
  EXPECT_EQ(kernzustand.letzterendpunkt.x, 400);
  EXPECT_EQ(kernzustand.letzterendpunkt.y, 150);
}

TEST_F(Kern, LineClippingMovesEndsOntoTheRectangle) {
  struct Fall {
    int32_t x1, y1, x2, y2;
    bool sichtbar;
    double ex1, ey1, ex2, ey2;  // the exact ends on the boundary
    double toleranz;            // the integer halving drifts off a slanted line
  };
  const Fall faelle[] = {
      {10, 10, 90, 90, true, 10, 10, 90, 90, 0},
      {-50, 10, -10, 90, false, 0, 0, 0, 0, 0},       // wholly left
      {-50, 50, 50, 50, true, 0, 50, 50, 50, 1},      // crosses the left side
      {-50, 50, 150, 50, true, 0, 50, 100, 50, 1},    // crosses both sides
      {50, -40, 50, 140, true, 50, 0, 50, 100, 1},    // both, vertically
      {-20, 50, 50, 130, true, 0, 72.86, 23.75, 100, 2},
      {-50, 80, 20, 150, false, 0, 0, 0, 0, 0},       // passes the corner outside
      {-10, 95, 30, 200, false, 0, 0, 0, 0, 0},       // only the subdivision shows it
  };
  for (const Fall& f : faelle) {
    int32_t x1 = f.x1, y1 = f.y1, x2 = f.x2, y2 = f.y2;
    bool s = linieclippen(x1, x2, y1, y2, 0, 100, 0, 100);
    EXPECT_EQ(s, f.sichtbar) << f.x1 << "," << f.y1;
    if (!f.sichtbar || !s) continue;
    EXPECT_NEAR(x1, f.ex1, f.toleranz) << f.x1 << "," << f.y1;
    EXPECT_NEAR(y1, f.ey1, f.toleranz) << f.x1 << "," << f.y1;
    EXPECT_NEAR(x2, f.ex2, f.toleranz) << f.x1 << "," << f.y1;
    EXPECT_NEAR(y2, f.ey2, f.toleranz) << f.x1 << "," << f.y1;
    for (int32_t v : {x1, y1, x2, y2}) {
      EXPECT_GE(v, 0);
      EXPECT_LE(v, 100);
    }
  }
}

TEST_F(Kern, FillsTakeTheTableColourAndKeepThePen) {
  farbtabelle[3] = {200, 0, 0};
  tfillpoly p;
  initpoly(p);
  for (auto [x, y] : {std::pair{50, 50}, {150, 50}, {150, 150}, {50, 150}}) addpoly(p, x, y);
  ASSERT_EQ(p.anz, 4);
  EXPECT_EQ(p.poly[2].X, 150);
  EXPECT_EQ(p.poly[2].Y, 250);
  fuellepoly(p, 3);
  EXPECT_EQ(px(100, 200), rgb(200, 0, 0));
  EXPECT_EQ(px(30, 200), weiss);
  EXPECT_EQ(px(100, 140), weiss);
  EXPECT_EQ(stiftfarbe, (rcolor_ext{0, 0, 0}));
  linie(20, 100, 180, 100);  // drawn in the pen again, over the fill
  EXPECT_EQ(px(100, 200), schwarz);

  setzeghostmodus(true);
  fuellepoly(p, 3);
  setzeghostmodus(false);
  EXPECT_EQ(px(100, 180), weiss);
}

TEST_F(Kern, AxisModeOnePutsZeroAtTheOrigin) {
  pspace(0.1, 0.9, 0.1, 0.9);
  map(1, 100, 1, 100);
  kernzustand.achsenartx = 1;
  tfillpoly p;
  initpoly(p);
  addpoly(p, 0, 1);
  ASSERT_EQ(p.anz, 1);
  EXPECT_EQ(p.poly[1].X, 30);
  EXPECT_EQ(p.poly[1].Y, 270);
}

TEST_F(Kern, ClipPolygonLimitsLines) {
  tfillpoly p;
  initpoly(p);
  for (auto [x, y] : {std::pair{100, 100}, {200, 100}, {150, 200}}) addpoly(p, x, y);
  tfillpoly zwei;
  initpoly(zwei);
  addpoly(zwei, 0, 0);
  addpoly(zwei, 10, 10);
  EXPECT_TRUE(clippoly(zwei, 1));
  EXPECT_EQ(kernzustand.ohnepolyclip, 1);

  EXPECT_TRUE(clippoly(p, 1));
  EXPECT_EQ(kernzustand.ohnepolyclip, 0);
  EXPECT_TRUE(myschraffghost.clippunktistdrin(150, 150));
  EXPECT_FALSE(myschraffghost.clippunktistdrin(110, 120));  // device points
  linie(20, 120, 280, 120);  // inside from x = 110 to 190
  EXPECT_EQ(px(90, 180), weiss);
  EXPECT_EQ(px(115, 180), schwarz);
  EXPECT_EQ(px(185, 180), schwarz);
  EXPECT_EQ(px(210, 180), weiss);

  pspaceerneuern();  // empties the clip polygon and the region
  EXPECT_EQ(kernzustand.ohnepolyclip, 1);
  linie(20, 110, 280, 110);
  EXPECT_EQ(px(90, 190), schwarz);
}

TEST_F(Kern, CanvasClipRectangleFollowsTheWorldWindow) {
  tmycanvas c;
  c.setcliprect(200, 200, 100, 100);
  linie(20, 150, 280, 150);
  EXPECT_EQ(px(97, 150), weiss);
  EXPECT_EQ(px(120, 150), schwarz);
  EXPECT_EQ(px(180, 150), schwarz);
  EXPECT_EQ(px(203, 150), weiss);
}

TEST_F(Kern, BatchTraceWritesEveryCall) {
  tvktest::TempDir dir;
  tracedatei.create(dir.file("vorspann.stp"), false);
  grinit("", geraet_stapel, false, 297.0, 1.0);
  tracedatei.close();
  EXPECT_EQ(kernzustand.einheitenfaktor, 12768);

  tracedatei.create(dir.file("t.stp"), false);
  stiftfarbe = {1, 2, 3};
  stifttabelle[7] = {0.25f, 4, 5, 6};
  farbtabelle[5] = {10, 20, 30};
  map(0, 10, 0, 5);
  pspace(0.1, 0.9, 0.2, 0.8);
  cspace(0, 1, 0, 1);
  positn(1, 2);
  join(3, -4.5);
  border();
  newpene(1);
  newpenbreite(0.5f);
  dyp_strich(0.1, 0.3);
  setstrichelung(2, 2.5);
  setzestift(7);
  tfillpoly p;
  for (int n = 0; n < 2; ++n) {
    initpoly(p);
    for (double v : {1.0, 2.0, 3.0}) addpoly(p, v, -v);
  }
  EXPECT_EQ(p.anz, 3);  // counted afresh by each initpoly
  EXPECT_TRUE(clippoly(p, 2));
  fuellepoly(p, 5);
  tracedatei.close();

  const std::vector<std::string> erwartet = {
      "map",
      " 0.00000000000000E+0000  1.00000000000000E+0001  0.00000000000000E+0000  5.00000000000000E+0000",
      "pspace",
      " 1.00000000000000E-0001  9.00000000000000E-0001  2.00000000000000E-0001  8.00000000000000E-0001",
      "cspace",
      " 0.00000000000000E+0000  1.00000000000000E+0000  0.00000000000000E+0000  1.00000000000000E+0000",
      "positn",
      " 1.00000000000000E+0000  2.00000000000000E+0000",
      "join",
      " 3.00000000000000E+0000 -4.50000000000000E+0000",
      "border",
      "",
      "newpene",
      "1",
      "newpenbreite",
      " 5.00000000000000E-0001",
      "setzestiftdirekt",
      "1 2 3  5.00000000000000E-0001",
      "dyp_strich",
      " 1.00000000000000E-0001  3.00000000000000E-0001",
      "setstrichelung",
      "2  2.50000000000000E+0000",
      "setzestift",
      "4 5 6  2.50000000000000E-0001",
      "initpoly",
      "",
      "addpoly",
      " 1.00000000000000E+0000 -1.00000000000000E+0000",
      "addpoly",
      " 2.00000000000000E+0000 -2.00000000000000E+0000",
      "addpoly",
      " 3.00000000000000E+0000 -3.00000000000000E+0000",
      "initpoly",
      "",
      "addpoly",
      " 1.00000000000000E+0000 -1.00000000000000E+0000",
      "addpoly",
      " 2.00000000000000E+0000 -2.00000000000000E+0000",
      "addpoly",
      " 3.00000000000000E+0000 -3.00000000000000E+0000",
      "clippoly",
      "2",
      "fuellepoly",
      "10 20 30",
  };
  EXPECT_EQ(zeilen(dir.file("t.stp")), erwartet);
  // Nothing reached the device.
  for (int x = 0; x < 400; x += 7)
    for (int y = 0; y < 300; y += 7) ASSERT_EQ(px(x, y), weiss);
}

TEST_F(Kern, BatchTraceOfGrinit) {
  tvktest::TempDir dir;
  tracedatei.create(dir.file("g.stp"), false);
  grinit("", geraet_stapel, false, 297.0, 1.0);
  tracedatei.close();
  std::vector<std::string> z = zeilen(dir.file("g.stp"));
  ASSERT_GE(z.size(), 4u);
  EXPECT_EQ(z[0], "grinit");
  EXPECT_EQ(z[1], " 2.97000000000000E+0002  1.00000000000000E+0000");
  EXPECT_EQ(z[2], "setstrichelung");
  EXPECT_EQ(z[3], "0  5.00000000000000E+0000");
  // The spaces, the start point and the pen follow in the order of grinit.
  std::vector<std::string> schluessel;
  for (size_t i = 0; i + 1 < z.size(); i += 2) schluessel.push_back(z[i]);
  auto pos = [&](const std::string& s) {
    return std::find(schluessel.begin(), schluessel.end(), s) - schluessel.begin();
  };
  EXPECT_LT(pos("ctrmag"), pos("pspace"));
  EXPECT_LT(pos("pspace"), pos("map"));
  EXPECT_LT(pos("map"), pos("positn"));
  EXPECT_LT(pos("positn"), pos("cspace"));
  EXPECT_LT(pos("cspace"), pos("ctrori"));
  EXPECT_LT(pos("ctrori"), pos("newpene"));
  EXPECT_EQ(schluessel.back() == "newpene" || schluessel.back() == "setzestift", true);
}
