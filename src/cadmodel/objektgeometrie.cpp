// Coordinates, moving and the nodes of drawing objects.
#include "cadmodel/ebenen.h"
#include "cadmodel/objekt.h"

#include <cmath>

// Polygons and Bezier curves have no single position and give kein_wert, as do deleted objects and
// those whose data pointer is null. Callers have to test for kein_wert before calculating with the
// result.
double tobjekt_mincad::getx1() const {
  if (geloescht) return kein_wert;
  switch (art) {
    case cl_linie_: return linie ? linie->x1 : kein_wert;
    case cl_text_: return texte ? texte->x1 : kein_wert;
    case cl_bitmap_: return bittmapp ? bittmapp->rx : kein_wert;
    case cl_tabelle_: return tabelle ? tabelle->xleg : kein_wert;
    case cl_diagramm_: return diagramm ? diagramm->getxpos() : kein_wert;
    default: return kein_wert;
  }
}

double tobjekt_mincad::gety1() const {
  if (geloescht) return kein_wert;
  switch (art) {
    case cl_linie_: return linie ? linie->y1 : kein_wert;
    case cl_text_: return texte ? texte->y1 : kein_wert;
    case cl_bitmap_: return bittmapp ? bittmapp->ry : kein_wert;
    case cl_tabelle_: return tabelle ? tabelle->yleg : kein_wert;
    case cl_diagramm_: return diagramm ? diagramm->getypos() : kein_wert;
    default: return kein_wert;
  }
}

// Only lines and pictures have a second pair. For a line it is the end point, for a picture the
// unscaled width, so the result is not a coordinate for every type.
double tobjekt_mincad::getx2() const {
  if (geloescht) return kein_wert;
  if (art == cl_linie_ && linie) return linie->x2;
  if (art == cl_bitmap_ && bittmapp) return bittmapp->rb;
  return kein_wert;
}

double tobjekt_mincad::gety2() const {
  if (geloescht) return kein_wert;
  if (art == cl_linie_ && linie) return linie->y2;
  if (art == cl_bitmap_ && bittmapp) return bittmapp->rh;
  return kein_wert;
}

// Types without a case here, such as tables and diagrams, ignore the call silently although getx1
// reads their position. To move those, use add_dx_dy.
void tobjekt_mincad::putx1(double nx1) {
  if (art == cl_linie_ && linie) linie->x1 = nx1;
  else if (art == cl_text_ && texte) texte->x1 = nx1;
  else if (art == cl_bitmap_ && bittmapp) bittmapp->rx = nx1;
}

void tobjekt_mincad::puty1(double ny1) {
  if (art == cl_linie_ && linie) linie->y1 = ny1;
  else if (art == cl_text_ && texte) texte->y1 = ny1;
  else if (art == cl_bitmap_ && bittmapp) bittmapp->ry = ny1;
}

// A picture's second pair is its width and height, as getx2 and gety2 read
// them, so that undo of a stretched picture gives its size back.
void tobjekt_mincad::putx2(double nx2) {
  if (art == cl_linie_ && linie) linie->x2 = nx2;
  else if (art == cl_bitmap_ && bittmapp) bittmapp->rb = nx2;
}

void tobjekt_mincad::puty2(double ny2) {
  if (art == cl_linie_ && linie) linie->y2 = ny2;
  else if (art == cl_bitmap_ && bittmapp) bittmapp->rh = ny2;
}

// Moves the whole object or nothing: all checks come before the first change, so after false the
// object is as it was. A deleted object is left alone and still reports true, so it does not count
// as a failed move.
bool tobjekt_mincad::add_dx_dy(double dx, double dy) {
  if (geloescht) return true;
  // Every point lies within the extent: when its corners move to finite
  // places, so does every point.
  double x0 = HUGE_VAL, x1 = -HUGE_VAL, y0 = HUGE_VAL, y1 = -HUGE_VAL;
  minmaxbestimmen(x0, x1, y0, y1, 0.0);
  // The box starts inverted (x0 above x1), so if no extent is entered the test is skipped and only
  // the finiteness of dx and dy counts. An edge at 1e308 moved by another 1e308 would overflow to
  // infinity and is refused here.
  if (x0 <= x1 && !(std::isfinite(x0 + dx) && std::isfinite(x1 + dx))) return false;
  if (y0 <= y1 && !(std::isfinite(y0 + dy) && std::isfinite(y1 + dy))) return false;
  if (!std::isfinite(dx) || !std::isfinite(dy)) return false;
  switch (art) {
    case cl_linie_:
      if (!linie) break;
      linie->x1 += dx;
      linie->x2 += dx;
      linie->y1 += dy;
      linie->y2 += dy;
      break;
    case cl_text_:
      if (!texte) break;
      texte->x1 += dx;
      texte->y1 += dy;
      break;
    case cl_bitmap_:
      if (!bittmapp) break;
      // Only the corner moves. rb and rh are sizes, not coordinates, and adding dx or dy to them
      // would stretch the picture. The same holds for the breadth and height of tables and
      // diagrams below.
      bittmapp->rx += dx;
      bittmapp->ry += dy;
      break;
    case cl_poly_:
      if (polyg) polyg->pyg.add_dx_dy(dx, dy);
      break;
    case cl_bezier_:
      if (!bezier) break;
      for (int k = 0; k < 4; ++k) {
        bezier->xy[0][k] += dx;
        bezier->xy[1][k] += dy;
      }
      break;
    case cl_tabelle_:
      if (!tabelle) break;
      tabelle->xleg += dx;
      tabelle->yleg += dy;
      break;
    case cl_diagramm_:
      if (!diagramm) break;
      diagramm->links += dx;
      diagramm->oben += dy;
      break;
    default: break;
  }
  return true;
}

// Moves one node to (nx, ny), subject to the keys held down. With the x key only x changes, with
// the y key only y, and x wins when both are held. The node numbers are those punktfinden returns.
void tobjekt_mincad::setze_x_y_1pkt(int32_t inr, double nx, double ny, double neigveraend) {
  if (geloescht) return;
  bool nurx = xtastegedrueckt();
  bool nury = !nurx && ytastegedrueckt();
  auto aufgerade = [&](double x0, double y0) {
    double m = neigveraend;
    // Puts the target on the straight through (x0, y0) with slope m. Flat slopes derive y from x
    // and steep ones x from y, so the division never meets an m near zero. From (0, 0), m = 0.5
    // and nx = 4 give ny = 2, while m = 2 and ny = 6 give nx = 3.
    if (std::abs(m) < 1) ny = y0 + m * (nx - x0);
    else nx = x0 + (ny - y0) / m;
  };
  switch (art) {
    case cl_linie_: {
      if (!linie) break;
      // The straight starts at the first point whichever end is moved, and it has to be applied
      // before the assignments below, since x and y are references into the line itself.
      if (zeichentastegedrueckt()) aufgerade(linie->x1, linie->y1);
      double& x = inr == 1 ? linie->x1 : linie->x2;
      double& y = inr == 1 ? linie->y1 : linie->y2;
      if (!nury) x = nx;
      if (!nurx) y = ny;
      break;
    }
    case cl_bitmap_: {
      if (!bittmapp) break;
      tbittmap& b = *bittmapp;
      if (zeichentastegedrueckt()) aufgerade(b.rx, b.ry);
      // k turns the stored width into drawing units: the right edge lies at rx + rb * k. A ratio
      // of zero counts as 1, which keeps the divisions below defined.
      double k = b.getmxmy() != 0 ? b.getmxmy() : 1.0;
      if (inr == 1) {
        if (!nury) {
          // Moving corner 1 keeps the opposite corner in place, so the width must be corrected
          // while b.rx still holds the old value. With rx = 10, rb = 20 and k = 2 the right edge
          // is at 50. For nx = 14 the width becomes 18, and 14 + 36 is again 50.
          b.rb += (b.rx - nx) / k;
          b.rx = nx;
        }
        if (!nurx) {
          // The height runs downwards from ry, so the bottom edge is ry - rh. With ry = 100 and rh
          // = 30 it is 70; for ny = 110 the height grows to 40 and the bottom stays at 70.
          b.rh -= b.ry - ny;
          b.ry = ny;
        }
      } else {
        if (!nury) b.rb = (nx - b.rx) / k;
        if (!nurx) b.rh = b.ry - ny;
      }
      break;
    }
    case cl_poly_: {
      // Polygon nodes count from 1, the four Bezier points from 0. Numbers outside the range
      // change nothing.
      if (!polyg || inr < 1 || inr > polyg->pyg.getanz()) break;
      if (!nury) polyg->pyg.setzexwert(inr, nx);
      if (!nurx) polyg->pyg.setzeywert(inr, ny);
      break;
    }
    case cl_bezier_: {
      if (!bezier || inr < 0 || inr > 3) break;
      if (!nury) bezier->xy[0][static_cast<size_t>(inr)] = nx;
      if (!nurx) bezier->xy[1][static_cast<size_t>(inr)] = ny;
      break;
    }
    default: break;
  }
}

// Gives the place of one node in the numbering of punktfinden. For a deleted object, a type
// without nodes or a number out of range xsel and ysel keep their old values, so the caller should
// preset them.
void tobjekt_mincad::getxyknot(int32_t inr, double& xsel, double& ysel) const {
  if (geloescht) return;
  switch (art) {
    case cl_linie_:
      if (!linie || (inr != 1 && inr != 2)) break;
      xsel = inr == 1 ? linie->x1 : linie->x2;
      ysel = inr == 1 ? linie->y1 : linie->y2;
      break;
    case cl_bitmap_:
      if (!bittmapp || (inr != 1 && inr != 2)) break;
      xsel = inr == 1 ? bittmapp->rx : bittmapp->rechterand();
      // The second node of a picture is its lower right corner, so the height is subtracted.
      ysel = inr == 1 ? bittmapp->ry : bittmapp->ry - bittmapp->rh;
      break;
    case cl_poly_: {
      if (!polyg) break;
      tschraff& p = const_cast<tschraff&>(polyg->pyg);
      if (inr < 1 || inr > p.getanz()) break;
      xsel = p.getxwert(inr);
      ysel = p.getywert(inr);
      break;
    }
    case cl_bezier_:
      if (!bezier || inr < 0 || inr > 3) break;
      xsel = bezier->xy[0][static_cast<size_t>(inr)];
      ysel = bezier->xy[1][static_cast<size_t>(inr)];
      break;
    default: break;
  }
}

// Only polygons can gain or lose nodes; every other type answers false.
bool tobjekt_mincad::insertknot(int32_t inr) {
  if (geloescht || art != cl_poly_ || !polyg) return false;
  return polyg->pyg.knotenhinzufuegen(inr);
}

bool tobjekt_mincad::deleteknot(int32_t inr) {
  if (geloescht || art != cl_poly_ || !polyg) return false;
  return polyg->pyg.knotenloeschen(inr);
}

// ---------------------------------------------------------------- tests

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "cadmodel/bezier.h"
#include "plot/kern.h"
#include "plot/steuertext.h"
#include "plot/texte.h"
#include "util/stifte.h"

namespace {

// The limits may come in either order, but a value equal to one of them is outside. A range with
// both limits equal therefore contains nothing.
bool zwischen(double v, double a, double b) { return (v > a && v < b) || (v > b && v < a); }

bool innen(double x, double y, double x1, double y1, double x2, double y2) {
  return zwischen(x, x1, x2) && zwischen(y, y1, y2);
}

// The search box around the mouse point and the integer clip test of a segment against it.
struct tsuchbox {
  double x1, x2, y1, y2;
  tsuchbox(double xmm1, double ymm1, double xmb_xma, double ymb_yma) {
    // Half the side of the box is one hundredth of the visible span, which counts for at most 600,
    // scaled by zoomteiler / grundteiler. With both divisors 1, a span of 800 is cut to 600 and
    // the box reaches 6 units to each side.
    double tx = std::min(xmb_xma, 600.0), ty = std::min(ymb_yma, 600.0);
    double g = grundteiler != 0 ? grundteiler : 1.0;
    double dx = tx / 100 / g * zoomteiler, dy = ty / 100 / g * zoomteiler;
    x1 = xmm1 - dx;
    x2 = xmm1 + dx;
    y1 = ymm1 - dy;
    y2 = ymm1 + dy;
  }
  bool trifft(double xa, double ya, double xb, double yb) const {
    // The clip test works on whole numbers, so a box narrower than 300 in either direction is
    // enlarged 300 times first. Then 1.5 becomes 450 instead of being rounded to 2. Box and
    // segment must share the same factor.
    double f = (std::fabs(x2 - x1) < 300 || std::fabs(y2 - y1) < 300) ? 300 : 1;
    auto ganz = [&](double v, int32_t& z) {
      double w = std::round(v * f);
      // Written as a negated range test so that NaN fails too. A value that does not fit int32_t
      // makes the whole test a miss; with the factor 300 that starts at about 7.16 million units.
      if (!(w >= std::numeric_limits<int32_t>::min() && w <= std::numeric_limits<int32_t>::max())) return false;
      z = static_cast<int32_t>(w);
      return true;
    };
    int32_t bx1 = 0, bx2 = 0, by1 = 0, by2 = 0, sx1 = 0, sx2 = 0, sy1 = 0, sy2 = 0;
    double lx = x1, rx = x2;
    if (mincadrechtsgespiegelt) std::swap(lx, rx);
    if (!(ganz(lx, bx1) && ganz(rx, bx2) && ganz(y1, by1) && ganz(y2, by2) && ganz(xa, sx1) && ganz(xb, sx2) &&
          ganz(ya, sy1) && ganz(yb, sy2)))
      return false;
    return linieclippen(sx1, sx2, sy1, sy2, bx1, bx2, by1, by2);
  }
};

// The corners of a text's box as painting places it (slot, size, angle,
// alignment). The kernel keeps the text's size and angle; slot 1 is chosen
// again. The stored slot stays, as in painting.
std::array<KPointD, 4> textecken(const ttexte_mincad& t) {
  choosecharset(textzeichensatz(t));
  ctrori(t.wink);
  ctrmag(10.0 * t.gross);
  KPointD start;
  std::array<KPointD, 4> ecken{};
  textrechteck(t.x1, t.y1, t.s_s_t, gettextausrichtung(t.mytbits1), start, ecken);
  choosecharset(1);
  return ecken;
}

}  // namespace

// True promises that the data pointer belonging to the type is set, so it may be dereferenced
// without another check.
bool tobjekt_mincad::lebt(tcollecart a) const {
  if (geloescht || art != a) return false;
  switch (a) {
    case cl_linie_: return linie != nullptr;
    case cl_text_: return texte != nullptr;
    case cl_bitmap_: return bittmapp != nullptr;
    case cl_poly_: return polyg != nullptr;
    case cl_bezier_: return bezier != nullptr;
    case cl_tabelle_: return tabelle != nullptr;
    case cl_diagramm_: return diagramm != nullptr;
    default: return false;
  }
}

bool tobjekt_mincad::waehlbar(int32_t mybits) const {
  // An auswahlebene of 0 or less sets no restriction. With auswahlebene 3 only objects on layer 3
  // can be picked, and their layer bit must be set in mybits as well.
  return !geloescht && ebenebitgesetzt(mybits, ebene) && (auswahlebene <= 0 || ebene == auswahlebene);
}

bool tobjekt_mincad::istgefuelltesobjekt() const {
  if (geloescht) return false;
  // For lines tuep decides. Pictures and polygons always count as filled, whatever the fill
  // settings of the polygon are.
  if (istlinie()) return linie->tuep == 2 || linie->tuep == 4;
  return istbitmap() || istpolygon();
}

double tobjekt_mincad::getneigunglinie() const {
  if (istlinie()) {
    // A vertical line gets 0.01 as its x distance, so the slope is large but finite: a y distance
    // of 5 gives 500. setze_x_y_1pkt can divide by such a slope.
    double d = linie->x2 - linie->x1;
    return (linie->y2 - linie->y1) / (d == 0 ? 0.01 : d);
  }
  // The sign is negative because the height runs downwards from ry: rh = 10 and rb = 20 give -0.5.
  if (istbitmap()) return -bittmapp->rh / (bittmapp->rb == 0 ? 0.01 : bittmapp->rb);
  return 0;
}

// Tells whether an object lies within a selection frame whose corners may come in any order. The
// tested points must be strictly inside; one on the border is not. Only the layer bit counts here,
// not auswahlebene as in waehlbar.
bool tobjekt_mincad::istdrin(double x1old, double y1old, double x2old, double y2old, int32_t mybits) const {
  if (geloescht || !ebenebitgesetzt(mybits, ebene)) return false;
  auto drin = [&](double x, double y) { return innen(x, y, x1old, y1old, x2old, y2old); };
  // A circle is represented by its centre alone, so its outline may reach beyond the frame. It is
  // asked for before the general line case because both keep their points in linie.
  if (istkreis()) return drin(linie->x1, linie->y1);
  if (istlinie()) return drin(linie->x1, linie->y1) && drin(linie->x2, linie->y2);
  // The start point decides for a text; its length and angle play no part.
  if (isttext()) return drin(texte->x1, texte->y1);
  if (istbitmap()) {
    const tbittmap& b = *bittmapp;
    double k = b.getmxmy() != 0 ? b.getmxmy() : 1.0;
    return drin(b.rx, b.ry) && drin(b.rx + b.rb / k, b.ry - b.rh);
  }
  if (istpolygon()) {
    tschraff& p = const_cast<tschraff&>(polyg->pyg);
    // One node outside is enough to reject the polygon. Without any nodes the loop does not run
    // and the answer is true.
    for (int32_t k = 1; k <= p.getanz(); ++k)
      if (!drin(p.getxwert(k), p.getywert(k))) return false;
    return true;
  }
  if (istbezier()) {
    for (auto [x, y] : bezierelfpunkte(*bezier))
      if (!drin(x, y)) return false;
    return true;
  }
  if (isttabelle()) {
    const tucollectabelle& t = *tabelle;
    return drin(t.xleg, t.yleg + t.mysumhoehe) && drin(t.xleg + t.mybreite, t.yleg - t.gettabellenhoehe());
  }
  if (istdiagramm()) {
    const tucollecmesswert& d = *diagramm;
    return drin(d.links, d.oben) && drin(d.links + d.breite, d.oben - d.tiefe);
  }
  return true;
}

// Widens the box passed in rather than setting it, so the caller can collect several objects in
// one box. It has to start with an existing extent or an inverted one (minimum above maximum); a
// box started at zero would always include the origin. False means that no type matched and the
// box is unchanged.
bool tobjekt_mincad::getumriss(double& xsel1, double& ysel1, double& xsel2, double& ysel2, double mx,
                               double my) const {
  auto dazu = [&](double x, double y) {
    xsel1 = std::min(xsel1, x);
    ysel1 = std::min(ysel1, y);
    xsel2 = std::max(xsel2, x);
    ysel2 = std::max(ysel2, y);
  };
  if (istkreis()) {
    const tlinie_mincad& l = *linie;
    double r = 0, f = 1.0;
    // Without scales the circle is taken as round in world units.
    if (kreisradius(mx, my, l.x1, l.x2, l.y1, l.y2, r))
      f = mx / my;
    else
      r = std::hypot(l.x2 - l.x1, l.y2 - l.y1);
    // r is measured in y units and f converts it for x. With mx = 2, my = 1 and r = 3 the circle
    // reaches 6 to the left and right but 3 up and down.
    dazu(l.x1 - f * r, l.y1 - r);
    dazu(l.x1 + f * r, l.y1 + r);
  } else if (istlinie()) {
    dazu(linie->x1, linie->y1);
    dazu(linie->x2, linie->y2);
  } else if (isttext()) {
    for (const KPointD& e : textecken(*texte)) dazu(e.x, e.y);
  } else if (istbitmap()) {
    bittmapp->getrahmen(xsel1, ysel1, xsel2, ysel2);
  } else if (istpolygon()) {
    const_cast<tschraff&>(polyg->pyg).getrahmen(xsel1, ysel1, xsel2, ysel2);
  } else if (istbezier()) {
    for (const KPointD& p : bezierelfpunkte(*bezier)) dazu(p.x, p.y);
  } else if (isttabelle()) {
    const tucollectabelle& t = *tabelle;
    dazu(t.xleg, t.yleg - t.gettabellenhoehe());
    dazu(t.xleg + t.mybreite, t.getoben());
  } else if (istdiagramm()) {
    const tucollecmesswert& d = *diagramm;
    dazu(d.links, d.oben - d.tiefe);
    dazu(d.links + d.breite, d.oben);
  } else {
    return false;
  }
  return true;
}

// Decides whether a click hits the object. Plain lines are tested against the search box, while
// closed shapes are hit anywhere inside, so a rectangle does not need a click on its edge.
// rechteckliniefinden, kreisliniefinden and polyliniefinden look for a single side.
bool tobjekt_mincad::finden(double xmm1, double ymm1, double mx, double my, double xmb_xma, double ymb_yma,
                            int32_t mybits) const {
  if (!waehlbar(mybits)) return false;
  tsuchbox box(xmm1, ymm1, xmb_xma, ymb_yma);
  if (istrichtigelinie()) return box.trifft(linie->x1, linie->y1, linie->x2, linie->y2);
  if (istrechteck()) return innen(xmm1, ymm1, linie->x1, linie->y1, linie->x2, linie->y2);
  if (istkreis()) return abstandvergleich(xmm1, ymm1, linie->x1, linie->y1, linie->x2, linie->y2, mx != 0 ? my / mx : 1);
  if (istbitmap()) {
    // The box as painted (its right edge scaled, its corners turned).
    const tbittmap& b = *bittmapp;
    return innen(xmm1, ymm1, b.getx1(), b.gety1(), b.getx2(), b.gety2());
  }
  if (isttext()) {
    tschraff kasten;
    // The corners are already turned, so testing them as a polygon follows the slanted box of a
    // rotated text, which a plain range test would not.
    for (const KPointD& e : textecken(*texte)) kasten.add(e.x, e.y);
    return kasten.punktistdrin(xmm1, ymm1, true);
  }
  if (istpolygon()) return const_cast<tschraff&>(polyg->pyg).punktistdrin(xmm1, ymm1, true);
  if (istbezier()) {
    tschraff umriss;
    for (auto [x, y] : bezierelfpunkte(*bezier)) umriss.add(x, y);
    if (umriss.punktistdrin(xmm1, ymm1, true)) return true;
    // A flat curve encloses hardly any area, so the three segments joining the four control points
    // are tried as well. A click near one of them counts even where the curve itself runs
    // elsewhere.
    for (int k = 0; k < 3; ++k)
      if (box.trifft(bezier->xy[0][k], bezier->xy[1][k], bezier->xy[0][k + 1], bezier->xy[1][k + 1])) return true;
    return false;
  }
  if (isttabelle()) {
    const tucollectabelle& t = *tabelle;
    return innen(xmm1, ymm1, t.xleg, t.yleg - t.gettabellenhoehe(), t.xleg + t.mybreite, t.yleg + t.mysumhoehe);
  }
  if (istdiagramm()) {
    const tucollecmesswert& d = *diagramm;
    return innen(xmm1, ymm1, d.links, d.oben - d.tiefe, d.links + d.breite, d.oben);
  }
  return false;
}

// The sides follow one another around the rectangle from (x1, y1): side 1 lies at y1, side 2 at
// x2, side 3 at y2 and side 4 at x1. Other numbers leave the outputs alone.
void tobjekt_mincad::getrechteckseite(int32_t inr, double& xa, double& ya, double& xb, double& yb) const {
  if (!linie) return;
  const tlinie_mincad& l = *linie;
  switch (inr) {
    case 1: xa = l.x1, ya = l.y1, xb = l.x2, yb = l.y1; break;
    case 2: xa = l.x2, ya = l.y1, xb = l.x2, yb = l.y2; break;
    case 3: xa = l.x2, ya = l.y2, xb = l.x1, yb = l.y2; break;
    case 4: xa = l.x1, ya = l.y2, xb = l.x1, yb = l.y1; break;
    default: break;
  }
}

bool tobjekt_mincad::rechteckliniefinden(int32_t& inr, double xmm1, double ymm1, double xmb_xma, double ymb_yma,
                                         int32_t mybits) const {
  // Set before any check, so every false return leaves -1 behind. Near a corner two sides can
  // match; the lower number wins.
  inr = -1;
  if (!waehlbar(mybits) || !istrechteck()) return false;
  tsuchbox box(xmm1, ymm1, xmb_xma, ymb_yma);
  for (int32_t k = 1; k <= 4; ++k) {
    double xa = 0, ya = 0, xb = 0, yb = 0;
    getrechteckseite(k, xa, ya, xb, yb);
    if (box.trifft(xa, ya, xb, yb)) {
      inr = k;
      return true;
    }
  }
  return false;
}

void tobjekt_mincad::getkreisseite(int32_t inr, double& xa, double& ya, double& xb, double& yb, double mx_mx,
                                   double my_my) const {
  if (!linie || inr < 1 || inr > 49) return;
  const tlinie_mincad& l = *linie;
  double x = 0, y = 0;
  // Side inr joins circle points inr - 1 and inr, so the 49 sides use points 0 to 49. Both calls
  // must get the same scales or the ends would not belong to one outline.
  if (!kreispunkt(mx_mx, my_my, l.x1, l.x2, l.y1, l.y2, inr - 1, x, y)) return;
  xa = x;
  ya = y;
  kreispunkt(mx_mx, my_my, l.x1, l.x2, l.y1, l.y2, inr, xb, yb);
}

bool tobjekt_mincad::kreisliniefinden(int32_t& inr, double xmm1, double ymm1, double mx_mx, double my_my,
                                      double xmb_xma, double ymb_yma, int32_t mybits) const {
  inr = -1;
  // Zero scales are refused before the circle points are worked out from them.
  if (!waehlbar(mybits) || !istkreis() || mx_mx == 0 || my_my == 0) return false;
  tsuchbox box(xmm1, ymm1, xmb_xma, ymb_yma);
  for (int32_t k = 1; k <= 49; ++k) {
    double xa = 0, ya = 0, xb = 0, yb = 0;
    getkreisseite(k, xa, ya, xb, yb, mx_mx, my_my);
    if (box.trifft(xa, ya, xb, yb)) {
      inr = k;
      return true;
    }
  }
  return false;
}

bool tobjekt_mincad::polyliniefinden(int32_t& inr, double xmm1, double ymm1, double xmb_xma, double ymb_yma,
                                     int32_t mybits) const {
  inr = -1;
  if (!waehlbar(mybits) || !istpolygon()) return false;
  tschraff& p = const_cast<tschraff&>(polyg->pyg);
  int32_t n = p.getanz();
  if (n < 1) return false;
  tsuchbox box(xmm1, ymm1, xmb_xma, ymb_yma);
  for (int32_t k = 1; k <= n; ++k) {
    int32_t v = k == 1 ? n : k - 1;  // side 1 is the closing side
    // In a triangle side 1 runs from node 3 to node 1 and side 2 from node 1 to node 2, so a side
    // bears the number of its end node. With a single node both ends coincide.
    if (box.trifft(p.getxwert(v), p.getywert(v), p.getxwert(k), p.getywert(k))) {
      inr = k;
      return true;
    }
  }
  return false;
}

// Returns the first node within dx and dy of the point, in number order, not the nearest one. On a
// miss inr keeps its old value, unlike in the functions that search for sides.
bool tobjekt_mincad::punktfinden(int32_t& inr, double x, double y, double dx, double dy, int32_t mybits) const {
  if (!waehlbar(mybits)) return false;
  auto nahe = [&](double px, double py) { return innen(px, py, x - dx, y - dy, x + dx, y + dy); };
  std::vector<std::pair<int32_t, std::pair<double, double>>> knoten;
  if (istlinie()) {
    knoten = {{1, {linie->x1, linie->y1}}, {2, {linie->x2, linie->y2}}};
  } else if (istbitmap()) {
    const tbittmap& b = *bittmapp;
    knoten = {{1, {b.rx, b.ry}}, {2, {b.rechterand(), b.ry - b.rh}}};
  } else if (istpolygon()) {
    tschraff& p = const_cast<tschraff&>(polyg->pyg);
    for (int32_t k = 1; k <= p.getanz(); ++k) knoten.push_back({k, {p.getxwert(k), p.getywert(k)}});
  } else if (istbezier()) {
    for (int32_t k = 0; k < 4; ++k) knoten.push_back({k, {bezier->xy[0][k], bezier->xy[1][k]}});
  }
  // The stored numbers must stay those getxyknot and setze_x_y_1pkt expect, 0 to 3 for Bezier
  // points and from 1 otherwise, or the wrong node would be moved.
  for (const auto& [nr, p] : knoten)
    if (nahe(p.first, p.second)) {
      inr = nr;
      return true;
    }
  return false;
}

// abstd goes in as the greatest distance allowed and comes out as the distance found. Calling this
// for one object after another with the same variables therefore leaves the nearest point of all
// of them.
bool tobjekt_mincad::linienendenfinden(double& xneu, double& yneu, double& abstd, double x, double y, double,
                                       double, int32_t mybits) const {
  if (!waehlbar(mybits)) return false;
  std::vector<std::pair<double, double>> k;
  if (istlinie()) {
    const tlinie_mincad& l = *linie;
    k = {{l.x1, l.y1}, {l.x2, l.y2}};
    // A rectangle stores two opposite corners; the other two come from exchanging their
    // coordinates.
    if (istrechteck()) k.insert(k.end(), {{l.x1, l.y2}, {l.x2, l.y1}});
  } else if (istbitmap()) {
    const tbittmap& b = *bittmapp;
    k = {{b.rx, b.ry}, {b.rx + b.rb, b.ry - b.rh}, {b.rx, b.ry - b.rh}, {b.rx + b.rb, b.ry}};
  } else if (istpolygon()) {
    tschraff& p = const_cast<tschraff&>(polyg->pyg);
    for (int32_t n = 1; n <= p.getanz(); ++n) k.push_back({p.getxwert(n), p.getywert(n)});
  } else if (istbezier()) {
    for (int32_t n = 0; n < 4; ++n) k.push_back({bezier->xy[0][n], bezier->xy[1][n]});
  }
  bool gefunden = false;
  for (auto [px, py] : k) {
    double d = std::hypot(px - x, py - y);
    // Starting with abstd 5, points at distances 4 and 3 leave 3. At equal distance the earlier
    // point stays.
    if (d < abstd) {
      abstd = d;
      xneu = px;
      yneu = py;
      gefunden = true;
    }
  }
  return gefunden;
}

// what is a bit mask: 1 sets the width, 2 the colour, 3 both. Texts have no pen width and ignore
// bit 1; pictures, tables and diagrams ignore the call.
void tobjekt_mincad::aenderestift_farbe(int32_t what, float npenw, const rcolor_ext& nrc) {
  auto stift = [&](rstifttype_ext& s) {
    if (what & 1) s.penwidth = npenw;
    // The commas keep all three assignments under the one condition; semicolons would set green
    // and blue even without bit 2.
    if (what & 2) s.r = nrc.r, s.g = nrc.g, s.b = nrc.b;
  };
  if (istlinie()) {
    if (what & 1) linie->penw = npenw;
    if (what & 2) linie->myrgb = nrc;
  } else if (isttext()) {
    if (what & 2) texte->ro = nrc.r, texte->gr = nrc.g, texte->bl = nrc.b;
  } else if (istpolygon()) {
    stift(polyg->myumrisstift);
  } else if (istbezier()) {
    stift(bezier->myumrisstift);
  }
}

// Zero stands for an object that has no pen width to set.
float tobjekt_mincad::stiftbreitemax() const {
  if (istlinie()) return linienstiftgrenze;
  if (istpolygon() || istbezier()) return stiftbreitegrenze;
  return 0.0f;
}

// Reports in what, with the bits of aenderestift_farbe, which values were filled in. A text gives
// 2 and leaves npenw untouched, so the caller must look at what before using the width.
bool tobjekt_mincad::getstift_farbe(int32_t& what, float& npenw, rcolor_ext& nrc) const {
  what = 0;
  auto stift = [&](const rstifttype_ext& s) {
    nrc = {s.r, s.g, s.b};
    npenw = s.penwidth;
    what = 3;
  };
  if (istlinie()) {
    nrc = linie->myrgb;
    npenw = linie->penw;
    what = 3;
  } else if (isttext()) {
    nrc = {texte->ro, texte->gr, texte->bl};
    what = 2;
  } else if (istpolygon()) {
    stift(polyg->myumrisstift);
  } else if (istbezier()) {
    stift(bezier->myumrisstift);
  } else {
    return false;
  }
  return true;
}
