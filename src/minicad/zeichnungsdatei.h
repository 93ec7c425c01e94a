#pragma once
// Versions of the editor's drawing files: the magic of a header line as
// 10, 20, 30, 40, 45 (version 4.5) or 50 (current); 0 for none.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "cadmodel/objekt.h"

class tmincad;

int32_t mcdversion(const std::string& kopfzeile);

// The polygon a rectangle or circle object turns into: its corners (a
// circle as 50 points) and pen, filled when it was. False for other objects.
bool flaechenpolygon(const tmincad& m, const tobjekt_mincad& o, tpolygon_mincad& p);

// The rectangles and circles at the list positions welche picks become
// polygons in place, in one undo step.
void zupolygonen(tmincad& m, const std::function<bool(int32_t)>& welche);

// A new object of a kind, from the editor's template of that kind.
std::unique_ptr<tobjekt_mincad> neuesobjekt(const tmincad& m, tcollecart art);
