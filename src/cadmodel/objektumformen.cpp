// Scaling, turning and the extents of drawing objects, and their point tables.
#include <algorithm>
#include <cmath>

#include "cadmodel/bezier.h"
#include "cadmodel/objekt.h"
#include "cadmodel/punktdialog.h"

namespace {

// Maps every point of a hatch area; point 0 keeps its copy of the last point.
template <class F>
void punkteabbilden(tschraff& p, F&& f) {
  int32_t n = p.getanz();
  for (int32_t i = 1; i <= n; ++i) {
    // Both coordinates are read before f runs and stored after it, since a rotation needs the old
    // x and the old y together.
    double x = p.getxwert(i), y = p.getywert(i);
    f(x, y);
    p.setzexwert(i, x);
    p.setzeywert(i, y);
  }
  // Done after the loop, because it copies the last point as already mapped. f is not called for
  // index 0, so it sees each of the points 1 to n exactly once; polygonkoordinaten counts on that.
  if (n > 0) {
    p.setzexwert(0, p.getxwert(n));
    p.setzeywert(0, p.getywert(n));
  }
}

// The extent of an object (points only); false when it has none.
bool ausdehnung(const tobjekt_mincad& o, double& x0, double& x1, double& y0, double& y1) {
  // The box starts inside out. An object that adds no point leaves it so, and the comparison at
  // the end returns false.
  x0 = y0 = HUGE_VAL;
  x1 = y1 = -HUGE_VAL;
  o.minmaxbestimmen(x0, x1, y0, y1, 0.0);
  return x0 <= x1 && y0 <= y1;
}

// One axis of myzoomx / myzoomy. The map is linear, so the ends of the
// extent show whether any point would leave the finite numbers.
bool zoomen(tobjekt_mincad& o, bool inx, double z, double f, double m) {
  // All tests come before the first assignment, so false means that the object is unchanged. A
  // soft-deleted object reports success and is left alone.
  if (o.geloescht) return true;
  // Scales about z and then shifts by m: with z = 10, f = 2 and m = 3 a value of 15 becomes 10 + 2
  // * 5 + 3 = 23.
  auto neu = [&](double v) { return z + f * (v - z) + m; };
  double x0, x1, y0, y1;
  if (ausdehnung(o, x0, x1, y0, y1)) {
    const double a = inx ? x0 : y0, b = inx ? x1 : y1;
    if (!std::isfinite(a - z) || !std::isfinite(b - z) || !std::isfinite(neu(a)) || !std::isfinite(neu(b)))
      return false;
  }
  // Needed for objects without an extent, whose values have not been through the test above.
  if (!std::isfinite(f) || !std::isfinite(z) || !std::isfinite(m)) return false;
  // A size is multiplied by f alone, without z and m, so its product is tested by itself, here and
  // for the diagram below.
  if (o.art == cl_bitmap_ && o.bittmapp && !std::isfinite((inx ? o.bittmapp->rb : o.bittmapp->rh) * f)) return false;
  if (o.art == cl_diagramm_ && o.diagramm && !std::isfinite((inx ? o.diagramm->breite : o.diagramm->tiefe) * f))
    return false;
  auto c = [&](double& v) { v = neu(v); };
  switch (o.art) {
    case cl_linie_:
      if (!o.linie) break;
      c(inx ? o.linie->x1 : o.linie->y1);
      c(inx ? o.linie->x2 : o.linie->y2);
      break;
    case cl_text_:
      if (o.texte) c(inx ? o.texte->x1 : o.texte->y1);
      break;
    case cl_bitmap_:
      if (!o.bittmapp) break;
      // The corner takes the whole map and the size only the factor, which moves the far edge
      // correctly: with the numbers 10, 2 and 3 for z, f and m, rx 15 and rb 4 become 23 and 8,
      // and the right edge goes from 19 to 31, just as the map would send it.
      c(inx ? o.bittmapp->rx : o.bittmapp->ry);
      (inx ? o.bittmapp->rb : o.bittmapp->rh) *= f;
      break;
    case cl_poly_:
      if (o.polyg) punkteabbilden(o.polyg->pyg, [&](double& x, double& y) { c(inx ? x : y); });
      break;
    case cl_bezier_:
      if (o.bezier)
        for (double& v : o.bezier->xy[inx ? 0 : 1]) c(v);
      break;
    case cl_tabelle_:
      // Only the corner moves; the table's width and height are not scaled here.
      if (o.tabelle) c(inx ? o.tabelle->xleg : o.tabelle->yleg);
      break;
    case cl_diagramm_:
      if (!o.diagramm) break;
      c(inx ? o.diagramm->links : o.diagramm->oben);
      (inx ? o.diagramm->breite : o.diagramm->tiefe) *= f;
      break;
    default: break;
  }
  return true;
}

// While this is null, both coordinate editors return false without touching the object.
tpunktdialog punktdialog = nullptr;

}  // namespace

// Returns the former dialog, so that a caller can put it back later.
tpunktdialog setzepunktdialog(tpunktdialog d) {
  tpunktdialog alt = punktdialog;
  punktdialog = d;
  return alt;
}

// Handles the x axis only. The axes are separate calls, so a false from myzoomy does not take back
// a myzoomx done before it.
bool tobjekt_mincad::myzoomx(double zoomx, double zoomfaktor, double xmove) {
  return zoomen(*this, true, zoomx, zoomfaktor, xmove);
}

bool tobjekt_mincad::myzoomy(double zoomy, double zoomfaktor, double ymove) {
  return zoomen(*this, false, zoomy, zoomfaktor, ymove);
}

// The size takes the amount of the factor: gross 3 with -2 becomes 6. The sign only matters for
// the alignment below.
void tobjekt_mincad::myzoomchar(double zoomfaktor, int32_t x_oder_y) {
  if (!isttext()) return;
  ttexte_mincad& t = *texte;
  t.gross = static_cast<float>(std::fabs(zoomfaktor) * t.gross);
  // Mirroring in x swaps texts that start at their point (0) with those that end there (2), so
  // that they keep to the mirrored side. Centred texts (1) stay as they are.
  if (zoomfaktor < 0 && (x_oder_y & 1)) {
    int32_t a = gettextausrichtung(t.mytbits1);
    if (a == 0)
      setzetextausrichtung(t.mytbits1, 2);
    else if (a == 2)
      t.mytbits1 &= ~tb_rechts;
  }
}

// cosn and sinn turn the points while drehwinkel only changes the angle of a text; nothing here
// derives one from the other, so the caller must pass values of the same rotation. As with
// zooming, false means that nothing was changed.
bool tobjekt_mincad::drehen(double cosn, double sinn, double xm, double ym, double drehwinkel, double, double) {
  if (geloescht) return true;
  // Every turned point lies within |centre| + |cos| |dx| + |sin| |dy| of the
  // origin: finite for the extent's farthest corner means finite for all.
  double x0, x1, y0, y1;
  if (ausdehnung(*this, x0, x1, y0, y1)) {
    const double dx = std::max(std::fabs(x0 - xm), std::fabs(x1 - xm)), dy = std::max(std::fabs(y0 - ym), std::fabs(y1 - ym));
    const double c = std::fabs(cosn), s = std::fabs(sinn);
    if (!std::isfinite(std::fabs(xm) + c * dx + s * dy) || !std::isfinite(std::fabs(ym) + s * dx + c * dy)) return false;
  }
  if (!std::isfinite(cosn) || !std::isfinite(sinn) || !std::isfinite(xm) || !std::isfinite(ym)) return false;
  auto d = [&](double& x, double& y) {
    // The differences are taken before x is overwritten; otherwise y would be computed from the
    // new x. With centre (0, 0), cosn 0 and sinn 1, the point (1, 0) goes to (0, 1).
    double dx = x - xm, dy = y - ym;
    x = xm + cosn * dx - sinn * dy;
    y = ym + sinn * dx + cosn * dy;
  };
  switch (art) {
    case cl_linie_:
      if (!linie) break;
      d(linie->x1, linie->y1);
      d(linie->x2, linie->y2);
      break;
    case cl_text_:
      if (!texte) break;
      d(texte->x1, texte->y1);
      // In a mirrored drawing the text angle runs the other way, hence the subtraction.
      texte->wink = static_cast<float>(mincadrechtsgespiegelt ? texte->wink - drehwinkel : texte->wink + drehwinkel);
      break;
    case cl_bitmap_:
      // Pictures, like tables and diagrams below, only have their corner carried round; width and
      // height stay, and they remain parallel to the axes.
      if (bittmapp) d(bittmapp->rx, bittmapp->ry);
      break;
    case cl_poly_:
      if (polyg) punkteabbilden(polyg->pyg, d);
      break;
    case cl_bezier_:
      if (bezier)
        for (size_t k = 0; k < 4; ++k) d(bezier->xy[0][k], bezier->xy[1][k]);
      break;
    case cl_tabelle_:
      if (tabelle) d(tabelle->xleg, tabelle->yleg);
      break;
    case cl_diagramm_:
      if (diagramm) d(diagramm->links, diagramm->oben);
      break;
    default: break;
  }
  return true;
}

// Only widens the box it is given, so the caller must start it, and several objects can be
// gathered in one box. An object that matches no case leaves it unchanged.
void tobjekt_mincad::minmaxbestimmen(double& xmin, double& xmax, double& ymin, double& ymax, double abshoehe) const {
  auto dazu = [&](double x, double y) {
    xmin = std::min(xmin, x);
    xmax = std::max(xmax, x);
    ymin = std::min(ymin, y - abshoehe);
    ymax = std::max(ymax, y - abshoehe);
  };
  if (istkreis()) {
    const tlinie_mincad& l = *linie;
    // The first point is the centre and the second lies on the circle: (10, 10) and (13, 14) give
    // r = 5 and an extent of 5 to 15 on both axes.
    double r = std::hypot(l.x1 - l.x2, l.y1 - l.y2);
    dazu(l.x1 - r, l.y1 - r);
    dazu(l.x1 + r, l.y1 + r);
  } else if (istlinie()) {
    dazu(linie->x1, linie->y1);
    dazu(linie->x2, linie->y2);
  } else if (isttext()) {
    // A text counts with its reference point alone, not with the space its letters take.
    dazu(texte->x1, texte->y1);
  } else if (istbitmap()) {
    dazu(bittmapp->rx, bittmapp->ry);
    // ry is the upper edge, so the height is subtracted.
    dazu(bittmapp->rx + bittmapp->rb, bittmapp->ry - bittmapp->rh);
  } else if (istpolygon()) {
    // The hatch area is handed abshoehe and the box directly, bypassing dazu, which would
    // otherwise subtract the height as well.
    const_cast<tschraff&>(polyg->pyg).minmaxbestimmen(xmin, xmax, ymin, ymax, abshoehe);
  } else if (istbezier()) {
    for (const KPointD& p : bezierelfpunkte(*bezier)) dazu(p.x, p.y);
  } else if (isttabelle()) {
    dazu(tabelle->xleg, tabelle->yleg);
    dazu(tabelle->xleg + tabelle->mybreite, tabelle->yleg - tabelle->gettabellenhoehe());
  } else if (istdiagramm()) {
    dazu(diagramm->links, diagramm->oben);
    dazu(diagramm->links + diagramm->breite, diagramm->oben - diagramm->tiefe);
  }
}

bool tobjekt_mincad::bezierkoordinaten(const std::string& unitx, const std::string& unity) {
  if (!istbezier() || !punktdialog) return false;
  std::vector<std::pair<double, double>> p;
  // The dialog works on this copy. The spline changes only if the dialog returns true and still
  // holds four points.
  for (size_t k = 0; k < 4; ++k) p.emplace_back(bezier->xy[0][k], bezier->xy[1][k]);
  if (!punktdialog("Koordinaten Bezierspline", unitx, unity, p, 0) || p.size() != 4) return false;
  for (size_t k = 0; k < 4; ++k) {
    bezier->xy[0][k] = p[k].first;
    bezier->xy[1][k] = p[k].second;
  }
  return true;
}

bool tobjekt_mincad::polygonkoordinaten(const std::string& unitx, const std::string& unity) {
  if (!istpolygon() || !punktdialog) return false;
  tschraff& pyg = polyg->pyg;
  const int32_t n = std::min(pyg.getanz(), tschraff::maxanz);
  std::vector<std::pair<double, double>> p;
  for (int32_t i = 1; i <= n; ++i) p.emplace_back(pyg.getxwert(i), pyg.getywert(i));
  // The number of points must come back unchanged, so points can be moved here but neither added
  // nor removed.
  if (!punktdialog("Koordinaten Polygon", unitx, unity, p, 12) || p.size() != static_cast<size_t>(n)) return false;
  size_t i = 0;
  // Takes the edited points in order. This fits because punkteabbilden visits the points upwards
  // from 1 and renews the copy at index 0 by itself.
  punkteabbilden(pyg, [&](double& x, double& y) {
    x = p[i].first;
    y = p[i].second;
    ++i;
  });
  return true;
}
