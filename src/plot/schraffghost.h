#pragma once
// The kernel's clip polygon: an area whose inside pieces of a segment go
// straight to the output device instead of through positn and join.
#include "plot/schraff.h"

class tschraff_ghost : public tschraff {
 public:
  // x1..y2 are device coordinates (pixels on the screen and the printer,
  // kernel units on the file devices).
  void verbindeab(double x1, double y1, double x2, double y2) override;
  // True when no clip polygon is active or the point lies inside it.
  bool clippunktistdrin(double xc, double yc);
};

extern tschraff_ghost myschraffghost;
