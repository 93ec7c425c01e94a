#include "output/polygonzerlegung.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

struct tecke {
  int32_t i;  // index into the caller's points
  int32_t vor, nach;  // neighbours in the remaining outline
};

class tzerleger {
 public:
  tzerleger(const std::vector<double>& x, const std::vector<double>& y) : x(x), y(y) {}

  std::vector<std::array<int32_t, 3>> zerlegen() {
    std::vector<std::array<int32_t, 3>> dreiecke;
    const size_t n = std::min(x.size(), y.size());
    // Consecutive repeats would make edges of length 0.
    std::vector<int32_t> idx;
    for (size_t k = 0; k < n; ++k) {
      if (!std::isfinite(x[k]) || !std::isfinite(y[k])) return dreiecke;
      if (!idx.empty() && gleich(idx.back(), int32_t(k))) continue;
      idx.push_back(int32_t(k));
    }
    while (idx.size() > 1 && gleich(idx.front(), idx.back())) idx.pop_back();
    if (idx.size() < 3) return dreiecke;
    double flaeche2 = 0;
    for (size_t k = 0; k < idx.size(); ++k) {
      const int32_t a = idx[k], b = idx[(k + 1) % idx.size()];
      flaeche2 += x[size_t(a)] * y[size_t(b)] - x[size_t(b)] * y[size_t(a)];
    }
    if (flaeche2 < 0) std::reverse(idx.begin(), idx.end());
    const int32_t m = int32_t(idx.size());
    e.resize(size_t(m));
    for (int32_t k = 0; k < m; ++k) e[size_t(k)] = {idx[size_t(k)], (k + m - 1) % m, (k + 1) % m};
    int32_t rest = m, p = 0, ohneohr = 0;
    dreiecke.reserve(size_t(m));
    while (rest > 3) {
      const tecke& b = e[size_t(p)];
      const double k = kreuz(e[size_t(b.vor)].i, b.i, e[size_t(b.nach)].i);
      // A corner on a straight run or the tip of a spike of no width goes
      // without a triangle: the area stays the same.
      const bool gerade = k == 0.0;
      // A full round without an ear: the outline crosses itself. A convex
      // corner goes anyway, so that the loop ends; else the corner is dropped.
      const bool notfall = ohneohr > rest;
      if (gerade || (k > 0.0 && (notfall || istohr(p))) || (notfall && ohneohr > 2 * rest)) {
        if (k > 0.0) dreiecke.push_back({e[size_t(b.vor)].i, b.i, e[size_t(b.nach)].i});
        const int32_t weiter = b.nach;
        entfernen(p);
        --rest;
        p = weiter;
        ohneohr = 0;
        continue;
      }
      p = b.nach;
      ++ohneohr;
    }
    const tecke& b = e[size_t(p)];
    if (kreuz(e[size_t(b.vor)].i, b.i, e[size_t(b.nach)].i) > 0.0)
      dreiecke.push_back({e[size_t(b.vor)].i, b.i, e[size_t(b.nach)].i});
    return dreiecke;
  }

 private:
  bool gleich(int32_t a, int32_t b) const { return x[size_t(a)] == x[size_t(b)] && y[size_t(a)] == y[size_t(b)]; }
  double kreuz(int32_t a, int32_t b, int32_t c) const {
    return (x[size_t(b)] - x[size_t(a)]) * (y[size_t(c)] - y[size_t(a)]) -
           (y[size_t(b)] - y[size_t(a)]) * (x[size_t(c)] - x[size_t(a)]);
  }
  void entfernen(int32_t p) {
    tecke& b = e[size_t(p)];
    e[size_t(b.vor)].nach = b.nach;
    e[size_t(b.nach)].vor = b.vor;
  }
  // q seen from the corner c lies strictly between the rays to u and w (an
  // angle below 180 degrees, u before w counter-clockwise).
  bool imwinkel(int32_t c, int32_t u, int32_t w, int32_t q) const { return kreuz(c, u, q) > 0 && kreuz(c, q, w) > 0; }

  // Does the outline at corner q (with its two edges) reach into the inside of
  // the triangle a, b, c (counter-clockwise)?
  bool ragthinein(int32_t a, int32_t b, int32_t c, const tecke& q) const {
    const int32_t p = q.i;
    const double ka = kreuz(a, b, p), kb = kreuz(b, c, p), kc = kreuz(c, a, p);
    if (ka < 0 || kb < 0 || kc < 0) return false;  // outside
    if (ka > 0 && kb > 0 && kc > 0) return true;  // strictly inside
    const int32_t nachbarn[2] = {e[size_t(q.vor)].i, e[size_t(q.nach)].i};
    for (int32_t r : nachbarn) {
      if (gleich(p, r)) continue;
      bool hinein;
      if (gleich(p, a)) hinein = imwinkel(a, b, c, r);
      else if (gleich(p, b)) hinein = imwinkel(b, c, a, r);
      else if (gleich(p, c)) hinein = imwinkel(c, a, b, r);
      else if (ka == 0) hinein = kreuz(a, b, r) > 0 && kb >= 0 && kc >= 0;  // on the edge a-b
      else if (kb == 0) hinein = kreuz(b, c, r) > 0 && ka >= 0 && kc >= 0;
      else hinein = kreuz(c, a, r) > 0 && ka >= 0 && kb >= 0;
      if (hinein) return true;
    }
    return false;
  }

  bool istohr(int32_t p) const {
    const tecke& b = e[size_t(p)];
    const int32_t ia = e[size_t(b.vor)].i, ib = b.i, ic = e[size_t(b.nach)].i;
    const double x0 = std::min({x[size_t(ia)], x[size_t(ib)], x[size_t(ic)]});
    const double x1 = std::max({x[size_t(ia)], x[size_t(ib)], x[size_t(ic)]});
    const double y0 = std::min({y[size_t(ia)], y[size_t(ib)], y[size_t(ic)]});
    const double y1 = std::max({y[size_t(ia)], y[size_t(ib)], y[size_t(ic)]});
    for (int32_t q = e[size_t(b.nach)].nach; q != b.vor; q = e[size_t(q)].nach) {
      const tecke& t = e[size_t(q)];
      const double px = x[size_t(t.i)], py = y[size_t(t.i)];
      if (px < x0 || px > x1 || py < y0 || py > y1) continue;
      if (ragthinein(ia, ib, ic, t)) return false;
    }
    return true;
  }

  const std::vector<double>& x;
  const std::vector<double>& y;
  std::vector<tecke> e;
};

}  // namespace

std::vector<std::array<int32_t, 3>> polygonzerlegen(const std::vector<double>& x, const std::vector<double>& y) {
  return tzerleger(x, y).zerlegen();
}
