// Curve mathematics against an independent evaluation: de Casteljau written
// here, the shoelace area and summed chords of the sampled points.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "cadmodel/bezier.h"

namespace {

// Tests the curve functions by comparing them with values computed independently in the helpers
// here. Points go from an array of P through punkte into the library's coordinate table, and
// results come back through splinepunkt, bezierpunkt or the sampled polygon. They are compared
// with casteljau, either on the four points directly or on one segment of a fitted control
// polygon. Refused input is tested too: it must give its own return code and leave the caller's
// outputs untouched.
struct P {
  double x, y;
};

// The array is taken by value because it is overwritten in place. Going upwards, q[i] needs only
// the still unreplaced q[i + 1]. For bogen at t = 0.5 the x values 0, 10, 32, 40 become 5, 21, 36,
// then 13, 28.5, then 20.75.
P casteljau(std::array<P, 4> q, double t) {
  for (int r = 3; r > 0; --r)
    for (int i = 0; i < r; ++i) q[i] = {q[i].x + t * (q[i + 1].x - q[i].x), q[i].y + t * (q[i + 1].y - q[i].y)};
  return q[0];
}

// The table is indexed by axis first: row 0 holds the x values, row 1 the y values, each in point
// order.
tucollec_bezw4 punkte(std::array<P, 4> q) {
  tucollec_bezw4 xy{};
  for (int i = 0; i < 4; ++i) {
    xy[0][i] = q[i].x;
    xy[1][i] = q[i].y;
  }
  return xy;
}

// Segment k of the piecewise curve as four control points.
std::array<P, 4> segment(const tbezierkontrollpolygon& c, int k) {
  // Neighbouring segments share a control point: segment 0 uses indices 0 to 3 and segment 1 uses
  // 3 to 6, so three segments need ten points.
  std::array<P, 4> s;
  for (int i = 0; i < 4; ++i) s[i] = {c[0][3 * k + i], c[1][3 * k + i]};
  return s;
}

// Gives an empty list when sampling is refused. The polygon counts its points from 1, the vector
// from 0.
std::vector<P> abgetastet(const tbezier_mincad& b) {
  tschraff poly;
  std::vector<P> r;
  if (!bezierabtasten(b, poly)) return r;
  for (int i = 1; i <= poly.getanz(); ++i) r.push_back({poly.getxwert(i), poly.getywert(i)});
  return r;
}

// The tolerance is relative for expected values above 1 in magnitude and absolute below, so an
// expected 0 can still be met. A NaN result fails, since the comparison is then false.
void relativ(double ist, double soll, double tol = 1e-9) {
  EXPECT_LE(std::abs(ist - soll), tol * std::max(1.0, std::abs(soll))) << ist << " vs " << soll;
}

const std::array<P, 4> bogen{P{0, 0}, {10, 25}, {32, -8}, {40, 6}};

}  // namespace

TEST(Bezier, PointsOfTheCubicMatchDeCasteljau) {
  tucollec_bezw4 xy = punkte(bogen);
  for (double t : {0.0, 0.1, 0.25, 0.5, 0.77, 1.0}) {
    double x, y;
    bezierpunkt(xy, t, x, y);
    P e = casteljau(bogen, t);
    relativ(x, e.x);
    relativ(y, e.y);
  }
  double x, y;
  bezierpunkt(xy, 0.5, x, y);  // by hand: (0 + 3*10 + 3*32 + 40) / 8, (75 - 24 + 6) / 8
  EXPECT_DOUBLE_EQ(x, 166.0 / 8.0);
  EXPECT_DOUBLE_EQ(y, 57.0 / 8.0);
}

TEST(Bezier, ControlPolygonAndRefusals) {
  tbezierkontrollpolygon c{};
  // False means success here. Four evenly spaced points on a line must give control points at
  // every third, so index 4 lies at 4/3.
  ASSERT_FALSE(splinekontrollpunkte(3, 2, punkte({P{0, 0}, {1, 0}, {2, 0}, {3, 0}}), c));
  const double erwartet[10] = {0, 1.0 / 3, 2.0 / 3, 1, 4.0 / 3, 5.0 / 3, 2, 7.0 / 3, 8.0 / 3, 3};
  for (int i = 0; i < 10; ++i) {
    EXPECT_NEAR(c[0][i], erwartet[i], 1e-15) << i;
    EXPECT_EQ(c[1][i], 0.0);
  }
  // Every refused call below gets the same c; the comparison at the end shows that none of them
  // wrote into it.
  tbezierkontrollpolygon vorher = c;
  tucollec_bezw4 xy = punkte(bogen);
  EXPECT_TRUE(splinekontrollpunkte(1, 2, xy, c));
  EXPECT_TRUE(splinekontrollpunkte(67, 2, xy, c));
  EXPECT_TRUE(splinekontrollpunkte(4, 2, xy, c));  // more than the four points hold
  EXPECT_TRUE(splinekontrollpunkte(3, 3, xy, c));
  xy[1][2] = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(splinekontrollpunkte(3, 2, xy, c));
  EXPECT_EQ(splineanpassen(3, 2, xy, 5.0, c), 1);
  xy[1][2] = std::numeric_limits<double>::infinity();
  EXPECT_EQ(splineanpassen(3, 2, xy, 5.0, c), 1);
  // Code 2 stands for a refused tolerance, too small or NaN, while code 1 above is for points that
  // are not finite.
  EXPECT_EQ(splineanpassen(3, 2, punkte(bogen), 1e-15, c), 2);
  EXPECT_EQ(splineanpassen(3, 2, punkte(bogen), std::numeric_limits<double>::quiet_NaN(), c), 2);
  EXPECT_EQ(c, vorher);
}

TEST(Bezier, FitPassesThroughThePointsAndConverges) {
  tucollec_bezw4 xy = punkte(bogen);
  for (double tol : {5.0, 1e-3, 1e-10}) {
    tbezierkontrollpolygon c{};
    ASSERT_EQ(splineanpassen(3, 2, xy, tol, c), 0) << tol;
    EXPECT_TRUE(splinegenau(3, xy, tol, c));
    // The ends never move; the junctions are the interior points.
    EXPECT_EQ(c[0][0], 0);
    EXPECT_EQ(c[0][9], 40);
    EXPECT_EQ(c[1][9], 6);
    for (int j = 1; j <= 2; ++j) {
      EXPECT_NEAR(c[0][3 * j], bogen[j].x, tol);
      EXPECT_NEAR(c[1][3 * j], bogen[j].y, tol);
    }
    // The curve is the chain of cubic segments of the control polygon.
    for (double t : {0.0, 0.05, 1.0 / 3, 0.4, 0.5, 0.9, 1.0}) {
      double x, y;
      ASSERT_EQ(splinepunkt(3, 2, c, t, x, y), 0);
      // At t = 1 the product is 3, one past the last segment, so it is held to 2 and the local
      // parameter becomes 1. At t = 0.4 it is segment 1 at 0.2.
      int k = std::min(2, static_cast<int>(t * 3));
      P e = casteljau(segment(c, k), t * 3 - k);
      relativ(x, e.x);
      relativ(y, e.y);
    }
  }
  // Interior points already within the tolerance still get one pass.
  tucollec_bezw4 nah = punkte({P{0, 0}, {1, 2}, {2, 0}, {3, 0}});
  tbezierkontrollpolygon c{}, roh{};
  splinekontrollpunkte(3, 2, nah, roh);
  // Precondition for the check below: the unfitted junction must already be within the tolerance,
  // or a changed value would not prove the extra pass.
  ASSERT_LE(std::abs(roh[1][3] - 2), 5.0);
  ASSERT_EQ(splineanpassen(3, 2, nah, 5.0, c), 0);
  EXPECT_NE(c[1][3], roh[1][3]);

  // Huge coordinates and the smallest tolerance: the pass limit ends it.
  tucollec_bezw4 gross = punkte({P{0, 0}, {3e15, 7e15}, {9e15, -2e15}, {1.3e16, 1}});
  uint8_t r = splineanpassen(3, 2, gross, 128 * rechengenauigkeit, c);
  EXPECT_TRUE(r == 0 || r == 3);
}

TEST(Bezier, EvaluationClampsItsParameter) {
  tbezierkontrollpolygon c{};
  ASSERT_EQ(splineanpassen(3, 2, punkte(bogen), 5.0, c), 0);
  double x, y, ex, ey;
  // Below the range the curve is evaluated at 1e-7, above it at 0.9999999. Exactly 1.0 must still
  // hit the end point without rounding.
  splinepunkt(3, 2, c, -3, x, y);
  splinepunkt(3, 2, c, 1e-7, ex, ey);
  EXPECT_EQ(x, ex);
  EXPECT_EQ(y, ey);
  splinepunkt(3, 2, c, 1.5, x, y);
  splinepunkt(3, 2, c, 0.9999999, ex, ey);
  EXPECT_EQ(x, ex);
  EXPECT_EQ(y, ey);
  splinepunkt(3, 2, c, 1.0, x, y);
  EXPECT_EQ(x, 40);
  EXPECT_EQ(y, 6);
  EXPECT_EQ(splinepunkt(1, 2, c, 0.5, x, y), 1);
  EXPECT_EQ(splinepunkt(201, 2, c, 0.5, x, y), 1);
  EXPECT_EQ(splinepunkt(3, 1, c, 0.5, x, y), 1);
  EXPECT_EQ(splinepunkt(3, 2, c, std::numeric_limits<double>::quiet_NaN(), x, y), 1);
  // The largest control polygon ends at index 600.
  EXPECT_EQ(splinepunkt(200, 2, c, 1.0, x, y), 0);

  // Curve points by kind; a refused fit leaves x and y.
  tucollec_bezw4 xy = punkte(bogen);
  bezierkurvenpunkt(x, y, 2, xy, 0.3);
  P e = casteljau(bogen, 0.3);
  relativ(x, e.x);
  relativ(y, e.y);
  // Kind 2 evaluates the cubic directly, whereas kind 0 needs a fit, which the infinite coordinate
  // makes fail. The 7s show that nothing was written.
  xy[0][1] = std::numeric_limits<double>::infinity();
  x = y = 7;
  bezierkurvenpunkt(x, y, 0, xy, 0.3);
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 7);
}

TEST(Bezier, SamplingAreaAndPerimeter) {
  tbezier_mincad b;
  b.xy = punkte({P{0, 0}, {1, 0}, {2, 0}, {3, 0}});
  for (uint8_t art : {uint8_t{1}, uint8_t{2}}) {
    b.bezarty = art;
    std::vector<P> s = abgetastet(b);
    // 25 steps by default, with both ends included.
    ASSERT_EQ(s.size(), 26u);
    EXPECT_EQ(s.front().x, 0);
    EXPECT_EQ(s.front().y, 0);
    EXPECT_NEAR(s.back().x, 3, 1e-12);
    for (const P& p : s) EXPECT_NEAR(p.y, 0, 1e-15);
    double f = 1, u = 1;
    // With 5 the closing chord counts: 3 along the line and 3 back give 6, and the enclosed area
    // is 0.
    b.schliessen = 5;
    bezierflaecheumfang(b, f, u);
    EXPECT_NEAR(f, 0, 1e-12);
    EXPECT_NEAR(u, 6, 1e-12);
  }
  b.anzahlpunkte = 1;
  EXPECT_EQ(abgetastet(b).size(), 2u);  // a chord

  // A closed Bezier curve: shoelace and chords of de Casteljau points.
  b.xy = punkte(bogen);
  b.bezarty = 2;
  for (int32_t n : {6, 25, 200}) {
    b.anzahlpunkte = n;
    double flaeche = 0, umfang = 0, umfangoffen = 0;
    std::vector<P> q;
    for (int i = 0; i <= n; ++i) q.push_back(casteljau(bogen, static_cast<double>(i) / n));
    // The modulo adds the edge from the last point back to the first. Area and closed perimeter
    // include it; umfangoffen leaves it out.
    for (size_t i = 0; i < q.size(); ++i) {
      const P& a = q[i];
      const P& c = q[(i + 1) % q.size()];
      flaeche += (a.x * c.y - c.x * a.y) / 2;
      double l = std::hypot(c.x - a.x, c.y - a.y);
      umfang += l;
      if (i + 1 < q.size()) umfangoffen += l;
    }
    double f = 0, u = 0;
    b.schliessen = 5;
    bezierflaecheumfang(b, f, u);
    // The area is compared with its sign, so the direction of travel matters.
    relativ(f, flaeche);
    relativ(u, umfang);
    b.schliessen = 6;
    bezierflaecheumfang(b, f, u);
    relativ(u, umfangoffen);
  }
  // A refused fit leaves both results.
  b.bezarty = 0;
  b.xy[0][0] = std::numeric_limits<double>::quiet_NaN();
  double f = 11, u = 12;
  bezierflaecheumfang(b, f, u);
  EXPECT_EQ(f, 11);
  EXPECT_EQ(u, 12);
}

TEST(Bezier, PointTests) {
  // The limits may come in either order, but a point on the border counts as outside.
  EXPECT_TRUE(punktimrechteck(5, 0, 10, 5, 0, 10));
  EXPECT_TRUE(punktimrechteck(5, 10, 0, 5, 10, 0));
  EXPECT_FALSE(punktimrechteck(10, 0, 10, 5, 0, 10));
  EXPECT_FALSE(punktimrechteck(5, 0, 10, 0, 10, 0));
  EXPECT_TRUE(punktzwischenecken(5, 5, 10, 0, 0, 10));
  EXPECT_FALSE(punktzwischenecken(0, 5, 10, 0, 0, 10));
  EXPECT_TRUE(abstandvergleich(1, 0, 0, 0, 2, 0, 1));
  EXPECT_FALSE(abstandvergleich(2, 0, 0, 0, 2, 0, 1));
  EXPECT_FALSE(abstandvergleich(0, 1.5, 0, 0, 2, 0, 0.5));  // x differences halved
  double r = 0;
  EXPECT_TRUE(kreisradius(2, 1, 0, 3, 0, 0, r));
  EXPECT_DOUBLE_EQ(r, 1.5);
  EXPECT_FALSE(kreisradius(0, 1, 0, 3, 0, 0, r));
}
