/*
 * Draws the side view of wall, pile and slope into a box on the sheet, and lets that box be
 * edited, hit, moved and stored. Both paint methods hand their drawing as a function to rahmen,
 * which clears the box, has zeichenfenster compute the window and adds the border. The window xma
 * to ymb is reset and fitted to the box at each drawing, and the sizes inside derive from it. The
 * box is kept in mm, the model is read from mylaermwand, and berechnet decides whether results are
 * shown. Switches hold 5 for on and 6 for off.
 */
#include "app/systemlegende.h"

#include <cmath>
#include <numbers>
#include <string>

#include "app/blattglobale.h"
#include "app/legendenlage.h"
#include "app/legendentreffer.h"
#include "calc/laermwand.h"
#include "dialogs/diavemo.h"
#include "platform/textfile.h"
#include "platform/types.h"
#include "platform/window.h"
#include "plot/geraetestift.h"
#include "plot/kern.h"
#include "plot/schraff.h"
#include "plot/steuertext.h"
#include "plot/texte.h"
#include "plot/zeichenhilfen.h"
#include "util/dateifelder.h"
#include "util/globale.h"
#include "util/gutil.h"
#include "util/stifte.h"
#include "util/systemabfragen.h"
#include "util/zahltext.h"

tsystemlegende* mysystemlegende = nullptr;

namespace {

constexpr double pi = std::numbers::pi;

std::string v(long double x) { return reellzahltext(1, 2, static_cast<double>(x)); }

// The outline pen of the drawing: pen 1's colour, 0.5 mm.
void umrisstift() {
  const rstifttype_ext& s = stifttabelle[1];
  setzestiftdirekt(s.r, s.g, s.b, 0.5f);
}

// Starts a new polygon, so the former content of p is gone. Corners are in the units of the
// current map: mm for the box itself, window units inside the drawing.
void rechteck(tschraff& p, double x1, double y1, double x2, double y2) {
  p.init();
  p.add(x1, y1);
  p.add(x2, y1);
  p.add(x2, y2);
  p.add(x1, y2);
}

void fuellenundumrahmen(tschraff& p, const rcolor_ext& farbe) {
  p.farbfuellen(farbe);
  umrisstift();
  p.umrahmen();
}

// Dimension labels stay legible however far the drawing is shrunk to fit
// its box: a label too long for its line keeps this height on the sheet and
// reaches past the line instead.
constexpr double masstextmindesthoehe = 2.5;  // mm

// A dimension line of the drawing: outlined heads of length ex, ratio 0.5,
// limited, with end bars, label on the line.
void mass(double x1, double y1, double x2, double y2, double ex, const std::string& text) {
  masslinie(x1, y1, x2, y2, ex, 0.5L, true, false, 0, 0, 0, true, true, 1, text,
            ctrmagfuerhoehe(masstextmindesthoehe));
}
void mass2(double x1, double y1, double x2, double y2, double ex, const std::string& text) {
  masslinie2(x1, y1, x2, y2, ex, 0.5L, true, false, 0, 0, 0, true, true, 1, text, false, true,
             ctrmagfuerhoehe(masstextmindesthoehe));
}

std::string hkrafttext() {
  const tlaermwand& w = *mylaermwand;
  if (w.hkraft_eingabe_staen != 0)
    return "H\\tq,k\\e = " + v(w.hkraft_eingabe_verke) + " / H\\tg,k\\e = " + v(w.hkraft_eingabe_staen) + " kN";
  return "H\\tq,k\\e = " + v(w.hkraft_eingabe_verke) + " kN";
}

std::string momenttext() {
  const tlaermwand& w = *mylaermwand;
  if (w.moment_eingabe_staen != 0)
    return "M\\tq,k\\e = " + v(w.moment_eingabe_verke) + " / M\\tg,k\\e = " + v(w.moment_eingabe_staen) + " kN·m";
  return "M\\tq,k\\e = " + v(w.moment_eingabe_verke) + " kN·m";
}

}  // namespace

tsystemlegende::tsystemlegende() { null(); }

void tsystemlegende::null() {
  const rsystemort o = systemstandardort(modus_mebgs == 5);
  xleg = o.x;
  yleg = o.y;
  bleg = o.b;
  hleg = o.h;
  legrandlinks = legrandoben = 0;
  // Counted in tenths of a millimetre: 30 is the 3.0 mm shown by defmitdia.
  rmag = 30;
  rmag_bod = 20;
  mitwasser = 5;
  mitschichtdicken = 5;
  mitbodennamen = 6;
  bodenstift = {255, 255, 220};
  pfahlstift = {220, 220, 220};
  wandstift = {180, 180, 180};
  boeschunglinks = 6;
}

void tsystemlegende::bild_ko() {
  // A box of no width or height gets a square window rather than a division by 0.
  double r = (bleg > 0 && hleg > 0) ? bleg / hleg : 1.0;
  double wx = xmb - xma, wy = ymb - yma;
  xma -= 0.25 * wx;
  xmb += 0.25 * wx;
  yma -= 0.25 * wy;
  ymb += 0.25 * wy;
  wx = xmb - xma;
  wy = ymb - yma;
  double cx = (xma + xmb) / 2, cy = (yma + ymb) / 2;
  // Stretching, not cutting, keeps the whole window visible. After widening, 0..1 is 1.5 by 1.5;
  // for a box of 120 by 80 mm, r is 1.5 and x becomes -0.625 to 1.625, which is 2.25 wide. Equal
  // ratios give one scale in both directions, so slopes appear at their true angle.
  if (wy != 0 && wx / wy > r) {
    yma = cy - (wx / r) / 2;
    ymb = cy + (wx / r) / 2;
  } else {
    xma = cx - (wy * r) / 2;
    xmb = cx + (wy * r) / 2;
  }
  if (xma == xmb) {
    xma = 0;
    xmb = 10;
  }
  if (yma == ymb) {
    yma = 0;
    ymb = 10;
  }
}

// zeichnen receives the polygon and the tangent of the slope angle. It has to call map before
// drawing, since rahmen sets only the plot space of the box and the mm map of the sheet is still
// in force.
template <class F>
void tsystemlegende::rahmen(F zeichnen) {
  if (systemdarstellen == 6 || !mylaermwand || blatthoehe <= 0) return;
  const double seite = blattbreite / blatthoehe;
  ctrmag(rmag);
  tschraff poly;
  setzestift(1);
  pspace(0, seite, 0, 1);
  cspace(0, seite, 0, 1);
  map(0, blattbreite, 0, blatthoehe);
  rechteck(poly, xleg, yleg + hleg, xleg + bleg, yleg);
  poly.farbfuellendirekt(255, 255, 255);

  ctrmag(rmag);
  // The call is also needed for setting xma to ymb, which the drawing function maps. Its return
  // value can be ignored because the same conditions were tested on entry.
  double bild[4], welt[4];
  zeichenfenster(bild, welt);
  pspace(bild[0], bild[1], bild[2], bild[3]);
  cspace(bild[0], bild[1], bild[2], bild[3]);
  double tanb = std::tan(static_cast<double>(mylaermwand->boeschungsneigung) * pi / 180.0);
  zeichnen(poly, tanb);

  // Text direction and map go back to the sheet whatever the drawing function left. The border
  // comes last so that it lies over anything reaching to the edge.
  ctrori(0);
  pspace(0, seite, 0, 1);
  cspace(0, seite, 0, 1);
  map(0, blattbreite, 0, blatthoehe);
  setzestift(1);
  positn(xleg, yleg);
  join(xleg + bleg, yleg);
  join(xleg + bleg, yleg + hleg);
  join(xleg, yleg + hleg);
  join(xleg, yleg);
  ctrmag(rmag);
}

// Gives the box in units of the sheet height and the window that belongs to it: on a sheet 200 mm
// high, a box from 20 to 120 mm becomes 0.1 to 0.6. On false both arrays are left untouched.
bool tsystemlegende::zeichenfenster(double bild[4], double welt[4]) {
  if (systemdarstellen == 6 || !mylaermwand || blatthoehe <= 0) return false;
  bild[0] = xleg / blatthoehe;
  bild[1] = (xleg + bleg) / blatthoehe;
  bild[2] = yleg / blatthoehe;
  bild[3] = (yleg + hleg) / blatthoehe;
  xma = 0;
  xmb = 1;
  yma = 0;
  ymb = 1;
  bild_ko();
  // The M DADA drawing is mirrored when the slope lies on the left.
  const bool gespiegelt = modus_mebgs == 5 && boeschunglinks == 5;
  // Swapped ends turn the x axis round, as the map call in paint_neu does for a slope on the left.
  welt[0] = gespiegelt ? xmb : xma;
  welt[1] = gespiegelt ? xma : xmb;
  welt[2] = yma;
  welt[3] = ymb;
  return true;
}

// The geometry is worked out once, with the slope falling to the right of a pile head at the
// window's centre; for a slope on the left the map is mirrored. Texts do not turn with the map, so
// their direction, offset and alignment are chosen by links.
void tsystemlegende::paint_neu() {
  rahmen([this](tschraff& p, double tanb) {
    const tlaermwand& w = *mylaermwand;
    const bool links = boeschunglinks == 5;
    if (tanb == 0) tanb = 0.0001;
    if (links)
      map(xmb, xma, yma, ymb);
    else
      map(xma, xmb, yma, ymb);

    const double xm = (xma + xmb) / 2, ym = (yma + ymb) / 2;
    const double ex = (xmb - xma) / 40, ew = ex / 2, ey = (ymb - yma) / 40;
    const double hmax = (ymb - yma) / 2 - ey;
    const double h = static_cast<double>(w.wandhoehe), hs = static_cast<double>(w.sockelhoehe);
    const double t = static_cast<double>(w.tief + w.deltatief);

    // Drawn lengths: not calculated, pile and wall share the nominal length;
    // calculated, everything to one scale, the longer of pile and wall filling hmax.
    double lp = hmax, hsd, hwd;
    // hsd is the height of the base and hwd that of base and wall together, above the pile head.
    // With h = 4, hs = 1 and lp = 0.7 they start at 0.175 and 0.875; the limit below then scales
    // both by 0.8, to 0.14 and 0.7.
    if (h > 0) {
      hsd = (hs / h) * lp;
      hwd = lp + hsd;
    } else {
      hsd = hs > 0 ? lp : 0;  // no wall above the base: the base alone
      hwd = hsd;
    }
    const bool massstaeblich = berechnet != 0 && t > 0;
    if (massstaeblich) {
      // The scale is lp / t. With t = 10, h + hs = 5 and lp = 0.7 the wall gets 0.35. With t = 4
      // and h + hs = 8 the wall governs: lp shrinks to 0.35 first, because the two lines after it
      // use the new scale, and hwd becomes 0.7.
      if (h + hs < t) {
        hwd = (lp / t) * (h + hs);
        hsd = (hs / t) * lp;
      } else {
        // The pile is shortened to the wall's scale; base and wall follow the
        // same scale, so the base is not scaled twice below.
        lp = t * lp / (h + hs);
        hsd = (hs / t) * lp;
        hwd = (lp / t) * (h + hs);
      }
    }
    if (hwd > hmax) {
      double f = hmax / hwd;
      hwd *= f;
      hsd *= f;
    }

    // g shortens a berm that would run far out: hs = 1 and tanb = 0.5 give q = 2 and g = 0.4, so
    // the drawn run falls from 2 * hsd to 0.8 * hsd.
    const double q = hs / tanb;
    const double g = q > 0.8 ? 0.8 / q : 1.0;
    const double xb = xm + ex + (hsd / tanb) * g;  // foot of the berm
    const double yrand = ym - (xmb - (xm + ex)) * tanb;  // slope at the window's edge

    // Soil.
    p.init();
    p.add(xmb, yma);
    p.add(xma, yma);
    p.add(xma, ym + hsd);
    p.add(xm + ex / 2, ym + hsd);
    p.add(xm + ex / 2, ym);
    p.add(xb, ym);
    // Moving the foot outwards by hsd * g / tanb lifts the slope by hsd * g, so this edge point
    // keeps the berm parallel to the dashed slope line.
    p.add(xmb, yrand + hsd * g);
    if (farbig == 5) p.farbfuellen(bodenstift);

    // Pile.
    rechteck(p, xm, ym, xm + ex, ym - lp);
    fuellenundumrahmen(p, pfahlstift);
    setzestift(1);

    // Wall on the pile axis.
    const double xw = xm + ex / 2;
    rechteck(p, xw - ew / 2, ym, xw + ew / 2, ym + hwd);
    fuellenundumrahmen(p, wandstift);

    // Wind block of the wall.
    rechteck(p, xm - 1.5 * ew, ym + hsd, xm + 0.5 * ew, ym + hwd);
    p.farbfuellendirekt(255, 255, 255);
    p.schraffieren(0, 3.0, 0);
    umrisstift();
    p.umrahmen();
    positn(xm - 1.5 * ew, ym + (hsd + hwd) / 2);
    ctrori(90);
    linefd(links ? 1.0 : -1.0);
    steuertextzentriertroh("w\\te(1+2)");
    ctrori(0);

    // Wind block of the base.
    p.init();
    // Lies against the opposite face of the wall. With hs = 0 the block shrinks to a line and its
    // label is left out.
    p.add(xw + 2.5 * ew, ym + hsd);
    p.add(xw + 0.5 * ew, ym + hsd);
    p.add(xw + 0.5 * ew, ym);
    p.add(xw + 2.5 * ew, ym);
    p.farbfuellendirekt(255, 255, 255);
    p.schraffieren(0, 3.0, 0);
    umrisstift();
    p.umrahmen();
    positn(xw + 2.5 * ew, ym + hsd);
    ctrori(90);
    linefd(links ? -0.5 : 1.0);
    gspaceprop("w", 0.5);
    if (hs > 0) steuertextroh("w\\te2");
    ctrori(0);
    setzestift(1);

    if (berechnet != 0) {
      ctrori(90);
      mass(xm - 2 * ex, ym, xm - 2 * ex, ym - lp, ex, " L = " + v(t) + " ");
      ctrori(0);
    }

    // Slope line and ground lines.
    setstrichelung(1, 2.0);
    positn(xm + ex, ym);
    join(xmb, yrand);
    setstrichelung(0, 2.0);
    umrisstift();
    positn(xm + ex / 2 - ew / 2, ym + hsd);
    join(xma, ym + hsd);
    positn(xm + ex / 2, ym);
    join(xb, ym);
    join(xmb, yrand + hsd * g);

    const double beta = static_cast<double>(w.boeschungsneigung);
    ctrori(links ? beta : -beta);
    positn((xm + xmb) / 2, ym - 0.5 * tanb * (xmb - (xm + ex)));
    linefd(-1.0);
    steuertextweisszentriertroh("\\2b\\e = " + v(beta) + " °  (1 : " + v(1 / tanb) + ")");
    ctrori(0);
    setzestift(1);

    const long double mmax = w.max_moment;
    if (berechnet != 0) {
      // x0 is drawn at the pile's scale: x0 = 1.5, t = 6 and lp = 0.6 give 0.15. With a depth of 0
      // the dimension is dropped and the moment label stands at ground level.
      const double d0 = t > 0 ? (lp / t) * static_cast<double>(w.x0) : 0.0;
      if (d0 > 0) mass2(xm - 4 * ex, ym - d0, xm - 4 * ex, ym, ex, " x\\t0\\e = " + v(w.x0) + " ");
      positn(xm - 4 * ex, ym - d0);
      const bool teil = teilsicherheitskonzept == 5;
      const std::string tm = teil ? "M\\td\\e = " + v(mmax) : "max M = " + v(mmax);
      if (!links) {
        gspaceprop("w", -2.0);
        linefd(0.5);
        if (teil)
          steuertextweissrechtsroh(tm);
        else
          steuertextrechtsroh(tm);
      } else {
        gspaceprop("w", 2.0);
        linefd(0.5);
        steuertextweissroh(tm);
      }
    }

    ctrori(90);
    mass(xm + 4 * ex, ym + hsd, xm + 4 * ex, ym + hwd, ex, " h = " + v(h) + " ");
    mass2(xm + 4 * ex, ym, xm + 4 * ex, ym + hsd, ex, " h\\ts\\e = " + v(hs) + " ");
    ctrori(0);

    const double ya = ym + 0.2 * ey;
    if (w.hkraft_eingabe_verke != 0 || w.hkraft_eingabe_staen != 0) {
      positn(xm - 3 * ex, ya);
      joinpfeil(xm, ya, ex, 0.8L, true, true, 0, 0, 0, false);
      positn(xm - 3 * ex, ya);
      if (!links) {
        gspaceprop("w", -0.1);
        linefd(-1.0);
        steuertextweissrechtsroh(hkrafttext());
      } else {
        gspaceprop("w", 0.1);
        linefd(-1.0);
        steuertextweissroh(hkrafttext());
      }
    }
    if (w.moment_eingabe_verke != 0 || w.moment_eingabe_staen != 0) {
      // The arc is centred on the pile axis with radius 2 * ex, so the label at ya + 2 * ex stands
      // level with its top.
      ellipsenbogen(40, 2, true, xm + 0.5 * ex, ya, 2 * ex, 2 * ex, 0.2, pi - 0.2, ex, 0.8L, false, 0, 0, 0);
      positn(xm - 1.5 * ex, ya + 2 * ex);
      if (!links)
        steuertextweissrechtsroh(momenttext());
      else
        steuertextweissroh(momenttext());
    }
  });
}

// Shows the pile without a wall, the slope falling to the left and the map never mirrored. The
// pile fills the window from the ground down to a margin of ey whatever its real length; x0 alone
// is scaled to it.
void tsystemlegende::paint_alt() {
  rahmen([this](tschraff& p, double tanb) {
    const tlaermwand& w = *mylaermwand;
    map(xma, xmb, yma, ymb);
    const double xp = xma + 0.55 * (xmb - xma), yg = yma + 0.75 * (ymb - yma);
    const double ex = (xmb - xma) / 40, ey = (ymb - yma) / 40;
    const double lp = yg - (yma + ey);
    const double t = static_cast<double>(w.tief + w.deltatief);

    p.init();
    p.add(xma, yma);
    p.add(xmb, yma);
    p.add(xmb, yg);
    p.add(xp, yg);
    p.add(xma, yg - (xp - xma) * tanb);
    if (farbig == 5) p.farbfuellen(bodenstift);

    rechteck(p, xp, yg, xp + ex, yma + ey);
    fuellenundumrahmen(p, pfahlstift);
    setzestift(1);

    if (berechnet != 0) {
      ctrori(90);
      mass(xp + 2 * ex, yg, xp + 2 * ex, yma + ey, ex, " L = " + v(t) + " ");
    }

    const double beta = static_cast<double>(w.boeschungsneigung);
    ctrori(beta);
    positn((xp + xma) / 2, yg - 0.5 * tanb * (xp - xma));
    linefd(-1.0);
    // A level ground has no ratio to print, and 1 / tanb would divide by zero.
    if (tanb != 0)
      steuertextzentriertroh("\\2b\\e = " + v(beta) + " °  (1 : " + v(1 / tanb) + ")");
    else
      steuertextzentriertroh("\\2b\\e = " + v(beta) + " °");
    ctrori(0);

    umrisstift();
    positn(xp, yg);
    join(xmb, yg);
    positn(xp, yg);
    join(xma, yg - (xp - xma) * tanb);
    setzestift(1);

    if (berechnet != 0) {
      ctrori(90);
      const double d0 = t > 0 ? (lp / t) * static_cast<double>(w.x0) : 0.0;
      if (d0 > 0) mass(xp - 2 * ex, yg, xp - 2 * ex, yg - d0, ex, " x0 = " + v(w.x0) + " ");
      ctrori(0);
      positn(xp - 2 * ex, yg - d0);
      gspaceprop("w", -1.0);
      linefd(0.5);
      if (teilsicherheitskonzept == 5)
        steuertextweissrechtsroh("M\\td\\e = " + v(w.max_moment));
      else
        tcsendhinterlegtdirekt("max M = " + v(w.max_moment), false);
    }

    const double ya = yg + 2 * ey;
    if (w.hkraft_eingabe_verke != 0) {
      positn(xp + 2 * ex, ya);
      joinpfeil(xp - ex, ya, ex, 0.8L, true, true, 0, 0, 0, false);
      positn(xp + 2 * ex, ya);
      gspaceprop("w", 1.0);
      linefd(0.5);
      steuertextroh(hkrafttext());
    }
    if (w.moment_eingabe_verke != 0) {
      ellipsenbogen(10, 1, true, xp + 0.5 * ex, ya + ey, 2 * ex, 2 * ex, 0, pi, ex, 0.8L, false, 0, 0, 0);
      positn(xp + 0.5 * ex, ya + ey + 2 * ex);
      linefd(-1.0);
      steuertextroh(momenttext());
    }
  });
}

// Cancel ends without reading the fields of that round. Another end than OK stores them and builds
// the dialog again from the new values.
bool tsystemlegende::defmitdia() {
  tdiavemo& d = *mydiavemo;
  while (true) {
    d.init(blattfenster, "Systemdarstellung", 0);
    const int32_t ndar = d.add(0, 0, "System darstellen", systemdarstellen == 5 ? 5 : 6, 0);
    const bool an = systemdarstellen == 5;
    auto feld = [&](int32_t x, int32_t y, const std::string& text, int32_t xe, const std::string& wert) {
      d.add(x, y, text, 1, 0);
      int32_t n = d.add(xe, y, wert, 3, 1);
      d.setzeswapaktiv(n, ndar, an);
      return n;
    };
    const int32_t nx = feld(0, 28, "x [mm]:", 75, reellzahltext(8, 2, xleg));
    const int32_t nb = feld(200, 28, "Breite:", 275, reellzahltext(8, 2, bleg));
    const int32_t ny = feld(0, 56, "y [mm]:", 75, reellzahltext(8, 2, yleg));
    const int32_t nh = feld(200, 56, "Höhe:", 275, reellzahltext(8, 2, hleg));
    const int32_t nm = feld(0, 88, "Schriftgröße [mm]:", 150, reellzahltext(5, 1, rmag * 0.1));
    const int32_t nfarb = d.add(0, 120, "System farbig", farbig == 5 ? 5 : 6, 0);
    d.setzeswapaktiv(nfarb, ndar, an);
    const int32_t nlinks = d.add(0, 152, "Böschung links", boeschunglinks == 5 ? 5 : 6, 0);
    d.setzeswapaktiv(nlinks, ndar, an);
    const int32_t nok = d.add(0, 202, "OK         ", 8, 0);
    const int32_t nabbruch = d.add(150, 202, "Abbruch    ", 7, 0);
    const int32_t n = d.doit(false);
    if (n == nabbruch || n < 1) return false;

    systemdarstellen = d.getbool56(ndar);
    // With the drawing switched off the other fields are not read, so the box keeps its place and
    // size for the next time it is switched on.
    if (systemdarstellen == 5) {
      d.getdoub(nx, xleg);
      d.getdoub(ny, yleg);
      d.getdoub(nb, bleg);
      d.getdoub(nh, hleg);
      double m = rmag * 0.1;
      d.getdoub(nm, m);
      rmag = m * 10;
      farbig = d.getbool56(nfarb);
      boeschunglinks = d.getbool56(nlinks);
    }
    geaendert = 1;
    if (n == nok) return true;
  }
}

// The mouse position is first converted to sheet mm. Strict comparisons leave out the border
// itself, and a box without width or height cannot be hit.
bool tsystemlegende::treffer(int32_t xmo, int32_t ymo, double pxa, double pxb, double pya, double pyb, double wxa,
                             double wxb, double wya, double wyb, double& x, double& y) {
  legendenpunkt(*this, xmo, ymo, pxa, pxb, pya, pyb, wxa, wxb, wya, wyb, x, y);
  return xleg < x && x < xleg + bleg && yleg < y && y < yleg + hleg;
}

bool tsystemlegende::finden(int32_t xmo, int32_t ymo) {
  if (systemdarstellen == 6 || blatthoehe <= 0) return false;
  double x = 0, y = 0;
  // These ranges have to equal the sheet's plot space and map in rahmen, or hits would be tested
  // beside the drawn box.
  if (!treffer(xmo, ymo, 0, blattbreite / blatthoehe, 0, 1, 0, blattbreite, 0, blatthoehe, x, y)) return false;
  legendeoeffnen([this] { return defmitdia(); });
  return true;
}

// On a miss itab is 0 and the other outputs keep their values. Grabbed at x = 50 with xleg = 20,
// dxdelta is -30, so a later mouse position plus dxdelta gives the box's new corner.
void tsystemlegende::findenfuerverschieben(int32_t& itab, double& x1, double& y1, double& dx, double& dy,
                                           double& dxdelta, double& dydelta, int32_t xmo, int32_t ymo,
                                           double nxpa, double nxpb, double nypa, double nypb, double nxma,
                                           double nxmb, double nyma, double nymb) {
  itab = 0;
  if (systemdarstellen == 6) return;
  double x = 0, y = 0;
  if (!treffer(xmo, ymo, nxpa, nxpb, nypa, nypb, nxma, nxmb, nyma, nymb, x, y)) return;
  itab = 1;
  x1 = x;
  y1 = y;
  dx = bleg;
  dy = hleg;
  dxdelta = xleg - x1;
  dydelta = yleg - y1;
}

void tsystemlegende::xysetzen(double nx, double ny) {
  xleg = nx - legrandlinks;
  yleg = ny - legrandoben;
}

namespace {

// The layout lines of the system drawing into t (version: of the data file).
tfelder systemfelder(tsystemlegende& t, int32_t& links) {
  tfelder f;
  // One list serves save and laden, so its order is the order of the lines in the data file and
  // moving an entry would misread existing files. The entries refer to t and links, which have to
  // outlive the list.
  f.reell(t.xleg, "x", -blattgrenze, blattgrenze)
      .reell(t.yleg, "y", -blattgrenze, blattgrenze)
      .reell(t.bleg, "Breite", -blattgrenze, blattgrenze)
      .reell(t.hleg, "Höhe", -blattgrenze, blattgrenze)
      .reell(t.rmag, "Schriftgröße", 0.0, blattgrenze)
      .reell(t.rmag_bod, "Schriftgröße Boden", 0.0, blattgrenze)
      .schalter(t.mitwasser, "mit Wasser")
      .zeile('#')
      .schalter(t.mitschichtdicken, "mit Schichtdicken")
      .schalter(links, "Böschung links")
      .ohneraute([&t](const std::string& z) {
        // The older form: the line is the switch alone.
        t.mitschichtdicken = ganzwort(trimmeleerzeichen(z), "mit Schichtdicken", 5, 6);
      })
      .schalter(t.mitbodennamen, "mit Bodennamen")
      .farbe(t.bodenstift, "Farbe Boden")
      .farbe(t.pfahlstift, "Farbe Pfahl")
      .ab(4)
      .farbe(t.wandstift, "Farbe Wand");
  return f;
}

}  // namespace

void tsystemlegende::save(plat::TextFile& f, int32_t version) {
  int32_t links = boeschunglinks;
  systemfelder(*this, links).schreiben(f, version);
}

// Reads into a copy and returns the function that applies it, so the object stays unchanged until
// that function is called. It captures this and a full snapshot: the object must still exist then,
// and changes made in between are overwritten.
std::function<void()> tsystemlegende::laden(plat::TextFile& f, int32_t version) {
  tsystemlegende n = *this;
  // Starts as off instead of the present state, so a file without this line gives a slope on the
  // right.
  int32_t links = 6;
  systemfelder(n, links).lesen(f, version);
  return [this, n, links] {
    *this = n;
    boeschunglinks = links;
  };
}

void tsystemlegende::load(plat::TextFile& f, int32_t version) { laden(f, version)(); }
