#pragma once
// The sheet's globals: size, margins, picture space, world window, the
// switches of the sheet paint and the display values the settings file keeps.
// The shell writes them; the sheet set-up, the scroll routines, the
// sheet-format dialog and the legend boxes read them.
#include <array>
#include <cstdint>
#include <string>

#include "calc/datensatz.h"
#include "util/werttypen.h"

extern double blatthoehe_bezug;         // reference height 297 mm of the kernel
extern double blattmassstab;            // blatthoehe / blatthoehe_bezug
// Picture space inside the margins, as fractions of the sheet height (also in x).
extern double bildraum_xmin, bildraum_xmax, bildraum_ymin, bildraum_ymax;
// World window of the sheet drawing in mm.
extern double weltfenster_x1, weltfenster_x2, weltfenster_y1, weltfenster_y2;
extern std::string cad_datei;   // plot file name handed to grinit
extern int32_t welchegraphik;   // output device handed to grinit
extern int32_t windowsschriften;  // 5: Windows fonts instead of stroke fonts
extern std::string datendatei;  // current data file

// 1 from start until a data set is created or loaded; the sheet stays white.
extern uint8_t keinedaten;
// Zoom of the sheet view (0.4..16) and the factor Esc returns to.
extern double bildzoom, bildzoom_alt;
// Dash kind and dash length of the three legend line kinds, entries 1..3.
// Kept in the files only.

// File names and their open-dialog masks (folder + "*." + extension).
extern std::string datendatei_maske;
extern std::string erg_maske, erg_datei;
extern std::string cad_maske;
extern std::string alg_maske, alg_datei;  // the settings file
extern std::string txt_maske, txt_datei;
