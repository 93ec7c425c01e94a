#pragma once
// The mode switches of a data set that "Neuer Datensatz" sets: safety
// concept, standard, rule set, pile and loads (each 5 or 6, as stored), and
// what follows when one of them changes.
#include <cstdint>

class tdiavemo;

struct rdatensatzschalter {
  int32_t teilsicherheitskonzept = 5;  // 5 partial factors, 6 global safety
  int32_t ec7 = 5;                     // 5 EC 7, 6 DIN 1054:2005
  int32_t modus_mebgs = 6;             // 5 M DADA-Lsw 2018, 6 ZTV-Lsw 88
  int32_t pfahlart = 5;                // 5 bored pile, 6 steel post
  int32_t freieeingabe = 5;            // 5 loads entered, 6 standard cross-section
  int32_t kennwertedirekt = 6;

  static rdatensatzschalter aktuell();  // the globals
  void setzen() const;                  // into the globals
  bool operator==(const rdatensatzschalter&) const = default;
};

// The radio pairs of the switches, added to a running dialog build from
// height y on; returns the height below them. schalterlesen reads the choice
// back into the globals.
struct rschalterknoepfe {
  int32_t teil = 0, ec7 = 0, mdada = 0, bohrpfahl = 0, frei = 0;
};
int32_t schalteranbieten(tdiavemo& d, int32_t y, rschalterknoepfe& k);
// Width of their frames in characters.
inline constexpr int32_t schalterrahmenbreite = 50;
void schalterlesen(const tdiavemo& d, const rschalterknoepfe& k);

// The data set after a change of the switches from `alt` to the globals:
// loads of the standard cross-section recomputed, a changed rule set brings
// its sheet (210 or 420 mm) with the default layout of every box and, for
// M DADA, the wind loads; the data set is then no longer calculated and
// counts as changed (with a data set).
void schalterfolgen(const rdatensatzschalter& alt);
