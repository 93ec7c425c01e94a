#include "app/blattglobale.h"

// An A4 sheet upright with the usual margins until the shell's start-up
// values replace these.
double blatthoehe_bezug = 297.0;
double blattmassstab = 1.0;
double bildraum_xmin = 0.0, bildraum_xmax = 210.0 / 297.0, bildraum_ymin = 0.0, bildraum_ymax = 1.0;
double weltfenster_x1 = 0.0, weltfenster_x2 = 210.0, weltfenster_y1 = 0.0, weltfenster_y2 = 297.0;
std::string cad_datei;
int32_t welchegraphik = 0;
int32_t windowsschriften = 5;
std::string datendatei;

uint8_t keinedaten = 1;
double bildzoom = 1.0, bildzoom_alt = 1.0;

std::string datendatei_maske;
std::string erg_maske, erg_datei;
std::string cad_maske;
std::string alg_maske, alg_datei;
std::string txt_maske, txt_datei;
