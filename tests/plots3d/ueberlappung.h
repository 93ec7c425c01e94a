#pragma once
// Triangles of a net whose interiors meet: a net is sound only without any.
// Exact orientation signs (a double filter, exact quad precision where it
// cannot decide), triangles sorted into a grid over their boxes.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace ueberlappung {

// Sign of the doubled area of a b c: exact for differences of coordinates
// that quad precision holds without rounding (coordinates within 2^60 of
// each other in scale).
inline int orientierung(double ax, double ay, double bx, double by, double cx, double cy) {
  const double l = (ax - cx) * (by - cy), r = (ay - cy) * (bx - cx), d = l - r;
  const double schranke = (3.0 + 16.0 * 0x1p-53) * 0x1p-53 * (std::fabs(l) + std::fabs(r));
  if (d > schranke) return 1;
  if (-d > schranke) return -1;
  using quad = __float128;
  const quad q = ((quad)ax - cx) * ((quad)by - cy) - ((quad)ay - cy) * ((quad)bx - cx);
  return q > 0 ? 1 : q < 0 ? -1 : 0;
}

struct ergebnis {
  long paare = 0;       // pairs of triangles with meeting interiors
  long dreiecke = 0;    // triangles in at least one such pair
  long flach = 0;       // triangles without area or clockwise
};

// Triangles d (corners 1-based into x, y) counterclockwise; interiors of two
// convex sets are apart exactly when an edge of one has all of the other on
// its closed outer side.
inline ergebnis zaehlen(const std::vector<double>& x, const std::vector<double>& y,
                        const std::vector<std::array<int32_t, 3>>& d) {
  ergebnis e;
  const size_t n = d.size();
  if (n == 0) return e;
  auto innen = [&](const std::array<int32_t, 3>& s, const std::array<int32_t, 3>& t) {
    for (int i = 0; i < 3; ++i) {
      const size_t a = size_t(s[size_t(i)]), b = size_t(s[size_t((i + 1) % 3)]);
      bool getrennt = true;
      for (int32_t k : t)
        if (orientierung(x[a], y[a], x[b], y[b], x[size_t(k)], y[size_t(k)]) > 0) {
          getrennt = false;
          break;
        }
      if (getrennt) return false;
    }
    return true;
  };
  auto treffen = [&](const std::array<int32_t, 3>& s, const std::array<int32_t, 3>& t) {
    return innen(s, t) && innen(t, s);
  };
  std::vector<std::array<double, 4>> kasten(n);  // x0 y0 x1 y1
  std::vector<char> gut(n, 0);
  double gx0 = HUGE_VAL, gy0 = HUGE_VAL, gx1 = -HUGE_VAL, gy1 = -HUGE_VAL;
  for (size_t i = 0; i < n; ++i) {
    const auto& t = d[i];
    const size_t a = size_t(t[0]), b = size_t(t[1]), c = size_t(t[2]);
    gut[i] = orientierung(x[a], y[a], x[b], y[b], x[c], y[c]) > 0;
    if (!gut[i]) ++e.flach;
    kasten[i] = {std::min({x[a], x[b], x[c]}), std::min({y[a], y[b], y[c]}), std::max({x[a], x[b], x[c]}),
                 std::max({y[a], y[b], y[c]})};
    gx0 = std::min(gx0, kasten[i][0]);
    gy0 = std::min(gy0, kasten[i][1]);
    gx1 = std::max(gx1, kasten[i][2]);
    gy1 = std::max(gy1, kasten[i][3]);
  }
  // About one triangle per cell, cells near square.
  const double w = std::max(gx1 - gx0, 1e-300), h = std::max(gy1 - gy0, 1e-300);
  const double seite = std::sqrt(w * h / double(n));
  const long nx = std::clamp(long(w / seite) + 1, 1L, long(4 * n) + 1), ny = std::clamp(long(h / seite) + 1, 1L, long(4 * n) + 1);
  const double fx = double(nx) / w, fy = double(ny) / h;
  auto spalte = [&](double v) { return std::clamp(long((v - gx0) * fx), 0L, nx - 1); };
  auto zeile = [&](double v) { return std::clamp(long((v - gy0) * fy), 0L, ny - 1); };
  std::vector<std::vector<uint32_t>> zellen(size_t(nx * ny));
  for (size_t i = 0; i < n; ++i) {
    if (!gut[i]) continue;
    for (long j = zeile(kasten[i][1]); j <= zeile(kasten[i][3]); ++j)
      for (long k = spalte(kasten[i][0]); k <= spalte(kasten[i][2]); ++k) zellen[size_t(j * nx + k)].push_back(uint32_t(i));
  }
  std::vector<char> dabei(n, 0);
  for (long j = 0; j < ny; ++j)
    for (long k = 0; k < nx; ++k) {
      const auto& z = zellen[size_t(j * nx + k)];
      for (size_t u = 0; u < z.size(); ++u)
        for (size_t v = u + 1; v < z.size(); ++v) {
          const auto &s = kasten[z[u]], &t = kasten[z[v]];
          if (s[0] > t[2] || t[0] > s[2] || s[1] > t[3] || t[1] > s[3]) continue;
          // Each pair once: in the cell of its boxes' common lower corner.
          if (spalte(std::max(s[0], t[0])) != k || zeile(std::max(s[1], t[1])) != j) continue;
          if (!treffen(d[z[u]], d[z[v]])) continue;
          ++e.paare;
          dabei[z[u]] = dabei[z[v]] = 1;
        }
    }
  e.dreiecke = long(std::count(dabei.begin(), dabei.end(), 1));
  return e;
}

}  // namespace ueberlappung
