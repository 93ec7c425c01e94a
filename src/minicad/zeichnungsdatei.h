#pragma once
// Versions of the editor's drawing files: the magic of a header line as
// 10, 20, 30, 40, 45 (version 4.5) or 50 (current); 0 for none.
#include <cstdint>
#include <memory>
#include <string>

#include "cadmodel/objekt.h"

class tmincad;

int32_t mcdversion(const std::string& kopfzeile);

// A new object of a kind, from the editor's template of that kind.
std::unique_ptr<tobjekt_mincad> neuesobjekt(const tmincad& m, tcollecart art);
