// The right button, right-button drags and double clicks of the editor: the
// dialogs of the object under the mouse, node dialogs and perpendiculars in
// the node mode, and moving or stretching single lines, texts and pictures
// without selecting them.
#include <algorithm>
#include <cmath>

#include "cadmodel/ebenen.h"
#include "minicad/geisterdc.h"
#include "minicad/mincad.h"
#include "platform/dc.h"
#include "platform/system.h"
#include "platform/window.h"
#include "plot/kern.h"
#include "plot/zeichenhilfen.h"
#include "util/stifte.h"
#include "util/systemabfragen.h"

namespace {

// The object at 1-based position nr when it lives, else nullptr.
tobjekt_mincad* lebendes(tmincad& m, int32_t nr) {
  tobjekt_mincad* o = nr >= 1 ? m.CObjektliste->get(nr - 1) : nullptr;
  return o && !o->geloescht ? o : nullptr;
}

// The topmost live object on a visible layer under the model point; 0 none.
int32_t objektunter(tmincad& m, double x, double y) {
  for (int32_t i = m.CObjektliste->Count() - 1; i >= 0; --i) {
    const tobjekt_mincad* o = m.CObjektliste->get(i);
    if (!o->geloescht &&
        o->finden(x, y, m.mx_mx, m.my_my, m.xmb - m.xma, m.ymb - m.yma, m.mincad_ebenen_darstellen_bits))
      return i + 1;
  }
  return 0;
}

// Notes the object in the field of its kind; false for kinds without a dialog.
bool aktsetzen(tmincad& m, int32_t nr) {
  switch (m.CObjektliste->get(nr - 1)->art) {
    case cl_linie_: m.aktlinie = nr; return true;
    case cl_text_: m.akttext = nr; return true;
    case cl_bitmap_: m.aktbitmap = nr; return true;
    case cl_poly_: m.aktpolygon = nr; return true;
    case cl_bezier_: m.aktbezier = nr; return true;
    case cl_tabelle_: m.akttabelle = nr; return true;
    case cl_diagramm_: m.aktdiagramm = nr; return true;
    default: return false;
  }
}

// The node dialog of node knoten of object nr; a move, insert or delete is
// one undo step. Returns the dialog's action.
int32_t knotendialog(tmincad& m, int32_t nr, int32_t knoten) {
  tobjekt_mincad* o = m.CObjektliste->get(nr - 1);
  double xa = 0, ya = 0;
  o->getxyknot(knoten, xa, ya);
  const int32_t r = o->editknot(m.hhwndmain, knoten, m.getkoordtextx(), m.getkoordtexty(), m.x_als_datum);
  TObjektliste& l = *m.CObjektliste;
  switch (r) {
    case 2: m.CUndoliste->addknotmove(knoten, nr - 1, xa, ya, l, *m.CRedoliste); break;
    case 3: m.CUndoliste->addknotinsert(knoten, nr - 1, l, *m.CRedoliste); break;
    case 4: m.CUndoliste->addknotdelete(knoten, nr - 1, xa, ya, l, *m.CRedoliste); break;
    default: return r;
  }
  m.aendereitems();
  m.objektesave = false;
  m.hostneuzeichnen();
  return r;
}

// Width of a picture whose right edge is painted at x.
double bildbreite(const tbittmap& b, double x) {
  const double f = b.getmxmy();
  return f != 0.0 ? (x - b.rx) / f : x - b.rx;
}

// The object the right-button drag of the current mode works on.
tobjekt_mincad* gezogenes(tmincad& m) {
  if (tmincad::linienmodus(m.artcad)) {
    tobjekt_mincad* o = lebendes(m, m.aktlinie);
    return o && o->istlinie() ? o : nullptr;
  }
  if (m.artcad == MCtext_) {
    tobjekt_mincad* o = lebendes(m, m.akttext);
    return o && o->isttext() ? o : nullptr;
  }
  if (m.artcad == MCbitmap_) {
    tobjekt_mincad* o = lebendes(m, m.aktbitmap);
    return o && o->istbitmap() && o->bittmapp ? o : nullptr;
  }
  return nullptr;
}

void bildrahmen(const tbittmap& b) { rechteckzeichnen(0, b.rx, b.rechterand(), b.ry, b.ry - b.rh); }

}  // namespace

bool tmincad::wmrbuttondown(int32_t xmo, int32_t ymo) {
  rbuttonunten = false;
  if (bininsenkrechte > 0 && kettebeenden(xmo, ymo, false)) return true;
  if (lbuttonunten) return true;
  // Node mode on a picked line, polygon or curve: the node dialog on a node,
  // the perpendicular on an edge.
  if (artcad == MCknotmove_) {
    tobjekt_mincad* o = lebendes(*this, KNobjektnr);
    if (o && (o->istlinie() || o->istpolygon() || o->istbezier())) {
      const double x = modellxauspixel(xmo), y = modellyauspixel(ymo);
      const double dx = std::fabs(modellxauspixel(xyfang) - modellxauspixel(0));
      const double dy = std::fabs(modellyauspixel(xyfang) - modellyauspixel(0));
      const int32_t bits = mincad_ebenen_darstellen_bits;
      if (o->punktfinden(KNknotnr, x, y, dx, dy, bits)) {
        knotendialog(*this, KNobjektnr, KNknotnr);
        return true;
      }
      const double bx = xmb - xma, by = ymb - yma;
      int32_t teil = 0;
      bool kante = false;
      if (o->istrichtigelinie())
        kante = o->finden(x, y, mx_mx, my_my, bx, by, bits);
      else if (o->istrechteck())
        kante = o->rechteckliniefinden(teil, x, y, bx, by, bits);
      else if (o->istkreis())
        kante = o->kreisliniefinden(teil, x, y, mx_mx, my_my, bx, by, bits);
      else if (o->istpolygon())
        kante = o->polyliniefinden(teil, x, y, bx, by, bits);
      if (kante) {
        if (mincadversion >= 2 && senkrechteerzeugen(KNobjektnr, teil) && bininsenkrechte == 0) hostneuzeichnen();
        return true;
      }
    }
  }
  setzecursor(plat::Cursor::arrow);
  if (kettebeenden(xmo, ymo, false)) return true;
  neuzeichnen = false;
  verschieben = false;
  if (getes_ist_was_selektiert() || KNobjektnr > 0) {
    umrissloeschen();
    allesdeselektieren();
    return true;
  }
  // Ctrl without the drawing key stretches instead of moving.
  verschieben = !(strggedrueckt() && !zeichnenerlaubt());
  if (getaktiv()) aktlinie = akttext = aktbitmap = aktpolygon = aktbezier = akttabelle = aktdiagramm = 0;
  int32_t px = xmo, py = ymo;
  double x = 0, y = 0;
  bool gefangen = false;
  fangpunkt(px, py, false, x, y, gefangen);
  TObjektliste& l = *CObjektliste;
  if (linienmodus(artcad)) {
    if (!linieanmausposition(px, py, true)) return false;
    tobjekt_mincad* o = lebendes(*this, aktlinie);
    if (!o || !o->istlinie()) return false;
    const tlinie_mincad& li = *o->linie;
    xaktlinie1 = x - li.x1;
    yaktlinie1 = y - li.y1;
    xaktlinie2 = x - li.x2;
    yaktlinie2 = y - li.y2;
    x1old = li.x1;
    y1old = li.y1;
    x2old = li.x2;
    y2old = li.y2;
    CUndoliste->addoldpos(aktlinie - 1, li.x1, li.y1, li.x2, li.y2, l, *CRedoliste);
    rbuttonunten = true;
    return true;
  }
  switch (artcad) {
    case MCbewegen_: {
      initghost(true);
      const int32_t nr = objektunter(*this, x, y);
      if (nr == 0) return false;
      aktsetzen(*this, nr);
      objekteditieren(nr);
      rbuttonunten = false;
      return true;
    }
    case MCtext_: {
      if (!textanmausposition(px, py, true)) return false;
      tobjekt_mincad* o = lebendes(*this, akttext);
      if (!o || !o->isttext()) return false;
      x1old = o->getx1();
      y1old = o->gety1();
      CUndoliste->addoldpos(akttext - 1, x1old, y1old, o->getx2(), o->gety2(), l, *CRedoliste);
      rbuttonunten = true;
      return true;
    }
    case MCbitmap_: {
      if (!bildfinden(px, py)) return false;
      tbittmap& b = *CObjektliste->get(aktbitmap - 1)->bittmapp;
      xakttext = x - b.rx;
      yakttext = y - b.ry;
      x1old = b.rx;
      x2old = b.rb;
      y1old = b.ry;
      y2old = b.rh;
      if (!verschieben) {
        // The lower right corner jumps to the mouse; shown at button up.
        b.rb = bildbreite(b, x);
        b.rh = b.ry - y;
        neuzeichnen = true;
        objektesave = false;
      }
      CUndoliste->addoldpos(aktbitmap - 1, x1old, y1old, x2old, y2old, l, *CRedoliste);
      rbuttonunten = true;
      return true;
    }
    default: return false;
  }
}

bool tmincad::rechtsziehen(int32_t xmo, int32_t ymo) {
  if (!rbuttonunten) return false;
  tobjekt_mincad* o = gezogenes(*this);
  if (!o) {
    rbuttonunten = false;
    return false;
  }
  int32_t px = xmo, py = ymo;
  double x = 0, y = 0;
  bool gefangen = false;
  fangpunkt(px, py, false, x, y, gefangen);
  tgeisterdc dc(*this);
  if (dc) {
    geiststiftan(false);
    initghost(true);
    if (o->istbitmap()) {
      setzeghostmodus(true);
      bildrahmen(*o->bittmapp);
      setzeghostmodus(false);
    } else {
      o->zeichne(mx_mx, my_my, 3);
    }
  }
  xmaus2 = px;
  ymaus2 = py;
  xmaus2double = x;
  ymaus2double = y;
  if (o->istbitmap()) {
    tbittmap& b = *o->bittmapp;
    if (verschieben) {
      b.rx = x - xakttext;
      b.ry = y - yakttext;
    } else {
      b.rb = bildbreite(b, x);
      b.rh = b.ry - y;
    }
    if (dc) {
      setzezeichenmodus(1);
      bildrahmen(b);
    }
    neuzeichnen = true;
  } else {
    if (o->isttext()) {
      o->putx1(x - xakttext);
      o->puty1(y - yakttext);
    } else if (verschieben) {
      tlinie_mincad& li = *o->linie;
      li.x1 = x - xaktlinie1;
      li.y1 = y - yaktlinie1;
      li.x2 = x - xaktlinie2;
      li.y2 = y - yaktlinie2;
    } else {
      tlinie_mincad& li = *o->linie;
      (linieanfendx ? li.x1 : li.x2) = x;
      (linieanfendy ? li.y1 : li.y2) = y;
    }
    if (dc) {
      setzezeichenmodus(1);
      o->zeichne(mx_mx, my_my, 1);
    }
  }
  if (dc) geiststiftaus();
  objektesave = false;
  return true;
}

bool tmincad::wmrbuttonup(int32_t, int32_t) {
  if (!getaktiv()) return false;
  tobjekt_mincad* o = rbuttonunten ? gezogenes(*this) : nullptr;
  rbuttonunten = false;
  // A grab that changed nothing leaves no undo step.
  if (o) {
    const tundo_mincad* s = CUndoliste->last();
    if (s && s->myakt == ud_oldpos_ && (o->undonr & s->unredonr) != 0 && o->getx1() == s->x1 &&
        o->gety1() == s->x2 && o->getx2() == s->x3 && o->gety2() == s->x4) {
      bool geholt = true;
      CUndoliste->undonr_ruecksetzen(geholt, *o);
    }
  }
  aendereitems();
  if (getes_ist_was_selektiert()) {
    umrissloeschen();
    allesdeselektieren();
  }
  if (neuzeichnen) {
    hostneuzeichnen();
  } else if (aktlinie == 0 && akttext == 0) {
  } else if (bildimmerneuaufbauen == 5) {
    hostneuzeichnen();
  } else if (o && unterdemblatt(*o)) {
    hostneuzeichnen();
  } else if (o) {
    // The XOR erasing may have cut through the dragged object: drawn once more.
    tgeisterdc dc(*this);
    if (dc) {
      initghost(true);
      o->zeichne(mx_mx, my_my, 1);
    }
  }
  return true;
}

bool tmincad::wmlbuttondblclk(int32_t xmo, int32_t ymo) {
  // A switched-off editor leaves double clicks to the sheet.
  if (!getaktiv()) return false;
  lbuttonunten = false;
  kettebeenden(xmo, ymo, true);
  if (getes_ist_was_selektiert()) return true;
  rbuttonunten = false;
  const double x = modellxauspixel(xmo), y = modellyauspixel(ymo);
  if (artcad == MCknotmove_) {
    // The last line or polygon in list order with a node there.
    const double gx = std::fabs(griffbreitex()), gy = std::fabs(griffbreitey());
    int32_t nr = 0, knoten = 0;
    for (int32_t i = 0; i < CObjektliste->Count(); ++i) {
      const tobjekt_mincad* o = CObjektliste->get(i);
      int32_t k = 0;
      if ((o->istlinie() || o->istpolygon()) && o->punktfinden(k, x, y, gx, gy, mincad_ebenen_darstellen_bits)) {
        nr = i + 1;
        knoten = k;
      }
    }
    if (nr == 0) return false;
    knotendialog(*this, nr, knoten);
    return true;
  }
  initghost(true);
  const int32_t nr = objektunter(*this, x, y);
  if (nr == 0 || !aktsetzen(*this, nr)) return false;
  const bool bild = CObjektliste->get(nr - 1)->art == cl_bitmap_;
  // A cancelled dialog leaves the drawing as it was, saved state included.
  if (objekteditieren(nr) && bild) {
    aendereitems();
    objektesave = false;
  }
  return true;
}

bool tmincad::wmrbuttondblclk(int32_t, int32_t) {
  rbuttonunten = false;
  return false;
}

bool tmincad::bildfinden(int32_t px, int32_t py) {
  aktbitmap = 0;
  const double x = modellxauspixel(px), y = modellyauspixel(py);
  for (int32_t i = CObjektliste->Count() - 1; i >= 0; --i) {
    const tobjekt_mincad* o = CObjektliste->get(i);
    if (!o->istbitmap() || !o->bittmapp || !ebenebitgesetzt(mincad_ebenen_darstellen_bits, o->ebene)) continue;
    const tbittmap& b = *o->bittmapp;
    if (b.rx < x && x < b.rechterand() && b.ry - b.rh < y && y < b.ry) {
      aktbitmap = i + 1;
      return true;
    }
  }
  return false;
}
