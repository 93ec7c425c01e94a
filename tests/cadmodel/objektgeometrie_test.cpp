// Accessors, nodes, hit tests and snapping of drawing objects.
#include <gtest/gtest.h>

#include <vector>

#include "cadmodel/objekt.h"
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
  std::vector<Fall> faelle{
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

  int32_t seite = 0;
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
