/*
 * Draws segment pieces that are already clipped, through window drawing calls on the screen and
 * printer or through the line writer of the file devices.
 */
#include "plot/schraffghost.h"

#include <cmath>

#include "platform/dc.h"
#include "platform/system.h"
#include "plot/kern.h"
#include "util/runden.h"
#include "util/stifte.h"

tschraff_ghost myschraffghost;

void tschraff_ghost::verbindeab(double x1, double y1, double x2, double y2) {
  const tkernzustand& k = kernzustand;
  try {
    int32_t a = rundegeklemmt(x1), b = rundegeklemmt(y1), c = rundegeklemmt(x2), d = rundegeklemmt(y2);
    switch (k.ausgabegeraet) {
      case geraet_bildschirm:
      case geraet_drucker:
        plat::moveToEx(aktdc, a, b);
        plat::lineTo(aktdc, c, d);
        break;
      case geraet_dxf:
      case geraet_plotdatei:
      case geraet_mincad:
        if (!k.ohnedateiausgabe) dateigeraetlinie(a, b, c, d);
        break;
      default:
        break;
    }
  } catch (...) {
    plat::beep();
  }
}

bool tschraff_ghost::clippunktistdrin(double xc, double yc) {
  // Fewer than three corners enclose no area, so such a polygon holds nothing back, nor does a
  // full one while ohnepolyclip is set.
  if (kernzustand.ohnepolyclip != 0 || anz < 3) return true;
  return punktistdrin(xc, yc, false);
}
