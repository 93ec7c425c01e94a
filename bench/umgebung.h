#pragma once
// What the benchmarks of the whole program share: a private settings and
// runtime folder, the offscreen platform, a user who accepts every dialog,
// the program started with a calculated data set, the process's memory, and
// a picture of the plotting kernel on an image.
#include <string>

#include "platform/dc.h"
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

// A screen picture of the kernel on a white image of breite x hoehe pixels,
// as the sheet paint sets one up: a sheet 297 mm high fills the image's
// height (one picture-space unit), so pens, dashes and hatch distances get
// the widths they have on a screen. The image is aktdc and the client area;
// the caller sets its spaces, mapping and pen.
plat::Hdc bildbeginnen(const char* name, int breite, int hoehe);
// Ends the picture: frees the kernel's pens and regions and the image.
void bildbeenden(plat::Hdc dc);

}  // namespace benchumgebung
