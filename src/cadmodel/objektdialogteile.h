#pragma once
// Items the table and diagram dialogs share: the title with the layer, and
// for an existing object the two standard boxes and the z-order and layer list.
#include <cstdint>
#include <string>

#include "cadmodel/objekt.h"
#include "dialogs/diavemo.h"

// art + ": " + name + the layer's text.
std::string objektdialogtitel(const std::string& art, const std::string& name, int32_t ebene);

struct tstandardwahl {
  int32_t alsstandard = -100, getstandard = -100, liste = -100;
  // The boxes at (x1, y1) and (x2, y2), excluding each other; the list at (0, yliste).
  void hinzufuegen(tdiavemo& d, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t yliste);
  // hinvor: the list position - 1 (0 keeps the object where it is).
  void lesen(const tdiavemo& d, bool& nalsstandard, bool& ngetstandard, int32_t& hinvor) const;
};

// The x value as a date and time text edit (17 characters shown, 25 at most).
int32_t datumtextfeld(tdiavemo& d, int32_t x, int32_t y, double wert);
// Reads such a field back; false (wert unchanged) after "Datum fehlerhaft".
// A text left as it started keeps the value it shows to the second.
bool datumlesen(const tdiavemo& d, int32_t nr, double& wert);

// Reads a value whose record keeps `stellen` decimals: a value typed with
// more is taken as the file will keep it, so that the dialog shows next what
// the file holds; an edit left as it started gives the value back whole.
void lieswiedatei(const tdiavemo& d, int32_t nr, double& wert, int32_t stellen);
void lieswiedatei(const tdiavemo& d, int32_t nr, float& wert, int32_t stellen);
// Position, size and angle of a text from the edits of its dialog (x as a
// date and time where datum), each as its record keeps it.
void textwertelesen(const tdiavemo& d, int32_t ix, int32_t iy, int32_t igross, int32_t iwink, bool datum,
                    ttexte_mincad& t);
