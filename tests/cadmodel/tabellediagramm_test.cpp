// Tables and diagrams: layout, sorting, the least-squares fit, guarded axes
// and a picture of a table and of every chart kind.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "cadmodel/nutzlast.h"
#include "cadmodel/objekt.h"
#include "cadmodel/objektdatei.h"
#include "platform/dc.h"
#include "plot/geraetestift.h"
#include "plot/kern.h"
#include "plot/texte.h"
#include "testsupport.h"
#include "util/globale.h"
#include "util/schriftslots.h"
#include "util/stifte.h"
#include "util/zahltext.h"

namespace {

using Paare = std::vector<std::pair<double, double>>;

tucollecmesswert diagramm(const Paare& p, int32_t art = 4) {
  tucollecmesswert d;
  d.a.artdesdiagramms = art;
  d.anzwerte = static_cast<int32_t>(p.size());
  for (size_t i = 0; i < p.size(); ++i) {
    d.mwx[i] = p[i].first;
    d.mwy[i] = p[i].second;
  }
  return d;
}

// Paints onto an image DC, one world unit a millimetre of an A4 sheet.
class Bild : public ::testing::Test {
 protected:
  void SetUp() override {
    zeichnenaus = false;
    metafileaktiv = false;
    altordner = programmordner;
    programmordner = tvktest::ressourcen();
    schriftslotserzeugen();
    farbenalt = farbtabelle;
    stiftealt = stifttabelle;
    ucollecstarten();
    aktdc = plat::createImageDC(W, H);
    clientlinks = clientoben = 0;
    clientbreite = W;
    clienthoehe = H;
    scrolloffsetx = scrolloffsety = 0;
    bildschirmbreite = 1920;
    bildschirmhoehe = 1080;
    grundteiler = zoomteiler = 12768.0 / H;
    grinit("", geraet_bildschirm, false, 297.0, 1.0);
    pspace(0, 1.6, 0, 1);
    map(0, 475.2, 0, 297);
    cspace(0, 1.6, 0, 1);
    setzestiftdirekt(0, 0, 0, 0.2f);
    choosecharset(1);
  }
  void TearDown() override {
    if (aktdc) plat::deleteDC(aktdc);
    aktdc = nullptr;
    farbtabelle = farbenalt;
    stifttabelle = stiftealt;
    stifteundregionenfreigeben();
    schriftslotsaufraeumen();
    programmordner = altordner;
  }
  static constexpr int W = 1600, H = 1000;
  tvktest::Responder antworten;
  std::string altordner;
  std::array<rcolor_ext, 101> farbenalt;
  std::array<rstifttype_ext, 102> stiftealt;
};

}  // namespace

// The fit against a least-squares line computed here on its own terms: a y of
// 0 is no measurement; the means take the other values by size, the sums the
// positive ones.
TEST(Diagramm, RegressionAgainstIndependentLeastSquares) {
  const std::vector<Paare> saetze = {
      {{1, 2}, {2, 4}, {3, 6}},
      {{0, 1.5}, {1, 2.1}, {2, 2.4}, {4, 4.8}, {5, 5.1}},
      {{-3, -7.5}, {-1, -2.2}, {0, 0.4}, {2, 4.9}, {4, 9.7}},
      {{-2, 3}, {-1, 0}, {0, -1}, {1, 0}, {2, 3}},  // no linear trend: r = 0
      {{1e6, 1}, {1e6 + 1, 2}, {1e6 + 2, 2.5}, {1e6 + 3, 4.5}},
      {{1, 0}, {2, 4}, {3, 6}, {4, 8}, {5, 0}},
  };
  for (const Paare& p : saetze) {
    tucollecmesswert d = diagramm(p);
    long double sx = 0, sy = 0, sxx = 0, sxy = 0, syy = 0, n = 0;
    for (auto [x, y] : p)
      if (y != 0) {
        sx += x;
        sy += std::fabs(y);
        n += 1;
      }
    for (auto [x, y] : p)
      if (y > 0) {
        sxx += (x - sx / n) * (x - sx / n);
        syy += (y - sy / n) * (y - sy / n);
        sxy += (x - sx / n) * (y - sy / n);
      }
    const long double b = sxy / sxx, a = sy / n - b * sx / n, r = sxy / std::sqrt(sxx * syy);
    ASSERT_TRUE(d.regression()) << p.size();
    EXPECT_NEAR(d.bregre, static_cast<double>(b), 1e-9);
    EXPECT_NEAR(d.aregre, static_cast<double>(a), 1e-6);
    EXPECT_NEAR(d.korrel, static_cast<double>(r), 1e-9);
    EXPECT_EQ(d.nregre, static_cast<int32_t>(n));
  }
  // A value of 0 leaves the line through the others as it is.
  tucollecmesswert g = diagramm({{1, 0}, {2, 4}, {3, 6}, {4, 8}});
  ASSERT_TRUE(g.regression());
  EXPECT_NEAR(g.bregre, 2.0, 1e-12);
  EXPECT_NEAR(g.aregre, 0.0, 1e-12);
  EXPECT_EQ(reellzahltext(1, 3, g.korrel), "1.000");
  EXPECT_EQ(g.nregre, 3);
  EXPECT_EQ(g.regrevorzeichen, 3);
  // No line: too few values, or x or y that do not vary, or none positive.
  for (const Paare& p : std::vector<Paare>{{{1, 2}, {2, 4}},
                                           {{2, 1}, {2, 5}, {2, 9}},
                                           {{1, 3}, {2, 3}, {5, 3}},
                                           {{1, 0}, {2, 0}, {3, 0}},
                                           {{1, 0}, {2, 5}, {3, 0}},
                                           {{1, -1}, {2, -3}, {3, -2}, {4, -6}}}) {
    tucollecmesswert d = diagramm(p);
    EXPECT_FALSE(d.regression()) << p.size();
  }
}

TEST(Diagramm, DefaultsCopySortAndDecimals) {
  tucollecmesswert d;
  EXPECT_EQ(d.anzwerte, 0);
  EXPECT_EQ(d.max_xmesswert, 20.0);
  EXPECT_EQ(d.d_xmesswert, 5.0);
  EXPECT_EQ(d.mwy[4], 5.0);
  EXPECT_TRUE(d.achsenfehler().empty());

  tucollecmesswert q = diagramm({{5, 3}, {6, 1}, {7, 2}, {8, 1}});
  q.sortierenachy();
  EXPECT_EQ((std::vector<double>{q.mwy[0], q.mwy[1], q.mwy[2], q.mwy[3]}), (std::vector<double>{1, 1, 2, 3}));
  EXPECT_EQ((std::vector<double>{q.mwx[0], q.mwx[1], q.mwx[2], q.mwx[3]}), (std::vector<double>{6, 8, 7, 5}));

  q.regression();
  tucollecmesswert z;
  tucollecmesswert::kopieren(z, q);
  EXPECT_TRUE(z.gleich(q));
  EXPECT_EQ(z.bregre, 0.0);  // the fit is not copied

  for (auto [s, n] : std::vector<std::pair<double, int>>{{0.25, 2}, {0.5, 1}, {5, 1}, {0.125, 3}, {0.0001, 4}, {2.2, 1}})
    EXPECT_EQ(stellenvon(s), n) << s;
}

// Axes the paint cannot draw are read as stored (the format's reader takes
// them, the paint leaves them out): a diagram never sinks its file.
TEST(Diagramm, UnusableAxesAreReadAsStored) {
  struct Fall {
    const char* was;
    void (*setze)(tucollecmesswert&);
  };
  const Fall faelle[] = {
      {"d_x 0", [](tucollecmesswert& d) { d.d_xmesswert = 0; }},
      {"d_y negativ", [](tucollecmesswert& d) { d.d_ymesswert = -1; }},
      {"dtiefe 0", [](tucollecmesswert& d) { d.dtiefe = 0; }},
      {"max = min", [](tucollecmesswert& d) { d.max_xmesswert = d.min_xmesswert; }},
      {"xy max_y = min_y",
       [](tucollecmesswert& d) {
         d.a.artdesdiagramms = 3;
         d.max_ymesswert = d.min_ymesswert;
       }},
      {"log ab 0",
       [](tucollecmesswert& d) {
         d.a.logarithmisch = 1;
         d.min_xlogmesswert = 0;
       }},
  };
  for (const Fall& f : faelle) {
    tobjekt_mincad o;
    o.setzeart(cl_diagramm_);
    f.setze(*o.diagramm);
    std::vector<std::string> z;
    objektsatzschreiben(o, z);
    ASSERT_FALSE(z.empty());
    tobjekt_mincad r;
    r.setzeart(cl_diagramm_);
    size_t pos = 1;
    std::string fehler;
    EXPECT_TRUE(objektsatzlesen(r, z, pos, fehler)) << f.was << ": " << fehler;
    EXPECT_TRUE(objektegleich(o, r)) << f.was;

    tklemmbrett ck;
    objektklemmschreiben(o, ck);
    ck.setcountaufnull();
    int32_t art = 0;
    ASSERT_TRUE(ck.getint(art));
    tobjekt_mincad k;
    k.setzeart(cl_diagramm_);
    EXPECT_TRUE(objektklemmlesen(k, ck, 0, 0, fehler)) << f.was << ": " << fehler;
    EXPECT_TRUE(objektegleich(o, k)) << f.was;
  }
  // A sound diagram reads back.
  tobjekt_mincad o;
  o.setzeart(cl_diagramm_);
  std::vector<std::string> z;
  objektsatzschreiben(o, z);
  tobjekt_mincad r;
  r.setzeart(cl_diagramm_);
  size_t pos = 1;
  std::string fehler;
  EXPECT_TRUE(objektsatzlesen(r, z, pos, fehler)) << fehler;
}

TEST(Tabelle, DefaultsAndSort) {
  tucollectabelle t;
  EXPECT_EQ(t.anzspalten, 3);
  EXPECT_EQ(t.anzzeilen, 3);
  EXPECT_EQ(t.tabuberschrift2[0], "[m]");
  EXPECT_EQ(t.tabzeile[2].wert[0], "2/1");
  t.tabzeile[1].tiefe = 3;
  t.tabzeile[1].wert[0] = "a";
  t.tabzeile[2].tiefe = 1;
  t.tabzeile[2].wert[0] = "b";
  t.tabzeile[3].tiefe = 1;
  t.tabzeile[3].wert[0] = "c";
  t.tabzeile[0].tiefe = 99;  // row 0 takes no part
  t.sortieren();
  EXPECT_EQ(t.tabzeile[1].wert[0], "b");
  EXPECT_EQ(t.tabzeile[2].wert[0], "c");
  EXPECT_EQ(t.tabzeile[3].wert[0], "a");
  EXPECT_EQ(t.tabzeile[0].tiefe, 99);
  t.a.stellen = 0;
  EXPECT_EQ(t.zahltext(2.6), "3");
  EXPECT_EQ(t.zahltext(0.145 * 100), "15");  // an exact half as read, though 14.499999999999998 in binary
  EXPECT_EQ(t.zahltext(-0.145 * 100), "-15");
  t.a.stellen = 2;
  EXPECT_EQ(t.zahltext(2.6), "2.60");
}

TEST_F(Bild, TableLayout) {
  tucollectabelle t;
  t.tabuberschrift1 = {"Tiefe", "A", "B", "", "", "", "", ""};
  t.paint();
  EXPECT_GT(t.mysumhoehe, t.myhoehe);
  EXPECT_GT(t.myhoehe, 0.0);
  t.myname = "   ";
  t.paint();
  EXPECT_DOUBLE_EQ(t.mysumhoehe, t.myhoehe);  // no name band
  t.tabuberschrift1.fill("");
  t.tabuberschrift2.fill("");
  t.paint();
  EXPECT_EQ(t.myhoehe, 0.0);
  t.a.mittiefen = 6;
  t.paint();
  EXPECT_EQ(t.breiten[0], 0.00001);
  double summe = 0;
  for (int i = 0; i < t.anzspalten; ++i) summe += t.breiten[static_cast<size_t>(i)];
  EXPECT_NEAR(t.mybreite, summe, 1e-12);
  // Depth-scaled: the body is as deep as the last row; a row out of order
  // is drawn without texts instead of at a negative size.
  t.a.tiefenorientiert = 5;
  t.tabzeile[1].tiefe = 0.5;
  t.tabzeile[2].tiefe = 0.3;
  t.tabzeile[3].tiefe = 3.0;
  t.paint();
  EXPECT_EQ(t.gettabellenhoehe(), 3.0);
  EXPECT_NEAR(getctrmag(), t.rmagtab, 1e-9);
}

TEST_F(Bild, DepthChartNormalisesItsFrameAndBadAxesDoNotHang) {
  tucollecmesswert d;
  d.tiefe = -10;
  d.oben = 0;
  d.paint();
  EXPECT_EQ(d.tiefe, 10.0);
  EXPECT_EQ(d.oben, 10.0);

  const auto beginn = std::chrono::steady_clock::now();
  struct Fall {
    int art, log;
    double dx, dy, dt, minx, maxx, minlog;
  };
  const Fall faelle[] = {
      {1, 0, 0, 5, 2, 0, 20, 0.01},     {2, 0, -1, 5, 2, 0, 20, 0.01},   {1, 0, 5, 5, 0, 0, 20, 0.01},
      {1, 0, 5, 5, -2, 0, 20, 0.01},    {1, 0, 5, 5, 2, 3, 3, 0.01},     {1, 1, 5, 5, 2, 0, 20, 0},
      {2, 1, 5, 5, 2, 0, 20, -1},       {1, 1, 5, 5, 2, 0, -5, 0.01},    {3, 0, 0, 5, 2, 0, 20, 0.01},
      {4, 0, 5, 0, 2, 0, 20, 0.01},     {4, 0, 1e-300, 5, 2, 0, 20, 0.01}, {1, 0, 1e-12, 5, 1e-12, 0, 1e6, 0.01},
  };
  for (const Fall& f : faelle) {
    tucollecmesswert g = diagramm({{1, 2}, {5, 4}, {9, 7}}, f.art);
    g.a.logarithmisch = f.log;
    g.d_xmesswert = f.dx;
    g.d_ymesswert = f.dy;
    g.dtiefe = f.dt;
    g.min_xmesswert = f.minx;
    g.max_xmesswert = f.maxx;
    g.min_xlogmesswert = f.minlog;
    g.paint();
  }
  EXPECT_LT(std::chrono::steady_clock::now() - beginn, std::chrono::seconds(30));
  EXPECT_TRUE(antworten.boxes.empty());
}

// A table (fixed rows and depth-scaled) and every chart kind.
TEST_F(Bild, PictureOfTablesAndCharts) {
  tucollectabelle t;
  t.myname = "Bodenschichten";
  t.anzspalten = 4;
  t.anzzeilen = 4;
  t.tabuberschrift1 = {"Tiefe", "Boden", "phi", "gamma", "", "", "", ""};
  t.tabuberschrift2 = {"[m]", "[-]", "[°]", "[kN/m³]", "", "", "", ""};
  const char* boden[] = {"Auffüllung", "Sand", "Kies", "Ton"};
  const double tiefen[] = {8, 25, 27, 45};  // the third row is too low for full-size texts
  for (int j = 1; j <= 4; ++j) {
    t.tabzeile[static_cast<size_t>(j)].tiefe = tiefen[j - 1];
    t.tabzeile[static_cast<size_t>(j)].wert = {boden[j - 1], std::to_string(25 + 2 * j), std::to_string(17 + j),
                                               "", "", "", "", ""};
  }
  t.a.rcbez = {255, 230, 150};
  t.setxpos(10);
  t.setypos(250);
  t.paint();
  tucollectabelle s = t;
  s.a.tiefenorientiert = 5;
  s.myname = "tiefenabhängig";
  s.setxpos(10);
  s.setypos(180);
  ctrmag(25);
  s.paint();

  const Paare tiefenwerte = {{3, 5}, {12, 15}, {8, 25}, {15, 40}, {-2, 50}, {18, 65}, {6, 80}, {10, 95}};
  tucollecmesswert balken = diagramm(tiefenwerte, 1);
  balken.min_xmesswert = -5;
  balken.myname = "Balken linear";
  balken.a.mitmesswerten = 5;
  balken.a.balkenbreite = 6;
  balken.dtiefe = 10;
  balken.setxpos(140);
  balken.setypos(270);
  balken.breite = 80;
  balken.tiefe = 100;
  balken.paint();

  const Paare logwerte = {{0.05, 5}, {0.8, 20}, {12, 35}, {300, 50}, {40, 70}, {2, 90}};
  tucollecmesswert bl = diagramm(logwerte, 1);
  bl.a.logarithmisch = 1;
  bl.max_xmesswert = 1000;
  bl.myname = "Balken logarithmisch";
  bl.a.balkenbreite = 6;
  bl.dtiefe = 10;
  bl.setxpos(250);
  bl.setypos(270);
  bl.breite = 80;
  bl.tiefe = 100;
  bl.paint();

  tucollecmesswert ll = bl;
  ll.a.artdesdiagramms = 2;
  ll.a.mitmesswerten = 5;
  ll.a.linienstift = {0.5f, 0, 0, 200};
  ll.myname = "Linie logarithmisch";
  ll.setxpos(360);
  ll.paint();

  const Paare xy = {{1, 2.2}, {2, 3.1}, {3, 5.4}, {4, 5.9}, {5, 8.3}, {6, 8.8}, {7, 11.2}, {8, 12.1}};
  tucollecmesswert x3 = diagramm(xy, 3);
  x3.myname = "x-y";
  x3.max_xmesswert = 10;
  x3.d_xmesswert = 2;
  x3.max_ymesswert = 15;
  x3.d_ymesswert = 2.5;
  x3.setxpos(150);
  x3.setypos(120);
  x3.breite = 90;
  x3.tiefe = 70;
  x3.paint();

  tucollecmesswert x4 = x3;
  x4.a.artdesdiagramms = 4;
  x4.myname = "x-y Ausgleich";
  x4.setxpos(280);
  x4.paint();
  EXPECT_GT(x4.korrel, 0.99);

  tucollecmesswert x0 = diagramm({{4, 1}, {4, 5}, {4, 9}}, 4);
  x0.myname = "x ohne Streuung";
  x0.setxpos(380);
  x0.setypos(120);
  x0.breite = 70;
  x0.tiefe = 70;
  x0.paint();

  std::filesystem::create_directories(TVK_TEST_OUTPUT);
  EXPECT_TRUE(plat::saveDCImage(aktdc, std::string(TVK_TEST_OUTPUT) + "/tabellediagramm.png"));
  int tinte = 0;
  for (int y = 0; y < H; y += 3)
    for (int x = 0; x < W; x += 3) tinte += plat::getPixel(aktdc, x, y) != plat::rgb(255, 255, 255);
  EXPECT_GT(tinte, 5000);
  EXPECT_TRUE(antworten.boxes.empty());
}
