// Accessors, nodes, hit tests and snapping of drawing objects.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "cadmodel/objekt.h"
#include "plot/kern.h"
#include "plot/texte.h"
#include "testsupport.h"
#include "util/globale.h"
#include "util/schriftslots.h"
#include "util/stifte.h"

namespace {

constexpr int32_t alle = 0xFFFFF;

class Geometrie : public ::testing::Test {
 protected:
  void SetUp() override {
    ucollecstarten();
    grundteiler = 1;
    zoomteiler = 1;
  }
  void TearDown() override { ucollecstarten(); }
};

tobjekt_mincad linie(int32_t tuep, double x1, double y1, double x2, double y2) {
  tobjekt_mincad o;
  o.setzeart(cl_linie_);
  o.ebene = 1;
  *o.linie = tlinie_mincad{x1, y1, x2, y2};
  o.linie->tuep = tuep;
  return o;
}

tobjekt_mincad polygon(std::vector<std::pair<double, double>> p) {
  tobjekt_mincad o;
  o.setzeart(cl_poly_);
  o.ebene = 1;
  for (auto [x, y] : p) o.polyg->pyg.add(x, y);
  return o;
}

}  // namespace

TEST_F(Geometrie, AccessorsAndKindTests) {
  tobjekt_mincad l = linie(0, 0, 0, 0, 5);
  EXPECT_EQ(l.getneigunglinie(), 500);
  EXPECT_TRUE(l.istrichtigelinie());
  l.geloescht = true;
  EXPECT_EQ(l.getx1(), kein_wert);
  EXPECT_FALSE(l.istlinie());
  EXPECT_EQ(polygon({{1, 1}}).getx1(), kein_wert);
  tobjekt_mincad b;
  b.setzeart(cl_bitmap_);
  b.bittmapp->rx = 2;
  b.bittmapp->rb = 7;
  EXPECT_EQ(b.getx2(), 7);
  EXPECT_TRUE(b.istgefuelltesobjekt());
  EXPECT_TRUE(linie(4, 0, 0, 1, 1).istgefuelltesobjekt());
  EXPECT_FALSE(linie(3, 0, 0, 1, 1).istgefuelltesobjekt());
  tobjekt_mincad t;
  t.setzeart(cl_text_);
  t.add_dx_dy(2, 3);
  EXPECT_EQ(t.getx1(), 2);
  EXPECT_EQ(t.gety1(), 3);
}

TEST_F(Geometrie, PenAndColour) {
  tobjekt_mincad t;
  t.setzeart(cl_text_);
  int32_t what = 9;
  float w = 7;
  rcolor_ext c;
  t.aenderestift_farbe(3, 1.5f, {1, 2, 3});
  ASSERT_TRUE(t.getstift_farbe(what, w, c));
  EXPECT_EQ(what, 2);
  EXPECT_EQ(w, 7);  // a text has no pen width
  EXPECT_EQ(c, (rcolor_ext{1, 2, 3}));
  tobjekt_mincad p = polygon({{0, 0}});
  p.aenderestift_farbe(1, 0.7f, {9, 9, 9});
  ASSERT_TRUE(p.getstift_farbe(what, w, c));
  EXPECT_EQ(what, 3);
  EXPECT_EQ(w, 0.7f);
  EXPECT_EQ(c, (rcolor_ext{0, 0, 0}));
  tobjekt_mincad tab;
  tab.setzeart(cl_tabelle_);
  EXPECT_FALSE(tab.getstift_farbe(what, w, c));
  EXPECT_EQ(what, 0);
}

TEST_F(Geometrie, NodesFollowTheDrawingKeySlope) {
  tobjekt_mincad l = linie(0, 0, 0, 10, 0);
  l.setze_x_y_1pkt(2, 12, 3, 0);
  double x = 0, y = 0;
  l.getxyknot(2, x, y);
  EXPECT_EQ(x, 12);
  EXPECT_EQ(y, 3);
  tobjekt_mincad p = polygon({{0, 0}, {1, 0}, {1, 1}});
  p.setze_x_y_1pkt(9, 5, 5, 0);  // no such point: nothing
  p.setze_x_y_1pkt(3, 5, 6, 0);
  p.getxyknot(3, x, y);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 6);
}

TEST_F(Geometrie, HitTestsPerKind) {
  struct Fall {
    const char* name;
    tobjekt_mincad o;
    double x, y;
    bool treffer;
  };
  tobjekt_mincad tab;
  tab.setzeart(cl_tabelle_);
  tab.ebene = 1;
  tab.tabelle->xleg = 10;
  tab.tabelle->yleg = 10;
  tab.tabelle->mybreite = 5;
  tab.tabelle->mysumhoehe = 2;
  tab.tabelle->mygetzeilenhoehe = 1;
  tab.tabelle->anzzeilen = 3;
  tobjekt_mincad bild;  // scaled: painted twice as wide as stored
  bild.setzeart(cl_bitmap_);
  bild.ebene = 1;
  bild.bittmapp->rx = 2;
  bild.bittmapp->ry = 8;
  bild.bittmapp->rb = 5;
  bild.bittmapp->rh = 3;
  bild.bittmapp->setmxmy(2);
  std::vector<Fall> faelle{
      {"scaled picture inside", bild, 4, 6, true},
      {"scaled picture below", bild, 4, 4, false},
      {"line near", linie(0, 0, 0, 50, 0), 25, 0.5, true},
      {"line far", linie(0, 0, 0, 50, 0), 25, 3, false},
      {"rectangle inside", linie(1, 0, 0, 10, 10), 5, 5, true},
      {"filled rectangle on border", linie(2, 0, 0, 10, 10), 10, 5, false},
      {"circle inside", linie(3, 0, 0, 10, 0), 3, 3, true},
      {"circle on the line", linie(3, 0, 0, 10, 0), 0, 10, false},
      {"polygon inside", polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), 5, 5, true},
      {"polygon outside", polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), 15, 5, false},
      {"table inside", tab, 12, 9, true},
      {"table below its rows", tab, 12, 6, false},
  };
  for (const Fall& f : faelle) EXPECT_EQ(f.o.finden(f.x, f.y, 1, 1, 100, 100, alle), f.treffer) << f.name;

  // Its grips sit at the painted corners.
  int32_t seite = 0;
  EXPECT_TRUE(bild.punktfinden(seite, 12, 5, 0.5, 0.5, alle));
  EXPECT_EQ(seite, 2);
  tobjekt_mincad r = linie(2, 0, 0, 10, 10);
  EXPECT_TRUE(r.rechteckliniefinden(seite, 10, 5, 100, 100, alle));
  EXPECT_EQ(seite, 2);
  tobjekt_mincad p = polygon({{0, 0}, {10, 0}, {10, 10}});
  EXPECT_TRUE(p.polyliniefinden(seite, 5, 5, 100, 100, alle));
  EXPECT_EQ(seite, 1);  // the closing side from the last point to the first

  // Layers: invisible, or another layer than the selection layer.
  tobjekt_mincad l2 = linie(1, 0, 0, 10, 10);
  l2.ebene = 2;
  EXPECT_FALSE(l2.finden(5, 5, 1, 1, 100, 100, alle & ~2));
  auswahlebene = 3;
  EXPECT_FALSE(l2.finden(5, 5, 1, 1, 100, 100, alle));
  auswahlebene = 0;
  EXPECT_TRUE(l2.finden(5, 5, 1, 1, 100, 100, alle));
}

TEST_F(Geometrie, InsideARubberBandAndNodes) {
  EXPECT_TRUE(linie(0, 1, 1, 9, 9).istdrin(0, 0, 10, 10, alle));
  EXPECT_TRUE(linie(0, 1, 1, 9, 9).istdrin(10, 10, 0, 0, alle));
  EXPECT_FALSE(linie(0, 0, 1, 9, 9).istdrin(0, 0, 10, 10, alle));
  EXPECT_TRUE(linie(3, 5, 5, 50, 50).istdrin(0, 0, 10, 10, alle));  // circle: its centre

  int32_t nr = 0;
  tobjekt_mincad p = polygon({{0, 0}, {10, 0}, {10, 10}});
  EXPECT_TRUE(p.punktfinden(nr, 10.5, 9.5, 1, 1, alle));
  EXPECT_EQ(nr, 3);
  EXPECT_FALSE(p.punktfinden(nr, 11, 10, 1, 1, alle));

  double xn = 0, yn = 0, abstd = 5;
  tobjekt_mincad l = linie(0, 5, 0, 50, 50);
  EXPECT_FALSE(l.linienendenfinden(xn, yn, abstd, 0, 0, 1, 1, alle));
  l = linie(0, 4.9, 0, 50, 50);
  EXPECT_TRUE(l.linienendenfinden(xn, yn, abstd, 0, 0, 1, 1, alle));
  EXPECT_DOUBLE_EQ(abstd, 4.9);
  EXPECT_EQ(xn, 4.9);
  // A rectangle offers its other corners too.
  abstd = 2;
  EXPECT_TRUE(linie(1, 0, 10, 10, 0).linienendenfinden(xn, yn, abstd, 0.5, 0.5, 1, 1, alle));
  EXPECT_EQ(xn, 0);
  EXPECT_EQ(yn, 0);
}

TEST_F(Geometrie, OutlinesWidenTheBox) {
  struct Fall {
    const char* name;
    tobjekt_mincad o;
    double x1, y1, x2, y2;
  };
  tobjekt_mincad b;
  b.setzeart(cl_bitmap_);
  b.bittmapp->rx = 2;
  b.bittmapp->ry = 8;
  b.bittmapp->rb = 5;
  b.bittmapp->rh = 3;
  b.bittmapp->setmxmy(2);  // drawn twice as wide as stored
  tobjekt_mincad bez;
  bez.setzeart(cl_bezier_);
  bez.bezier->bezarty = 2;
  bez.bezier->xy = {{{0, 2, 4, 6}, {1, 5, 5, 1}}};
  tobjekt_mincad tab;
  tab.setzeart(cl_tabelle_);
  tab.tabelle->xleg = 12;
  tab.tabelle->yleg = 14;
  tab.tabelle->mybreite = 5;
  tab.tabelle->anzzeilen = 2;
  tab.tabelle->mygetzeilenhoehe = 1.5;
  tobjekt_mincad dia;
  dia.setzeart(cl_diagramm_);
  dia.diagramm->links = -2;
  dia.diagramm->oben = 9;
  dia.diagramm->breite = 4;
  dia.diagramm->tiefe = 6;
  const std::vector<Fall> faelle{
      {"line", linie(0, 1, 2, 7, -3), 1, -3, 7, 2},
      {"circle as painted with mx 2, my 1", linie(3, 0, 0, 0, 5), -10, -5, 10, 5},
      {"picture", b, 2, 5, 12, 8},
      {"polygon", polygon({{0, 0}, {6, 1}, {5, 7}}), 0, 0, 6, 7},
      {"Bezier curve", bez, 0, 1, 6, 4},
      {"table", tab, 12, 11, 17, 15},
      {"diagram", dia, -2, 3, 2, 9},
  };
  for (const Fall& f : faelle) {
    double x1 = 1e20, y1 = 1e20, x2 = -1e20, y2 = -1e20;
    ASSERT_TRUE(f.o.getumriss(x1, y1, x2, y2, 2, 1)) << f.name;
    EXPECT_DOUBLE_EQ(x1, f.x1) << f.name;
    EXPECT_DOUBLE_EQ(y1, f.y1) << f.name;
    EXPECT_DOUBLE_EQ(x2, f.x2) << f.name;
    EXPECT_DOUBLE_EQ(y2, f.y2) << f.name;
    tobjekt_mincad g = f.o;
    g.geloescht = true;
    EXPECT_FALSE(g.getumriss(x1, y1, x2, y2, 2, 1)) << f.name;
  }
  double x1 = 0, y1 = 0, x2 = 100, y2 = 100;
  EXPECT_TRUE(linie(0, 1, 2, 7, -3).getumriss(x1, y1, x2, y2, 1, 1));
  EXPECT_EQ(y1, -3);
  EXPECT_EQ(x2, 100);
  EXPECT_FALSE(tobjekt_mincad().getumriss(x1, y1, x2, y2, 1, 1));
}

TEST_F(Geometrie, CircleSegmentsOfThePainted49Gon) {
  tobjekt_mincad k = linie(3, 0, 0, 10, 0);
  struct Fall {
    double x, y;
    int32_t seite;
  };
  // Segment i runs from angle (i - 1) 2pi/49 to i 2pi/49; the top lies in segment 13.
  // A window 10 wide gives a search box of +-0.1.
  for (const Fall& f : {Fall{10, 0.1, 1}, Fall{0, 10, 13}, Fall{-10, 0, 25}, Fall{0, 0, -1}, Fall{20, 0, -1}}) {
    int32_t seite = 0;
    EXPECT_EQ(k.kreisliniefinden(seite, f.x, f.y, 1, 1, 10, 10, alle), f.seite > 0) << f.x << " " << f.y;
    EXPECT_EQ(seite, f.seite);
  }
  double xa = 0, ya = 0, xb = 0, yb = 0;
  k.getkreisseite(13, xa, ya, xb, yb, 1, 1);
  const double d = 2 * std::numbers::pi / 49;
  EXPECT_NEAR(xa, 10 * std::cos(12 * d), 1e-12);
  EXPECT_NEAR(yb, 10 * std::sin(13 * d), 1e-12);
  // A model wider than high: the circle is drawn wider by mx / my.
  k.getkreisseite(1, xa, ya, xb, yb, 2, 1);
  EXPECT_DOUBLE_EQ(xa, 10);
  int32_t seite = 0;
  EXPECT_FALSE(k.kreisliniefinden(seite, 10, 0, 0, 1, 100, 100, alle));
  EXPECT_FALSE(linie(1, 0, 0, 10, 10).kreisliniefinden(seite, 10, 5, 1, 1, 100, 100, alle));
  EXPECT_EQ(seite, -1);
}

namespace {

// Texts are measured by the plotting kernel: a trace picture over the world 0..100.
class TextTreffer : public Geometrie {
 protected:
  void SetUp() override {
    Geometrie::SetUp();
    zeichnenaus = false;
    metafileaktiv = false;
    altordner = programmordner;
    programmordner = tvktest::ressourcen();
    schriftslotserzeugen();
    tracedatei.create(dir.file("t.stp"));
    grinit("", geraet_stapel, false, 297.0, 1.0);
    pspace(0.0, 1.0, 0.0, 1.0);
    map(0.0, 100.0, 0.0, 100.0);
    cspace(0.0, 1.0, 0.0, 1.0);
  }
  void TearDown() override {
    tracedatei.close();
    kernzustand.ausgabegeraet = geraet_bildschirm;
    ctrori(0);
    stifteundregionenfreigeben();
    schriftslotsaufraeumen();
    programmordner = altordner;
    Geometrie::TearDown();
  }
  tvktest::TempDir dir;
  std::string altordner;
};

tobjekt_mincad text(int32_t ausrichtung, float wink) {
  tobjekt_mincad t;
  t.setzeart(cl_text_);
  t.ebene = 1;
  t.texte->x1 = 40;
  t.texte->y1 = 30;
  t.texte->s_s_t = "Wand";
  t.texte->wink = wink;
  t.texte->chsetnr = 7;  // no font there: drawn with slot 0
  setzetextausrichtung(t.texte->mytbits1, ausrichtung);
  return t;
}

}  // namespace

TEST_F(TextTreffer, TextsAreHitInsideTheirTurnedBox) {
  choosecharset(0);
  ctrmag(30);
  const double breite = textmasse("Wand"), zeile = getzeilenhoehe();
  struct Fall {
    int32_t ausrichtung;
    double u, v;  // along the text in widths of it, across in lines
    bool treffer;
  };
  const std::vector<Fall> faelle{
      {0, 0.5, 0.5, true},   {0, -0.5, 0.5, false}, {0, 1.5, 0.5, false}, {0, 0.5, 1.5, false},
      {0, 0.5, -0.5, false}, {1, 0, 0.5, true},     {1, -0.4, 0.5, true},  {1, 0.7, 0.5, false},
      {2, -0.5, 0.5, true},  {2, 0.5, 0.5, false},
  };
  for (float wink : {0.0f, 90.0f, 30.0f})
    for (const Fall& f : faelle) {
      const double a = wink * std::numbers::pi / 180, c = std::cos(a), s = std::sin(a);
      const double x = 40 + f.u * breite * c - f.v * zeile * s, y = 30 + f.u * breite * s + f.v * zeile * c;
      tobjekt_mincad t = text(f.ausrichtung, wink);
      EXPECT_EQ(t.finden(x, y, 1, 1, 100, 100, alle), f.treffer)
          << "angle " << wink << ", alignment " << f.ausrichtung << ", u " << f.u << ", v " << f.v;
      EXPECT_EQ(t.texte->chsetnr, 7);
    }
  // The box of a text turned upright: its line across x, its length along y.
  tobjekt_mincad t = text(0, 90);
  double x1 = 1e20, y1 = 1e20, x2 = -1e20, y2 = -1e20;
  ASSERT_TRUE(t.getumriss(x1, y1, x2, y2, 1, 1));
  EXPECT_NEAR(x1, 40 - 1.1 * zeile, 1e-9);
  EXPECT_NEAR(x2, 40 + 0.3 * zeile, 1e-9);
  EXPECT_LT(y1, 30);
  EXPECT_GT(y2, 30 + breite);
  t.geloescht = true;
  EXPECT_FALSE(t.finden(40, 31, 1, 1, 100, 100, alle));
}
