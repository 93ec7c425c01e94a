/*
 * Converts a client pixel to sheet millimetres under a page mapping the caller passes in, and
 * opens a box on a double click. The conversion works through the shared kernzustand, so the
 * mapping is swapped in only for its duration.
 */
#include "app/legendentreffer.h"

#include "app/blattglobale.h"
#include "platform/window.h"
#include "plot/kern.h"
#include "util/globale.h"
#include "util/stifte.h"
#include "util/systemabfragen.h"

void legendenpunkt(int xmo, int ymo, double pxa, double pxb, double pya, double pyb, double wxa, double wxb,
                   double wya, double wyb, double& x, double& y, tlegendenseite& seite) {
  const KArgs altp = kernzustand.pspacewerte;
  const KWindow altw = kernzustand.weltfenster;
  kernzustand.pspacewerte = {pxa, pxb, pya, pyb};
  // The window takes both lower bounds first, then both upper ones, unlike the x pair and y pair
  // above.
  kernzustand.weltfenster = {wxa, wya, wxb, wyb};
  x = pixelinweltx(xmo, zoomteiler, scrolloffsetx);
  y = pixelinwelty(ymo, zoomteiler, scrolloffsety);
  kernzustand.pspacewerte = altp;
  kernzustand.weltfenster = altw;
  seite.xpp1 = pxa * blattmassstab;
  seite.xpp2 = pxb * blattmassstab;
  seite.ypp1 = pya * blattmassstab;
  seite.ypp2 = pyb * blattmassstab;
  // Bounds 0 to 1 at blattmassstab 1000 across 210 mm give 0.21; equal bounds give 0 instead of a
  // division by zero.
  seite.fakx = seite.xpp2 != seite.xpp1 ? (wxb - wxa) / (seite.xpp2 - seite.xpp1) : 0;
  seite.faky = seite.ypp2 != seite.ypp1 ? (wyb - wya) / (seite.ypp2 - seite.ypp1) : 0;
}

// The dialog runs even without a sheet window; only the repaint is then dropped.
void legendeoeffnen(const std::function<bool()>& dialog) {
  if (shiftgedrueckt()) {
    plat::sendMessage(blattfenster, plat::WM_COMMAND, 502, 0);
  } else if (dialog() && blattfenster) {
    plat::invalidateRect(blattfenster, true);
  }
}
