#pragma once
// Composite figures built from the kernel's primitives: rectangles with one
// side open, end bars, arrows, elliptical arcs, grip marks on the screen,
// labelled axes and dimension lines; and the abort test of long redraws.
// World coordinates throughout, angles in radians counter-clockwise.
#include <cstdint>
#include <string>

// seiteoffen 0: closed, corners in the order passed; 1 lower, 2 upper, 3 left,
// 4 right side open (corners sorted first); any other value draws nothing.
void rechteckzeichnen(int32_t seiteoffen, double x1, double x2, double y1, double y2);
// A bar across each end of the segment, abstand to either side.
void doppellinie(long double x1, long double y1, long double x2, long double y2, long double abstand);
// A line from the current point to (x, y) ending in a filled head of the
// colour r, g, b; begrenzen keeps the head within the line.
void joinpfeil(long double x, long double y, long double laenge, long double breitenverhaeltnis, bool umriss,
               bool begrenzen, uint8_t r, uint8_t g, uint8_t b, bool startstrich);
// An elliptical arc of n segments from the smaller to the larger angle;
// pfeile 1 head at the end, 2 at the start, 3 both. n < 1 draws nothing.
void ellipsenbogen(int32_t n, int32_t pfeile, bool umriss, double xm, double ym, double rx, double ry, double w1,
                   double w2, long double pfeillaenge, long double pfeilbreite, bool begrenzen, uint8_t r, uint8_t g,
                   uint8_t b);
// A black block of breite x hoehe pixels centred on the world point; screen only.
void markezeichnen(int32_t breite, int32_t hoehe, double x, double y);
// Labelled x and y axes along the lower and left edges of the world window.
void zeichneachsen(const std::string& xtitel, const std::string& ytitel);
void zeichnexachse(const std::string& xtitel);
void zeichneyachse(const std::string& ytitel);
void plotende();

// Dimension lines: arrows from the midpoint to both ends, with bars across
// the ends (mitstrich) and a label (beschriftung 0 above, 1 on, 2 below the
// line) that shrinks or turns when it does not fit. masslinie translates its
// label and keeps the current orientation; masslinie2 turns the label to the
// line's angle (mirrored with spiegeln), writes it untranslated, with text
// codes when richtext is set, and leaves the orientation at 0.
void masslinie(long double x1, long double y1, long double x2, long double y2, long double pfeillaenge,
               long double breitenverhaeltnis, bool umriss, bool startstrich, uint8_t r, uint8_t g, uint8_t b,
               bool begrenzen, bool mitstrich, int32_t beschriftung, const std::string& text,
               double mindestgroesse = 0);
void masslinie2(long double x1, long double y1, long double x2, long double y2, long double pfeillaenge,
                long double breitenverhaeltnis, bool umriss, bool startstrich, uint8_t r, uint8_t g, uint8_t b,
                bool begrenzen, bool mitstrich, int32_t beschriftung, const std::string& text, bool spiegeln,
                bool richtext, double mindestgroesse = 0);

// Polled during long redraws: on the screen true when a right-button press for
// the sheet window waits (it is taken from the queue); elsewhere false.
bool rechtsklickabbruch();
