#pragma once
// Lines the data file and the settings file share: the legend line kinds, the
// sheet's margins and size, and the pen list. Bounds are those of the sheet
// format dialog; values no dialog sets are kept where the paint can use them.
#include <array>
#include <cstdint>

#include "util/dateifelder.h"

// strichart[i], one blank, strichlaenge[i].
void linienart(tfelder& t, int32_t& art, double& laenge);
// The four margins, the extra value, the sheet's width and height, one a line.
void blattmasse(tfelder& t, double& links, double& rechts, double& unten, double& oben, double& zusatz,
                double& breite, double& hoehe);
template <class T>
void raender(tfelder& t, T& w) {
  blattmasse(t, w.rand_links, w.rand_rechts, w.rand_unten, w.rand_oben, w.blattzusatzwert, w.blattbreite,
             w.blatthoehe);
}
// The count (at most the table's 101), then that many pens from pen 1.
void stiftliste(tfelder& t, int32_t& anzahl, std::array<rstifttype_ext, 102>& stifte);
