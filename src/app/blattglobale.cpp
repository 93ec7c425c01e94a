#include "app/blattglobale.h"

// An A4 sheet upright with the usual margins until the shell's start-up
// values replace these.
double blattbreite = 210.0, blatthoehe = 297.0;
double blatthoehe_bezug = 297.0;
double blattmassstab = 1.0;
double rand_links = 25.0, rand_rechts = 8.0, rand_unten = 8.0, rand_oben = 8.0;
double bildraum_xmin = 0.0, bildraum_xmax = 210.0 / 297.0, bildraum_ymin = 0.0, bildraum_ymax = 1.0;
double weltfenster_x1 = 0.0, weltfenster_x2 = 210.0, weltfenster_y1 = 0.0, weltfenster_y2 = 297.0;
std::string cad_datei;
int32_t welchegraphik = 0;
int32_t windowsschriften = 5;
int32_t mitschneidkanten = 5;
std::string datendatei;

uint8_t keinedaten = 1;
double bildzoom = 1.0, bildzoom_alt = 1.0;
int32_t farbig = 5;
int32_t systemdarstellen = 5;
int32_t normeintragen = 5;
int32_t programmnameeintragen = 6;
int32_t rueckgaengigmoeglich = 0;
int32_t datensatz_aktuell = 5;
int32_t summev_mantelflaeche = 5;
std::array<int32_t, 4> strichart{0, 0, 1, 2};
std::array<double, 4> strichlaenge{0.0, 4.0, 4.0, 4.0};
rcolor_ext blattfarbe{250, 250, 255};
rcolor_ext farbe_grau{192, 192, 192};
double blattzusatzwert = 20.0, reservewert_datei2 = 0.1;
int32_t reserveschalter = 5;
std::array<double, 11> reservewerte{};
std::array<double, 7> reservewerte_datei{0.0, 0.0, 1.0, 0.0, 15.0, 5.0, 1.0};

std::string datendatei_maske;
std::string erg_maske, erg_datei;
std::string cad_maske;
std::string alg_maske, alg_datei;
std::string txt_maske, txt_datei;
