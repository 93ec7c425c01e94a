// Isolines through the triangles of a net, their labels, and the colour-band
// plot with its settings dialog and legend.
#include <algorithm>
#include <cmath>

#include "dialogs/diavemo.h"
#include "plot/geraetestift.h"
#include "plot/kern.h"
#include "plot/texte.h"
#include "plot/zeichenhilfen.h"
#include "plots3d/iso.h"
#include "util/dateidialoge.h"
#include "util/mathe.h"
#include "util/meldung.h"
#include "util/stifte.h"
#include "util/zahltext.h"

// Sorts the three corners by falling value, each keeping its own coordinates, and hands them to
// zeichnen, which finds the crossings. From there segment cuts away the unsaturated part and
// linienstueck draws what is left and notes a label position. Values 3, 1, 5 arrive in zeichnen as
// 5, 3, 1 with the corners in the order third, first, second.
void tiso::abfrage(double h1, double h2, double h3, double x1, double x2, double x3, double y1, double y2, double y3,
                   int32_t nhl, bool sickerlinie) {
  if (h1 > h2) {
    if (h1 > h3) {
      if (h2 > h3)
        zeichnen(h1, h2, h3, x1, x2, x3, y1, y2, y3, nhl, sickerlinie);
      else
        zeichnen(h1, h3, h2, x1, x3, x2, y1, y3, y2, nhl, sickerlinie);
    } else {
      zeichnen(h3, h1, h2, x3, x1, x2, y3, y1, y2, nhl, sickerlinie);
    }
  } else if (h2 > h3) {
    if (h1 > h3)
      zeichnen(h2, h1, h3, x2, x1, x3, y2, y1, y3, nhl, sickerlinie);
    else
      zeichnen(h2, h3, h1, x2, x3, x1, y2, y3, y1, nhl, sickerlinie);
  } else {
    // Reached for h1 <= h2 <= h3, which includes three equal values; ties may go in either order,
    // since zeichnen only needs that no value rises.
    zeichnen(h3, h2, h1, x3, x2, x1, y3, y2, y1, nhl, sickerlinie);
  }
}

// Needs h1 >= h2 >= h3. A level strictly between h3 and h1 always crosses the long edge 3-1; the
// second crossing lies on edge 3-2 or 2-1, depending on which side of h2 the level is.
void tiso::zeichnen(double h1, double h2, double h3, double x1, double x2, double x3, double y1, double y2, double y3,
                    int32_t nhl, bool sickerlinie) {
  // The level table holds 100 lines.
  nhl = std::min(nhl, maxlinien);
  for (int32_t i = 1; i <= nhl; ++i) {
    const double g = hll[size_t(i)];
    // Strict on both sides, so h1 - h3 cannot be zero, and a level that only touches the highest
    // or lowest corner draws nothing here.
    if (h3 < g && g < h1) {
      const double s = (g - h3) / (h1 - h3);
      const double ax = x3 + (x1 - x3) * s, ay = y3 + (y1 - y3) * s;
      double bx = 0, by = 0;
      // Either branch has a divisor above zero: h3 < g < h2 in the first, h2 <= g < h1 in the
      // second. With values 10, 4, 0 and g = 5, s is 0.5 and r is (5 - 4) / (10 - 4) = 1/6 of the
      // way from corner 2 to corner 1. At g == h2 r is 0 and the line ends in corner 2.
      if (g < h2) {
        const double r = (g - h3) / (h2 - h3);
        bx = x3 + (x2 - x3) * r;
        by = y3 + (y2 - y3) * r;
      } else {
        const double r = (g - h2) / (h1 - h2);
        bx = x2 + (x1 - x2) * r;
        by = y2 + (y1 - y2) * r;
      }
      segment(i, ax, ay, g, bx, by, g, sickerlinie);
    }
    // A level that equals both ends of an edge runs along that edge. The comparison is exact; a
    // flat triangle lying on the level gets all three edges, and two triangles sharing such an
    // edge both draw it.
    if (g == h1 && g == h2) segment(i, x1, y1, h1, x2, y2, h2, sickerlinie);
    if (g == h1 && g == h3) segment(i, x1, y1, h1, x3, y3, h3, sickerlinie);
    if (g == h2 && g == h3) segment(i, x2, y2, h2, x3, y3, h3, sickerlinie);
  }
}

void tiso::segment(int32_t i, double xa, double ya, double wa, double xb, double yb, double wb, bool sickerlinie) {
  // The zero line of the pressure head comes with sickerlinie set: its values already have the
  // elevation taken off, so the cut below would subtract it a second time.
  if (sicker == 0 || sickerlinie || ungesaettigt == 5) {
    linienstueck(i, xa, ya, xb, yb);
    return;
  }
  // Cut to the saturated part: the pressure head d = value - elevation.
  double da = wa - ya, db = wb - yb;
  // After the swap a is the end with the higher pressure head, which leaves one mixed case to
  // handle. wa and wb are not swapped and must not be used below this point.
  if (da < db) {
    std::swap(xa, xb);
    std::swap(ya, yb);
    std::swap(da, db);
  }
  // A piece with both ends below zero, or one that only touches zero at a, is not drawn.
  if (da >= 0.0 && db >= 0.0) {
    linienstueck(i, xa, ya, xb, yb);
  } else if (da > 0.0 && db < 0.0) {
    // s is negative here, hence the minus signs in the next call. With da = 3 and db = -1, s is
    // -0.75 and the piece ends three quarters of the way from a to b.
    const double s = da / (db - da);
    linienstueck(i, xa, ya, xa - (xb - xa) * s, ya - (yb - ya) * s);
  }
}

// Draws the whole piece, then offers its midpoint as label position. Each accepted offer
// overwrites the one before, so the label ends up at the last of at most ten midpoints inside the
// window. hlk and ihl must be cleared before a new picture, or old positions stay in force.
void tiso::linienstueck(int32_t i, double xa, double ya, double xb, double yb) {
  positn(xa, ya);
  join(xb, yb);
  const double mx = 0.5 * (xa + xb), my = 0.5 * (ya + yb);
  // The window widened by 1 % of its span on each side, whatever the sign
  // of its coordinates.
  const double rx = 0.01 * std::fabs(xm2 - xm1), ry = 0.01 * std::fabs(ym2 - ym1);
  const bool drin = std::min(xm1, xm2) - rx < mx && mx < std::max(xm1, xm2) + rx && std::min(ym1, ym2) - ry < my &&
                    my < std::max(ym1, ym2) + ry;
  const size_t k = size_t(i);
  if (!drin || (hlk[k] != 0.0 && ihl[k] >= 10)) return;
  xhl[k] = mx;
  yhl[k] = my;
  ++ihl[k];
  hlk[k] = 1.0;
}

// A positive aaaaws is the number of decimals, zero gives a rounded whole number, and a negative
// one sets the text width: -3 with breitezusatz 7 asks for 10 characters.
std::string tiso::beschriftungstext(double v, int32_t breitezusatz) const {
  std::string s;
  // A host may set any format; the number texts hold 40 digits.
  const int32_t a = std::clamp(aaaaws, int32_t(-40), int32_t(40));
  if (a > 0) {
    reellzahlstr(s, 1, a, v);
  } else if (a == 0) {
    // Values beyond the integer range keep the real form.
    if (std::fabs(v) < 2147483647.0)
      s = ganzzahltextgerundet(v, 1);
    else
      reellzahlstr(s, 1, 0, v);
  } else {
    reellzahlstr(s, -a + breitezusatz, 0, v);
  }
  return s;
}

// Lines whose ihl is 0 had no midpoint in the window and get no label. The text direction is set
// back to 0 even when labels are switched off.
void tiso::linienbeschriften(int32_t nhl) {
  nhl = std::clamp(nhl, int32_t(0), maxlinien);
  if (dreh == 5) ctrori(90);
  if (schr == 5)
    for (int32_t i = 1; i <= nhl; ++i)
      if (ihl[size_t(i)] > 0) tcscenanpunkt(xhl[size_t(i)], yhl[size_t(i)], beschriftungstext(hll[size_t(i)], 7), 1);
  ctrori(0);
}

void tiso::beschriftung() {
  tdiavemo& d = *mydiavemo;
  d.init(nullptr, "Beschriftung", 0);
  const int32_t ischr = d.add(0, 0, "Linien beschriften ", schr == 5 ? 5 : 6, 0);
  d.add(0, 30, "Angabe des Ausgabeformats " + wertname, 1, 1);
  d.add(0, 50, "a = Anzahl Stellen nach dem Komma ", 1, 0);
  d.add(0, 80, "    (a > 0 ==> als reelle Zahl z.B 120.0)", 1, 0);
  d.add(0, 100, "    (a = 0 ==> als ganze Zahl (integer)", 1, 0);
  d.add(0, 120, "    (a < 0 ==> als Zahl im F-Format z.B 1.2E2)", 1, 0);
  d.add(0, 150, "a = ", 1, 0);
  const int32_t ia = d.add(60, 150, ganzzahltext(aaaaws, 3), 2, 1);
  const int32_t idreh = d.add(0, 180, "Schrift um 90 Grad &drehen", dreh == 5 ? 5 : 6, 0);
  d.setzeswapaktiv(ia, ischr, true);
  d.setzeswapaktiv(idreh, ischr, true);
  d.add(0, 210, "&OK      ", 8, 0);
  const int32_t iab = d.add(150, 210, "&Abbruch ", 7, 0);
  const int32_t n = d.doit(false);
  // Cancelling leaves all label settings as they were.
  if (n == iab || n < 1) return;
  schr = d.getbool56(ischr);
  // With labels switched off, format and direction keep their former values.
  if (schr != 5) return;
  d.getint(ia, aaaaws);
  // Wider formats than the number texts have give nothing more.
  aaaaws = std::clamp(aaaaws, int32_t(-15), int32_t(15));
  dreh = d.getbool56(idreh);
}

// Goes through the corner entries of the triangles, not the point list, so points that belong to
// no triangle have no influence. Without a net or values the limits stay unchanged.
void tiso::minmaxbestimmen() {
  if (kel < 1 || !inzdreid || !potdreidee) return;
  hminfarb = hmaxfarb = potdreidee[inzdreid[1]];
  for (int32_t i = 1; i <= 3 * kel; ++i) {
    const double v = potdreidee[inzdreid[i]];
    if (v >= hmaxfarb) hmaxfarb = v;
    if (v <= hminfarb) hminfarb = v;
  }
  // A constant field gets a small span, for example 5.0 to 5.0001; otherwise the dialog would
  // refuse the limits and the band width would be 0.
  if (std::fabs(hminfarb - hmaxfarb) <= 1e-6) hmaxfarb = hminfarb + 0.0001;
}

// Stores the pointers without copying, checking or asking anything; the caller's arrays must live
// as long as this object draws from them.
void tiso::initflaechenfarbennachladen(int32_t newsicker, const std::string& newwertname, int32_t newkel,
                                       int32_t newkkn, int32_t* pinz, double* px_, double* py_, double* pz_,
                                       double* pot_, int32_t* boa_) {
  wertname = newwertname;
  kel = newkel;
  kkn = newkkn;
  inzdreid = pinz;
  boa = boa_;
  x_ = px_;
  y_ = py_;
  z_ = pz_;
  potdreidee = pot_;
  sicker = newsicker;
}

// Exchanges the arrays only. The counts kel and kkn stay, so the new arrays must fit them.
void tiso::updateflaechenfarben(int32_t* pinz, double* px_, double* py_, double* pz_, double* pot_, int32_t* boa_) {
  inzdreid = pinz;
  x_ = px_;
  y_ = py_;
  z_ = pz_;
  potdreidee = pot_;
  boa = boa_;
}

// Takes over the data and runs the settings dialog until OK passes the checks (true) or it is
// cancelled (false). Every other button acts on the fields and then the dialog is built again from
// them.
bool tiso::initflaechenfarben(int32_t newsicker, const std::string& newwertname, int32_t newkel, int32_t newkkn,
                              int32_t* pinz, double* px_, double* py_, double* pz_, double* pot_, int32_t* boa_) {
  initflaechenfarbennachladen(newsicker, newwertname, newkel, newkkn, pinz, px_, py_, pz_, pot_, boa_);
  if (!netzpruefen(true)) return false;
  // Runs before the limits are saved, so a cancel goes back to the limits determined here, not to
  // those from before the call.
  if (mitautominmax) minmaxbestimmen();
  const double hmin0 = hminfarb, hmax0 = hmaxfarb;
  const uint8_t f0[6] = {rot1, gruen1, blau1, rot2, gruen2, blau2};
  const int32_t anz0 = anzcolfla, blau0 = startmitblau, netz0 = boolnetz, umriss0 = boolumriss,
                linien0 = boollinien;
  tdiavemo& d = *mydiavemo;
  auto fehler = [](const std::string& text) { dialogmeldungton("Fehler", text, "  OK  |", 1, 0); };
  while (true) {
    d.init(nullptr, wertname + " in Farbe", 1);
    d.add(0, 0, "Minimaler Wert =", 1, 0);
    const int32_t imin = d.add(150, 0, reellzahltext(15, 4, hminfarb), 3, 1);
    d.add(0, 28, "Maximaler Wert =", 1, 0);
    const int32_t imax = d.add(150, 28, reellzahltext(15, 4, hmaxfarb), 3, 1);
    const int32_t iextrem = d.add(0, 56, "E&xtremwerte ermitteln ...       ", 9, 0);
    d.addumrahmung(0, 0, 36, 56, "Isolinienwerte", 0);
    const int32_t ifarbe1 = d.addfarbbutton(0, 112, "Farbe &1", 9, "DDD", rot1, gruen1, blau1, 0);
    const int32_t ifarbe2 = d.addfarbbutton(150, 112, "Farbe &2", 9, "DDD", rot2, gruen2, blau2, 0);
    d.add(0, 148, "Anzahl Farben =", 1, 0);
    const int32_t ianz = d.add(150, 148, ganzzahltext(anzcolfla, 2), 2, 1);
    const int32_t iblau = d.add(0, 180, "&Farbfolge wechseln", startmitblau == 5 ? 5 : 6, 0);
    d.addumrahmung(0, 112, 36, 180, "Farbfüllungen", 0);
    d.add(0, 236, "Zusätzlich eintragen:", 1, 0);
    const int32_t inetz = d.add(0, 260, "&Netz ", boolnetz == 5 ? 5 : 6, 0);
    const int32_t iumriss = d.add(100, 260, "&Umriß ", boolumriss == 5 ? 5 : 6, 0);
    const int32_t ilinien = d.add(200, 260, "&Linien", boollinien == 5 ? 5 : 6, 0);
    const int32_t ibeschr = d.add(0, 288, "Be&schriftung &einstellen ...     ", 9, 0);
    int32_t yletzt = 288, iunges = 0;
    if (sicker == 1) {
      yletzt = 316;
      iunges = d.add(0, 316, "&Potentiale in ungesättigter Zone", ungesaettigt == 5 ? 5 : 6, 0);
    }
    d.addumrahmung(0, 236, 36, yletzt, "weitere Einstellungen", 0);
    const int32_t iabbruch = d.add(150, yletzt + 56, "&Abbruch ", 7, 0);
    const int32_t iok = d.add(0, yletzt + 56, "&OK      ", 8, 0);
    const int32_t n = d.doit(false);
    if (n == iabbruch || n < 1) {
      hminfarb = hmin0;
      hmaxfarb = hmax0;
      rot1 = f0[0], gruen1 = f0[1], blau1 = f0[2], rot2 = f0[3], gruen2 = f0[4], blau2 = f0[5];
      anzcolfla = anz0;
      startmitblau = blau0;
      boolnetz = netz0;
      boolumriss = umriss0;
      boollinien = linien0;
      return false;
    }
    // The fields are read back after every button, so that entries survive the rebuilding of the
    // dialog.
    d.getdoub(imin, hminfarb);
    d.getdoub(imax, hmaxfarb);
    boolnetz = d.getbool56(inetz);
    boolumriss = d.getbool56(iumriss);
    boollinien = d.getbool56(ilinien);
    d.getint(ianz, anzcolfla);
    startmitblau = d.getbool56(iblau);
    // iunges stays 0 when the switch was not put into the dialog; ungesaettigt is then left alone.
    if (iunges > 0) ungesaettigt = d.getbool56(iunges);
    // Comes after the limits have been read, so the determined extremes replace what was typed.
    // The question appears only for transient data whose limits differ.
    if (n == iextrem) {
      if (!ichbininstationaer || hminfarb == hmaxfarb ||
          dialogmeldungton("Info", "Bei instationären Untersuchungen nicht sinnvoll !|Dennoch bestimmen ?|",
                           "  ja  | nein |", 2, 0) == 1)
        minmaxbestimmen();
    }
    bool fehlerfrei = true;
    // The checks run after every button, but only OK depends on their result. A wrong number of
    // colours is set to the nearest allowed one and shown in the next round.
    if (anzcolfla < 2) {
      anzcolfla = 2;
      fehler("Anzahl Farben < 2 !|");
      fehlerfrei = false;
    }
    if (anzcolfla > maxbaender) {
      anzcolfla = maxbaender;
      fehler("Anzahl Farben >= " + ganzzahltext(maxfarben, 1) + " !|");
      fehlerfrei = false;
    }
    // Written as a negation so that a limit that is not a number is refused too.
    if (!(hmaxfarb > hminfarb)) {
      fehler("Maximalwert <= Minimalwert !|");
      fehlerfrei = false;
    }
    // beschriftung sets up the same dialog object anew, which is why all fields must have been
    // read before this point.
    if (n == ibeschr) beschriftung();
    if (n == ifarbe1) farbewaehlen(rot1, gruen1, blau1, "Farbe 1", 0);
    if (n == ifarbe2) farbewaehlen(rot2, gruen2, blau2, "Farbe 2", 0);
    if (n == iok && fehlerfrei) return true;
  }
}

// Paints in the order bands, net, lines with labels, legend, outline, axes, so that later parts
// lie on top. Returns false if the net check fails, elevations are missing or a right click stops
// the run.
bool tiso::flaechenfarben(double newxp1, double newyp1, double newxp2, double newyp2, double newxm1, double newym1,
                          double newxm2, double newym2, int32_t nifblk, int32_t sc) {
  ifblk = nifblk;
  xp1 = newxp1, yp1 = newyp1, xp2 = newxp2, yp2 = newyp2;
  xm1 = newxm1, ym1 = newym1, xm2 = newxm2, ym2 = newym2;
  graph3dinit();
  if (!netzpruefen(true)) return false;
  const bool seepage = sicker != 0 && ungesaettigt != 5;
  // Elevations are needed both for cutting at the water line and for drawing the zero line of the
  // pressure head.
  if ((seepage || sicker == 1) && kkn > 0 && !z_) return false;
  // The band and colour tables hold 99 bands.
  const int32_t n = std::clamp(anzcolfla, int32_t(2), maxbaender);
  farbverlauf(startmitblau == 5, rot1, gruen1, blau1, rot2, gruen2, blau2, n);
  map(xm1, xm2, ym1, ym2);
  pspace(xp1, xp2, yp1, yp2);
  ctrmag(imag_rest);
  cspace(xp1, xp2, yp1, yp2);
  // The first and last band are centred on the limits, so each reaches half a band beyond. With
  // limits 0 and 10 and n = 6, dv is 2 and hlf runs -1, 1, 3 up to 11; band i lies between
  // hlf[i-1] and hlf[i]. The division needs n >= 2.
  const double dv = (hmaxfarb - hminfarb) / (n - 1);
  for (int32_t i = 0; i <= n; ++i) hlf[size_t(i)] = hminfarb + (i - 0.5) * dv;

  for (int32_t t = 1; t <= kel; ++t) {
    const int32_t e[3] = {knoten(t, 1), knoten(t, 2), knoten(t, 3)};
    auto ganz = [&] {
      farbabfrage(potdreidee[e[0]], potdreidee[e[1]], potdreidee[e[2]], x_[e[0]], x_[e[1]], x_[e[2]], y_[e[0]],
                  y_[e[1]], y_[e[2]], n, hlf);
    };
    if (!seepage) {
      ganz();
    } else {
      struct ecke {
        double d, x, y, z;
      } c[3];
      for (int j = 0; j < 3; ++j) c[j] = {potdreidee[e[j]] - z_[e[j]], x_[e[j]], y_[e[j]], z_[e[j]]};
      if (c[0].d >= 0 && c[1].d >= 0 && c[2].d >= 0) {
        ganz();
      } else {
        // Ascending by pressure head; as not all three are >= 0, c[0] is the dry corner from here
        // on.
        std::sort(c, c + 3, [](const ecke& a, const ecke& b) { return a.d < b.d; });
        // The point of edge a-b where the pressure head is 0; its value is
        // its elevation there.
        auto null = [&](int a, int b) {
          // Called only with a below zero and b not below, so the divisor is positive. Heads of -1
          // and 3 give s = 0.25.
          const double s = (0.0 - c[a].d) / (c[b].d - c[a].d);
          return ecke{0.0, c[a].x + (c[b].x - c[a].x) * s, c[a].y + (c[b].y - c[a].y) * s,
                      c[a].z + (c[b].z - c[a].z) * s};
        };
        auto teil = [&](const ecke& p, const ecke& q, const ecke& r) {
          // Elevation plus pressure head gives back the potential that farbabfrage sorts into
          // bands.
          farbabfrage(p.z + p.d, q.z + q.d, r.z + r.d, p.x, q.x, r.x, p.y, q.y, r.y, n, hlf);
        };
        // If even the highest head is not above zero, the triangle stays unpainted.
        if (c[2].d > 0.0) {
          if (c[1].d < 0.0) {
            // Two dry corners: a single triangle at the wet corner remains.
            teil(null(0, 2), null(1, 2), c[2]);
          } else {
            // One dry corner: the rest is a quadrilateral, split into two triangles along the line
            // from e12 to c[2]. If c[1] has head 0, e12 falls on it and the first triangle has no
            // area.
            const ecke e12 = null(0, 1);
            teil(e12, c[1], c[2]);
            teil(e12, c[2], null(0, 2));
          }
        }
      }
    }
    if (rechtsklickabbruch()) return false;
  }

  if (netzstiftgesetzt) setzestiftdirekt(netzstift.r, netzstift.g, netzstift.b, netzstift.penwidth);
  if (boolnetz == 5) procnetz(' ', kel, kkn, x_, y_, inzdreid);
  // Sets the pen for the lines again after the net pen.
  setzestift(ifblk);

  if (boollinien == 5) {
    std::fill(hlk.begin(), hlk.end(), 0.0);
    std::fill(ihl.begin(), ihl.end(), 0);
    // Lines run exactly where two colours meet. hlf[0] is left out; hlf[n] lies half a band above
    // the maximum and shows only where values exceed the limit.
    for (int32_t i = 1; i <= n; ++i) hll[size_t(i)] = hlf[size_t(i)];
    for (int32_t t = 1; t <= kel; ++t) {
      const int32_t a = knoten(t, 1), b = knoten(t, 2), c = knoten(t, 3);
      abfrage(potdreidee[a], potdreidee[b], potdreidee[c], x_[a], x_[b], x_[c], y_[a], y_[b], y_[c], n, false);
      if (rechtsklickabbruch()) return false;
    }
    cspace(xp1, xp2, yp1, yp2);
    linienbeschriften(n);
    if (sicker == 1) {
      const double alt = hll[1];
      // Level 1 is borrowed for the zero line of the pressure head and put back on both ways out.
      hll[1] = 0.0;
      for (int32_t t = 1; t <= kel; ++t) {
        const int32_t a = knoten(t, 1), b = knoten(t, 2), c = knoten(t, 3);
        abfrage(potdreidee[a] - z_[a], potdreidee[b] - z_[b], potdreidee[c] - z_[c], x_[a], x_[b], x_[c], y_[a],
                y_[b], y_[c], 1, true);
        if (rechtsklickabbruch()) {
          hll[1] = alt;
          return false;
        }
      }
      hll[1] = alt;
    }
  }

  // Legend to the right of the picture.
  map(0, 1, 0, n + 1);
  pspace(xp2, xp2 + 0.05, yp1, yp2);
  cspace(xp2, xp2 + 0.07, yp1, yp2);
  ctrmag(getctrmagleisteflaechenfarben());
  double lx = 0, ly0 = 0, ly = 0;
  positn(0, 0);
  getposition(lx, ly0);
  linefd(1.5);
  getposition(lx, ly);
  // Height of one and a half text lines, measured by moving the position; serves as the least
  // distance between two legend labels.
  const double abstand = std::fabs(ly - ly0);
  double letztey = ly0;
  for (int32_t i = 1; i <= n; ++i) {
    const double ecken[4][2] = {{0.05, i - 0.5}, {0.05, i + 0.5}, {0.35, i + 0.5}, {0.35, i - 0.5}};
    for (size_t j = 0; j < 4; ++j) {
      // The corner arrays are filled from index 1.
      xx[j + 1] = ecken[j][0];
      yy[j + 1] = ecken[j][1];
    }
    farbfuellung(4, i);
    positn(0.35, i);
    gspace(0.5);
    double px = 0, py = 0;
    getposition(px, py);
    // With many colours only the text is skipped; the colour field has already been filled.
    if (std::fabs(py - letztey) <= abstand) continue;
    // The middle of the band: with the limits 0 and 10 and six colours, band 2 is labelled (1 + 3)
    // / 2 = 2.
    double wert = 0.5 * (hlf[size_t(i - 1)] + hlf[size_t(i)]);
    if (ichbingeoelektrik) wert = double(potenz(10.0L, wert));
    typecs(beschriftungstext(wert, 9), 1);
    letztey = py;
  }

  // The legend has changed the mapping; the outline needs the coordinates of the picture again.
  map(xm1, xm2, ym1, ym2);
  pspace(xp1, xp2, yp1, yp2);
  setzestift(ifblk);
  if (boolumriss == 5) polyplot(kel, x_, y_, inzdreid, boa);
  cspace(0, 10, 0, 10);
  if (sc == 0) {
    ctrmag(imag_axes);
    zeichneachsen(xoff_string_plotnetz, yoff_string_plotnetz);
  }
  return true;
}
