/*
 * Computes powers, angles and lengths in long double; potenz sends integral exponents to
 * ganzzahlpotenz and the others through exp and log, where a negative base ends in the exception
 * of argumentfehler.
 */
#include "util/mathe.h"

#include <cmath>
#include <utility>

namespace {
constexpr long double pi_l = 3.14159265358979323846264338327950288L;
}

void argumentfehler() { throw EInvalidArgument("invalid argument"); }

long double gradinbogen(long double x) { return x * 0.017453292519943295769L; }

long double ganzzahlpotenz(long double basis, int32_t exponent) {
  // Widen before abs: -2147483648 has no positive int32 counterpart.
  int64_t n = exponent < 0 ? -static_cast<int64_t>(exponent) : exponent;
  // Square and multiply: exponent 5 (binary 101) takes basis and then basis^4 into the result,
  // with faktor squared at each step between.
  long double ergebnis = 1.0L;
  long double faktor = basis;
  while (n > 0) {
    if (n & 1) ergebnis *= faktor;
    n >>= 1;
    if (n > 0) faktor *= faktor;
  }
  return exponent < 0 ? 1.0L / ergebnis : ergebnis;
}

long double winkelxy(long double y, long double x) {
  if (x == 0.0L) {
    if (y == 0.0L) return 0.0L;
    return y > 0.0L ? pi_l / 2.0L : -pi_l / 2.0L;
  }
  // The angle as in the first quadrant; the signs place it afterwards: y = 1, x = -1 gives pi/4
  // here and pi - pi/4 below.
  long double t = std::atan(std::fabs(y / x));
  if (y >= 0.0L) return x > 0.0L ? t : pi_l - t;
  return x > 0.0L ? -t : t - pi_l;
}

long double hypotenuse(long double a, long double b) {
  long double gross = std::fabs(a);
  long double klein = std::fabs(b);
  if (klein > gross) std::swap(gross, klein);
  if (klein == 0.0L) return gross;
  // The larger side as divisor keeps q at most 1, so its square cannot overflow: 3 and 4 give 4 *
  // sqrt(1 + 0.5625) = 5.
  long double q = klein / gross;
  return gross * std::sqrt(1.0L + q * q);
}

long double potenz(long double basis, long double exponent) {
  if (exponent == 0.0L) return 1.0L;
  if (std::trunc(exponent) == exponent && std::fabs(exponent) < 2147483647.0L)
    return ganzzahlpotenz(basis, static_cast<int32_t>(exponent));
  if (basis < 0.0L) argumentfehler();
  if (basis == 0.0L) return 0.0L;
  return std::exp(exponent * std::log(basis));
}
