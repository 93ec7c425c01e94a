#pragma once
// The sheet's globals: size, margins, picture space, world window, the
// switches of the sheet paint and the display values the settings file keeps.
// The shell writes them; the sheet set-up, the scroll routines, the
// sheet-format dialog and the legend boxes read them.
#include <array>
#include <cstdint>
#include <string>

#include "util/werttypen.h"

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

// 1 from start until a data set is created or loaded; the sheet stays white.
extern uint8_t keinedaten;
// Zoom of the sheet view (0.4..16) and the factor Esc returns to.
extern double bildzoom, bildzoom_alt;
extern int32_t farbig;            // 5 colour display, 6 grey
extern int32_t systemdarstellen;  // 5 the system drawing is shown
extern int32_t normeintragen;     // 5 the input-data box names the standard
extern int32_t programmnameeintragen;  // 5 it names program and version
extern int32_t rueckgaengigmoeglich;
extern int32_t datensatz_aktuell;  // 6 marks an old data set to convert
extern int32_t summev_mantelflaeche;
// Dash kind and dash length of the three legend line kinds, entries 1..3.
extern std::array<int32_t, 4> strichart;
extern std::array<double, 4> strichlaenge;
extern rcolor_ext blattfarbe, farbe_grau;
// Kept in the files only.
extern double blattzusatzwert, reservewert_datei2;
extern int32_t reserveschalter;
extern std::array<double, 11> reservewerte;       // 1..10
extern std::array<double, 7> reservewerte_datei;  // 1..6

// File names and their open-dialog masks (folder + "*." + extension).
extern std::string datendatei_maske;
extern std::string erg_maske, erg_datei;
extern std::string cad_maske;
extern std::string alg_maske, alg_datei;  // the settings file
extern std::string txt_maske, txt_datei;
