#pragma once
// The floors the program is measured against, drawn with Qt alone.
#include <cstddef>

namespace boden {

// While on, every painter call of the platform's contexts is kept.
void aufnehmen(bool an);
size_t schritte();
void verwerfen();
// The kept calls replayed on a bare QPainter over a white image of this size.
void wiedergeben(int breite, int hoehe);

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
  bool gestrichelt = false;
  std::vector<int> punkte; // x0 y0 x1 y1 ...: a polyline, or the polygon's corners
  int hoehe = 0;           // text: character height in pixels, top-left at the first point
  std::string text;
};

// The objects drawn antialiased on a white image of this size.
void rohzeichnen(const std::vector<Rohobjekt>& objekte, int breite, int hoehe);

}  // namespace boden
