// Coordinates, moving and the nodes of drawing objects.
#include "cadmodel/ebenen.h"
#include "cadmodel/objekt.h"

#include <cmath>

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

void tobjekt_mincad::putx2(double nx2) {
  if (art == cl_linie_ && linie) linie->x2 = nx2;
}

void tobjekt_mincad::puty2(double ny2) {
  if (art == cl_linie_ && linie) linie->y2 = ny2;
}

void tobjekt_mincad::add_dx_dy(double dx, double dy) {
  if (geloescht) return;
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
}

void tobjekt_mincad::setze_x_y_1pkt(int32_t inr, double nx, double ny, double neigveraend) {
  if (geloescht) return;
  bool nurx = xtastegedrueckt();
  bool nury = !nurx && ytastegedrueckt();
  auto aufgerade = [&](double x0, double y0) {
    double m = neigveraend;
    if (std::abs(m) < 1) ny = y0 + m * (nx - x0);
    else nx = x0 + (ny - y0) / m;
  };
  switch (art) {
    case cl_linie_: {
      if (!linie) break;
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
      double k = b.getmxmy() != 0 ? b.getmxmy() : 1.0;
      if (inr == 1) {
        if (!nury) {
          b.rb += (b.rx - nx) / k;
          b.rx = nx;
        }
        if (!nurx) {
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

bool tobjekt_mincad::deleteknot(int32_t inr) {
  if (geloescht || art != cl_poly_ || !polyg) return false;
  return polyg->pyg.knotenloeschen(inr);
}
