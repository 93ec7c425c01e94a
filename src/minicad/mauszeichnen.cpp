// Drawing new objects with the left button: lines, rectangles, circles,
// chains and polygons, Bezier curves, perpendiculars and the base lines of
// the special functions, and texts, pictures, tables and diagrams placed
// (or edited) by a click through their dialogs.
#include <algorithm>
#include <cmath>
#include <new>

#include "cadmodel/bezier.h"
#include "cadmodel/ebenen.h"
#include "minicad/geisterdc.h"
#include "minicad/mincad.h"
#include "plot/geraetestift.h"
#include "plot/kern.h"
#include "util/stifte.h"

namespace {

// A move in the order (1..4) or, when mitebene, onto a layer (above 4).
void reihenfolge(TObjektliste& liste, int32_t index, int32_t hinvor, bool mitebene) {
  switch (hinvor) {
    case 1: liste.swapnachhinten(index); break;
    case 2: liste.swapnachvorne(index); break;
    case 3: liste.swapzur(index); break;
    case 4: liste.swapvor(index); break;
    default:
      // Values above 4 count only for an edited object; callers placing a new one pass mitebene as
      // false, so such a value is ignored there. 0 and negative values change nothing.
      if (hinvor > 4 && mitebene) liste.handleswapebene(hinvor, liste.get(index));
      break;
  }
}

double abstand(double ax, double ay, double bx, double by) { return std::hypot(ax - bx, ay - by); }

}  // namespace

// ------------------------------------------------------------ line-like modes

bool tmincad::zeichnenbeginnen(int32_t xmo, int32_t ymo) {
  // Modes with a dialog finish inside their own click handler and never reach the rubber code. A
  // mode that linienmodus refuses returns false before lbuttonunten or a point has been touched.
  switch (artcad) {
    case MCtext_: return textklick(xmo, ymo);
    case MCbitmap_: return bildklick(xmo, ymo);
    case MCtabelle_: return tabelleklick(xmo, ymo, false);
    case MCdiagramm_: return tabelleklick(xmo, ymo, true);
    default:
      if (!linienmodus(artcad)) return false;
  }
  lbuttonunten = true;
  int32_t px = xmo, py = ymo;
  double x = 0, y = 0;
  bool gefangen = false;
  // Both forms of the point are kept: the pixels drive the rubber drawing, while the doubles let
  // polylinieghostzeichnen rebuild the pixels after scrolling.
  fangpunkt(px, py, false, x, y, gefangen);
  // Has to be read before setpolyline below switches it on. While no chain is open the press
  // becomes the start point; in an open chain the start stays at the end of the previous segment.
  const bool kette = getpolyline();
  tgeisterdc dc(*this);
  // The rubber line of a chain ends at the press from now on.
  if (geistsichtbar && aktdc) {
    // A second drawing over the same pixels removes the old figure, so this must run before xmaus2
    // and ymaus2 change. The second call further down puts the figure back with the new end.
    initghost(false);
    geiststiftan(false);
    gummizeichnen();
  }
  // In a perpendicular the start is not the press but the foot point that gummifigur computes, so
  // it must not be overwritten here either.
  if (!kette && bininsenkrechte == 0) {
    xmaus1 = px;
    ymaus1 = py;
    xmaus1double = x;
    ymaus1double = y;
  }
  xmaus2 = px;
  ymaus2 = py;
  xmaus2double = x;
  ymaus2double = y;
  if (geistsichtbar && aktdc) {
    // The curve is drawn from bezier_mincad and not from xmaus2, so its free fourth point has to
    // follow the press as well.
    if (AktBeziernr == 3) {
      bezier_mincad.xy[0][3] = x;
      bezier_mincad.xy[1][3] = y;
    }
    gummizeichnen();
    geiststiftaus();
  }
  // State 0 waits for the first point of a curve. The pixel slots in bezwi4 count from 1 and the
  // model slots in bezier_mincad from 0, so point 1 goes to bezwi4[.][1] and xy[.][0].
  if (artcad == MCpolyline_ && AktBeziernr == 0) {
    AktBeziernr = 1;
    bezwi4[0][1] = px;
    bezwi4[1][1] = py;
    bezier_mincad.xy[0][0] = x;
    bezier_mincad.xy[1][0] = y;
  }
  setzecursor(einfangen ? plat::Cursor::crossBox : plat::Cursor::cross);
  setpolyline(artcad == MCpolyline_);
  return true;
}

// Draws the figure for the current mode purely from the stored points and changes none of them.
// That lets the same call both show and erase: callers erase first, then move the points, then
// call it again.
void tmincad::gummizeichnen() {
  if (!aktdc) return;
  if (artcad == MCpolyline_ && AktBeziernr == 3) {
    zeichnebezier(bezier_mincad, true);
    return;
  }
  int32_t x1 = xmaus1, y1 = ymaus1, x2 = xmaus2, y2 = ymaus2;
  switch (artcad) {
    case MCxlinie_: y2 = y1; break;
    case MCylinie_: x2 = x1; break;
    // Functions 3 and 5 are held horizontal and 4 vertical. objekterzeugen forces the same axes on
    // the stored line, so the two places must agree or the object would differ from its rubber
    // line.
    case MCspezial_:
      if (welchespezialfunktion == 3 || welchespezialfunktion == 5) y2 = y1;
      if (welchespezialfunktion == 4) x2 = x1;
      break;
    case MCrechteck_:
      zeichnelinie(x1, y1, x2, y1);
      zeichnelinie(x2, y1, x2, y2);
      zeichnelinie(x2, y2, x1, y2);
      zeichnelinie(x1, y2, x1, y1);
      return;
    case MCkreis_: ghostkreiszeichnen(x1, y1, x2, y2); return;
    default: break;
  }
  zeichnelinie(x1, y1, x2, y2);
}

// One mouse move: erase the old figure, snap the new end, recompute the start for a perpendicular,
// draw again. The order matters, because erasing needs the points of the previous move.
void tmincad::gummifigur(int32_t xmo, int32_t ymo) {
  const bool senkrecht = artcad == MCpolyline_ && bininsenkrechte >= 1 && KNobjektnr > 0;
  // In state 1 a perpendicular has not been drawn yet, so there is nothing to erase. The first
  // move sets state 2 and from then on the figure is erased as usual.
  if (geistsichtbar && !(senkrecht && bininsenkrechte == 1)) gummizeichnen();
  int32_t px = xmo, py = ymo;
  double x = 0, y = 0;
  bool gefangen = false;
  fangpunkt(px, py, true, x, y, gefangen);
  xmaus2 = px;
  ymaus2 = py;
  xmaus2double = x;
  ymaus2double = y;
  if (senkrecht) {
    double xf = 0, yf = 0;
    // The start slides along the reference line as the mouse moves. If that line has no length the
    // foot cannot be computed and the previous start stays.
    if (fusspunktberechnen(xf, yf, x, y, hilfsenkx1, hilfsenky1, hilfsenkx2, hilfsenky2)) {
      xmaus1double = xf;
      ymaus1double = yf;
      xmaus1 = pixelausmodellx(xf);
      ymaus1 = pixelausmodelly(yf);
    }
    bininsenkrechte = 2;
  }
  // With three points fixed, only the fourth is free. It is snapped again, starting from the pixel
  // already snapped above, and the curve is drawn through bezier_mincad.
  if (artcad == MCpolyline_ && AktBeziernr == 3) {
    int32_t qx = xmaus2, qy = ymaus2;
    double bx = 0, by = 0;
    bool g = false;
    fangpunkt(qx, qy, false, bx, by, g);
    bezier_mincad.xy[0][3] = bx;
    bezier_mincad.xy[1][3] = by;
  }
  gummizeichnen();
  geistsichtbar = true;
}

// Takes the figure as gummifigur left it. If start and end share one pixel, a click without a
// drag, no object and no curve point results, but the button state is still cleared.
bool tmincad::zeichnenbeenden(int32_t, int32_t) {
  tgeisterdc dc(*this);
  bool bezierfertig = false;
  // The last rubber point counts, not the release point.
  if (xmaus1 != xmaus2 || ymaus1 != ymaus2) {
    initghost(false);
    geiststiftan(false);
    // AktBeziernr of 1 or more means a curve is being collected, so the release adds a control
    // point. Otherwise the rubber line is erased and becomes an object.
    if (artcad == MCpolyline_ && AktBeziernr >= 1) {
      bezierfertig = bezierpunkt();
      geiststiftaus();
    } else {
      if (geistsichtbar) gummizeichnen();
      geistsichtbar = false;
      geiststiftaus();
      objekterzeugen();
    }
    // The end becomes the next start, so the following segment of a chain joins on without a gap.
    xmaus1 = xmaus2;
    ymaus1 = ymaus2;
    xmaus1double = xmaus2double;
    ymaus1double = ymaus2double;
  }
  lbuttonunten = false;
  // An ordinary chain or an unfinished curve stays open for the next press. A finished curve must
  // not be reopened, since bezierpunkt has just closed it.
  if (artcad == MCpolyline_ && !bezierfertig) setpolyline(true);
  return true;
}

// Adds the next control point and returns true only when the fourth one ends the curve. The
// counter runs from 1 to 4: point 1 comes from the press in zeichnenbeginnen, points 2 to 4 from
// the releases.
bool tmincad::bezierpunkt() {
  const int32_t n = ++AktBeziernr;
  if (n < 4) {
    if (geistsichtbar) zeichnelinie(xmaus1, ymaus1, xmaus2, ymaus2);
    int32_t px = xmaus2, py = ymaus2;
    double x = 0, y = 0;
    bool g = false;
    fangpunkt(px, py, false, x, y, g);
    bezwi4[0][size_t(n)] = px;
    bezwi4[1][size_t(n)] = py;
    bezier_mincad.xy[0][size_t(n - 1)] = x;
    bezier_mincad.xy[1][size_t(n - 1)] = y;
    xmaus2 = px;
    ymaus2 = py;
    xmaus2double = x;
    ymaus2double = y;
    // The first call removes the old control polygon and the second draws the longer one. For n =
    // 2 the first does nothing, as one point has no segment; for n = 3 it takes away segment 1-2
    // and the second draws 1-2 and 2-3.
    bezierpolygonzeichnen(n - 1);
    bezierpolygonzeichnen(n);
    geistsichtbar = false;
    // The fourth point starts on top of the third, so there is a complete curve to show at once.
    // geistsichtbar must be true then, or the next move would not erase this first curve.
    if (n == 3) {
      bezier_mincad.xy[0][3] = x;
      bezier_mincad.xy[1][3] = y;
      bezwi4[0][4] = px;
      bezwi4[1][4] = py;
      zeichnebezier(bezier_mincad, true);
      geistsichtbar = true;
    }
    return false;
  }
  // Point 4 is the one the rubber curve showed last.
  if (geistsichtbar) zeichnebezier(bezier_mincad, true);
  geistsichtbar = false;
  bezierpolygonzeichnen(3);
  try {
    const int32_t i = CObjektliste->addbezier(bezier_mincad);
    CUndoliste->addneuesobjekt(false, i, *CObjektliste, *CRedoliste);
  } catch (const std::bad_alloc&) {
    meldungspeicherplatzmangel();
  }
  aendereitems();
  objektesave = false;
  // Back to waiting for a first point, also after a failed allocation, so the next press starts a
  // new curve.
  AktBeziernr = 0;
  setpolyline(false);
  hostneuzeichnen();
  return true;
}

// Turns the last rubber figure into an object: snap both ends, force axis or foot point, choose
// the pen, refuse empty figures, then hand over to the special functions or add a line to the
// list. False means that no line was added, unless the special function reports its own result.
bool tmincad::objekterzeugen() {
  const bool senkrecht = artcad == MCpolyline_ && bininsenkrechte > 0;
  int32_t px1 = xmaus1, py1 = ymaus1, px2 = xmaus2, py2 = ymaus2;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool g1 = false, g2 = false;
  fangpunkt(px1, py1, false, x1, y1, g1);
  fangpunkt(px2, py2, true, x2, y2, g2);
  // While one of the axis keys is held, the end of a single line or chain segment is not pulled
  // onto a corner, which could take it off the axis.
  const bool gebunden = (artcad == MCsololinie_ || artcad == MCpolyline_) && AktBeziernr < 0 &&
                        (xtastegedrueckt() || ytastegedrueckt());
  if (einfangen) {
    // Once more onto the ends (and rectangle corners) of the nearest line object.
    const double tx = std::fabs(modellxauspixel(xyfang) - modellxauspixel(0));
    const double ty = std::fabs(modellyauspixel(xyfang) - modellyauspixel(0));
    // First picks the line object whose nearer end is closest, then tries the points of that
    // object alone. A point counts if it lies within tx and ty on each axis separately; if several
    // do, the last in the list wins, and if none does the point stays.
    auto fang = [&](double& x, double& y) {
      const tobjekt_mincad* best = nullptr;
      double d = 0;
      for (int32_t i = 0; i < CObjektliste->Count(); ++i) {
        const tobjekt_mincad* o = CObjektliste->get(i);
        if (!o->istlinie()) continue;
        const tlinie_mincad& l = *o->linie;
        const double e = std::min(abstand(x, y, l.x1, l.y1), abstand(x, y, l.x2, l.y2));
        if (!best || e < d) best = o, d = e;
      }
      if (!best) return;
      const tlinie_mincad& l = *best->linie;
      std::vector<std::pair<double, double>> punkte{{l.x1, l.y1}, {l.x2, l.y2}};
      if (best->istrechteck()) punkte.insert(punkte.end(), {{l.x2, l.y1}, {l.x1, l.y2}});
      double nx = x, ny = y;
      for (auto [ex, ey] : punkte)
        if (std::fabs(x - ex) < tx && std::fabs(y - ey) < ty) nx = ex, ny = ey;
      x = nx;
      y = ny;
    };
    fang(x1, y1);
    if (!gebunden) fang(x2, y2);
  }
  tlinie_mincad& l = linie_mincad;
  const int32_t w = artcad == MCspezial_ ? welchespezialfunktion : 0;
  l.x1 = x1;
  l.y1 = y1;
  // Set after snapping, so the line is exactly on its axis even if the end was caught elsewhere: a
  // vertical line from (2, 1) to a point (2.3, 5) is stored as (2, 1) to (2, 5).
  l.x2 = (artcad == MCylinie_ || w == 4) ? x1 : x2;
  l.y2 = (artcad == MCxlinie_ || w == 3 || w == 5) ? y1 : y2;
  // The end may have moved by snapping since the last rubber drawing, so the foot is computed
  // again from the final end.
  if (senkrecht) {
    double xf = 0, yf = 0;
    if (fusspunktberechnen(xf, yf, l.x2, l.y2, hilfsenkx1, hilfsenky1, hilfsenkx2, hilfsenky2)) {
      l.x1 = xf;
      l.y1 = yf;
    }
  }
  // The pen arrays are filled for 1 to 3, so any other pen number is brought into that range.
  const size_t s = size_t(std::clamp<int32_t>(aktstift, 1, 3));
  if (farbpolynr < 0) {
    l.penw = stifte[s].penwidth;
    l.myrgb = {stifte[s].r, stifte[s].g, stifte[s].b};
    l.strichellaenge = aktstrichellaenge[s];
    l.artstrichel = aktartstrichel[s];
    l.mybits1 = aktmybits1[s];
  } else {
    // Segments of a polygon being collected take its outline pen in place of the current pen.
    const rstifttype_ext& u = polygon_mincad.myumrisstift;
    l.penw = u.penwidth;
    l.myrgb = {u.r, u.g, u.b};
    l.strichellaenge = polygon_mincad.rahmlstrich;
    l.artstrichel = polygon_mincad.rahmartst;
    l.mybits1 = 0;
  }
  l.rmag = aktrmag[s];
  l.tuep = 0;
  // A rectangle needs both width and height, another figure only two different points: (1, 1) to
  // (1, 4) is refused as a rectangle but accepted as a line.
  if (artcad == MCrechteck_ ? (l.x1 == l.x2 || l.y1 == l.y2) : (l.x1 == l.x2 && l.y1 == l.y2)) return false;
  if (artcad == MCspezial_) {
    return spezialfunktionerzeugen(l.x1, l.y1, l.x2, l.y2);
  }
  if (artcad == MCrechteck_) l.tuep = aktrechtecktuep;
  if (artcad == MCkreis_) l.tuep = aktkreistuep;
  int32_t i = -1;
  try {
    i = CObjektliste->addline(l);
    objektesave = false;
    // Segments collected for a polygon get no undo step, because polygonabschliessen replaces them
    // by one object that gets its own.
    if (farbpolynr < 0) CUndoliste->addneuesobjekt(false, i, *CObjektliste, *CRedoliste);
  } catch (const std::bad_alloc&) {
    meldungspeicherplatzmangel();
    return false;
  }
  if (senkrecht) {
    hostneuzeichnen();
  } else {
    aendereitems();
    objektzeigen(*CObjektliste->get(i));
  }
  return true;
}

// Replaces the collected segments by one polygon. farbpolynr is the list index of the first
// segment and everything from there to the end of the list belongs to it; a negative value means
// that nothing is being collected. A lone segment is removed and yields no polygon.
void tmincad::polygonabschliessen() {
  const int32_t anfang = farbpolynr, ende = CObjektliste->Count();
  if (anfang < 0 || anfang >= ende) return;
  tpolygon_mincad& p = polygon_mincad;
  const bool polygon = ende - anfang >= 2;
  if (polygon) {
    p.pyg.init();
    // Start points are taken from each segment and the end only from the last, so shared corners
    // come once: A-B and B-C give A, B, C.
    for (int32_t i = anfang; i < ende; ++i) {
      const tobjekt_mincad* o = CObjektliste->get(i);
      if (o->istlinie()) p.pyg.add(o->linie->x1, o->linie->y1);
    }
    const tobjekt_mincad* letztes = CObjektliste->get(ende - 1);
    if (letztes->istlinie()) p.pyg.add(letztes->linie->x2, letztes->linie->y2);
  }
  // The segments go from the screen and from the list (they have no undo steps).
  initghost(true);
  // Running backwards keeps the lower indices valid while objects are taken out.
  for (int32_t i = ende - 1; i >= anfang; --i) {
    if (aktdc) {
      setzestift(101);
      setzezeichenmodus(3);
      CObjektliste->get(i)->zeichneohnealles(mx_mx, my_my, 3);
    }
    CObjektliste->loeschen(i);
  }
  setzezeichenmodus(1);
  if (polygon) {
    // The closed variant below overwrites style fields of polygon_mincad, which is also the
    // template for later polygons. This copy brings them back after the object has been added,
    // even if that failed.
    const tpolygon_mincad vorher = p;
    if (binpolygongeschlossen) {
      const size_t s = size_t(std::clamp<int32_t>(aktstift, 1, 3));
      p.schliessen = 6;
      p.schraffieren = 0;
      p.fuellen = 6;
      p.mitumriss = 5;
      p.myumrisstift = stifte[s];
      p.rahmartst = aktartstrichel[s];
      p.rahmlstrich = aktstrichellaenge[s];
    }
    try {
      const int32_t i = CObjektliste->addpolygon(p);
      objektesave = false;
      CUndoliste->addneuesobjekt(false, i, *CObjektliste, *CRedoliste);
      if (unterdemblatt(*CObjektliste->get(i))) {
        hostneuzeichnen();
      } else if (aktdc) {
        tobjekt_mincad* o = CObjektliste->get(i);
        const uint8_t umriss = o->polyg->mitumriss;
        // The outline is switched on just for this first drawing; the object then gets its own
        // setting back.
        o->polyg->mitumriss = 5;
        o->zeichne(mx_mx, my_my, 1);
        o->polyg->mitumriss = umriss;
      }
    } catch (const std::bad_alloc&) {
      meldungspeicherplatzmangel();
    }
    const uint8_t sc = vorher.schliessen, sr = vorher.schraffieren, fu = vorher.fuellen, mu = vorher.mitumriss;
    p.schliessen = sc;
    p.schraffieren = sr;
    p.fuellen = fu;
    p.mitumriss = mu;
    p.myumrisstift = vorher.myumrisstift;
    p.rahmartst = vorher.rahmartst;
    p.rahmlstrich = vorher.rahmlstrich;
    aendereitems();
  }
  // The next polygon starts behind everything now in the list, so collecting goes on without
  // another call.
  farbpolynr = CObjektliste->Count();
}

// Erases the rubber line and stores the perpendicular if it has a length on screen.
// bininsenkrechte may be reset only afterwards, because objekterzeugen uses it to compute the
// foot. The editor then returns to moving nodes.
bool tmincad::senkrechtebeenden() {
  if (KNobjektnr > 0 && (xmaus1 != xmaus2 || ymaus1 != ymaus2)) {
    tgeisterdc dc(*this);
    if (geistsichtbar) {
      initghost(false);
      geiststiftan(false);
      gummizeichnen();
      geiststiftaus();
    }
    objekterzeugen();
  }
  geistsichtbar = false;
  bininsenkrechte = 0;
  setzeartcad(MCknotmove_);
  return true;
}

// ------------------------------------------------------------ dialogs by click

bool tmincad::klickbeenden() {
  aendereitems();
  hostneuzeichnen();
  lbuttonunten = false;
  return true;
}

// With ohneshifttaste at 5 a text under the mouse is tried first; a new one is begun if that finds
// none, or straight away otherwise.
bool tmincad::textklick(int32_t xmo, int32_t ymo) {
  if (!(ohneshifttaste == 5 && textanmausposition(xmo, ymo, false))) neuertextanmausposition(xmo, ymo);
  lbuttonunten = false;
  return true;
}

bool tmincad::bildklick(int32_t xmo, int32_t ymo) {
  double x = modellxauspixel(xmo), y = modellyauspixel(ymo);
  int32_t hinvor = 0;
  bool geladen = false;
  if (ohneshifttaste == 5) {
    // Searched from the end, because painting runs from the front of the list: the picture drawn
    // last, on top, is found first.
    for (int32_t i = CObjektliste->Count() - 1; i >= 0; --i) {
      tobjekt_mincad* o = CObjektliste->get(i);
      if (!o->istbitmap() || !o->finden(x, y, mx_mx, my_my, xmb - xma, ymb - yma, mincad_ebenen_darstellen_bits))
        continue;
      tobjekt_mincad kopie;
      bool geholt = false;
      // The edit step is recorded before the dialog, which changes the object in place. geholt
      // tells whether there is a step that may have to be withdrawn.
      if (mincadversion >= 2 && TUndoliste::holeeditorwert(i, *CObjektliste, kopie))
        geholt = CUndoliste->addeditorwerte(false, i, *CObjektliste, *CRedoliste) >= 0;
      o->bittmapp->setzeblattmassstab(my_my);
      const bool ok = bildpositionieren && bildpositionieren(*o->bittmapp, hinvor, o->ebene, geladen);
      if (ok) {
        if (geladen) {
          // Confirmed without a change: the step is withdrawn, so undo has no empty step.
          if (geholt && objektegleich(*o, kopie)) CUndoliste->undonr_ruecksetzen(geholt, *o);
          reihenfolge(*CObjektliste, i, hinvor, true);
        } else {
          // Confirmed but with no picture loaded counts as deleting. The edit step is exchanged
          // for a delete step.
          CUndoliste->undonr_ruecksetzen(geholt, *o);
          CUndoliste->addgeloescht(false, i, *CObjektliste, *CRedoliste);
        }
        objektesave = false;
      } else {
        // Cancelled or given a file that could not be read, the picture is as
        // it was: a placeholder whose file cannot be shown now stays.
        CUndoliste->undonr_ruecksetzen(geholt, *o);
      }
      return klickbeenden();
    }
  }
  rasterrunden(x, y);
  const int32_t i = CObjektliste->addbitmap();
  tobjekt_mincad* o = CObjektliste->get(i);
  tbittmap& b = *o->bittmapp;
  b.rx = x;
  b.ry = y;
  b.setmxmy(mx_mx != 0.0 ? my_my / mx_mx : 1.0);
  b.setzeblattmassstab(my_my);
  if (!standardbitmapverzeichnis.empty()) b.dateiname = standardbitmapverzeichnis;
  const bool ok = bildpositionieren && bildpositionieren(b, hinvor, o->ebene, geladen);
  if (geladen) {
    if (ok) {
      // Keeps the folder with its separator for the next new picture: "bilder/a.bmp" leaves
      // "bilder/". A name without a separator leaves the old folder.
      const std::string& n = b.getdateiname();
      const size_t p = n.find_last_of("/\\");
      if (p != std::string::npos) standardbitmapverzeichnis = n.substr(0, p + 1);
    }
    objektesave = false;
    CUndoliste->addneuesobjekt(false, i, *CObjektliste, *CRedoliste);
    if (ok) reihenfolge(*CObjektliste, i, hinvor, false);
  } else {
    // A picture that could not be loaded is never kept.
    o->setzeart(cl_nichts_);
    o->geloescht = true;
  }
  return klickbeenden();
}

// Same course as bildklick, for tables and diagrams: edit the topmost hit if ohneshifttaste is 5,
// else place a new object on the grid point.
bool tmincad::tabelleklick(int32_t xmo, int32_t ymo, bool diagramm) {
  double x = modellxauspixel(xmo), y = modellyauspixel(ymo);
  const tcollecart art = diagramm ? cl_diagramm_ : cl_tabelle_;
  bool loeschen = false, alsstandard = false, getstandard = false;
  int32_t hinvor = 0;
  // Both kinds of dialog report through the captured variables, so loeschen and hinvor hold the
  // user's choice after the call. The division relies on initgrundwerte, which puts 1 in place of
  // a zero scale.
  auto dialog = [&](tobjekt_mincad& o, bool neu) {
    if (diagramm)
      return o.diagramm->myedit(neu, hhwndmain, getkoordtextx(), getkoordtexty(), my_my / mx_mx, loeschen,
                                alsstandard, getstandard, hinvor, o.ebene, x_als_datum);
    return o.tabelle->myedit(neu, hhwndmain, getkoordtextx(), getkoordtexty(), my_my / mx_mx, loeschen, alsstandard,
                             getstandard, hinvor, o.ebene, x_als_datum);
  };
  if (ohneshifttaste == 5) {
    for (int32_t i = CObjektliste->Count() - 1; i >= 0; --i) {
      tobjekt_mincad* o = CObjektliste->get(i);
      if (o->geloescht || o->art != art ||
          !o->finden(x, y, mx_mx, my_my, xmb - xma, ymb - yma, mincad_ebenen_darstellen_bits))
        continue;
      tobjekt_mincad kopie;
      bool geholt = false;
      if (mincadversion >= 2) {
        TUndoliste::holeeditorwert(i, *CObjektliste, kopie);
        geholt = CUndoliste->addeditorwerte(false, i, *CObjektliste, *CRedoliste) >= 0;
      }
      if (dialog(*o, false)) {
        if (loeschen) {
          CUndoliste->undonr_ruecksetzen(geholt, *o);
          CUndoliste->addgeloescht(false, i, *CObjektliste, *CRedoliste);
        } else {
          // A changed table keeps its edit step, so that undo gives it back.
          if (geholt && objektegleich(*o, kopie)) CUndoliste->undonr_ruecksetzen(geholt, *o);
          reihenfolge(*CObjektliste, i, hinvor, true);
        }
        objektesave = false;
      } else {
        CUndoliste->undonr_ruecksetzen(geholt, *o);
      }
      return klickbeenden();
    }
  }
  rasterrunden(x, y);
  const int32_t i = diagramm ? CObjektliste->adddiagramm() : CObjektliste->addtabelle();
  tobjekt_mincad* o = CObjektliste->get(i);
  if (diagramm) {
    o->diagramm->setxpos(x);
    o->diagramm->setypos(y);
  } else {
    o->tabelle->setxpos(x);
    o->tabelle->setypos(y);
  }
  dialog(*o, true);
  // For a new object loeschen alone decides whether it stays; the return value of the dialog is
  // not used.
  if (loeschen) {
    CObjektliste->loeschen(i);
  } else {
    reihenfolge(*CObjektliste, i, hinvor, false);
    objektesave = false;
    // The new object may have moved in the order: its step goes by its place now.
    const int32_t j = CObjektliste->Indexof(o);
    CUndoliste->addneuesobjekt(false, j, *CObjektliste, *CRedoliste);
  }
  return klickbeenden();
}
