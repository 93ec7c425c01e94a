#pragma once
// The metafile copy of the sheet: the sheet paint runs once more with a
// recording context as `aktdc`, and the picture goes to an .emf file (modes
// 0 and 3) or to the clipboard (modes 1 and 2). Modes 0 and 1 copy the whole
// client area; modes 2 and 3 use the width factor and height the magnifier
// set for its marked area, and state one size, the clipboard's.
#include <cstdint>
#include <string>

#include "plot/ausgabegeraet.h"



// ok is true when the output succeeded; failures are reported to the user.
void metadateiausgabe(ptrprocallesdarstellen paint, const std::string& dateiname, int32_t modus, bool& ok);
// The same with the result returned.
bool metadateiausgabe(ptrprocallesdarstellen paint, const std::string& dateiname, int32_t modus);
