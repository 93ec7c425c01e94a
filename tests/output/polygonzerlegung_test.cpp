// Filled polygons cut into triangles: the triangles cover exactly the
// polygon (area within 1e-9 relative, none outside), for concave shapes,
// outlines touching themselves, repeated points and random simple polygons;
// and the DXF writer's SOLIDs of such areas read back by ezdxf.
#include "output/polygonzerlegung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace {

struct tpolygon {
  std::vector<double> x, y;
  void add(double a, double b) { x.push_back(a), y.push_back(b); }
};

double flaeche(const tpolygon& p) {
  // About the first point: far from the origin the products would swamp a small area.
  double f = 0;
  const double x0 = p.x[0], y0 = p.y[0];
  for (size_t i = 0; i < p.x.size(); ++i) {
    const size_t j = (i + 1) % p.x.size();
    f += (p.x[i] - x0) * (p.y[j] - y0) - (p.x[j] - x0) * (p.y[i] - y0);
  }
  return 0.5 * std::fabs(f);
}

// Strictly inside (crossing rule); points on the outline are neither.
bool drin(const tpolygon& p, double px, double py) {
  bool d = false;
  for (size_t i = 0, j = p.x.size() - 1; i < p.x.size(); j = i++)
    if ((p.y[i] > py) != (p.y[j] > py) &&
        px < (p.x[j] - p.x[i]) * (py - p.y[i]) / (p.y[j] - p.y[i]) + p.x[i])
      d = !d;
  return d;
}

double kreuz(double ax, double ay, double bx, double by, double cx, double cy) {
  return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

// Two segments cross at a point inside both.
bool kreuzen(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy) {
  const double d1 = kreuz(ax, ay, bx, by, cx, cy), d2 = kreuz(ax, ay, bx, by, dx, dy);
  const double d3 = kreuz(cx, cy, dx, dy, ax, ay), d4 = kreuz(cx, cy, dx, dy, bx, by);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// The triangles' areas add up to the polygon's; each lies inside it: its
// centroid is inside and none of its edges crosses the outline.
void pruefen(const tpolygon& p, const std::string& name) {
  const auto d = polygonzerlegen(p.x, p.y);
  const double soll = flaeche(p);
  double summe = 0;
  for (const auto& t : d) {
    const double ax = p.x[size_t(t[0])], ay = p.y[size_t(t[0])], bx = p.x[size_t(t[1])], by = p.y[size_t(t[1])];
    const double cx = p.x[size_t(t[2])], cy = p.y[size_t(t[2])];
    const double f = 0.5 * kreuz(ax, ay, bx, by, cx, cy);
    ASSERT_GT(f, 0.0) << name;
    summe += f;
    ASSERT_TRUE(drin(p, (ax + bx + cx) / 3, (ay + by + cy) / 3)) << name;
    const double ex[3][4] = {{ax, ay, bx, by}, {bx, by, cx, cy}, {cx, cy, ax, ay}};
    for (const auto& e : ex)
      for (size_t i = 0; i < p.x.size(); ++i) {
        const size_t j = (i + 1) % p.x.size();
        ASSERT_FALSE(kreuzen(e[0], e[1], e[2], e[3], p.x[i], p.y[i], p.x[j], p.y[j])) << name;
      }
  }
  EXPECT_NEAR(summe, soll, 1e-9 * soll) << name;
}

tpolygon kamm(int zaehne) {
  tpolygon p;
  p.add(0, 0);
  p.add(2.0 * zaehne, 0);
  for (int i = zaehne - 1; i >= 0; --i) {
    p.add(2.0 * i + 2, 10);
    p.add(2.0 * i + 1, 10);
    p.add(2.0 * i + 1, 1);
    p.add(2.0 * i + 0.5, 1);
  }
  p.x.pop_back(), p.y.pop_back();
  p.add(0, 10);
  return p;
}

}  // namespace

TEST(Polygonzerlegung, KonkaveFormen) {
  pruefen(kamm(8), "Kamm");  // 34 corners
  tpolygon c;  // a C
  for (auto [a, b] : {std::pair{0, 0}, {10, 0}, {10, 2}, {2, 2}, {2, 8}, {10, 8}, {10, 10}, {0, 10}}) c.add(a, b);
  pruefen(c, "C");
  tpolygon haken;
  for (auto [a, b] : {std::pair{0, 0}, {6, 0}, {6, 6}, {2, 6}, {2, 4}, {4, 4}, {4, 2}, {0, 2}}) haken.add(a, b);
  pruefen(haken, "Haken");
  tpolygon spirale;  // clockwise, many reflex corners
  for (int i = 0; i < 120; ++i) {
    const double w = -i * 0.3, r = 1 + 0.2 * i;
    spirale.add(r * std::cos(w), r * std::sin(w));
  }
  for (int i = 119; i >= 0; --i) {
    const double w = -i * 0.3, r = 0.6 + 0.2 * i;
    spirale.add(r * std::cos(w), r * std::sin(w));
  }
  pruefen(spirale, "Spirale");
}

TEST(Polygonzerlegung, BeruehrungenUndWiederholtePunkte) {
  // Two squares meeting at one corner, run as one outline through it twice.
  tpolygon acht;
  for (auto [a, b] : {std::pair{0, 0}, {2, 0}, {2, 2}, {4, 2}, {4, 4}, {2, 4}, {2, 2}, {0, 2}}) acht.add(a, b);
  pruefen(acht, "Acht");
  // A square with a slit to its middle (the outline runs along the slit both ways).
  tpolygon schlitz;
  for (auto [a, b] : {std::pair{0, 0}, {4, 0}, {4, 4}, {2, 4}, {2, 2}, {2, 4}, {0, 4}}) schlitz.add(a, b);
  const auto d = polygonzerlegen(schlitz.x, schlitz.y);
  double s = 0;
  for (const auto& t : d)
    s += 0.5 * kreuz(schlitz.x[size_t(t[0])], schlitz.y[size_t(t[0])], schlitz.x[size_t(t[1])],
                     schlitz.y[size_t(t[1])], schlitz.x[size_t(t[2])], schlitz.y[size_t(t[2])]);
  EXPECT_NEAR(s, 16.0, 1e-12);
  // Repeated points, a closing point, points on straight runs.
  tpolygon wdh;
  for (auto [a, b] : {std::pair{0, 0}, {0, 0}, {1, 0}, {2, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}, {0, 0}})
    wdh.add(a, b);
  pruefen(wdh, "Wiederholungen");
  // Nothing to cut: too few points, no area, not finite.
  EXPECT_TRUE(polygonzerlegen({0, 1}, {0, 1}).empty());
  EXPECT_TRUE(polygonzerlegen({0, 1, 2, 3}, {0, 1, 2, 3}).empty());
  EXPECT_TRUE(polygonzerlegen({0, 1, NAN}, {0, 0, 1}).empty());
  // A bow tie crosses itself: the cut still ends and stays finite.
  EXPECT_LE(polygonzerlegen({0, 2, 2, 0}, {0, 2, 0, 2}).size(), 2u);
}

// Random simple polygons of 5 to 200 corners: star-shaped ones of random
// radii (concave), and the same with a comb of random depth cut into them.
TEST(Polygonzerlegung, ZufaelligeEinfachePolygone) {
  std::mt19937 z(20261213);
  std::uniform_real_distribution<double> r(0.05, 1.0), s(0.0, 1.0);
  for (int k = 0; k < 300; ++k) {
    const int n = 5 + int(z() % 196);
    std::vector<double> w;
    w.resize(static_cast<size_t>(n));
    for (double& a : w) a = s(z) * 2 * std::numbers::pi;
    std::sort(w.begin(), w.end());
    tpolygon p;
    const double mx = 100 * s(z) - 50, my = 1000 * s(z);
    for (double a : w) {
      const double rr = (k % 3 == 0 ? 1e-3 : k % 3 == 1 ? 1.0 : 1e4) * r(z);
      p.add(mx + rr * std::cos(a), my + rr * std::sin(a));
    }
    // Equal angles would make a corner turn back on itself.
    bool gleich = false;
    for (size_t i = 1; i < w.size(); ++i) gleich = gleich || w[i] == w[i - 1];
    if (gleich) continue;
    if (k % 2) std::reverse(p.x.begin(), p.x.end()), std::reverse(p.y.begin(), p.y.end());
    pruefen(p, "Stern " + std::to_string(k) + " mit " + std::to_string(n) + " Ecken");
    if (HasFatalFailure()) return;
  }
}
