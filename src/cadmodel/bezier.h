#pragma once
// Curve mathematics of the Bezier objects: one cubic Bezier segment, the
// B-spline control polygon and its fit through the data points, evaluation of
// the piecewise curve, sampling into a polygon, painting, area and perimeter;
// and the circle and point helpers of painting and hit tests.
#include <array>
#include <cstdint>

#include "cadmodel/objekt.h"
#include "plot/kern.h"

// The control polygon of the piecewise cubic curve: values 0..3n per dimension.
using tbezierkontrollpolygon = std::array<std::array<double, 601>, 2>;
extern tbezierkontrollpolygon bezierkontrollpolygon;
extern double rechengenauigkeit;  // 1e-16
extern double kreisteilung;       // 1/49
// Fit passes before splineanpassen gives up (the deviations shrink
// geometrically, so a finite fit needs only a handful).
inline constexpr int32_t splinepassgrenze = 1000;

void bezierpunkt(const tucollec_bezw4& xy, double t, double& x, double& y);
// The data points are those of the four-point layout, so n is at most 3
// here. True = refused (c untouched): n outside 2..3, dims not 2, a point
// not finite.
bool splinekontrollpunkte(int32_t n, uint8_t dims, const tucollec_bezw4& punkte, tbezierkontrollpolygon& c);
// 0 done, 1 refused by splinekontrollpunkte, 2 tolerance too small (or not
// finite), 3 no fit within the pass limit. c is untouched unless 0 or 3.
uint8_t splineanpassen(int32_t n, uint8_t dims, const tucollec_bezw4& punkte, double tol, tbezierkontrollpolygon& c);
bool splinegenau(int32_t n, const tucollec_bezw4& punkte, double tol, const tbezierkontrollpolygon& c);
// 0 done, 1 refused (n outside 2..200, dims not 2, t not a number).
uint8_t splinepunkt(int32_t n, uint8_t dims, const tbezierkontrollpolygon& c, double t, double& x, double& y);
// Point at t of curve kind art; x, y unchanged when the fit is refused.
void bezierkurvenpunkt(double& x, double& y, int32_t art, const tucollec_bezw4& xy, double t);

// The curve at t = 0, 0.1, ..., 1.0: what hit tests, boxes and extents take
// of a Bezier object (points of a refused fit stay 0).
std::array<KPointD, 11> bezierelfpunkte(const tbezier_mincad& bez);
// The object's curve as N + 1 points from start to end; false (poly empty)
// when the fit is refused.
bool bezierabtasten(const tbezier_mincad& bez, tschraff& poly);
// Hatch kind art 1..6 over the area in the current pen (0 and others:
// nothing); kinds 4..6 only with a symbol of the library.
void schraffurzeichnen(tschraff& poly, int32_t art, char16_t zeichen, double rmag, int32_t symbolnr,
                       const tschraffstrichelung& st);
void zeichnebezier(const tbezier_mincad& bez, bool nurumriss);
void bezierflaecheumfang(const tbezier_mincad& bez, double& flaeche, double& umfang);

// The circle of a circle object: radius with the x difference scaled by
// my / mx; on paper it is round. False when mx or my is 0.
bool kreisradius(double mx, double my, double xm, double xp, double ym, double yp, double& r);
// Point i (0..49, the last equal to the first) of the painted 49-gon; false
// (x, y unchanged) when mx or my is 0 or i is outside.
bool kreispunkt(double mx, double my, double xm, double xp, double ym, double yp, int32_t i, double& x, double& y);
void kreiszeichnen(double mx, double my, double xm, double xp, double ym, double yp);
void kreisfuellen(double mx, double my, double xm, double xp, double ym, double yp);

bool abstandvergleich(double px, double py, double x1, double y1, double x2, double y2, double f);
bool punktimrechteck(double px, double x1, double x2, double py, double y1, double y2);
bool punktzwischenecken(double px, double py, double x1, double y1, double x2, double y2);
