#pragma once
// Pens and the polygon buffer on the kernel's current device: on the batch
// trace they are written as records, elsewhere the pen is made for the
// device's units and the points are turned into device coordinates.
#include <cstdint>

#include "util/werttypen.h"

void setzestift(int32_t n);
void setzestiftdirekt(uint8_t r, uint8_t g, uint8_t b, float breite);
void initpoly(tfillpoly& p);
void addpoly(tfillpoly& p, double x, double y);
