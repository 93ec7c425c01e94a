#pragma once
// Lines, segments and the clipping of a device polygon to a rectangle.
#include <cstdint>

#include "util/werttypen.h"

// Slope m and intercept n of the line through two points; a vertical line
// gets 1e-10 as divisor.
void geradenparameter(double& m, double& n, double x1, double y1, double x2, double y2);
// Intersection of the infinite lines through (x1, y1)-(x2, y2) and
// (x3, y3)-(x4, y4); false for lines whose slopes differ by less than 1e-6.
bool geradenschnitt(double& x, double& y, double x1, double y1, double x2, double y2, double x3, double y3,
                    double x4, double y4);
// The same for two segments: true only when the point lies within the x and y
// ranges of both, each widened by 1e-6.
bool streckenschnitt(double& x, double& y, double x1, double y1, double x2, double y2, double x3, double y3,
                     double x4, double y4);
// Clips the polygon edge by edge to the rectangle; fewer than 3 points come
// out empty. The stages keep all their points; a result beyond the buffer
// first drops points that lie on one line with their neighbours.
void polygonabschneiden(tfillpoly& polygon, int32_t xmin, int32_t ymin, int32_t xmax, int32_t ymax);
