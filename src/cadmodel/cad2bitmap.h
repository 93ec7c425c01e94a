#pragma once
// Drawing files (DXF, DWG) as pictures: the adapter to an outside drawing
// rasteriser. None is bound in this system, and the picture element never
// hands a drawing file to it; the adapter answers "not available" then.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/bitmap.h"

// The entry points such a rasteriser offers, in the order they are called.
struct tcadrasterer {
  // Opens the drawing; 0 on failure, then fehlertext tells why.
  intptr_t (*oeffnen)(int32_t p4, const std::string& name) = nullptr;
  std::string (*fehlertext)() = nullptr;
  // Units flag: 0 the drawing is in inches, otherwise millimetres; false when unknown.
  bool (*einheiten)(intptr_t h, int32_t& flag) = nullptr;
  // Extent values a, b, c, d: x runs over b - a, y over c - d.
  bool (*ausdehnung)(intptr_t h, double& a, double& b, double& c, double& d) = nullptr;
  // Renders the drawing into width x height pixels (0xAARRGGBB, rows top down).
  bool (*rendern)(intptr_t h, int32_t p5, int32_t breite, int32_t hoehe, std::vector<uint32_t>& argb) = nullptr;
  void (*schliessen)(intptr_t h) = nullptr;
};

// Binds a rasteriser (nullptr: none, the state of this system).
void setzecadrasterer(const tcadrasterer* r);

// The drawing rendered at dpi dots per inch; an empty bitmap, after a
// message, when no rasteriser is bound or it cannot open the drawing;
// nullptr when the picture would be too large.
std::unique_ptr<plat::Bitmap> cadinbitmap(const std::string& filename, int32_t dpi, void* kontext = nullptr,
                                          int32_t p4 = 0, int32_t p5 = 0);
