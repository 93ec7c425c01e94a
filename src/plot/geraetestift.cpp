/*
 * Applies pens to the kernel's current device and collects polygon points in that device's
 * coordinates. A pen request goes from its number to colour and width, then to a width in device
 * units that is stored in the kernel state and selected on the drawing context. Points pass
 * through the kernel's window and axis mapping, so grinit, the picture space and the world window
 * must be set before addpoly is called. On the batch device calls write trace lines instead, and
 * the pen globals stay as they were.
 */
#include "plot/geraetestift.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/dc.h"
#include "plot/kern.h"
#include "util/globale.h"
#include "util/runden.h"
#include "util/stifte.h"
#include "util/zahltext.h"

namespace {

std::string farbtext(uint8_t r, uint8_t g, uint8_t b) {
  return ganzzahltext(r) + " " + ganzzahltext(g) + " " + ganzzahltext(b);
}

// One axis of a world point in device units, by the axis kind.
long double achsewert(long double v, int32_t art, double w1, double massstab, double b1) {
  long double t;
  switch (art) {
    case 1:
      // A value a logarithm cannot take is replaced by the window's start, so t is 0 and the point
      // lands on b1.
      if (v <= 0) v = w1;
      t = (v > 0 && w1 > 0) ? std::log(v) - std::log(static_cast<long double>(w1)) : 0.0L;
      break;
    case 2:
      if (v < 0) v = 0;
      t = std::sqrt(v) - std::sqrt(std::max(0.0L, static_cast<long double>(w1)));
      break;
    case 3:
      if (v < 0) v = 0;
      // Fourth roots: v = 16 with w1 = 1 gives 2 - 1 = 1 before scaling. Negative input counts as
      // 0.
      t = std::sqrt(std::sqrt(v)) - std::sqrt(std::sqrt(std::max(0.0L, static_cast<long double>(w1))));
      break;
    default:
      t = v - w1;
      break;
  }
  return t * massstab + b1;
}

// The pen width in device units. Every object of a drawing sets its pen, and
// the width is the same for most of them: the last one is kept with what it
// was worked out from.
int32_t geraetstiftbreite(float breite) {
  const tkernzustand& k = kernzustand;
  struct Letzte {
    float breite;
    int32_t einheitenfaktor;
    double bezugslaenge, blattfaktor, teiler;
    bool bildschirm;
    bool operator==(const Letzte&) const = default;
  };
  static Letzte letzte{};
  static int32_t ergebnis = -1;
  const bool bildschirm = k.ausgabegeraet == geraet_bildschirm;
  // Off the screen the divider is entered as 0, so a zoom change does not discard a width that
  // does not depend on it.
  const Letzte jetzt{breite, k.einheitenfaktor, k.bezugslaenge, k.blattfaktor, bildschirm ? k.grinitteiler : 0.0,
                     bildschirm};
  if (ergebnis >= 0 && jetzt == letzte) return ergebnis;
  // Width 0.5 with 12768 units and a 200 mm reference gives 31.92 units; on the screen with
  // divider 16 that is about 2 pixels.
  long double w = teilesicher(static_cast<long double>(breite) * k.einheitenfaktor,
                              static_cast<long double>(k.bezugslaenge) * k.blattfaktor, 0.0L);
  if (bildschirm) w = teilesicher(w, k.grinitteiler, w);
  letzte = jetzt;
  ergebnis = std::max<int32_t>(0, rundegeklemmt(w));
  return ergebnis;
}

}  // namespace

void setzestift(int32_t n) {
  const rstifttype_ext& s = stiftnr(n);
  if (kernzustand.ausgabegeraet == geraet_stapel) {
    stapelzeile("setzestift", farbtext(s.r, s.g, s.b) + " " + stapelreell(s.penwidth));
    return;
  }
  if (zeichnenaus) return;
  // A number outside 1 to 101 makes pen 1 current, while colour and width come from whatever
  // stiftnr returned for n.
  aktstift = n >= 1 && n <= 101 ? n : 1;
  setzestiftdirekt(s.r, s.g, s.b, s.penwidth);
}

void setzestiftdirekt(uint8_t r, uint8_t g, uint8_t b, float breite) {
  if (kernzustand.ausgabegeraet == geraet_stapel) {
    stapelzeile("setzestiftdirekt", farbtext(r, g, b) + " " + stapelreell(breite));
    return;
  }
  if (zeichnenaus) return;
  tkernzustand& k = kernzustand;
  stiftfarbe = {r, g, b};
  stiftbreite = breite;
  // Clearing both makes a later newpene with a non-zero number select its pen again, and ends
  // drawing in parallel strokes. newpene therefore sets its own values after this call.
  k.letztepene = 0;
  k.strichzahl = 0;
  const int32_t geraetbreite = geraetstiftbreite(breite);
  // halberstift in the kernel reads this width for clipping and edge placement, so it has to match
  // the selected pen.
  k.stiftbreitepx = geraetbreite;
  plat::ColorRef farbe = plat::rgb(r, g, b);
  stiftwechseln(plat::PS_SOLID, geraetbreite, farbe);
  plat::setTextColor(aktdc, farbe);
}

void initpoly(tfillpoly& p) {
  // The count starts afresh on every device: a trace of two polygons must not
  // add up their points.
  if (kernzustand.ausgabegeraet == geraet_stapel) stapelzeile("initpoly", "");
  p.anz = 0;
}

void addpoly(tfillpoly& p, double x, double y) {
  const tkernzustand& k = kernzustand;
  int32_t g = k.ausgabegeraet;
  if (g == geraet_stapel) {
    stapelzeile("addpoly", stapelreelle({x, y}));
    // No point is kept; the count stays within the buffer all the same.
    if (p.anz < tfillpoly::maxpunkte) ++p.anz;
    return;
  }
  if (g != geraet_bildschirm && g != geraet_dxf && g != geraet_plotdatei && g != geraet_drucker &&
      g != geraet_mincad)
    return;
  if (p.anz < 0) p.anz = 0;
  if (p.anz >= tfillpoly::maxpunkte) return;
  long double gx = achsewert(x, k.achsenartx, k.weltfenster.x1, k.weltmassstab.x, k.bildfenster.x1);
  long double gy = achsewert(y, k.achsenarty, k.weltfenster.y1, k.weltmassstab.y, k.bildfenster.y1);
  int32_t ix = 0, iy = 0;
  // The count is raised after all conversions have succeeded, so a point that does not fit is left
  // out without a gap.
  if (!rundeint32(gx, ix) || !rundeint32(gy, iy)) return;
  if (g == geraet_bildschirm) {
    long double f = static_cast<long double>(k.bildschirmfaktor) * k.kehrteiler;
    int32_t sx = 0, sy = 0;
    if (!rundeint32(ix * f, sx) || !rundeint32(iy * f, sy)) return;
    int64_t px = static_cast<int64_t>(sx) - scrolloffsetx + clientlinks;
    // Device y grows downwards: with client height 600 and no offsets, sy = 100 becomes 500. The
    // sums are 64-bit so that the range test below sees the true value.
    int64_t py = static_cast<int64_t>(clienthoehe) - sy + scrolloffsety - clientoben;
    if (px < INT32_MIN || px > INT32_MAX || py < INT32_MIN || py > INT32_MAX) return;
    ix = static_cast<int32_t>(px);
    iy = static_cast<int32_t>(py);
  }
  // Raised before storing, so points occupy indices 1 to anz.
  ++p.anz;
  p.poly[p.anz] = {ix, iy};
}
