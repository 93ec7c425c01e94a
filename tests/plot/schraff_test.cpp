// The polygon area: point store, geometry, segment clipping (vertex cases and
// concave outlines), outlines and colour fills.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/dc.h"
#include "platform/textfile.h"
#include "plot/geraetestift.h"
#include "plot/kern.h"
#include "plot/schraff.h"
#include "plot/schraffghost.h"
#include "testsupport.h"
#include "util/globale.h"
#include "util/schriftslots.h"
#include "util/stifte.h"

namespace {

using Punkte = std::vector<std::pair<double, double>>;

struct Stueck {
  double x1, y1, x2, y2;
};

// Records the inside pieces instead of drawing them.
class Aufzeichner : public tschraff {
 public:
  // Overriding the drawing call turns the clipper's output into data: the pieces arrive in the
  // order myverbinde hands them over, so the order can be checked along with the coordinates.
  void verbindeab(double x1, double y1, double x2, double y2) override { stuecke.push_back({x1, y1, x2, y2}); }
  std::vector<Stueck> stuecke;
};

template <class T>
void fuelle(T& s, const Punkte& p) {
  // init comes first so that one object can be refilled within a test. Without it the new points
  // would be appended to the old outline.
  s.init();
  for (auto [x, y] : p) s.add(x, y);
}

// A square, a diamond whose side vertices lie on the x axis, a U open at the
// top, a comb of three teeth and an outline with a notch whose tip lies at
// y = 5.
const Punkte quadrat = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
const Punkte raute = {{0, -10}, {10, 0}, {0, 10}, {-10, 0}};
// Area 30 * 30 - 10 * 20 = 700. The centroid height is (900 * 15 - 200 * 20) / 700 = 95 / 7, the
// value the area test expects.
const Punkte u = {{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}};
const Punkte kamm = {{0, 0},   {50, 0},  {50, 20}, {40, 20}, {40, 10}, {30, 10},
                     {30, 20}, {20, 20}, {20, 10}, {10, 10}, {10, 20}, {0, 20}};
// The tip (10, 5) is where two edges meet from above, so a horizontal line at y = 5 touches both
// in their lower end and stays in the area on either side.
const Punkte kerbe = {{0, 0}, {20, 0}, {20, 20}, {10, 5}, {0, 20}};

// Clipping against the polygon works only while kernzustand.ohnepolyclip is 0. The switch is
// global, so the fixture clears it before a test and puts the former value back afterwards;
// otherwise the setting would leak into other tests.
class Schraff : public ::testing::Test {
 protected:
  void SetUp() override {
    alt_ = kernzustand.ohnepolyclip;
    kernzustand.ohnepolyclip = 0;
  }
  void TearDown() override { kernzustand.ohnepolyclip = alt_; }
  uint8_t alt_ = 1;
};

std::string text(const std::vector<Stueck>& s) {
  std::string t;
  for (const Stueck& p : s) {
    // Four %g numbers take at most 13 characters each, as in -1.23457e+308, plus 8 for the
    // punctuation: 60 characters, well inside the buffer.
    char b[128];
    std::snprintf(b, sizeof b, "(%g,%g)-(%g,%g) ", p.x1, p.y1, p.x2, p.y2);
    t += b;
  }
  return t;
}

}  // namespace

// The area is signed: positive counter-clockwise, negative clockwise, while the centroid is the
// same either way. The bow tie's two halves cancel (-4 + 4 = 0), and with area 0 there is no
// centroid to divide out. Repeating the first point at the end adds an edge of length 0 and leaves
// the triangle's area at 6.
TEST_F(Schraff, AreaAndCentroid) {
  struct Fall {
    const char* name;
    Punkte p;
    double flaeche;
    bool hatschwerpunkt;
    double xs, ys;
  };
  // The outline at 1e7 guards the precision. Neighbouring doubles there are about 1.9e-9 apart, so
  // a tolerance of 1e-9 accepts only the exact centroid, although products of three coordinates
  // reach 1e21 and no longer fit a double exactly.
  const std::vector<Fall> faelle = {
      {"square counter-clockwise", quadrat, 100, true, 5, 5},
      {"unit square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, true, 0.5, 0.5},
      {"unit square clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, -1, true, 0.5, 0.5},
      {"closed triangle", {{0, 0}, {4, 0}, {0, 3}, {0, 0}}, 6, true, 4.0 / 3, 1},
      {"L shape", {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}}, 6, true, 1.5, 1},
      {"U shape", u, 700, true, 15, 95.0 / 7},
      {"far from the origin", {{1e7, 1e7}, {1e7 + 1, 1e7}, {1e7 + 1, 1e7 + 1}, {1e7, 1e7 + 1}}, 1, true,
       1e7 + 0.5, 1e7 + 0.5},
      {"collinear", {{0, 0}, {1, 1}, {2, 2}}, 0, false, -7, -7},
      {"bow tie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, 0, false, -7, -7},
      {"empty", {}, 0, false, -7, -7},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    tschraff s;
    fuelle(s, f.p);
    EXPECT_NEAR(s.calcflaeche(), f.flaeche, 1e-9);
    // -7 is a marker: where calcschwerpunkt returns false, both variables must still hold it, so a
    // failed call leaves the caller's values alone.
    double xs = -7, ys = -7;
    EXPECT_EQ(s.calcschwerpunkt(xs, ys), f.hatschwerpunkt);
    EXPECT_NEAR(xs, f.xs, 1e-9);
    EXPECT_NEAR(ys, f.ys, 1e-9);
  }
}

TEST_F(Schraff, PerimeterClosednessAndBoxes) {
  tschraff s;
  fuelle(s, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  // false sums only the edges between stored points, true adds the closing edge: 3 against 4 for
  // the unit square. An outline that repeats its first point already contains that edge, hence 4 +
  // 5 + 3 = 12 with false.
  EXPECT_DOUBLE_EQ(s.calcumfang(false), 3.0);
  EXPECT_DOUBLE_EQ(s.calcumfang(true), 4.0);
  EXPECT_FALSE(s.geschlossen());
  fuelle(s, {{0, 0}, {4, 0}, {0, 3}, {0, 0}});
  EXPECT_TRUE(s.geschlossen());
  EXPECT_DOUBLE_EQ(s.calcumfang(false), 12.0);
  fuelle(s, {{1, 1}, {1, 1}});
  EXPECT_FALSE(s.geschlossen());  // two points never close

  fuelle(s, {{2, 3}, {-1, 7}});
  double a = 0, b = 5, c = 0, d = 5;
  s.getrahmen(a, b, c, d);  // minima a, b; maxima c, d
  EXPECT_EQ(std::vector<double>({a, b, c, d}), std::vector<double>({-1, 3, 2, 7}));
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  // The last argument is taken off the heights: 3 - 10 = -7 becomes ymin. The upper height would
  // be 7 - 10 = -3, but the expected ymax is the larger 0 passed in, so the starting values
  // matter.
  s.minmaxbestimmen(xmin, xmax, ymin, ymax, 10);
  EXPECT_EQ(std::vector<double>({xmin, xmax, ymin, ymax}), std::vector<double>({-1, 2, -7, 0}));
}

// The crossings to the left of the point are counted, and an odd count means inside. The expected
// values fit edges that include their lower end but not their upper one. At (15, 5) in the notched
// outline both tip edges count, plus the left side: 3, inside. At (5, 10) on the square's upper
// edge the left side ends and does not count: 0, outside, unless auchy adds the vertical ray.
TEST_F(Schraff, PointInside) {
  struct Fall {
    const Punkte* p;
    double x, y;
    bool auchy, drin;
    const char* warum;
  };
  const std::vector<Fall> faelle = {
      {&raute, 5, 0, false, true, "the ray passes the vertex (-10, 0): one crossing"},
      {&raute, 0, 0, false, true, "centre"},
      {&raute, 0, 5, false, true, ""},
      {&raute, 9, 9, false, false, "inside the box, outside the outline"},
      {&raute, 11, 0, false, false, "outside the box"},
      {&u, 5, 20, false, true, "left arm"},
      {&u, 15, 20, false, false, "in the gap"},
      {&u, 25, 10, false, true, "the ray runs along the gap's floor"},
      {&u, 15, 5, false, true, "under the gap"},
      {&kerbe, 15, 5, false, true, "the ray touches the notch tip"},
      {&kerbe, 10, 6, false, false, "in the notch"},
      {&kamm, 45, 10, false, true, "the ray runs through three tooth roots"},
      {&kamm, 35, 15, false, false, "between two teeth"},
      {&quadrat, 10, 5, false, true, "right edge: on the box edge the count goes on"},
      {&quadrat, 5, 10, false, false, "upper edge: no crossing left of it"},
      {&quadrat, 5, 10, true, true, "upper edge: the vertical ray finds one"},
      {&quadrat, 10.5, 5, true, false, "outside the box even with auchy"},
  };
  for (const Fall& f : faelle) {
    tschraff s;
    fuelle(s, *f.p);
    EXPECT_EQ(s.punktistdrin(f.x, f.y, f.auchy), f.drin) << f.x << ", " << f.y << ": " << f.warum;
  }
  // Two points enclose nothing, so even a point midway between them is outside, with both rays
  // allowed.
  tschraff zwei;
  fuelle(zwei, {{0, 0}, {10, 10}});
  EXPECT_FALSE(zwei.punktistdrin(5, 5, true));
}

TEST_F(Schraff, DistancesFromTheOutline) {
  tschraff s;
  fuelle(s, quadrat);
  struct Fall {
    double x, y, abstand;
  };
  // Where the foot of the perpendicular falls beyond an edge, the corner decides: (13, 14) is 3
  // and 4 away from (10, 10), so 5. The point (-2, 5) shows that the closing edge counts; without
  // it the nearest corner would be about 5.39 away.
  for (const Fall& f : std::vector<Fall>{{5, 5, 5},
                                         {5, 16, 6},  // far above a short edge: the perpendicular still counts
                                         {13, 14, 5},
                                         {10, 3, 0},
                                         {-2, 5, 2}})
    EXPECT_NEAR(s.calcpunktabstand(f.x, f.y), f.abstand, 1e-12) << f.x << ", " << f.y;

  struct Auf {
    double x, y, eps;
    bool auf;
  };
  for (const Auf& f : std::vector<Auf>{{0, 5, 0.1, true},  // a vertical edge
                                       {0.05, 5, 0.1, true},
                                       {0.2, 5, 0.1, false},
                                       {5, 10.05, 0.1, true},
                                       {15, 10, 0.1, false},  // on the edge's line, beyond its end
                                       {5, 5, 0.1, false},
                                       {10.05, -0.05, 0.1, true}})
    EXPECT_EQ(s.punktliegtaufpoly(f.x, f.y, f.eps), f.auf) << f.x << ", " << f.y;

  EXPECT_TRUE(s.punktistpolypkt(0.05, 0.05, 0.1));
  EXPECT_FALSE(s.punktistpolypkt(0.1, 0, 0.1));  // not closer than eps

  tschraff eins;
  fuelle(eins, {{3, 4}});
  EXPECT_EQ(eins.calcpunktabstand(0, 0), 0.0);
  // Two equal points form an edge of length 0, which has no perpendicular. The distance to the
  // point itself is expected, sqrt(9 + 16) = 5, whereas a single point gives 0.
  fuelle(eins, {{3, 4}, {3, 4}});
  EXPECT_DOUBLE_EQ(eins.calcpunktabstand(0, 0), 5.0);
}

TEST_F(Schraff, WhereASegmentMeetsTheOutline) {
  tschraff s;
  fuelle(s, quadrat);
  struct Fall {
    double x1, y1, x2, y2;
    int32_t code;
    double a, b, c, d;
  };
  // The code tells which ends lie inside: 1 the start, 2 the end, 3 both, 4 neither but with two
  // crossings, 0 neither with fewer than two. Codes 1 and 2 return the part outside the outline,
  // code 4 the stretch between the crossings, so a caller must not treat them alike. With code 0 a
  // single touching point still replaces the start.
  const std::vector<Fall> faelle = {
      {5, 5, 15, 5, 1, 10, 5, 15, 5},     // inside start replaced by the crossing
      {15, 5, 5, 5, 2, 15, 5, 10, 5},     // the outside part up to the outline
      {2, 2, 8, 8, 3, 2, 2, 8, 8},        // both inside
      {-5, 5, 15, 5, 4, 0, 5, 10, 5},     // in edge order
      {-5, -5, 15, 15, 4, 0, 0, 10, 10},  // through two corners: each corner once
      {-5, 5, 5, -5, 0, 0, 0, 5, -5},     // touches a corner: one crossing
      {-5, 20, 15, 20, 0, -5, 20, 15, 20},
  };
  for (const Fall& f : faelle) {
    double a, b, c, d;
    EXPECT_EQ(s.schnittpunkt(f.x1, f.y1, f.x2, f.y2, a, b, c, d), f.code) << f.x1 << ", " << f.y1;
    EXPECT_NEAR(a, f.a, 1e-9);
    EXPECT_NEAR(b, f.b, 1e-9);
    EXPECT_NEAR(c, f.c, 1e-9);
    EXPECT_NEAR(d, f.d, 1e-9);
  }
}

// True means no crossing. Neighbouring edges share a point without counting as one, and neither do
// the comb's edges that lie on a common line. For the bow tie the diagonals (0, 0)-(2, 2) and (2,
// 0)-(0, 2) meet at (1, 1), which is handed back. Fewer than three points also give false, with x
// set to 0, so false alone does not prove a crossing.
TEST_F(Schraff, SelfIntersection) {
  tschraff s;
  double x = -1, y = -1;
  fuelle(s, quadrat);
  EXPECT_TRUE(s.keineueberschneidung(x, y));
  fuelle(s, kamm);
  EXPECT_TRUE(s.keineueberschneidung(x, y));
  fuelle(s, {{0, 0}, {2, 2}, {2, 0}, {0, 2}});
  EXPECT_FALSE(s.keineueberschneidung(x, y));
  EXPECT_NEAR(x, 1.0, 1e-12);
  EXPECT_NEAR(y, 1.0, 1e-12);
  fuelle(s, {{0, 0}, {2, 2}});
  EXPECT_FALSE(s.keineueberschneidung(x, y));
  EXPECT_EQ(x, 0.0);
}

TEST_F(Schraff, EditingThePoints) {
  tschraff s;
  fuelle(s, {{0, 0}, {1, 0}, {1, 1}});
  EXPECT_FALSE(s.knotenloeschen(2));  // an outline keeps 3 points
  s.add(0, 1);
  EXPECT_FALSE(s.knotenloeschen(0));
  EXPECT_FALSE(s.knotenloeschen(5));
  // Removing (1, 0) moves the later points down by one: entry 2 becomes (1, 1) and the last point
  // (0, 1) is now entry 3.
  EXPECT_TRUE(s.knotenloeschen(2));
  EXPECT_EQ(s.getanz(), 3);
  EXPECT_EQ(s.getxwert(2), 1.0);
  EXPECT_EQ(s.getywert(2), 1.0);
  EXPECT_EQ(s.getywert(0), 1.0);  // entry 0 mirrors the new last point

  fuelle(s, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  // The new point goes in at the given index, halfway between that entry and the one before it.
  // For index 1 the one before is entry 0, the copy of the last point (0, 1), which gives (0, 0.5)
  // without a special case.
  EXPECT_TRUE(s.knotenhinzufuegen(1));  // the middle of the closing edge
  EXPECT_EQ(s.getanz(), 5);
  EXPECT_EQ(s.getxwert(1), 0.0);
  EXPECT_EQ(s.getywert(1), 0.5);
  EXPECT_EQ(s.getxwert(2), 0.0);
  EXPECT_EQ(s.getywert(2), 0.0);
  EXPECT_EQ(s.getywert(5), 1.0);
  EXPECT_TRUE(s.knotenhinzufuegen(3));
  EXPECT_EQ(s.getxwert(3), 0.5);
  EXPECT_EQ(s.getywert(3), 0.0);
  EXPECT_FALSE(s.knotenhinzufuegen(7));
  EXPECT_FALSE(s.knotenhinzufuegen(0));

  tschraff voll;
  for (int i = 0; i < tschraff::maxanz; ++i) voll.add(i, 0);
  EXPECT_FALSE(voll.knotenhinzufuegen(2));
  EXPECT_EQ(voll.add(1, 1), 0);
  EXPECT_TRUE(voll.setzeanz(6000));  // held to 5000
  EXPECT_EQ(voll.getanz(), 5000);
  // A negative count is held to 0 and, like one that is too large, still reported as success. The
  // return value therefore does not tell whether the count was changed.
  EXPECT_TRUE(s.setzeanz(-3));
  EXPECT_EQ(s.getanz(), 0);
  EXPECT_TRUE(s.setzeanz(9));  // grows; new entries 0
  EXPECT_EQ(s.getxwert(9), 0.0);
  s.setzexwert(9, 4);
  s.setzeywert(10, 4);  // outside: ignored
  EXPECT_EQ(s.getxwert(9), 4.0);
  EXPECT_EQ(s.getywert(10), 0.0);
}

TEST_F(Schraff, MovingTurningMirroringAndArcs) {
  tschraff s;
  fuelle(s, {{1, 0}, {3, 2}});
  // Clockwise by 90 degrees takes (x, y) to (y, -x): (1, 0) to (0, -1) and (3, 2) to (2, -3). If
  // entry 0 stayed behind, the closing edge would start at the old place.
  s.drehen(0, 0, 90);  // clockwise with y up
  EXPECT_NEAR(s.getxwert(1), 0, 1e-15);
  EXPECT_NEAR(s.getywert(1), -1, 1e-15);
  EXPECT_NEAR(s.getxwert(0), 2, 1e-15);  // entry 0 turns along
  EXPECT_NEAR(s.getywert(0), -3, 1e-15);

  fuelle(s, {{3, 4}});
  // The first two arguments are the extent, not the axis: x becomes 10 - x, so 3 turns into 7 and
  // the axis lies at 5. Mode 1 mirrors x, 2 mirrors y, 0 both, and another value such as 5 changes
  // nothing.
  s.spiegeln(10, 0, 1);
  EXPECT_EQ(s.getxwert(1), 7.0);
  EXPECT_EQ(s.getywert(1), 4.0);
  s.spiegeln(10, 6, 2);
  EXPECT_EQ(s.getxwert(1), 7.0);
  EXPECT_EQ(s.getywert(1), 2.0);
  s.spiegeln(10, 6, 0);
  EXPECT_EQ(s.getxwert(1), 3.0);
  EXPECT_EQ(s.getywert(1), 4.0);
  s.spiegeln(10, 6, 5);
  EXPECT_EQ(s.getxwert(1), 3.0);
  s.add_dx_dy(1, -1);
  EXPECT_EQ(s.getxwert(1), 4.0);
  EXPECT_EQ(s.getywert(1), 3.0);

  const double pi = 3.14159265358979323846;
  const Punkte kreis = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 0}};
  // Both orders of the angles must give the same counter-clockwise points. Four segments need five
  // points, as the full circle stores its start again at the end.
  for (auto [a, e] : {std::pair{0.0, 2 * pi}, {2 * pi, 0.0}}) {
    s.makekreis(0, 0, 1, 1, a, e, 4);
    ASSERT_EQ(s.getanz(), 5);
    for (int i = 1; i <= 5; ++i) {
      EXPECT_NEAR(s.getxwert(i), kreis[i - 1].first, 1e-12);
      EXPECT_NEAR(s.getywert(i), kreis[i - 1].second, 1e-12);
    }
  }
  s.makekreis(5, 5, 2, 1, 0, pi, 0);  // no segments: the start point alone
  EXPECT_EQ(s.getanz(), 1);
  EXPECT_EQ(s.getxwert(1), 7.0);
  s.makekreis(0, 0, 1, 1, 0, pi, 100000);
  EXPECT_EQ(s.getanz(), 5000);  // no more points than the store holds
}

// Each row: the outline, the segment and the inside pieces in ascending x
// (ascending y for a vertical segment).
TEST_F(Schraff, ClippingASegment) {
  struct Fall {
    const char* warum;
    const Punkte* p;
    Stueck s;
    std::vector<Stueck> stuecke;
  };
  // Lines along an edge follow one rule: they are drawn where the area lies above them and dropped
  // where it lies below, so two areas sharing an edge would not both draw it. Pieces that meet in
  // a point stay separate, as at the notch tip (10, 5). For the diagonal entering at (10, 0), y =
  // 5 - x / 2 meets the edge y = x + 10 at x = -10/3, y = 20/3.
  const std::vector<Fall> faelle = {
      {"concave: two pieces", &u, {-5, 20, 35, 20}, {{0, 20, 10, 20}, {20, 20, 30, 20}}},
      {"either direction alike", &u, {35, 20, -5, 20}, {{0, 20, 10, 20}, {20, 20, 30, 20}}},
      {"start inside", &u, {5, 5, 50, 5}, {{5, 5, 30, 5}}},
      {"end inside", &u, {50, 5, 25, 5}, {{25, 5, 30, 5}}},
      {"wholly inside", &u, {2, 2, 8, 5}, {{2, 2, 8, 5}}},
      {"wholly outside", &u, {40, 5, 50, 5}, {}},
      {"in the gap", &u, {12, 20, 18, 20}, {}},
      {"along the gap's floor (area below)", &u, {-5, 10, 35, 10}, {{0, 10, 10, 10}, {20, 10, 30, 10}}},
      {"along the lower edge (area above)", &u, {-5, 0, 35, 0}, {{0, 0, 30, 0}}},
      {"along the upper edges (area below)", &u, {-5, 30, 35, 30}, {}},
      {"through two vertices", &raute, {-15, 0, 15, 0}, {{-10, 0, 10, 0}}},
      {"vertical through two vertices", &raute, {0, 15, 0, -15}, {{0, -10, 0, 10}}},
      {"diagonal across", &raute, {-15, 5, 15, -5}, {{-7.5, 2.5, 7.5, -2.5}}},
      {"diagonal entering at a vertex", &raute, {20, -5, -20, 15}, {{-10.0 / 3, 20.0 / 3, 10, 0}}},
      {"along an edge (area on the left)", &raute, {-5, -15, 15, 5}, {{0, -10, 10, 0}}},
      {"touching a vertex from below", &raute, {-15, 10, 15, 10}, {}},
      {"touching a vertex from above", &raute, {-15, -10, 15, -10}, {}},
      {"starting on a vertex", &raute, {-10, 0, 20, 0}, {{-10, 0, 10, 0}}},
      {"through the notch tip", &kerbe, {-5, 5, 25, 5}, {{0, 5, 10, 5}, {10, 5, 20, 5}}},
      {"across three teeth", &kamm, {-5, 15, 55, 15}, {{0, 15, 10, 15}, {20, 15, 30, 15}, {40, 15, 50, 15}}},
      {"through the tooth roots", &kamm, {-5, 10, 55, 10}, {{0, 10, 10, 10}, {20, 10, 30, 10}, {40, 10, 50, 10}}},
      {"diagonal through root corners", &kamm, {-10, -10, 60, 60}, {{0, 0, 10, 10}}},
      {"a point inside", &kamm, {5, 5, 5, 5}, {{5, 5, 5, 5}}},
      {"a point outside", &kamm, {15, 15, 15, 15}, {}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.warum);
    Aufzeichner a;
    fuelle(a, *f.p);
    // True means the clip polygon has dealt with the segment, not that something was drawn; the
    // rows without pieces return true as well.
    ASSERT_TRUE(a.myverbinde(f.s.x1, f.s.y1, f.s.x2, f.s.y2));
    // The sizes must agree before the loop runs, or it would index past the recorded pieces.
    ASSERT_EQ(a.stuecke.size(), f.stuecke.size()) << text(a.stuecke);
    for (size_t i = 0; i < f.stuecke.size(); ++i) {
      EXPECT_NEAR(a.stuecke[i].x1, f.stuecke[i].x1, 1e-12) << text(a.stuecke);
      EXPECT_NEAR(a.stuecke[i].y1, f.stuecke[i].y1, 1e-12) << text(a.stuecke);
      EXPECT_NEAR(a.stuecke[i].x2, f.stuecke[i].x2, 1e-12) << text(a.stuecke);
      EXPECT_NEAR(a.stuecke[i].y2, f.stuecke[i].y2, 1e-12) << text(a.stuecke);
    }
  }
}

TEST_F(Schraff, NoClipPolygonMeansNothingIsDone) {
  Aufzeichner a;
  fuelle(a, u);
  kernzustand.ohnepolyclip = 1;
  // False means that no clip polygon applies, because the switch is off here or because the
  // outline has fewer than three points below. Nothing has been passed to verbindeab in that case.
  EXPECT_FALSE(a.myverbinde(-5, 20, 35, 20));
  kernzustand.ohnepolyclip = 0;
  Aufzeichner zwei;
  fuelle(zwei, {{0, 0}, {1, 1}});
  EXPECT_FALSE(zwei.myverbinde(-5, 0.5, 5, 0.5));
  EXPECT_TRUE(a.myverbinde(NAN, 0, 5, 5));  // done, nothing drawn
  EXPECT_TRUE(a.stuecke.empty());
  EXPECT_TRUE(zwei.stuecke.empty());

  myschraffghost.init();
  kernzustand.ohnepolyclip = 1;
  // Without an active clip polygon nothing is excluded, so even a point far away counts as inside.
  // This is the opposite of punktistdrin, which returns false for too few points.
  EXPECT_TRUE(myschraffghost.clippunktistdrin(1e9, 1e9));
  kernzustand.ohnepolyclip = 0;
  EXPECT_TRUE(myschraffghost.clippunktistdrin(1e9, 1e9));  // fewer than 3 points
  fuelle(myschraffghost, {{0, 0}, {10, 0}, {0, 10}});
  EXPECT_FALSE(myschraffghost.clippunktistdrin(9, 9));
  EXPECT_TRUE(myschraffghost.clippunktistdrin(2, 2));
  // myschraffghost is shared by the whole program, so its points must not outlive the test.
  myschraffghost.init();
}

TEST_F(Schraff, PointStoreHoldsAtMost5000Points) {
  tschraff s;
  // add returns the new number of points, which is also the index of the point just stored; 0 is
  // free to mean that the store is full.
  for (int i = 1; i <= tschraff::maxanz; ++i) ASSERT_EQ(s.add(i, -i), i);
  EXPECT_EQ(s.add(1, 1), 0);
  EXPECT_EQ(s.getanz(), 5000);
  EXPECT_EQ(s.getxwert(5000), 5000.0);
  EXPECT_EQ(s.getxwert(0), 5000.0);  // entry 0 mirrors the last point
  EXPECT_EQ(s.getywert(5001), 0.0);
  s.init();
  EXPECT_EQ(s.getanz(), 0);
}

// The kernel's clip polygon alone (no device clip region) on an image: a line
// through two of its vertices is drawn between them and nowhere else.
TEST_F(Schraff, KernelClipPolygonDrawsALineThroughItsVertices) {
  programmordner = std::string(TVK_TEST_DATA) + "/../../resources/";
  plat::Hdc dc = plat::createImageDC(200, 200);
  aktdc = dc;
  clientlinks = clientoben = 0;
  clientbreite = clienthoehe = 200;
  scrolloffsetx = scrolloffsety = 0;
  grundteiler = zoomteiler = 1.0;
  grinit("", geraet_bildschirm, false, 297.0, 200.0 / 12768.0);
  pspace(0, 1, 0, 1);
  map(0, 200, 0, 200);
  setzestiftdirekt(0, 0, 0, 0.01f);
  // The diamond in device pixels (rows counted from the top).
  fuelle(myschraffghost, {{100, 40}, {160, 100}, {100, 160}, {40, 100}});
  kernzustand.ohnepolyclip = 0;
  // The clip polygon is in device pixels while positn and join take world units. Here one unit is
  // one pixel, and with 200 rows the height 100 falls in the middle, so turning the y axis over
  // does not move the line.
  positn(10, 100);  // pixel row 100, through the vertices (40, 100) and (160, 100)
  join(190, 100);
  positn(100, 190);  // pixel column 100, through (100, 40) and (100, 160)
  join(100, 10);
  const plat::ColorRef schwarz = plat::rgb(0, 0, 0), weiss = plat::rgb(255, 255, 255);
  // The probes keep 5 pixels away from the vertices at 40 and 160 on either side, so rounding at
  // the ends of the line cannot decide the result.
  for (int p : {45, 70, 100, 130, 155}) {
    EXPECT_EQ(plat::getPixel(dc, p, 100), schwarz) << p;
    EXPECT_EQ(plat::getPixel(dc, 100, p), schwarz) << p;
  }
  for (int p : {20, 35, 165, 185}) {
    EXPECT_EQ(plat::getPixel(dc, p, 100), weiss) << p;
    EXPECT_EQ(plat::getPixel(dc, 100, p), weiss) << p;
  }
  kernzustand.ohnepolyclip = 1;
  myschraffghost.init();
  // The global context is cleared before the image is deleted, so that it does not go on pointing
  // to a deleted one.
  aktdc = nullptr;
  plat::deleteDC(dc);
  stifteundregionenfreigeben();
  schriftslotsaufraeumen();
}

namespace {

using tvktest::zeilen;

// Keyword line and argument line of the batch trace.
void zeile(std::vector<std::string>& z, const std::string& schluessel, std::initializer_list<double> werte) {
  z.push_back(schluessel);
  z.push_back(stapelreelle(werte));
}

}  // namespace

TEST_F(Schraff, OutlinesFillsAndLinesThroughTheTrace) {
  programmordner = std::string(TVK_TEST_DATA) + "/../../resources/";
  // The fixture has switched clipping on, this test switches it off again. linie_zeichnen must
  // still cut its line at its own outline and leave the switch at 1, which is checked after the
  // calls.
  kernzustand.ohnepolyclip = 1;
  const auto farbenalt = farbtabelle;
  const auto stiftealt = stifttabelle;
  tvktest::TempDir dir;
  // What grinit writes goes to a file of its own, so the second trace holds nothing but the calls
  // under test and can be compared as a whole.
  tracedatei.create(dir.file("vorspann.stp"), false);
  grinit("", geraet_stapel, false, 1000.0, 1.0);
  tracedatei.close();

  tracedatei.create(dir.file("t.stp"), false);
  // An unusual colour in entry 1 shows whether the fills, which borrow that entry, put it back.
  farbtabelle[1] = {9, 9, 9};
  farbtabelle[5] = {50, 60, 70};
  stifttabelle[7] = {0.3f, 7, 8, 9};
  tschraff s;
  fuelle(s, {{0, 0}, {4, 0}, {4, 3}});
  s.umrahmen();
  // The shift applies to the drawing alone: the next outline starts at (0, 0) again. That one also
  // leaves out the closing edge, so it has two joins instead of three.
  s.verschieberahmen(1, 2);
  s.umrahmen_ohne_1();
  s.farbfuellen({1, 2, 3});
  s.farbfuellendirekt(4, 5, 6);
  s.farbfuellenmitstift(7);
  s.farbfuellenmitfarbe(5);
  fuelle(s, u);
  s.linie_zeichnen(-5, 20, 35, 20);
  s.linie_zeichnen(12, 20, 18, 20);
  tschraff leer;
  leer.umrahmen();
  leer.umrahmen_ohne_1();
  tracedatei.close();

  EXPECT_EQ(farbtabelle[1], (rcolor_ext{9, 9, 9}));  // lent for the fills and given back
  EXPECT_EQ(kernzustand.ohnepolyclip, 1);
  std::vector<std::string> e;
  zeile(e, "positn", {0, 0});
  zeile(e, "join", {4, 0});
  zeile(e, "join", {4, 3});
  zeile(e, "join", {0, 0});
  zeile(e, "positn", {1, 2});
  zeile(e, "join", {5, 2});
  zeile(e, "join", {5, 5});
  zeile(e, "join", {1, 2});
  zeile(e, "positn", {0, 0});
  zeile(e, "join", {4, 0});
  zeile(e, "join", {4, 3});
  // The four fills differ only in where the colour comes from: two given directly, then the last
  // three values of pen 7, then colour entry 5. The outline is sent anew for each one.
  for (const char* farbe : {"1 2 3", "4 5 6", "7 8 9", "50 60 70"}) {
    e.insert(e.end(), {"initpoly", ""});
    zeile(e, "addpoly", {0, 0});
    zeile(e, "addpoly", {4, 0});
    zeile(e, "addpoly", {4, 3});
    e.insert(e.end(), {"fuellepoly", farbe});
  }
  // The line at y = 20 crosses both arms of the U and gives two strokes. The one from 12 to 18
  // lies in the gap and, like the empty outline after it, leaves no trace.
  zeile(e, "positn", {0, 20});
  zeile(e, "join", {10, 20});
  zeile(e, "positn", {20, 20});
  zeile(e, "join", {30, 20});
  EXPECT_EQ(zeilen(dir.file("t.stp")), e);
  farbtabelle = farbenalt;
  stifttabelle = stiftealt;
  // Later tests share this state, so the output device goes back from the batch trace to the
  // screen.
  kernzustand.ausgabegeraet = geraet_bildschirm;
  schriftslotsaufraeumen();
}
