#pragma once
// The sheet's globals: size, margins, picture space, world window and the
// switches of the sheet paint. The shell writes them; the sheet set-up, the
// scroll routines and the sheet-format dialog read them.
#include <cstdint>
#include <string>

extern double blattbreite, blatthoehe;  // mm
extern double blatthoehe_bezug;         // reference height 297 mm of the kernel
extern double blattmassstab;            // blatthoehe / blatthoehe_bezug
extern double rand_links, rand_rechts, rand_unten, rand_oben;  // mm
// Picture space inside the margins, as fractions of the sheet height (also in x).
extern double bildraum_xmin, bildraum_xmax, bildraum_ymin, bildraum_ymax;
// World window of the sheet drawing in mm.
extern double weltfenster_x1, weltfenster_x2, weltfenster_y1, weltfenster_y2;
extern std::string cad_datei;   // plot file name handed to grinit
extern int32_t welchegraphik;   // output device handed to grinit
extern int32_t windowsschriften;  // 5: Windows fonts instead of stroke fonts
extern int32_t mitschneidkanten;  // 5: frame at the sheet edge
extern std::string datendatei;  // current data file
