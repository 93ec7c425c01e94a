// Scaling and shifting the objects by a dialog, moving them all, and the
// mouse position in the status bar.
#include <algorithm>
#include <cmath>

#include "cadmodel/objekt.h"
#include "dialogs/diaralo.h"
#include "dialogs/diavemo.h"
#include "minicad/mincad.h"
#include "platform/system.h"
#include "platform/window.h"
#include "util/globale.h"
#include "util/stifte.h"
#include "util/mathe.h"
#include "util/meldung.h"
#include "util/uebersetzer.h"
#include "util/zahltext.h"

// Shifts the whole list, objects marked geloescht included, and records nothing in CUndoliste.
// Clearing objektesave marks the drawing as changed even when the list is empty.
void tmincad::verschiebeobjekte(double rx, double ry) {
  for (int32_t i = 0; i < CObjektliste->Count(); ++i) CObjektliste->get(i)->add_dx_dy(rx, ry);
  objektesave = false;
  if (plat::isWindow(hhwndmain)) plat::invalidateRect(hhwndmain, true);
}

// Returns true only once the scaling has run; a blocked dialog, a drawing without live objects and
// a cancel all give false. The point, shift, axis and font settings are stored at each OK, so they
// outlast a rejected factor followed by a cancel, while zoomfaktor changes only after the range
// checks.
bool tmincad::zoomeobjekte() {
  if (dialogaktiv() || systemdialogoffen || !mydiavemo) {
    plat::beep();
    return false;
  }
  bool leer = true;
  // Stops at the first live object; an empty list leaves leer true, just like one holding nothing
  // but deleted objects.
  for (int32_t i = 0; i < CObjektliste->Count() && leer; ++i) leer = CObjektliste->get(i)->geloescht;
  if (leer) {
    dialogmeldungton("Fehler", "Keine Objekte !|", "OK      |", 1, 0);
    return false;
  }
  const bool auswahl = getes_ist_was_selektiert();
  // f carries the typed factor from one pass of the loop to the next, so a rejected value is shown
  // again for correction.
  double f = zoomfaktor;
  for (;;) {
    tdiavemo& d = *mydiavemo;
    d.init(hhwndmain,
           (auswahl ? uebersetzedialog("Selektierte ") : std::string()) +
               uebersetzedialog("Objekte vergrößern / verkleinern"),
           0);
    d.add(0, 0, "Zoomfaktor:", 1, 1);
    const int32_t ifak = d.add(150, 0, reellzahltext(10, 4, f), 3, 1);
    d.add(0, 34, "Um welchen Punkt zoomen", 1, 1);
    const int32_t imitte = d.add(0, 62, "um &Objektmitte", zoomobjektmitte == 5 ? 5 : 6, 1);
    const int32_t ifest = d.add(200, 62, "um &festen Punkt mit x und y", zoomobjektmitte == 5 ? 6 : 5, 1);
    d.nureiner(1, 1, imitte, ifest);
    d.add(0, 90, "x:", 1, 0);
    const int32_t izx = d.add(50, 90, reellzahltext(10, 4, zoomx), 3, 0);
    d.add(200, 90, "y:", 1, 0);
    const int32_t izy = d.add(250, 90, reellzahltext(10, 4, zoomy), 3, 0);
    // The fixed point is typed only while it is the chosen one.
    d.setzeswapaktiv(izx, ifest, zoomobjektmitte != 5);
    d.setzeswapaktiv(izy, ifest, zoomobjektmitte != 5);
    d.add(0, 124, "Verschiebung ", 1, 1);
    d.add(0, 152, "x:", 1, 0);
    const int32_t imx = d.add(50, 152, reellzahltext(10, 4, xmove), 3, 0);
    d.add(200, 152, "y:", 1, 0);
    const int32_t imy = d.add(250, 152, reellzahltext(10, 4, ymove), 3, 0);
    d.add(0, 186, "anwenden auf: ", 1, 1);
    const int32_t iwas = d.addcombo(0, 214, "gar nicht|x-Koordinaten|y-Koordinaten|x- und y-Koordinaten|", 220, 100,
                                    std::clamp(x_oder_y, 0, 3) + 1, 1);
    const int32_t ichar = d.add(0, 248, "Zoomfaktor auch auf Schriftgrößen anwenden", zoomchar == 5 ? 5 : 6, 1);
    const int32_t iok = d.add(0, 282, "&OK        ", 8, 0);
    d.add(150, 282, "&Abbruch   ", 7, 0);
    if (d.doit(false) != iok) return false;
    zoomobjektmitte = d.getbool(imitte) ? 5 : 6;
    d.getdoub(izx, zoomx);
    d.getdoub(izy, zoomy);
    d.getdoub(ifak, f);
    d.getdoub(imx, xmove);
    d.getdoub(imy, ymove);
    // The list counts from 1, x_oder_y from 0: entry 4, both axes, becomes 3.
    x_oder_y = std::clamp(d.getlistcombosel(iwas) - 1, 0, 3);
    zoomchar = d.getbool(ichar) ? 5 : 6;
    // Only the magnitude is tested: -2 passes, 0 and 0.05 bring the dialog back. The limits 0.1
    // and 5.0 themselves are accepted.
    if (std::fabs(f) < 0.1) {
      dialogmeldungton("Fehler", "Zoomfaktor < 0.1 !|", "OK      |", 1, 0);
      continue;
    }
    if (std::fabs(f) > 5.0) {
      dialogmeldungton("Fehler", "Zoomfaktor > 5.0 !|", "OK      |", 1, 0);
      continue;
    }
    break;
  }
  zoomfaktor = f;
  if (zoomobjektmitte == 5) {
    // About the middle of the selection, or of all objects for the moment.
    if (!auswahl)
      for (int32_t i = 0; i < CObjektliste->Count(); ++i) CObjektliste->get(i)->janein = 1;
    selektionsrechteck();
    zoomx = (xsel1 + xsel2) / 2.0;
    zoomy = (ysel1 + ysel2) / 2.0;
    if (!auswahl) allesdeselektieren();
  }
  // Bit 1 stands for x and bit 2 for y, so 2 scales y alone and 3 scales both.
  const bool inx = x_oder_y & 1, iny = x_oder_y & 2;
  const double fc = zoomchar == 5 ? zoomfaktor : 1.0;
  bool erstes = true;
  for (int32_t i = 0; i < CObjektliste->Count(); ++i) {
    tobjekt_mincad* o = CObjektliste->get(i);
    if (o->geloescht || (auswahl && o->janein != 1)) continue;
    if (inx) o->myzoomx(zoomx, zoomfaktor, xmove);
    if (iny) o->myzoomy(zoomy, zoomfaktor, ymove);
    if (zoomchar == 5) o->myzoomchar(fc, x_oder_y);
    // With neither axis chosen and the font factor at 1, nothing changed, so no undo entry is
    // made.
    if (!inx && !iny && fc == 1.0) continue;
    // An axis left out is recorded neutrally, with point 0, factor 1 and shift 0. The first
    // argument is false for the first object recorded and true for those after it.
    CUndoliste->addgezoomtandbewegt(!erstes, i, inx ? zoomx : 0.0, inx ? zoomfaktor : 1.0, inx ? xmove : 0.0,
                                    iny ? zoomy : 0.0, iny ? zoomfaktor : 1.0, iny ? ymove : 0.0, fc, *CObjektliste,
                                    *CRedoliste);
    erstes = false;
  }
  objektesave = false;
  selektionpruefen();
  aendereitems();
  if (plat::isWindow(hhwndmain)) plat::invalidateRect(hhwndmain, true);
  return true;
}

void tmincad::showkoord(int32_t xmo, int32_t ymo) {
  if (!aktiv() || (artcad == MCbewegen_ && lbuttonunten && MoveSelKn >= 1)) return;
  xpp1 = verhaelt * xpa * 12768.0 / grundteiler;
  xpp2 = verhaelt * xpb * 12768.0 / grundteiler;
  ypp1 = verhaelt * ypa * 12768.0 / grundteiler;
  ypp2 = verhaelt * ypb * 12768.0 / grundteiler;
  // Equal edges would divide by zero, so the previous factor is kept. A model range of 100 across
  // a span of 400 gives 0.25.
  if (xpp2 != xpp1) fakx = (xmb - xma) / (xpp2 - xpp1);
  if (ypp2 != ypp1) faky = (ymb - yma) / (ypp2 - ypp1);
  double xa = modellxauspixel(xmaus1), ya = modellyauspixel(ymaus1);
  double x = modellxauspixel(xmo), y = modellyauspixel(ymo);
  if (mitraster == 5) {
    // Rounds to the nearest multiple of the step: 12.4 with step 5 gives 10. A step of 0 or less
    // leaves the value alone and avoids a division by zero.
    auto raster = [](double v, double r) { return r > 0.0 ? std::round(v / r) * r : v; };
    xa = raster(xa, xraster);
    x = raster(x, xraster);
    ya = raster(ya, yraster);
    y = raster(y, yraster);
  }
  const bool spezialx = artcad == MCspezial_ && (welchespezialfunktion == 3 || welchespezialfunktion == 5);
  // Levelling the start point makes dy 0, so length and angle below describe the constrained line:
  // from 0/0 to 30/4 the length is 30.
  if (artcad == MCxlinie_ || spezialx) ya = y;
  if (artcad == MCylinie_ || (artcad == MCspezial_ && welchespezialfunktion == 4)) xa = x;
  auto zahl = [&](double v) { return trimmeleerzeichen(reellzahltext(1, anzkoordstellen, v)); };
  std::string s;
  // mitzusatzkoordangabe is a set of bits: 1 name, 2 position, 4 differences, 8 length or
  // diameter, 16 angle. A value of 18 shows position and angle; 0 leaves the text empty.
  if (mitzusatzkoordangabe & 1) s = objektname();
  if (mitzusatzkoordangabe & 2)
    s += " x/y" + getkoordtext() + ": " + (x_als_datum == 5 ? datumzeittext(x) : zahl(x)) + " / " + zahl(y);
  const bool zieht = lbuttonunten || getpolyline();
  const bool linienart = artcad == MCsololinie_ || artcad == MCspezial_ || artcad == MCpolyline_ ||
                         artcad == MCxlinie_ || artcad == MCylinie_ || artcad == MCkreis_ || artcad == MCrechteck_;
  if (mitzusatzkoordangabe > 0 && zieht && linienart) {
    if (mitzusatzkoordangabe & 4) {
      s += (artcad == MCrechteck_ ? " B:" : " dx:") + zahl(x - xa);
      s += (artcad == MCrechteck_ ? " H:" : " dy:") + zahl(y - ya);
    }
    if (mitzusatzkoordangabe & 8) s += (artcad == MCkreis_ ? " D:" : " L:") + zahl(double(hypotenuse(x - xa, y - ya)));
    // MCspezial_ shows the angle even without bit 16, provided some other bit is set.
    if ((mitzusatzkoordangabe & 16) || artcad == MCspezial_)
      s += " W:" + trimmeleerzeichen(reellzahltext(1, anzwinkstellen, double(winkelxy(y - ya, x - xa)) * 180.0 / M_PI)) + "°";
  }
  mincadstatustext(1, s);
}
