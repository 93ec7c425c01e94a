/*
 * Composes rectangles, bars, arrow heads, arcs, axes and dimension lines from positn and join,
 * which work on the kernel's current point, so the order of calls within a figure matters. Bars
 * and heads stretch their offsets by the ratio of the two axes' scales, to allow for x and y being
 * scaled differently. Dimension lines are built on the arrow and bar routines and then fit a label
 * into the room between the heads. Window, scales and text box mode come from the shared kernel
 * state; the box mode, pen, colour table entry and text size changed on the way are put back
 * before the routine returns.
 */
#include "plot/zeichenhilfen.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/dc.h"
#include "plot/geraetestift.h"
#include "plot/kern.h"
#include "plot/steuertext.h"
#include "plot/texte.h"
#include "util/globale.h"
#include "util/mathe.h"
#include "util/runden.h"
#include "util/stifte.h"
#include "util/uebersetzer.h"
#include "util/zahltext.h"

namespace {

tkernzustand& k = kernzustand;

using ld = long double;

// The ratios of the two axes' drawing scales; 1 where getmassstab has none.
struct Massstab {
  // Once both scales are usable the two factors are reciprocal: scales of 2 and 4 give kx 0.5 and
  // ky 2.
  ld kx = 1, ky = 1;
};

Massstab massstab() {
  double mx = 0, my = 0;
  getmassstab(mx, my);
  Massstab m;
  // A zero, negative or non-finite scale would give a useless ratio that spreads into the computed
  // coordinates, so both factors then stay 1.
  if (mx > 0 && my > 0 && std::isfinite(mx) && std::isfinite(my)) {
    m.kx = ld(mx) / my;
    m.ky = ld(my) / mx;
  }
  return m;
}

// A length along or across a segment of direction g, corrected for unequal scales.
ld korrigiert(ld laenge, ld g, const Massstab& m) {
  // With equal scales the sum below would still lengthen slanted segments, at 45 degrees by a
  // factor of 1.41, so this exit is needed for the result and not just for speed. Otherwise a
  // length of 3 with ky 2 becomes 6 on a vertical segment and stays 3 on a horizontal one.
  if (m.ky == 1) return laenge;
  return laenge * (std::abs(std::cos(g)) + std::abs(std::sin(g)) * m.ky);
}

void positnl(ld x, ld y) { positn(double(x), double(y)); }
void joinl(ld x, ld y) { join(double(x), double(y)); }

}  // namespace

void rechteckzeichnen(int32_t seiteoffen, double x1, double x2, double y1, double y2) {
  KLinienzug zug;
  if (seiteoffen == 0) {
    positn(x1, y1);
    join(x2, y1);
    join(x2, y2);
    join(x1, y2);
    join(x1, y1);
    return;
  }
  if (seiteoffen < 1 || seiteoffen > 4) return;
  // The open side is named by position, so the corners must be in ascending order: with y1 above
  // y2, value 1 would leave the upper side open.
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  // Each case is one stroke over three sides that starts and ends at the corners of the open side,
  // so no join crosses the gap.
  switch (seiteoffen) {
    case 1:
      positn(x1, y1);
      join(x1, y2);
      join(x2, y2);
      join(x2, y1);
      break;
    case 2:
      positn(x2, y2);
      join(x2, y1);
      join(x1, y1);
      join(x1, y2);
      break;
    case 3:
      positn(x1, y2);
      join(x2, y2);
      join(x2, y1);
      join(x1, y1);
      break;
    default:
      positn(x2, y2);
      join(x1, y2);
      join(x1, y1);
      join(x2, y1);
      break;
  }
}

// (uy, -ux) is the unit normal of the segment, and each bar runs from one side of an end point to
// the other along it. With equal scales, a segment from (0, 0) to (10, 0) and abstand 1 get bars
// from (0, -1) to (0, 1) and from (10, -1) to (10, 1).
void doppellinie(ld x1, ld y1, ld x2, ld y2, ld abstand) {
  ld dx = x2 - x1, dy = y2 - y1;
  ld l = hypotenuse(dx, dy);
  // The negated comparisons also catch NaN, and the exit comes before the division by l.
  if (!(abstand > 0) || !(l > 0)) return;
  const Massstab m = massstab();
  ld g = winkelxy(dy * m.kx, dx);
  ld ux = dx / l, uy = dy / l;
  ld a = korrigiert(abstand, g, m);
  positnl(x1 + a * uy * m.kx, y1 - a * ux * m.ky);
  joinl(x1 - a * uy * m.kx, y1 + a * ux * m.ky);
  positnl(x2 + a * uy * m.kx, y2 - a * ux * m.ky);
  joinl(x2 - a * uy * m.kx, y2 + a * ux * m.ky);
}

void joinpfeil(ld x, ld y, ld laenge, ld breitenverhaeltnis, bool umriss, bool begrenzen, uint8_t r, uint8_t g,
               uint8_t b, bool startstrich) {
  if (!(laenge > 0)) {
    joinl(x, y);
    return;
  }
  // The start must be read before joinl moves the current point to (x, y); the head's direction
  // and the bar at the start depend on it.
  double p0x, p0y;
  getposition(p0x, p0y);
  joinl(x, y);
  const Massstab m = massstab();
  ld dx = x - p0x, dy = y - p0y;
  ld winkel = winkelxy((p0y - y) * m.kx, p0x - x);
  ld l = hypotenuse(dx, dy);
  // A line without length has no direction, so it gets neither head nor start bar.
  if (!(l > 0)) return;
  ld ux = dx / l, uy = dy / l;
  // The cap works on the world length, before the scale correction. With equal scales the head
  // then reaches back to the start of the line at most.
  if (begrenzen && l < laenge) laenge = l;
  laenge = korrigiert(laenge, winkel, m);
  ld w = breitenverhaeltnis * laenge * m.kx;
  if (startstrich) {
    positnl(p0x + 0.5L * w * uy * m.kx, p0y - 0.5L * w * ux * m.ky);
    joinl(p0x - 0.5L * w * uy * m.kx, p0y + 0.5L * w * ux * m.ky);
  }
  // The base corners lie one head length back from the tip and half the width to either side. With
  // equal scales, a line from (0, 0) to (10, 0), length 2 and ratio 0.5 give w = 1 and the corners
  // (8, -0.5) and (8, 0.5).
  ld c1x = x - laenge * ux * m.kx + 0.5L * w * uy * m.kx, c1y = y - laenge * uy * m.kx - 0.5L * w * ux * m.ky;
  ld c2x = x - laenge * ux * m.kx - 0.5L * w * uy * m.kx, c2y = y - laenge * uy * m.kx + 0.5L * w * ux * m.ky;
  tfillpoly kopf;
  initpoly(kopf);
  addpoly(kopf, double(c1x), double(c1y));
  addpoly(kopf, double(c2x), double(c2y));
  addpoly(kopf, double(x), double(y));
  // Entry 1 of the colour table is borrowed, because the fill takes its colour by index. It must
  // be restored on every way out, or later drawing with index 1 would take on the head's colour.
  const rcolor_ext alt = farbtabelle[1];
  farbtabelle[1] = rcolor_ext{r, g, b};
  fuellepoly(kopf, 1);
  farbtabelle[1] = alt;
  if (umriss) {
    positnl(x, y);
    joinl(c1x, c1y);
    joinl(c2x, c2y);
    joinl(x, y);
  }
}

void ellipsenbogen(int32_t n, int32_t pfeile, bool umriss, double xm, double ym, double rx, double ry, double w1,
                   double w2, ld pfeillaenge, ld pfeilbreite, bool begrenzen, uint8_t r, uint8_t g, uint8_t b) {
  // The step divides by n.
  if (n < 1) return;
  // With the angles sorted the step is not negative, and the end head belongs to the larger angle
  // whichever way round the caller passed them.
  if (w1 > w2) std::swap(w1, w2);
  const ld s = (ld(w2) - w1) / n;
  auto px = [&](ld a) { return xm + rx * std::cos(a); };
  auto py = [&](ld a) { return ym + ry * std::sin(a); };
  auto winkel = [&](int32_t i) { return w1 + i * s; };
  {
    KLinienzug zug;
    positnl(px(winkel(0)), py(winkel(0)));
    for (int32_t i = 1; i <= n; ++i) joinl(px(winkel(i)), py(winkel(i)));
  }
  // The last chord is drawn again as an arrow, so the head follows the direction of that chord. As
  // joinpfeil sees a line of just one chord, begrenzen limits the head to the chord's length, and
  // a larger n gives smaller heads.
  if (pfeile & 1) {
    positnl(px(winkel(n - 1)), py(winkel(n - 1)));
    joinpfeil(px(winkel(n)), py(winkel(n)), pfeillaenge, pfeilbreite, umriss, begrenzen, r, g, b, false);
  }
  // Runs backwards from the second point to the first, so that the head points out of the arc.
  if (pfeile & 2) {
    positnl(px(winkel(1)), py(winkel(1)));
    joinpfeil(px(winkel(0)), py(winkel(0)), pfeillaenge, pfeilbreite, umriss, begrenzen, r, g, b, false);
  }
}

void markezeichnen(int32_t breite, int32_t hoehe, double x, double y) {
  ld kx = (ld(x) - k.weltfenster.x1) * k.weltmassstab.x + k.bildfenster.x1;
  ld ky = (ld(y) - k.weltfenster.y1) * k.weltmassstab.y + k.bildfenster.y1;
  constexpr ld grenze = 2147483647.0L;
  // Refuses positions outside the 32-bit range and, through the negated comparisons, NaN as well.
  if (!(std::abs(kx) <= grenze) || !(std::abs(ky) <= grenze)) return;
  if (k.ausgabegeraet != geraet_bildschirm || !aktdc) return;
  // Rounded twice: first to whole kernel units, then to pixels after the division. The y value is
  // subtracted from the client height because window rows count downwards.
  const ld X = std::nearbyint(kx), Y = std::nearbyint(ky);
  int32_t px = 0, py = 0;
  if (!rundeint32(std::nearbyint(X * k.kehrteiler) - scrolloffsetx + clientlinks, px) ||
      !rundeint32(clienthoehe - std::nearbyint(Y * k.kehrteiler) + scrolloffsety - ld(clientoben), py))
    return;
  // The pen made last, which need not be one of the pen table.
  const rcolor_ext farbe = stiftfarbe;
  const float sbreite = stiftbreite;
  setzestiftdirekt(0, 0, 0, 0);
  // The sums are formed in 64 bits, since px or py near the limits of int32 would overflow; eng
  // then clamps them for the drawing calls.
  const int64_t x0 = int64_t(px) - breite / 2, y0 = int64_t(py) - hoehe / 2;
  auto eng = [](int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
  for (int32_t i = 1; i <= hoehe; ++i) {
    plat::moveToEx(aktdc, eng(x0), eng(y0 + i));
    plat::lineTo(aktdc, eng(x0 + breite), eng(y0 + i));
  }
  setzestiftdirekt(farbe.r, farbe.g, farbe.b, sbreite);
}

namespace {

// The tick step of an axis of the extent w; false for an extent without one.
bool achsenschritt(double w, bool xachse, double& schritt) {
  // Zero would keep the first loop below running for ever and infinity the second one; NaN fails
  // the comparison.
  if (!(w > 0) || !std::isfinite(w)) return false;
  int e = 0;
  // Brings the extent into 1 to 10 and keeps the power of ten in e. An extent of 250 becomes 2.5
  // with e = 2, takes the basis 0.2 and ends with a step of 20; 0.035 becomes 3.5 with e = -2 and
  // gets 0.005. Exactly 10 is not divided and falls into the last branch, step 1.
  while (w < 1) {
    w *= 10;
    --e;
  }
  while (w > 10) {
    w /= 10;
    ++e;
  }
  int kz = int(std::trunc(w));
  double basis;
  if (kz <= 1)
    basis = xachse ? 0.1 : 0.2;
  else if (kz == 2)
    basis = 0.2;
  else if (kz <= 4)
    basis = 0.5;
  else if (kz == 5)
    basis = xachse ? 1.0 : 0.5;
  else
    basis = 1.0;
  double p = 1.0;
  for (int i = 0; i < e; ++i) p *= 10;
  for (int i = 0; i > e; --i) p /= 10;
  schritt = basis * p;
  return schritt > 0 && std::isfinite(schritt);
}

std::string beschriftung(double t, double schritt, bool xachse) {
  const double a = std::abs(t), s = std::abs(schritt);
  // Adding up the step leaves a tiny remainder where zero is meant, which would be printed as an
  // exponent. The exit also keeps zero out of the logarithm below.
  if (a < s / 10) return "0";
  if (s >= 1 && a < 100000) return ganzzahltextgerundet(t, 1);
  const int m = int(std::nearbyint(std::log10(a / s)));
  if (a < 0.0001 || a > 100000) return exponenttext(xachse ? m : 1, t);
  // Decimals needed to tell neighbouring ticks apart: a step of 0.05 gives trunc(1.30) + 1 = 2, a
  // step of 0.2 gives trunc(0.70) + 1 = 1.
  int d = int(std::trunc(std::log10(1 / s))) + 1;
  if (xachse && d == 0) d = 1;
  if (d <= 0) return exponenttext(1, t);
  std::string r;
  reellzahlstr(r, m + 1, d, t);
  return r;
}

// More ticks than any window gives; guards against a step lost in rounding.
constexpr int maxstriche = 10000;

}  // namespace

void zeichnexachse(const std::string& xtitel) {
  const KWindow w = k.weltfenster;
  double schritt;
  if (!achsenschritt(std::abs(w.x2 - w.x1), true, schritt)) return;
  const double breite = textmasse("000.0");
  // Doubles the step until a typical label fits between two ticks: a label width of 50 turns 20
  // into 80. The count ends the loop even if the width is infinite.
  for (int i = 0; i < 64 && breite > schritt; ++i) schritt *= 2;
  const double h = k.weltmassstab.y != 0 ? k.zeilenhoeheeinheit / k.weltmassstab.y : 0.0;
  positn(w.x1, w.y1);
  join(w.x2, w.y1);
  // First multiple of the step that is not below x1: x1 = 7 and step 5 round to 5, which is too
  // small, so the axis starts at 10.
  double t = std::nearbyint(w.x1 / schritt) * schritt;
  if (w.x1 > t) t += schritt;
  const int dir = w.x2 > w.x1 ? 1 : -1;
  schritt = dir * std::abs(schritt);
  // Multiplying both sides by dir lets one comparison serve rising and falling axes. The far end
  // itself gets no tick.
  for (int i = 0; i < maxstriche && dir * t < dir * w.x2; ++i, t += schritt) {
    const std::string text = beschriftung(t, schritt, true);
    positn(t, w.y1);
    linefd(1.5);
    if (w.x2 >= w.x1 || t < w.x1) tcscendirekt(text);
    positn(t, w.y1);
    join(t, w.y1 + h / 2);
  }
  if (!xtitel.empty()) {
    positn(w.x2, w.y1);
    gspaceprop("w", -1.0);
    linefd(3.0);
    tcsend(xtitel, 0);
  }
}

void zeichneyachse(const std::string& ytitel) {
  const KWindow w = k.weltfenster;
  double schritt;
  if (!achsenschritt(std::abs(w.y2 - w.y1), false, schritt)) return;
  const double h = k.weltmassstab.x != 0 ? k.zeilenhoeheeinheit * 7 / 11 / k.weltmassstab.x : 0.0;
  positn(w.x1, w.y1);
  join(w.x1, w.y2);
  double t = std::nearbyint(w.y1 / schritt) * schritt;
  if (w.y1 > t) t += schritt;
  const int dir = w.y2 > w.y1 ? 1 : -1;
  // Keeps the step from becoming so small that the ticks run into the count limit.
  if (schritt < 1e-10) schritt = 1e-10;
  schritt = dir * std::abs(schritt);
  for (int i = 0; i < maxstriche && dir * t < dir * w.y2; ++i, t += schritt) {
    // On a falling axis the first multiple was rounded up and can lie beyond the start, outside
    // the window.
    if (w.y1 > w.y2 && t > w.y1) continue;
    const std::string text = beschriftung(t, schritt, false);
    positn(w.x1, t);
    halbzeile(1.0);
    gspaceprop("8", -1.0);
    tcsenddirekt(text);
    positn(w.x1, t);
    join(w.x1 + h, t);
  }
  if (!ytitel.empty()) {
    positn(w.x1, w.y2);
    linefd(-1.0);
    tcscen(ytitel, 0);
  }
}

void zeichneachsen(const std::string& xtitel, const std::string& ytitel) {
  if (k.plotmodus == 5 && k.ausgabegeraet == geraet_mincad) return;
  zeichnexachse(xtitel);
  zeichneyachse(ytitel);
}

void plotende() {}

// ---------------------------------------------------------------- dimension lines

namespace {

struct Massart {
  bool zwei = false;  // masslinie2
  bool spiegeln = false;
  bool richtext = false;
  // A label that does not fit is not made smaller than this size (nor than
  // the current one); it then reaches past the line. 0: the usual fit.
  double mindestgroesse = 0;
};

void massliniekern(ld x1, ld y1, ld x2, ld y2, ld pfeil, ld verhaeltnis, bool umriss, bool startstrich, uint8_t r,
                   uint8_t g, uint8_t b, bool begrenzen, bool mitstrich, int32_t modus, const std::string& text,
                   const Massart& art) {
  const int32_t altboxmodus = k.textboxmodus;
  // Undone at the end of the function; a return added in between would leave mode 5 in force for
  // later texts.
  k.textboxmodus = 5;
  const Massstab m = massstab();
  const ld l = hypotenuse(x2 - x1, (y2 - y1) * m.kx);
  // Two heads then take up half the line at most.
  if (begrenzen && pfeil > l / 4) pfeil = l / 4;
  const ld mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
  // joinpfeil puts its head at the end of its line, so a line with two heads is drawn as two
  // arrows from the middle.
  positnl(mx, my);
  joinpfeil(x1, y1, pfeil, verhaeltnis, umriss, begrenzen, r, g, b, startstrich);
  positnl(mx, my);
  joinpfeil(x2, y2, pfeil, verhaeltnis, umriss, begrenzen, r, g, b, startstrich);
  if (mitstrich) doppellinie(x1, y1, x2, y2, zeichengroessefaktor() / 2);

  if (!text.empty()) {
    // Translated before measuring, so that the width belongs to the text that is drawn. The
    // writers below get 1 and do not translate it a second time.
    const std::string t = art.zwei ? text : uebersetzegraphik(text);
    const double altrichtung = getctrori();
    double a = altrichtung;
    if (art.zwei) {
      a = double(winkelxy(y2 - y1, x2 - x1) * 180 / std::numbers::pi_v<ld>);
      if (art.spiegeln) a = -a;
      ctrori(a);
    }
    const double s = getctrmag();
    const double w = art.zwei ? getrichtextbreite(t) : textmasse(t);
    // The line length less a number of head lengths: for l = 100 and pfeil = 10 a masslinie label
    // on the line has 72, one above or below it 86.
    auto frei = [&](double koepfe) { return double(l - koepfe * pfeil); };
    double f = frei(modus == 1 ? (art.zwei ? 3.2 : 2.8) : 1.4);
    enum { aufrecht, gedreht, keine } lage = aufrecht;
    double groesse = s;
    double drehung = 0;
    // The lower bound must not enlarge a text whose current size is already smaller.
    const double mindest = std::min(s, art.mindestgroesse);
    if (!(w <= f) && w > 0) {
      // Takes the width as proportional to the size; s1 is the size at which the label just fills
      // the room. Only sizes above 10 are accepted, unless mindestgroesse has set its own bound.
      const double s1 = s * f / w;
      if (art.mindestgroesse > 0 && s1 < mindest) {
        groesse = mindest;
      } else if (s1 > 10) {
        groesse = s1;
      } else if (modus == 1) {
        // Second try with less clearance from the heads. With s = 20, w = 144 and l, pfeil as 100
        // and 10, the first try gives 20 * 72 / 144 = 10, which is refused; this one gives 20 * 86
        // / 144 = 11.9.
        f = frei(1.4);
        if (w <= f) {
          groesse = s;
        } else if (s * f / w > 10) {
          groesse = s * f / w;
        } else {
          // The size is set before the test because zeichengroessefaktor is to be read at size 10.
          // If even that is too large for the line, the label is dropped and the old size comes
          // back at once.
          ctrmag(10);
          if (0.8 * double(l) <= zeichengroessefaktor()) {
            lage = keine;
            ctrmag(s);
          } else {
            groesse = 10;
            lage = gedreht;
            drehung = -90;
          }
        }
      } else {
        // Turned across the line, the label needs its height and no longer its width along the
        // line.
        const double h = zeichengroessefaktor();
        lage = gedreht;
        drehung = 90;
        if (f > h)
          groesse = s;
        else if (h > 0 && s * f / h > 10)
          groesse = s * f / h;
        else
          lage = keine;
      }
    }
    if (lage != keine) {
      if (groesse != getctrmag()) ctrmag(groesse);
      positnl(mx, my);
      if (lage == aufrecht) {
        if (modus == 0)
          linefd(-0.35);
        else if (modus == 1)
          linefd(art.zwei && art.richtext ? 0.25 : 0.5);
        else
          linefd(1.5);
        if (art.richtext)
          richtextboxcen(t, 1);
        else
          tcscenbox(t, 1);
      } else {
        double neu = a + drehung;
        if (art.zwei) {
          // Flipped by half a turn where the text would stand on its head: a line at 30 degrees
          // gives 120 and so -60, one at -30 gives 60 and stays.
          neu = a + 90;
          if (neu > 90 && neu < 270) neu -= 180;
        }
        ctrori(neu);
        linefd(art.zwei ? 0.1 : 0.5);
        gspaceprop("w", 1.0);
        if (art.richtext)
          richtextbox(t, 1);
        else
          typecsbox(t, 1);
        if (!art.zwei) ctrori(altrichtung);
      }
      if (getctrmag() != s) ctrmag(s);
    }
    // Done even when the label was dropped, as the orientation was already turned to the line
    // before measuring.
    if (art.zwei) ctrori(0);
  }
  k.textboxmodus = altboxmodus;
}

}  // namespace

void masslinie(ld x1, ld y1, ld x2, ld y2, ld pfeillaenge, ld breitenverhaeltnis, bool umriss, bool startstrich,
               uint8_t r, uint8_t g, uint8_t b, bool begrenzen, bool mitstrich, int32_t beschriftung,
               const std::string& text, double mindestgroesse) {
  massliniekern(x1, y1, x2, y2, pfeillaenge, breitenverhaeltnis, umriss, startstrich, r, g, b, begrenzen, mitstrich,
                beschriftung, text, {false, false, false, mindestgroesse});
}

void masslinie2(ld x1, ld y1, ld x2, ld y2, ld pfeillaenge, ld breitenverhaeltnis, bool umriss, bool startstrich,
                uint8_t r, uint8_t g, uint8_t b, bool begrenzen, bool mitstrich, int32_t beschriftung,
                const std::string& text, bool spiegeln, bool richtext, double mindestgroesse) {
  massliniekern(x1, y1, x2, y2, pfeillaenge, breitenverhaeltnis, umriss, startstrich, r, g, b, begrenzen, mitstrich,
                beschriftung, text, {true, spiegeln, richtext, mindestgroesse});
}

bool rechtsklickabbruch() {
  if (k.ausgabegeraet != geraet_bildschirm) return false;
  // The platform cannot yet take a waiting right-button press for the sheet
  // window from the queue, so a redraw is never cut short.
  return false;
}
