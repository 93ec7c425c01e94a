#pragma once
// The floors the program is measured against, drawn with Qt alone.
#include <cstddef>
#include <string>
#include <vector>

namespace boden {

// While on, every painter call of the platform's contexts is kept.
void aufnehmen(bool an);
size_t schritte();
void verwerfen();
// The kept calls replayed on a bare QPainter over a white image of this size.
void wiedergeben(int breite, int hoehe);

// Times of a PDF document written by Qt alone (the bytes counted, not kept),
// in ms: the whole, and of it the end of the document (fonts embedded, pages
// compressed).
struct Pdfzeiten {
  double gesamt = 0, ende = 0;
  size_t bytes = 0;
};
// The kept calls replayed on a bare PDF writer, one page of this size in
// points at this resolution.
Pdfzeiten wiedergebenpdf(double breitept, double hoehept, int dpi);
// A page with one letter in each of these faces; with none, an empty page.
Pdfzeiten pdfschriften(const std::vector<std::string>& familien, int dpi);

}  // namespace boden

#include <cstdint>
#include <string>
#include <vector>

namespace boden {

// A drawing's primitives in device pixels, as a program drawing with Qt alone
// would hand them over: one pen per object, its segments in one call.
struct Rohobjekt {
  enum Art { linien, flaeche, schrift } art = linien;
  uint32_t farbe = 0;      // 0x00BBGGRR
  uint32_t fuellung = 0;   // polygons
  int breite = 1;          // pen width in pixels
  bool umriss = true;      // polygons: outlined with the pen, or filled only
  bool gestrichelt = false;
  std::vector<int> punkte; // x0 y0 x1 y1 ...: a polyline, or the polygon's corners
  int hoehe = 0;           // text: character height in pixels, top-left at the first point
  std::string text;
};

// The objects drawn antialiased on a white image of this size.
void rohzeichnen(const std::vector<Rohobjekt>& objekte, int breite, int hoehe);

}  // namespace boden
