// Commands on the whole drawing or the selection: select all, the raster
// dialog, the pen icons that restyle the selected objects, text sizes that
// follow a changed view window, and the extent of the drawing.
#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>

#include "cadmodel/ebenen.h"
#include "dialogs/diaralo.h"
#include "dialogs/diavemo.h"
#include "minicad/mincad.h"
#include "platform/window.h"
#include "util/dateidialoge.h"
#include "util/globale.h"
#include "util/mathe.h"
#include "util/meldung.h"
#include "util/zahltext.h"

namespace {

// Deleted objects stay in the list with a mark, so loops over the list have to sort them out; null
// counts as not alive.
bool lebt(const tobjekt_mincad* o) { return o && !o->geloescht && o->art != cl_nichts_; }

}  // namespace

// ---------------------------------------------------------------- selection

void tmincad::auswahlmodus() {
  setes_ist_was_selektiert(false);
  // The select tool through the bar keeps its pressed state right; choosing
  // a mode drops the selection.
  if (plat::isWindow(hhwndback)) {
    // Without that window the same is done by hand in the other branch: drop the selection and set
    // the mode.
    plat::sendMessage(hhwndback, plat::WM_COMMAND, 101, 0);
  } else {
    allesdeselektieren();
    setzeartcad(MCbewegen_);
  }
  binpolygongeschlossen = false;
  // -1 stands for no polygon, node or curve picked, so nothing half-finished carries over into the
  // new mode.
  farbpolynr = KNobjektnr = MoveSelKn = MoveSelKn_Move = AktBeziernr = -1;
}

// Has to run after the janein marks are set. The flag is raised again only if istwasselektiert
// finds a marked object, so an empty result leaves it false.
void tmincad::auswahlabschliessen() {
  setes_ist_was_selektiert(false);
  getpaint_sel_umriss(false);
  if (istwasselektiert()) setes_ist_was_selektiert(true);
  hostneuzeichnen();
}

void tmincad::allesmarkieren() {
  // Comes first because it drops the old selection; after the loop the marks would be lost.
  auswahlmodus();
  for (int32_t i = 0; i < CObjektliste->Count(); ++i) {
    tobjekt_mincad* o = CObjektliste->get(i);
    if (!lebt(o)) continue;
    // What is selected is what is painted.
    const bool sichtbar = !mitmincadebenendarstellen || ebenebitgesetzt(mincad_ebenen_darstellen_bits, o->ebene);
    // A selection layer of 0 or less stands for all layers. With layer 3 chosen, an object on
    // layer 2 gets 0 even if it is visible.
    o->janein = sichtbar && (aktu_auswahlebene <= 0 || o->ebene == aktu_auswahlebene) ? 1 : 0;
  }
  auswahlabschliessen();
}

// ---------------------------------------------------------------- raster

bool tmincad::rastereinstellen() {
  // The dialog object is shared and init starts it afresh, so this must not run while another
  // dialog is open.
  if (!mydiavemo || dialogaktiv() || systemdialogoffen) return false;
  tdiavemo& d = *mydiavemo;
  d.init(hhwndmain, "Raster einstellen", 0);
  // 5 stands for on and 6 for off, in the check box as in mitraster.
  const int32_t box = d.add(0, 0, "Raster &verwenden", mitraster == 5 ? 5 : 6, 0);
  d.add(0, 32, "x " + getkoordtextx(), 1, 1);
  const int32_t ix = d.add(100, 32, reellzahltext(8, 3, xraster), 3, 1);
  d.add(0, 60, "y " + getkoordtexty(), 1, 1);
  const int32_t iy = d.add(100, 60, reellzahltext(8, 3, yraster), 3, 1);
  // The two step fields can be edited only while the box is ticked; swapaktiv ties them to it.
  for (int32_t nr : {ix, iy}) {
    d.setzeaktiv(nr, mitraster == 5);
    d.swapaktiv(box, nr);
  }
  const int32_t ok = d.add(0, 96, "&OK         ", 8, 0);
  d.add(150, 96, "&Abbruch    ", 7, 0);
  // Every other way out leaves the raster settings untouched.
  if (d.doit(false) != ok) return false;
  mitraster = d.getbool56(box);
  if (mitraster == 5) {
    d.getdoub(ix, xraster);
    d.getdoub(iy, yraster);
    // NaN is not above 0 either.
    if (!(xraster > 0)) xraster = 0.1;
    // A step of 0 or -2 becomes 0.1, so the grid always has a positive spacing.
    if (!(yraster > 0)) yraster = 0.1;
  }
  return true;
}

// ---------------------------------------------------------------- pen icons

void tmincad::stiftwaehlen(int32_t stift) {
  // Gathers starting values for the dialog until both a width (bit 1) and a colour (bit 2) are
  // found. A text gives 2; a line that has both then makes it 3, and the loop ends with the line's
  // values.
  if (getes_ist_was_selektiert() && istwasselektiert()) {
    int32_t maske = 0;
    float breite = 0.0f;
    rcolor_ext farbe{};
    for (int32_t i = 0; i < CObjektliste->Count() && maske != 3; ++i) {
      const tobjekt_mincad* o = CObjektliste->get(i);
      if (!lebt(o) || o->janein != 1) continue;
      int32_t what = 0;
      float w = 0.0f;
      rcolor_ext c{};
      if (!o->getstift_farbe(what, w, c)) continue;
      if (what & 1) breite = w;
      if (what & 2) farbe = c;
      maske |= what;
    }
    // The widest pen every selected object keeps: a wider one would be drawn
    // and saved, and come back from the file cut to the object's limit.
    float breitemax = stiftbreitegrenze;
    // A limit of 0 or less means that the object sets none. Limits of 2 and 5 give 2, if the
    // general limit is not lower still.
    for (int32_t i = 0; i < CObjektliste->Count(); ++i) {
      const tobjekt_mincad* o = CObjektliste->get(i);
      if (lebt(o) && o->janein == 1 && o->stiftbreitemax() > 0.0f) breitemax = std::min(breitemax, o->stiftbreitemax());
    }
    if (maske != 0 && mydiavemo) {
      bool farbean = (maske & 2) != 0, breitean = (maske & 1) != 0;
      // The dialog is built anew after the colour button or a negative width; the entries survive
      // in the variables outside the loop.
      for (;;) {
        tdiavemo& d = *mydiavemo;
        d.init(hhwndmain, "Farbe und Linien für selektierte Objekte", 0);
        const int32_t ifarbe = d.addfarbbutton(0, 0, "Neue &Farbe", 9, "DDD", farbe.r, farbe.g, farbe.b, 0);
        const int32_t ifarbean = d.add(300, 0, "ä&ndern", farbean ? 5 : 6, 0);
        d.setzeaktiv(ifarbe, farbean);
        d.swapaktiv(ifarbean, ifarbe);
        d.add(0, 36, "Neue Breite [mm]", 1, 0);
        const int32_t ibreite = d.add(150, 36, reellzahltext(5, 2, breite), 3, 1);
        d.hoechstwert(ibreite, breitemax);
        const int32_t ibreitean = d.add(300, 36, "ä&ndern", breitean ? 5 : 6, 0);
        d.setzeaktiv(ibreite, breitean);
        d.swapaktiv(ibreitean, ibreite);
        const int32_t ok = d.add(0, 84, "&OK        ", 8, 0);
        d.add(150, 84, "&Abbruch   ", 7, 0);
        const int32_t k = d.doit(false);
        if (k != ok && k != ifarbe) return;  // the current pen stays too
        farbean = d.getbool(ifarbean);
        breitean = d.getbool(ibreitean);
        d.getsing(ibreite, breite);
        // A negative width is set to 0 and shown again before anything else is acted on, even the
        // colour button.
        if (breite < 0.0f) {
          breite = 0.0f;
          continue;
        }
        if (k == ifarbe) {
          farbewaehlen2(farbe.r, farbe.g, farbe.b, "", 0);
          continue;
        }
        // Uses the same bits as getstift_farbe: 1 for width, 2 for colour. With 0 no object is
        // touched, but the selection is still dropped.
        const int32_t was = (breitean ? 1 : 0) + (farbean ? 2 : 0);
        // The objects the change touches (a text has no width), each with
        // its state before it, in one undo step.
        auto betroffen = [&](const tobjekt_mincad* o) {
          int32_t kann = 0;
          float w = 0.0f;
          rcolor_ext c{};
          return lebt(o) && o->janein == 1 && o->getstift_farbe(kann, w, c) && (kann & was) != 0;
        };
        // False for the first object recorded and true for the rest, which joins them into one
        // step. All old states are recorded before the first change, so running out of memory
        // leaves the drawing as it was.
        bool verbunden = false;
        try {
          for (int32_t i = 0; i < CObjektliste->Count(); ++i) {
            if (!betroffen(CObjektliste->get(i))) continue;
            CUndoliste->addeditorwerte(verbunden, i, *CObjektliste, *CRedoliste);
            verbunden = true;
          }
        } catch (const std::bad_alloc&) {
          // Nothing is changed yet; a step begun undoes to the same values.
          dialogmeldungton("Fehler", "Überlauf !!!|", "OK      |", 1, 0);
          return;
        }
        // The same test as in the recording pass, so the objects changed are exactly those
        // recorded.
        for (int32_t i = 0; i < CObjektliste->Count(); ++i) {
          tobjekt_mincad* o = CObjektliste->get(i);
          if (betroffen(o)) o->aenderestift_farbe(was, breite, farbe);
        }
        if (verbunden) {
          objektesave = false;
          aendereitems();
        }
        allesdeselektieren();
        hostneuzeichnen();
        break;
      }
    }
  }
  // Also reached when nothing is selected. Values outside 1 to 3 are pulled to the nearer end: 7
  // becomes 3.
  aktstift = std::clamp(stift, 1, 3);
}

// ---------------------------------------------------------------- text sizes

void tmincad::getschriftgroessenanpassen(double xm2_xm1, double ym2_ym1) {
  // Keeps the extent of the old window; it must be called before the change, because
  // schriftgroessenanpassen divides these values by the new extent.
  dxschriftgroesse = xm2_xm1;
  dyschriftgroesse = ym2_ym1;
}

void tmincad::schriftgroessenanpassen(double xm2_xm1, double ym2_ym1, bool binindomausrad) {
  if (xm2_xm1 == 0.0 || ym2_ym1 == 0.0) return;
  // Old extent over new: a window narrowed from 10 to 5 gives 2, so texts grow as the view zooms
  // in.
  const double fx = dxschriftgroesse / xm2_xm1, fy = dyschriftgroesse / ym2_ym1;
  if (!std::isfinite(fx) || !std::isfinite(fy)) return;
  // Both factors are 0 when no old extent was stored, and scaling by them would wipe out the text
  // sizes.
  if (fx == 0.0 && fy == 0.0) return;
  // A change below one part in ten thousand counts as none and spares the user the question.
  if (std::fabs(fx - 1.0) < 1e-4 && std::fabs(fy - 1.0) < 1e-4) return;
  bool texte = false;
  for (int32_t i = 0; i < CObjektliste->Count() && !texte; ++i) texte = CObjektliste->get(i)->isttext();
  if (!texte) return;
  if (binindomausrad) {
    // The first wheel zoom adapts from then on without asking.
    if (!war_in_domausrad && neuebildkoordinatenabfragen == 5) {
      neuebildkoordinatenabfragen = 6;
      MiniCADSchriftgroessenanpassen = 5;
    }
    war_in_domausrad = true;
  } else if (neuebildkoordinatenabfragen == 5 && mydiavemo) {
    tdiavemo& d = *mydiavemo;
    d.init(hhwndmain, "Neue Bild-Koordinaten", 0);
    const int32_t ianpassen = d.add(0, 0, "Mini-CAD-Schriftgrößen anpassen", MiniCADSchriftgroessenanpassen == 5 ? 5 : 6, 0);
    const int32_t ifragen = d.add(0, 28, "Weiterhin abfragen", neuebildkoordinatenabfragen == 5 ? 5 : 6, 0);
    const int32_t ok = d.add(0, 64, "&OK         ", 8, 0);
    d.add(150, 64, "&Abbruch    ", 7, 0);
    if (d.doit(false) != ok) return;
    MiniCADSchriftgroessenanpassen = d.getbool56(ianpassen);
    neuebildkoordinatenabfragen = d.getbool56(ifragen);
  }
  // The wheel adapts the sizes whatever the setting says; the setting counts for other changes of
  // the window.
  if (MiniCADSchriftgroessenanpassen != 5 && !binindomausrad) return;
  for (int32_t i = 0; i < CObjektliste->Count(); ++i) {
    tobjekt_mincad* o = CObjektliste->get(i);
    if (!o->isttext()) continue;
    const double w = double(o->texte->wink) * std::numbers::pi / 180.0;
    // The size follows the stretch along the text's own direction: at 0 degrees the factor is fx,
    // at 90 degrees fy. With fx = 2 and fy = 1 at 45 degrees it is the root of 2.5, about 1.58.
    o->texte->gross = float(double(o->texte->gross) * double(hypotenuse(std::cos(w) * fx, std::sin(w) * fy)));
    objektesave = false;
  }
}

// ---------------------------------------------------------------- extent

void tmincad::minmaxbestimmen(double& xmin, double& xmax, double& ymin, double& ymax, double abshoehe) {
  // The objects are handed the caller's four bounds in turn, so the caller must set them
  // beforehand; an empty list leaves them as they were.
  for (int32_t i = 0; i < CObjektliste->Count(); ++i) CObjektliste->get(i)->minmaxbestimmen(xmin, xmax, ymin, ymax, abshoehe);
}
