/*
 * Checks math helpers on long double values: degrees to radians, powers, the angle of a point and
 * the hypotenuse. EXPECT_EQ stands where the result must match exactly; elsewhere values are
 * narrowed to double and may differ by 1e-15. The cases concentrate on zeros, signs and the ends
 * of the number ranges.
 */
#include "util/mathe.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

constexpr long double kPi = 3.14159265358979323846L;

TEST(Mathe, GradinbogenUsesExtendedConstant) {
  // The L suffix matters: where long double is wider than double, a plain double constant would be
  // rounded and miss the exact comparison.
  EXPECT_EQ(gradinbogen(180.0L), 180.0L * 0.017453292519943295769L);
  EXPECT_NEAR(static_cast<double>(gradinbogen(90.0L)), M_PI / 2, 1e-15);
}

TEST(Mathe, GanzzahlpotenzBySquaring) {
  EXPECT_EQ(ganzzahlpotenz(2.0L, -3), 0.125L);
  EXPECT_EQ(ganzzahlpotenz(2.0L, 10), 1024.0L);
  EXPECT_EQ(ganzzahlpotenz(-3.0L, 3), -27.0L);
  EXPECT_EQ(ganzzahlpotenz(0.0L, 0), 1.0L);
  EXPECT_EQ(ganzzahlpotenz(1.0L, INT32_MIN), 1.0L);  // no overflow on abs
  EXPECT_TRUE(std::isinf(ganzzahlpotenz(0.0L, -1)));
}

TEST(Mathe, WinkelxyQuadrantsAndAxes) {
  // y comes before x, as in atan2: {1, -1} lies in the second quadrant and gives 3/4 pi.
  struct Fall { long double y, x, w; };
  const Fall faelle[] = {
      {0, 0, 0},         {0, -1, kPi},       {0, 1, 0},          {1, 0, kPi / 2},
      {-1, 0, -kPi / 2}, {1, 1, kPi / 4},    {1, -1, 3 * kPi / 4},
      {-1, 1, -kPi / 4}, {-1, -1, -3 * kPi / 4},
  };
  for (const Fall& f : faelle) {
    EXPECT_NEAR(static_cast<double>(winkelxy(f.y, f.x)), static_cast<double>(f.w), 1e-15)
        << "y=" << static_cast<double>(f.y) << " x=" << static_cast<double>(f.x);
  }
}

TEST(Mathe, HypotenuseAvoidsOverflow) {
  EXPECT_EQ(hypotenuse(3.0L, -4.0L), 5.0L);
  EXPECT_EQ(hypotenuse(0.0L, -7.0L), 7.0L);
  EXPECT_EQ(hypotenuse(0.0L, 0.0L), 0.0L);
  long double gross = 1e4000L;  // its square overflows even in extended precision
  // Divide before narrowing: the hypotenuse of about 1.4e4000 is infinite as a double, the
  // quotient is about 1.414.
  EXPECT_NEAR(static_cast<double>(hypotenuse(gross, gross) / gross), std::sqrt(2.0), 1e-15);
}

TEST(Mathe, Potenz) {
  EXPECT_EQ(potenz(0.0L, 0.0L), 1.0L);
  EXPECT_EQ(potenz(-8.0L, 0.0L), 1.0L);
  EXPECT_EQ(potenz(-2.0L, 3.0L), -8.0L);  // integral exponent: negative base allowed
  EXPECT_EQ(potenz(2.0L, -2.0L), 0.25L);
  EXPECT_EQ(potenz(0.0L, 0.5L), 0.0L);
  EXPECT_NEAR(static_cast<double>(potenz(8.0L, 1.0L / 3.0L)), 2.0, 1e-15);
  // 1/3 is not integral, so the power would need the logarithm of a negative base.
  EXPECT_THROW(potenz(-8.0L, 1.0L / 3.0L), EInvalidArgument);
  // Integral but beyond the 32-bit range: through the logarithm.
  EXPECT_EQ(potenz(1.0L, 1e12L), 1.0L);
}

TEST(Mathe, ArgumentfehlerIsDomainError) {
  EXPECT_THROW(argumentfehler(), std::domain_error);
}

}  // namespace
