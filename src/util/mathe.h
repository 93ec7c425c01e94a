#pragma once
// Small math helpers shared by drawing, hatching, DXF and calculation code.
// Extended precision throughout; callers with doubles convert implicitly.
#include <cstdint>
#include <stdexcept>

// Raised by potenz for a negative base with a non-integral exponent.
class EInvalidArgument : public std::domain_error {
 public:
  using std::domain_error::domain_error;
};

[[noreturn]] void argumentfehler();

long double gradinbogen(long double x);
long double ganzzahlpotenz(long double basis, int32_t exponent);
// Angle of the vector (x, y) in -pi..pi; 0 for the null vector.
long double winkelxy(long double y, long double x);
long double hypotenuse(long double a, long double b);
long double potenz(long double basis, long double exponent);
