#pragma once
// The value lines of a drawing object's text record, and the mini-CAD text
// plot output that writes them in sheet millimetres.
#include <functional>
#include <string>
#include <vector>

#include "cadmodel/objekt.h"

// Converts one stored point of the record in place.
using tpunktumrechnung = std::function<void(double& x, double& y)>;

// The lines after the count line (their number is the count); null punkt:
// the points as stored. Nothing for kinds 0, 3 and 6.
std::vector<std::string> objektsatzwerte(const tobjekt_mincad& o, const tpunktumrechnung& punkt);

// A world point in sheet millimetres by the kernel's current mapping; false
// when it lies beyond the device's integer range (then x, y are the
// millimetres of the nearest point inside it).
bool weltinmillimeter(double wx, double wy, double& x, double& y);
