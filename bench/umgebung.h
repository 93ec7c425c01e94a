#pragma once
// What the benchmarks of the whole program share: a private settings and
// runtime folder, the offscreen platform, a user who accepts every dialog,
// the program started with a calculated data set, and the process's memory.
#include <string>

#include "platform/window.h"

namespace benchumgebung {

// Once per process: folders, a 1920 x 1080 offscreen screen, application.
void plattform(const char* name);
// The program started (its frame fills the screen), a new data set confirmed
// and calculated (F5); returns the sheet window's client area.
plat::Rect programmmitberechnung();
void programmende();
// Resident memory of the process in bytes.
long residentbytes();
// A folder of the benchmark's own for files it writes.
std::string ordner();

}  // namespace benchumgebung
