#pragma once
// DXF colour numbers: the fixed table of the numbers 1..9 and 250..255 and
// the HSV ramps behind 10..249, shared by the DXF reader and writer.
#include <array>
#include <cstdint>

#include "util/werttypen.h"

// Entries 1..15 (index 0 unused): numbers 1..9, then 250..255.
extern const std::array<rcolor_ext, 16> acifarben;

// The colour of DXF colour number n; black for numbers outside 1..255.
rcolor_ext acifarbe(int32_t n);
