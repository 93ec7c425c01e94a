// Constructions on straight lines: finders under the mouse, trimming,
// breaking and perpendiculars.
#include "minicad/mincad.h"

bool tmincad::textanmausposition(int32_t, int32_t, bool) {
  akttext = 0;
  return false;
}
bool tmincad::linieanmausposition(int32_t, int32_t, bool) {
  aktlinie = 0;
  return false;
}
bool tmincad::linientrimmen(int32_t, int32_t, bool& aufflaeche) {
  aufflaeche = false;
  return false;
}
bool tmincad::linienknacken(int32_t, int32_t) { return false; }
bool tmincad::linieanpolygontrimmen(int32_t, int32_t, const std::string&, const std::string&) { return false; }
bool tmincad::linieanpolygonknacken(int32_t, int32_t) { return false; }
bool tmincad::senkrechteerzeugen(int32_t, int32_t) { return false; }
void tmincad::neuertextanmausposition(int32_t, int32_t) {}
bool tmincad::objektanmausloeschen() { return false; }
