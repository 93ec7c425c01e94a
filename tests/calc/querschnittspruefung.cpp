#include "querschnittspruefung.h"

#include <cmath>

namespace pruefung {

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr int streifen = 4000;
constexpr int staebe = 720;

// Concrete stress in MN/m², compression positive, for a compressive strain
// given as a positive number.
double beton(const Kreis& q, double stauchung) {
  double fcd = q.alpha * q.fck / q.gamma_c;
  if (stauchung <= 0 || stauchung > 0.0035) return 0;
  if (stauchung >= 0.002) return fcd;
  double x = stauchung / 0.002;
  return fcd * (2 * x - x * x);
}

// Steel stress in MN/m², sign of the strain.
double stahl(const Kreis& q, double eps) {
  double fyd = q.fyk / 1.15, es = 200000.0, eyd = fyd / es;
  double a = std::fabs(eps);
  double s;
  if (a <= eyd)
    s = es * a;
  else if (a <= 0.025)
    s = fyd + (q.verfestigung ? 0.05 * fyd * (a - eyd) / (0.025 - eyd) : 0.0);
  else
    s = 0;
  return eps < 0 ? -s : s;
}

}  // namespace

Kraefte widerstand(const Kreis& q, double as_cm2, double eps_oben, double eps_stahl) {
  const double r = q.durchmesser / 2, rs = r - q.randabstand;
  // Strain as a function of the height y above the centre.
  const double kruemmung = (eps_oben - eps_stahl) / (r + rs);
  auto dehnung = [&](double y) { return eps_oben - kruemmung * (r - y); };

  Kraefte k{0, 0};
  const double dy = 2 * r / streifen;
  for (int i = 0; i < streifen; ++i) {
    double y = r - (i + 0.5) * dy;
    double b = 2 * std::sqrt(r * r - y * y);
    double f = -beton(q, -dehnung(y)) * b * dy;  // compression negative
    k.n += f;
    k.m += f * y;
  }
  const double a = as_cm2 / 10000 / staebe;
  for (int i = 0; i < staebe; ++i) {
    double y = rs * std::cos(2 * pi * (i + 0.5) / staebe);
    double f = stahl(q, dehnung(y)) * a;
    k.n += f;
    k.m += f * y;
  }
  // Compression above the centre gives a positive moment.
  k.m = -k.m;
  return k;
}

Kraefte grenzzustand(const Kreis& q, double as_cm2, double p) {
  if (p <= 1) return widerstand(q, as_cm2, 0.025 - p * 0.0285, 0.025);
  return widerstand(q, as_cm2, -0.0035, 0.025 - (p - 1) * 0.0285);
}

namespace {

// The ultimate plane whose axial force is n (MN); false when there is none.
bool ebenezukraft(const Kreis& q, double as_cm2, double n, double& p) {
  double lo = 0, hi = 2;
  if (grenzzustand(q, as_cm2, lo).n < n || grenzzustand(q, as_cm2, hi).n > n) return false;
  for (int i = 0; i < 60; ++i) {
    double mid = (lo + hi) / 2;
    if (grenzzustand(q, as_cm2, mid).n > n)
      lo = mid;
    else
      hi = mid;
  }
  p = (lo + hi) / 2;
  return true;
}

double momentbei(const Kreis& q, double as_cm2, double n) {
  double p = 0;
  if (!ebenezukraft(q, as_cm2, n, p)) return -1e30;
  return grenzzustand(q, as_cm2, p).m;
}

}  // namespace

double erforderlichebewehrung(const Kreis& q, double n_kn, double m_knm) {
  const double n = n_kn / 1000, m = m_knm / 1000;
  const double r = q.durchmesser / 2;
  double lo = 0, hi = 0.08 * pi * r * r * 10000;
  if (momentbei(q, hi, n) < m) return -1;
  if (momentbei(q, lo, n) >= m) return 0;
  for (int i = 0; i < 50; ++i) {
    double mid = (lo + hi) / 2;
    if (momentbei(q, mid, n) < m)
      lo = mid;
    else
      hi = mid;
  }
  return (lo + hi) / 2;
}

}  // namespace pruefung
