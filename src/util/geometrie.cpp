#include "util/geometrie.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "util/runden.h"

void geradenparameter(double& m, double& n, double x1, double y1, double x2, double y2) {
  double dx = x2 - x1;
  m = (y2 - y1) / (dx == 0.0 ? 1e-10 : dx);
  n = y1 - x1 * m;
}

bool geradenschnitt(double& x, double& y, double x1, double y1, double x2, double y2, double x3, double y3,
                    double x4, double y4) {
  double m1, n1, m2, n2;
  geradenparameter(m1, n1, x1, y1, x2, y2);
  geradenparameter(m2, n2, x3, y3, x4, y4);
  bool senkrecht1 = x1 == x2, senkrecht2 = x3 == x4;
  // Two vertical lines are parallel whatever their stand-in slopes say.
  if ((senkrecht1 && senkrecht2) || std::abs(m1 - m2) < 1e-6) {
    if (senkrecht1) {
      x = x1;
      y = 1.63e16;
    } else if (std::abs(m1) > 1) {
      y = 1.63e16;
      x = (y - n1) / m1;
    } else {
      x = 1.63e16;
      y = m1 * x + n1;
    }
    return false;
  }
  // The point is taken on the flatter line: the stand-in slope of a vertical
  // line is too steep to give y accurately.
  if (senkrecht1) {
    x = x1;
    y = m2 * x + n2;
  } else if (senkrecht2) {
    x = x3;
    y = m1 * x + n1;
  } else {
    x = (n2 - n1) / (m1 - m2);
    y = std::abs(m1) <= std::abs(m2) ? m1 * x + n1 : m2 * x + n2;
  }
  return true;
}

static bool imbereich(double v, double a, double b) {
  constexpr double eps = 1e-6;
  return v >= std::min(a, b) - eps && v <= std::max(a, b) + eps;
}

bool streckenschnitt(double& x, double& y, double x1, double y1, double x2, double y2, double x3, double y3,
                     double x4, double y4) {
  if (!geradenschnitt(x, y, x1, y1, x2, y2, x3, y3, x4, y4)) return false;
  return imbereich(x, x1, x2) && imbereich(y, y1, y2) && imbereich(x, x3, x4) && imbereich(y, y3, y4);
}

namespace {

struct P {
  double x, y;
};

// One clip edge: kind 0 x >= g, 1 y >= g, 2 x <= g, 3 y <= g.
bool drin(const P& p, int art, double g) {
  switch (art) {
    case 0: return p.x >= g;
    case 1: return p.y >= g;
    case 2: return p.x <= g;
    default: return p.y <= g;
  }
}

P schnitt(const P& a, const P& b, int art, double g) {
  if (art == 0 || art == 2) {
    double t = (g - a.x) / (b.x - a.x);
    return {g, a.y + t * (b.y - a.y)};
  }
  double t = (g - a.y) / (b.y - a.y);
  return {a.x + t * (b.x - a.x), g};
}

// Drops points that lie on the line through their neighbours (the runs along
// the clip edges): they add nothing to the area, and a clipped comb can hold
// more points than the buffer.
void geradepunkteweg(std::vector<P>& v) {
  const size_t grenze = size_t(tfillpoly::maxpunkte);
  if (v.size() <= grenze) return;
  auto gerade = [](const P& a, const P& b, const P& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) == 0.0;
  };
  std::vector<P> r;
  r.reserve(v.size());
  for (size_t i = 0; i < v.size(); ++i) {
    while (r.size() >= 2 && r.size() + (v.size() - i) > grenze && gerade(r[r.size() - 2], r.back(), v[i]))
      r.pop_back();
    r.push_back(v[i]);
  }
  // The seam between the last point and the first.
  while (r.size() > grenze && r.size() >= 3 && gerade(r[r.size() - 2], r.back(), r.front())) r.pop_back();
  while (r.size() > grenze && r.size() >= 3 && gerade(r.back(), r.front(), r[1])) r.erase(r.begin());
  v.swap(r);
}

}  // namespace

void polygonabschneiden(tfillpoly& polygon, int32_t xmin, int32_t ymin, int32_t xmax, int32_t ymax) {
  int32_t n = std::clamp<int32_t>(polygon.anz, 0, tfillpoly::maxpunkte);
  if (n < 3) {
    polygon.anz = 0;
    return;
  }
  std::vector<P> pkt;
  pkt.reserve(static_cast<size_t>(n));
  for (int32_t i = 1; i <= n; ++i) pkt.push_back({double(polygon.poly[i].X), double(polygon.poly[i].Y)});
  const double grenze[4] = {double(xmin), double(ymin), double(xmax), double(ymax)};
  for (int art = 0; art < 4 && pkt.size() >= 3; ++art) {
    std::vector<P> neu;
    P vor = pkt.back();
    for (const P& p : pkt) {
      bool pin = drin(p, art, grenze[art]), vin = drin(vor, art, grenze[art]);
      if (pin) {
        if (!vin) neu.push_back(schnitt(vor, p, art, grenze[art]));
        neu.push_back(p);
      } else if (vin) {
        neu.push_back(schnitt(vor, p, art, grenze[art]));
      }
      vor = p;
    }
    pkt.swap(neu);
  }
  // Every stage keeps all its points; only the result must fit the buffer.
  geradepunkteweg(pkt);
  if (pkt.size() > size_t(tfillpoly::maxpunkte)) {
    pkt[tfillpoly::maxpunkte - 1] = pkt.back();
    pkt.resize(tfillpoly::maxpunkte);
  }
  polygon.anz = static_cast<int32_t>(pkt.size());
  for (size_t i = 0; i < pkt.size(); ++i)
    polygon.poly[i + 1] = {rundegeklemmt(pkt[i].x), rundegeklemmt(pkt[i].y)};
}
