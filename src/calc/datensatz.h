#pragma once
// The values of a data set that belong to no engine object of their own: the
// mode switches of calculation and design, the Summe V and soil values, the
// sheet, its line kinds and reserve values, the description and the layout
// switches of the boxes. They live in one record, so that a refused data file
// is undone by a copy of it; the names the program uses are references into it.
// The engine objects (wall, wind, designs, vertical check) and the boxes keep
// their own records. The initial values are the start values of a program run.
#include <array>
#include <cstdint>
#include <string>

#include "util/werttypen.h"

struct tdatensatz {
  // Calculation and design (5 yes, 6 no unless said).
  int32_t teilsicherheitskonzept = 5;  // 5 partial factors, 6 global safety factor
  int32_t ec7 = 6;                     // 5 EC 7, 6 DIN 1054:2005
  int32_t modus_mebgs = 6;             // 5 M DADA-Lsw 2018, 6 ZTV-Lsw 88
  int32_t freieeingabe = 5;            // 5 loads typed in, 6 standard cross-section
  int32_t bemessen = 6;
  uint8_t berechnet = 0;  // 1 calculated, 0 not
  std::string versionstext;
  int32_t pfahlart = 5;         // 5 bored pile, 6 steel profile
  int32_t kennwertedirekt = 6;  // 5 qb,k and qs,k typed in, 6 table values
  double spitzendruck_qbk = 1.6;   // MN/m²
  double mantelreibung_qsk = 55.0;  // kN/m²
  double drucksonde_qc = 10.0;      // MN/m²
  double scherfestigkeit_cuk = 0.0;  // kN/m²
  double mantelreibung_ab_okpfahl = 2.0;  // m below the pile top
  int32_t summev_fuehren = 5;
  int32_t summev_berechnet = 6;
  double summev_nk = 0.0, summev_nk_kopie = 0.0;
  double summev_mue = -1.0;  // -1: not computed
  double mobep_kraft = 0.0;
  double pfahleigengewicht_gk = 0.0;
  double mantelreibung_wert = 70.0;          // kN/m², global safety variant
  double reibungsfaktor_pfahl_boden = 1.0;   // µ between pile and soil
  int32_t mitmantelreibung = 6;              // 5 earth pressure at rest, 6 typed skin friction
  int32_t mitmobep = 6;                      // 5 0.75 of the perimeter, 6 half of it
  double wichte_beton = 25.0;
  int32_t summev_mantelflaeche = 5;

  // The sheet (mm) and what the boxes show.
  double blattbreite = 210.0, blatthoehe = 297.0;
  double rand_links = 25.0, rand_rechts = 8.0, rand_unten = 8.0, rand_oben = 8.0;
  int32_t mitschneidkanten = 5;  // 5: frame at the sheet edge
  int32_t farbig = 5;            // 5 colour display, 6 grey
  int32_t systemdarstellen = 5;  // 5 the system drawing is shown
  int32_t normeintragen = 5;     // 5 the input-data box names the standard
  int32_t programmnameeintragen = 6;  // 5 it names program and version
  int32_t rueckgaengigmoeglich = 0;
  int32_t datensatz_aktuell = 5;  // 6 marks an old data set to convert
  std::array<int32_t, 4> strichart{0, 0, 1, 2};
  std::array<double, 4> strichlaenge{0.0, 4.0, 4.0, 4.0};
  rcolor_ext blattfarbe{250, 250, 255};
  rcolor_ext farbe_grau{192, 192, 192};
  double blattzusatzwert = 20.0, reservewert_datei2 = 0.1;
  int32_t reserveschalter = 5;
  std::array<double, 11> reservewerte{};                                  // 1..10
  std::array<double, 7> reservewerte_datei{0.0, 0.0, 1.0, 0.0, 15.0, 5.0, 1.0};  // 1..6
  int32_t dateinamenart = 0;  // 0 no file name, 1 name only, 2 full path
  std::string datensatzbezeichnung;
  int32_t boeschunglinks = 6;  // 5: the embankment drawn on the left
};

extern tdatensatz datensatz;

inline int32_t& teilsicherheitskonzept = datensatz.teilsicherheitskonzept;
inline int32_t& ec7 = datensatz.ec7;
inline int32_t& modus_mebgs = datensatz.modus_mebgs;
inline int32_t& freieeingabe = datensatz.freieeingabe;
inline int32_t& bemessen = datensatz.bemessen;
inline uint8_t& berechnet = datensatz.berechnet;
inline std::string& versionstext = datensatz.versionstext;
inline int32_t& pfahlart = datensatz.pfahlart;
inline int32_t& kennwertedirekt = datensatz.kennwertedirekt;
inline double& spitzendruck_qbk = datensatz.spitzendruck_qbk;
inline double& mantelreibung_qsk = datensatz.mantelreibung_qsk;
inline double& drucksonde_qc = datensatz.drucksonde_qc;
inline double& scherfestigkeit_cuk = datensatz.scherfestigkeit_cuk;
inline double& mantelreibung_ab_okpfahl = datensatz.mantelreibung_ab_okpfahl;
inline int32_t& summev_fuehren = datensatz.summev_fuehren;
inline int32_t& summev_berechnet = datensatz.summev_berechnet;
inline double& summev_nk = datensatz.summev_nk;
inline double& summev_nk_kopie = datensatz.summev_nk_kopie;
inline double& summev_mue = datensatz.summev_mue;
inline double& mobep_kraft = datensatz.mobep_kraft;
inline double& pfahleigengewicht_gk = datensatz.pfahleigengewicht_gk;
inline double& mantelreibung_wert = datensatz.mantelreibung_wert;
inline double& reibungsfaktor_pfahl_boden = datensatz.reibungsfaktor_pfahl_boden;
inline int32_t& mitmantelreibung = datensatz.mitmantelreibung;
inline int32_t& mitmobep = datensatz.mitmobep;
inline double& wichte_beton = datensatz.wichte_beton;
inline int32_t& summev_mantelflaeche = datensatz.summev_mantelflaeche;
inline double& blattbreite = datensatz.blattbreite;
inline double& blatthoehe = datensatz.blatthoehe;
inline double& rand_links = datensatz.rand_links;
inline double& rand_rechts = datensatz.rand_rechts;
inline double& rand_unten = datensatz.rand_unten;
inline double& rand_oben = datensatz.rand_oben;
inline int32_t& mitschneidkanten = datensatz.mitschneidkanten;
inline int32_t& farbig = datensatz.farbig;
inline int32_t& systemdarstellen = datensatz.systemdarstellen;
inline int32_t& normeintragen = datensatz.normeintragen;
inline int32_t& programmnameeintragen = datensatz.programmnameeintragen;
inline int32_t& rueckgaengigmoeglich = datensatz.rueckgaengigmoeglich;
inline int32_t& datensatz_aktuell = datensatz.datensatz_aktuell;
inline std::array<int32_t, 4>& strichart = datensatz.strichart;
inline std::array<double, 4>& strichlaenge = datensatz.strichlaenge;
inline rcolor_ext& blattfarbe = datensatz.blattfarbe;
inline rcolor_ext& farbe_grau = datensatz.farbe_grau;
inline double& blattzusatzwert = datensatz.blattzusatzwert;
inline double& reservewert_datei2 = datensatz.reservewert_datei2;
inline int32_t& reserveschalter = datensatz.reserveschalter;
inline std::array<double, 11>& reservewerte = datensatz.reservewerte;
inline std::array<double, 7>& reservewerte_datei = datensatz.reservewerte_datei;
inline int32_t& dateinamenart = datensatz.dateinamenart;
inline std::string& datensatzbezeichnung = datensatz.datensatzbezeichnung;
inline int32_t& boeschunglinks = datensatz.boeschunglinks;
