/*
 * Sets up the steel post design: starting loads, situation texts, file names, the profile table
 * and the chosen row. The constructor and null() both end in setzeprofil, which first brings the
 * row count in line with the vector and then copies the chosen row, so that nrprofil and
 * aktbohltraeger_1993 agree.
 */
#include "calc/bodin1993.h"

#include "util/globale.h"
#include "util/uebersetzer.h"

t_bodin_en1993* mybodin_en1993 = nullptr;

bodin_dateidialog bodin_dateiwaehlen = nullptr;
bodin_dateidialog bodin_dateispeichernunter = nullptr;
bodin_textklemmbrett bodin_zeilenkopieren = nullptr;
void (*bodin_zeiledrucken)(const std::string&, bool) = nullptr;
bool (*bodin_druckroh)() = nullptr;

t_bodin_en1993::t_bodin_en1993() {
  fyk_red_kl4_kl3_nehmen.assign(4, 6);
  fyk_red_kl4_kl3.assign(4, 0.0);
  uebernahme_laenge.assign(4, 0.0);
  standardsituationen();
  // Entry 0 stays blank, since the situations count from 1 to 3.
  lastfalltext.assign(4, std::string());
  lastfalltext[1] = uebersetzedialog("max M") + ",gq";
  lastfalltext[2] = uebersetzedialog("max Q") + ",gq";
  lastfalltext[3] = uebersetzedialog("max N") + ",gq";
  profname = programmordner + programmname + ".tbw_qrv";
  profpfad = profname;
  asciname = programmordner + programmname + ".txt";
  ascipfad = asciname;
  standardprofil();
  profload(true, false, anzbohltraeger_EN_1993, bohltraeger_1993);
  setzeprofil(1);
}

void t_bodin_en1993::standardsituationen() {
  moment_d_arr = {0.0, 500.0, 100.0, 100.0};
  querkraft_d_arr = {0.0, 100.0, 300.0, 100.0};
  normalkraft_d_arr = {0.0, -100.0, -100.0, -400.0};
  knicklaenge_arr = {0.0, 10.0, 10.0, 10.0};
  moment_d = 100.0;
  querkraft_d = 100.0;
  normalkraft_d = -100.0;
  knicklaenge = 10.0;
  gamma_m0 = 1.0;
  gamma_m1 = 1.1;
  nrstahlguete = 1;
  optimalesprofilfinden = 5;
  suche_fyk_red_kl4_kl3_nehmen = 5;
  klasse2profil_pl_el = 5;
}

void t_bodin_en1993::null() {
  textefuerlegende.Clear();
  standardsituationen();
  // The standard forces come from no take-over, so area, factor and lengths return to the values
  // that mean no self-weight correction.
  uebernahme_flaeche = 0.0;
  uebernahme_gamma_g = 0.0;
  uebernahme_laenge.assign(4, 0.0);
  setzeprofil(1);
}

void t_bodin_en1993::setzeprofil(int32_t nr) {
  tabellepruefen(anzbohltraeger_EN_1993, bohltraeger_1993);
  if (nr < 1) nr = 1;
  if (nr > anzbohltraeger_EN_1993) nr = anzbohltraeger_EN_1993;
  nrprofil = nr;
  // This is a copy: a later change to the table row does not reach the current profile until the
  // row is chosen again.
  aktbohltraeger_1993 = bohltraeger_1993[static_cast<size_t>(nr)];
}

void t_bodin_en1993::tabellepruefen(int32_t& anza, tbohltraeger_1993& a) {
  if (a.empty()) a.resize(1);
  if (a.size() < 2) {
    // A table never runs empty: fall back to one blank row rather than index past it.
    a.resize(2);
  }
  // Row 0 is not counted: a vector of 3 entries has the rows 1 and 2.
  anza = static_cast<int32_t>(a.size()) - 1;
}
