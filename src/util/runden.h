#pragma once
// Rounding of drawing coordinates: an exact half goes to the even number, and
// values outside the 32-bit range are reported instead of wrapping. rint
// rounds as nearbyint in the program's rounding mode (to nearest) without
// saving and restoring the floating-point environment for every coordinate;
// the inexact flag it may raise is checked nowhere.
#include <cmath>
#include <cstdint>
#include <limits>

inline bool rundeint32(long double v, int32_t& ziel) {
  if (!std::isfinite(v)) return false;
  long double r = std::rint(v);
  if (r < static_cast<long double>(std::numeric_limits<int32_t>::min()) ||
      r > static_cast<long double>(std::numeric_limits<int32_t>::max()))
    return false;
  // Through double, which holds every 32-bit integer exactly: a long double
  // converts to an integer only after switching the x87 rounding mode, which
  // costs more than the rest of a coordinate's arithmetic.
  ziel = static_cast<int32_t>(static_cast<double>(r));
  return true;
}

// Rounded and held within the 32-bit range (NaN gives 0).
inline int32_t rundegeklemmt(long double v) {
  if (std::isnan(v)) return 0;
  long double r = std::rint(v);
  if (r < static_cast<long double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  if (r > static_cast<long double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(static_cast<double>(r));
}

// a / b, or the stand-in when b is 0 or the quotient is not finite.
inline long double teilesicher(long double a, long double b, long double ersatz) {
  if (b == 0.0L) return ersatz;
  long double q = a / b;
  return std::isfinite(q) ? q : ersatz;
}
